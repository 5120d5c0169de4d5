"""Ambience loops, footsteps, doors, the lamp, the heartbeat, the catch sting and interface sounds."""
from pix import rng
from soxlib import Work, master, whole_cycles


# ---------------------------------------------------------------- ambience: 24 s seamless loops

LOOP, OVERLAP = 24.0, 3.0


def tone(w, shape, freq, wobble, depth, *effects):
    """A held tone for a loop bed: whole cycles of pitch and wobble, so it joins itself exactly. The first
    second is cut so filters have settled before the loop begins."""
    return w.synth(LOOP + 1, shape, f"{whole_cycles(freq, LOOP):.4f}",
                   effects=(*effects, "tremolo", f"{whole_cycles(wobble, LOOP):.4f}", str(depth),
                            "trim", "1", f"{LOOP:.4f}"))


def bed(w, noise_parts, tones):
    """Noise and events are folded over the seam with a cross-fade; held tones are added after, already exact."""
    folded = w.seamless(w.mix(noise_parts, LOOP + OVERLAP), LOOP, OVERLAP)
    return w.mix([(folded, 0, 1.0)] + tones, LOOP)


def east_wing():
    w = Work()
    n = LOOP + OVERLAP
    room = w.synth(n, "brownnoise", effects=("lowpass", "180", "tremolo", "0.07", "35"))
    hum = tone(w, "sine", 55, 0.11, 40)
    fifth = tone(w, "sine", 82.4, 0.05, 60)
    wind = w.synth(n, "pinknoise", effects=("bandpass", "420", "300h", "tremolo", "0.04", "80", "lowpass", "900"))
    parts = [(room, 0, 0.9), (wind, 0, 0.35)]
    r = rng(101)
    for t in (5.0, 14.5, 21.0):  # the building settling: far, low creaks
        creak = w.synth(r.uniform(0.6, 1.1), "square", f"{r.randint(38, 48)}-{r.randint(60, 72)}",
                        effects=("bandpass", "700", "200h", "tremolo", "6", "70", "fade", "q", "0.2", "0", "0.4",
                                 "reverb", "60", "50", "80"))
        parts.append((creak, t, 0.12))
    master(bed(w, parts, [(hum, 0, 0.18), (fifth, 0, 0.08)]), "ambience/east-wing.ogg", -9, quality=2)


def kitchens():
    w = Work()
    n = LOOP + OVERLAP
    fridge = tone(w, "sine", 50, 0.2, 20)
    harmonic = tone(w, "sine", 100, 0.13, 50)
    air = w.synth(n, "pinknoise", effects=("highpass", "300", "lowpass", "2500", "tremolo", "0.06", "50"))
    parts = [(air, 0, 0.22)]
    r = rng(102)
    t = 0.8
    while t < LOOP:  # a tap that will not stop dripping, not quite steady
        drip = w.synth(0.06, "sine", f"{r.randint(1100, 1500)}-{r.randint(500, 700)}",
                       effects=("fade", "p", "0", "0.06", "0.05", "reverb", "70", "50", "60"))
        parts.append((drip, t, 0.35))
        t += r.uniform(1.6, 3.4)
    for t in (7.0, 18.0):  # something skitters under the floor
        scratch = w.synth(0.5, "whitenoise", effects=("bandpass", "3000", "1500h", "tremolo", "23", "90",
                                                       "fade", "q", "0.1", "0", "0.2", "lowpass", "4000"))
        parts.append((scratch, t, 0.12))
    master(bed(w, parts, [(fridge, 0, 0.25), (harmonic, 0, 0.12)]), "ambience/kitchens.ogg", -9, quality=2)


