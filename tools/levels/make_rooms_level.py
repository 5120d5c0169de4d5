"""Writes the east wing rooms level for one player (assets/scenes/rooms-level.json) and for two in split
screen (assets/scenes/rooms-level-two.json), with 周衡's animation clips.

Six rooms joined by room doors that work both ways: the east wing corridor, the nurses' station and the
linen store behind it (the dead end), the back corridor, the kitchens and the boiler room, which leads
back up to the corridor. Each room is its own stage, stacked ten units apart, so a camera in one room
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
]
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
            door = {"name": "door-to-" + there, "layer": SENSE, "position": [x, floor_y(here), 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [1.0, 1.6], "offset": [0, 0.8], "isTrigger": True}},
                {"type": "SurveyObject_Door2", "fields": {"Target": {"ref": arrival},
                                                          "whenEnterSoundName": "audio/sfx/door-creak"}}]}
            if here not in FRAMED:
                door["children"] = [{"name": "door-picture", "position": [0, 0, 0.5],
                                     "components": [sprite(PROPS + "#door-closed", order=-5)]}]
            arrivals[here].append(door)
    return objects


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
        "KeyDownTimer": {"Cycle": 0.3}, "RollTimer": {"Cycle": 0.6}, "rollDistance": 1.6, "RollSpeed": 5,
        "ClimbSpeed": 2.2, "HP": {"inside_v": 5, "min": 0, "max": 5}, "HpUpSpeed": 0.1,
        "IgnoreHurtTimer": {"Cycle": 1}, "HurtFlyingTimer": {"Cycle": 0.2},
        "aThreePartAniamtorController": {"Full": {"ref": tag + "-body-picture"}},
        "Top": {"ref": tag + "-head"}, "Bottom": {"ref": tag + "-feet"}, "UI": {"ref": tag + "-hud"},
        "EBox": {"ref": tag + "-ebox"}, "EBoxText": {"ref": tag + "-ebox-text"}, "EIcon": {"ref": tag + "-eicon"},
        "jumpUpSound": {"ref": tag + "-jump-sound"}, "jumpOnGroundSound": {"ref": tag + "-land-sound"}}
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
            {"name": "Head", "id": tag + "-head", "position": [0, 1.45, 0]}]}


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
    keys = ("A D 走　空白 跳　S 蹲　E 開門", "← → 走　數字鍵0 跳　↓ 蹲　數字鍵1 開門")[index]
    return {"name": "HUD-" + who, "id": tag + "-hud", "components": [
        {"type": "Canvas", "fields": {"sortOrder": 5, "scaleMode": 1, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0, "renderMode": 1, "worldCamera": {"ref": camera_id}}},
        {"type": "CharacterUI", "fields": {"playerIndex": index, "HPBar": {"ref": tag + "-hp"}}}],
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


def scene(two_players):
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
    name = "rooms-level-two" if two_players else "rooms-level"
    write("scenes/%s.json" % name, {"objects": objects})


def main():
    rooms_lighting.anims(write)
    zhou_heng_controller()
    scene(False)
    scene(True)


if __name__ == "__main__":
    main()
