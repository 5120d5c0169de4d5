"""Building blocks for the mini-games' scene files: interface objects, clips and controllers, and the
three mini-game templates (the boiler-room door lock, the corridor's circuit box, the boiler's pressure
valve). Used by make_boiler_works.py and make_ghoul_grab.py; run with /usr/bin/python3."""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
import minigame_design as D  # noqa: E402

LOCK = "sprites/minigames/lock.sheet.json"
CIRCUIT = "sprites/minigames/circuit.sheet.json"
QTE = "sprites/minigames/qte.sheet.json"
PROPS = "sprites/minigames/props.sheet.json"
S = D.SCALE


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_text(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def clip(rel, length, tracks=(), events=(), loop=False, sheet=None):
    data = {"name": os.path.basename(rel).split(".")[0], "loop": loop, "length": length, "tracks": list(tracks)}
    if sheet:
        data["sheet"] = sheet
    if events:
        data["events"] = list(events)
    write(rel, data)
    return rel


def controller(rel, states, default=None, transitions=()):
    layer = {"name": "Base", "states": [{"name": n, "clip": c} if c else {"name": n} for n, c in states]}
    if default:
        layer["default"] = default
    if transitions:
        layer["transitions"] = list(transitions)
    write(rel, {"layers": [layer]})
    return rel


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                             "anchoredPosition": [0, 0]}}
    return {"type": "UIRect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                         "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def image(sprite=None, color=None):
    fields = {"raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    return {"type": "UIImage", "fields": fields}


def text(words, size, color="#DFE6F0FF", alignment=4):
    return {"type": "UIText", "fields": {"text": words, "fontSize": size, "alignment": alignment, "color": color,
                                         "raycastTarget": False}}


def obj(name, components, children=(), oid=None, active=True, tag=None):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if oid is not None:
        o["id"] = oid
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def canvas(order=40):
    return {"type": "Canvas", "fields": {"sortOrder": order, "scaleMode": 1, "referenceResolution": [1280, 720],
                                         "matchWidthOrHeight": 0.5}}


def dim(alpha="C8"):
    return obj("Dim", [rect(None, stretch=True), image(color="#070A12" + alpha)])


def hint_line(words, y=-300):
    return obj("Hint", [rect((1100, 40), (0, y)), text(words, 22, "#8093B5FF")])


# ---------------------------------------------------------------- the boiler-room door lock

def lock_template():
    """The lock of the boiler-room door as an interface over the level: five pins, three picks."""
    pins, teams = [], []
    for i, kind in enumerate(D.LOCK_PIN_TYPES):
        x = D.LOCK_PIN_X0 + D.LOCK_PIN_STEP * i
        height = D.LOCK_TYPES[kind]
        pins.append(obj("Pin%d-Key" % i, [rect((12, D.key_pin_length(height)), (x, 0), (0, 0), (0.5, 1)),
                                          image(LOCK + "#pin-key-%d" % height)], oid="key%d" % i))
        pins.append(obj("Pin%d-Driver" % i, [rect((12, 40), (x, 0), (0, 0), (0.5, 0)), image(LOCK + "#pin-driver")],
                        oid="driver%d" % i))
        pins.append(obj("Pin%d-Set" % i, [rect((24, 12), (x, D.LOCK_MARKER_Y), (0, 0)), image(LOCK + "#pin-set")],
                        oid="set%d" % i, active=False))
        teams.append({"down": {"ref": "key%d" % i}, "up": {"ref": "driver%d" % i}, "locked": {"ref": "set%d" % i}})
    picks, tools = [], []
    for i, name in enumerate(D.LOCK_PICK_NAMES):
        picks.append(obj("Pick-" + name, [rect((448, 24), (D.LOCK_PICK_X, D.LOCK_PICK_REST_Y), (0, 0), (0, 0)),
                                           image(LOCK + "#pick-" + name)], oid="pick%d" % i, active=i == 0))
        tools.append({"tool": {"ref": "pick%d" % i}, "effectIndex": D.LOCK_PICKS[i]})
    types = [{"down": LOCK + "#pin-key-%d" % h, "up": LOCK + "#pin-driver", "lockHeight": h,
              "offsetYPosition": D.key_pin_offset(h)} for h in D.LOCK_TYPES]
    panel = obj("Panel", [rect(D.LOCK_PANEL, (0, 10))],
                # The picks pass behind the pins: a pin a pick does not lift hangs in front of its shaft.
                [obj("Body", [rect(None, stretch=True), image(LOCK + "#lock-body")])] + picks + pins)
    lock = {"type": "LockGame", "fields": {
        "wantToolIndex": list(range(len(tools))), "wantTeamType": D.LOCK_PIN_TYPES, "toolLib": tools,
        "lockTypeList": types, "teams": teams, "unit": D.LOCK_UNIT, "spaceX": D.LOCK_PIN_STEP / D.LOCK_UNIT,
        "upHeight": 2, "heightMax": 7, "originDownPosition": [D.LOCK_PIN_X0, 0, 0],
        "originUpPosition": [D.LOCK_PIN_X0, 0, 0], "lockedYPosition": D.LOCK_MARKER_Y,
        "NYPosition": D.LOCK_PICK_REST_Y, "downCDTimer": {"need": 0.6}, "moveOneUnitSecond": 0.05,
        "pixelScale": S, "pushSound": "audio/sfx/lock-pick-push", "setSound": "audio/sfx/lock-pin-set",
        "stepSound": "audio/sfx/lock-pick-step", "openSound": "audio/sfx/lock-open"}}
    root = obj("鍋爐房門鎖", [canvas(), lock],
               [dim(), obj("Title", [rect((900, 60), (0, 250)), text("鍋爐房的門鎖", 34)]), panel,
                obj("Legend", [rect((900, 36), (0, -190)),
                               text("讓每一根鎖針停在分界線上：亮起綠燈就是卡住了", 22, "#8093B5FF")]),
                hint_line("左右（A／D、方向鍵）換撬片　　觀察鍵（E／手把 X）往上推")], active=False)
    write("templates/minigames/boiler-door-lock.json", {"objects": [root]})


# ---------------------------------------------------------------- the corridor's circuit box

def circuit_template(end_story):
    """The circuit box that brings the corridor's lights back: three columns of five tiles."""
    col_x = [200 - D.CIRCUIT_STEP, 200, 200 + D.CIRCUIT_STEP]
    row_y = [280 + (r - 2) * D.CIRCUIT_STEP for r in range(5)]
    names = D.circuit_sprite_names()
    markers = []
    for r in range(5):
        for c in range(3):
            markers.append(obj("Pos-%d" % (r * 3 + c), [rect((D.CIRCUIT_TILE, D.CIRCUIT_TILE), (col_x[c], row_y[r]), (0, 0))],
                               oid="pos%d" % (r * 3 + c)))
    mid = row_y[2]
    left_gap = col_x[0] - D.CIRCUIT_TILE // 2
    gaps = [(col_x[i] + col_x[i + 1]) / 2 for i in range(2)]
    right_edge = col_x[2] + D.CIRCUIT_TILE // 2

    def wire(name, x0, x1, y, vertical=False):
        size = (8, abs(x1 - x0)) if vertical else (abs(x1 - x0), 8)
        centre = (x0, (x1 + x0) / 2) if vertical else ((x0 + x1) / 2, y)
        return obj(name, [rect(size, centre, (0, 0)), image(CIRCUIT + ("#wire-v-lit" if vertical else "#wire-h-lit"))],
                   oid=name, active=False)

    wires = [
        wire("wire0", 0, left_gap, row_y[3]),                    # a lead to the top rows (unused by this answer)
        wire("wire1", -40, left_gap, mid),                       # breaker to the first column
        wire("wire2", gaps[0] - 4, gaps[0] + 4, row_y[1]),
        wire("wire3", gaps[0] - 4, gaps[0] + 4, mid),            # first to second column
        wire("wire4", gaps[1] - 4, gaps[1] + 4, row_y[3]),
        wire("wire5", gaps[1] - 4, gaps[1] + 4, mid),            # second to third column
        wire("wire6", right_edge, 400, mid),                     # out of the board
        wire("wire7", right_edge, 400, row_y[1]),
        wire("wire8", 400, 456, mid),                            # on to the corridor's lamp
        wire("wire9", 400, 456, row_y[3]),
        obj("wire10", [rect((72, 64), (490, mid), (0, 0)), image(CIRCUIT + "#circuit-lamp-lit")], oid="wire10",
            active=False),                                       # the lamp lit
    ]
    template = obj("TileTemplate", [rect((D.CIRCUIT_TILE, D.CIRCUIT_TILE), (0, 0), (0, 0)), image()], oid="tile-template",
                   active=False)
    board = obj("Board", [rect((400, 560), (-60, -10)), image(CIRCUIT + "#circuit-panel")], [
        obj("LiveRow", [rect((364, 112), (200, mid), (0, 0)), image(CIRCUIT + "#circuit-live-row")]),
        obj("Breaker", [rect((64, 80), (-60, mid), (0, 0)), image(CIRCUIT + "#circuit-breaker")]),
        obj("Lamp", [rect((72, 64), (490, mid), (0, 0)), image(CIRCUIT + "#circuit-lamp-dark")], oid="topic"),
        obj("Tiles", [rect(None, stretch=True)], [template] + markers, oid="tiles"),
        obj("Arrow", [rect((112, 112), (col_x[1], mid), (0, 0)), image(CIRCUIT + "#circuit-select")], oid="arrow"),
    ] + wires)
    win = controller("anim/minigames/circuit-win.controller.json", [
        ("none", None),
        ("win", clip("anim/minigames/circuit-win.clip.json", 1.6,
                     tracks=[{"property": "color", "path": "Board/LiveRow",
                              "keys": [{"time": 0, "value": "#FFFFFFFF"}, {"time": 0.3, "value": "#C3D98CFF"},
                                       {"time": 1.6, "value": "#86AD6BFF"}]}],
                     events=[{"time": 0.3, "method": "AnimatoeShowConnectWin"}, {"time": 1.6, "method": "AnimatorOver"}])),
    ], default="none")
    game = {"type": "SmallGame1_ConnectedCircuit", "fields": {
        "avgStartData": {"story": end_story}, "Connectorz": [{"ref": "wire%d" % i} for i in range(D.CIRCUIT_WIRES)],
        "CorrectAnswer": D.CIRCUIT_ANSWER, "ImageElement": {"ref": "tiles"}, "ImageTemplate": {"ref": "tile-template"},
        "SpriteSet": [CIRCUIT + "#" + n for n in names], "SetPositionObject": [{"ref": "pos%d" % k} for k in range(15)],
        "PlayerArrow": {"ref": "arrow"}, "PlayerArrowIndex": 1, "Speed": 520, "PlayerArrowSpeed": 1400,
        "RandomStrength": 10, "Topic": CIRCUIT + "#circuit-lamp-dark", "TopicObject": {"ref": "topic"},
        "WinAnimator": {"ref": "circuit-root"}, "turnSound": "audio/sfx/circuit-turn",
        "stepSound": "audio/sfx/circuit-step", "winSound": "audio/sfx/circuit-power", "stopSound": "audio/sfx/circuit-spark"}}
    root = obj("走廊配電箱", [canvas(), game, {"type": "Animator", "fields": {"controller": win}}],
               [dim("B0"), obj("Title", [rect((900, 50), (0, 315)), text("走廊的配電箱", 30)]), board,
                obj("Legend", [rect((360, 200), (400, 40)),
                               text("轉動每一欄，讓中間那一列從左到右接成「1－3－5」，電才送得出去。", 22,
                                    "#8093B5FF", alignment=0)]),
                hint_line("左右選欄　　上下（W／S、方向鍵、手把）轉動　　觀察鍵（E／手把 X）離開", -330)],
               oid="circuit-root", active=False)
    write("templates/minigames/corridor-circuit.json", {"objects": [root]})


# ---------------------------------------------------------------- the boiler's pressure valve

def valve_template():
    """A timing bar: stop the gauge's needle in the green and the valve turns tight."""
    green = controller("anim/minigames/gauge-green.controller.json", [
        ("none", clip("anim/minigames/gauge-green-none.clip.json", 0.1,
                      tracks=[{"property": "color", "keys": [{"time": 0, "value": "#FFFFFFFF"}]}])),
        ("green", clip("anim/minigames/gauge-green.clip.json", 0.8,
                       tracks=[{"property": "color", "keys": [{"time": 0, "value": "#FFFFFFFF"}, {"time": 0.2, "value": "#C3D98CFF"},
                                                              {"time": 0.4, "value": "#FFFFFFFF"}, {"time": 0.6, "value": "#C3D98CFF"}]}],
                       events=[{"time": 0.8, "method": "AnimatorGreen"}])),
    ], default="none")
    red = controller("anim/minigames/gauge-red.controller.json", [
        ("none", clip("anim/minigames/gauge-red-none.clip.json", 0.1,
                      tracks=[{"property": "alpha", "keys": [{"time": 0, "value": 0}]}])),
        ("red", clip("anim/minigames/gauge-red.clip.json", 0.8,
                     tracks=[{"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 0.9},
                                                            {"time": 0.8, "value": 0.5}]}],
                     events=[{"time": 0.8, "method": "AnimatorRed"}])),
    ], default="none")
    gauge = obj("Gauge", [rect((416, 56), (0, -40))], [
        obj("Face", [rect(None, stretch=True), image(QTE + "#gauge")]),
        obj("Red", [rect((400, 32), (208, 28), (0, 0)), image(QTE + "#gauge-red", "#FFFFFF00"),
                    {"type": "Animator", "fields": {"controller": red, "updateMode": 1}},
                    {"type": "QTEAnimatorRed", "fields": {"aQTEGame": {"ref": "valve-root"}}}], oid="red"),
        obj("Green", [rect((64, 32), (300, 28), (0, 0)), image(QTE + "#gauge-green"),
                      {"type": "Animator", "fields": {"controller": green, "updateMode": 1}},
                      {"type": "QTEAnimatorGreen", "fields": {"aQTEGame": {"ref": "valve-root"}}}], oid="green",
            tag="qte-area"),
        obj("LeftEnd", [rect((4, 4), (12, 28), (0, 0))], oid="left"),
        obj("RightEnd", [rect((4, 4), (404, 28), (0, 0))], oid="right"),
        obj("Needle", [rect((12, 64), (12, 28), (0, 0)), image(QTE + "#gauge-needle"),
                       {"type": "QTEBar", "fields": {"aQTEGame": {"ref": "valve-root"}}}], oid="needle"),
        obj("J", [rect((120, 40), (208, 90), (0, 0)), text("J／RB", 26, "#C3D98CFF")], oid="j", active=False),
    ])
    game = {"type": "QTEGame", "fields": {
        "Bar": {"ref": "needle"}, "Left": {"ref": "left"}, "Right": {"ref": "right"}, "GreenArea": {"ref": "green"},
        "RedArea": {"ref": "red"}, "J": {"ref": "j"}, "LoseTimeTrigger": 6, "Speed": 3.2, "resultKey": "壓力閥-轉緊了",
        "pressSound": "audio/sfx/valve-turn", "loseSound": "audio/sfx/steam-burst"}}
    root = obj("壓力閥", [canvas(), game],
               [dim("80"), obj("Title", [rect((900, 50), (0, 80)), text("壓力閥", 30)]), gauge,
                hint_line("指針在綠色裡時按攻擊鍵（J／手把 RB）轉緊閥門", -130)], oid="valve-root", active=False)
    write("templates/minigames/pressure-valve.json", {"objects": [root]})
