"""Writes 第一章, the east wing, as two levels of rooms played with the player controller:

- ch1-east-wing: the corridor she comes in by, the linen store and the ward. In the dark ward the light
  switch shows 林澈's bed; what she finds there wakes 蝕者 at the corridor's far end. It hunts her room by
  room; hidden in the linen store's wardrobe long enough, she hears it go, and the far door opens.
- ch1-nurses-station: the nurses' station (the save point and the chapter's choice), the back corridor
  (the light switch, the oil in the cleaning cupboard, the face in the window), the office behind its
  lock with the lamp that the oil fills and 林澈's note, and the stairwell down to the kitchens.

The rooms, doors, players, cameras, displays and 蝕者's hunt are make_rooms_level.py's; this script gives
them this chapter's rooms and things. Run with /usr/bin/python3, then tools/menus/place_menus.py (the
level's escape menu); the results are committed.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import make_rooms_level as rooms  # noqa: E402
import rooms_lighting  # noqa: E402

PLAIN = "templates/shapes/plain.png"
PROPS = rooms.PROPS
FACE = "sprites/ui/jump-face.sheet.json"
STORY = "story/ch1/"

EAST_WING = {
    "name": "ch1-east-wing",
    "rooms": [
        ("east-wing-corridor", "東翼走廊", "sprites/backgrounds/east-wing-corridor-01.png", 20, 33),
        ("linen-store", "被服間", "sprites/backgrounds/linen-store.png", 10, 24),
        ("ward", "病房", "sprites/backgrounds/ward-307.png", 10, 24),
    ],
    # The corridor's doors stand in the picture's frames: the linen store nearest the way in, then the ward.
    "doors": [("east-wing-corridor", 74 / 32, "linen-store", 1.2),
              ("east-wing-corridor", 264 / 32, "ward", 1.2)],
    "start": ("east-wing-corridor", 1.2),
    # The ward is dark until its switch; the others keep the corridor's lamps.
    "lamps": {"ward": [], "linen-store": [(6.0, 2.0, "#9FA9C8FF", 0.7, 2.6, True)]},
}
STATION = {
    "name": "ch1-nurses-station",
    "rooms": [
        ("nurses-station", "護理站", "sprites/backgrounds/nurses-station.png", 10, 30),
        ("back-corridor", "後走廊", "sprites/backgrounds/east-wing-corridor-02.png", 15, 33),
        ("office", "辦公室", "sprites/backgrounds/office.png", 10, 24),
        ("stairwell", "樓梯間", "sprites/backgrounds/stairwell.png", 8, 24),
    ],
    "doors": [("nurses-station", 8.8, "back-corridor", 54 / 32),
              ("back-corridor", 7.5, "office", 1.2),
              ("back-corridor", 426 / 32, "stairwell", 1.2)],
    "start": ("nurses-station", 3.0),
    # The back corridor's lamps wait for its switch; the office has only the lamp she fills.
    "lamps": {"back-corridor": [], "office": [], "stairwell": [(4.0, 2.2, "#9FA9C8FF", 0.6, 2.4, True)]},
}
# 蝕者 waits at the corridor's far end, off until the ward wakes it; after a catch both are put back at
# the corridor's two ends.
GHOUL_X = 18.5
# How long she sits in the wardrobe, on end, before it gives up and goes.
HIDDEN_SECONDS = 24


def use_level(level):
    """Points the rooms generator at this level's rooms and doors (it reads them as module settings)."""
    rooms.ROOMS = level["rooms"]
    rooms.DOOR_PAIRS = level["doors"]
    rooms.LOCKED = {}
    rooms.FRAMED = {"east-wing-corridor", "back-corridor"}
    rooms_lighting.LAMPS = dict(rooms_lighting.LAMPS, **level["lamps"])


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def talk(name, room, x, script, word, children=(), once=True):
    obj = rooms.talk(name, room, x, STORY + script, word, list(children))
    if not once:
        obj["components"][2]["fields"]["Once"] = False
    return obj


def paper(name, x=0.0, y=1.0, color="#C9C2A8FF"):
    return rooms.picture(name, PLAIN, -4, (x, y, 0.4), scale=[0.3, 0.36, 1], color=color)


def switch_and_light(prefix, room, switch_x, light_x, extra_targets=()):
    """A ceiling light that starts off and the switch by the door that works it."""
    floor = rooms.floor_y(room)
    light = {"name": prefix + "-ceiling-light", "id": prefix + "-ceiling-light", "active": False,
             "position": [light_x, floor + 3.2, -0.5], "components": [
                 {"type": "Light", "fields": {"lightType": 0, "color": "#B9E0B0FF", "intensity": 1.4, "range": 6}}],
             "children": [rooms.picture(prefix + "-ceiling-glow", PLAIN, -6, (0, -1.4, 0.9), scale=[4.5, 3.4, 1],
                                        color="#8FD19A30")]}
    switch = rooms.examinable(prefix + "-light-switch", room, switch_x, 0.8, 1.6, [
        {"type": "SurveyObject_LightSwitch", "fields": {
            "switchSound": "audio/sfx/light-switch",
            "Lightz": [{"ref": prefix + "-ceiling-light"}] + [{"ref": t} for t in extra_targets]}}],
        [rooms.picture(prefix + "-light-switch-picture", PROPS + "#light-switch-off", -3, (0, 1.1, 0.4))])
    return [light, switch]


