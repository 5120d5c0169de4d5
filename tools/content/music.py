"""Four short, sparse pieces: the menu theme, the east wing at night, the chase motif and the ending. Each
loops exactly."""
from soxlib import Work, master, whole_cycles


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def pluck(w, midi, seconds, bright=2400):
    return w.synth(seconds, "pluck", f"{hz(midi):.3f}", effects=("lowpass", str(bright), "fade", "q", "0.005",
                                                                 f"{seconds:.3f}", f"{seconds * 0.6:.3f}"))


def pad(w, notes, seconds, fade, shape="triangle", cutoff=700):
    """A chord held soft: each voice slightly detuned against the next so it breathes."""
    voices = []
    for i, m in enumerate(notes):
        voices.append((w.synth(seconds, shape, f"{hz(m) * (1 + 0.0015 * (i - 1)):.3f}",
                               effects=("lowpass", str(cutoff), "tremolo", f"{0.15 + 0.05 * i:.2f}", "25",
                                        "fade", "q", f"{fade:.3f}", f"{seconds:.3f}", f"{fade:.3f}")), 0, 0.3))
    return w.mix(voices)


def piece(w, length, tail, events, rel, level, reverb=("reverb", "70", "50", "100", "100", "20")):
    raw = w.mix(events, length + tail)
    master(w.wrap(w.effect(raw, *reverb), length, tail), rel, level)


def menu_theme():
    """D minor at 72 beats a minute, twelve bars: a few plucked notes over a held drone and slow chords."""
    w = Work()
    beat = 60 / 72
    length = 48 * beat
    events = [(w.synth(length, "sine", f"{whole_cycles(hz(38), length):.4f}",
                       effects=("tremolo", f"{whole_cycles(0.1, length):.4f}", "30")), 0, 0.25),
              (w.synth(length, "sine", f"{whole_cycles(hz(45), length):.4f}",
                       effects=("tremolo", f"{whole_cycles(0.07, length):.4f}", "40")), 0, 0.12)]
    chords = [(50, 53, 57), (46, 50, 53), (43, 46, 50), (45, 49, 52), (50, 53, 57), (46, 50, 55)]
    for i, chord in enumerate(chords):
        events.append((pad(w, chord, 8 * beat + 2.0, 2.0), i * 8 * beat, 0.5))
    melody = [(0, 69), (1.5, 65), (3, 64), (4, 62), (7, 60), (8, 62), (9.5, 65), (11, 69), (12, 70), (14, 69),
              (16, 67), (17.5, 65), (19, 64), (20, 62), (24, 69), (25.5, 72), (27, 70), (28, 69), (30, 65),
              (32, 67), (33.5, 65), (35, 64), (36, 61), (38, 64), (40, 62), (41.5, 64), (43, 65), (44, 62)]
    for b, m in melody:
        events.append((pluck(w, m, 3.0), b * beat, 0.55))
    piece(w, length, 4.0, events, "music/menu-theme.ogg", -3)


def east_wing_night():
    """The level's own music, 56 beats a minute, thirty-two beats: a held low A that the building hums
    with, a soft knock every fourth beat like a pipe cooling, and a few high notes that keep falling a
    tritone, from A to E-flat, as if a music box were running down in another room."""
    w = Work()
    beat = 60 / 56
    length = 32 * beat
    events = [(w.synth(length, "sine", f"{whole_cycles(hz(33), length):.4f}",
                       effects=("tremolo", f"{whole_cycles(0.08, length):.4f}", "35")), 0, 0.3),
              (w.synth(length, "triangle", f"{whole_cycles(hz(45), length):.4f}",
                       effects=("lowpass", "300", "tremolo", f"{whole_cycles(0.05, length):.4f}", "60")), 0, 0.08)]
    for k in range(0, 32, 4):
        knock = w.synth(0.5, "sine", "70-45", effects=("fade", "p", "0.003", "0.5", "0.45", "lowpass", "200"))
        events.append((knock, k * beat, 0.35))
    for i, chord in enumerate([(57, 60, 64), (51, 57, 60), (57, 60, 63), (50, 53, 57)]):
        events.append((pad(w, chord, 8 * beat + 3.0, 3.0, shape="sine", cutoff=500), i * 8 * beat, 0.25))
    motif = [(1, 81), (2.5, 75), (9, 81), (10.5, 75), (12, 74), (17, 79), (18.5, 73), (25, 81), (26.5, 75),
             (28, 72)]
    for b, m in motif:
        events.append((pluck(w, m, 3.0, bright=3500), b * beat, 0.3))
    piece(w, length, 5.0, events, "music/east-wing-night.ogg", -4, reverb=("reverb", "85", "60", "100", "100", "30"))


def chase():
    """120 beats a minute, ten bars: a low pulse that won't settle between D and E-flat, strings above."""
    w = Work()
    beat = 0.5
    length = 40 * beat
    events = []
    pattern = [38, 38, 39, 38, 38, 39, 38, 41]
    for k in range(80):
        m = pattern[k % 8]
        if (k // 16) % 2 and k % 8 == 7:
            m += 1  # every other bar the turn climbs a step higher
        accent = 1.0 if k % 4 == 0 else 0.6
        note = w.synth(0.22, "square", f"{hz(m):.3f}", effects=("lowpass", "380", "fade", "p", "0.003", "0.22", "0.18"))
        events.append((note, k * beat / 2, 0.5 * accent))
    for k in range(0, 40, 2):
        kick = w.synth(0.3, "sine", "62-38", effects=("fade", "p", "0.002", "0.3", "0.28"))
        events.append((kick, k * beat, 0.8))
    for bar, m in enumerate([74, 75, 74, 77, 75]):
        strings = w.synth(8 * beat, "sawtooth", f"{hz(m):.3f}",
                          effects=("lowpass", "2200", "tremolo", "9", "45",
                                   "fade", "q", "0.4", f"{8 * beat:.3f}", "0.4"))
        events.append((strings, bar * 8 * beat, 0.12))
    piece(w, length, 1.5, events, "music/chase.ogg", -3, reverb=("reverb", "35", "50", "70"))


def ending():
    """60 beats a minute, forty beats: the same notes as the menu, let into F major and slowed."""
    w = Work()
    beat = 1.0
    length = 40 * beat
    chords = [(53, 57, 60), (45, 52, 57), (50, 53, 57), (46, 50, 53), (48, 52, 55)]
    events = []
    for i, chord in enumerate(chords):
        events.append((pad(w, chord, 8 * beat + 2.5, 2.5, shape="sine", cutoff=900), i * 8 * beat, 0.7))
        events.append((w.synth(8 * beat + 2.5, "sine", f"{hz(chord[0] - 12):.3f}",
                               effects=("fade", "q", "2.5", f"{8 * beat + 2.5:.3f}", "2.5")), i * 8 * beat, 0.2))
    melody = [(0, 72), (2, 69), (3, 67), (4, 65), (8, 69), (10, 72), (11, 74), (12, 72), (16, 74), (18, 72),
              (19, 69), (20, 65), (24, 70), (26, 69), (27, 67), (28, 65), (32, 67), (34, 64), (36, 67)]
    for b, m in melody:
        events.append((pluck(w, m, 4.0, bright=3000), b * beat, 0.5))
    piece(w, length, 5.0, events, "music/ending.ogg", -3)


if __name__ == "__main__":
    for make in (menu_theme, east_wing_night, chase, ending):
        make()
