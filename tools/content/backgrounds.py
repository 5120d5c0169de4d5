"""Backgrounds and parallax layers at the base resolution (320x180), wider strips for scrolling rooms."""
import math

from PIL import Image, ImageDraw

from pix import P, canvas, glow, rect, rng, save, vgradient, preview
from lettering import draw_title, draw_small_caps

H = 180


def ridge(width, base, amp, seed, octaves=3):
    """A skyline height per column from a few seeded sines; deterministic and seamless enough."""
    r = rng(seed)
    waves = [(r.uniform(0, 6.28), r.uniform(0.5, 1.5) * (2 ** k), amp / (1.8 ** k)) for k in range(octaves)]
    return [base - sum(a * math.sin(ph + x / width * 6.28 * f * 3) for ph, f, a in waves) for x in range(width)]


def fill_ridge(img, heights, colour, bottom=H):
    d = ImageDraw.Draw(img)
    for x, h in enumerate(heights):
        d.line([(x, int(h)), (x, bottom)], fill=colour)


def stars(img, count, seed, max_y):
    px = img.load()
    r = rng(seed)
    for _ in range(count):
        x, y = r.randrange(img.width), r.randrange(max_y)
        px[x, y] = r.choice([P["night5"], P["night6"], P["night4"], P["snow"]])


def bare_tree(d, x, y, length, angle, depth, colour, r):
    if depth == 0 or length < 2:
        return
    x2 = x + length * math.cos(angle)
    y2 = y - length * math.sin(angle)
    d.line([(round(x), round(y)), (round(x2), round(y2))], fill=colour, width=max(1, depth - 2))
    for turn in (-0.45, 0.4):
        bare_tree(d, x2, y2, length * r.uniform(0.6, 0.78), angle + turn + r.uniform(-0.2, 0.2), depth - 1, colour, r)


def snow_ground(img, top, seed, colours=(P["snow"], P["night6"], P["night5"])):
    """Snow with a lit upper lip and a few drift shadows, ending in shade at the bottom."""
    heights = ridge(img.width, top, 2.5, seed)
    d = ImageDraw.Draw(img)
    for x, h in enumerate(heights):
        h = int(h)
        d.line([(x, h), (x, H)], fill=colours[1])
        d.point((x, h), fill=colours[0])
        if x % 3 == 0:
            d.point((x, h + 1), fill=colours[0])
    vgradient(img, (0, top + 14, img.width, H), colours[1], colours[2], dither=0.9)


# ---------------------------------------------------------------- the gate at night, four layers

def gate_sky():
    img = canvas(320, H)
    vgradient(img, (0, 0, 320, H), P["night0"], P["night3"], dither=1.0)
    stars(img, 90, 11, 110)
    d = ImageDraw.Draw(img)
    d.ellipse([236, 22, 256, 42], fill=P["snow"])
    d.ellipse([241, 21, 259, 40], fill=P["night1"])  # a thin old moon
    glow(img, 244, 32, 40, P["night5"], 0.25, 4)
    return img


