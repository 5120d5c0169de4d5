"""Writes the nurses' station story scene (assets/scenes/story-hall.json) with its animations.

Lin An walks along the counter of the dark nurses' station. At the counter a talk trigger walks her to
the bell, turns her round and starts the counter talk: the desk lamp comes on, the staff door behind the
counter swings open by itself, and she walks to it. The scene shows the story world commands, the talk
trigger, the animation waits and the flow language working together. Run with /usr/bin/python3; the
results are committed.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

LIN_AN = "sprites/characters/lin-an.sheet.json"
PROPS = "sprites/props/props.sheet.json"
FLOOR = -1.875          # the floor line of the nurses' station picture (30 px above its bottom edge)
COUNTER_TOP = -0.47     # the counter's top edge
PLAYER1 = 24


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def sprite_clip(name, sheet, frames, fps, loop=True):
    keys = [{"time": round(i / fps, 4), "value": f} for i, f in enumerate(frames)]
    rel = "anim/story-hall/%s.clip.json" % name
    write(rel, {"name": name, "loop": loop, "length": round(len(frames) / fps, 4), "sheet": sheet,
                "tracks": [{"property": "sprite", "keys": keys}]})
    return rel


def controllers():
    write("anim/story-hall/lin-an.controller.json", {"layers": [{"name": "Base", "default": "stand", "states": [
        {"name": "stand", "clip": sprite_clip("stand", LIN_AN, ["idle-%d" % i for i in range(4)], 4)},
        {"name": "walk", "clip": sprite_clip("walk", LIN_AN, ["walk-%d" % i for i in range(8)], 10)},
    ]}]})
    write("anim/story-hall/door.controller.json", {"layers": [{
        "name": "Base", "default": "closed",
        "states": [
            {"name": "closed", "clip": sprite_clip("closed", PROPS, ["door-closed"], 1)},
            # Creaks open over 1.2 s, then holds open.
            {"name": "opening", "clip": sprite_clip("opening", PROPS, ["door-closed"] * 3 + ["door-open"], 2.5, loop=False)},
            {"name": "open", "clip": sprite_clip("open", PROPS, ["door-open"], 1)},
        ],
        "transitions": [{"from": "opening", "to": "open", "exitTime": 1}],
    }]})


def renderer(sprite, order):
    return {"type": "SpriteRenderer", "fields": {"sprite": sprite, "orderInLayer": order}}


def marker(name, x):
    return {"name": name, "position": [x, FLOOR, 0]}


def scene():
    return {"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 2.8125, "backgroundColor": "#0B1018FF"}}]},
        {"name": "GameClock", "components": [{"type": "GameTimer"}]},
        {"name": "Background", "components": [renderer("sprites/backgrounds/nurses-station.png", 0)]},
        {"template": "templates/fader.json", "id": "fader", "position": [0, 0, 0]},
        {"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {"ep": 1, "type": 0, "animator": {"ref": "fader"}}}]},
        {"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}}, {"type": "StoryKeys"}]},
        {"template": "templates/dialogue/big-dialogue.json", "id": "runner"},
        {"name": "門", "position": [4.1, FLOOR, 0],
         "components": [renderer(PROPS + "#door-closed", 2),
                        {"type": "Animator", "fields": {"controller": "anim/story-hall/door.controller.json"}}]},
        {"name": "檯燈-暗", "position": [2.3, COUNTER_TOP, 0], "components": [renderer(PROPS + "#lamp-unlit", 3)]},
        {"name": "檯燈-亮", "active": False, "position": [2.3, COUNTER_TOP, 0], "components": [renderer(PROPS + "#lamp-lit", 3)]},
        {"name": "林安", "id": "player", "layer": PLAYER1, "position": [-3.6, FLOOR, 0],
         "components": [
             renderer(LIN_AN + "#idle-0", 10),
             {"type": "Rigidbody", "id": "player-body", "fields": {"gravityScale": 0, "freezeRotation": True}},
             {"type": "BoxCollider", "fields": {"size": [0.6, 1.4], "offset": [0, 0.7]}},
             {"type": "Animator", "id": "player-animator", "fields": {"controller": "anim/story-hall/lin-an.controller.json"}},
             {"type": "Player", "fields": {"speed": 1.6, "physicsBody": {"ref": "player-body"},
                                           "animator": {"ref": "player-animator"}}},
         ]},
        marker("鈴前", 0.9),
        marker("門前", 3.4),
        {"name": "櫃檯", "position": [0.2, FLOOR, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.4, 3], "offset": [0, 1.5], "isTrigger": True}},
                        {"type": "TalkTrigger", "fields": {"Talk": "story/hall/counter.txt", "talkPosition": {"ref": "bell"}}}]},
        {"name": "Opening", "components": [{"type": "AVGPlay", "fields": {
            "avgStartData": {"story": "story/hall/opening.txt"}, "StartByEnable": False, "StartByFirstFrame": True}}]},
    ]}


def main():
    controllers()
    data = scene()
    for o in data["objects"]:
        if o.get("name") == "鈴前":
            o["id"] = "bell"
    write("scenes/story-hall.json", data)


if __name__ == "__main__":
    main()
