"""Writes 第二章, the kitchens and the boiler room, as the scenes a player goes through in order:

- ch2-kitchens: she comes down from the nurses' station; 鼠王 surges out of the drain behind her and she
  runs the three rooms to the stairs (kitchens-escape's rooms and rats; the rats wake when the talk ends).
- ch2-boiler-works: the dark corridor over the boiler room: the circuit box, the iron door's lock and the
  ladder down (boiler-works' level with this chapter's scripts and circuit).
- ch2-meeting: 周衡 comes down the ladder (the meeting scene's figures in the boiler room). He heard her
  call upstairs, or heard nothing; she tells him of her brother or asks about the place; he gives her
  the cellar key. In two-player games they split up here.
- ch2-boiler-room: the two-player boiler room with 擬物, the crate in the corridor. 周衡 (the second
  player) starts below at the ladder and climbs up to the cellar door; 林安 comes along the corridor past
  the crate; they rejoin at the door. With one player, he stays below until she calls.
- ch2-ice-cellar: 蝕者 reaches out from behind the ice: the quick-time fight (ghoul-grab's scene).
- ch2-lake-shore: the steps down to the frozen lake, the lamp on the ice; the slot is saved at chapter 3
  and the game returns to the chapter page.
Run with /usr/bin/python3 after the level scripts it reads and before tools/menus/place_menus.py, which puts
the escape menu and the screen effect into the level scenes; the results are committed.
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

import make_ghoul_grab  # noqa: E402
from minigame_pieces import ASSETS, PROPS, write  # noqa: E402
from story_text import story_path, write_all  # noqa: E402

SENSE = 22
CORRIDOR_FLOOR = 5.625 + 33 / 32
STORY_FLOOR = -1.8125   # 32 px above the bottom of a story scene's picture
MEETING_FLOOR = -2.8125 + 34 / 32
LAKE_FLOOR = -2.8125 + 20 / 32
# The boiler-room corridor west of the hatch: the crate, then the cellar door beside the hatch. 周衡 comes
# up the ladder from the boiler room; the door's area reaches over the hatch, where he climbs out.
CRATE_SEEN_X = 4.2
MIMIC_X = 6.8
CELLAR_DOOR_X = 9.9
DOOR_AREA = (9.3, 11.3)
ZHOU_START = (11.0, 34 / 32)   # the foot of the ladder
BOILER_FLOOR = 34 / 32
NOTE_X = 6.6            # between the circuit box and the iron door
BOILER_MEETING_X = 8.6   # left of the ladder's foot, by the boiler
SCENES = ["ch2-kitchens", "ch2-boiler-works", "ch2-meeting", "ch2-boiler-room", "ch2-ice-cellar", "ch2-lake-shore"]


def load(scene):
    with open(os.path.join(ASSETS, "scenes", scene + ".json"), encoding="utf-8") as f:
        return copy.deepcopy(json.load(f)["objects"])


def named(objects, name):
    return next(o for o in objects if o.get("name") == name)


def opening(story):
    return {"name": "Opening", "components": [{"type": "AVGPlay", "fields": {
        "avgStartData": {"story": story}, "StartByEnable": False, "StartByFirstFrame": True}}]}


def ambience(clip, volume=1):
    return {"name": clip, "components": [{"type": "BGMSetter", "fields": {"volume": volume}}]}


def set_chapter(objects):
    """The scenes of 第二章 are chapter 3 to the scripts (their files and voices)."""
    named(objects, "GameSystem")["components"][0]["fields"]["ep"] = 3


def figure(name, sheet, x, y, facing=1, order=9):
    return {"name": name, "position": [x, y, 0], "scale": [facing, 1, 1], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": sheet + "#idle-0", "orderInLayer": order}}]}


def kitchens():
    objects = load("kitchens-escape")
    set_chapter(objects)
    units = next(c for c in named(objects, "kitchens")["children"] if c["name"] == "units")
    # The rats sleep under the drain until her talk ends: a catch during a line would be unfair.
    named(units["children"], "鼠王")["active"] = False
    stairs = named(objects, "stairs-down")
    stairs["children"].append({"name": "樓梯下", "position": [6.5, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.4, 3], "offset": [0, 1.5], "isTrigger": True}},
        {"type": "TalkTrigger", "fields": {"Talk": story_path("stairs"), "goToTalkPosition": False}}]})
    objects += [opening(story_path("kitchens")), ambience("audio/ambience/kitchens")]
    write("scenes/ch2-kitchens.json", {"objects": objects})


# The circuit as this chapter lays it out: each column turned from the answer (1-3-5 on the middle row)
# by a set number of steps, and no shuffle, so the box reads the same on every visit and a bot's keys
# hold whatever random numbers came before. Columns from the top row down.
CIRCUIT_COLUMNS = [["1", "8", "9", "2", "4"],   # two turns up
                   ["6", "3", "4", "7", "8"],   # one turn up
                   ["6", "9", "2", "7", "5"]]   # two turns down


def circuit_template():
    """The corridor circuit with this chapter's layout and ending script (the shared template keeps its own)."""
    with open(os.path.join(ASSETS, "templates/minigames/corridor-circuit.json"), encoding="utf-8") as f:
        text = f.read()
    if "story/minigames/corridor-power.txt" not in text:
        raise ValueError("the circuit template no longer names its ending script")
    template = json.loads(text.replace("story/minigames/corridor-power.txt", story_path("power")))
    game = next(c["fields"] for root in template["objects"] for o in walk(root) for c in o.get("components", [])
                if c["type"] == "SmallGame1_ConnectedCircuit")
    by_letter = {}
    for ref in game["SpriteSet"]:
        column = int(ref.rsplit("_c", 1)[1][0])
        by_letter[(column, ref.split("#tile_")[1].split("_")[0])] = ref
    rows = len(CIRCUIT_COLUMNS[0])
    game["SpriteSet"] = [by_letter[(c, CIRCUIT_COLUMNS[c][r])] for r in range(rows) for c in range(len(CIRCUIT_COLUMNS))]
    game["RandomStrength"] = 0
    write("templates/ch2/corridor-circuit.json", template)


