"""Props the player uses or hides in, on one sheet; floor props pivot at the middle of their base."""
from PIL import ImageDraw

from pix import P, Sheet, canvas, glow, outline, preview, rect


def door(open_):
    img = canvas(36, 66)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 35, 65, P["grey2"])  # frame
    rect(d, 3, 3, 32, 65, P["ink"])
    d.line([(0, 0), (35, 0)], fill=P["grey4"])
    if open_:
        # The leaf swung into the room: a narrow sliver in perspective along the hinge side.
        d.polygon([(3, 3), (10, 7), (10, 62), (3, 65)], fill=P["wood2"])
        d.line([(10, 7), (10, 62)], fill=P["wood3"])
        d.point((8, 36), fill=P["grey5"])
        rect(d, 12, 60, 32, 65, P["night0"])  # a little light from the room beyond, cold
    else:
        rect(d, 3, 3, 32, 65, P["wood2"])
        rect(d, 6, 7, 29, 30, P["wood1"])
        rect(d, 8, 9, 27, 28, P["night2"])  # frosted glass
        d.line([(9, 10), (14, 15)], fill=P["night4"])
        rect(d, 6, 36, 29, 61, P["wood1"])
        d.line([(6, 36), (29, 36)], fill=P["wood3"])
        rect(d, 27, 33, 29, 35, P["grey5"])  # handle
        d.point((28, 38), fill=P["ink"])  # keyhole
    return outline(img)


def wardrobe(state):
    img = canvas(44, 70)
    d = ImageDraw.Draw(img)
    rect(d, 2, 4, 41, 69, P["wood2"])
    rect(d, 0, 0, 43, 4, P["wood3"])
    d.line([(0, 0), (43, 0)], fill=P["wood3"])
    rect(d, 2, 66, 41, 69, P["wood1"])
    rect(d, 4, 67, 6, 69, P["wood0"])
    rect(d, 37, 67, 39, 69, P["wood0"])
    if state == "open":
        rect(d, 4, 7, 39, 64, P["ink"])
        d.line([(6, 12), (37, 12)], fill=P["grey3"])  # the rail
        for x in (12, 18, 30):  # hangers
            d.line([(x, 12), (x - 2, 15)], fill=P["grey4"])
            d.line([(x, 12), (x + 2, 15)], fill=P["grey4"])
        d.polygon([(40, 7), (44, 4), (44, 67), (40, 64)], fill=P["wood3"])  # right door swung out
    else:
        rect(d, 4, 7, 21, 64, P["wood2"])
        rect(d, 22, 7, 39, 64, P["wood2"])
        d.line([(21, 7), (21, 64)], fill=P["wood0"])
        d.line([(22, 7), (22, 64)], fill=P["wood0"] if state == "closed" else P["ink"])
        for x0 in (6, 24):
            d.rectangle([x0, 10, x0 + 13, 34], outline=P["wood1"])
            d.rectangle([x0, 38, x0 + 13, 61], outline=P["wood1"])
        rect(d, 18, 34, 19, 38, P["grey4"])
        rect(d, 24, 34, 25, 38, P["grey4"])
        if state == "occupied":
            # Someone inside: the doors don't quite meet and an eye catches the light.
            rect(d, 21, 7, 22, 64, P["ink"])
            d.point((22, 26), fill=P["snow"])
    return outline(img)


def light_switch(on):
    img = canvas(10, 14)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 9, 13, P["grey4"])
    rect(d, 1, 1, 8, 12, P["grey5"])
    rect(d, 4, 3, 5, 10, P["grey2"])
    if on:
        rect(d, 3, 3, 6, 6, P["grey6"])
    else:
        rect(d, 3, 7, 6, 10, P["grey6"])
    d.point((4, 1), fill=P["grey3"])
    d.point((4, 12), fill=P["grey3"])
    return img