def opening(script):
    """The story the level opens with, once the curtain has lifted."""
    return {"name": "Opening", "components": [{"type": "AVGPlay", "fields": {
        "avgStartData": {"story": STORY + script}, "StartByEnable": False, "StartByBlackOver": True}}]}


def east_wing_things(children_of):
    corridor, linen, ward = "east-wing-corridor", "linen-store", "ward"
    children_of[corridor] += [
        talk("corridor-roster", corridor, 5.2, "roster.txt", "READ", [paper("corridor-roster-paper")]),
        talk("corridor-window", corridor, 378 / 32, "corridor-window.txt", "LOOK"),
        talk("corridor-bench", corridor, 6.9, "corridor-bench.txt", "LOOK"),
        # The far door sticks until 蝕者 has gone; then the way on to the station opens.
        talk("corridor-far-door", corridor, 484 / 32, "far-door.txt", "OPEN", once=False),
        {"name": "door-to-station", "id": "door-to-station", "active": False, "layer": rooms.SENSE,
         "position": [484 / 32, rooms.floor_y(corridor), 0], "components": [
             {"type": "BoxCollider", "fields": {"size": [1.0, 1.6], "offset": [0, 0.8], "isTrigger": True}},
             {"type": "SurveyObject", "fields": {"Priority": 1}},
             {"type": "SurveyObject_Door", "fields": {"GoToScene": "ch1-nurses-station"}}]},
    ]
    children_of[linen] += [
        rooms.examinable("linen-wardrobe", linen, 4.5, 1.2, 1.8, [
            {"type": "SurveyObject_HideItem", "fields": {
                "DefensiveLKey": {"Cycle": 1, "AutoRefresh": False}, "OpenedObject": {"ref": "linen-wardrobe-open"},
                "openSound": "audio/sfx/wardrobe-open", "closeSound": "audio/sfx/wardrobe-close"}}],
            [rooms.picture("linen-wardrobe-closed", PROPS + "#wardrobe-closed", -3),
             rooms.picture("linen-wardrobe-open", PROPS + "#wardrobe-open", -2, (0, 0, 0.35), active=False)]),
        talk("linen-shelf", linen, 7.5, "linen-shelf.txt", "LOOK",
             [rooms.picture("linen-shelf-sheets", PLAIN, -4, (0, 1.0, 0.4), scale=[0.9, 0.5, 1], color="#8E95A8FF")]),
    ]
    # The ward: dark until the switch; its light shows the bed, and what lies on it.
    bed = talk("ward-bed", ward, 6.5, "ward-bed.txt", "LOOK",
               [rooms.picture("ward-bed-scarf", PLAIN, -4, (0, 0.55, 0.4), scale=[0.7, 0.12, 1], color="#7A2E34FF")])
    bed["active"] = False
    drawer = talk("ward-drawer", ward, 8.3, "ward-drawer.txt", "OPEN")
    drawer["active"] = False
    children_of[ward] += switch_and_light("ward", ward, 2.2, 6.0, ["ward-bed", "ward-drawer"]) + [drawer,
        rooms.picture("ward-bed-frame", PLAIN, -5, (6.5, rooms.floor_y(ward) + 0.35, 0.45), scale=[2.2, 0.5, 1],
                      color="#2A3040FF"),
        bed]