def boiler_room():
    w = Work()
    n = LOOP + OVERLAP
    rumble = w.synth(n, "brownnoise", effects=("lowpass", "110", "lowpass", "110"))
    pump = tone(w, "square", 31, 1.5, 70, "lowpass", "160")
    steam = w.synth(n, "whitenoise", effects=("highpass", "3500", "tremolo", "0.09", "90"))
    parts = [(rumble, 0, 1.0), (steam, 0, 0.05)]
    r = rng(103)
    for t in (3.0, 11.0, 19.5):  # pipes knocking as they heat
        clank = w.synth(0.5, "sine", str(r.randint(280, 340)), "sine", str(r.randint(780, 900)),
                        effects=("remix", "-", "fade", "p", "0", "0.5", "0.48", "reverb", "50", "50", "90"))
        parts.append((clank, t, 0.15))
    master(bed(w, parts, [(pump, 0, 0.22)]), "ambience/boiler-room.ogg", -8, quality=2)


# ---------------------------------------------------------------- footsteps, four of each floor

def footsteps():
    for k in range(4):
        r = rng(200 + k)
        w = Work()
        body = w.synth(0.22, "brownnoise", effects=("lowpass", str(r.randint(380, 560)),
                                                    "fade", "p", "0.003", "0.22", "0.2"))
        knock = w.synth(0.14, "sine", f"{r.randint(100, 125)}-{r.randint(60, 75)}",
                        effects=("fade", "p", "0.002", "0.14", "0.13"))
        give = w.synth(0.18, "square", f"{r.randint(160, 200)}-{r.randint(130, 150)}",
                       effects=("bandpass", "900", "300h", "fade", "q", "0.05", "0.18", "0.12"))
        step = w.mix([(body, 0, 0.9), (knock, 0, 0.7), (give, 0.03, 0.05 + 0.03 * k)], 0.4)
        master(w.effect(step, "reverb", "30", "60", "40"), f"sfx/footstep-wood-{k + 1:02d}.ogg", -6)

        w = Work()
        tap = w.synth(0.05, "whitenoise", effects=("highpass", str(r.randint(1500, 2200)),
                                                   "fade", "p", "0.001", "0.05", "0.045"))
        heel = w.synth(0.04, "sine", str(r.randint(700, 950)), effects=("fade", "p", "0.001", "0.04", "0.038"))
        scuff = w.synth(0.09, "pinknoise", effects=("bandpass", "1200", "600h", "fade", "q", "0.02", "0.09", "0.05"))
        step = w.mix([(tap, 0, 0.8), (heel, 0, 0.4), (scuff, 0.05, 0.2)], 0.5)
        master(w.effect(step, "reverb", "45", "30", "70", "100", "15"), f"sfx/footstep-tile-{k + 1:02d}.ogg", -6)

        w = Work()
        crunch = w.synth(0.3, "whitenoise", effects=("bandpass", str(r.randint(1800, 2600)), "1200h",
                                                     "tremolo", str(r.randint(35, 55)), "85",
                                                     "fade", "q", "0.04", "0.3", "0.18"))
        pack = w.synth(0.25, "brownnoise", effects=("lowpass", "400", "fade", "q", "0.03", "0.25", "0.2"))
        step = w.mix([(crunch, 0, 0.7), (pack, 0.02, 0.6)], 0.35)
        master(step, f"sfx/footstep-snow-{k + 1:02d}.ogg", -7)


# ---------------------------------------------------------------- doors, wardrobe, switch, lamp

def creak(w, seconds, low, high, centre):
    return w.synth(seconds, "square", f"{low}-{high}",
                   effects=("bandpass", str(centre), "250h", "bandpass", str(centre * 2), "600h",
                            "tremolo", "5", "60", "fade", "q", "0.08", f"{seconds:.3f}", "0.3"))


