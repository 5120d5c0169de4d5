"""Writes the boiler-room test level (assets/scenes/player-level.json) with its animation clips.

The corridor runs along the top; a hatch in its floor and a ladder lead down to the boiler room, which
holds a catwalk to jump onto, a split steam pipe that burns and a broken grate over a deadly drop.
Run with /usr/bin/python3; the results are committed.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

SHEET = "sprites/characters/lin-an.sheet.json"
EXTRA = "sprites/characters/lin-an-extra.sheet.json"
PROPS = "sprites/props/level-props.sheet.json"
PLAIN = "templates/shapes/plain.png"

# Heights in world units (32 pixels each).
CORRIDOR_FLOOR = 5.625 + 33 / 32      # the corridor picture's floor line, over the boiler room
BOILER_FLOOR = 34 / 32                # the boiler room's grated floor
CATWALK_TOP = BOILER_FLOOR + 1.3
HATCH_X = 11.0
PIT = (13.0, 14.5)

GROUND, PENETRATE, SCENE_ITEM, PLAYER1 = 12, 19, 28, 24


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def clip(name, frames, fps, loop=True, sheet=SHEET, events=None):
    keys = [{"time": round(i / fps, 4), "value": f} for i, f in enumerate(frames)]
    data = {"name": name, "loop": loop, "length": round(len(frames) / fps, 4), "sheet": sheet,
            "tracks": [{"property": "sprite", "keys": keys}]}
    if events:
        data["events"] = events
    write("anim/player/%s.clip.json" % name, data)
    return "anim/player/%s.clip.json" % name


def player_controller():
    walk = ["walk-%d" % i for i in range(8)]
    states = [
        ("stand", clip("stand", ["idle-%d" % i for i in range(4)], 4)),
        ("run", clip("run", walk, 16)),
        ("jump-up", clip("jump-up", ["walk-2"], 1, loop=False)),
        ("jump-down", clip("jump-down", ["walk-6"], 1, loop=False)),
        ("down", clip("down", ["crouch-0"], 1, loop=False)),
        ("duck", clip("duck", ["crouch-%d" % i for i in range(4)] * 2, 16, loop=False)),
        ("crawl", clip("crawl", ["crouch-%d" % i for i in range(4)], 5)),
        ("ladder", clip("ladder", ["climb-0", "climb-1"], 5, sheet=EXTRA)),
        ("hurt", clip("hurt", ["hurt-0"], 2.5, loop=False)),
        ("fall", clip("fall", ["lie-0"], 1, loop=False, sheet=EXTRA)),
        ("push", clip("push", ["crouch-0"], 1, loop=False)),
        ("pull", clip("pull", ["crouch-1"], 1, loop=False)),
        ("push2", clip("push2", ["crouch-0"], 1, loop=False)),
        ("pull2", clip("pull2", ["crouch-1"], 1, loop=False)),
        ("HurtPull", clip("HurtPull", ["hurt-0"], 1, loop=False)),
        ("save", clip("save", ["idle-0"], 1, loop=False)),
    ]
    data = {"layers": [{"name": "Base", "default": "stand",
                        "states": [{"name": n, "clip": c} for n, c in states],
                        "transitions": [{"from": "hurt", "to": "stand", "exitTime": 1},
                                        {"from": "duck", "to": "stand", "exitTime": 1}]}]}
    write("anim/player/player.controller.json", data)


def overlay_controller(name, fade_clip, event, seconds):
    """A full-screen tint that fades in and calls `event` on its StageCommand at the end."""
    write("anim/player/%s.clip.json" % fade_clip,
          {"name": fade_clip, "loop": False, "length": seconds,
           "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": seconds, "value": 1}]}],
           "events": [{"time": seconds, "method": event}]})
    write("anim/player/%s.controller.json" % name,
          {"layers": [{"name": "Base", "default": "show",
                       "states": [{"name": "show", "clip": "anim/player/%s.clip.json" % fade_clip}]}]})


def opening_controller():
    write("anim/player/opening.clip.json",
          {"name": "opening", "loop": False, "length": 1.0,
           "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1.0, "value": 0}]}],
           "events": [{"time": 1.0, "method": "StartOver"}]})
    write("anim/player/opening.controller.json",
          {"layers": [{"name": "Base", "default": "open",
                       "states": [{"name": "open", "clip": "anim/player/opening.clip.json"}]}]})


def steam_controller():
    write("anim/player/steam.clip.json",
          {"name": "steam", "loop": True, "length": 0.3, "sheet": PROPS,
           "tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "steam-0"}, {"time": 0.1, "value": "steam-1"},
                                                      {"time": 0.2, "value": "steam-2"}]}]})
    write("anim/player/steam.controller.json",
          {"layers": [{"name": "Base", "states": [{"name": "steam", "clip": "anim/player/steam.clip.json"}]}]})


NEXT_ID = [100]


def nid():
    NEXT_ID[0] += 1
    return NEXT_ID[0]


def box(name, x0, x1, top, bottom, layer=GROUND, trigger=False, components=None, sprite=None):
    """A static box collider spanning x0..x1 and bottom..top (world units)."""
    w, h = x1 - x0, top - bottom
    obj = {"name": name, "layer": layer, "position": [(x0 + x1) / 2, (top + bottom) / 2, 0],
           "components": [{"type": "BoxCollider", "fields": {"size": [w, h], "isTrigger": trigger}}]}
    if components:
        obj["components"] += components
    if sprite:
        obj["components"].append(sprite)
    return obj


def sprite(path_or_name, sheet=None, order=0, color=None):
    fields = {"sprite": path_or_name if sheet is None else sheet + "#" + path_or_name,
              "orderInLayer": order}
    if color:
        fields["color"] = color
    return {"type": "SpriteRenderer", "fields": fields}


def overlay(name, controller, color, active, stage_id, text=None, order=40):
    obj = {"name": name, "id": name, "active": active, "position": [10, 5.625, 0], "scale": [21, 12, 1],
           "components": [sprite(PLAIN, color=color, order=order),
                          {"type": "Animator", "fields": {"controller": controller, "updateMode": 1}},
                          {"type": "StageCommand", "id": stage_id}]}
    return obj


def player_sound(name, sound_id, clip_path, volume):
    """A sound effect that follows the player: its own audio source, heard from where the player is."""
    return {"name": name, "id": sound_id, "components": [
        {"type": "AudioSource", "fields": {"clip": clip_path, "loop": False, "playOnAwake": False,
                                           "mixerGroup": "SFX", "volume": 1.0}},
        {"type": "ASound", "fields": {"mainTransform": {"ref": "player"}, "volume": volume}}]}


def scene():
    objects = []
    objects.append({"name": "Main Camera", "position": [10, 5.625, -10],
                    "components": [{"type": "Camera", "fields": {"orthographicSize": 5.625,
                                                                 "backgroundColor": "#070A12FF"}},
                                   {"type": "AudioListener"}]})
    objects.append({"name": "GameClock", "components": [{"type": "GameTimer"}]})
    objects.append({"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {"ep": 1, "type": 1}}]})
    objects.append({"name": "Background-Corridor", "position": [10, 5.625 + 2.8125, 5],
                    "components": [sprite("sprites/backgrounds/east-wing-corridor-01.png", order=-10)]})
    objects.append({"name": "Background-Boiler", "position": [10, 2.8125, 5],
                    "components": [sprite("sprites/backgrounds/boiler-room.png", order=-10)]})
    # Floors and walls.
    objects.append(box("Floor-Corridor-West", 0, HATCH_X - 0.45, CORRIDOR_FLOOR, CORRIDOR_FLOOR - 0.5))
    objects.append(box("Floor-Corridor-East", HATCH_X + 0.45, 20, CORRIDOR_FLOOR, CORRIDOR_FLOOR - 0.5))
    objects.append(box("Floor-Boiler-West", 5, PIT[0], BOILER_FLOOR, BOILER_FLOOR - 0.5))
    objects.append(box("Floor-Boiler-East", PIT[1], 15, BOILER_FLOOR, BOILER_FLOOR - 0.5))
    objects.append(box("Wall-Corridor-West", -0.5, 0, 11.25, CORRIDOR_FLOOR, layer=17))
    objects.append(box("Wall-Corridor-East", 20, 20.5, 11.25, CORRIDOR_FLOOR, layer=17))
    objects.append(box("Wall-Boiler-West", 4.5, 5, CORRIDOR_FLOOR - 0.5, -4, layer=17))
    objects.append(box("Wall-Boiler-East", 15, 15.5, CORRIDOR_FLOOR - 0.5, -4, layer=17))
    # The hatch over the ladder, and the catwalk: pass-through platforms.
    for name, x, width, top in (("Hatch", HATCH_X, 0.9, CORRIDOR_FLOOR), ("Catwalk", 7.75, 3.0, CATWALK_TOP)):
        solid, trig = nid(), nid()
        objects.append({"name": name, "layer": PENETRATE, "position": [x, top, 0], "components": [
            {"type": "BoxCollider", "id": solid, "fields": {"size": [width, 0.1], "offset": [0, -0.05]}},
            {"type": "BoxCollider", "id": trig, "fields": {"size": [width, 0.9], "offset": [0, 0.3],
                                                          "isTrigger": True}},
            {"type": "Ground", "fields": {"solidCollider": {"ref": solid}, "triggerCollider": {"ref": trig}}}],
            "children": [{"name": name + "-Picture", "position": [0, 0, 0], "scale": [width / 3.0, 1, 1],
                          "components": [sprite("catwalk", PROPS, order=2)]}]})
    # The ladder from the boiler-room floor up through the hatch. Its area ends just over the corridor
    # floor: a climber leaves it with the feet at the floor and stands on the hatch, and one standing
    # there is less than 0.3 under its top, so holding up does not mount it again.
    ladder_bottom, ladder_top = BOILER_FLOOR, CORRIDOR_FLOOR + 0.1
    objects.append({"name": "Ladder", "layer": 22,
                    "position": [HATCH_X, (ladder_bottom + ladder_top) / 2, 0],
                    "components": [{"type": "BoxCollider", "fields": {"size": [0.5, ladder_top - ladder_bottom],
                                                                      "isTrigger": True}},
                                   {"type": "SurveyObject_Ladder"}],
                    "children": [{"name": "Ladder-Picture-%d" % i,
                                  "position": [0, -(ladder_top - ladder_bottom) / 2 + 3 * i, 0],
                                  "components": [sprite("ladder", PROPS, order=1)]} for i in range(2)]})
    # A coal crate to push along the corridor.
    objects.append({"name": "Crate", "layer": GROUND, "position": [15, CORRIDOR_FLOOR, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": 3, "freezeRotation": True}},
        {"type": "BoxCollider", "fields": {"size": [0.85, 0.85], "offset": [0, 0.425], "friction": 0.3}},
        sprite("crate", PROPS, order=3)]})
    # The split steam pipe: burns and throws back.
    objects.append({"name": "Steam", "layer": 23, "position": [12.3, BOILER_FLOOR, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.5, 1.0], "offset": [0, 0.5], "isTrigger": True}},
        {"type": "Hurt", "fields": {"Value": 1, "Repel": [2.5, 3], "HurtStay": True}},
        sprite("steam-0", PROPS, order=4),
        {"type": "Animator", "fields": {"controller": "anim/player/steam.controller.json"}}]})
    # The broken grate, and the drop below it that nobody survives.
    objects.append({"name": "Pit", "position": [sum(PIT) / 2, BOILER_FLOOR, 0],
                    "components": [sprite("pit", PROPS, order=2)], "scale": [(PIT[1] - PIT[0]) / 2.0, 1, 1]})
    # Deep enough to hold whoever falls in until a hurt of a moment ago no longer shields them.
    objects.append(box("Drop", 5, 15, -1.5, -40, layer=23, trigger=True,
                       components=[{"type": "Hurt", "fields": {"Value": 99, "HurtStay": True}}]))
    # The player: 林安.
    objects.append({"name": "PlayerStart", "position": [2, CORRIDOR_FLOOR, 0]})
    objects.append({
        "name": "Player", "id": "player", "layer": PLAYER1, "position": [2, CORRIDOR_FLOOR + 0.02, 0],
        "components": [
            {"type": "Rigidbody", "id": "player-body", "fields": {"mass": 1, "gravityScale": 2, "freezeRotation": True}},
            {"type": "BoxCollider", "id": "player-collider", "fields": {"size": [0.5, 1.35], "offset": [0, 0.7],
                                                                    "friction": 0}},
            {"type": "PlayerControl", "fields": {
                "PlayerIndex": 0, "playerBody": {"ref": "player-body"}, "MainCollider": {"ref": "player-collider"},
                "xforce": 156, "yforce": 400, "fMaxForceSpeedX": 3, "walkSpeed": 0.6,
                "groundCheck": {"ref": "feet"}, "IsGroundOffset": [0.2, 0, 0], "distacne": 0.12,
                "groundLayer": (1 << GROUND) | (1 << PENETRATE) | (1 << 10),
                "KeyDownTimer": {"Cycle": 0.3}, "RollTimer": {"Cycle": 0.6}, "rollDistance": 1.6, "RollSpeed": 5,
                "ClimbSpeed": 2.2, "HP": {"inside_v": 5, "min": 0, "max": 5}, "HpUpSpeed": 0.1,
                "IgnoreHurtTimer": {"Cycle": 1}, "HurtFlyingTimer": {"Cycle": 0.2},
                "aThreePartAniamtorController": {"Full": {"ref": "body"}},
                "Top": {"ref": "head"}, "Bottom": {"ref": "feet"}, "UI": {"ref": "hud"},
                "jumpUpSound": {"ref": "jump-sound"}, "jumpOnGroundSound": {"ref": "land-sound"},
                "hurtSound": {"ref": "hurt-sound"}}}],
        "children": [
            {"name": "Body", "id": "body", "components": [
                sprite("idle-0", SHEET, order=10),
                {"type": "Animator", "fields": {"controller": "anim/player/player.controller.json"}}]},
            player_sound("JumpSound", "jump-sound", "audio/sfx/footstep-wood-01.ogg", 0.6),
            player_sound("LandSound", "land-sound", "audio/sfx/footstep-tile-03.ogg", 0.8),
            player_sound("HurtSound", "hurt-sound", "audio/sfx/door-slam.ogg", 1.0),
            {"name": "Feet", "id": "feet", "position": [0, 0.02, 0]},
            {"name": "Head", "id": "head", "position": [0, 1.45, 0]}]})
    # Hit points shown in the corner.
    objects.append({"name": "HUD", "id": "hud", "position": [1.9, 10.9, 0], "components": [
        {"type": "CharacterUI", "fields": {"playerIndex": 0, "HPBar": {"ref": "hp-bar"}}}],
        "children": [{"name": "HP-Back", "position": [0, 0, 0], "scale": [3.1, 0.33, 1],
                      "components": [sprite(PLAIN, color="#2A2D36FF", order=30)]},
                     # The fill picture's pivot is its left edge, so the bar empties towards the left.
                     {"name": "HP-Bar", "id": "hp-bar", "position": [-1.5, -0.125, 0], "scale": [0.96, 1.33, 1],
                      "components": [sprite("loading-bar-fill", "sprites/ui/ui.sheet.json", order=31,
                                            color="#B8282AFF"),
                                     {"type": "Bar", "fields": {"image": {"ref": "hp-bar"}, "TextFormat": ""}}]}]})
    # The opening, the fade to black and the die screen, each calling its StageCommand at its end.
    objects.append(overlay("StartCanvas", "anim/player/opening.controller.json", "#000000FF", False, "start-relay"))
    objects.append(overlay("BlackCanvas", "anim/player/black.controller.json", "#000000FF", False, "black-relay"))
    die = overlay("DieCanvas", "anim/player/die.controller.json", "#3D0A0ECC", False, "die-relay")
    die["children"] = [{"name": "DieText", "components": [
        {"type": "Canvas", "fields": {"sortOrder": 20, "scaleMode": 1, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0.5}}],
        "children": [{"name": "Words", "components": [
            {"type": "UIRect", "fields": {"anchoredPosition": [0, 20], "sizeDelta": [800, 80]}},
            {"type": "UIText", "fields": {"text": "你倒下了", "fontSize": 48, "alignment": 4, "color": "#DFE6F0FF",
                                          "raycastTarget": False}}]},
            {"name": "Hint", "components": [
                {"type": "UIRect", "fields": {"anchoredPosition": [0, -50], "sizeDelta": [800, 40]}},
                {"type": "UIText", "fields": {"text": "按 E 從存檔繼續", "fontSize": 22, "alignment": 4,
                                              "color": "#8093B5FF", "raycastTarget": False}}]}]}]
    objects.append(die)
    objects.append({"name": "SaveUI", "id": "save-ui", "active": False, "position": [19.2, 0.5, 0],
                    "components": [sprite("save-lamp-lit", "sprites/props/props.sheet.json", order=30)]})
    objects.append({"name": "GameManager", "components": [
        {"type": "GameManager", "fields": {
            "mode": 0, "runMode": 2, "aStageCommand": {"ref": "black-relay"}, "DieCanvas": {"ref": "DieCanvas"},
            "BlackCanvas": {"ref": "BlackCanvas"}, "StartCanvas": {"ref": "StartCanvas"},
            "NowPlayer": {"ref": "player"}, "PlayerWoman": {"ref": "player"}, "gameOverTimer": {"need": 1.5},
            "SaveUI": {"ref": "save-ui"}}},
        {"type": "QIVStartHandle"}]})
    write("scenes/player-level.json", {"objects": objects})


def main():
    player_controller()
    overlay_controller("black", "black-in", "BlackOver", 0.5)
    overlay_controller("die", "die-in", "StartLContinue", 1.0)
    opening_controller()
    steam_controller()
    scene()


if __name__ == "__main__":
    main()
