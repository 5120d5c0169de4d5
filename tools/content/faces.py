"""Dialogue busts, 96x96: one face shaded in three flat tones, with calm, afraid and resolved features."""
import math

from PIL import ImageDraw

from pix import P, Sheet, canvas, outline, preview

S = 96
LIGHT = (-0.55, -0.45, 0.7)  # from the upper left, where the lamp is held


def shade_ellipse(img, box, tones, bias=0.0):
    """Fill an ellipse with three tones picked by a sphere normal against the light."""
    x0, y0, x1, y1 = box
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    px = img.load()
    for y in range(int(y0), int(y1) + 1):
        for x in range(int(x0), int(x1) + 1):
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            r2 = nx * nx + ny * ny
            if r2 > 1:
                continue
            nz = math.sqrt(1 - r2)
            lum = nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2] + bias
            idx = 0 if lum > 0.62 else 1 if lum > 0.25 else 2
            px[x, y] = tones[idx]


def shoulders(d, coat, coat_dark, collar):
    d.polygon([(10, 96), (16, 76), (34, 68), (62, 68), (80, 76), (86, 96)], fill=coat)
    d.polygon([(62, 68), (80, 76), (86, 96), (66, 96)], fill=coat_dark)
    if collar:
        d.polygon([(36, 68), (48, 82), (60, 68), (56, 66), (48, 74), (40, 66)], fill=collar)


def eyes(d, kind, y, iris, white=P["grey5"]):
    for side in (-1, 1):
        cx = 48 + side * 10
        if kind == "afraid":
            d.ellipse([cx - 4, y - 3, cx + 4, y + 3], fill=white)
            d.rectangle([cx - 1, y - 1, cx, y], fill=iris)
        elif kind == "resolved":
            d.rectangle([cx - 4, y - 1, cx + 4, y + 1], fill=white)
            d.rectangle([cx - 2, y - 1, cx + 1, y + 1], fill=iris)
            d.line([(cx - 5, y - 2), (cx + 4, y - 2)], fill=P["ink"])
        else:
            d.rectangle([cx - 4, y - 1, cx + 4, y + 2], fill=white)
            d.rectangle([cx - 2, y - 1, cx + 1, y + 2], fill=iris)
            d.line([(cx - 4, y - 2), (cx + 4, y - 2)], fill=P["ink"])
        d.point((cx - 1, y - 1), fill=P["snowlit"])


def brows(d, kind, y, colour):
    for side in (-1, 1):
        inner, outer = 48 + side * 5, 48 + side * 15
        if kind == "afraid":
            a, b = (inner, y - 4), (outer, y - 1)
        elif kind == "resolved":
            a, b = (inner, y + 1), (outer, y - 2)
        else:
            a, b = (inner, y - 1), (outer, y - 1)
        d.line([a, b], fill=colour, width=2)


def mouth(d, kind, y, lip, inner=P["ink"]):
    if kind == "afraid":
        d.ellipse([44, y - 2, 52, y + 4], fill=inner)
        d.line([(45, y - 2), (51, y - 2)], fill=lip)
    elif kind == "resolved":
        d.line([(42, y + 1), (54, y + 1)], fill=inner)
        d.point((41, y + 2), fill=inner)
        d.point((55, y + 2), fill=inner)
    else:
        d.line([(43, y), (53, y)], fill=lip)
        d.line([(45, y + 1), (51, y + 1)], fill=inner)


def nose(d, y, dark):
    d.line([(47, y - 6), (46, y)], fill=dark)
    d.line([(46, y + 1), (50, y + 1)], fill=dark)


def face(character, kind):
    img = canvas(S, S)
    d = ImageDraw.Draw(img)
    c = character
    c["back_hair"](d, c)
    shoulders(d, c["coat"], c["coat_dark"], c.get("collar"))
    d.rectangle([40, 56, 56, 72], fill=c["skin"][1])
    d.rectangle([50, 56, 56, 72], fill=c["skin"][2])
    shade_ellipse(img, (26, 14, 70, 66), c["skin"])
    c["front_hair"](d, c, kind)
    eyes(d, kind, 43, c["iris"])
    brows(d, kind, 36, c["brow"])
    nose(d, 52, c["skin"][2])
    mouth(d, kind, 59, c["lip"])
    if kind == "afraid":
        d.rectangle([67, 38, 68, 41], fill=P["pale3"])
        d.point((67, 42), fill=P["pale3"])
    c.get("extra", lambda d, k: None)(d, kind)
    return outline(img)