def doors():
    w = Work()
    c = creak(w, 1.6, 42, 70, 850)
    c2 = creak(w, 1.0, 66, 52, 1100)
    master(w.effect(w.mix([(c, 0, 1.0), (c2, 0.7, 0.6)], 2.4), "reverb", "40", "50", "60"), "sfx/door-creak.ogg", -4)

    w = Work()
    thump = w.synth(0.5, "sine", "70-38", effects=("fade", "p", "0.002", "0.5", "0.48"))
    crack = w.synth(0.25, "brownnoise", effects=("lowpass", "1200", "fade", "p", "0.001", "0.25", "0.24"))
    rattle = w.synth(0.4, "whitenoise", effects=("bandpass", "2500", "800h", "tremolo", "31", "90",
                                                 "fade", "p", "0", "0.4", "0.38"))
    slam = w.mix([(thump, 0, 1.0), (crack, 0, 0.8), (rattle, 0.05, 0.15)], 2.0)
    master(w.effect(slam, "reverb", "70", "40", "100"), "sfx/door-slam.ogg", -2)

    w = Work()
    latch = w.synth(0.03, "whitenoise", effects=("highpass", "2500", "fade", "p", "0", "0.03", "0.028"))
    hinge = creak(w, 0.7, 70, 95, 1300)
    master(w.effect(w.mix([(latch, 0, 0.6), (hinge, 0.05, 1.0)], 1.2), "reverb", "25", "50", "40"),
           "sfx/wardrobe-open.ogg", -5)

    w = Work()
    hinge = creak(w, 0.45, 90, 70, 1200)
    knock = w.synth(0.2, "sine", "140-80", effects=("fade", "p", "0.001", "0.2", "0.19"))
    wood = w.synth(0.12, "brownnoise", effects=("lowpass", "900", "fade", "p", "0.001", "0.12", "0.11"))
    latch = w.synth(0.03, "whitenoise", effects=("highpass", "2500", "fade", "p", "0", "0.03", "0.028"))
    close = w.mix([(hinge, 0, 0.6), (knock, 0.42, 1.0), (wood, 0.42, 0.7), (latch, 0.47, 0.5)], 1.2)
    master(w.effect(close, "reverb", "25", "50", "40"), "sfx/wardrobe-close.ogg", -4)

    w = Work()
    snap = w.synth(0.008, "whitenoise", effects=("highpass", "2000", "fade", "p", "0", "0.008", "0.007"))
    tone = w.synth(0.012, "sine", "2600", effects=("fade", "p", "0", "0.012", "0.011"))
    body = w.synth(0.02, "sine", "420", effects=("fade", "p", "0", "0.02", "0.019"))
    master(w.effect(w.mix([(snap, 0, 0.8), (tone, 0, 0.3), (body, 0.002, 0.5)], 0.25), "reverb", "20", "50", "30"),
           "sfx/light-switch.ogg", -6)

    w = Work()
    pour = w.synth(1.6, "pinknoise", effects=("bandpass", "650", "350h", "tremolo", "9", "60",
                                              "fade", "q", "0.1", "1.6", "0.4"))
    parts = [(pour, 0, 0.5)]
    r = rng(301)
    t = 0.1
    while t < 1.3:  # glugs: small bubbles rising as the reservoir fills
        glug = w.synth(0.07, "sine", f"{r.randint(260, 340)}-{r.randint(480, 640)}",
                       effects=("fade", "q", "0.01", "0.07", "0.04"))
        parts.append((glug, t, 0.5))
        t += r.uniform(0.12, 0.22)
    cap = w.synth(0.03, "sine", "1800", effects=("fade", "p", "0", "0.03", "0.028"))
    parts.append((cap, 1.75, 0.4))
    master(w.effect(w.mix(parts, 2.0), "reverb", "20", "50", "30"), "sfx/lamp-fill.ogg", -6)


# ---------------------------------------------------------------- the body and the danger

def heartbeat():
    """80 beats a minute, four beats in exactly three seconds so the loop never drifts."""
    w = Work()
    lub = w.synth(0.14, "sine", "58-40", effects=("fade", "p", "0.005", "0.14", "0.12", "lowpass", "150"))
    dub = w.synth(0.11, "sine", "52-38", effects=("fade", "p", "0.005", "0.11", "0.1", "lowpass", "150"))
    beat = w.mix([(lub, 0, 1.0), (dub, 0.26, 0.7)], 0.75)
    loop = w.mix([(beat, 0.75 * i, 1.0) for i in range(4)], 3.0)
    master(loop, "sfx/heartbeat-loop.ogg", -3)


