"""The mini-games' pictures: the door lock's cutaway, pins and picks; the circuit box's tiles, wires and
panel; the pressure gauge and the head-display prompts of the quick-time events; and the level props
(the circuit box on the wall, the boiler-room door, the corridor lamps lit). Interface pieces are drawn
at one pixel per 4 canvas units; the numbers shared with the scenes are in minigame_design.py."""
from PIL import ImageDraw

import minigame_design as D
from pix import P, Sheet, canvas, glow, outline, preview, rect

S = D.SCALE


# ---------------------------------------------------------------- the lock

def lock_body():
    w, h = D.LOCK_PANEL[0] // S, D.LOCK_PANEL[1] // S
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    py = lambda cu: h - cu // S  # canvas units from the bottom to a picture row

    rect(d, 0, 0, w - 1, h - 1, P["ink"])
    rect(d, 1, 1, w - 2, h - 2, P["grey1"])
    # The housing above the shear line and the plug below it, lighter where the light catches.
    rect(d, 3, 3, w - 4, py(D.LOCK_SHEAR_Y) - 1, P["grey2"])
    rect(d, 3, 3, w - 4, 3, P["grey3"])
    rect(d, 3, py(D.LOCK_SHEAR_Y) + 1, w - 4, py(D.LOCK_PICK_REST_Y - 24), P["grey3"])
    d.line([(3, py(D.LOCK_SHEAR_Y)), (w - 4, py(D.LOCK_SHEAR_Y))], fill=P["night6"])
    # The keyway the picks slide in.
    rect(d, 2, py(D.LOCK_PICK_REST_Y + 24), w - 3, py(D.LOCK_PICK_REST_Y - 8), P["ink"])
    for i in range(5):
        cx = (D.LOCK_PIN_X0 + D.LOCK_PIN_STEP * i) // S
        # The chamber, the spring above it and the lamp socket of its set marker.
        rect(d, cx - 2, py(D.LOCK_MARKER_Y) + 3, cx + 1, py(D.LOCK_PICK_REST_Y + 24), P["night0"])
        for y in range(py(D.LOCK_MARKER_Y) + 3, py(D.LOCK_MARKER_Y) + 9, 2):
            d.line([(cx - 1, y), (cx, y + 1)], fill=P["grey4"])
        rect(d, cx - 3, py(D.LOCK_MARKER_Y) - 1, cx + 2, py(D.LOCK_MARKER_Y) + 1, P["grey0"])
    return img


def key_pin(length_cu):
    img = canvas(3, length_cu // S)
    d = ImageDraw.Draw(img)
    h = img.height
    rect(d, 0, 0, 2, h - 2, P["pale2"])
    rect(d, 0, 0, 0, h - 2, P["pale3"])
    d.point((1, h - 1), fill=P["pale1"])  # the pointed end that rides the pick
    return img


def driver_pin():
    img = canvas(3, 10)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 2, 9, P["grey5"])
    rect(d, 0, 0, 0, 9, P["grey6"])
    d.line([(0, 9), (2, 9)], fill=P["grey4"])
    return img


def set_marker():
    img = canvas(6, 3)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 5, 2, P["green3"])
    rect(d, 1, 1, 4, 1, P["green5"])
    return img


def pick(pins, index):
    """A pick: a handle at the left, the shaft along the keyway and a lifter under each of its pins."""
    w = 112
    img = canvas(w, 6)
    d = ImageDraw.Draw(img)
    rect(d, 0, 1, 7, 5, P["night3"] if index % 2 else P["wood2"])  # the handle, wrapped
    rect(d, 0, 1, 7, 1, P["night4"] if index % 2 else P["wood3"])
    # The shaft runs to the farthest pin the pick lifts, no further.
    end = (D.LOCK_PIN_X0 + D.LOCK_PIN_STEP * max(pins) - D.LOCK_PICK_X) // S + 3
    rect(d, 8, 4, end, 5, P["grey4"])
    d.line([(8, 4), (end, 4)], fill=P["grey5"])
    for i in pins:
        cx = (D.LOCK_PIN_X0 + D.LOCK_PIN_STEP * i - D.LOCK_PICK_X) // S
        rect(d, cx - 2, 2, cx + 1, 3, P["grey5"])
        d.line([(cx - 2, 2), (cx + 1, 2)], fill=P["snow"])
    return img


