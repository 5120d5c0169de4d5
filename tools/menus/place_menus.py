"""Puts the in-game menus into the level scenes, after the scenes' own writers have run:

- the story chapters (prologue-gate, prologue-corridor, east-wing-night) get the pause menu, and their
  story keys stop quitting on Escape (Escape pauses instead);
- every level scene (one with a player character: a PlayerControl in the scene or in a template it
  places) gets the level interface (escape menu and item list), and its die screen's words follow the
  language, so a new level gets them by a rerun;
- every one of a chapter gets the global light on its main camera, which the pause menu's brightness sets.

Objects it adds carry fixed names and are replaced on a rerun, so running it again changes nothing.
Run with /usr/bin/python3 (standard library only)."""
import json
import os
import re

from menu_ui import ASSETS

STORY_SCENES = ["prologue-gate", "prologue-corridor", "east-wing-night"]
# The chapter ("ep") of each scene: the prologue is 1, 第一章 (the east wing) 2, 第二章 3; a chapter's
# scenes are named by its prefix. It names the brightness a player chose for the chapter, and the chapter
# titles of docs/languages.md. Scenes of no chapter (test levels) keep what they have.
CHAPTERS = {"prologue-gate": 1, "prologue-corridor": 1, "east-wing-night": 2, "player-level": 2}
CHAPTER_PREFIXES = {"ch1-": 2, "ch2-": 3}
LIGHT = [
    {"type": "ScreenEffect", "fields": {"material": {"shader": "effect/tint", "values": {"_Color": "#FFFFFFFF"}}}},
    {"type": "GlobalLight", "fields": {"intensity": 1}},
]


def load(name):
    with open(os.path.join(ASSETS, "scenes", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def save(name, data):
    with open(os.path.join(ASSETS, "scenes", name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def replace_root(data, name, obj):
    data["objects"] = [o for o in data["objects"] if o.get("name") != name] + [obj]


def chapter_of(name):
    if name in CHAPTERS:
        return CHAPTERS[name]
    return next((ep for prefix, ep in CHAPTER_PREFIXES.items() if name.startswith(prefix)), None)


def places_player(data):
    """Whether the scene has a player character, itself or through a template it places."""
    for o in walk(data["objects"]):
        if any(c.get("type") == "PlayerControl" for c in o.get("components", [])):
            return True
        template = o.get("template")
        if template and template_has_player(template):
            return True
    return False


def template_has_player(path, seen=None):
    """Whether a template places a PlayerControl, itself or through the templates it places."""
    seen = set() if seen is None else seen
    full = os.path.join(ASSETS, path)
    if path in seen or not os.path.exists(full):
        return False
    seen.add(path)
    with open(full, encoding="utf-8") as f:
        text = f.read()
    if '"PlayerControl"' in text:
        return True
    return any(template_has_player(inner, seen) for inner in re.findall(r'"template": "([^"]+)"', text))


def level_scenes():
    names = sorted(f[:-5] for f in os.listdir(os.path.join(ASSETS, "scenes")) if f.endswith(".json"))
    return [name for name in names if name != "build" and name not in STORY_SCENES and places_player(load(name))]


def set_chapter(name, data):
    chapter = chapter_of(name)
    if chapter is None:
        return
    for o in walk(data["objects"]):
        for c in o.get("components", []):
            if c.get("type") == "GameSystem":
                c.setdefault("fields", {})["ep"] = chapter


def light_camera(data):
    camera = next((o for o in data["objects"] if o.get("name") == "Main Camera"), None)
    if camera is None:
        return  # its camera comes from a template, which carries its own light
    kinds = {c["type"] for c in LIGHT}
    camera["components"] = [c for c in camera["components"] if c.get("type") not in kinds] + json.loads(
        json.dumps(LIGHT))


def set_component(obj, kind, fields):
    obj["components"] = [c for c in obj["components"] if c.get("type") != kind] + [{"type": kind, "fields": fields}]


def story_scene(name):
    data = load(name)
    light_camera(data)
    set_chapter(name, data)
    for o in walk(data["objects"]):
        for c in o.get("components", []):
            if c.get("type") == "StoryKeys":
                c.setdefault("fields", {})["quitOnEscape"] = False
    replace_root(data, "PauseMenu", {"template": "templates/menus/pause-menu.json", "name": "PauseMenu"})
    save(name, data)


def level_scene(name):
    data = load(name)
    if chapter_of(name) is not None:  # the brightness is a chapter's; test levels have none
        light_camera(data)
    set_chapter(name, data)
    for o in walk(data["objects"]):
        if o.get("name") == "Words" and any(c["type"] == "UIText" for c in o["components"]):
            set_component(o, "MultinationalText", {"EnglishName": "You fell"})
        if o.get("name") == "Hint" and any(c["type"] == "UIText" for c in o["components"]):
            set_component(o, "KeyPrompt", {"entries": ["talk:Continue from the save"]})
    replace_root(data, "LevelInterface", {"template": "templates/menus/esc-menu.json", "name": "LevelInterface"})
    save(name, data)


def main():
    for name in STORY_SCENES:
        story_scene(name)
    for name in level_scenes():
        level_scene(name)


if __name__ == "__main__":
    main()
