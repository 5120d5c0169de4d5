"""Writes the east wing rooms level for one player (assets/scenes/rooms-level.json) and for two in split
screen (assets/scenes/rooms-level-two.json), with 周衡's animation clips, and the same level with 蝕者
hunting her through it (assets/scenes/rooms-level-hunt.json) with its clips under anim/rooms/.

Eight rooms joined by room doors that work both ways: the east wing corridor, the nurses' station and the
linen store behind it (the dead end), the back corridor, the kitchens and the boiler room, which leads
back up to the corridor, and the office off the back corridor, locked until its key is found, with a
ladder up to a loft and a crawl pipe from there into the kitchens (the pipe is a room of its own).

The things to examine: a note in the corridor and the office key in the nurses' station (talk objects),
the nurses' station light switch and its lamp to fill with oil, the linen store's wardrobe to hide in
and its can of oil, the office's locked door, ladder and pipe. Each room is its own stage, stacked ten units apart, so a camera in one room
never sees another. Each player has a perspective camera that follows it and a display of its own
(health, name, keys and the door hint over its head) bound to that camera, so in split screen each
display stays in its player's half. Run with /usr/bin/python3; the results are committed.
"""
import json
import os

import rooms_lighting

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

LIN_AN = "sprites/characters/lin-an.sheet.json"
LIN_AN_EXTRA = "sprites/characters/lin-an-extra.sheet.json"
ZHOU_HENG = "sprites/characters/zhou-heng.sheet.json"
PROPS = "sprites/props/props.sheet.json"
LEVEL_PROPS = "sprites/props/level-props.sheet.json"
UI = "sprites/ui/ui.sheet.json"

GROUND, WALL, SENSE = 12, 17, 22
PLAYER_LAYERS = (24, 25)
ONLY_LAYERS = (26, 27)  # "player-1-only", "player-2-only": what only that player's camera sees
PICTURE_H = 5.625
ROOM_SPACING = 10.0
# A vertical field of view of 8 degrees from 48 units away shows 6.7 units: the room's height, a little
# of the dark below it.
CAMERA_DISTANCE = 48.0
FIELD_OF_VIEW = 8.0

# name, title, picture, width in units, floor line in pixels above the picture's bottom edge.
ROOMS = [
    ("east-wing-corridor", "東翼走廊", "sprites/backgrounds/east-wing-corridor-01.png", 20, 33),
    ("nurses-station", "護理站", "sprites/backgrounds/nurses-station.png", 10, 30),
    ("linen-store", "被服間", "sprites/backgrounds/dark-room.png", 10, 24),
    ("back-corridor", "後走廊", "sprites/backgrounds/east-wing-corridor-02.png", 15, 33),
    ("kitchens", "廚房", "sprites/backgrounds/kitchens.png", 15, 33),
    ("boiler-room", "鍋爐室", "sprites/backgrounds/boiler-room.png", 10, 34),
    ("office", "辦公室", "sprites/backgrounds/dark-room.png", 10, 24),
    ("vent", "通風管", "sprites/backgrounds/dark-room.png", 8, 24),
]
# Door pairs: (room, x in it, room, x in it); each side leads to the other. Corridor doors stand in the
# frames the pictures already have; the others get a door picture.
DOOR_PAIRS = [
    ("east-wing-corridor", 74 / 32, "nurses-station", 1.2),
    ("east-wing-corridor", 264 / 32, "back-corridor", 54 / 32),
    ("east-wing-corridor", 484 / 32, "boiler-room", 1.2),
    ("nurses-station", 8.8, "linen-store", 1.2),
    ("back-corridor", 426 / 32, "kitchens", 1.2),
    ("kitchens", 13.8, "boiler-room", 8.8),
    ("back-corridor", 7.5, "office", 1.2),
]
# The office door is locked from the corridor side; its key lies in the nurses' station.
LOCKED = {("back-corridor", "office"): "office-key"}
FRAMED = {"east-wing-corridor", "back-corridor"}


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def origin_y(room):
    return [r[0] for r in ROOMS].index(room) * ROOM_SPACING


def floor_y(room):
    entry = next(r for r in ROOMS if r[0] == room)
    return origin_y(room) + entry[4] / 32


def sprite(ref, order=0, color=None):
    fields = {"sprite": ref, "orderInLayer": order}
    if color:
        fields["color"] = color
    return {"type": "SpriteRenderer", "fields": fields}


def rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "UIRect", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
                                        "anchoredPosition": position, "sizeDelta": size}}


def text(words, size, color="#DFE6F0FF", alignment=0):
    return {"type": "UIText", "fields": {"text": words, "fontSize": size, "alignment": alignment, "color": color,
                                        "raycastTarget": False}}


