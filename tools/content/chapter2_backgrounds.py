"""第二章's own pictures at the base resolution: the old ice cellar under the boiler room, and the stone
steps from its tunnel down to the frozen lake, where the chapter ends. Floors sit 32 px above the bottom
edge like the kitchens', so the story scenes can share one floor line."""
from PIL import ImageDraw

from backgrounds import H, ceiling_lamp, light_cone, ridge, fill_ridge, stars
from pix import P, canvas, glow, rect, rng, save, vgradient, preview

FLOOR = H - 32


def ice_cellar():
    """Brick vaults gone black with damp, meat hooks on a rail, the last blocks of the ice the lake once
    gave, sawdust on the floor, and on the right the arch of the tunnel that goes down to the shore."""
    img = canvas(320, H, P["ink"])
    d = ImageDraw.Draw(img)
    r = rng(201)
    rect(d, 0, 0, 319, FLOOR, P["grey0"])
    for y in range(4, FLOOR, 7):
        d.line([(0, y), (319, y)], fill=P["ink"])
        for x in range((y // 7 % 2) * 7, 320, 14):
            d.line([(x, y - 6), (x, y)], fill=P["ink"])
    for _ in range(40):
        d.point((r.randrange(320), r.randrange(FLOOR)), fill=P["night1"])
    for cx in (60, 170):  # the vaults: dark arches over the bays
        d.pieslice([cx - 58, 6, cx + 58, 120], 180, 360, fill=P["ink"])
        d.arc([cx - 58, 6, cx + 58, 120], 180, 360, fill=P["grey2"])
    d.line([(10, 38), (230, 38)], fill=P["grey3"], width=2)  # the hook rail
    for x in range(24, 230, 22):
        d.line([(x, 38), (x, 46)], fill=P["grey4"])
        d.arc([x - 3, 44, x + 3, 50], 0, 180, fill=P["grey4"])
    # The last of the ice: pale blocks stacked under sacking, sweating in the boiler's warmth.
    for x0, y0, w, h in ((30, 118, 34, 30), (66, 124, 28, 24), (44, 96, 30, 22)):
        rect(d, x0, y0, x0 + w, y0 + h, P["night5"])
        d.line([(x0, y0), (x0 + w, y0)], fill=P["snow"])
        d.line([(x0 + 3, y0 + 4), (x0 + 9, y0 + h - 3)], fill=P["night6"])
    d.polygon([(40, 94), (78, 94), (74, 104), (44, 104)], fill=P["wood1"])
    # The tunnel's arch, cold air and a little moonlight coming up it.
    d.pieslice([236, 70, 312, 190], 180, 360, fill=P["grey2"])
    d.rectangle([236, 130, 312, FLOOR], fill=P["grey2"])
    d.pieslice([244, 80, 304, 190], 180, 360, fill=P["night1"])
    d.rectangle([244, 130, 304, FLOOR], fill=P["night1"])
    vgradient(img, (250, 118, 298, FLOOR), P["night1"], P["night3"], dither=1.0)
    for step, y in enumerate(range(FLOOR - 18, FLOOR, 6)):
        d.line([(252 + step * 4, y), (296 - step * 2, y)], fill=P["night4"])
    glow(img, 274, FLOOR - 10, 24, P["night5"], 0.2, 3)
    # Floor: flagstones under sawdust.
    rect(d, 0, FLOOR, 319, H - 1, P["grey1"])
    d.line([(0, FLOOR), (319, FLOOR)], fill=P["grey3"])
    for _ in range(180):
        d.point((r.randrange(320), r.randrange(FLOOR + 1, H)), fill=r.choice([P["wood2"], P["wood3"], P["grey2"]]))
    cone = ceiling_lamp(img, d, 150, 10, True, drop=16)
    light_cone(img, cone, P["green4"], 0.14)
    return img


def lake_shore():
    """The foot of the tunnel: steps cut in the bank, the sanatorium's wall behind, and the lake frozen
    to the far shore. Far out on the ice a lamp is lit, the only warm thing in the picture."""
    img = canvas(320, H)
    vgradient(img, (0, 0, 320, H), P["night0"], P["night3"], dither=1.0)
    stars(img, 70, 211, 90)
    d = ImageDraw.Draw(img)
    fill_ridge(img, ridge(320, 96, 6, 212), P["night2"])
    vgradient(img, (0, 104, 320, H), P["night4"], P["night2"], dither=1.0)
    d.line([(0, 104), (319, 104)], fill=P["night5"])
    r = rng(213)
    for _ in range(12):  # cracks in the ice
        x, y = r.randrange(320), r.randint(110, 176)
        for _ in range(r.randint(3, 6)):
            x2, y2 = x + r.randint(-14, 14), y + r.randint(-2, 3)
            d.line([(x, y), (x2, y2)], fill=P["night1"])
            x, y = x2, y2
    # Footprints going out, small ones, half filled with blown snow.
    for i in range(9):
        x, y = 120 + i * 14, FLOOR + 8 - i * 5
        d.point((x, y), fill=P["night1"])
        d.point((x + 4, y - 2), fill=P["night1"])
    # The lamp on the ice, and its smear.
    glow(img, 262, 112, 14, P["amber2"], 0.35, 4)
    d.point((262, 112), fill=P["amber4"])
    d.point((262, 113), fill=P["amber3"])
    for y in range(114, 130, 2):
        d.point((262, y), fill=P["amber1"])
    # The bank and the sanatorium's wall on the left, the steps down.
    d.polygon([(0, 40), (96, 40), (96, 150), (0, 150)], fill=P["grey0"])
    for y in range(44, 150, 8):
        d.line([(0, y), (96, y)], fill=P["ink"])
    d.pieslice([30, 90, 86, 170], 180, 360, fill=P["ink"])  # the tunnel's mouth
    d.rectangle([30, 130, 86, 150], fill=P["ink"])
    d.polygon([(0, 150), (120, 150), (150, FLOOR + 12), (0, FLOOR + 12)], fill=P["grey1"])
    for i, y in enumerate(range(150, FLOOR + 12, 4)):
        d.line([(86 + i * 6, y), (120 + i * 6, y)], fill=P["grey3"])
    rect(d, 0, FLOOR + 12, 319, H - 1, P["night3"])
    for _ in range(90):
        d.point((r.randrange(320), r.randrange(FLOOR + 12, H)), fill=P["snow"])
    d.line([(0, FLOOR + 12), (319, FLOOR + 12)], fill=P["night5"])
    return img


PICTURES = {
    "backgrounds/ice-cellar.png": ice_cellar,
    "backgrounds/lake-shore.png": lake_shore,
}

if __name__ == "__main__":
    for rel, make in PICTURES.items():
        img = make()
        save(img, "sprites/" + rel)
        preview(img, rel, scale=3)
