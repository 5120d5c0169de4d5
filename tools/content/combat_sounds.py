"""The gun, the reload, the blows and the separation: short sounds made with sox, repeatable."""
from soxlib import Work, master


def gun():
    w = Work()
    crack = w.synth(0.08, "whitenoise", effects=("highpass", "900", "fade", "p", "0", "0.08", "0.075"))
    body = w.synth(0.35, "brownnoise", effects=("lowpass", "700", "fade", "p", "0", "0.35", "0.33"))
    thump = w.synth(0.3, "sine", "120-40", effects=("fade", "p", "0", "0.3", "0.28"))
    shot = w.mix([(crack, 0, 1.0), (body, 0, 0.9), (thump, 0, 0.8)], 1.4)
    master(w.effect(shot, "overdrive", "6", "10", "reverb", "55", "50", "90"), "sfx/revolver-shot.ogg", -4)

    # The hammer and the cylinder turning to the next chamber.
    w = Work()
    cock = w.synth(0.02, "whitenoise", effects=("bandpass", "3200", "900h", "fade", "p", "0", "0.02", "0.018"))
    ratchet = w.synth(0.12, "square", "900", effects=("tremolo", "60", "90", "bandpass", "2400", "800h",
                                                      "fade", "p", "0", "0.12", "0.1"))
    master(w.effect(w.mix([(cock, 0, 1.0), (ratchet, 0.03, 0.6)], 0.3), "reverb", "15", "50", "30"),
           "sfx/revolver-cylinder.ogg", -8)

    # A round pushed into its chamber, then the gate clicking shut.
    w = Work()
    slide = w.synth(0.18, "pinknoise", effects=("bandpass", "1800", "700h", "fade", "q", "0.05", "0.18", "0.08"))
    seat = w.synth(0.025, "sine", "2200", effects=("fade", "p", "0", "0.025", "0.022"))
    click = w.synth(0.015, "whitenoise", effects=("highpass", "2800", "fade", "p", "0", "0.015", "0.013"))
    master(w.effect(w.mix([(slide, 0, 0.6), (seat, 0.17, 0.8), (click, 0.4, 0.7)], 0.6), "reverb", "15", "50", "30"),
           "sfx/revolver-load.ogg", -9)


def blows():
    def swing(seconds):
        return w.synth(seconds, "pinknoise", effects=("bandpass", "900", "600h", "fade", "q", "0.06", f"{seconds:.3f}",
                                                      f"{seconds * 0.6:.3f}"))

    w = Work()
    master(w.effect(swing(0.28), "reverb", "20", "50", "30"), "sfx/swing-miss.ogg", -10)

    w = Work()
    knock = w.synth(0.18, "sine", "180-70", effects=("fade", "p", "0.001", "0.18", "0.17"))
    wood = w.synth(0.12, "brownnoise", effects=("lowpass", "1400", "fade", "p", "0.001", "0.12", "0.11"))
    master(w.effect(w.mix([(swing(0.2), 0, 0.5), (knock, 0.14, 1.0), (wood, 0.14, 0.8)], 0.7), "reverb", "30", "50", "50"),
           "sfx/buttstock-hit.ogg", -3)

    w = Work()
    thud = w.synth(0.22, "sine", "90-45", effects=("fade", "p", "0.001", "0.22", "0.2"))
    cloth = w.synth(0.1, "brownnoise", effects=("lowpass", "600", "fade", "p", "0.001", "0.1", "0.09"))
    master(w.effect(w.mix([(swing(0.18), 0, 0.4), (thud, 0.12, 1.0), (cloth, 0.12, 0.7)], 0.7), "reverb", "30", "50", "50"),
           "sfx/kick-hit.ogg", -3)


def separation():
    # Calling the other self: a rising breath of noise over a slow beating pair of tones.
    w = Work()
    air = w.synth(1.4, "pinknoise", effects=("bandpass", "500", "400h", "fade", "q", "0.6", "1.4", "0.3"))
    a = w.synth(1.4, "sine", "220-330", effects=("fade", "q", "0.5", "1.4", "0.3"))
    b = w.synth(1.4, "sine", "223-334", effects=("fade", "q", "0.5", "1.4", "0.3"))
    master(w.effect(w.mix([(air, 0, 0.5), (a, 0, 0.4), (b, 0, 0.4)], 1.6), "reverb", "70", "50", "100"),
           "sfx/separate-call.ogg", -8)

    w = Work()
    ring = w.synth(0.9, "sine", "660", effects=("tremolo", "7", "40", "fade", "p", "0.005", "0.9", "0.8"))
    under = w.synth(0.9, "sine", "330", effects=("fade", "p", "0.005", "0.9", "0.8"))
    master(w.effect(w.mix([(ring, 0, 0.5), (under, 0, 0.5)], 1.4), "reverb", "60", "50", "100"),
           "sfx/separate-open.ogg", -9)

    w = Work()
    fall = w.synth(1.0, "sine", "440-180", effects=("fade", "q", "0.05", "1.0", "0.5"))
    hiss = w.synth(1.0, "pinknoise", effects=("highpass", "1500", "fade", "q", "0.05", "1.0", "0.6"))
    master(w.effect(w.mix([(fall, 0, 0.6), (hiss, 0, 0.25)], 1.4), "reverb", "60", "50", "100"),
           "sfx/separate-recall.ogg", -9)


if __name__ == "__main__":
    for make in (gun, blows, separation):
        make()
