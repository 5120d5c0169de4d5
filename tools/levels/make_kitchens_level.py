"""Writes the chapter-two monster scenes with their animations.

- kitchens-escape: 林安 alone (the simple player: a/d, e) in three rooms in a row, the kitchens, the
  scullery and the stairs down to the boiler room. 鼠王 surges out of the kitchen drain behind her and
  runs at her; she escapes by running through the doorways on the right. Coming into the scullery, the
  rats burst through behind her, faster (a RatKingSpot); on the stairs they fall back (CloseRatKing).
  Caught, the screen goes black and the scene starts again.
- boiler-room-mimic: the two-player boiler-room level (make_two_player_level.py's boiler-room-two) with
  擬物, a crate in the corridor that is not one, and the face in the boiler-room window, shown once.
Run with /usr/bin/python3 after make_two_player_level.py; the results are committed.
"""
import copy
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
ANIM = "anim/kitchens"
LIN_AN = "sprites/characters/lin-an.sheet.json"
RAT_KING = "sprites/characters/rat-king.sheet.json"
MIMIC = "sprites/characters/mimic.sheet.json"
FACE = "sprites/ui/jump-face.sheet.json"
GROUND, MONSTER, SENSE, PLAYER1 = 12, 13, 22, 24
PICTURE_H = 5.625
# name, title, picture, width in units, floor line in pixels above the picture's bottom edge. The rooms
# stand in a row with their floors on y = 0, each one's left edge where the one before it ends.
ROOMS = [
    ("kitchens", "廚房", "sprites/backgrounds/kitchens.png", 15, 33),
    ("scullery", "洗碗間", "sprites/backgrounds/dark-room.png", 10, 24),
    ("stairs-down", "往鍋爐室的樓梯", "sprites/backgrounds/boiler-room.png", 10, 34),
]
DRAIN_X = 8.0           # the kitchen floor drain the rats come up through (256 px into the picture)
START_X = 9.6           # where she stands when the floor gives way behind her
PLAYER_SPEED = 2.0      # she runs
KING_SPEED = 1.5        # the rats in the kitchens
SPOT_SPEED = 1.8        # the rats that burst into the scullery after her
DOORWAY_IN = 0.7        # a doorway stands this far before a room's right edge
ARRIVE_IN = 1.2         # and she comes out this far into the next room


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def sprite_clip(name, sheet, frames, fps, loop=True, events=None):
    keys = [{"time": round(i / fps, 4), "value": f} for i, f in enumerate(frames)]
    # A clip lasts to its last frame's end, or to a later event.
    length = max([len(frames) / fps] + [e["time"] for e in events or []])
    data = {"name": name, "loop": loop, "length": round(length, 4), "sheet": sheet,
            "tracks": [{"property": "sprite", "keys": keys}]}
    if events:
        data["events"] = events
    rel = "%s/%s.clip.json" % (ANIM, name)
    write(rel, data)
    return rel


