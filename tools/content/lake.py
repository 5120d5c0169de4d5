"""The frozen lake at the sanatorium gate: wind low over the ice, a held cold drone, and the ice settling
far off now and then. A 24 s seamless loop like the other ambiences (run after sounds.py; it reuses its
loop bed)."""
from pix import rng
from soxlib import Work, master
from sounds import LOOP, OVERLAP, bed, tone


def frozen_lake():
    w = Work()
    n = LOOP + OVERLAP
    gust = w.synth(n, "pinknoise", effects=("bandpass", "260", "220h", "tremolo", "0.05", "85", "lowpass", "700"))
    hiss = w.synth(n, "whitenoise", effects=("highpass", "2400", "lowpass", "5000", "tremolo", "0.03", "90"))
    parts = [(gust, 0, 0.6), (hiss, 0, 0.05)]
    r = rng(111)
    for t in (4.0, 12.5, 19.0):  # the ice: a dull knock that rings a little under the surface
        knock = w.synth(0.9, "sine", f"{r.randint(90, 120)}-{r.randint(45, 60)}",
                        effects=("fade", "p", "0.005", "0.9", "0.85", "reverb", "80", "60", "100"))
        parts.append((knock, t, 0.18))
    drone = tone(w, "sine", 41.2, 0.05, 50)
    air = tone(w, "sine", 123.5, 0.03, 70)
    master(bed(w, parts, [(drone, 0, 0.2), (air, 0, 0.04)]), "ambience/frozen-lake.ogg", -10, quality=2)


if __name__ == "__main__":
    frozen_lake()