def image(ref=None, color=None, **more):
    fields = {"raycastTarget": False}
    if ref:
        fields["sprite"] = ref
    if color:
        fields["color"] = color
    fields.update(more)
    return {"type": "UIImage", "fields": fields}


def zhou_heng_controller():
    """周衡's pictures for every state the controller asks for; his sheet has standing and walking."""
    idle = ["idle-%d" % i for i in range(4)]
    walk = ["walk-%d" % i for i in range(8)]

    def clip(name, frames, fps, loop=True):
        keys = [{"time": round(i / fps, 4), "value": f} for i, f in enumerate(frames)]
        write("anim/rooms/zhou-heng-%s.clip.json" % name,
              {"name": name, "loop": loop, "length": round(len(frames) / fps, 4), "sheet": ZHOU_HENG,
               "tracks": [{"property": "sprite", "keys": keys}]})
        return "anim/rooms/zhou-heng-%s.clip.json" % name

    states = [("stand", clip("stand", idle, 4)), ("run", clip("run", walk, 16)),
              ("jump-up", clip("jump-up", ["walk-2"], 1, False)), ("jump-down", clip("jump-down", ["walk-6"], 1, False)),
              ("down", clip("down", ["idle-0"], 1, False)), ("duck", clip("duck", idle * 2, 16, False)),
              ("crawl", clip("crawl", walk, 5)), ("ladder", clip("ladder", ["idle-1", "idle-2"], 5)),
              ("hurt", clip("hurt", ["idle-3"], 2.5, False)), ("fall", clip("fall", ["idle-0"], 1, False)),
              ("push", clip("push", ["walk-1"], 1, False)), ("pull", clip("pull", ["walk-5"], 1, False)),
              ("push2", clip("push2", ["walk-1"], 1, False)), ("pull2", clip("pull2", ["walk-5"], 1, False)),
              ("HurtPull", clip("HurtPull", ["idle-3"], 1, False)), ("save", clip("save", ["idle-0"], 1, False))]
    write("anim/rooms/zhou-heng.controller.json",
          {"layers": [{"name": "Base", "default": "stand",
                       "states": [{"name": n, "clip": c} for n, c in states],
                       "transitions": [{"from": "hurt", "to": "stand", "exitTime": 1},
                                       {"from": "duck", "to": "stand", "exitTime": 1}]}]})


def room_objects():
    """The rooms with their pictures, floors, walls, doors and arrival points."""
    objects = []
    arrivals = {}
    for name, title, picture, width, floor_px in ROOMS:
        oy, floor = origin_y(name), floor_y(name)
        children = [
            {"name": "picture", "id": name + "-picture", "position": [width / 2, oy + PICTURE_H / 2, 1],
             "components": [sprite(picture, order=-10)]},
            # The dark under the floor line, so the view below a room is the building, not nothing.
            {"name": "underfloor", "position": [width / 2, oy - 1.5, 1.02], "scale": [width, 3, 1],
             "components": [sprite("templates/shapes/plain.png", order=-11, color="#070A12FF")]},
            {"name": "background", "position": [width / 2, oy + PICTURE_H / 2, 0]},
            {"name": "floor", "layer": GROUND, "position": [width / 2, floor - 0.25, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [width, 0.5]}}]},
            {"name": "wall-left", "layer": WALL, "position": [-0.25, oy + PICTURE_H / 2, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [0.5, PICTURE_H * 2]}}]},
            {"name": "wall-right", "layer": WALL, "position": [width + 0.25, oy + PICTURE_H / 2, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [0.5, PICTURE_H * 2]}}]},
            {"name": "units", "id": name + "-units"},
        ]
        objects.append({"name": name, "id": name, "children": children, "components": [
            {"type": "SmallScene", "fields": {"background": {"ref": name + "-picture"},
                                              "unitz": {"ref": name + "-units"}}}]})
        arrivals[name] = children
    for a, ax, b, bx in DOOR_PAIRS:
        for here, x, there, tx in ((a, ax, b, bx), (b, bx, a, ax)):
            arrival = "arrive-%s-from-%s" % (there, here)
            arrivals[there].append({"name": arrival, "id": arrival, "position": [tx, floor_y(there) + 0.02, 0]})
            fields = {"Target": {"ref": arrival}, "whenEnterSoundName": "audio/sfx/door-creak"}
            key = LOCKED.get((here, there))
            if key:
                fields.update({"Locked": True, "NeedItem": True, "NeedItemName": key,
                               "whenLockSoundName": "audio/sfx/door-slam", "whenDelockedSoundName": "audio/sfx/door-creak"})
            door = {"name": "door-to-" + there, "layer": SENSE, "position": [x, floor_y(here), 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [1.0, 1.6], "offset": [0, 0.8], "isTrigger": True}},
                {"type": "SurveyObject"},
                {"type": "SurveyObject_Door2", "fields": fields}]}
            if here not in FRAMED or key:
                door["children"] = [{"name": "door-picture", "position": [0, 0, 0.5],
                                     "components": [sprite(PROPS + "#door-closed", order=-5)]}]
            arrivals[here].append(door)
    room_things(arrivals)
    return objects


