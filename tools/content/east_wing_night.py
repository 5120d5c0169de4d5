"""The east wing at night, a scene to listen to: 林安 walks the corridor from the snow blown in at the
door over tile to the ward's wooden floor while 蝕者 comes up behind her. It writes the scene, its
animation clips and controllers (assets/scenes/east-wing-night.json, assets/anim/east-wing-night/).

What it is for: the level music, footsteps by floor, the ghoul's breathing by distance, and a story
cross-fade to the chase, all heard as a player would. Run from anywhere; the output is the same each run.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
ANIM = "anim/east-wing-night"

WALK_SECONDS = 24.0
WALKER_FROM, WALKER_TO = -9.0, 9.0
GHOUL_WAITS, GHOUL_FROM, GHOUL_TO = 10.0, -14.0, 5.5
FLOORS = [("snow", -10.0, -4.0), ("tile", -4.0, 4.0), ("wood", 4.0, 10.0)]
HEARING = 8.0  # world units at which the breathing falls silent
GHOUL_FELT, GHOUL_CLOSE = 4.8, 3.5  # the picture starts to tear at the first (he starts 5 behind), fully at the second
FEET = 0.45  # the floorboards of the corridor picture, in world units above its bottom edge
VIEW_Y = 2.8125  # the picture fills the view


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def cycle(name, sheet, frames, seconds, events=()):
    step = seconds / frames
    return {"name": name, "loop": True, "length": seconds, "sheet": sheet,
            "tracks": [{"property": "sprite", "keys": [{"time": round(i * step, 4), "value": f"walk-{i}"}
                                                        for i in range(frames)]}],
            "events": list(events)}


def path(name, keys, length):
    return {"name": name, "loop": False, "length": length,
            "tracks": [{"property": "position", "keys": [{"time": t, "value": [x, y]} for t, x, y in keys]}]}


def controller(cycle_clip, path_clip):
    layers = [{"name": "path", "weight": 1, "states": [{"name": "path", "clip": path_clip}]}]
    if cycle_clip:
        layers.insert(0, {"name": "cycle", "weight": 1, "states": [{"name": "walk", "clip": cycle_clip}]})
    return {"layers": layers}


def animations():
    steps = [{"time": 0.0, "method": "playFloorSound", "text": "footstep"},
             {"time": 0.5, "method": "playFloorSound", "text": "footstep"}]
    write(f"{ANIM}/lin-an-walk.clip.json", cycle("lin-an-walk", "sprites/characters/lin-an.sheet.json", 8, 1.0, steps))
    write(f"{ANIM}/lin-an-path.clip.json",
          path("lin-an-path", [(0, WALKER_FROM, FEET), (WALK_SECONDS, WALKER_TO, FEET)], WALK_SECONDS))
    write(f"{ANIM}/lin-an.controller.json",
          controller(f"{ANIM}/lin-an-walk.clip.json", f"{ANIM}/lin-an-path.clip.json"))
    write(f"{ANIM}/shi-zhe-walk.clip.json", cycle("shi-zhe-walk", "sprites/characters/shi-zhe.sheet.json", 4, 1.2))
    write(f"{ANIM}/shi-zhe-path.clip.json",
          path("shi-zhe-path", [(0, GHOUL_FROM, FEET), (GHOUL_WAITS, GHOUL_FROM, FEET), (WALK_SECONDS, GHOUL_TO, FEET)],
               WALK_SECONDS))
    write(f"{ANIM}/shi-zhe.controller.json",
          controller(f"{ANIM}/shi-zhe-walk.clip.json", f"{ANIM}/shi-zhe-path.clip.json"))
    # The view keeps the walker in frame without leaving the corridor picture.
    write(f"{ANIM}/camera-path.clip.json",
          path("camera-path", [(0, -5.0, VIEW_Y), (4.0, -5.0, VIEW_Y), (WALK_SECONDS, 5.0, VIEW_Y)], WALK_SECONDS))
    write(f"{ANIM}/camera.controller.json", controller(None, f"{ANIM}/camera-path.clip.json"))


def source(clip, loop=False, play=False, group="SFX", volume=1.0):
    return {"type": "AudioSource", "fields": {"clip": clip, "loop": loop, "playOnAwake": play,
                                              "mixerGroup": group, "volume": volume}}


def screen_effects(ref):
    """The picture tears (glitch) as 蝕者 closes on her, and the story's red-plate split."""
    return [
        {"type": "GlitchPostEffect", "id": ref("glitch")["ref"], "fields": {"myEnabled": False, "Pow": 2}},
        {"type": "NearEffect", "fields": {"effect": ref("glitch"), "from": ref("walker"), "what": ref("ghoul"),
                                          "valueName": "_Level", "near": GHOUL_CLOSE, "far": GHOUL_FELT}},
        {"type": "ColorOffsetPostEffect", "enabled": False},
        {"type": "Animator", "id": ref("effects-animator")["ref"],
         "fields": {"controller": "anim/effects/screen-effects.controller.json"}},
        {"type": "PostEffectManager", "fields": {"aAnimator": ref("effects-animator")}}]