def controllers():
    show = sprite_clip("rk-show01", RAT_KING, ["show-%d" % i for i in range(6)] + ["stand-0"], 5, loop=False,
                       events=[{"time": 1.3, "method": "startToRun"}])
    run = sprite_clip("rk-run01", RAT_KING, ["run-%d" % i for i in range(4)], 10)
    # The grab lands on its fourth frame.
    grab = sprite_clip("rk-catch00", RAT_KING, ["grab-%d" % i for i in range(5)], 8, loop=False,
                       events=[{"time": 0.375, "method": "catchPlayer"}])
    hold = sprite_clip("rk-catch02", RAT_KING, ["hold-%d" % i for i in range(3)], 3, loop=False)
    stand = sprite_clip("rk-stand01", RAT_KING, ["stand-0", "stand-1"], 4)
    write(ANIM + "/rat-king.controller.json", {
        "parameters": [{"name": "walk", "type": "bool"}, {"name": "toCatch", "type": "bool"}],
        "layers": [{"name": "Base", "default": "RK-show01", "states": [
            {"name": "RK-show01", "clip": show}, {"name": "RK-run01", "clip": run},
            {"name": "RK-catch00", "clip": grab}, {"name": "RK-catch02", "clip": hold},
            {"name": "RK-stand01", "clip": stand},
            # The second form runs and catches at once, with the same rats.
            {"name": "RK2-run01", "clip": run},
            {"name": "RK2-catch01", "clip": sprite_clip("rk2-catch01", RAT_KING, ["grab-3", "grab-4", "hold-0",
                                                                                   "hold-1", "hold-2"], 5, loop=False)}],
            "transitions": [{"from": "RK-catch00", "to": "RK-stand01", "exitTime": 1}]}]})
    lin = "anim/story-hall"
    write(ANIM + "/lin-an.controller.json", {"layers": [{"name": "Base", "default": "stand", "states": [
        {"name": "stand", "clip": lin + "/stand.clip.json"},
        {"name": "walk", "clip": sprite_clip("lin-an-run", LIN_AN, ["walk-%d" % i for i in range(8)], 14)}]}]})
    over = [{"time": 0, "method": "ChangeStart"}]
    change = sprite_clip("mimic-change", MIMIC, ["change-%d" % i for i in range(5)], 8, loop=False,
                         events=over + [{"time": 0.6, "method": "ChangeOver"}])
    back = sprite_clip("mimic-change-back", MIMIC, ["change-%d" % i for i in reversed(range(5))], 8, loop=False,
                       events=over + [{"time": 0.6, "method": "ChangeOver"}])
    write(ANIM + "/mimic.controller.json", {"layers": [{"name": "Base", "default": "change", "states": [
        {"name": "change", "clip": change}, {"name": "change-back", "clip": back}]}]})
    write(ANIM + "/mimic-monster.controller.json", {"layers": [{"name": "Base", "default": "idle", "states": [
        {"name": "idle", "clip": sprite_clip("mimic-idle", MIMIC, ["monster-0", "monster-1"], 3)}]}]})
    # The face: faint, pressed to the glass, screaming; then gone.
    face = sprite_clip("jump-face", FACE, ["face-0", "face-1", "face-2", "face-2"], 6, loop=False,
                       events=[{"time": 0.9, "method": "Over"}])
    write(ANIM + "/jump-face.controller.json", {"layers": [{"name": "Base", "default": "show", "states": [
        {"name": "show", "clip": face}]}]})


def renderer(ref, order, color=None):
    fields = {"sprite": ref, "orderInLayer": order}
    if color:
        fields["color"] = color
    return {"type": "SpriteRenderer", "fields": fields}


def sound(name, sid, clip, owner, volume=1.0, play_on_awake=False, everywhere=False):
    fields = {"mainTransform": {"ref": owner}, "volume": volume}
    if everywhere:
        fields["whereverPlay"] = True
    return {"name": name, "id": sid, "components": [
        {"type": "AudioSource", "fields": {"clip": clip, "loop": False, "playOnAwake": play_on_awake,
                                           "mixerGroup": "SFX", "volume": 1.0}},
        {"type": "ASound", "fields": fields}]}


def room_left(name):
    x = 0.0
    for r in ROOMS:
        if r[0] == name:
            return x
        x += r[3]
    raise KeyError(name)