def ghoul_breath():
    """蝕者 breathing, a 3.6 s loop: a slow wet inhale, a held catch, and a long rasping exhale, low and
    close. Played positionally on the ghoul, so it swells as it nears."""
    w = Work()
    inhale = w.synth(1.1, "pinknoise", effects=("bandpass", "900", "600h", "lowpass", "1800",
                                                "fade", "q", "0.7", "1.1", "0.25"))
    catch = w.synth(0.18, "brownnoise", effects=("bandpass", "300", "150h", "fade", "p", "0.02", "0.18", "0.1"))
    exhale = w.synth(1.7, "brownnoise", effects=("bandpass", "420", "350h", "tremolo", "23", "45",
                                                 "fade", "q", "0.15", "1.7", "1.2"))
    rasp = w.synth(1.7, "sawtooth", "62-48", effects=("lowpass", "240", "tremolo", "11", "70",
                                                      "fade", "q", "0.2", "1.7", "1.3"))
    loop = w.mix([(inhale, 0.2, 0.7), (catch, 1.3, 0.4), (exhale, 1.55, 1.0), (rasp, 1.55, 0.35)], 3.6)
    master(w.effect(loop, "reverb", "30", "50", "40", "fade", "q", "0.05", "3.6", "0.05"), "sfx/ghoul-breath-loop.ogg", -5)


def catch_sting():
    w = Work()
    parts = []
    for f in (110, 116.5, 164.8, 174.6, 233):  # a cluster of semitones that won't resolve
        parts.append((w.synth(2.6, "sawtooth", str(f), effects=("lowpass", "1800", "fade", "t", "0.03", "2.6", "1.8")),
                      0, 0.25))
    hit = w.synth(0.5, "brownnoise", effects=("lowpass", "900", "fade", "p", "0", "0.5", "0.45"))
    low = w.synth(1.2, "sine", "60-30", effects=("fade", "p", "0", "1.2", "1.1"))
    parts += [(hit, 0, 1.0), (low, 0, 0.9)]
    master(w.effect(w.mix(parts, 3.4), "overdrive", "6", "20", "reverb", "60", "50", "100"),
           "sfx/catch-sting.ogg", -1.5)


# ---------------------------------------------------------------- interface

def interface():
    def blips(notes, rel, level):
        w = Work()
        parts = [(w.synth(dur, "sine", str(f), effects=("fade", "p", "0.003", f"{dur:.3f}", f"{dur * 0.8:.3f}")),
                  t, 1.0) for t, f, dur in notes]
        master(w.effect(w.mix(parts, notes[-1][0] + notes[-1][2] + 0.25), "reverb", "30", "50", "40"), rel, level)

    blips([(0, 880, 0.05)], "sfx/ui-select.ogg", -12)
    blips([(0, 660, 0.06), (0.07, 990, 0.09)], "sfx/ui-confirm.ogg", -10)
    blips([(0, 660, 0.06), (0.07, 440, 0.09)], "sfx/ui-cancel.ogg", -10)
    w = Work()
    click = w.synth(0.004, "whitenoise", effects=("highpass", "3000", "fade", "p", "0", "0.004", "0.0035"))
    key = w.synth(0.008, "sine", "1700", effects=("fade", "p", "0", "0.008", "0.007"))
    master(w.mix([(click, 0, 0.8), (key, 0, 0.3)], 0.04), "sfx/ui-type-tick.ogg", -16)


if __name__ == "__main__":
    for make in (east_wing, kitchens, boiler_room, footsteps, doors, heartbeat, ghoul_breath, catch_sting,
                 interface):
        make()