def examinable(name, room, x, width, height, behaviours, children=None, priority=0, y=None):
    """An object in `room` with a trigger area the characters examine, its SurveyObject first."""
    obj = {"name": name, "id": name, "layer": SENSE, "position": [x, floor_y(room) if y is None else y, 0],
           "components": [{"type": "BoxCollider", "fields": {"size": [width, height], "offset": [0, height / 2],
                                                            "isTrigger": True}},
                          {"type": "SurveyObject", "fields": {"Priority": priority}}] + behaviours}
    if children:
        obj["children"] = children
    return obj


def picture(name, ref, order, position=(0, 0, 0.4), active=True, scale=None, color=None):
    obj = {"name": name, "id": name, "position": list(position), "components": [sprite(ref, order=order, color=color)]}
    if not active:
        obj["active"] = False
    if scale:
        obj["scale"] = scale
    return obj


def talk(name, room, x, script, word, children):
    obj = examinable(name, room, x, 1.0, 1.4, [
        {"type": "SurveyObject_Talk", "fields": {"nameObject": {"ref": name}, "Talk": script}}], children)
    obj["components"][1]["fields"]["ShowEBoxText"] = word
    return obj


def room_things(children_of):
    """What there is to examine and use, room by room."""
    plain = "templates/shapes/plain.png"
    corridor, station, linen = "east-wing-corridor", "nurses-station", "linen-store"
    # A note pinned by the nurses' station door, and the office key in the station's drawer.
    children_of[corridor].append(talk("corridor-note", corridor, 6.0, "story/rooms/corridor-note.txt", "READ", [
        picture("corridor-note-paper", plain, -4, (0.5, 1.2, 0.4), scale=[0.3, 0.38, 1], color="#C9C2A8FF")]))
    children_of[station].append(talk("station-drawer", station, 5.0, "story/rooms/station-drawer.txt", "OPEN", [
        picture("station-drawer-glint", plain, -4, (0, 0.75, 0.4), scale=[0.12, 0.06, 1], color="#D8C48AFF")]))
    # The station's light switch and the ceiling lamp it works, and the oil lamp on the counter.
    lamp_light = {"name": "station-ceiling-light", "id": "station-ceiling-light", "active": False,
                  "position": [6.5, floor_y(station) + 3.2, -0.5], "components": [
                      {"type": "Light", "fields": {"lightType": 0, "color": "#B9E0B0FF", "intensity": 1.4,
                                                   "range": 6}}],
                  "children": [picture("station-ceiling-glow", plain, -6, (0, -1.4, 0.9), scale=[4.5, 3.4, 1],
                                       color="#8FD19A30")]}
    children_of[station].append(lamp_light)
    children_of[station].append(examinable("station-light-switch", station, 2.6, 0.8, 1.6, [
        {"type": "SurveyObject_LightSwitch", "fields": {"switchSound": "audio/sfx/light-switch",
                                                        "Lightz": [{"ref": "station-ceiling-light"}]}}],
        [picture("station-light-switch-picture", PROPS + "#light-switch-off", -3, (0, 1.1, 0.4))]))
    children_of[station].append({
        "name": "station-lamp", "id": "station-lamp", "layer": SENSE, "position": [7.6, floor_y(station), 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [0.8, 1.4], "offset": [0, 0.7], "isTrigger": True}},
                       {"type": "OilLamp", "fields": {"Light": {"ref": "station-lamp-lit"},
                                                      "fillSound": "audio/sfx/lamp-fill"}}],
        "children": [picture("station-lamp-unlit", PROPS + "#lamp-unlit", -2, (0, 0.9, 0.4)),
                     {"name": "station-lamp-lit", "id": "station-lamp-lit", "active": False,
                      "position": [0, 0.9, 0.3],
                      "components": [sprite(PROPS + "#lamp-lit", order=-1),
                                     {"type": "Light", "fields": {"color": "#FFC46BFF", "intensity": 1.2, "range": 3}}],
                      "children": [picture("station-lamp-glow", plain, -5, (0, 0.35, 0.2), scale=[1.6, 1.6, 1],
                                           color="#FFB85A38")]}]})
    # The linen store's wardrobe to hide in, and the can of oil on its shelf.
    children_of[linen].append(examinable("linen-wardrobe", linen, 4.5, 1.2, 1.8, [
        {"type": "SurveyObject_HideItem", "fields": {
            "DefensiveLKey": {"Cycle": 1, "AutoRefresh": False}, "OpenedObject": {"ref": "linen-wardrobe-open"},
            "openSound": "audio/sfx/wardrobe-open", "closeSound": "audio/sfx/wardrobe-close"}}],
        [picture("linen-wardrobe-closed", PROPS + "#wardrobe-closed", -3),
         picture("linen-wardrobe-open", PROPS + "#wardrobe-open", -2, (0, 0, 0.35), active=False)]))
    children_of[linen].append(examinable("linen-oil", linen, 7.0, 0.8, 1.2, [{"type": "SurveyObject_Oil"}],
                                         [picture("linen-oil-picture", PROPS + "#oil-can", -2)]))
    # The office: a ladder up to a loft, and on the loft the mouth of the crawl pipe.
    office, vent, kitchens = "office", "vent", "kitchens"
    loft_top = floor_y(office) + 2.4
    solid, trig = "office-loft-solid", "office-loft-trigger"
    children_of[office].append({"name": "office-loft", "layer": 10, "position": [7.5, loft_top, 0], "components": [
        {"type": "BoxCollider", "id": solid, "fields": {"size": [3.5, 0.1], "offset": [0, -0.05]}},
        {"type": "BoxCollider", "id": trig, "fields": {"size": [3.5, 0.9], "offset": [0, 0.3], "isTrigger": True}},
        {"type": "Ground", "fields": {"solidCollider": {"ref": solid}, "triggerCollider": {"ref": trig}}}],
        "children": [picture("office-loft-picture", LEVEL_PROPS + "#catwalk", -2, (0, 0, 0.4), scale=[3.5 / 3.0, 1, 1])]})
    ladder_bottom, ladder_top = floor_y(office), loft_top + 0.6
    children_of[office].append({
        "name": "office-ladder", "layer": SENSE, "position": [6.2, (ladder_bottom + ladder_top) / 2, 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [0.5, ladder_top - ladder_bottom], "isTrigger": True}},
                       {"type": "SurveyObject_Ladder"}],
        "children": [picture("office-ladder-picture", LEVEL_PROPS + "#ladder", -3,
                             (0, -(ladder_top - ladder_bottom) / 2, 0.45))]})
    children_of[office].append(examinable("office-pipe", office, 8.6, 1.0, 1.0, [
        {"type": "SurveyObject_VentilationPipeGate", "fields": {"aType": 0, "TargetPosition": {"ref": "vent-start"},
                                                                "TargetPlayerFaceTo": 1}}],
        [picture("office-pipe-mouth", plain, -3, (0, 0.35, 0.4), scale=[0.9, 0.7, 1], color="#1B2230FF")],
        y=loft_top))
    children_of[vent].append({"name": "vent-start", "id": "vent-start", "position": [0.8, floor_y(vent) + 0.02, 0]})
    children_of[vent].append({"name": "vent-ceiling", "layer": WALL, "position": [4, floor_y(vent) + 1.1, 0],
                              "components": [{"type": "BoxCollider", "fields": {"size": [8, 0.3]}},
                                             sprite(plain, order=-4, color="#0E121BFF")],
                              "scale": [1, 1, 1]})
    children_of[vent].append(examinable("vent-exit", vent, 7.2, 1.0, 0.9, [
        {"type": "SurveyObject_VentilationPipeGate", "fields": {"aType": 1, "TargetPosition": {"ref": "kitchens-from-vent"},
                                                                "TargetPlayerFaceTo": 1}}],
        [picture("vent-exit-grate", plain, -3, (0, 0.4, 0.4), scale=[0.8, 0.8, 1], color="#2A3344FF")]))
    children_of[kitchens].append({"name": "kitchens-from-vent", "id": "kitchens-from-vent",
                                  "position": [4.0, floor_y(kitchens) + 0.02, 0]})