def rooms():
    objects = []
    for i, (name, title, picture, width, floor_px) in enumerate(ROOMS):
        left = room_left(name)
        bottom = -floor_px / 32
        children = [
            {"name": "picture", "id": name + "-picture", "position": [width / 2, bottom + PICTURE_H / 2, 1],
             "components": [renderer(picture, -10)]},
            {"name": "background", "position": [width / 2, bottom + PICTURE_H / 2, 0]},
            # Nobody goes back: the way she came is a wall.
            {"name": "wall-left", "layer": GROUND, "position": [-0.25, 1.5, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 3]}}]},
            {"name": "units", "id": name + "-units"},
        ]
        if i + 1 < len(ROOMS):
            there = ROOMS[i + 1][0]
            arrival = "arrive-" + there
            children.append({"name": "doorway-to-" + there, "layer": SENSE, "position": [width - DOORWAY_IN, 0, 0],
                             "components": [
                                 {"type": "BoxCollider", "fields": {"size": [0.4, 1.6], "offset": [0, 0.8],
                                                                    "isTrigger": True}},
                                 {"type": "SurveyObject_Door2", "fields": {"Target": {"ref": arrival},
                                                                           "whenEnterSoundName": "audio/sfx/door-creak"}},
                                 {"type": "RunThroughDoorway"}]})
        else:
            children.append({"name": "wall-right", "layer": GROUND, "position": [width + 0.25, 1.5, 0],
                             "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 3]}}]})
        if i > 0:
            children.append({"name": "arrive-" + name, "id": "arrive-" + name, "position": [ARRIVE_IN, 0, 0]})
        objects.append({"name": name, "id": name, "position": [left, 0, 0], "children": children,
                        "components": [{"type": "SmallScene", "fields": {"background": {"ref": name + "-picture"},
                                                                         "unitz": {"ref": name + "-units"}}}]})
    return objects


def rat_king():
    """鼠王 under the kitchen drain: it comes up behind her and runs at her."""
    return {"name": "鼠王", "id": "rat-king", "position": [DRAIN_X, 0, 0], "components": [
        renderer(RAT_KING + "#show-0", 8),
        {"type": "Animator", "id": "rat-king-animator", "fields": {"controller": ANIM + "/rat-king.controller.json"}},
        {"type": "RatKing", "fields": {"player": {"ref": "player"}, "walkSpeed": KING_SPEED,
                                       "animator": {"ref": "rat-king-animator"},
                                       "catchCollider": {"ref": "rat-king-grab"},
                                       "inSmallScene": {"ref": "kitchens"}}}],
        "children": [
            # The grab reaches in front of the knot, as high as her waist.
            {"name": "grab", "layer": SENSE, "components": [
                {"type": "BoxCollider", "id": "rat-king-grab", "fields": {"size": [0.6, 1.0], "offset": [0.25, 0.5],
                                                                          "isTrigger": True}}]},
            sound("surge", "rat-king-surge", "audio/sfx/rat-king-surge.ogg", "rat-king", play_on_awake=True)]}


def kitchens_escape():
    objects = [
        # The story camera's agent follows her along the floor; the camera rides on it, looking at the
        # rooms' middle height (doors put the agent where she comes out, floor and all).
        {"name": "CameraRig", "id": "camera", "position": [START_X, 0, 0], "components": [
            {"type": "CameraAgent", "fields": {"target": {"ref": "player"}, "mode": 0, "maxDistanceX": 1.5,
                                               "moveY": False}}],
         "children": [{"name": "Main Camera", "position": [0, 1.6, -10], "components": [
             {"type": "Camera", "fields": {"orthographicSize": PICTURE_H / 2, "backgroundColor": "#070A12FF"}},
             {"type": "AudioListener"}],
             # The fade to black goes wherever the camera looks.
             "children": [{"template": "templates/fader.json", "id": "fader", "position": [0, 0, 10]}]}]},
        {"name": "GameClock", "components": [{"type": "GameTimer"}]},
        {"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {
            "ep": 2, "type": 0, "animator": {"ref": "fader"}, "cameraAgent": {"ref": "camera"}}}]},
        {"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}},
                                         {"type": "StoryKeys"}]},
        {"template": "templates/dialogue/big-dialogue.json", "id": "runner"},
    ]
    objects += rooms()
    kitchens = next(o for o in objects if o.get("name") == "kitchens")
    units = next(c for c in kitchens["children"] if c["name"] == "units")
    units["children"] = [
        {"name": "林安", "id": "player", "layer": PLAYER1, "position": [START_X, 0, 0], "components": [
            renderer(LIN_AN + "#idle-0", 10),
            {"type": "Rigidbody", "id": "player-body", "fields": {"gravityScale": 0, "freezeRotation": True}},
            {"type": "BoxCollider", "fields": {"size": [0.5, 1.4], "offset": [0, 0.7]}},
            {"type": "Animator", "id": "player-animator", "fields": {"controller": ANIM + "/lin-an.controller.json"}},
            {"type": "Player", "fields": {"speed": PLAYER_SPEED, "physicsBody": {"ref": "player-body"},
                                          "animator": {"ref": "player-animator"}}}]},
        rat_king()]
    scullery = next(o for o in objects if o.get("name") == "scullery")
    scullery["children"].append({"name": "rat-king-spot", "position": [0.3, 0, 0],
                                 "components": [{"type": "RatKingSpot", "fields": {"walkSpeed": SPOT_SPEED}}]})
    stairs = next(o for o in objects if o.get("name") == "stairs-down")
    stairs["children"].append({"name": "close-rat-king", "components": [{"type": "CloseRatKing"}]})
    write("scenes/kitchens-escape.json", {"objects": objects})


CORRIDOR_FLOOR = 5.625 + 33 / 32
BOILER_FLOOR = 34 / 32
MIMIC_X = 13.0


