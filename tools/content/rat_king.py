"""The chapter-two monsters' own content: 鼠王 (a knot of rats that surges out of the kitchen floor), 擬物
(a kitchen crate that is not a crate) and the face in the window, with their sounds. Rats are grey-brown
with red eyes (red is danger); the mimic's inside is the only red on it; the face is pale glass-grey."""
import math

from PIL import ImageDraw

from pix import P, Sheet, canvas, outline, preview, rng
from soxlib import Work, master

KW, KH = 64, 48  # a rat-king cell: two units wide, a unit and a half tall
FUR = (P["wood2"], P["wood1"], P["grey2"], P["wood3"])


def rat(d, x, y, facing, r, shade):
    """One rat from the side: a body, a pointed head, a tail, a red eye."""
    body = FUR[shade % len(FUR)]
    d.ellipse([x - 4, y - 2, x + 4, y + 2], fill=body)
    hx = x + 4 * facing
    d.polygon([(hx, y - 2), (hx + 4 * facing, y), (hx, y + 2)], fill=body)
    d.point((hx + 1 * facing, y - 1), fill=P["red3"] if r.random() < 0.8 else P["red2"])
    tail = [(x - 4 * facing, y)]
    for k in range(1, 4):
        tail.append((x - (4 + 3 * k) * facing, y + r.choice((-1, 0, 1)) + k // 2))
    d.line(tail, fill=P["skin1"])


def knot(height, spread, seed, lean=0.0, rising=1.0):
    """A mound of rats `height` px tall and `spread` px wide, piled over their tangled tails; `rising`
    below 1 sinks it into the floor (only its top shows)."""
    r = rng(seed)
    img = canvas(KW, KH)
    d = ImageDraw.Draw(img)
    base = KH - 1
    cx = KW // 2
    count = max(3, int(height * spread / 40))
    rats = []
    for _ in range(count):
        t = r.random() ** 0.7
        y = base - 2 - t * (height - 4)
        width = spread * (1 - 0.6 * t)
        x = cx + (r.random() - 0.5) * width + lean * (base - y)
        rats.append((y, x))
    # The knot at its heart: the tails twisted together.
    d.ellipse([cx - spread // 5, base - height // 2 - 3, cx + spread // 5, base - height // 3 + 3], fill=P["skin0"])
    for y, x in sorted(rats, reverse=True):
        rat(d, round(x), round(y), r.choice((-1, 1)), r, r.randrange(4))
    if rising < 1:
        cut = int(base - height * rising)
        for yy in range(0, max(0, cut)):
            for xx in range(KW):
                img.putpixel((xx, yy), (0, 0, 0, 0))
    # The broken boards it came through.
    d.line([(cx - spread // 2 - 2, base), (cx + spread // 2 + 2, base)], fill=P["wood0"])
    return outline(img)


def victim(img, lift):
    """A figure's arm and shoulder going down into the rats."""
    d = ImageDraw.Draw(img)
    x, y = KW // 2 + 4, KH - 20 + lift
    d.line([(x, y), (x + 6, y - 10)], fill=P["pale2"], width=2)
    d.rectangle([x + 5, y - 12, x + 7, y - 10], fill=P["skin3"])
    return img


def rat_king_sheet():
    sheet = Sheet("sprites/characters/rat-king.png")
    sheet.row([("show-%d" % i, knot(8 + 5 * i, 14 + 5 * i, 400 + i, rising=(i + 1) / 6), None, None)
               for i in range(6)])
    sheet.row([("run-%d" % i, knot(30 + (i % 2) * 2, 40, 410 + i, lean=0.15 * (1 if i % 2 else 0.5)), None, None)
               for i in range(4)])
    sheet.row([("grab-%d" % i, knot(32 + 4 * i, 40 - 2 * i, 420 + i, lean=0.25 + 0.08 * i), None, None)
               for i in range(5)])
    sheet.row([("hold-%d" % i, victim(knot(40 - 6 * i, 40, 430 + i), 4 * i), None, None) for i in range(3)])
    sheet.row([("stand-%d" % i, knot(28, 42, 440 + i), None, None) for i in range(2)])
    return sheet.write()


CW, CH = 40, 44  # a mimic cell


def crate(d, open_by=0):
    """The kitchen crate: slatted boards, a dark lid line; `open_by` px of lid lifted on its hinge."""
    x0, y0, x1, y1 = 6, CH - 27, CW - 7, CH - 1
    d.rectangle([x0, y0, x1, y1], fill=P["wood2"])
    for y in range(y0 + 6, y1, 6):
        d.line([(x0, y), (x1, y)], fill=P["wood1"])
    d.line([(x0 + 2, y0 + 1), (x0 + 2, y1 - 1)], fill=P["wood3"])
    d.line([(x1 - 2, y0 + 1), (x1 - 2, y1 - 1)], fill=P["wood1"])
    if open_by:
        # The lid hinged at the back, and the wet red inside with its teeth.
        d.polygon([(x0, y0), (x1, y0), (x1 - 2, y0 - open_by), (x0 + 2, y0 - open_by - 2)], fill=P["wood3"])
        d.rectangle([x0 + 2, y0, x1 - 2, y0 + min(8, open_by)], fill=P["red1"])
        for tx in range(x0 + 3, x1 - 2, 3):
            d.polygon([(tx, y0), (tx + 2, y0), (tx + 1, y0 + 3)], fill=P["grey6"])
            d.polygon([(tx, y0 - open_by + 1), (tx + 2, y0 - open_by + 1), (tx + 1, y0 - open_by + 4)],
                      fill=P["grey5"])


def mimic_frame(open_by, legs):
    img = canvas(CW, CH)
    d = ImageDraw.Draw(img)
    # Long jointed legs folding out from under the boards.
    for k, side in enumerate((-1, 1)):
        if legs <= 0:
            continue
        hip = (CW // 2 + side * 8, CH - 6)
        knee = (CW // 2 + side * (12 + legs), CH - 6 - legs)
        foot = (CW // 2 + side * (14 + legs), CH - 1)
        d.line([hip, knee, foot], fill=P["pale1"], width=2)
    crate(d, open_by)
    if open_by:
        d.point((CW // 2 - 5, CH - 24), fill=P["red3"])
        d.point((CW // 2 + 4, CH - 24), fill=P["red3"])
    return outline(img)


def mimic_sheet():
    sheet = Sheet("sprites/characters/mimic.png")
    sheet.row([("crate", mimic_frame(0, 0), None, None)])
    # Into the disguise: the monster folds its legs and shuts its lid.
    sheet.row([("change-%d" % i, mimic_frame(8 - 2 * i, 6 - 2 * i if i < 3 else 0), None, None) for i in range(5)])
    sheet.row([("monster-%d" % i, mimic_frame(9 + i, 7 + i), None, None) for i in range(2)])
    return sheet.write()


FW, FH = 160, 90  # the face fills the screen at four times its size


def face(stage):
    """A pale face pressed to the glass from outside, in the night; stage 0 faint, 1 pressed, 2 screaming."""
    img = canvas(FW, FH, P["night0"] + ())
    d = ImageDraw.Draw(img)
    r = rng(500 + stage)
    # The window frame and its cross bar.
    d.rectangle([0, 0, FW - 1, FH - 1], outline=P["wood1"], width=4)
    d.line([(FW // 2, 0), (FW // 2, FH)], fill=P["wood1"], width=3)
    cx, cy = FW // 2 + 6, FH // 2 + 4
    skin = (P["pale1"], P["pale2"], P["pale3"])[stage]
    w, h = 26 + 4 * stage, 34 + 3 * stage
    d.ellipse([cx - w, cy - h, cx + w, cy + h], fill=skin)
    # Pressed flat: a paler ring where it touches the glass.
    if stage:
        d.ellipse([cx - w + 6, cy - h + 8, cx + w - 6, cy + h - 8], outline=P["snow"])
    for ex in (cx - 11, cx + 11):
        d.ellipse([ex - 6, cy - 12, ex + 6, cy + 1 + stage], fill=P["ink"])
        if stage:
            d.point((ex, cy - 5), fill=P["red3"])
    mouth = 3 + 9 * stage
    d.ellipse([cx - 7, cy + 12, cx + 7, cy + 12 + mouth], fill=P["ink"])
    # Hands flat on the pane, fingers spread.
    for hx in (cx - w - 12, cx + w + 12):
        if stage == 0:
            continue
        d.ellipse([hx - 7, cy - 2, hx + 7, cy + 12], fill=skin)
        for k in range(4):
            fx = hx - 6 + 4 * k
            d.line([(fx, cy), (fx + r.choice((-1, 0, 1)), cy - 12)], fill=skin, width=3)
    # Breath on the glass.
    for _ in range(40 * stage):
        x, y = r.randrange(cx - 20, cx + 20), r.randrange(cy + 8, cy + 30)
        d.point((x, y), fill=P["grey4"])
    return img


def face_sheet():
    sheet = Sheet("sprites/ui/jump-face.png")
    sheet.row([("face-%d" % i, face(i), [FW // 2, FH // 2], None) for i in range(3)])
    return sheet.write()


def surge():
    """The rat king coming up: boards cracking, a rush of claws, a chorus of squeals."""
    w = Work()
    crack = w.synth(0.25, "brownnoise", effects=("lowpass", "900", "fade", "q", "0.002", "0.25", "0.2"))
    scrabble = w.synth(1.4, "whitenoise", effects=("bandpass", "3200", "2500h", "tremolo", "23", "90",
                                                   "fade", "t", "0.15", "1.4", "0.5"))
    squeals = []
    for k in range(5):
        f0 = 2600 + 350 * k
        squeals.append((w.synth(0.18, "sine", "%d-%d" % (f0, f0 + 900), effects=("fade", "q", "0.01", "0.18", "0.08")),
                        0.2 + 0.21 * k, 0.25))
    mix = w.mix([(crack, 0, 0.9), (scrabble, 0.1, 0.45)] + squeals, 1.6)
    master(w.effect(mix, "reverb", "25", "40", "30"), "sfx/rat-king-surge.ogg", -3)


def deform():
    """The mimic changing: wood creaking against itself, a wet crack, a low breath."""
    w = Work()
    creak = w.synth(0.8, "sawtooth", "180-120", effects=("bandpass", "700", "400h", "tremolo", "37", "70",
                                                        "fade", "t", "0.05", "0.8", "0.3"))
    crack = w.synth(0.15, "brownnoise", effects=("highpass", "600", "fade", "q", "0.001", "0.15", "0.12"))
    breath = w.synth(0.7, "pinknoise", effects=("lowpass", "500", "fade", "t", "0.2", "0.7", "0.4"))
    mix = w.mix([(creak, 0, 0.6), (crack, 0.45, 0.8), (breath, 0.3, 0.5)], 1.1)
    master(w.effect(mix, "reverb", "20", "40", "25"), "sfx/mimic-deform.ogg", -3)


def sting():
    """The face: after silence, a hard dissonant hit and a scraping tail."""
    w = Work()
    hit = w.synth(1.2, "square", "%d" % 233, effects=("lowpass", "2000", "fade", "q", "0.003", "1.2", "1.0"))
    clash = w.synth(1.2, "square", "%d" % 247, effects=("lowpass", "2200", "fade", "q", "0.003", "1.2", "1.0"))
    scrape = w.synth(1.4, "whitenoise", effects=("bandpass", "5000", "3000h", "fade", "t", "0.01", "1.4", "1.2"))
    boom = w.synth(0.8, "sine", "70-35", effects=("fade", "q", "0.002", "0.8", "0.6"))
    mix = w.mix([(hit, 0, 0.45), (clash, 0, 0.45), (scrape, 0, 0.35), (boom, 0, 0.9)], 1.5)
    master(w.effect(mix, "overdrive", "6", "20", "reverb", "40", "50", "50"), "sfx/jump-face.ogg", -1.5)


if __name__ == "__main__":
    preview(rat_king_sheet(), "characters/rat-king.png")
    preview(mimic_sheet(), "characters/mimic.png")
    preview(face_sheet(), "ui/jump-face.png")
    surge()
    deform()
    sting()