def player(index, room, x):
    """A player controller standing in `room`, with its camera's display and the hint over its head."""
    names = ("Player", "Player2")
    sheet_controller = ("anim/player/player.controller.json", "anim/rooms/zhou-heng.controller.json")
    first_frame = (LIN_AN + "#idle-0", ZHOU_HENG + "#idle-0")
    tag = "p%d" % (index + 1)
    fields = {
        "PlayerIndex": index, "playerBody": {"ref": tag + "-body"}, "MainCollider": {"ref": tag + "-collider"},
        "xforce": 156, "yforce": 400, "fMaxForceSpeedX": 3, "walkSpeed": 0.6,
        "groundCheck": {"ref": tag + "-feet"}, "IsGroundOffset": [0.2, 0, 0], "distacne": 0.12,
        "groundLayer": (1 << GROUND) | (1 << 19) | (1 << 10),
        "KeyDownTimer": {"Cycle": 0.3}, "RollTimer": {"Cycle": 0.6}, "IgnoreSurveyTimer": {"Cycle": 0.25}, "rollDistance": 1.6, "RollSpeed": 5,
        "ClimbSpeed": 2.2, "HP": {"inside_v": 5, "min": 0, "max": 5}, "HpUpSpeed": 0.1,
        "IgnoreHurtTimer": {"Cycle": 1}, "HurtFlyingTimer": {"Cycle": 0.2},
        "aThreePartAniamtorController": {"Full": {"ref": tag + "-body-picture"}},
        "Top": {"ref": tag + "-head"}, "Bottom": {"ref": tag + "-feet"}, "UI": {"ref": tag + "-hud"},
        "EBox": {"ref": tag + "-ebox"}, "EBoxText": {"ref": tag + "-ebox-text"}, "EIcon": {"ref": tag + "-eicon"},
        "jumpUpSound": {"ref": tag + "-jump-sound"}, "jumpOnGroundSound": {"ref": tag + "-land-sound"},
        "HelpArea": {"ref": tag + "-help"}}
    return {
        "name": names[index], "id": tag, "layer": PLAYER_LAYERS[index], "parent": room + "-units",
        "position": [x, floor_y(room) + 0.02, 0],
        "components": [
            {"type": "Rigidbody", "id": tag + "-body", "fields": {"mass": 1, "gravityScale": 2, "freezeRotation": True}},
            {"type": "BoxCollider", "id": tag + "-collider", "fields": {"size": [0.5, 1.35], "offset": [0, 0.7],
                                                                     "friction": 0}},
            {"type": "PlayerControl", "fields": fields}],
        "children": [
            {"name": "Body", "id": tag + "-body-picture", "components": [
                sprite(first_frame[index], order=10), {"type": "Animator", "fields": {"controller": sheet_controller[index]}}]},
            player_sound(tag, "JumpSound", "-jump-sound", "audio/sfx/footstep-wood-01.ogg", 0.6),
            player_sound(tag, "LandSound", "-land-sound", "audio/sfx/footstep-tile-03.ogg", 0.8),
            {"name": "Feet", "id": tag + "-feet", "position": [0, 0.02, 0]},
            {"name": "Head", "id": tag + "-head", "position": [0, 1.45, 0]},
            # Where the partner helps this character up when it is down (left behind where it fell).
            {"name": "HelpArea", "id": tag + "-help", "active": False, "layer": SENSE, "components": [
                {"type": "BoxCollider", "fields": {"size": [1.6, 0.8], "offset": [0, 0.4], "isTrigger": True}},
                {"type": "SurveyObject"},
                {"type": "SurveyObject_PlayerLie", "fields": {"LiePlayer": {"ref": tag}, "NeedHelpTime": 3}}]}]}


