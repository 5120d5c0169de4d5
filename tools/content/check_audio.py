"""Lists every generated sound with its length, rate, channels and peak; fails if any peak reaches -1 dBFS."""
import glob
import math
import os
import re
import subprocess
import sys

from pix import ASSETS
from soxlib import PEAK_LIMIT, peak


def info(path):
    res = subprocess.run(["soxi", path], capture_output=True, text=True, check=True).stdout
    rate = int(re.search(r"Sample Rate\s*:\s*(\d+)", res).group(1))
    channels = int(re.search(r"Channels\s*:\s*(\d+)", res).group(1))
    length = float(subprocess.run(["soxi", "-D", path], capture_output=True, text=True, check=True).stdout)
    return rate, channels, length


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
    if bad:
        print("not mastered:", ", ".join(bad))
        sys.exit(1)


if __name__ == "__main__":
    main()