def lock_sheet():
    sheet = Sheet("sprites/minigames/lock.png")
    sheet.row([("lock-body", lock_body(), None, None)])
    sheet.row([("pin-key-%d" % h, key_pin(D.key_pin_length(h)), None, None) for h in D.LOCK_TYPES] +
              [("pin-driver", driver_pin(), None, None), ("pin-set", set_marker(), None, None)])
    sheet.row([("pick-" + name, pick(pins, i), [0, 0], None)
               for i, (name, pins) in enumerate(zip(D.LOCK_PICK_NAMES, D.LOCK_PICKS))])
    return sheet.write()


# ---------------------------------------------------------------- the circuit box

EDGE = {"L": (0, 12), "R": (23, 12), "U": (12, 0), "D": (12, 23)}


def tile(name):
    """A 24x24 tile of the board: a copper trace joining two edges, and the part soldered on it."""
    edges, part = D.CIRCUIT_KINDS[name]
    img = canvas(24, 24)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 23, 23, P["ink"])
    rect(d, 1, 1, 22, 22, P["green0"])
    d.rectangle([1, 1, 22, 22], outline=P["green1"])
    trace = P["grey4"]
    if len(edges) == 2:
        a, b = EDGE[edges[0]], EDGE[edges[1]]
        if a[1] == b[1] or a[0] == b[0]:
            d.line([a, b], fill=trace, width=2)
        else:
            d.line([a, (12, 12)], fill=trace, width=2)
            d.line([(12, 12), b], fill=trace, width=2)
    if part == "fuse":
        rect(d, 8, 10, 15, 14, P["pale2"])
        rect(d, 9, 11, 14, 13, P["grey2"])
        d.line([(9, 12), (14, 12)], fill=P["snowlit"])
    elif part == "switch":
        rect(d, 9, 12, 10, 13, P["grey6"])
        d.line([(10, 12), (15, 11)], fill=P["grey6"])
        rect(d, 15, 11, 16, 13, P["grey6"])
    elif part == "coil":
        for x in range(8, 16, 2):
            d.arc([x, 9, x + 3, 15], 180, 360, fill=P["pale3"])
    elif part == "gap":
        rect(d, 10, 10, 13, 14, P["green0"])
        d.point((11, 9), fill=P["grey5"])
    elif part == "cut":
        rect(d, 12, 12, 16, 14, P["green0"])
    elif part == "burnt":
        rect(d, 7, 8, 16, 15, P["grey0"])
        rect(d, 9, 10, 13, 13, P["ink"])
    # The label in the corner, so the players can learn the pieces.
    glyphs = {"1": ["010", "110", "010", "010", "111"], "2": ["110", "001", "010", "100", "111"],
              "3": ["110", "001", "010", "001", "110"], "4": ["101", "101", "111", "001", "001"],
              "5": ["111", "100", "110", "001", "110"], "6": ["011", "100", "110", "101", "010"],
              "7": ["111", "001", "010", "010", "010"], "8": ["010", "101", "010", "101", "010"],
              "9": ["010", "101", "011", "001", "110"]}
    for y, row in enumerate(glyphs[name]):
        for x, c in enumerate(row):
            if c == "1":
                d.point((3 + x, 16 + y), fill=P["green3"])
    return img


def circuit_panel():
    w, h = 400 // S, 560 // S
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, w - 1, h - 1, P["ink"])
    rect(d, 1, 1, w - 2, h - 2, P["grey1"])
    d.rectangle([2, 2, w - 3, h - 3], outline=P["grey2"])
    for cx, cy in ((4, 4), (w - 5, 4), (4, h - 5), (w - 5, h - 5)):  # the screws of the box's back plate
        rect(d, cx - 1, cy - 1, cx + 1, cy + 1, P["grey3"])
        d.point((cx, cy), fill=P["grey5"])
    return img