def player_sound(tag, name, suffix, clip_path, volume):
    """A sound effect that follows the player: its own audio source, heard from where the player is."""
    return {"name": name, "id": tag + suffix, "components": [
        {"type": "AudioSource", "fields": {"clip": clip_path, "loop": False, "playOnAwake": False,
                                           "mixerGroup": "SFX", "volume": 1.0}},
        {"type": "ASound", "fields": {"mainTransform": {"ref": tag}, "volume": volume}}]}


def hud(index, camera_id):
    """One player's display, drawn in that player's view only: health, name, keys, the door hint."""
    tag = "p%d" % (index + 1)
    who = ("林安", "周衡")[index]
    keys = ("A D 走　空白 跳　W S 爬梯／蹲　E 調查", "← → 走　數字鍵0 跳　↑ ↓ 爬梯／蹲　數字鍵1 調查")[index]
    return {"name": "HUD-" + who, "id": tag + "-hud", "components": [
        {"type": "Canvas", "fields": {"sortOrder": 5, "scaleMode": 1, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0, "renderMode": 1, "worldCamera": {"ref": camera_id}}},
        {"type": "CharacterUI", "fields": {"playerIndex": index, "HPBar": {"ref": tag + "-hp"},
                                           "Keys": {"ref": tag + "-items"}}}],
        "children": [
            {"name": "Name", "components": [rect([0, 1], [0, 1], [0, 1], [24, -18], [120, 32]), text(who, 24)]},
            {"name": "HP-Back", "components": [rect([0, 1], [0, 1], [0, 1], [100, -26], [244, 18]),
                                               image(color="#17181CFF")]},
            {"name": "HP-Bar", "id": tag + "-hp", "components": [
                rect([0, 1], [0, 1], [0, 1], [102, -28], [240, 14]),
                image(color="#B8282AFF", fillMethod=1, fillAmount=1),
                {"type": "Bar", "fields": {"fillImage": {"ref": tag + "-hp"}, "TextFormat": ""}}]},
            {"name": "Keys", "components": [rect([0, 0], [0, 0], [0, 0], [24, 14], [900, 28]),
                                            text(keys, 18, "#8093B5FF")]},
            {"name": "Items", "id": tag + "-items", "components": [rect([0, 1], [0, 1], [0, 1], [24, -56], [300, 200])]},
            {"name": "EBox", "id": tag + "-ebox", "active": False, "components": [
                rect([0, 0], [0, 0], [0.5, 0], [0, 0], [120, 72]), image(UI + "#player-box"),
                {"type": "FollowInView", "fields": {"target": {"ref": tag + "-head"}, "worldOffset": [0, 0.35, 0]}}],
             "children": [
                 {"name": "EBoxText", "id": tag + "-ebox-text",
                  "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 6], [0, -12]), text("ENTER", 22, alignment=4)]},
                 {"name": "EIcon", "id": tag + "-eicon", "active": False,
                  "components": [rect([1, 1], [1, 1], [0.5, 0.5], [-4, -4], [28, 28]), image(UI + "#key-confirm")]}]}]}


def camera(name, index, room, x):
    """A player's perspective camera: it follows that player and sees the other player's display layer
    never."""
    mask = 0xFFFFFFFF & ~(1 << ONLY_LAYERS[1 - index])
    components = [
        {"type": "Camera", "fields": {"orthographic": False, "fieldOfView": FIELD_OF_VIEW, "nearClip": 1,
                                      "farClip": 200, "backgroundColor": "#070A12FF", "cullingMask": mask}},
        {"type": "CameraMove", "fields": {"playerIndex": index}},
        {"type": "WellCamera", "fields": {"originFoV": FIELD_OF_VIEW}},
        {"type": "CameraFit"}]
    if index == 0:
        components.append({"type": "AudioListener"})
    return {"name": name, "id": name, "position": [x, floor_y(room) + 0.7, -CAMERA_DISTANCE], "components": components}


def overlay(name, controller, color, stage_id, children=None, active=False):
    obj = {"name": name, "id": name, "active": active, "components": [
        {"type": "Canvas", "fields": {"sortOrder": 40, "scaleMode": 1, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0.5}},
        image(color=color),
        {"type": "Animator", "fields": {"controller": controller, "updateMode": 1}},
        {"type": "StageCommand", "id": stage_id}]}
    if children:
        obj["children"] = children
    return obj


GHOUL = "sprites/characters/shi-zhe.sheet.json"
TALLY = "sprites/ui/tally.sheet.json"
# 蝕者 starts in the boiler room; after a catch both are put back in the corridor, at its two ends.
GHOUL_ROOM, GHOUL_X = "boiler-room", 6.0
JUDGE_ROOM, PLAYER_BACK_X, GHOUL_BACK_X = "east-wing-corridor", 2.5, 18.5
HEARING = 8.0  # world units at which the heartbeat and the breathing fall silent


def ghoul_clips():
    """蝕者's pictures: standing listens, walking strides, and the catch plays once and holds."""
    def clip(name, frames, fps, loop=True):
        keys = [{"time": round(i / fps, 4), "value": f} for i, f in enumerate(frames)]
        path = "anim/rooms/shi-zhe-%s.clip.json" % name
        write(path, {"name": name, "loop": loop, "length": round(len(frames) / fps, 4), "sheet": GHOUL,
                     "tracks": [{"property": "sprite", "keys": keys}]})
        return path

    listen = ["listen-0", "listen-0", "listen-1", "listen-1", "idle-2", "idle-3"]
    write("anim/rooms/shi-zhe.controller.json", {"layers": [{"name": "Base", "default": "stand", "states": [
        {"name": "stand", "clip": clip("stand", listen, 3)},
        {"name": "walk", "clip": clip("walk", ["walk-%d" % i for i in range(6)], 6)}]}]})
    write("anim/rooms/shi-zhe-catch.controller.json", {"layers": [{"name": "Base", "default": "catch", "states": [
        {"name": "catch", "clip": clip("catch", ["catch-0", "catch-1", "catch-2"], 4, False)}]}]})


def positional_loop(name, clip, owner, volume):
    return {"name": name, "id": name, "components": [
        {"type": "AudioSource", "fields": {"clip": clip, "loop": True, "playOnAwake": True, "mixerGroup": "SFX"}},
        {"type": "ASound", "fields": {"mainTransform": {"ref": owner}, "volume": volume}}]}


def tally_screen():
    """The tally of catches: ten scratches over their grooves, the newest fading in, then E to go on."""
    marks, grooves = [], []
    for i in range(10):
        x = (i - 4.5) * 56
        grooves.append({"name": "groove-%d" % (i + 1), "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, 10], [48, 176]), image(TALLY + "#groove")]})
        marks.append({"name": "mark-%d" % (i + 1), "id": "tally-mark-%d" % (i + 1), "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, 10], [48, 176]), image(TALLY + "#mark-%d" % i)]})
    return {"name": "Tally", "id": "tally", "active": False, "components": [
        {"type": "Canvas", "fields": {"sortOrder": 45, "scaleMode": 1, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0.5}},
        image(color="#050609FF"),
        {"type": "TipGame1Sign", "id": "tally-sign", "fields": {
            "imagez": [{"ref": "tally-mark-%d" % (i + 1)} for i in range(10)]}}],
        "children": grooves + marks + [
            {"name": "Words", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 170], [800, 60]),
                                             text("被抓住的次數", 32, "#B8404AFF", alignment=4)]},
            {"name": "Hint", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -170], [800, 40]),
                                            text("按 E 繼續", 22, "#8093B5FF", alignment=4)]}]}


