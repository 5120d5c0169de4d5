"""蝕者's own content: the scream it gives coming through a door, and the tally screen's marks (ten
scratches in a row, red for danger, each over a faint groove that shows where the next one will go)."""
from PIL import ImageDraw

from pix import P, Sheet, canvas, rng
from soxlib import Work, master


def scream():
    """A short torn shriek: two detuned saws sliding down, a breathy noise burst, a dry room tail."""
    w = Work()
    high = w.synth(0.9, "sawtooth", "1250-620", effects=("bandpass", "1400", "900h", "tremolo", "31", "55",
                                                         "fade", "t", "0.02", "0.9", "0.6"))
    low = w.synth(0.9, "sawtooth", "1190-560", effects=("bandpass", "1100", "700h", "fade", "t", "0.03", "0.9", "0.6"))
    breath = w.synth(0.7, "pinknoise", effects=("bandpass", "2200", "1500h", "fade", "q", "0.01", "0.7", "0.55"))
    growl = w.synth(0.8, "square", "110-70", effects=("lowpass", "500", "tremolo", "17", "80",
                                                      "fade", "t", "0.05", "0.8", "0.6"))
    mix = w.mix([(high, 0, 0.55), (low, 0.02, 0.5), (breath, 0, 0.6), (growl, 0.05, 0.35)], 1.3)
    master(w.effect(mix, "overdrive", "8", "25", "reverb", "35", "50", "45"), "sfx/ghoul-scream.ogg", -2)


def mark(seed):
    """One scratch: a ragged stroke leaning a little, torn at both ends."""
    r = rng(seed)
    img = canvas(12, 44)
    d = ImageDraw.Draw(img)
    lean = r.choice((-2, -1, 1, 2))
    for y in range(2, 42):
        t = (y - 2) / 39
        x = 5 + round(lean * (t - 0.5) * 2)
        width = 3 if 6 < y < 38 else 2
        shade = P["red2"] if r.random() < 0.75 else P["red3"]
        d.line([(x, y), (x + width - 1, y)], fill=shade)
        if r.random() < 0.2:
            d.point((x - 1, y), fill=P["red1"])
    return img


def groove():
    """Where a mark will go: a faint dent in the dark."""
    img = canvas(12, 44)
    d = ImageDraw.Draw(img)
    d.line([(6, 4), (6, 39)], fill=P["grey1"])
    d.line([(7, 6), (7, 37)], fill=P["night2"])
    return img


def tally_sheet():
    sheet = Sheet("sprites/ui/tally.png")
    sheet.row([("mark-%d" % i, mark(300 + i), None, None) for i in range(10)])
    sheet.row([("groove", groove(), None, None)])
    sheet.write()


if __name__ == "__main__":
    scream()
    tally_sheet()