def live_row():
    """The band behind the middle row, where the current must get through."""
    img = canvas(364 // S, 112 // S)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, img.width - 1, img.height - 1, P["green1"])
    d.rectangle([0, 0, img.width - 1, img.height - 1], outline=P["green2"])
    return img


def arrow():
    img = canvas(9, 6)
    d = ImageDraw.Draw(img)
    d.polygon([(0, 0), (8, 0), (4, 5)], fill=P["snowlit"])
    d.line([(0, 0), (8, 0)], fill=P["snow"])
    return outline(img)


def select_frame():
    """The column selector: a frame round the middle tile with arrows above and below."""
    img = canvas(28, 28)
    d = ImageDraw.Draw(img)
    d.rectangle([1, 3, 26, 24], outline=P["snowlit"])
    d.rectangle([2, 4, 25, 23], outline=P["night5"])
    d.polygon([(11, 2), (16, 2), (13, 0)], fill=P["snowlit"])
    d.polygon([(11, 25), (16, 25), (13, 27)], fill=P["snowlit"])
    return img


def wire(length, lit, vertical=False):
    img = canvas(2 if vertical else length, length if vertical else 2)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, img.width - 1, img.height - 1, P["green5"] if lit else P["grey3"])
    return img


def breaker():
    img = canvas(16, 20)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 15, 19, P["ink"])
    rect(d, 1, 1, 14, 18, P["grey3"])
    rect(d, 5, 4, 10, 12, P["grey1"])
    rect(d, 6, 5, 9, 8, P["grey5"])
    rect(d, 3, 15, 12, 16, P["red2"])  # the tripped flag
    return img


def corridor_lamp(lit):
    """The picture of what the box powers: a corridor ceiling lamp."""
    img = canvas(18, 16)
    d = ImageDraw.Draw(img)
    rect(d, 8, 0, 9, 4, P["grey3"])
    d.polygon([(2, 10), (15, 10), (12, 5), (5, 5)], fill=P["grey3"])
    rect(d, 5, 10, 12, 12, P["green4"] if lit else P["grey2"])
    if lit:
        glow(img, 8.5, 12, 8, P["green5"], 0.6)
    return outline(img)


def circuit_sheet():
    sheet = Sheet("sprites/minigames/circuit.png")
    names = D.circuit_sprite_names()
    for r in range(5):
        sheet.row([(names[r * 3 + c], tile(D.CIRCUIT_COLUMNS[c][r]), None, None) for c in range(3)])
    sheet.row([("circuit-panel", circuit_panel(), None, None)])
    sheet.row([("circuit-live-row", live_row(), None, None), ("circuit-arrow", arrow(), None, None),
               ("circuit-select", select_frame(), None, None),
               ("circuit-breaker", breaker(), None, None), ("circuit-lamp-dark", corridor_lamp(False), None, None),
               ("circuit-lamp-lit", corridor_lamp(True), None, None)])
    sheet.row([("wire-h-dark", wire(8, False), None, None), ("wire-h-lit", wire(8, True), None, None),
               ("wire-v-dark", wire(8, False, True), None, None), ("wire-v-lit", wire(8, True, True), None, None)])
    return sheet.write()


# ---------------------------------------------------------------- the quick-time events

def gauge():
    img = canvas(104, 14)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 103, 13, P["ink"])
    rect(d, 1, 1, 102, 12, P["grey2"])
    rect(d, 2, 3, 101, 10, P["grey0"])
    for x in range(2, 102, 10):  # the scale's ticks
        d.line([(x, 11), (x, 12)], fill=P["grey4"])
    return img


def zone(colour, edge, width):
    img = canvas(width, 8)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, width - 1, 7, colour)
    d.line([(0, 0), (width - 1, 0)], fill=edge)
    return img


def needle():
    img = canvas(3, 16)
    d = ImageDraw.Draw(img)
    rect(d, 1, 0, 1, 15, P["snowlit"])
    rect(d, 0, 13, 2, 15, P["snow"])
    return outline(img)


