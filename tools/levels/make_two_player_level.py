"""Writes the two-player and the separation versions of the boiler-room level, with their animations.

The layout is the boiler-room test level's (assets/scenes/player-level.json, from make_player_level.py):
this script takes its rooms as they are and puts in its own characters and level manager.
- boiler-room-two: 林安 (first player, keys a/d/w/s/space/e/j/k, pad 1) and 周衡 (second player, the
  arrows and the number pad, pad 2), both with a revolver; a mannequin to shoot and strike.
- boiler-room-separation: 林安 alone, who can call up her other self (hold space while standing).
Run with /usr/bin/python3 after make_player_level.py; the results are committed.
"""
import copy
import json
import os

from make_player_level import CORRIDOR_FLOOR, PLAIN, sprite, write

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
ANIM = "anim/two-players"
PROPS = "sprites/props/combat-props.sheet.json"
GROUND, PENETRATE, MONSTER, SENSE, PLAYER1, PLAYER2 = 12, 19, 13, 22, 24, 25

LIN = {"name": "林安", "key": "lin-an", "sheet": "sprites/characters/lin-an.sheet.json",
       "extra": "sprites/characters/lin-an-extra.sheet.json", "combat": "sprites/characters/lin-an-combat.sheet.json"}
ZHOU = {"name": "周衡", "key": "zhou-heng", "sheet": "sprites/characters/zhou-heng.sheet.json",
        "extra": "sprites/characters/zhou-heng-combat.sheet.json",
        "combat": "sprites/characters/zhou-heng-combat.sheet.json"}
AIMS = ("up", "u45", "u15", "90", "d15", "d45")


def clip(who, name, sheet, frames, fps, loop=True, events=None, tracks=None):
    rel = "%s/%s/%s.clip.json" % (ANIM, who["key"], name)
    keys = [{"time": round(i / fps, 4), "value": f} for i, f in enumerate(frames)]
    data = {"name": name, "loop": loop, "length": round(max(len(frames) / fps, 0.01), 4), "sheet": sheet,
            "tracks": [{"property": "sprite", "keys": keys}] + (tracks or [])}
    if events:
        data["events"] = events
    write(rel, data)
    return rel


def switch(path, on, off, length):
    """An 'active' track that shows the child `path` from `on` to `off` seconds."""
    return {"property": "active", "path": path,
            "keys": [{"time": 0, "value": False}, {"time": on, "value": True}, {"time": off, "value": False},
                     {"time": length, "value": False}]}


