"""Small helpers over sox: every call is repeatable (-R), every result is mastered below -1 dBFS."""
import os
import re
import subprocess
import tempfile

from pix import ASSETS

RATE = 44100
PEAK_LIMIT = 10 ** (-1 / 20)  # -1 dBFS as a linear amplitude


def whole_cycles(freq, seconds):
    """The nearest frequency that fits a whole number of cycles into a loop, so a held tone has no seam."""
    return round(freq * seconds) / seconds


class Work:
    """A scratch folder for one sound; parts are WAV files named by the caller."""

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="hm-sound-")
        self.count = 0

    def path(self, name=None):
        if name is None:
            self.count += 1
            name = f"part{self.count:03d}"
        return os.path.join(self.tmp.name, name + ".wav")

    def synth(self, seconds, *generator, effects=()):
        """A new mono part from sox's generator followed by effects."""
        out = self.path()
        sox("-n", "-r", str(RATE), "-c", "1", "-b", "24", out, "synth", f"{seconds:.4f}", *generator, *effects)
        return out

    def effect(self, src, *effects):
        out = self.path()
        sox(src, "-b", "24", out, *effects)
        return out

    def mix(self, parts, length=None):
        """parts: (file, start seconds, volume). Placed on one timeline and summed without rescaling."""
        placed = []
        for f, start, vol in parts:
            p = self.path()
            sox("-v", f"{vol:.4f}", f, "-b", "24", p, "pad", f"{start:.4f}")
            placed.append(p)
        out = self.path()
        if len(placed) == 1:
            sox(placed[0], "-b", "24", out)
        else:
            args = []
            for p in placed:
                args += ["-v", "1", p]
            sox("-m", *args, "-b", "24", out)
        if length is not None:
            out = self.fit(out, length)
        return out

    def fit(self, src, length):
        """Trim or pad to an exact length."""
        out = self.path()
        sox(src, "-b", "24", out, "pad", "0", f"{length:.4f}", "trim", "0", f"{length:.4f}")
        return out

    def wrap(self, src, length, overlap):
        """Add what rings past the end back onto the start: for music, whose notes must not double."""
        head = self.path()
        tail = self.path()
        sox(src, "-b", "24", head, "trim", "0", f"{length:.4f}")
        sox(src, "-b", "24", tail, "trim", f"{length:.4f}", f"{overlap:.4f}", "pad", "0", f"{length - overlap:.4f}")
        out = self.path()
        sox("-m", "-v", "1", head, "-v", "1", tail, "-b", "24", out)
        return self.fit(out, length)

    def seamless(self, src, length, overlap):
        """Fold the last `overlap` seconds over the start so the clip loops without a seam."""
        head = self.path()
        tail = self.path()
        sox(src, "-b", "24", head, "trim", "0", f"{length:.4f}", "fade", "q", f"{overlap:.4f}")
        sox(src, "-b", "24", tail, "trim", f"{length:.4f}", f"{overlap:.4f}",
            "fade", "q", "0", f"{overlap:.4f}", f"{overlap:.4f}", "pad", "0", f"{length - overlap:.4f}")
        out = self.path()
        sox("-m", "-v", "1", head, "-v", "1", tail, "-b", "24", out)
        return self.fit(out, length)


def sox(*args):
    subprocess.run(["sox", "-R", "-V1", *args], check=True)


def peak(path):
    """Largest absolute sample of a file as sox decodes it (0..1)."""
    res = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True)
    hi = float(re.search(r"Maximum amplitude:\s+(-?[\d.]+)", res.stderr).group(1))
    lo = float(re.search(r"Minimum amplitude:\s+(-?[\d.]+)", res.stderr).group(1))
    return max(abs(hi), abs(lo))


def master(src, rel, peak_db, quality=3):
    """Normalise to peak_db, encode Ogg Vorbis, and back off until the decoded peak is under -1 dBFS."""
    out = os.path.join(ASSETS, "audio", rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    level = peak_db
    for _ in range(6):
        sox(src, "-r", str(RATE), "-c", "1", "-C", str(quality), out, "gain", "-n", f"{level:.2f}")
        if peak(out) < PEAK_LIMIT:
            return out
        level -= 0.5
    raise RuntimeError(f"{rel}: still clipping after backing off to {level} dB")
