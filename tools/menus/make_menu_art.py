"""Pictures of the menus: the title backdrop, the lit choice columns, the slot tile, its highlight frame,
the panels, the lamp-lit row highlight, arrows, the value bar, the escape button, the logo's mark and the
art cards cut from the backgrounds. Seeded, so a rerun leaves the committed files unchanged.
Writes assets/menus/*.png; run with Debian's python3-pil."""
import os
import random
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "content"))
from pix import ASSETS, P, canvas, rect  # noqa: E402

OUT = os.path.join(ASSETS, "menus")


def save(img, name):
    os.makedirs(OUT, exist_ok=True)
    img.save(os.path.join(OUT, name), optimize=True)


def backdrop():
    """The frozen lake at night, the sanatorium on the far shore with two sick-green windows lit."""
    rng = random.Random(1204)
    w, h = 320, 180
    img = canvas(w, h, P["night0"])
    d = ImageDraw.Draw(img)
    sky = [P["ink"], P["night0"], P["night1"], P["night2"]]
    for y in range(96):
        rect(d, 0, y, w - 1, y, sky[min(3, y * 4 // 96)])
    for _ in range(70):
        x, y = rng.randrange(w), rng.randrange(80)
        d.point((x, y), fill=P["night5"] if rng.random() < 0.8 else P["snow"])
    # far shore: pines and the building
    for x in range(0, w, 3):
        top = 88 - rng.randrange(10)
        rect(d, x, top, x + 2, 98, P["ink"])
    rect(d, 150, 62, 236, 98, P["grey0"])
    rect(d, 176, 50, 210, 62, P["grey0"])
    d.polygon([(172, 50), (193, 38), (214, 50)], fill=P["grey0"])
    for wx in range(156, 232, 10):
        for wy in (70, 82):
            lit = (wx, wy) in ((186, 70), (216, 82))
            rect(d, wx, wy, wx + 4, wy + 6, P["green3"] if lit else P["grey1"])
            if lit:
                rect(d, wx + 1, wy + 1, wx + 3, wy + 5, P["green4"])
    # the ice, with the building's green light smeared on it
    for y in range(98, h):
        shade = [P["night3"], P["night2"], P["night1"]][min(2, (y - 98) * 3 // (h - 98))]
        rect(d, 0, y, w - 1, y, shade)
    for y in range(100, 140, 3):
        half = 2 + (y - 100) // 6
        rect(d, 188 - half, y, 188 + half, y, P["green1"])
    for _ in range(40):
        x, y = rng.randrange(w), rng.randrange(100, h)
        rect(d, x, y, x + rng.randrange(3, 14), y, P["night4"])
    return img


def choice_column(rows, lit):
    """One bar per choice; the highlighted one holds the lamp's amber flame."""
    w, row = 120, 16
    img = canvas(w, rows * row)
    d = ImageDraw.Draw(img)
    for i in range(rows):
        y = i * row + 2
        on = i == lit
        rect(d, 4, y, w - 5, y + row - 5, P["night1"][:3] + (200,) if not on else P["amber0"][:3] + (230,))
        d.rectangle([4, y, w - 5, y + row - 5], outline=P["amber2"] if on else P["night3"])
        if on:
            rect(d, 8, y + 4, 10, y + row - 9, P["amber3"])
            d.point((9, y + 3), fill=P["amber4"])
    return img


def tile():
    img = canvas(72, 62)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 71, 61, P["ink"])
    rect(d, 1, 1, 70, 60, P["night1"])
    d.rectangle([1, 1, 70, 60], outline=P["night4"])
    rect(d, 4, 14, 67, 49, P["night0"])  # where the screenshot sits
    d.rectangle([4, 14, 67, 49], outline=P["night3"])
    return img


def select_box():
    img = canvas(76, 66)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 75, 65], outline=P["amber2"])
    d.rectangle([1, 1, 74, 64], outline=P["amber3"])
    for cx, cy in ((1, 1), (74, 1), (1, 64), (74, 64)):
        d.point((cx, cy), fill=P["amber4"])
    return img


def panel():
    img = canvas(160, 60)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 159, 59, P["ink"])
    rect(d, 1, 1, 158, 58, P["night0"][:3] + (240,))
    d.rectangle([1, 1, 158, 58], outline=P["red1"])
    d.rectangle([3, 3, 156, 56], outline=P["night3"])
    return img


def wide_panel(w, h, edge):
    """A dark panel for a page of the menus, with a thin rim (night blue, or red for a question)."""
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, w - 1, h - 1, P["ink"][:3] + (235,))
    d.rectangle([1, 1, w - 2, h - 2], outline=P[edge])
    d.rectangle([3, 3, w - 4, h - 4], outline=P["night2"])
    return img