def head_icon(kind):
    """12x12 prompts over 林安's head: the alarm, the buttons to press, and how a press went."""
    img = canvas(12, 12)
    d = ImageDraw.Draw(img)
    if kind == "none":
        return img
    ring = {"ok": P["green4"], "miss": P["red2"], "alert": P["red3"]}.get(kind, P["snow"])
    d.ellipse([0, 0, 11, 11], fill=P["ink"], outline=ring)
    fg = P["snowlit"]
    if kind == "alert":
        rect(d, 5, 2, 6, 6, P["red3"])
        rect(d, 5, 8, 6, 9, P["red3"])
    elif kind == "left":
        d.polygon([(2, 6), (6, 2), (6, 9)], fill=fg)
        rect(d, 6, 5, 9, 6, fg)
    elif kind == "right":
        d.polygon([(9, 6), (5, 2), (5, 9)], fill=fg)
        rect(d, 2, 5, 5, 6, fg)
    elif kind == "hand":  # the survey button: an open hand pushing
        rect(d, 3, 5, 8, 9, fg)
        for x in (3, 5, 7):
            rect(d, x, 2, x, 5, fg)
        rect(d, 9, 6, 9, 7, fg)
    elif kind == "ok":
        d.line([(3, 6), (5, 8), (9, 3)], fill=P["green5"], width=2)
    elif kind == "miss":
        d.line([(3, 3), (8, 8)], fill=P["red3"], width=2)
        d.line([(8, 3), (3, 8)], fill=P["red3"], width=2)
    return img


def qte_sheet():
    sheet = Sheet("sprites/minigames/qte.png")
    sheet.row([("gauge", gauge(), None, None), ("gauge-green", zone(P["green2"], P["green4"], 16), None, None),
               ("gauge-green-lit", zone(P["green4"], P["green5"], 16), None, None),
               ("gauge-red", zone(P["red1"], P["red2"], 100), None, None), ("gauge-needle", needle(), None, None)])
    sheet.row([("head-" + k, head_icon(k), [6, 0], None)
               for k in ("none", "alert", "left", "right", "hand", "ok", "miss")])
    return sheet.write()


# ---------------------------------------------------------------- level props

def circuit_box(open_):
    img = canvas(20, 26)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 19, 25, P["grey1"])
    rect(d, 1, 1, 18, 24, P["grey2"])
    if open_:
        rect(d, 3, 3, 16, 22, P["green0"])
        for y in range(5, 21, 4):
            d.line([(5, y), (14, y)], fill=P["grey4"])
    else:
        rect(d, 3, 3, 16, 22, P["grey3"])
        d.polygon([(9, 7), (12, 7), (10, 12), (13, 12), (8, 19), (9, 13), (7, 13)], fill=P["red2"])  # the hazard bolt
    rect(d, 17, 11, 18, 14, P["grey4"])  # the latch
    return outline(img)


def boiler_door(open_):
    """The iron door of the boiler room: riveted plates, a heavy lock plate."""
    img = canvas(40, 68)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 39, 67, P["ink"])
    rect(d, 1, 1, 38, 67, P["grey1"])
    if open_:
        rect(d, 4, 4, 35, 67, P["ink"])
        rect(d, 4, 4, 9, 67, P["grey2"])  # the door swung in, seen edge on
        glow(img, 22, 60, 18, P["red1"], 0.25)  # the boiler's fire somewhere below
    else:
        rect(d, 4, 4, 35, 67, P["grey2"])
        for y in (6, 34, 62):
            for x in range(6, 35, 5):
                d.point((x, y), fill=P["grey4"])
        rect(d, 28, 32, 33, 42, P["grey3"])
        rect(d, 30, 36, 31, 38, P["ink"])
    return outline(img)


def lamp_glow():
    img = canvas(48, 40)
    glowing = canvas(48, 40, P["ink"][:3] + (0,))
    px = glowing.load()
    for y in range(40):
        for x in range(48):
            dist = ((x - 24) ** 2 + (y * 1.2) ** 2) ** 0.5 / 30
            if dist < 1:
                band = int((1 - dist) * 4) / 4
                px[x, y] = P["green4"][:3] + (int(90 * band),)
    img.alpha_composite(glowing)
    d = ImageDraw.Draw(img)
    rect(d, 20, 0, 27, 2, P["green5"])
    return img


def props_sheet():
    sheet = Sheet("sprites/minigames/props.png")
    sheet.row([("circuit-box-closed", circuit_box(False), None, None), ("circuit-box-open", circuit_box(True), None, None),
               ("boiler-door-closed", boiler_door(False), None, None), ("boiler-door-open", boiler_door(True), None, None),
               ("lamp-glow", lamp_glow(), [24, 40], None)])
    return sheet.write()


if __name__ == "__main__":
    preview(lock_sheet(), "minigames/lock.png", scale=4)
    preview(circuit_sheet(), "minigames/circuit.png", scale=4)
    preview(qte_sheet(), "minigames/qte.png", scale=4)
    preview(props_sheet(), "minigames/props.png", scale=4)