def body_controller(who):
    s, x, c = who["sheet"], who["extra"], who["combat"]
    lin = who is LIN
    walk = ["walk-%d" % i for i in range(8)]
    crouch = ["crouch-%d" % i for i in range(4)]
    stand = ["idle-%d" % i for i in range(4)]
    crouch_sheet = s if lin else x
    states = [
        ("stand", clip(who, "stand", s, stand, 4)),
        ("run", clip(who, "run", s, walk, 16)),
        ("jump-up", clip(who, "jump-up", s, ["walk-2"], 1, loop=False)),
        ("jump-down", clip(who, "jump-down", s, ["walk-6"], 1, loop=False)),
        ("down", clip(who, "down", crouch_sheet, ["crouch-0"], 1, loop=False)),
        ("duck", clip(who, "duck", crouch_sheet, crouch * 2, 16, loop=False)),
        ("crawl", clip(who, "crawl", crouch_sheet, crouch, 5)),
        ("ladder", clip(who, "ladder", x, ["climb-0", "climb-1"], 5)),
        ("hurt", clip(who, "hurt", s if lin else x, ["hurt-0"], 2.5, loop=False)),
        ("fall", clip(who, "fall", x, ["lie-0"], 1, loop=False)),
        ("push", clip(who, "push", crouch_sheet, ["crouch-0"], 1, loop=False)),
        ("pull", clip(who, "pull", crouch_sheet, ["crouch-1"], 1, loop=False)),
        ("push2", clip(who, "push2", crouch_sheet, ["crouch-0"], 1, loop=False)),
        ("pull2", clip(who, "pull2", crouch_sheet, ["crouch-1"], 1, loop=False)),
        ("HurtPull", clip(who, "HurtPull", s if lin else x, ["hurt-0"], 1, loop=False)),
        ("save", clip(who, "save", s, ["idle-0"], 1, loop=False)),
        ("aim-down", clip(who, "aim-down", c, ["aim-down"], 1, loop=False)),
        ("fire-down", clip(who, "fire-down", c, ["fire-down", "aim-down"], 12, loop=False)),
        # The blows open their hit box for a moment; the swing's end plays the hit sound if it hit.
        ("attack1", clip(who, "attack1", c, ["attack1-0", "attack1-1", "attack1-1", "attack1-2"], 10, loop=False,
                         events=[{"time": 0.39, "method": "attackOver"}],
                         tracks=[switch("HitBox-Up", 0.1, 0.3, 0.4)])),
        ("attack2", clip(who, "attack2", c, ["attack2-0", "attack2-1", "attack2-1", "attack2-2"], 10, loop=False,
                         events=[{"time": 0.39, "method": "attackOver"}],
                         tracks=[switch("HitBox-Down", 0.1, 0.3, 0.4)])),
        ("call", clip(who, "call", c, ["call-0", "call-1"], 3)),
        ("call-in", clip(who, "call-in", c, ["call-1"], 1, loop=False,
                         tracks=[{"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.9, "value": 0}]}])),
    ]
    back = [{"from": n, "to": "stand", "exitTime": 1} for n in ("hurt", "duck", "attack1", "attack2")]
    back.append({"from": "fire-down", "to": "aim-down", "exitTime": 1})
    rel = "%s/%s/body.controller.json" % (ANIM, who["key"])
    write(rel, {"layers": [{"name": "Base", "default": "stand",
                            "states": [{"name": n, "clip": p} for n, p in states], "transitions": back}]})
    return rel


def upper_controller(who):
    c = who["combat"]
    states = [{"name": "none"}]
    back = []
    for a in AIMS:
        states.append({"name": "aim-" + a, "clip": clip(who, "aim-" + a, c, ["up-aim-" + a], 1, loop=False)})
        states.append({"name": "fire-" + a, "clip": clip(who, "fire-" + a, c, ["up-fire-" + a, "up-aim-" + a], 10,
                                                         loop=False, events=[{"time": 0.05, "method": "OutBulletClip"}])})
        back.append({"from": "fire-" + a, "to": "aim-" + a, "exitTime": 1})
    rel = "%s/%s/upper.controller.json" % (ANIM, who["key"])
    write(rel, {"layers": [{"name": "Base", "default": "none", "states": states, "transitions": back}]})
    return rel


def legs_controller(who):
    c = who["combat"]
    states = [{"name": "none", "clip": clip(who, "legs-none", c, ["down-none"], 1, loop=False)},
              {"name": "walk", "clip": clip(who, "legs-walk", c, ["down-walk-%d" % i for i in range(8)], 10)}]
    rel = "%s/%s/legs.controller.json" % (ANIM, who["key"])
    write(rel, {"layers": [{"name": "Base", "default": "none", "states": states}]})
    return rel


def shared_controllers():
    flash = {"name": "shot", "loop": False, "length": 0.12, "sheet": PROPS,
             "tracks": [{"property": "sprite", "path": "Flash",
                         "keys": [{"time": 0, "value": "muzzle-flash-0"}, {"time": 0.05, "value": "muzzle-flash-1"}]},
                        switch("Flash", 0.0, 0.1, 0.12)]}
    flash["tracks"][1]["keys"][0]["value"] = True
    write(ANIM + "/muzzle-shot.clip.json", flash)
    write(ANIM + "/muzzle-none.clip.json", {"name": "none", "loop": False, "length": 0.01,
                                            "tracks": [{"property": "active", "path": "Flash",
                                                        "keys": [{"time": 0, "value": False}]}]})
    write(ANIM + "/muzzle.controller.json",
          {"layers": [{"name": "Base", "default": "none",
                       "states": [{"name": "none", "clip": ANIM + "/muzzle-none.clip.json"},
                                  {"name": "shot", "clip": ANIM + "/muzzle-shot.clip.json"}],
                       "transitions": [{"from": "shot", "to": "none", "exitTime": 1}]}]})
    # The recall: a ring closes over the body; its end hides the other self, then closes the separation.
    write(ANIM + "/recall.clip.json",
          {"name": "recall", "loop": False, "length": 1.0, "sheet": PROPS,
           "tracks": [{"property": "active", "path": "RecallGlow", "keys": [{"time": 0, "value": True}]},
                      {"property": "sprite", "path": "RecallGlow",
                       "keys": [{"time": 0, "value": "recall-2"}, {"time": 0.35, "value": "recall-1"},
                                {"time": 0.7, "value": "recall-0"}]}],
           "events": [{"time": 0.85, "method": "AnimatorRecallOver"}, {"time": 1.0, "method": "AniamtorDestroy"}]})
    write(ANIM + "/recall-none.clip.json", {"name": "none", "loop": False, "length": 0.01,
                                            "tracks": [{"property": "active", "path": "RecallGlow",
                                                        "keys": [{"time": 0, "value": False}]}]})
    write(ANIM + "/recall.controller.json",
          {"layers": [{"name": "Base", "default": "none",
                       "states": [{"name": "none", "clip": ANIM + "/recall-none.clip.json"},
                                  {"name": "recall", "clip": ANIM + "/recall.clip.json"}]}]})


def area(name, layer, offset, size, components, oid=None):
    obj = {"name": name, "layer": layer, "components": [
        {"type": "BoxCollider", "fields": {"size": size, "offset": offset, "isTrigger": True}}] + components}
    if oid:
        obj["id"] = oid
    return obj


def mapping(index):
    """Each player's own pad; the keys come from the action table's row for the player's index."""
    return {"Device": index + 1}


FILL = "sprites/ui/ui.sheet.json#loading-bar-fill"


def character_sound(name, sound_id, clip_path, volume, owner):
    """A sound effect that follows its character: its own audio source, heard from where it is."""
    return {"name": name, "id": sound_id, "components": [
        {"type": "AudioSource", "fields": {"clip": clip_path, "loop": False, "playOnAwake": False,
                                           "mixerGroup": "SFX", "volume": 1.0}},
        {"type": "ASound", "fields": {"mainTransform": {"ref": owner}, "volume": volume}}]}


def character(who, index, x, prefix, clone=False, separation=None, hud=None, tint=None, root_id=None, extra=None,
              y=None):
    """One playable character: body, rig, lamp and gun, reach areas and hit boxes."""
    def rid(name):
        if name == "root" and root_id:
            return root_id
        return "%s-%s" % (prefix, name)

    layer = PLAYER1 if index == 0 else PLAYER2
    colour = {"color": tint} if tint else {}

    def renderer(sheet_sprite, order):
        r = sprite(sheet_sprite, order=order)
        r["fields"].update(colour)
        return r

    fields = {
        "PlayerIndex": index, "IsSeparate": clone, "aPlayerControlInput": mapping(index),
        "playerBody": {"ref": rid("body")}, "MainCollider": {"ref": rid("collider")},
        "xforce": 156, "yforce": 400, "fMaxForceSpeedX": 3, "walkSpeed": 0.6,
        "groundCheck": {"ref": rid("feet")}, "IsGroundOffset": [0.2, 0, 0], "distacne": 0.12,
        "groundLayer": (1 << GROUND) | (1 << PENETRATE) | (1 << 10),
        "KeyDownTimer": {"Cycle": 0.3}, "RollTimer": {"Cycle": 0.6}, "rollDistance": 1.6, "RollSpeed": 5,
        "ClimbSpeed": 2.2, "HP": {"inside_v": 5, "min": 0, "max": 5}, "HpUpSpeed": 0.1,
        "IgnoreHurtTimer": {"Cycle": 1}, "HurtFlyingTimer": {"Cycle": 0.2},
        "aThreePartAniamtorController": {"Full": {"ref": rid("full")}, "Up": {"ref": rid("up")},
                                         "Down": {"ref": rid("legs")}},
        "Top": {"ref": rid("head")}, "Bottom": {"ref": rid("feet")},
        "jumpUpSound": {"ref": rid("jump-sound")}, "jumpOnGroundSound": {"ref": rid("land-sound")},
        "hurtSound": {"ref": rid("hurt-sound")},
        "ShotLight": {"ref": rid("lamp")}, "ShotLightAnchor": {"ref": rid("anchor")},
        "ShotLightAnimator": {"ref": rid("muzzle")},
        "shotCheck": {"ref": rid("shot-check")}, "shotUpCheck": {"ref": rid("shot-up")},
        "shotSquatCheck": {"ref": rid("shot-squat")},
        "StartLightOffsetz": [[0, 0.3], [0, 0.1], [0, 0], [0, 0], [0, -0.1], [0, -0.3]],
        "clipManager": {"EquipClip": {"inside_v": 6, "min": 0, "max": 6},
                        "ReserveClip": {"inside_v": 12, "min": 0, "max": 30}, "WeapenName": "左輪"},
        "ShotAttackTimer": {"Cycle": 0.45}, "LoadBulletTimer": {"Cycle": 0.8},
        "ShotArea": {"ref": rid("shot-area")},
        "shotSoundTemplate": "audio/sfx/revolver-shot", "tweTsuDanKerSound": "audio/sfx/revolver-cylinder",
        "drunDanSound": "audio/sfx/revolver-load",
        "BulletClip": {"ref": "casing"}, "BulletClipOutPosition": {"ref": rid("shot-check")},
        "aMonsterCheckerUp": {"ref": rid("reach-up")}, "aMonsterCheckerDown": {"ref": rid("reach-down")},
        "buttstock": "audio/sfx/buttstock-hit", "buttstock_miss": "audio/sfx/swing-miss",
        "kick": "audio/sfx/kick-hit", "kick_miss": "audio/sfx/swing-miss",
    }
    if hud:
        fields["UI"] = {"ref": hud}
        fields["BulletBar"] = {"ref": hud + "-reload"} if index == 0 else None
    if separation:
        fields.update(separation)
    if extra:
        fields.update(extra)
    components = [
        {"type": "Rigidbody", "id": rid("body"), "fields": {"mass": 1, "gravityScale": 2, "freezeRotation": True}},
        {"type": "BoxCollider", "id": rid("collider"), "fields": {"size": [0.5, 1.35], "offset": [0, 0.7],
                                                                  "friction": 0}},
        {"type": "PlayerControl", "fields": fields},
        {"type": "PlayerControl_Carter"}]
    children = [
        {"name": "Body", "id": rid("full"), "components": [
            renderer(who["sheet"] + "#idle-0", 10),
            {"type": "Animator", "fields": {"controller": body_controller(who)}},
            {"type": "PlayerAnimationEvents"}],
         "children": [
             dict(area("HitBox-Up", SENSE, [0.5, 1.0], [0.6, 0.5],
                       [{"type": "MonsterHurtArea", "fields": {"attack": {"Attacker": {"ref": rid("root")},
                                                                          "hurt": 1}}}]), active=False),
             dict(area("HitBox-Down", SENSE, [0.55, 0.25], [0.7, 0.4],
                       [{"type": "MonsterHurtArea", "fields": {"attack": {"Attacker": {"ref": rid("root")},
                                                                          "hurt": 1}}}]), active=False)]},
        {"name": "Upper", "id": rid("up"), "active": False, "components": [
            renderer(who["combat"] + "#up-aim-90", 11),
            {"type": "Animator", "fields": {"controller": upper_controller(who)}},
            {"type": "PlayerAnimationEvents"}]},
        {"name": "Legs", "id": rid("legs"), "active": False, "components": [
            renderer(who["combat"] + "#down-none", 10),
            {"type": "Animator", "fields": {"controller": legs_controller(who)}}]},
        character_sound("JumpSound", rid("jump-sound"), "audio/sfx/footstep-wood-01.ogg", 0.6, rid("root")),
        character_sound("LandSound", rid("land-sound"), "audio/sfx/footstep-tile-03.ogg", 0.8, rid("root")),
        character_sound("HurtSound", rid("hurt-sound"), "audio/sfx/door-slam.ogg", 1.0, rid("root")),
        {"name": "Feet", "id": rid("feet"), "position": [0, 0.02, 0]},
        {"name": "Head", "id": rid("head"), "position": [0, 1.45, 0]},
        {"name": "ShotCheck", "id": rid("shot-check"), "position": [0.5, 0.92, 0]},
        {"name": "ShotUpCheck", "id": rid("shot-up"), "position": [0.12, 1.5, 0]},
        {"name": "ShotSquatCheck", "id": rid("shot-squat"), "position": [0.5, 0.6, 0]},
        {"name": "LampAnchor", "id": rid("anchor"), "position": [0.5, 0.92, 0], "children": [
            {"name": "Lamp", "id": rid("lamp")},
            {"name": "Muzzle", "id": rid("muzzle"), "position": [0.12, 0, 0], "components": [
                {"type": "Animator", "fields": {"controller": ANIM + "/muzzle.controller.json"}}],
             "children": [{"name": "Flash", "active": False,
                           "components": [sprite("muzzle-flash-0", PROPS, order=12)]}]}]},
        area("ShotArea", SENSE, [4.5, 0.9], [9, 2.6], [{"type": "MonsterChecker"}], rid("shot-area")),
        area("ReachUp", SENSE, [0.55, 1.0], [0.7, 0.6], [{"type": "MonsterChecker"}], rid("reach-up")),
        area("ReachDown", SENSE, [0.6, 0.3], [0.8, 0.5], [{"type": "MonsterChecker"}], rid("reach-down")),
    ]
    if separation:
        children.append({"name": "SeparateSign", "id": "separate-sign", "active": False, "position": [0, 1.9, 0],
                         "components": [sprite("separate-sign", PROPS, order=13)]})
        children.append({"name": "RecallGlow", "active": False, "position": [0, 0, 0],
                         "components": [sprite("recall-0", PROPS, order=14)]})
        components.append({"type": "Animator", "id": rid("recall"),
                           "fields": {"controller": ANIM + "/recall.controller.json"}})
        fields["RecallAnimator"] = {"ref": rid("recall")}
    return {"name": who["name"] + ("-分身" if clone else ""), "id": rid("root"), "layer": layer,
            "active": not clone, "position": [x, (CORRIDOR_FLOOR if y is None else y) + 0.02, 0],
            "components": components, "children": children}


def hud(index, who, x):
    oid = "hud-%d" % index
    colour = "#B8282AFF" if index == 0 else "#7A8FB8FF"
    # The fill pictures' pivot is their left edge, so the bars empty towards the left.
    children = [{"name": "HP-Back", "position": [0, 0, 0], "scale": [3.1, 0.33, 1],
                 "components": [sprite(PLAIN, color="#2A2D36FF", order=30)]},
                {"name": "HP-Bar", "id": oid + "-bar", "position": [-1.5, -0.125, 0], "scale": [0.96, 1.33, 1],
                 "components": [sprite(FILL, color=colour, order=31),
                                {"type": "Bar", "fields": {"image": {"ref": oid + "-bar"}, "TextFormat": ""}}]}]
    if index == 0:
        # The revolver's cylinder and, under it, how far the next cartridge is from going in.
        cylinder = {"name": "Cylinder", "id": "cylinder", "position": [2.1, -0.45, 0],
                    "components": [sprite("cylinder-6", PROPS, order=32)]}
        shower = {"type": "BulletUIShower", "fields": {
            "BulletShower": {"ref": "cylinder"},
            "BulletSpritez": ["%s#cylinder-%d" % (PROPS, k) for k in range(7)],
            "RotatingBulletSpritez": ["%s#cylinder-turn-%d" % (PROPS, k) for k in range(7)]}}
        children += [cylinder,
                     {"name": "Reload-Back", "position": [1.75, -0.95, 0], "scale": [0.7, 0.08, 1],
                      "components": [sprite(PLAIN, color="#17181CFF", order=30)]},
                     {"name": "Reload", "id": oid + "-reload", "position": [1.4, -0.99, 0],
                      "scale": [0.224, 0.43, 1],
                      "components": [sprite(FILL, color="#D38B2EFF", order=31),
                                     {"type": "Bar", "fields": {"image": {"ref": oid + "-reload"}, "TextFormat": ""}}]}]
        return {"name": "HUD-" + who["name"], "id": oid, "position": [x, 10.9, 0],
                "components": [{"type": "CharacterUI", "fields": {"playerIndex": index, "HPBar": {"ref": oid + "-bar"}}},
                               shower], "children": children}
    return {"name": "HUD-" + who["name"], "id": oid, "position": [x, 10.9, 0],
            "components": [{"type": "CharacterUI", "fields": {"playerIndex": index, "HPBar": {"ref": oid + "-bar"}}}],
            "children": children}


def mannequin(x, y=CORRIDOR_FLOOR):
    """A dressmaker's form left in the corridor: five blows or shots knock it over."""
    return {"name": "Mannequin", "id": "mannequin", "layer": MONSTER, "tag": "no-blood",
            "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [0.55, 1.4], "offset": [0, 0.7]}},
                           sprite("mannequin", PROPS, order=5),
                           {"type": "Monster", "fields": {"Top": {"ref": "mannequin-top"},
                                                          "Bottom": {"ref": "mannequin-bottom"}}},
                           {"type": "Life", "fields": {"HP": {"inside_v": 5, "min": 0, "max": 5},
                                                       "IgnoreHurtTimer": {"Cycle": 0.1},
                                                       "DieToBorn": {"ref": "mannequin-broken"}}},
                           {"type": "StrikeToLife"}],
            "children": [{"name": "Top", "id": "mannequin-top", "position": [0, 1.4, 0]},
                         {"name": "Bottom", "id": "mannequin-bottom", "position": [0, 0.05, 0]}]}


def props(x, y=CORRIDOR_FLOOR):
    return [
        {"name": "Mannequin-Broken", "id": "mannequin-broken", "active": False, "position": [x, y, 0],
         "components": [sprite("mannequin-broken", PROPS, order=5)]},
        # The template of a spent casing (only the separation's other self shoots no casings).
        {"name": "Casing", "id": "casing", "active": False, "layer": 14, "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.05, "gravityScale": 1}},
            {"type": "BoxCollider", "fields": {"size": [0.09, 0.06], "bounciness": 0.3}},
            sprite("casing", PROPS, order=6)]},
        {"name": "NightVision", "id": "night-vision", "active": False, "position": [10, 5.625, 0], "scale": [4, 4, 1],
         "components": [sprite("sprites/props/night-vision.sheet.json#night-vision", order=35)]},
    ]


def manager(mode, now_player, man):
    return {"name": "GameManager", "components": [
        {"type": "GameManager", "fields": {
            "mode": mode, "runMode": 2, "aStageCommand": {"ref": "black-relay"}, "DieCanvas": {"ref": "DieCanvas"},
            "BlackCanvas": {"ref": "BlackCanvas"}, "StartCanvas": {"ref": "StartCanvas"},
            "NowPlayer": {"ref": now_player}, "PlayerWoman": {"ref": now_player}, "PlayerMan": {"ref": man},
            "gameOverTimer": {"need": 1.5}, "SaveUI": {"ref": "save-ui"}}},
        {"type": "QIVStartHandle"}]}


def base_layout():
    with open(os.path.join(ASSETS, "scenes/player-level.json"), encoding="utf-8") as f:
        level = json.load(f)
    keep = [o for o in level["objects"] if o["name"] not in ("PlayerStart", "Player", "HUD", "GameManager")]
    return copy.deepcopy(keep)


def two_players():
    objects = base_layout()
    objects.append({"name": "PlayerStart", "position": [2, CORRIDOR_FLOOR, 0]})
    objects.append(character(LIN, 0, 2, "lin", hud="hud-0"))
    objects.append(character(ZHOU, 1, 3.2, "zhou", hud="hud-1"))
    objects.append(hud(0, LIN, 1.9))
    objects.append(hud(1, ZHOU, 18.1))
    objects.append(mannequin(7.5))
    objects += props(7.5)
    objects.append(manager(1, "lin-root", "zhou-root"))
    write("scenes/boiler-room-two.json", {"objects": objects})


def separation():
    objects = base_layout()
    objects.append({"name": "PlayerStart", "position": [2, CORRIDOR_FLOOR, 0]})
    tint = "#9FC3FFB0"
    rules = {"SeparateTemplate": {"ref": "clone-root"}, "SeparateSign": {"ref": "separate-sign"},
             "separateTimer": {"Cycle": 1.0}, "changeSeparateLimitTime": 0.3,
             "startSeparateSound": "audio/sfx/separate-call", "separateSuccess": "audio/sfx/separate-open",
             "deleteSeparate": "audio/sfx/separate-recall",
             "nightVisionHandle": {"NightVisionLight": {"ref": "night-vision"}}}
    objects.append(character(LIN, 0, 2, "lin", hud="hud-0", separation=rules))
    # The other self: her copy, pale and a little see-through; made from this when she separates.
    objects.append(character(LIN, 0, 2, "clone", clone=True, tint=tint))
    objects.append(hud(0, LIN, 1.9))
    objects.append(mannequin(7.5))
    objects += props(7.5)
    objects.append(manager(0, "lin-root", "lin-root"))
    write("scenes/boiler-room-separation.json", {"objects": objects})


def split_screen():
    """The east wing rooms for two in split screen (make_rooms_level.py's rooms-level-two), with both
    characters armed and the mannequin in the corridor."""
    import make_rooms_level as rooms
    with open(os.path.join(ASSETS, "scenes/rooms-level-two.json"), encoding="utf-8") as f:
        level = json.load(f)
    objects = copy.deepcopy(level["objects"])
    room = "east-wing-corridor"
    floor = rooms.floor_y(room)
    corridor = next(o for o in objects if o.get("name") == room)
    units = next(c for c in corridor["children"] if c["name"] == "units")
    for index, (who, x) in enumerate(((LIN, 4.0), (ZHOU, 6.0))):
        tag = "p%d" % (index + 1)
        old = next(c for c in units["children"] if c.get("id") == tag)
        hints = {k: {"ref": tag + "-" + k.lower().replace("boxtext", "box-text")}
                 for k in ("EBox", "EBoxText", "EIcon")}
        new = character(who, index, x, tag, hud=tag + "-hud", root_id=tag, extra=hints, y=floor)
        new["name"] = old["name"]
        new["layer"] = old["layer"]
        new["position"] = old["position"]
        new["position"][0] = x
        # The head keeps its id for the hint over it; the reload bar is not on this display.
        new["components"][2]["fields"].pop("BulletBar", None)
        units["children"][units["children"].index(old)] = new
    # The key hints on each display name this level's keys.
    hints = {"p1-hud": "A D 走　空白 跳　J 射擊／打　K 瞄準　E 開門",
             "p2-hud": "← → 走　小鍵盤0 跳　2 射擊／打　3 瞄準　1 開門"}
    for o in objects:
        if o.get("id") in hints:
            for child in o.get("children", []):
                if child["name"] == "Keys":
                    next(c for c in child["components"] if c["type"] == "UIText")["fields"]["text"] = hints[o["id"]]
    units["children"].append(mannequin(9.0, floor))
    units["children"] += props(9.0, floor)
    write("scenes/east-wing-together.json", {"objects": objects})


def main():
    shared_controllers()
    two_players()
    separation()
    split_screen()


if __name__ == "__main__":
    main()
