"""The mini-games' sounds: the lock's picks and pins, the circuit box's turns and its power coming back,
the quick-time prompts and blows, and the boiler valve."""
from soxlib import Work, master


def tick(w, freq, seconds, noise_hp=2500, level=0.6):
    """A short metallic contact: a sine ping over a burst of filtered noise."""
    ping = w.synth(seconds, "sine", str(freq), effects=("fade", "p", "0", f"{seconds:.3f}", f"{seconds * 0.9:.3f}"))
    burst = w.synth(0.012, "whitenoise", effects=("highpass", str(noise_hp), "fade", "p", "0", "0.012", "0.011"))
    return w.mix([(burst, 0, level), (ping, 0.001, 0.5)], seconds + 0.02)


def lock():
    w = Work()
    scrape = w.synth(0.16, "whitenoise", effects=("bandpass", "3200", "1200h", "tremolo", "40", "70",
                                                  "fade", "q", "0.01", "0.16", "0.08"))
    lift = tick(w, 1900, 0.05)
    master(w.effect(w.mix([(scrape, 0, 0.5), (lift, 0.1, 0.8)], 0.3), "reverb", "15", "50", "20"),
           "sfx/lock-pick-push.ogg", -9)

    w = Work()
    click = tick(w, 2600, 0.04, 3500, 1.0)
    catch = tick(w, 1400, 0.06, 2000, 0.6)
    master(w.effect(w.mix([(click, 0, 1.0), (catch, 0.035, 0.7)], 0.25), "reverb", "15", "50", "20"),
           "sfx/lock-pin-set.ogg", -6)

    w = Work()
    clink = tick(w, 1250, 0.07, 1800, 0.4)
    master(w.effect(w.mix([(clink, 0, 1.0)], 0.2), "reverb", "20", "50", "30"), "sfx/lock-pick-step.ogg", -12)

    w = Work()
    turn = w.synth(0.3, "brownnoise", effects=("bandpass", "900", "500h", "fade", "q", "0.05", "0.3", "0.1"))
    bolt = w.synth(0.25, "sine", "160-70", effects=("fade", "p", "0.001", "0.25", "0.22"))
    clank = tick(w, 700, 0.2, 1500, 1.0)
    master(w.effect(w.mix([(turn, 0, 0.6), (bolt, 0.25, 1.0), (clank, 0.25, 0.8)], 1.0), "reverb", "40", "50", "60"),
           "sfx/lock-open.ogg", -4)


def circuit():
    w = Work()
    ratchet = w.mix([(tick(w, 900 + 60 * k, 0.03, 3000, 0.7), 0.045 * k, 0.8) for k in range(4)], 0.3)
    master(w.effect(ratchet, "reverb", "15", "50", "20"), "sfx/circuit-turn.ogg", -10)

    w = Work()
    master(w.effect(tick(w, 1500, 0.04, 2500, 0.5), "reverb", "10", "50", "20"), "sfx/circuit-step.ogg", -14)

    w = Work()
    relay = tick(w, 600, 0.08, 1200, 1.0)
    hum = w.synth(1.4, "sawtooth", "40-100", effects=("lowpass", "600", "fade", "q", "0.3", "1.4", "0.5"))
    buzz = w.synth(1.2, "square", "100", effects=("lowpass", "1500", "tremolo", "8", "40", "fade", "q", "0.6", "1.2", "0.5"))
    master(w.effect(w.mix([(relay, 0, 1.0), (hum, 0.05, 0.5), (buzz, 0.3, 0.25)], 1.8), "reverb", "30", "50", "50"),
           "sfx/circuit-power.ogg", -5)

    w = Work()
    zap = w.synth(0.3, "whitenoise", effects=("bandpass", "2500", "1500h", "tremolo", "60", "90",
                                              "fade", "p", "0", "0.3", "0.25"))
    pop = w.synth(0.1, "sine", "220-60", effects=("fade", "p", "0", "0.1", "0.09"))
    master(w.mix([(zap, 0, 0.8), (pop, 0, 0.8)], 0.45), "sfx/circuit-spark.ogg", -6)


def quick_time():
    w = Work()
    sting = w.mix([(w.synth(0.35, "sawtooth", str(f), effects=("lowpass", "2200", "fade", "p", "0.005", "0.35", "0.3")),
                    0, 0.3) for f in (233, 247, 330)], 0.5)
    master(w.effect(sting, "reverb", "30", "50", "50"), "sfx/qte-prompt.ogg", -8)

    w = Work()
    thud = w.synth(0.25, "sine", "110-45", effects=("fade", "p", "0.001", "0.25", "0.23"))
    cloth = w.synth(0.15, "pinknoise", effects=("bandpass", "1400", "900h", "fade", "p", "0", "0.15", "0.13"))
    master(w.effect(w.mix([(thud, 0, 1.0), (cloth, 0, 0.5)], 0.4), "reverb", "20", "50", "30"), "sfx/qte-hit.ogg", -4)

    w = Work()
    grab = w.synth(0.4, "brownnoise", effects=("lowpass", "700", "fade", "p", "0", "0.4", "0.35"))
    low = w.synth(0.6, "sine", "80-40", effects=("fade", "p", "0", "0.6", "0.55"))
    master(w.effect(w.mix([(grab, 0, 1.0), (low, 0, 0.8)], 0.8), "overdrive", "4", "20", "reverb", "40", "50", "60"),
           "sfx/qte-miss.ogg", -3)


def valve():
    w = Work()
    squeal = w.synth(0.9, "square", "260-340", effects=("bandpass", "1100", "300h", "tremolo", "7", "50",
                                                         "fade", "q", "0.1", "0.9", "0.3"))
    grind = w.synth(0.9, "brownnoise", effects=("bandpass", "500", "300h", "fade", "q", "0.1", "0.9", "0.3"))
    master(w.effect(w.mix([(squeal, 0, 0.4), (grind, 0, 0.7)], 1.2), "reverb", "40", "50", "60"),
           "sfx/valve-turn.ogg", -5)

    w = Work()
    burst = w.synth(1.4, "whitenoise", effects=("highpass", "1800", "fade", "p", "0.01", "1.4", "1.1"))
    body = w.synth(1.0, "pinknoise", effects=("bandpass", "800", "600h", "fade", "p", "0.01", "1.0", "0.8"))
    master(w.effect(w.mix([(burst, 0, 0.8), (body, 0, 0.6)], 1.6), "reverb", "50", "50", "80"),
           "sfx/steam-burst.ogg", -3)


if __name__ == "__main__":
    for make in (lock, circuit, quick_time, valve):
        make()