def station_things(children_of):
    station, corridor, office, stairs = "nurses-station", "back-corridor", "office", "stairwell"
    floor = rooms.floor_y
    children_of[station] += [
        talk("station-logbook", station, 5.0, "logbook.txt", "READ", [paper("station-logbook-paper", 0, 0.8)]),
        talk("station-cabinet", station, 7.0, "station-cabinet.txt", "OPEN"),
        {"name": "station-save-lamp", "position": [7.6, floor(station) + 0.9, 0.4],
         "components": [rooms.sprite(PROPS + "#save-lamp-lit", order=-2)]},
    ]
    children_of[corridor] += switch_and_light("back-corridor", corridor, 3.0, 5.5) + [
        rooms.examinable("cupboard-oil", corridor, 4.6, 0.8, 1.2, [{"type": "SurveyObject_Oil"}],
                         [rooms.picture("cupboard-oil-picture", PROPS + "#oil-can", -2)]),
        talk("notice-board", corridor, 6.0, "notice-board.txt", "READ",
             [rooms.picture("notice-board-cork", PLAIN, -5, (0, 1.3, 0.45), scale=[0.9, 0.6, 1], color="#4A3A2CFF"),
              paper("notice-board-paper", -0.15, 1.3)]),
        # The office door is a lock first; the lock's story opens the room door behind it.
        talk("office-lock", corridor, 7.5, "office-lock.txt", "UNLOCK",
             [rooms.picture("office-lock-door", PROPS + "#door-closed", -5, (0, 0, 0.5))]),
        {"name": "窗外的臉", "id": "jump-face", "active": False, "position": [10.5, floor(corridor) + 2.4, -1],
         "scale": [2.4, 2.4, 1], "components": [
             rooms.sprite(FACE + "#face-0", order=40),
             {"type": "Animator", "fields": {"controller": "anim/kitchens/jump-face.controller.json"}},
             {"type": "Monster3JumpFace"}],
         "children": [{"name": "sting", "components": [
             {"type": "AudioSource", "fields": {"clip": "audio/sfx/jump-face.ogg", "playOnAwake": True,
                                                "mixerGroup": "SFX"}},
             {"type": "ASound", "fields": {"mainTransform": {"ref": "jump-face"}, "whereverPlay": True}}]}]},
        {"name": "back-corridor-window", "layer": rooms.SENSE, "position": [10.5, floor(corridor), 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.6, 1.6], "offset": [0, 0.8], "isTrigger": True}},
            {"type": "JumpFaceWindow", "fields": {"face": {"ref": "jump-face"}, "onceKey": "第一章-窗外的臉"}}]},
    ]
    door = next(c for c in children_of[corridor] if c.get("name") == "door-to-office")
    door["active"] = False
    door["id"] = "door-to-office"
    # The office: only the lamp on the desk, once it has oil, shows the note.
    note = talk("office-note", office, 5.0, "office-note.txt", "READ", [paper("office-note-paper", 0, 0.8)])
    note["position"] = [0, -0.9, 0.1]
    children_of[office].append({
        "name": "office-lamp", "id": "office-lamp", "layer": rooms.SENSE, "position": [5.0, floor(office), 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [0.8, 1.4], "offset": [0, 0.7], "isTrigger": True}},
                       {"type": "OilLamp", "fields": {"Light": {"ref": "office-lamp-lit"},
                                                      "fillSound": "audio/sfx/lamp-fill"}}],
        "children": [rooms.picture("office-lamp-unlit", PROPS + "#lamp-unlit", -2, (0, 0.9, 0.4)),
                     {"name": "office-lamp-lit", "id": "office-lamp-lit", "active": False, "position": [0, 0.9, 0.3],
                      "components": [rooms.sprite(PROPS + "#lamp-lit", order=-1),
                                     {"type": "Light", "fields": {"color": "#FFC46BFF", "intensity": 1.3, "range": 4}}],
                      "children": [rooms.picture("office-lamp-glow", PLAIN, -5, (0, 0.35, 0.2), scale=[1.8, 1.8, 1],
                                                 color="#FFB85A38"), note]}]})
    children_of[office].append(talk("office-cabinet", office, 8.1, "office-cabinet.txt", "OPEN"))
    children_of[stairs] += [talk("stairwell-badge", stairs, 3.0, "stairwell-badge.txt", "LOOK"),
                            talk("stairs-down", stairs, 5.5, "stairs-down.txt", "ENTER", once=False)]


def lock_template():
    """The office's lock: the boiler-room door's lock under its own name and title."""
    with open(os.path.join(rooms.ASSETS, "templates/minigames/boiler-door-lock.json"), encoding="utf-8") as f:
        data = json.load(f)
    root = data["objects"][0]
    root["name"] = "辦公室門鎖"
    title = next(c for c in root["children"] if c["name"] == "Title")
    next(c for c in title["components"] if c["type"] == "UIText")["fields"]["text"] = "辦公室的門鎖"
    rooms.write("templates/minigames/office-door-lock.json", data)


