"""Pictures of the save-slot menus: the title backdrop, the lit choice columns, the slot tile, its
highlight frame and the confirmation panel. Seeded, so a rerun leaves the committed files unchanged.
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


def main():
    save(backdrop(), "backdrop.png")
    for i in range(3):
        save(choice_column(3, i), "title-choice-%d.png" % i)
    for i in range(4):
        save(choice_column(4, i), "start-choice-%d.png" % i)
    save(tile(), "slot-tile.png")
    save(select_box(), "slot-select.png")
    save(panel(), "confirm-panel.png")


if __name__ == "__main__":
    main()