def lin_an_back(d, c):
    d.ellipse([18, 4, 78, 64], fill=c["hair"][1])
    d.ellipse([58, 2, 80, 24], fill=c["hair"][1])  # the bun, pinned up for the night shift
    d.arc([60, 4, 78, 22], 200, 320, fill=c["hair"][0])


def lin_an_front(d, c, kind):
    d.chord([24, 8, 72, 48], 180, 360, fill=c["hair"][1])
    d.polygon([(24, 28), (46, 12), (40, 30), (30, 38)], fill=c["hair"][1])
    d.polygon([(50, 12), (72, 28), (70, 36), (58, 22)], fill=c["hair"][1])
    d.line([(34, 16), (46, 12)], fill=c["hair"][0])
    d.line([(26, 32), (26, 50)], fill=c["hair"][1], width=2)  # a loose strand
    if kind == "afraid":
        d.line([(70, 30), (72, 52)], fill=c["hair"][1], width=2)


def zhou_back(d, c):
    d.ellipse([22, 14, 74, 60], fill=c["hair"][1])


def zhou_front(d, c, kind):
    d.chord([22, 8, 74, 46], 180, 360, fill=c["cap"])  # wool cap
    d.rectangle([22, 24, 74, 30], fill=c["cap_dark"])
    for x in range(24, 74, 4):
        d.line([(x, 24), (x, 30)], fill=c["cap"])
    d.rectangle([26, 30, 30, 44], fill=c["hair"][1])
    d.rectangle([66, 30, 70, 44], fill=c["hair"][1])


def zhou_extra(d, kind):
    for x in range(36, 62, 2):  # stubble along the jaw
        for y in range(60, 66, 2):
            if (x * 7 + y * 3) % 5 < 2:
                d.point((x, y), fill=P["skin0"])


def che_back(d, c):
    d.ellipse([22, 8, 74, 58], fill=c["hair"][1])


def che_front(d, c, kind):
    d.chord([22, 8, 74, 48], 180, 360, fill=c["hair"][1])
    for x, length in ((28, 10), (36, 14), (44, 12), (52, 15), (60, 11), (66, 9)):
        d.polygon([(x - 4, 26), (x + 4, 26), (x, 26 + length)], fill=c["hair"][1])
    d.line([(40, 14), (56, 12)], fill=c["hair"][0])


def che_extra(d, kind):
    d.polygon([(30, 70), (66, 70), (70, 80), (26, 80)], fill=P["night6"])  # the scarf
    d.rectangle([54, 78, 62, 92], fill=P["night5"])


LIN_AN = {"skin": (P["skin3"], P["skin2"], P["skin1"]), "hair": (P["night2"], P["night0"]),
          "iris": P["night0"], "brow": P["night0"], "lip": P["skin1"], "coat": P["pale2"], "coat_dark": P["pale1"],
          "collar": P["pale3"], "back_hair": lin_an_back, "front_hair": lin_an_front}
ZHOU = {"skin": (P["skin2"], P["skin1"], P["skin0"]), "hair": (P["grey2"], P["grey1"]), "iris": P["wood0"],
        "brow": P["grey1"], "lip": P["skin0"], "coat": P["wood3"], "coat_dark": P["wood2"], "collar": P["wood2"],
        "cap": P["grey3"], "cap_dark": P["grey2"], "back_hair": zhou_back, "front_hair": zhou_front,
        "extra": zhou_extra}
CHE = {"skin": (P["skin3"], P["skin2"], P["skin1"]), "hair": (P["grey1"], P["grey0"]), "iris": P["grey0"],
       "brow": P["grey0"], "lip": P["skin1"], "coat": P["night4"], "coat_dark": P["night3"], "collar": None,
       "back_hair": che_back, "front_hair": che_front, "extra": che_extra}


def bust_sheet(name, character):
    sheet = Sheet(f"sprites/faces/{name}.png")
    sheet.row([(f"face-{k}", face(character, k), [S // 2, 0], None) for k in ("calm", "afraid", "resolved")])
    return sheet.write()


if __name__ == "__main__":
    for name, c in (("lin-an", LIN_AN), ("zhou-heng", ZHOU), ("lin-che", CHE)):
        preview(bust_sheet(name, c), f"faces/{name}.png", scale=3)