def walk(o):
    yield o
    for child in o.get("children", []):
        yield from walk(child)


def arrival_trigger(name, x, y, story):
    """A talk that starts when a level character first comes to x."""
    area = name + "-area"
    return [{"name": name + "-感應", "layer": SENSE, "position": [x, y, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [0.6, 1.6], "offset": [0, 0.8], "isTrigger": True}},
                {"type": "PlayerChecker", "id": area}]},
            {"name": name, "components": [
                {"type": "TalkTriggerTogetherPlayer", "fields": {"playerChecker": {"ref": area},
                                                                "TogetherCount": 1, "Talk": story}}]}]


def boiler_works():
    objects = load("boiler-works")
    set_chapter(objects)
    # The valve is boiler-works' own test; here the split pipe only hisses beside the boiler.
    objects = [o for o in objects if o.get("name") not in ("壓力閥-提示", "壓力閥-觸發")
               and o.get("template") != "templates/minigames/pressure-valve.json"]
    stories = {"story/minigames/boiler-door.txt": story_path("door"),
               "templates/minigames/corridor-circuit.json": "templates/ch2/corridor-circuit.json"}
    text = json.dumps(objects, ensure_ascii=False)
    for old, new in stories.items():
        if old not in text:
            raise ValueError("boiler-works no longer names " + old)
        text = text.replace(old, new)
    objects = json.loads(text)
    named(objects, "Story")["components"].append({"type": "StoryKeys"})
    objects += arrival_trigger("鍋爐房底", BOILER_MEETING_X, BOILER_FLOOR, story_path("below"))
    # 林澈's words on the wall, where the lamps come back on; in the dark they cannot be read.
    note = arrival_trigger("牆上的字", NOTE_X, CORRIDOR_FLOOR, story_path("note"))
    note[1]["active"] = False
    note[1]["name"] = "牆上的字"
    objects += note
    objects += [opening(story_path("works")), ambience("audio/ambience/boiler-room")]
    write("scenes/ch2-boiler-works.json", {"objects": objects})


def meeting():
    objects = load("nurses-station-meeting")
    set_chapter(objects)
    named(objects, "Background")["components"][0]["fields"]["sprite"] = "sprites/backgrounds/boiler-room.png"
    # 小灰 comes down in 周衡's arms: the story tells it; the figure stays upstairs.
    objects = [o for o in objects if o.get("name") not in ("小灰", "櫃台下")]
    drop = MEETING_FLOOR - (-2.45)
    for o in objects:
        if o.get("name") in ("Floor", "櫃台前", "談話點", "林安", "周衡", "護理站的相遇"):
            o["position"][1] = round(o["position"][1] + drop, 4)
    trigger = named(objects, "護理站的相遇")
    trigger["name"] = "鍋爐房的相遇"
    trigger["components"][1]["fields"]["Talk"] = story_path("meeting")
    objects.append(ambience("audio/ambience/boiler-room"))
    write("scenes/ch2-meeting.json", {"objects": objects})