def gate_lake():
    """Far layer: the other shore, the town without lights, and the lake frozen flat."""
    img = canvas(480, H)
    fill_ridge(img, ridge(480, 104, 9, 21), P["night2"])
    fill_ridge(img, ridge(480, 114, 4, 22), P["night1"])
    d = ImageDraw.Draw(img)
    r = rng(23)
    for x in range(20, 460, 38):  # roofs of the town across the lake, dark
        w, h = r.randint(8, 16), r.randint(5, 10)
        d.rectangle([x, 116 - h, x + w, 117], fill=P["night1"])
        d.polygon([(x - 1, 116 - h), (x + w // 2, 111 - h), (x + w + 1, 116 - h)], fill=P["night1"])
    vgradient(img, (0, 118, 480, H), P["night4"], P["night2"], dither=1.0)
    for _ in range(14):  # cracks in the ice
        x, y = r.randrange(480), r.randint(124, 176)
        for _ in range(r.randint(3, 6)):
            x2, y2 = x + r.randint(-14, 14), y + r.randint(-2, 3)
            d.line([(x, y), (x2, y2)], fill=P["night1"])
            x, y = x2, y2
    for y in range(120, 176, 2):  # the moon's smear on the ice
        half = 2 + (y - 120) // 6
        for x in range(370 - half, 370 + half):
            if (x + y) % 3:
                d.point((x, y), fill=P["night6"] if y < 150 else P["night5"])
    d.line([(0, 118), (479, 118)], fill=P["night5"])
    return img


def window(d, x, y, lit, w=6, h=8):
    d.rectangle([x, y, x + w, y + h], fill=P["green3"] if lit else P["night0"])
    if lit:
        d.rectangle([x + 1, y + 1, x + w - 1, y + 2], fill=P["green4"])
        d.line([(x + w // 2, y), (x + w // 2, y + h)], fill=P["green1"])
    d.line([(x, y + h + 1), (x + w, y + h + 1)], fill=P["grey3"])


def gate_building():
    """Middle layer: the sanatorium on the shore, a few windows still green, bare trees."""
    img = canvas(640, H)
    d = ImageDraw.Draw(img)
    r = rng(31)
    body, shade, roof = P["grey1"], P["grey0"], P["night1"]
    rect(d, 300, 58, 620, 140, body)  # east wing
    rect(d, 380, 34, 480, 140, body)  # centre block with the clock gable
    d.polygon([(372, 36), (430, 12), (488, 36)], fill=roof)
    d.ellipse([422, 20, 438, 36], fill=P["grey2"])
    d.ellipse([425, 23, 435, 33], fill=P["grey0"])
    d.polygon([(292, 60), (310, 46), (612, 46), (628, 60)], fill=roof)
    for cx in (330, 540, 590):
        rect(d, cx, 32, cx + 8, 50, shade)
    lit = {(0, 2), (1, 5), (2, 9), (0, 11), (1, 1)}
    for row, y in enumerate((66, 90, 114)):
        for col, x in enumerate(range(310, 612, 16)):
            if 380 <= x <= 476:
                continue
            window(d, x, y, (row, col) in lit)
    for row, y in enumerate((44, 70, 96)):
        for x in (396, 420, 444):
            window(d, x, y, (row, x) == (1, 420), w=8, h=12)
    rect(d, 414, 116, 446, 140, P["night0"])  # the front door, shut
    d.arc([414, 104, 446, 130], 180, 360, fill=P["grey3"])
    for x in range(300, 620, 2):
        d.point((x, 59), fill=P["night4"])  # snow on the eaves
    for x in range(372, 489, 2):
        d.point((x, 37), fill=P["night4"])
    for cx in range(300, 620, 16):
        glow(img, cx + 3, 96, 10, P["green2"], 0.18, 3)
    for x, s in ((40, 46), (118, 34), (200, 52), (262, 40), (612, 30)):
        bare_tree(d, x, 142, s * 0.45, math.pi / 2 + r.uniform(-0.1, 0.1), 6, P["night0"], r)
    fill_ridge(img, ridge(640, 142, 2, 33), P["night2"])
    return img


def gate_front():
    """Near layer: the iron gate, the fence and the snow the player walks on."""
    img = canvas(640, H)
    d = ImageDraw.Draw(img)
    iron, hi = P["ink"], P["grey2"]
    for x in range(0, 640, 8):
        if 296 <= x <= 360:
            continue
        top = 116 + (2 if (x // 8) % 2 else 0)
        d.line([(x, top), (x, 152)], fill=iron, width=2)
        d.polygon([(x - 1, top), (x + 0.5, top - 4), (x + 2, top)], fill=iron)
    for y in (124, 146):
        d.line([(0, y), (292, y)], fill=iron, width=2)
        d.line([(364, y), (639, y)], fill=iron, width=2)
    for px_ in (286, 362):  # stone posts
        rect(d, px_, 96, px_ + 12, 154, P["grey2"])
        rect(d, px_ - 2, 92, px_ + 14, 96, P["grey3"])
        rect(d, px_ + 9, 98, px_ + 12, 154, P["grey1"])
        d.line([(px_ - 2, 91), (px_ + 14, 91)], fill=P["snow"])
    # The gate itself, one leaf ajar.
    for x in range(300, 330, 5):
        d.line([(x, 104), (x, 152)], fill=iron, width=2)
    d.line([(298, 108), (330, 108)], fill=iron, width=2)
    d.line([(298, 132), (330, 132)], fill=iron, width=2)
    d.arc([300, 94, 330, 122], 180, 360, fill=iron, width=2)
    for k in range(6):
        x = 336 + k * 4
        d.line([(x, 104 + k), (x, 152 + k // 2)], fill=iron, width=2)
    d.line([(334, 108), (358, 114)], fill=iron, width=2)
    d.line([(334, 132), (358, 136)], fill=iron, width=2)
    for x in range(296, 362, 1):
        if x % 7 == 0:
            d.point((x, 150), fill=hi)
    snow_ground(img, 150, 41)
    r = rng(42)
    for _ in range(40):  # footprints nobody explains
        x = r.randrange(0, 640)
        d.point((x, r.randint(160, 175)), fill=P["night4"])
    return img


# ---------------------------------------------------------------- interiors

def wallpaper(img, box, base, stripe, seed):
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    rect(d, x0, y0, x1, y1, base)
    for x in range(x0, x1 + 1, 10):
        d.line([(x, y0), (x, y1)], fill=stripe)
        for y in range(y0 + 4, y1, 12):
            d.point((x + 5, y), fill=stripe)
    r = rng(seed)
    for _ in range((x1 - x0) // 40):  # peeling patches and damp stains
        cx, cy = r.randint(x0, x1), r.randint(y0, y1)
        w, h = r.randint(6, 18), r.randint(8, 30)
        d.ellipse([cx - w // 2, cy, cx + w // 2, cy + h], fill=P["green0"])
        d.line([(cx - w // 2, cy), (cx + w // 2, cy + 1)], fill=P["grey3"])


def boards(img, top, bottom, seed, light=P["wood2"], dark=P["wood1"], edge=P["wood0"]):
    d = ImageDraw.Draw(img)
    rect(d, 0, top, img.width - 1, bottom, dark)
    r = rng(seed)
    y = top
    k = 0
    while y < bottom:
        hgt = 3 + k // 2
        d.line([(0, y), (img.width, y)], fill=edge)
        off = r.randrange(40)
        for x in range(off, img.width, 46 + k * 6):
            d.line([(x, y), (x, y + hgt)], fill=edge)
        if k % 2 == 0:
            d.line([(0, y + 1), (img.width, y + 1)], fill=light)
        y += hgt + 1
        k += 1


def ceiling_lamp(img, d, x, y, lit=True, drop=14):
    d.line([(x, 0), (x, y)], fill=P["grey2"])
    d.polygon([(x - 6, y + 4), (x - 3, y), (x + 3, y), (x + 6, y + 4)], fill=P["grey3"])
    if lit:
        d.rectangle([x - 3, y + 5, x + 3, y + 5], fill=P["green5"])
        cone = [(x - 5, y + 6), (x + 5, y + 6), (x + 30, y + drop + 120), (x - 30, y + drop + 120)]
        return cone
    d.rectangle([x - 3, y + 5, x + 3, y + 5], fill=P["grey1"])
    return None


def light_cone(img, cone, colour, strength):
    """Blend a lamp's light over a polygon, stronger near the bulb, in three flat steps."""
    mask = Image.new("L", img.size, 0)
    md = ImageDraw.Draw(mask)
    md.polygon(cone, fill=255)
    top = min(p[1] for p in cone)
    bottom = max(p[1] for p in cone)
    px, mk = img.load(), mask.load()
    for y in range(int(top), min(img.height, int(bottom))):
        t = 1 - (y - top) / (bottom - top)
        a = strength * (0.34 + 0.66 * (round(t * 3) / 3))
        for x in range(img.width):
            if mk[x, y] and (a > strength * 0.5 or (x + y) % 2):
                r, g, b, al = px[x, y]
                px[x, y] = (int(r + (colour[0] - r) * a), int(g + (colour[1] - g) * a),
                            int(b + (colour[2] - b) * a), al)


def door_frame(d, x, floor, open_=False):
    rect(d, x - 3, floor - 62, x + 31, floor - 1, P["grey1"])
    rect(d, x, floor - 58, x + 28, floor - 1, P["ink"] if open_ else P["wood1"])
    if not open_:
        rect(d, x + 3, floor - 54, x + 25, floor - 34, P["wood2"])
        rect(d, x + 3, floor - 28, x + 25, floor - 6, P["wood2"])
        rect(d, x + 5, floor - 52, x + 23, floor - 36, P["night1"])  # frosted pane, dark behind
        d.point((x + 23, floor - 30), fill=P["grey4"])
    d.line([(x - 3, floor - 62), (x + 31, floor - 62)], fill=P["grey3"])


def corridor():
    w = 640
    img = canvas(w, H, P["night0"])
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, w, 18, P["grey0"])  # ceiling
    for x in range(0, w, 32):
        d.line([(x, 0), (x, 18)], fill=P["ink"])
    d.line([(0, 18), (w, 18)], fill=P["grey2"])
    wallpaper(img, (0, 19, w - 1, 110), P["green1"], P["green0"], 51)
    rect(d, 0, 110, w, 146, P["wood1"])  # wainscot
    for x in range(0, w, 24):
        d.rectangle([x + 3, 114, x + 20, 142], outline=P["wood0"])
        d.line([(x + 4, 115), (x + 19, 115)], fill=P["wood2"])
    d.line([(0, 110), (w, 110)], fill=P["wood3"])
    d.line([(0, 111), (w, 111)], fill=P["wood0"])
    boards(img, 147, 179, 52)
    d.line([(0, 147), (w, 147)], fill=P["ink"])
    for x in (60, 250, 470):
        door_frame(d, x, 147, open_=(x == 250))
    for x in (150, 360, 560):  # windows onto the night
        rect(d, x, 36, x + 36, 90, P["grey2"])
        rect(d, x + 3, 39, x + 33, 87, P["night2"])
        vgradient(img, (x + 3, 39, x + 34, 88), P["night3"], P["night1"], dither=1)
        d.line([(x + 18, 39), (x + 18, 87)], fill=P["grey2"])
        d.line([(x + 3, 62), (x + 33, 62)], fill=P["grey2"])
        d.line([(x + 6, 42), (x + 12, 48)], fill=P["night5"])
        for k in range(0, 30, 5):
            d.point((x + 4 + k, 86 - (k % 3)), fill=P["snow"])
        rect(d, x - 2, 90, x + 38, 92, P["grey3"])
    for x in (150, 360, 560):  # radiators under the windows, cold
        rect(d, x + 2, 124, x + 34, 143, P["grey2"])
        for k in range(x + 4, x + 33, 3):
            d.line([(k, 125), (k, 142)], fill=P["grey1"])
        d.line([(x + 2, 124), (x + 34, 124)], fill=P["grey4"])
        rect(d, x + 4, 144, x + 6, 146, P["grey1"])
        rect(d, x + 30, 144, x + 32, 146, P["grey1"])
    for x in (60, 250, 470):  # room plates over the doors
        rect(d, x + 9, 80, x + 19, 84, P["grey4"])
        d.line([(x + 11, 82), (x + 17, 82)], fill=P["grey2"])
    # A framed picture of the lake in summer, the only colour the wall remembers.
    rect(d, 420, 50, 446, 70, P["wood2"])
    rect(d, 422, 52, 444, 68, P["night4"])
    rect(d, 422, 61, 444, 68, P["green2"])
    d.line([(422, 61), (444, 61)], fill=P["night6"])
    d.line([(433, 49), (429, 44), (437, 44), (433, 49)], fill=P["grey3"])
    # A bench against the wainscot.
    rect(d, 196, 132, 236, 134, P["wood3"])
    for k in (198, 232):
        rect(d, k, 135, k + 2, 146, P["wood0"])
    cones = []
    for x, lit in ((110, True), (310, False), (520, True)):
        c = ceiling_lamp(img, d, x, 22, lit)
        if c:
            cones.append(c)
    for c in cones:
        light_cone(img, c, P["green4"], 0.22)
    for x in range(0, w, 2):  # floor dust line under the skirting
        if (x * 13) % 7 < 3:
            d.point((x, 148), fill=P["wood3"])
    return img


def corridor_two():
    """The east wing's back corridor: narrower, the paper peeling, a door at each end and the stairs
    down behind a gate in the middle; one lamp still burns."""
    w = 480
    img = canvas(w, H, P["night0"])
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, w, 18, P["grey0"])
    for x in range(0, w, 32):
        d.line([(x, 0), (x, 18)], fill=P["ink"])
    d.line([(0, 18), (w, 18)], fill=P["grey2"])
    wallpaper(img, (0, 19, w - 1, 110), P["green0"], P["green1"], 57)
    r = rng(58)
    for _ in range(14):  # paper hanging off the wall in strips
        x, y = r.randrange(0, w - 8), r.randrange(24, 96)
        rect(d, x, y, x + r.randrange(3, 7), y + r.randrange(8, 20), P["night1"])
    rect(d, 0, 110, w, 146, P["wood1"])
    for x in range(0, w, 24):
        d.rectangle([x + 3, 114, x + 20, 142], outline=P["wood0"])
    d.line([(0, 110), (w, 110)], fill=P["wood3"])
    boards(img, 147, 179, 59)
    d.line([(0, 147), (w, 147)], fill=P["ink"])
    for x in (40, 412):
        door_frame(d, x, 147)
    # The stairwell: a dark opening behind a grille, the first steps going down.
    rect(d, 200, 70, 280, 146, P["ink"])
    for k in range(4):
        rect(d, 204 + k * 10, 132 - k * 12, 276, 134 - k * 12, P["grey1"])
    for x in range(200, 282, 6):
        d.line([(x, 70), (x, 146)], fill=P["grey2"])
    d.line([(198, 69), (282, 69)], fill=P["grey3"])
    rect(d, 226, 54, 254, 64, P["grey2"])  # the sign over it, its words long gone
    d.line([(230, 59), (250, 59)], fill=P["grey4"])
    # A notice board of yellowed sheets.
    rect(d, 110, 44, 164, 86, P["wood2"])
    for x, y in ((114, 48), (132, 50), (148, 47), (118, 66), (140, 68)):
        rect(d, x, y, x + 12, y + 14, P["pale1"])
        d.line([(x + 2, y + 4), (x + 9, y + 4)], fill=P["pale0"])
    cones = []
    for x, lit in ((90, False), (330, True)):
        c = ceiling_lamp(img, d, x, 22, lit)
        if c:
            cones.append(c)
    for c in cones:
        light_cone(img, c, P["green4"], 0.2)
    return img


def corridor_front():
    """Foreground pillars for the corridor, scrolled faster than the room."""
    img = canvas(640, H)
    d = ImageDraw.Draw(img)
    for x in (0, 212, 424):
        rect(d, x + 20, 0, x + 34, H - 1, P["ink"])
        rect(d, x + 33, 0, x + 34, H - 1, P["grey0"])
    return img


def nurses_station():
    img = canvas(320, H, P["night0"])
    d = ImageDraw.Draw(img)
    wallpaper(img, (0, 0, 319, 120), P["green1"], P["green0"], 61)
    boards(img, 150, 179, 62)
    rect(d, 0, 120, 319, 149, P["grey1"])
    # Pigeon holes and the roster board.
    rect(d, 30, 30, 110, 96, P["wood1"])
    for gx in range(32, 108, 13):
        for gy in range(32, 94, 12):
            rect(d, gx, gy, gx + 11, gy + 10, P["ink"])
            if (gx + gy) % 3 == 0:
                rect(d, gx + 2, gy + 5, gx + 9, gy + 10, P["grey4"])
    rect(d, 200, 26, 290, 80, P["wood2"])
    rect(d, 203, 29, 287, 77, P["grey3"])
    for k, y in enumerate(range(34, 74, 6)):
        d.line([(207, y), (207 + 30 + (k * 17) % 40, y)], fill=P["grey1"])
    d.point((280, 31), fill=P["grey6"])
    # The counter, a cabinet, a chair.
    rect(d, 20, 108, 300, 150, P["wood2"])
    rect(d, 16, 104, 304, 108, P["wood3"])
    for x in range(24, 300, 40):
        d.rectangle([x, 114, x + 34, 144], outline=P["wood1"])
    rect(d, 150, 92, 168, 103, P["grey2"])  # the register
    d.line([(152, 95), (166, 95)], fill=P["grey4"])
    # The desk lamp that marks the save point: its light is green, not warm.
    d.polygon([(240, 90), (252, 84), (258, 92)], fill=P["green2"])
    d.line([(248, 90), (244, 103)], fill=P["grey3"], width=2)
    rect(d, 238, 102, 252, 103, P["grey3"])
    glow(img, 252, 96, 46, P["green4"], 0.35, 4)
    ceiling = ceiling_lamp(img, d, 160, 4, True, drop=0)
    light_cone(img, ceiling, P["green4"], 0.15)
    return img


def dark_room():
    """Behind story text: a bare room, one window of moonlight on the floor, nearly black."""
    img = canvas(320, H, P["ink"])
    d = ImageDraw.Draw(img)
    rect(d, 0, 130, 319, 179, P["night0"])
    d.line([(0, 130), (319, 130)], fill=P["night1"])
    rect(d, 210, 40, 250, 96, P["night1"])
    rect(d, 213, 43, 247, 93, P["night2"])
    d.line([(230, 43), (230, 93)], fill=P["night1"])
    d.line([(213, 68), (247, 68)], fill=P["night1"])
    d.polygon([(200, 179), (240, 179), (262, 134), (226, 134)], fill=P["night1"])
    d.polygon([(218, 179), (222, 179), (245, 134), (243, 134)], fill=P["night0"])
    d.rectangle([60, 100, 96, 132], fill=P["night0"])  # a bed frame in the dark
    d.line([(60, 100), (60, 132)], fill=P["night1"])
    d.line([(56, 112), (130, 112)], fill=P["night1"])
    return img


def boiler_room():
    img = canvas(320, H, P["ink"])
    d = ImageDraw.Draw(img)
    r = rng(71)
    rect(d, 0, 0, 319, 140, P["grey0"])
    for y in range(6, 140, 8):  # brick courses
        d.line([(0, y), (319, y)], fill=P["ink"])
        for x in range((y // 8 % 2) * 8, 320, 16):
            d.line([(x, y - 7), (x, y)], fill=P["ink"])
    for _ in range(30):
        x, y = r.randrange(320), r.randrange(140)
        d.point((x, y), fill=P["grey1"])
    # The boiler: a riveted drum on legs, with its door and gauges.
    d.rounded_rectangle([120, 40, 250, 134], 14, fill=P["grey2"])
    rect(d, 120, 40, 134, 134, P["grey3"])
    rect(d, 236, 54, 250, 120, P["grey1"])
    for x in range(128, 248, 10):
        d.point((x, 46), fill=P["grey4"])
        d.point((x, 128), fill=P["grey4"])
    d.ellipse([164, 86, 196, 118], fill=P["grey1"])
    d.ellipse([168, 90, 192, 114], fill=P["ink"])
    d.line([(172, 102), (188, 102)], fill=P["grey3"], width=2)
    for gx, needle in ((150, (0, -4)), (214, (4, -2))):
        d.ellipse([gx - 7, 56, gx + 7, 70], fill=P["grey5"])
        d.ellipse([gx - 5, 58, gx + 5, 68], fill=P["grey6"])
        d.line([(gx, 63), (gx + needle[0], 63 + needle[1])], fill=P["red2"] if gx == 214 else P["ink"])
    for x in (130, 238):
        rect(d, x, 134, x + 6, 146, P["grey1"])
    # Pipes: along the ceiling, down the wall, into the drum.
    for y, thick in ((12, 6), (24, 4)):
        rect(d, 0, y, 319, y + thick, P["grey2"])
        d.line([(0, y + 1), (319, y + 1)], fill=P["grey4"])
        for x in range(20, 320, 48):
            rect(d, x, y - 1, x + 3, y + thick + 1, P["grey1"])
    rect(d, 60, 12, 66, 140, P["grey2"])
    d.line([(61, 12), (61, 140)], fill=P["grey4"])
    rect(d, 66, 74, 120, 80, P["grey2"])
    rect(d, 280, 24, 286, 140, P["grey2"])
    d.ellipse([56, 92, 70, 106], fill=P["red1"])  # a valve wheel, painted red for danger
    d.line([(63, 92), (63, 106)], fill=P["red0"])
    d.line([(56, 99), (70, 99)], fill=P["red0"])
    # Grated floor.
    rect(d, 0, 146, 319, 179, P["grey1"])
    for x in range(0, 320, 4):
        d.line([(x, 146), (x, 179)], fill=P["ink"])
    d.line([(0, 146), (319, 146)], fill=P["grey3"])
    cage = ceiling_lamp(img, d, 96, 32, True, drop=0)
    light_cone(img, cage, P["green4"], 0.2)
    glow(img, 180, 102, 22, P["green3"], 0.15, 3)
    return img


def kitchens():
    """Chapter two: tiled walls gone grey, the range, hanging pans, the sink that drips, the floor drain."""
    w = 480
    img = canvas(w, H, P["ink"])
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, w - 1, 146, P["grey1"])
    for y in range(0, 146, 8):  # tiles, every joint dark with grime
        d.line([(0, y), (w, y)], fill=P["grey0"])
    for x in range(0, w, 8):
        d.line([(x, 0), (x, 146)], fill=P["grey0"])
    r = rng(81)
    for _ in range(60):
        x, y = r.randrange(0, w, 8), r.randrange(0, 146, 8)
        rect(d, x + 1, y + 1, x + 7, y + 7, r.choice([P["grey2"], P["green0"], P["grey0"]]))
    rect(d, 0, 96, w - 1, 98, P["green1"])  # a band of green tiles at hand height
    # The range: iron, cold, its hood black with old smoke.
    rect(d, 60, 100, 170, 146, P["grey2"])
    rect(d, 60, 98, 170, 100, P["grey3"])
    for x in (72, 100, 128, 150):
        d.ellipse([x - 8, 94, x + 8, 100], fill=P["grey0"])
    rect(d, 66, 112, 100, 140, P["ink"])
    rect(d, 110, 112, 164, 140, P["ink"])
    rect(d, 96, 124, 102, 126, P["grey4"])
    d.polygon([(50, 30), (180, 30), (170, 60), (60, 60)], fill=P["ink"])
    rect(d, 100, 0, 130, 30, P["ink"])
    d.line([(60, 60), (170, 60)], fill=P["grey2"])
    for x, hang in ((210, 18), (226, 24), (244, 14), (262, 20)):  # pans on their rail
        d.line([(x, 40), (x, 40 + hang)], fill=P["grey3"])
        d.ellipse([x - 6, 40 + hang, x + 6, 50 + hang], fill=P["grey2"])
        d.line([(x - 5, 42 + hang), (x + 4, 42 + hang)], fill=P["grey4"])
    d.line([(200, 40), (272, 40)], fill=P["grey4"], width=2)
    # The sink, with the tap that never stops.
    rect(d, 320, 100, 400, 114, P["grey5"])
    rect(d, 324, 102, 396, 110, P["grey3"])
    rect(d, 330, 114, 334, 146, P["grey3"])
    rect(d, 386, 114, 390, 146, P["grey3"])
    d.line([(360, 80), (360, 90), (366, 92)], fill=P["grey4"], width=2)
    d.point((366, 96), fill=P["night6"])
    d.point((366, 104), fill=P["night6"])
    # Floor: worn tiles and the drain the rats come up through.
    rect(d, 0, 147, w - 1, 179, P["grey1"])
    for y in range(147, 180, 6):
        d.line([(0, y), (w, y)], fill=P["grey0"])
    for y0 in range(147, 180, 12):
        for x in range((y0 // 12 % 2) * 10, w, 20):
            d.line([(x, y0), (x, y0 + 12)], fill=P["grey0"])
    d.ellipse([236, 158, 276, 170], fill=P["ink"])
    for x in range(240, 274, 4):
        d.line([(x, 160), (x, 168)], fill=P["grey3"])
    d.point((250, 164), fill=P["red2"])  # eyes below the grate
    d.point((253, 164), fill=P["red2"])
    cone = ceiling_lamp(img, d, 290, 6, True, drop=10)
    light_cone(img, cone, P["green4"], 0.18)
    return img


def menu_picture():
    """The start menu: the lake under a thin moon, the sanatorium far off, and the title lettering."""
    img = gate_sky()
    far = gate_lake().crop((80, 0, 400, H))
    img.alpha_composite(far)
    d = ImageDraw.Draw(img)
    # The building small on the far shore, one green window.
    rect(d, 40, 100, 96, 117, P["night0"])
    d.polygon([(36, 101), (68, 92), (100, 101)], fill=P["night0"])
    d.point((58, 108), fill=P["green4"])
    d.point((59, 108), fill=P["green3"])
    title = draw_title(P["snowlit"], P["night5"], P["ink"])
    img.alpha_composite(title, ((320 - title.width) // 2, 30))
    caps = draw_small_caps("HOLLOWMERE", P["night6"])
    img.alpha_composite(caps, ((320 - caps.width) // 2, 30 + title.height + 6))
    return img


LAYERS = {
    "backgrounds/gate-night-sky.png": gate_sky,
    "backgrounds/gate-night-lake.png": gate_lake,
    "backgrounds/gate-night-building.png": gate_building,
    "backgrounds/gate-night-gate.png": gate_front,
    "backgrounds/east-wing-corridor-01.png": corridor,
    "backgrounds/east-wing-corridor-01-front.png": corridor_front,
    "backgrounds/east-wing-corridor-02.png": corridor_two,
    "backgrounds/nurses-station.png": nurses_station,
    "backgrounds/dark-room.png": dark_room,
    "backgrounds/kitchens.png": kitchens,
    "backgrounds/boiler-room.png": boiler_room,
    "backgrounds/menu.png": menu_picture,
}

if __name__ == "__main__":
    made = {}
    for rel, make in LAYERS.items():
        made[rel] = make()
        save(made[rel], "sprites/" + rel)
        preview(made[rel], rel, scale=3)
    # A flat view of the gate's layers for checking how they stack.
    stack = canvas(640, H)
    for rel in ("backgrounds/gate-night-sky.png", "backgrounds/gate-night-lake.png",
                "backgrounds/gate-night-building.png", "backgrounds/gate-night-gate.png"):
        layer = made[rel]
        stack.alpha_composite(layer, (0, 0))
    preview(stack, "backgrounds/gate-stacked.png", scale=2)
