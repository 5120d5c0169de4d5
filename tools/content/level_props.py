"""The pieces of the boiler-room test level and 林安's extra poses, drawn from the shared palette."""
from PIL import Image, ImageDraw

from pix import P, CLEAR, Sheet, canvas, outline, rect, rng, preview, ASSETS
import os


def lin_an_frame(name):
    """One frame of 林安's sheet, cut out by its rectangle."""
    import json
    sheet = json.load(open(os.path.join(ASSETS, "sprites/characters/lin-an.sheet.json"), encoding="utf-8"))
    img = Image.open(os.path.join(ASSETS, sheet["image"])).convert("RGBA")
    for s in sheet["sprites"]:
        if s["name"] == name:
            x, y, w, h = s["rect"]
            return img.crop((x, y, x + w, y + h))
    raise KeyError(name)


def lying():
    """林安 down on the floor: the hurt pose laid on its side, its head to the left."""
    body = lin_an_frame("hurt-0").rotate(90, expand=True)
    img = canvas(48, 32)
    img.paste(body, (0, 32 - body.height), body)
    return img


def climbing(step):
    """Back to us on the rungs: the coat, pinned hair, one hand above the other."""
    img = canvas(32, 48)
    d = ImageDraw.Draw(img)
    rect(d, 11, 12, 20, 34, P["pale2"])       # coat
    rect(d, 11, 12, 12, 34, P["pale1"])
    rect(d, 12, 4, 19, 11, P["wood1"])        # hair from behind
    rect(d, 14, 2, 17, 4, P["wood2"])         # the pinned bun
    hand_l, hand_r = (8, 6 + 4 * step), (23, 10 - 4 * step)
    d.line([(12, 14), hand_l], fill=P["pale1"], width=2)
    d.line([(19, 14), hand_r], fill=P["pale1"], width=2)
    rect(d, hand_l[0] - 1, hand_l[1] - 1, hand_l[0], hand_l[1], P["skin2"])
    rect(d, hand_r[0], hand_r[1] - 1, hand_r[0] + 1, hand_r[1], P["skin2"])
    leg_l, leg_r = 47 - 4 * step, 43 + 4 * step
    rect(d, 12, 34, 14, leg_l - 1, P["night3"])
    rect(d, 17, 34, 19, leg_r - 1, P["night3"])
    rect(d, 11, leg_l - 1, 14, leg_l, P["grey1"])
    rect(d, 17, leg_r - 1, 20, leg_r, P["grey1"])
    return outline(img)


def ladder(height_px):
    """An iron service ladder bolted to the boiler-room wall."""
    img = canvas(20, height_px)
    d = ImageDraw.Draw(img)
    rect(d, 1, 0, 3, height_px - 1, P["grey3"])
    rect(d, 16, 0, 18, height_px - 1, P["grey3"])
    rect(d, 1, 0, 1, height_px - 1, P["grey4"])
    rect(d, 16, 0, 16, height_px - 1, P["grey4"])
    for y in range(5, height_px, 9):
        rect(d, 3, y, 16, y + 1, P["grey2"])
        rect(d, 3, y, 16, y, P["grey4"])
    return outline(img)


def crate():
    """A wooden crate for the boiler's coal: planks, a cross brace, stencilled number."""
    img = canvas(28, 28)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 27, 27, P["wood2"])
    for y in (0, 9, 18):
        rect(d, 1, y + 1, 26, y + 1, P["wood3"])
        rect(d, 1, y + 8, 26, y + 8, P["wood1"])
    d.line([(2, 25), (25, 2)], fill=P["wood1"], width=3)
    d.line([(2, 24), (24, 2)], fill=P["wood3"], width=1)
    rect(d, 0, 0, 27, 1, P["wood1"])
    rect(d, 0, 26, 27, 27, P["wood0"])
    return outline(img)


def catwalk(width_px):
    """A grated catwalk of the boiler room, thin enough to jump up through."""
    img = canvas(width_px, 8)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, width_px - 1, 2, P["grey3"])
    rect(d, 0, 0, width_px - 1, 0, P["grey4"])
    for x in range(0, width_px, 4):
        rect(d, x, 3, x + 1, 5, P["grey2"])
    rect(d, 0, 6, width_px - 1, 7, P["grey1"])
    return img


def steam(frame):
    """Steam escaping from a split pipe: the one hazard in the room that burns."""
    r = rng(40 + frame)
    img = canvas(24, 40)
    d = ImageDraw.Draw(img)
    rect(d, 6, 36, 17, 39, P["red1"])         # the split collar, red for danger
    rect(d, 6, 36, 17, 36, P["red2"])
    for i in range(28):
        y = 35 - r.randint(0, 33)
        spread = (35 - y) // 4 + 2
        x = 12 + r.randint(-spread, spread)
        shade = P["pale3"] if r.random() < 0.5 else P["pale2"]
        a = max(60, 230 - (35 - y) * 5)
        d.point((x, y), fill=shade[:3] + (a,))
        d.point((x + 1, y), fill=shade[:3] + (a // 2,))
    return img


def pit():
    """The broken floor grate over the dark drop below the boiler."""
    img = canvas(64, 16)
    d = ImageDraw.Draw(img)
    rect(d, 0, 4, 63, 15, P["ink"])
    for x in (0, 56):
        rect(d, x, 0, x + 7, 3, P["grey2"])
    for x in range(8, 56, 6):
        d.line([(x, 0), (x + 2, 5)], fill=P["grey1"], width=1)
    return img


def build():
    extra = Sheet("sprites/characters/lin-an-extra.png")
    extra.row([("lie-0", lying(), [24, 0], None), ("climb-0", climbing(0), None, None),
               ("climb-1", climbing(1), None, None)])
    extra.write()
    props = Sheet("sprites/props/level-props.png")
    props.row([("ladder", ladder(96), [10, 0], None), ("crate", crate(), [14, 0], None),
               ("steam-0", steam(0), [12, 0], None), ("steam-1", steam(1), [12, 0], None),
               ("steam-2", steam(2), [12, 0], None)])
    props.row([("catwalk", catwalk(96), [48, 8], None), ("pit", pit(), [32, 16], None)])
    return props.write()


if __name__ == "__main__":
    preview(build(), "props/level-props.png", scale=4)
