"""Interface pieces on one sheet. Frames are nine-slice: each carries its border widths in pixels."""
from PIL import ImageDraw

from pix import P, Sheet, canvas, preview, rect

FILL = P["night0"][:3] + (232,)  # nearly opaque, so the room still shows faintly behind text


def frame(w, h, border, edge, line, fill=FILL, corners=True):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, w - 1, h - 1, P["ink"])
    rect(d, 1, 1, w - 2, h - 2, fill)
    d.rectangle([1, 1, w - 2, h - 2], outline=edge)
    if border >= 4:
        d.rectangle([3, 3, w - 4, h - 4], outline=line)
    if corners and border >= 6:
        for cx, cy in ((3, 3), (w - 4, 3), (3, h - 4), (w - 4, h - 4)):
            rect(d, cx - 1, cy - 1, cx + 1, cy + 1, edge)
            d.point((cx, cy), fill=P["snow"])
    return img


def nine(border):
    return {"border": {"left": border, "top": border, "right": border, "bottom": border}}


def name_plate():
    img = frame(40, 13, 3, P["night5"], P["night3"], fill=P["night1"], corners=False)
    d = ImageDraw.Draw(img)
    d.line([(2, 2), (37, 2)], fill=P["night4"])
    return img


def loading_frame():
    img = canvas(104, 10)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 103, 9, P["ink"])
    d.rectangle([1, 1, 102, 8], outline=P["night5"])
    rect(d, 2, 2, 101, 7, P["night0"])
    return img


def loading_fill():
    img = canvas(100, 6)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 99, 5, P["night6"])
    d.line([(0, 0), (99, 0)], fill=P["snowlit"])
    d.line([(0, 5), (99, 5)], fill=P["night5"])
    return img


def key_confirm(pressed):
    """A key cap with the return arrow: the confirm prompt."""
    img = canvas(14, 14)
    d = ImageDraw.Draw(img)
    off = 1 if pressed else 0
    rect(d, 0, 1, 13, 13, P["ink"])
    rect(d, 1, 1 + off, 12, 12, P["grey3"])
    rect(d, 1, 1 + off, 12, 10 + off, P["grey5"])
    d.line([(1, 1 + off), (12, 1 + off)], fill=P["grey6"])
    col = P["night1"]
    d.line([(9, 3 + off), (9, 7 + off)], fill=col)
    d.line([(4, 7 + off), (9, 7 + off)], fill=col)
    d.line([(4, 7 + off), (6, 5 + off)], fill=col)
    d.line([(4, 7 + off), (6, 9 + off)], fill=col)
    return img


def cursor():
    rows = ["X.......", "XX......", "XWX.....", "XWWX....", "XWWWX...", "XWWWWX..", "XWWWWWX.",
            "XWWWXXXX", "XWXWX...", "XX.XWX..", "X...XX..", "........"]
    img = canvas(8, 12)
    px = img.load()
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "X":
                px[x, y] = P["ink"]
            elif c == "W":
                px[x, y] = P["snowlit"]
    return img


def marker():
    img = canvas(5, 7)
    d = ImageDraw.Draw(img)
    d.polygon([(0, 0), (4, 3), (0, 6)], fill=P["snowlit"])
    d.line([(0, 0), (0, 6)], fill=P["night6"])
    return img


def build():
    sheet = Sheet("sprites/ui/ui.png")
    sheet.row([("dialogue-box", frame(64, 48, 6, P["night5"], P["night3"]), [32, 0], nine(6)),
               ("player-box", frame(40, 24, 4, P["night4"], P["night2"]), [20, 0], nine(4)),
               ("choice-panel", frame(48, 16, 4, P["night4"], P["night2"]), [24, 0], nine(4)),
               ("choice-highlight", frame(48, 16, 4, P["snow"], P["night5"], fill=P["night2"][:3] + (240,)),
                [24, 0], nine(4))])
    sheet.row([("name-plate", name_plate(), [20, 0], nine(3)),
               ("loading-bar-frame", loading_frame(), [52, 0], nine(2)),
               ("loading-bar-fill", loading_fill(), [0, 0], None),
               ("key-confirm", key_confirm(False), [7, 0], None),
               ("key-confirm-pressed", key_confirm(True), [7, 0], None),
               ("cursor", cursor(), [0, 12], None),
               ("choice-marker", marker(), [0, 3], None)])
    return sheet.write()


if __name__ == "__main__":
    preview(build(), "ui/ui.png", scale=5)