def hunt(objects):
    """蝕者 from the rooms generator, waiting switched off at the corridor's far end, with the picture
    that tears as it comes near and what ends the hunt when she sits it out."""
    rooms.GHOUL_ROOM, rooms.GHOUL_X = "east-wing-corridor", GHOUL_X
    rooms.JUDGE_ROOM, rooms.PLAYER_BACK_X, rooms.GHOUL_BACK_X = "east-wing-corridor", 1.5, GHOUL_X
    rooms.ghoul_things(objects)
    ghoul = find(objects, "蝕者")
    ghoul["active"] = False
    # The menus' pass gives a level's "Words" and "Hint" the die screen's texts; the tally keeps its own.
    tally = find(objects, "Tally")
    for child in tally["children"]:
        child["name"] = {"Words": "Tally-Words", "Hint": "Tally-Hint"}.get(child["name"], child["name"])
    fields = next(c for c in ghoul["components"] if c["type"] == "Ghoul")["fields"]
    fields["resetStory"] = STORY + "ghoul-reset.txt"
    objects.append({"name": "hunt-passes", "components": [{"type": "GhoulPassesBy", "fields": {
        "ghoul": {"ref": "ghoul"}, "hiddenSeconds": HIDDEN_SECONDS, "passedKey": "第一章-蝕者走遠了",
        "passedStory": STORY + "ghoul-gone.txt"}}]})
    camera = find(objects, "CameraDown")
    camera["components"] += [
        {"type": "GlitchPostEffect", "id": "hunt-glitch", "fields": {"shader": "effect/glitch", "myEnabled": False,
                                                                    "Pow": 2}},
        {"type": "NearEffect", "fields": {"effect": {"ref": "hunt-glitch"}, "from": {"ref": "p1"},
                                          "what": {"ref": "ghoul"}, "valueName": "_Level", "near": 1.5, "far": 7}}]


def level(layout, things, story):
    use_level(layout)
    start_room, start_x = layout["start"]
    objects = [
        {"name": "GameClock", "components": [{"type": "GameTimer"}]},
        {"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {"ep": 2, "type": 1}}]},
        {"name": "GameManager", "components": [
            {"type": "GameManager", "fields": {
                "mode": 0, "runMode": 2, "aStageCommand": {"ref": "black-relay"},
                "DieCanvas": {"ref": "DieCanvas"}, "BlackCanvas": {"ref": "BlackCanvas"},
                "StartCanvas": {"ref": "StartCanvas"}, "NowPlayer": {"ref": "p1"}, "PlayerWoman": {"ref": "p1"},
                "PlayerMan": {"ref": "p1"}, "gameOverTimer": {"need": 1.5}, "SaveUI": {"ref": "SaveUI"}}},
            {"type": "QIVStartHandle"}]},
    ]
    rooms.room_things = things
    room_objects = rooms.room_objects()
    rooms_lighting.light_rooms(room_objects, rooms.floor_y)
    objects += room_objects + rooms_lighting.managers()
    # The story keys let a choice be made with 1 and 2 as in the story scenes; Escape stays the menu's.
    objects.append({"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}},
                                                    {"type": "StoryKeys", "fields": {"quitOnEscape": False}}]})
    objects.append({"template": "templates/dialogue/big-dialogue.json", "id": "runner"})
    p1 = rooms.player(0, start_room, start_x)
    rooms_lighting.light_player(p1, "p1")
    cameras = [rooms.camera("CameraDown", 0, start_room, start_x), rooms.camera("CameraUp", 1, start_room, start_x)]
    for c in cameras:
        rooms_lighting.camera_effects(c, story_effects=c["name"] == "CameraDown")
    objects += cameras + [rooms.hud(0, "CameraDown")]
    objects.append({"name": "Views", "components": [
        {"type": "ViewManager", "fields": {"up": {"ref": "CameraUp"}, "down": {"ref": "CameraDown"},
                                           "wellCameraUp": {"ref": "CameraUp"}, "wellCameraDown": {"ref": "CameraDown"},
                                           "Type_": 1}}]})
    p1.pop("parent")
    units = next(c for c in find(objects, start_room)["children"] if c["name"] == "units")
    units.setdefault("children", []).append(p1)
    objects.append(rooms.overlay("StartCanvas", "anim/player/opening.controller.json", "#000000FF", "start-relay"))
    objects.append(rooms.overlay("BlackCanvas", "anim/player/black.controller.json", "#00000000", "black-relay"))
    objects.append(rooms.overlay("DieCanvas", "anim/player/die.controller.json", "#3D0A0E00", "die-relay"))
    objects.append({"name": "SaveUI", "id": "SaveUI", "active": False, "components": [
        {"type": "Canvas", "fields": {"sortOrder": 30, "scaleMode": 1, "referenceResolution": [1280, 720]}}],
        "children": [{"name": "Lamp", "components": [rooms.rect([1, 0], [1, 0], [1, 0], [-24, 20], [48, 48]),
                                                      rooms.image(PROPS + "#save-lamp-lit")]}]})
    objects.append(opening(story))
    return objects


def main():
    lock_template()
    east = level(EAST_WING, east_wing_things, "arrival.txt")
    hunt(east)
    rooms.write("scenes/ch1-east-wing.json", {"objects": east})
    station = level(STATION, station_things, "station.txt")
    station.append({"template": "templates/minigames/office-door-lock.json", "id": "office-door-lock"})
    rooms.write("scenes/ch1-nurses-station.json", {"objects": station})


if __name__ == "__main__":
    main()