def rejoin_trigger(together, mode):
    """Both at the cellar door in a two-player game; 林安 alone in a one-player game."""
    return {"name": "冰窖門-%d人" % together, "components": [
        {"type": "TalkTriggerTogetherPlayer", "fields": {"playerChecker": {"ref": "cellar-door-area"},
                                                        "TogetherCount": together, "Talk": story_path("rejoin")}},
        {"type": "SwitchUponMode", "fields": {"mode": mode}}]}


def boiler_room():
    objects = [o for o in load("boiler-room-mimic") if o.get("name") not in ("窗外的臉", "鍋爐室的窗")]
    set_chapter(objects)
    # Unknown mode: one player, so a damaged table never asks for a second one.
    named(objects, "GameManager")["components"][0]["fields"]["mode"] = 0
    # His health bar only when he is played.
    named(objects, "HUD-周衡")["components"].append({"type": "SwitchUponMode", "fields": {"mode": 1}})
    zhou = named(objects, "周衡")
    zhou["position"][0], zhou["position"][1] = ZHOU_START
    for name in ("擬物", "擬物-木箱", "擬物-本體"):
        named(objects, name)["position"][0] = MIMIC_X
    at = objects.index(named(objects, "GameSystem"))
    objects[at]["components"][0]["fields"]["animator"] = {"ref": "fader"}
    objects[at + 1:at + 1] = [
        {"template": "templates/fader.json", "id": "fader"},
        {"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}},
                                         {"type": "StoryKeys"}]},
        {"template": "templates/dialogue/big-dialogue.json", "id": "runner"}]
    objects += [
        {"name": "冰窖門", "position": [CELLAR_DOOR_X, CORRIDOR_FLOOR, 0],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": PROPS + "#boiler-door-closed", "orderInLayer": 3}}]},
        {"name": "冰窖門前", "layer": SENSE, "position": [sum(DOOR_AREA) / 2, CORRIDOR_FLOOR, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [DOOR_AREA[1] - DOOR_AREA[0], 1.6], "offset": [0, 0.8],
                                               "isTrigger": True}},
            {"type": "PlayerChecker", "id": "cellar-door-area"}]},
        rejoin_trigger(2, 1), rejoin_trigger(1, 0)]
    objects += arrival_trigger("看見木箱", CRATE_SEEN_X, CORRIDOR_FLOOR, story_path("crate"))
    objects += [
        ambience("audio/ambience/boiler-room")]
    write("scenes/ch2-boiler-room.json", {"objects": objects})


def ice_cellar():
    objects = make_ghoul_grab.scene()["objects"]
    set_chapter(objects)
    named(objects, "Background")["components"][0]["fields"]["sprite"] = "sprites/backgrounds/ice-cellar.png"
    trigger = named(objects, "爐子前")
    trigger["name"] = "冰塊後面"
    trigger["components"][1]["fields"]["Talk"] = story_path("grab")
    objects += [figure("周衡", "sprites/characters/zhou-heng.sheet.json", -4.9, STORY_FLOOR),
                opening(story_path("cellar")), ambience("audio/ambience/kitchens", 0.6)]
    write("scenes/ch2-ice-cellar.json", {"objects": objects})


def lake_shore():
    objects = [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 2.8125, "backgroundColor": "#0B0F1AFF"}},
                        {"type": "AudioListener"}]},
        {"name": "GameClock", "components": [{"type": "GameTimer"}]},
        {"name": "Background", "components": [{"type": "SpriteRenderer",
                                                "fields": {"sprite": "sprites/backgrounds/lake-shore.png"}}]},
        {"template": "templates/fader.json", "id": "fader"},
        {"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {"ep": 3, "type": 0,
                                                                               "animator": {"ref": "fader"}}}]},
        {"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}},
                                         {"type": "StoryKeys"}]},
        {"template": "templates/dialogue/big-dialogue.json", "id": "runner"},
        figure("林安", "sprites/characters/lin-an.sheet.json", -1.2, LAKE_FLOOR, order=10),
        figure("周衡", "sprites/characters/zhou-heng.sheet.json", -2.3, LAKE_FLOOR),
        opening(story_path("lake")),
        ambience("audio/ambience/frozen-lake"),
    ]
    write("scenes/ch2-lake-shore.json", {"objects": objects})


def build_list():
    path = os.path.join(ASSETS, "scenes", "build.json")
    with open(path, encoding="utf-8") as f:
        build = json.load(f)
    build["scenes"] += [s for s in SCENES if s not in build["scenes"]]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(build, f, ensure_ascii=False)
        f.write("\n")


def main():
    write_all()
    circuit_template()
    kitchens()
    boiler_works()
    meeting()
    boiler_room()
    ice_cellar()
    lake_shore()
    build_list()


if __name__ == "__main__":
    main()
