"""Lists every generated sound with its length, rate, channels and peak. Fails if a peak reaches -1 dBFS
or a loop clicks where its end joins its start."""
import glob
import math
import os
import re
import subprocess
import sys
import tempfile

from pix import ASSETS
from soxlib import PEAK_LIMIT, peak


def info(path):
    res = subprocess.run(["soxi", path], capture_output=True, text=True, check=True).stdout
    rate = int(re.search(r"Sample Rate\s*:\s*(\d+)", res).group(1))
    channels = int(re.search(r"Channels\s*:\s*(\d+)", res).group(1))
    length = float(subprocess.run(["soxi", "-D", path], capture_output=True, text=True, check=True).stdout)
    return rate, channels, length


def is_loop(rel):
    return rel.startswith(("audio/ambience/", "audio/music/")) or rel.endswith("-loop.ogg")


def seam_is_smooth(path):
    """The step from the last sample back to the first must look like the clip's own larger steps (twice
    its 99.9th percentile: the codec blurs the first and last few samples a little)."""
    with tempfile.TemporaryDirectory() as tmp:
        dat = os.path.join(tmp, "samples.dat")
        subprocess.run(["sox", path, dat], check=True)
        with open(dat) as f:
            v = [float(line.split()[1]) for line in f if not line.startswith(";")]
    steps = sorted(abs(b - a) for a, b in zip(v, v[1:]))
    return abs(v[0] - v[-1]) <= 2 * steps[int(len(steps) * 0.999)]


def main():
    bad = []
    for path in sorted(glob.glob(os.path.join(ASSETS, "audio", "**", "*.ogg"), recursive=True)):
        rate, channels, length = info(path)
        p = peak(path)
        db = 20 * math.log10(p) if p > 0 else -120
        rel = os.path.relpath(path, ASSETS)
        print(f"{rel:42s} {length:6.2f} s  {rate} Hz  {channels} ch  peak {db:6.2f} dBFS")
        if p >= PEAK_LIMIT or rate != 44100 or p == 0:
            bad.append(rel)
        elif is_loop(rel) and not seam_is_smooth(path):
            print(f"{rel}: clicks where the loop joins")
            bad.append(rel)
    if bad:
        print("not mastered:", ", ".join(bad))
        sys.exit(1)


if __name__ == "__main__":
    main()