def mimic():
    """擬物 as a crate in the corridor. Its own object carries only the change; the crate is the disguise,
    the monster with legs and teeth what is under it."""
    y = CORRIDOR_FLOOR
    return [
        {"name": "擬物", "id": "mimic", "layer": MONSTER, "position": [MIMIC_X, y, 0], "components": [
            renderer(MIMIC + "#change-0", 6),
            {"type": "Animator", "id": "mimic-animator", "fields": {"controller": ANIM + "/mimic.controller.json"}},
            {"type": "Mimesis", "fields": {
                "deformSound": {"ref": "mimic-deform"}, "animator": {"ref": "mimic-animator"},
                "inductionAreaTemplate": {"ref": "mimic-area"}, "monster": {"ref": "mimic-monster"},
                "targetShow": {"ref": "mimic-crate"}, "changeOnStart": True,
                "Top": {"ref": "mimic-top"}, "Bottom": {"ref": "mimic-bottom"}}}],
         "children": [{"name": "Top", "id": "mimic-top", "position": [0, 0.9, 0]},
                      {"name": "Bottom", "id": "mimic-bottom", "position": [0, 0.05, 0]},
                      sound("deform", "mimic-deform", "audio/sfx/mimic-deform.ogg", "mimic")]},
        # Players near the crate: wide enough that it turns before they touch it.
        {"name": "擬物-感應區", "id": "mimic-area", "active": False, "layer": SENSE, "components": [
            {"type": "BoxCollider", "fields": {"size": [2.4, 1.6], "offset": [0, 0.8], "isTrigger": True}},
            {"type": "InductionArea"}]},
        {"name": "擬物-木箱", "id": "mimic-crate", "active": False, "layer": MONSTER, "position": [MIMIC_X, y, 0],
         "components": [
             {"type": "BoxCollider", "fields": {"size": [0.8, 0.8], "offset": [0, 0.4], "isTrigger": True}},
             renderer(MIMIC + "#crate", 5),
             {"type": "SceneItem", "fields": {"Top": {"ref": "crate-top"}, "Bottom": {"ref": "crate-bottom"}}}],
         "children": [{"name": "Top", "id": "crate-top", "position": [0, 0.8, 0]},
                      {"name": "Bottom", "id": "crate-bottom", "position": [0, 0.05, 0]}]},
        {"name": "擬物-本體", "id": "mimic-monster", "active": False, "layer": MONSTER, "position": [MIMIC_X, y, 0],
         "tag": "no-blood", "components": [
             {"type": "BoxCollider", "fields": {"size": [1.0, 1.0], "offset": [0, 0.5], "isTrigger": True}},
             renderer(MIMIC + "#monster-0", 6),
             {"type": "Animator", "fields": {"controller": ANIM + "/mimic-monster.controller.json"}},
             {"type": "Monster", "fields": {"Top": {"ref": "mimic-monster-top"},
                                            "Bottom": {"ref": "mimic-monster-bottom"}}},
             {"type": "Life", "fields": {"HP": {"inside_v": 4, "min": 0, "max": 4}, "IgnoreHurtTimer": {"Cycle": 0.1}}},
             {"type": "StrikeToLife"}],
         "children": [{"name": "Top", "id": "mimic-monster-top", "position": [0, 1.1, 0]},
                      {"name": "Bottom", "id": "mimic-monster-bottom", "position": [0, 0.05, 0]},
                      # Its bite: touching it hurts and throws back.
                      {"name": "bite", "layer": 23, "components": [
                          {"type": "BoxCollider", "fields": {"size": [0.9, 0.6], "offset": [0, 0.5], "isTrigger": True}},
                          {"type": "Hurt", "fields": {"Value": 1, "Repel": [2.5, 2], "HurtStay": True}}]}]},
    ]


def jump_face():
    """The boiler-room window and the face in it: the first to come under the window sees it, once."""
    return [
        {"name": "窗外的臉", "id": "jump-face", "active": False, "position": [10, 5.625, 0], "scale": [4, 4, 1],
         "components": [renderer(FACE + "#face-0", 40),
                        {"type": "Animator", "fields": {"controller": ANIM + "/jump-face.controller.json"}},
                        {"type": "Monster3JumpFace"}],
         "children": [sound("sting", "jump-face-sting", "audio/sfx/jump-face.ogg", "jump-face", 1.0,
                            play_on_awake=True, everywhere=True)]},
        {"name": "鍋爐室的窗", "layer": SENSE, "position": [6.5, BOILER_FLOOR, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.6, 1.6], "offset": [0, 0.8], "isTrigger": True}},
            {"type": "JumpFaceWindow", "fields": {"face": {"ref": "jump-face"}, "onceKey": "boiler-room-face"}}]},
    ]


def boiler_room_mimic():
    with open(os.path.join(ASSETS, "scenes/boiler-room-two.json"), encoding="utf-8") as f:
        level = json.load(f)
    drop = {"Mannequin", "Mannequin-Broken"}
    objects = [copy.deepcopy(o) for o in level["objects"] if o["name"] not in drop]
    at = next(i for i, o in enumerate(objects) if o["name"] == "GameManager")
    objects[at:at] = mimic() + jump_face()
    write("scenes/boiler-room-mimic.json", {"objects": objects})


def main():
    controllers()
    kitchens_escape()
    boiler_room_mimic()


if __name__ == "__main__":
    main()