def oil_can():
    img = canvas(16, 18)
    d = ImageDraw.Draw(img)
    rect(d, 2, 6, 12, 17, P["grey3"])
    rect(d, 2, 6, 4, 17, P["grey4"])
    rect(d, 10, 6, 12, 17, P["grey2"])
    d.line([(3, 6), (5, 3), (9, 3), (11, 6)], fill=P["grey4"])
    d.line([(12, 8), (15, 4)], fill=P["grey3"], width=2)  # spout
    rect(d, 5, 9, 9, 13, P["wood3"])  # the paper label
    d.line([(3, 2), (11, 2)], fill=P["grey2"])
    return outline(img)


def lamp(lit):
    img = canvas(16, 22)
    d = ImageDraw.Draw(img)
    d.arc([3, 0, 12, 8], 180, 360, fill=P["grey3"])  # bail handle
    rect(d, 4, 4, 11, 6, P["grey2"])
    rect(d, 3, 7, 12, 16, P["amber3"] if lit else P["grey4"])
    rect(d, 3, 7, 3, 16, P["grey2"])
    rect(d, 12, 7, 12, 16, P["grey2"])
    if lit:
        rect(d, 6, 10, 9, 14, P["amber4"])
        d.point((7, 9), fill=P["amber4"])
    else:
        rect(d, 7, 12, 8, 14, P["grey1"])  # the dead wick
    rect(d, 2, 17, 13, 20, P["grey1"])
    d.line([(2, 17), (13, 17)], fill=P["grey3"])
    img = outline(img)
    if lit:
        glow(img, 7.5, 12, 9, P["amber3"], 0.25, 3)
    return img


def desk_lamp(lit):
    """The save point: the nurses' station desk lamp under its green shade."""
    img = canvas(24, 24)
    d = ImageDraw.Draw(img)
    rect(d, 5, 21, 17, 23, P["grey2"])
    d.line([(11, 21), (8, 12)], fill=P["grey3"], width=2)
    d.line([(8, 12), (14, 6)], fill=P["grey3"], width=2)
    d.polygon([(10, 6), (17, 2), (23, 10), (16, 12)], fill=P["green2"] if lit else P["green1"])
    d.line([(17, 2), (23, 10)], fill=P["green3"] if lit else P["green2"])
    if lit:
        d.line([(16, 12), (22, 10)], fill=P["green5"])
    img = outline(img)
    if lit:
        glow(img, 19, 14, 10, P["green5"], 0.3, 3)
    return img


def chair():
    img = canvas(22, 34)
    d = ImageDraw.Draw(img)
    rect(d, 3, 0, 5, 33, P["wood2"])  # back leg rising into the back
    rect(d, 3, 2, 8, 4, P["wood3"])
    rect(d, 3, 10, 8, 12, P["wood3"])
    rect(d, 3, 18, 20, 20, P["wood3"])  # seat
    rect(d, 18, 21, 20, 33, P["wood2"])
    rect(d, 6, 21, 7, 33, P["wood1"])
    d.line([(5, 27), (18, 27)], fill=P["wood1"])
    return outline(img)


def build():
    sheet = Sheet("sprites/props/props.png")
    sheet.row([("door-closed", door(False), None, None), ("door-open", door(True), None, None),
               ("wardrobe-closed", wardrobe("closed"), None, None), ("wardrobe-open", wardrobe("open"), None, None),
               ("wardrobe-occupied", wardrobe("occupied"), None, None)])
    sheet.row([("light-switch-off", light_switch(False), [5, 7], None),
               ("light-switch-on", light_switch(True), [5, 7], None),
               ("oil-can", oil_can(), None, None), ("lamp-unlit", lamp(False), None, None),
               ("lamp-lit", lamp(True), None, None), ("save-lamp-unlit", desk_lamp(False), None, None),
               ("save-lamp-lit", desk_lamp(True), None, None), ("chair", chair(), None, None)])
    return sheet.write()


if __name__ == "__main__":
    preview(build(), "props/props.png", scale=5)