def row_highlight():
    """The current row: a faint amber band lit from the left, where the lamp's flame sits."""
    w, h = 120, 10
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    for x in range(w):
        a = max(0, 150 - x * 150 // w)
        rect(d, x, 1, x, h - 2, P["amber1"][:3] + (a,))
    rect(d, 2, 2, 3, h - 3, P["amber3"])
    d.point((2, 1), fill=P["amber4"])
    return img


def arrow(right):
    img = canvas(7, 9)
    d = ImageDraw.Draw(img)
    pts = [(0, 0), (6, 4), (0, 8)] if right else [(6, 0), (0, 4), (6, 8)]
    d.polygon(pts, fill=P["amber3"])
    return img


def bar(part):
    """The value bar: its track, the fill that grows with the value, and the knob."""
    if part == "knob":
        img = canvas(5, 9)
        d = ImageDraw.Draw(img)
        rect(d, 0, 0, 4, 8, P["amber2"])
        rect(d, 1, 1, 3, 7, P["amber4"])
        return img
    img = canvas(100, 5)
    d = ImageDraw.Draw(img)
    if part == "track":
        rect(d, 0, 0, 99, 4, P["night2"])
        d.rectangle([0, 0, 99, 4], outline=P["night4"])
    else:
        rect(d, 0, 1, 99, 3, P["amber2"])
        rect(d, 0, 2, 99, 2, P["amber3"])
    return img


def esc_button():
    img = canvas(30, 12)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 29, 11, P["ink"][:3] + (200,))
    d.rectangle([0, 0, 29, 11], outline=P["night4"])
    return img


def logo_mark():
    """The frozen lake seen from above: a pale disc of ice with cracks, one sick-green glint."""
    rng = random.Random(26)
    n = 48
    img = canvas(n, n)
    d = ImageDraw.Draw(img)
    d.ellipse([2, 8, n - 3, n - 9], fill=P["night3"], outline=P["night5"])
    d.ellipse([6, 12, n - 7, n - 13], fill=P["night4"])
    for _ in range(5):
        x, y = n // 2 + rng.randrange(-6, 7), n // 2 + rng.randrange(-4, 5)
        for _ in range(rng.randrange(4, 9)):
            nx, ny = x + rng.choice((-2, -1, 1, 2)), y + rng.choice((-1, 0, 1))
            if 8 < nx < n - 8 and 13 < ny < n - 13:
                d.line([(x, y), (nx, ny)], fill=P["snow"])
                x, y = nx, ny
    d.point((n // 2 + 7, n // 2 - 3), fill=P["green4"])
    return img


CARDS = [("gate-night-lake.png", 40), ("gate-night-gate.png", 180), ("east-wing-corridor-01.png", 120),
         ("nurses-station.png", 0), ("boiler-room.png", 0)]


def cards():
    """Each card is a 320x180 picture cut from a background, and its 80x45 tile with a frame."""
    out = []
    for name, left in CARDS:
        source = Image.open(os.path.join(ASSETS, "sprites", "backgrounds", name)).convert("RGBA")
        picture = source.crop((left, 0, left + 320, 180))
        tile = picture.resize((80, 45), Image.NEAREST)
        framed = canvas(84, 49)
        framed.paste(tile, (2, 2))
        d = ImageDraw.Draw(framed)
        d.rectangle([0, 0, 83, 48], outline=P["night5"])
        d.rectangle([1, 1, 82, 47], outline=P["ink"])
        out.append((picture, framed))
    return out


def locked_card():
    img = canvas(84, 49)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 83, 48, P["night1"])
    d.rectangle([0, 0, 83, 48], outline=P["night3"])
    for x in range(4, 80, 6):
        d.line([(x, 46), (x + 8, 2)], fill=P["night2"])
    return img


def main():
    save(backdrop(), "backdrop.png")
    save(wide_panel(260, 170, "night4"), "page-panel.png")
    save(wide_panel(200, 70, "red1"), "question-panel.png")
    save(row_highlight(), "row-highlight.png")
    save(arrow(False), "arrow-left.png")
    save(arrow(True), "arrow-right.png")
    for part in ("track", "fill", "knob"):
        save(bar(part), "bar-%s.png" % part)
    save(esc_button(), "esc-button.png")
    save(logo_mark(), "logo-mark.png")
    for i in range(3):
        save(choice_column(3, i), "esc-choice-%d.png" % i)
    for i, (picture, framed) in enumerate(cards()):
        save(picture, "card-%d.png" % i)
        save(framed, "card-tile-%d.png" % i)
    save(locked_card(), "card-locked.png")
    for i in range(3):
        save(choice_column(3, i), "title-choice-%d.png" % i)
    for i in range(4):
        save(choice_column(4, i), "start-choice-%d.png" % i)
    save(tile(), "slot-tile.png")
    save(select_box(), "slot-select.png")
    save(panel(), "confirm-panel.png")


if __name__ == "__main__":
    main()