def ghoul_things(objects):
    """蝕者 hunting her through the rooms: it walks from door to door towards her, screams coming through
    one, rests 3 s after every 5 s of walking, cannot see into hiding places, and catches her at arm's
    length. Then the kill, a black screen, the tally, and both are put back at the corridor's two ends
    before a short story lets the hunt start over. It walks on the doors' floor line: a room clamp would
    hold it at the picture's bottom edge, out of reach of every door."""
    def room(name):
        return next(o for o in objects if o.get("name") == name)

    def children(name, *more):
        room(name)["children"].extend(more)

    def units(name):
        return next(c for c in room(name)["children"] if c["name"] == "units").setdefault("children", [])

    units(GHOUL_ROOM).append({
        "name": "蝕者", "id": "ghoul", "position": [GHOUL_X, floor_y(GHOUL_ROOM), 0], "components": [
            sprite(GHOUL + "#listen-0", order=9),
            {"type": "Animator", "id": "ghoul-animator", "fields": {"controller": "anim/rooms/shi-zhe.controller.json"}},
            {"type": "Ghoul", "fields": {
                "animator": {"ref": "ghoul-animator"},
                "ex": {"ref": "ghoul-kill"}, "resetPosition": {"ref": "ghoul-back"},
                "playerOriginPosition": {"ref": "player-back"}, "judgeSmallScene": {"ref": JUDGE_ROOM},
                "resetStory": "story/rooms/ghoul-reset.txt", "C1_G_scream": {"ref": "ghoul-scream"},
                "playerBreath": {"ref": "ghoul-heartbeat"}, "standWalk": {"ref": "ghoul-breath"},
                "signTip": {"ref": "tally-sign"}}}],
        "children": [
            {"name": "scream", "id": "ghoul-scream-object", "components": [
                {"type": "AudioSource", "fields": {"clip": "audio/sfx/ghoul-scream.ogg", "mixerGroup": "SFX"}},
                {"type": "ASound", "id": "ghoul-scream", "fields": {"startOnActivate": False,
                                                                    "mainTransform": {"ref": "ghoul"}}}]},
            positional_loop("ghoul-heartbeat", "audio/sfx/heartbeat-loop.ogg", "ghoul", 1.0),
            positional_loop("ghoul-breath", "audio/sfx/ghoul-breath-loop.ogg", "ghoul", 0.7)]})
    # The kill: 蝕者 over her, put where it caught her; the sting plays as it shows.
    children(GHOUL_ROOM, {"name": "蝕者-處刑", "id": "ghoul-kill", "active": False,
                          "position": [GHOUL_X, floor_y(GHOUL_ROOM), 0], "components": [
        sprite(GHOUL + "#catch-0", order=12),
        {"type": "Animator", "fields": {"controller": "anim/rooms/shi-zhe-catch.controller.json"}},
        {"type": "AudioSource", "fields": {"clip": "audio/sfx/catch-sting.ogg", "playOnAwake": True,
                                           "mixerGroup": "SFX"}}]})
    children(JUDGE_ROOM,
             {"name": "player-back", "id": "player-back", "position": [PLAYER_BACK_X, floor_y(JUDGE_ROOM) + 0.02, 0]},
             {"name": "ghoul-back", "id": "ghoul-back", "position": [GHOUL_BACK_X, floor_y(JUDGE_ROOM), 0]})

    # The black between the catch and the tally: a screen overlay the game system snaps on and off.
    objects.append({"name": "GhoulBlack", "components": [
        {"type": "Canvas", "fields": {"sortOrder": 44, "scaleMode": 1, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0.5}},
        image(color="#00000000"),
        {"type": "Animator", "id": "ghoul-black", "fields": {"controller": "templates/fade.controller.json",
                                                            "updateMode": 1}}]})
    room("GameSystem")["components"][0]["fields"]["animator"] = {"ref": "ghoul-black"}
    objects.append(tally_screen())
    if not any(o.get("name") == "Story" for o in objects):
        objects.append({"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}}]})
        objects.append({"template": "templates/dialogue/big-dialogue.json", "id": "runner"})
    if not any(c.get("type") == "Sound" for o in objects for c in o.get("components", [])):
        objects.append({"name": "Sound", "components": [{"type": "Sound", "fields": {"maxDistance": HEARING}}]})


def scene(two_players, hunt=False):
    start_room, start_x = "east-wing-corridor", 4.0
    objects = [
        {"name": "GameClock", "components": [{"type": "GameTimer"}]},
        {"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {"ep": 1, "type": 1}}]},
        {"name": "GameManager", "components": [
            {"type": "GameManager", "fields": {
                "mode": 1 if two_players else 0, "runMode": 2, "aStageCommand": {"ref": "black-relay"},
                "DieCanvas": {"ref": "DieCanvas"}, "BlackCanvas": {"ref": "BlackCanvas"},
                "StartCanvas": {"ref": "StartCanvas"}, "NowPlayer": {"ref": "p1"}, "PlayerWoman": {"ref": "p1"},
                "PlayerMan": {"ref": "p2" if two_players else "p1"}, "gameOverTimer": {"need": 1.5},
                "SaveUI": {"ref": "SaveUI"}}},
            {"type": "QIVStartHandle"}]},
    ]
    rooms = room_objects()
    rooms_lighting.light_rooms(rooms, floor_y)
    objects += rooms + rooms_lighting.managers()
    objects.append({"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}}]})
    objects.append({"template": "templates/dialogue/big-dialogue.json", "id": "runner"})
    players = [player(0, start_room, start_x)]
    cameras = [camera("CameraDown", 0, start_room, start_x)]
    huds = [hud(0, "CameraDown")]
    if two_players:
        players.append(player(1, start_room, start_x + 2))
        huds.append(hud(1, "CameraUp"))
    # The upper camera is there in both: in a one-player game it finds no second player and rests.
    cameras.append(camera("CameraUp", 1, start_room, start_x + 2))
    for p in players:
        rooms_lighting.light_player(p, p["id"])
    for c in cameras:
        rooms_lighting.camera_effects(c, story_effects=c["name"] == "CameraDown")
    objects += cameras + huds
    objects.append({"name": "Views", "components": [
        {"type": "ViewManager", "fields": {"up": {"ref": "CameraUp"}, "down": {"ref": "CameraDown"},
                                           "wellCameraUp": {"ref": "CameraUp"}, "wellCameraDown": {"ref": "CameraDown"},
                                           "Type_": 1}}]})
    # Players go under their rooms' units; the scene file lists them at the top and parents them here.
    for p in players:
        parent = p.pop("parent")
        room = next(o for o in objects if o.get("name") == parent.replace("-units", ""))
        units = next(c for c in room["children"] if c["name"] == "units")
        units.setdefault("children", []).append(p)
    die_words = [
        {"name": "Words", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 20], [800, 80]),
                                         text("你倒下了", 48, alignment=4)]},
        {"name": "Hint", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -50], [800, 40]),
                                        text("按 E 從存檔繼續", 22, "#8093B5FF", alignment=4)]}]
    objects.append(overlay("StartCanvas", "anim/player/opening.controller.json", "#000000FF", "start-relay"))
    objects.append(overlay("BlackCanvas", "anim/player/black.controller.json", "#00000000", "black-relay"))
    objects.append(overlay("DieCanvas", "anim/player/die.controller.json", "#3D0A0E00", "die-relay", die_words))
    objects.append({"name": "SaveUI", "id": "SaveUI", "active": False, "components": [
        {"type": "Canvas", "fields": {"sortOrder": 30, "scaleMode": 1, "referenceResolution": [1280, 720]}}],
        "children": [{"name": "Lamp", "components": [rect([1, 0], [1, 0], [1, 0], [-24, 20], [48, 48]),
                                                      image(PROPS + "#save-lamp-lit")]}]})
    if hunt:
        ghoul_things(objects)
    name = "rooms-level-hunt" if hunt else "rooms-level-two" if two_players else "rooms-level"
    write("scenes/%s.json" % name, {"objects": objects})


def main():
    rooms_lighting.anims(write)
    zhou_heng_controller()
    scene(False)
    scene(True)
    ghoul_clips()
    scene(False, hunt=True)


if __name__ == "__main__":
    main()
