"""第一章's rooms behind the east wing's doors, at the base resolution, their floors 24 pixels above the
bottom edge as the levels expect: the linen store, ward 307, the office and the stairwell down."""
from PIL import ImageDraw

from backgrounds import boards, ceiling_lamp, wallpaper
from pix import P, canvas, glow, rect, rng, save, vgradient, preview

H = 180
FLOOR = H - 24


def room(width, seed, paper=P["green1"], stripe=P["green0"]):
    """Walls, a skirting and boards: the sanatorium's rooms share their build."""
    img = canvas(width, H, P["night0"])
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, width, 14, P["grey0"])
    d.line([(0, 14), (width, 14)], fill=P["grey2"])
    wallpaper(img, (0, 15, width - 1, FLOOR - 30), paper, stripe, seed)
    rect(d, 0, FLOOR - 30, width, FLOOR - 1, P["grey1"])
    d.line([(0, FLOOR - 30), (width, FLOOR - 30)], fill=P["grey3"])
    boards(img, FLOOR, H - 1, seed + 1)
    d.line([(0, FLOOR), (width, FLOOR)], fill=P["ink"])
    return img, d


def night_window(img, d, x, y, w=34, h=46):
    rect(d, x - 3, y - 3, x + w + 3, y + h + 3, P["grey2"])
    vgradient(img, (x, y, x + w, y + h), P["night3"], P["night1"], dither=1)
    d.line([(x + w // 2, y), (x + w // 2, y + h)], fill=P["grey2"])
    d.line([(x, y + h // 2), (x + w, y + h // 2)], fill=P["grey2"])
    for k in range(0, w, 4):
        d.point((x + k, y + h - 1 - (k % 3)), fill=P["snow"])


def darken(img, amount):
    """Rooms without their lamps: the picture sinks towards the ink, the lit ones come back by light."""
    px = img.load()
    ink = P["ink"]
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = px[x, y]
            px[x, y] = (int(r + (ink[0] - r) * amount), int(g + (ink[1] - g) * amount),
                        int(b + (ink[2] - b) * amount), a)


def linen_store():
    img, d = room(320, 301, P["night2"], P["night1"])
    # Shelves of folded sheets along the back wall; the wardrobe stands on its own in front.
    for sx in (170, 250):
        rect(d, sx, 40, sx + 60, FLOOR - 1, P["wood1"])
        for k, sy in enumerate(range(48, FLOOR - 10, 22)):
            rect(d, sx + 2, sy + 16, sx + 58, sy + 18, P["wood3"])
            for fx in range(sx + 4, sx + 56, 13):
                shade = P["pale2"] if (fx + k) % 3 else P["pale1"]
                rect(d, fx, sy + 8, fx + 10, sy + 15, shade)
                d.line([(fx, sy + 11), (fx + 10, sy + 11)], fill=P["pale0"])
    rect(d, 20, FLOOR - 22, 60, FLOOR - 1, P["grey2"])  # a laundry cart
    d.line([(20, FLOOR - 22), (60, FLOOR - 22)], fill=P["grey4"])
    rect(d, 24, FLOOR - 30, 56, FLOOR - 23, P["pale1"])
    ceiling_lamp(img, d, 190, 2, False)
    darken(img, 0.25)
    return img


def ward():
    img, d = room(320, 311)
    night_window(img, d, 230, 34)
    # Moonlight from the window across the boards.
    d.polygon([(216, H - 1), (262, H - 1), (282, FLOOR), (240, FLOOR)], fill=P["night2"])
    # Two empty beds at the back, the curtain rail between; 307's bed is the level's own, in front.
    for bx in (20, 120):
        rect(d, bx, FLOOR - 26, bx + 70, FLOOR - 18, P["pale1"])
        rect(d, bx, FLOOR - 18, bx + 70, FLOOR - 14, P["grey3"])
        rect(d, bx + 2, FLOOR - 32, bx + 20, FLOOR - 26, P["pale2"])
        for lx in (bx + 2, bx + 66):
            rect(d, lx, FLOOR - 14, lx + 2, FLOOR - 1, P["grey2"])
        d.line([(bx, FLOOR - 44), (bx, FLOOR - 18)], fill=P["grey3"])
    d.line([(10, 22), (310, 22)], fill=P["grey3"])
    for cx in range(98, 118, 3):
        d.line([(cx, 23), (cx + 1, FLOOR - 40)], fill=P["pale0"])
    # The room plate by the door, its name scraped off.
    rect(d, 34, 40, 62, 50, P["grey4"])
    d.line([(38, 45), (58, 44)], fill=P["grey2"])
    ceiling_lamp(img, d, 190, 2, False)
    darken(img, 0.3)
    return img


def office():
    img, d = room(320, 321, P["wood1"], P["wood0"])
    # The window pasted over with newspaper; a filing cabinet; the desk where the lamp stands.
    rect(d, 40, 34, 80, 84, P["grey2"])
    r = rng(322)
    for y in range(37, 82, 3):
        for x in range(43, 78, 2):
            d.point((x, y), fill=P["pale1"] if r.random() < 0.5 else P["pale0"])
    rect(d, 240, FLOOR - 70, 276, FLOOR - 1, P["grey2"])
    for y in (FLOOR - 66, FLOOR - 44, FLOOR - 22):
        rect(d, 244, y, 272, y + 18, P["grey1"])
        rect(d, 254, y + 7, 262, y + 9, P["grey4"])
    rect(d, 120, FLOOR - 34, 200, FLOOR - 30, P["wood3"])  # the desk, the lamp at its middle (160)
    rect(d, 124, FLOOR - 30, 130, FLOOR - 1, P["wood2"])
    rect(d, 190, FLOOR - 30, 196, FLOOR - 1, P["wood2"])
    rect(d, 150, FLOOR - 38, 170, FLOOR - 35, P["pale2"])  # papers
    # A calendar stopped at a winter month, a coat on its hook.
    rect(d, 100, 40, 118, 62, P["pale2"])
    rect(d, 100, 40, 118, 45, P["grey3"])
    d.line([(212, 40), (212, 44)], fill=P["grey4"])
    d.polygon([(206, 44), (218, 44), (222, 92), (202, 92)], fill=P["night2"])
    darken(img, 0.45)
    return img


def stairwell():
    img, d = room(256, 331, P["night2"], P["night1"])
    # The stairs go down to the right, into the dark under the floor.
    for k in range(8):
        x0 = 140 + k * 14
        y0 = FLOOR + k * 3
        rect(d, x0, y0, 255, y0 + 3, P["grey2"] if k % 2 == 0 else P["grey1"])
    rect(d, 140, FLOOR + 24, 255, H - 1, P["ink"])
    d.line([(130, FLOOR - 40), (255, FLOOR - 10)], fill=P["grey3"])  # the handrail
    for x in range(136, 256, 20):
        d.line([(x, FLOOR - 38 + (x - 130) * 30 // 125), (x, FLOOR + (x - 140) * 3 // 14)], fill=P["grey2"])
    # A sign: the kitchens, below.
    rect(d, 60, 50, 110, 66, P["green2"])
    d.line([(66, 58), (100, 58)], fill=P["green4"])
    d.polygon([(100, 54), (106, 58), (100, 62)], fill=P["green4"])
    glow(img, 200, H - 10, 40, P["night3"], 0.2, 3)
    ceiling_lamp(img, d, 80, 2, False)
    darken(img, 0.2)
    return img


ROOMS = {
    "backgrounds/linen-store.png": linen_store,
    "backgrounds/ward-307.png": ward,
    "backgrounds/office.png": office,
    "backgrounds/stairwell.png": stairwell,
}

if __name__ == "__main__":
    for rel, make in ROOMS.items():
        made = make()
        save(made, "sprites/" + rel)
        preview(made, rel, scale=3)
