#!/usr/bin/python3
"""Draws the pixel art of the render proof scene: the sanatorium's first corridor at night, 林安 with
her lamp, and 小灰. Writes PNGs and the character sheet under assets/sprites/proof/."""
import json
import os
import random

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites", "proof")

NIGHT = (14, 18, 32)
WALL = (38, 46, 66)
WALL_DARK = (28, 34, 50)
TRIM = (52, 62, 84)
FLOOR = (24, 26, 34)
FLOOR_LINE = (34, 37, 48)
SICK_GREEN = (120, 160, 110)
MOON = (170, 186, 210)


def corridor():
    w, h = 320, 180
    img = Image.new("RGBA", (w, h), NIGHT + (255,))
    d = ImageDraw.Draw(img)
    rng = random.Random(7)
    floor_y = 132
    d.rectangle([0, 0, w, floor_y], fill=WALL)
    # Stains and cracks: the wing has been shut for years.
    for _ in range(90):
        x, y = rng.randrange(w), rng.randrange(floor_y - 30)
        d.point((x, y), fill=WALL_DARK)
    for _ in range(6):
        x, y = rng.randrange(20, w - 20), rng.randrange(10, 80)
        for step in range(rng.randrange(6, 14)):
            x += rng.choice((-1, 0, 1))
            y += 1
            d.point((x, y), fill=WALL_DARK)
    d.rectangle([0, floor_y - 28, w, floor_y - 26], fill=TRIM)  # rail along the wall
    d.rectangle([0, floor_y - 25, w, floor_y], fill=WALL_DARK)
    d.rectangle([0, floor_y, w, h], fill=FLOOR)
    for x in range(0, w, 24):
        d.line([x, floor_y, x - 30, h], fill=FLOOR_LINE)
    # A tall window with moonlight on the frozen lake outside.
    d.rectangle([40, 24, 92, 96], fill=TRIM)
    d.rectangle([44, 28, 88, 92], fill=(26, 34, 56))
    d.rectangle([44, 72, 88, 92], fill=(60, 72, 96))  # the ice
    d.ellipse([70, 34, 80, 44], fill=MOON)
    d.line([66, 28, 66, 92], fill=TRIM)
    d.line([44, 60, 88, 60], fill=TRIM)
    # A ward door, shut.
    d.rectangle([200, 44, 246, floor_y], fill=(30, 30, 36))
    d.rectangle([204, 48, 242, floor_y], fill=(44, 40, 40))
    d.rectangle([212, 58, 234, 74], fill=(20, 24, 30))  # its little window
    d.point((236, 92), fill=(150, 140, 110))  # handle
    d.text((210, 30), "3", fill=(90, 96, 110))
    # The one tube light still working, sick green.
    d.rectangle([140, 6, 176, 9], fill=SICK_GREEN)
    d.rectangle([142, 10, 174, 10], fill=(70, 96, 70))
    return img


def lin_an():
    """32x48: a nurse in a long coat, the lamp held low in her right hand."""
    img = Image.new("RGBA", (32, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    coat, coat_dark, skin, hair = (196, 200, 210), (150, 156, 170), (222, 196, 172), (30, 26, 30)
    d.rectangle([11, 46, 14, 47], fill=(40, 40, 46))  # shoes
    d.rectangle([17, 46, 20, 47], fill=(40, 40, 46))
    d.rectangle([12, 34, 14, 45], fill=(70, 70, 80))  # legs
    d.rectangle([17, 34, 19, 45], fill=(70, 70, 80))
    d.polygon([(10, 16), (21, 16), (23, 36), (8, 36)], fill=coat)  # coat
    d.line([(15, 17), (15, 35)], fill=coat_dark)
    d.rectangle([7, 18, 9, 30], fill=coat_dark)  # left arm
    d.rectangle([21, 18, 23, 28], fill=coat_dark)  # right arm, reaching to the lamp
    d.ellipse([10, 4, 20, 15], fill=skin)  # head
    d.pieslice([9, 2, 21, 14], 180, 360, fill=hair)
    d.rectangle([9, 8, 10, 16], fill=hair)
    d.rectangle([24, 28, 28, 34], fill=(90, 70, 40))  # the lamp
    d.rectangle([25, 29, 27, 33], fill=(255, 190, 90))
    d.line([(26, 26), (26, 28)], fill=(90, 70, 40))
    return img


def xiao_hui():
    """24x16: the grey dog, ears up."""
    img = Image.new("RGBA", (24, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    fur, fur_dark = (128, 132, 140), (92, 96, 104)
    d.ellipse([3, 5, 18, 12], fill=fur)  # body
    d.ellipse([15, 2, 22, 8], fill=fur)  # head
    d.polygon([(16, 3), (17, 0), (18, 3)], fill=fur_dark)
    d.polygon([(19, 3), (20, 0), (21, 3)], fill=fur_dark)
    d.point((20, 5), fill=(20, 20, 24))  # eye
    for x in (5, 8, 13, 16):
        d.rectangle([x, 11, x + 1, 15], fill=fur_dark)
    d.line([(3, 7), (0, 4)], fill=fur_dark)  # tail
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    corridor().save(os.path.join(OUT, "corridor.png"))
    sheet = Image.new("RGBA", (64, 48), (0, 0, 0, 0))
    sheet.paste(lin_an(), (0, 0))
    sheet.paste(xiao_hui(), (32, 32))
    sheet.save(os.path.join(OUT, "characters.png"))
    with open(os.path.join(OUT, "characters.sheet.json"), "w", encoding="utf-8") as f:
        json.dump({
            "image": "sprites/proof/characters.png",
            "pixelsPerUnit": 32,
            "sprites": [
                {"name": "lin-an", "rect": [0, 0, 32, 48], "pivot": [16, 0]},
                {"name": "xiao-hui", "rect": [32, 32, 24, 16], "pivot": [12, 0]},
            ],
        }, f, indent=2)
        f.write("\n")

if __name__ == "__main__":
    main()