def scene():
    ids = {}

    def ref(name):
        return {"ref": ids.setdefault(name, len(ids) + 1)}

    steps = []
    for material, _, _ in FLOORS:
        for n in range(1, 5):
            name = f"footstep-{material}-{n:02d}"
            steps.append({"name": name, "id": ref(name)["ref"], "components": [
                source(f"audio/sfx/{name}.ogg"),
                {"type": "ASound", "fields": {"whereverPlay": True, "volume": 0.55}}]})
    floors = [{"name": f"floor-{m}", "layer": 12, "position": [(a + b) / 2, FEET - 0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [b - a, 1]}},
        {"type": "FloorMaterial", "fields": {"material": m}}]} for m, a, b in FLOORS]
    music = {"name": "Music", "components": [
        {"type": "BGM_Manager", "fields": {
            "BGM_List": [{"audioClip": "audio/music/east-wing-night.ogg", "volume": 0.8, "priority": 0, "mixer": "Music"},
                         {"audioClip": "audio/music/chase.ogg", "volume": 0.9, "priority": 0, "mixer": "Music"}],
            "audioSource": ref("music-main"), "audioSource2": ref("music-second")}}],
        "children": [{"name": "main", "id": ref("music-main")["ref"], "components": [source(None, True, False, "Music")]},
                     {"name": "second", "id": ref("music-second")["ref"], "components": [source(None, True, False, "Music")]}]}
    walker = {"name": "林安", "id": ref("walker")["ref"], "position": [WALKER_FROM, FEET, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/characters/lin-an.sheet.json#walk-0", "orderInLayer": 20}},
        {"type": "Animator", "fields": {"controller": f"{ANIM}/lin-an.controller.json"}},
        {"type": "AudioListener"},
        {"type": "ASoundTriggerManager2", "fields": {"ASoundList": [ref(s["name"]) for s in steps]}},
        {"type": "FloorSound"}],
        "children": steps}
    ghoul = {"name": "蝕者", "id": ref("ghoul")["ref"], "position": [GHOUL_FROM, FEET, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/characters/shi-zhe.sheet.json#walk-0", "orderInLayer": 19}},
        {"type": "Animator", "fields": {"controller": f"{ANIM}/shi-zhe.controller.json"}}],
        "children": [{"name": "breath", "components": [
            source("audio/sfx/ghoul-breath-loop.ogg", True, True),
            {"type": "ASound", "fields": {"mainTransform": ref("ghoul"), "volume": 1.0}}]}]}
    objects = [
        {"name": "Main Camera", "position": [-5, VIEW_Y, -10], "components": [
            {"type": "Camera", "fields": {"orthographicSize": 2.8125, "backgroundColor": "#0B1018FF"}},
            {"type": "Animator", "fields": {"controller": f"{ANIM}/camera.controller.json"}},
            *screen_effects(ref)]},
        {"name": "GameClock", "components": [{"type": "GameTimer"}]},
        {"name": "Corridor", "position": [0, 2.8125, 0], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/backgrounds/east-wing-corridor-01.png"}}]},
        {"name": "Corridor-front", "position": [0, 2.8125, 0], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/backgrounds/east-wing-corridor-01-front.png",
                                                  "orderInLayer": 30}}]},
        *floors,
        {"name": "Sound", "components": [{"type": "Sound", "fields": {"maxDistance": HEARING}}]},
        music,
        {"name": "audio/music/east-wing-night", "components": [
            {"type": "MorvaneBGMSetter", "fields": {"clip": "audio/music/east-wing-night.ogg", "priority": 1}}]},
        walker,
        ghoul,
        {"template": "templates/fader.json", "id": "fader", "position": [0, 0, 0]},
        {"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {"ep": 1, "type": 0, "animator": {"ref": "fader"}}}]},
        {"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}},
                                         {"type": "StoryKeys"}]},
        {"template": "templates/dialogue/big-dialogue.json", "id": "runner"},
        {"name": "Night", "components": [{"type": "AVGPlay", "fields": {
            "avgStartData": {"story": "story/ch1-east-wing-night.txt"}, "StartByEnable": False, "StartByFirstFrame": True}}]},
        {"name": "TheEnd", "components": [{"type": "QuitGame"}]},
    ]
    write("scenes/east-wing-night.json", {"objects": objects})


if __name__ == "__main__":
    animations()
    scene()
