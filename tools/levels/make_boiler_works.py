"""Writes the boiler-works level (assets/scenes/boiler-works.json), its stories and the mini-games' templates.

The east-wing corridor has lost its power: a dark band over it until 林安 sets the circuit box on the
wall right (the circuit game, started from the box). At the corridor's east end the iron door of the
boiler room is locked; examining it starts a story that shows the lock and waits for it. Behind the door
a hatch and a ladder go down to the boiler room, where a split pipe hisses until the pressure valve is
turned tight (the timing bar, started from the valve). Run with /usr/bin/python3; the results are
committed.
"""
from make_player_level import player_sound
from minigame_pieces import (ASSETS, PROPS, QTE, circuit_template, lock_template, valve_template, write,
                             write_text)

SHEET = "sprites/characters/lin-an.sheet.json"
PLAIN = "templates/shapes/plain.png"
CORRIDOR_FLOOR = 5.625 + 33 / 32
BOILER_FLOOR = 34 / 32
HATCH_X = 11.0
DOOR_X = 9.6
BOX_X = 4.4
VALVE_X = 7.0
GROUND, PENETRATE, PLAYER1, SENSE, WALL, HURT = 12, 19, 24, 22, 17, 23

DOOR_STORY = """＃ 第二章：鍋爐房的鐵門。要先有光，才看得見鎖。
［如果［開關［鍋爐房-門開了［開啟：
［結束此腳本
［如果結束
［如果［開關［走廊-有電［關閉：
太暗了，看不清門上的鎖。
走廊那頭的牆上，好像有個配電箱。
［結束此腳本
［如果結束
鐵門上了鎖。鎖孔很舊，撬片應該進得去。
［即時開啟［鍋爐房門鎖
［等待可結束物件［鍋爐房門鎖
［即時關閉［鍋爐房門鎖
［開啟［鍋爐房-門開了
［即時關閉［鍋爐房門-牆
［即時關閉［鍋爐房門-關
［即時開啟［鍋爐房門-開
鎖舌退了回去。門後是往下的梯子，熱氣一陣一陣往上湧。
"""

POWER_STORY = """＃ 配電箱合上之後：成功就把走廊的燈送回來。
［如果［接電路小遊戲［成功
［開啟［走廊-有電
［即時關閉［走廊-暗
［即時開啟［走廊-燈
［即時關閉［配電箱-提示
燈一盞一盞亮了起來，綠得發白。
［如果結束
［如果［接電路小遊戲［受傷中斷
手一抖，一串火花從箱子裡跳出來。
［如果結束
［如果［接電路小遊戲［玩家中斷
林安把配電箱的門掩上。還是一片黑。
［如果結束
"""

VALVE_STORY = """＃ 壓力閥轉過之後。
［如果［開關［壓力閥-轉緊了［開啟：
［即時關閉［蒸汽
閥門吱吱地轉到底，裂開的管子不再噴氣了。
［如果結束
［如果［開關［壓力閥-轉緊了［關閉：
閥門一滑，蒸汽又噴了出來。
［如果結束
"""


def sprite(ref, order=0, color=None):
    fields = {"sprite": ref, "orderInLayer": order}
    if color:
        fields["color"] = color
    return {"type": "SpriteRenderer", "fields": fields}


def box(name, x0, x1, top, bottom, layer=GROUND, trigger=False, components=(), active=True):
    o = {"name": name, "layer": layer, "position": [(x0 + x1) / 2, (top + bottom) / 2, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [x1 - x0, top - bottom], "isTrigger": trigger}}]
         + list(components)}
    if not active:
        o["active"] = False
    return o


def starter(name, x, y, width, height, game_ref, hint_ref, start_story=None, end_story=None, hide=True):
    fields = {"game": {"ref": game_ref}, "hint": {"ref": hint_ref}, "hideGameWhenEnded": hide}
    if start_story:
        fields["startStory"] = {"story": start_story}
    if end_story:
        fields["endStory"] = {"story": end_story}
    return {"name": name, "layer": SENSE, "position": [x, y, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [width, height], "offset": [0, height / 2], "isTrigger": True}},
        {"type": "MiniGameStarter", "fields": fields}]}


def hint(name, x, y, oid):
    return {"name": name, "id": oid, "active": False, "position": [x, y, 0],
            "components": [sprite(QTE + "#head-hand", 20)]}


def overlay(name, controller, color, stage_id):
    return {"name": name, "id": name, "active": False, "position": [10, 5.625, 0], "scale": [21, 12, 1],
            "components": [sprite(PLAIN, 40, color), {"type": "Animator", "fields": {"controller": controller, "updateMode": 1}},
                           {"type": "StageCommand", "id": stage_id}]}


def player():
    return {
        "name": "Player", "id": "player", "layer": PLAYER1, "position": [1.5, CORRIDOR_FLOOR + 0.02, 0],
        "components": [
            {"type": "Rigidbody", "id": "player-body", "fields": {"mass": 1, "gravityScale": 2, "freezeRotation": True}},
            {"type": "BoxCollider", "id": "player-collider", "fields": {"size": [0.5, 1.35], "offset": [0, 0.7], "friction": 0}},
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
                sprite(SHEET + "#idle-0", 10), {"type": "Animator", "fields": {"controller": "anim/player/player.controller.json"}}]},
            {"name": "Feet", "id": "feet", "position": [0, 0.02, 0]},
            {"name": "Head", "id": "head", "position": [0, 1.45, 0]},
            player_sound("JumpSound", "jump-sound", "audio/sfx/footstep-wood-01.ogg", 0.6),
            player_sound("LandSound", "land-sound", "audio/sfx/footstep-tile-03.ogg", 0.8),
            player_sound("HurtSound", "hurt-sound", "audio/sfx/door-slam.ogg", 1.0)]}


def scene():
    o = []
    o.append({"name": "Main Camera", "position": [10, 5.625, -10],
              "components": [{"type": "Camera", "fields": {"orthographicSize": 5.625, "backgroundColor": "#070A12FF"}},
                             {"type": "AudioListener"}]})
    o.append({"name": "GameClock", "components": [{"type": "GameTimer"}]})
    o.append({"template": "templates/fader.json", "id": "fader"})
    o.append({"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {"ep": 2, "type": 1, "animator": {"ref": "fader"}}}]})
    o.append({"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}}]})
    o.append({"template": "templates/dialogue/big-dialogue.json", "id": "runner"})
    o.append({"name": "Background-Corridor", "position": [10, 5.625 + 2.8125, 5],
              "components": [sprite("sprites/backgrounds/east-wing-corridor-01.png", -10)]})
    o.append({"name": "Background-Boiler", "position": [10, 2.8125, 5],
              "components": [sprite("sprites/backgrounds/boiler-room.png", -10)]})
    # The corridor without power: nearly black over the corridor band, until the box is set right.
    o.append({"name": "走廊-暗", "position": [10, 5.625 + 2.8125, 0], "scale": [20.5, 5.7, 1],
              "components": [sprite(PLAIN, 5, "#03050AEE")]})
    o.append({"name": "走廊-燈", "active": False, "children": [
        {"name": "Glow-%d" % i, "position": [x, 11.0, 0], "components": [sprite(PROPS + "#lamp-glow", 6)]}
        for i, x in enumerate((3.45, 16.3))]})
    # Floors and walls.
    o.append(box("Floor-Corridor-West", 0, HATCH_X - 0.45, CORRIDOR_FLOOR, CORRIDOR_FLOOR - 0.5))
    o.append(box("Floor-Corridor-East", HATCH_X + 0.45, 20, CORRIDOR_FLOOR, CORRIDOR_FLOOR - 0.5))
    o.append(box("Floor-Boiler", 5, 15, BOILER_FLOOR, BOILER_FLOOR - 0.5))
    o.append(box("Wall-Corridor-West", -0.5, 0, 11.25, CORRIDOR_FLOOR, layer=WALL))
    o.append(box("Wall-Corridor-East", 20, 20.5, 11.25, CORRIDOR_FLOOR, layer=WALL))
    o.append(box("Wall-Boiler-West", 4.5, 5, CORRIDOR_FLOOR - 0.5, -4, layer=WALL))
    o.append(box("Wall-Boiler-East", 15, 15.5, CORRIDOR_FLOOR - 0.5, -4, layer=WALL))
    # The boiler-room door: a wall until the lock is open.
    o.append(box("鍋爐房門-牆", DOOR_X + 0.35, DOOR_X + 0.6, CORRIDOR_FLOOR + 2.5, CORRIDOR_FLOOR, layer=WALL))
    o.append({"name": "鍋爐房門-關", "position": [DOOR_X + 0.5, CORRIDOR_FLOOR, 0], "components": [sprite(PROPS + "#boiler-door-closed", 3)]})
    o.append({"name": "鍋爐房門-開", "active": False, "position": [DOOR_X + 0.5, CORRIDOR_FLOOR, 0],
              "components": [sprite(PROPS + "#boiler-door-open", 3)]})
    # The hatch and the ladder down to the boiler room.
    solid, trig = "hatch-solid", "hatch-trigger"
    o.append({"name": "Hatch", "layer": PENETRATE, "position": [HATCH_X, CORRIDOR_FLOOR, 0], "components": [
        {"type": "BoxCollider", "id": solid, "fields": {"size": [0.9, 0.1], "offset": [0, -0.05]}},
        {"type": "BoxCollider", "id": trig, "fields": {"size": [0.9, 0.9], "offset": [0, 0.3], "isTrigger": True}},
        {"type": "Ground", "fields": {"solidCollider": {"ref": solid}, "triggerCollider": {"ref": trig}}}],
        "children": [{"name": "Hatch-Picture", "scale": [0.3, 1, 1],
                      "components": [sprite("sprites/props/level-props.sheet.json#catwalk", 2)]}]})
    bottom, top = BOILER_FLOOR, CORRIDOR_FLOOR + 0.6
    o.append({"name": "Ladder", "layer": SENSE, "position": [HATCH_X, (bottom + top) / 2, 0],
              "components": [{"type": "BoxCollider", "fields": {"size": [0.5, top - bottom], "isTrigger": True}},
                             {"type": "SurveyObject_Ladder"}],
              "children": [{"name": "Ladder-Picture-%d" % i, "position": [0, -(top - bottom) / 2 + 3 * i, 0],
                            "components": [sprite("sprites/props/level-props.sheet.json#ladder", 1)]} for i in range(2)]})
    # The split pipe: it burns until the valve is turned tight.
    o.append({"name": "蒸汽", "layer": HURT, "position": [12.3, BOILER_FLOOR, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.5, 1.0], "offset": [0, 0.5], "isTrigger": True}},
        {"type": "Hurt", "fields": {"Value": 1, "Repel": [2.5, 3], "HurtStay": True}},
        sprite("sprites/props/level-props.sheet.json#steam-0", 4),
        {"type": "Animator", "fields": {"controller": "anim/player/steam.controller.json"}}]})
    # The three mini-games and the places that start them.
    o.append({"name": "配電箱", "position": [BOX_X, CORRIDOR_FLOOR + 1.1, 0], "components": [sprite(PROPS + "#circuit-box-closed", 2)]})
    o.append(hint("配電箱-提示", BOX_X, CORRIDOR_FLOOR + 2.2, "box-hint"))
    o.append(starter("配電箱-觸發", BOX_X, CORRIDOR_FLOOR, 1.4, 2.0, "circuit", "box-hint"))
    o.append({"template": "templates/minigames/corridor-circuit.json", "id": "circuit"})
    o.append(hint("鍋爐房門-提示", DOOR_X, CORRIDOR_FLOOR + 2.5, "door-hint"))
    o.append(starter("鍋爐房門-觸發", DOOR_X - 0.3, CORRIDOR_FLOOR, 1.2, 2.0, "lock", "door-hint",
                     start_story="story/minigames/boiler-door.txt"))
    o.append({"template": "templates/minigames/boiler-door-lock.json", "id": "lock"})
    o.append(hint("壓力閥-提示", VALVE_X, BOILER_FLOOR + 2.3, "valve-hint"))
    o.append(starter("壓力閥-觸發", VALVE_X, BOILER_FLOOR, 1.4, 2.0, "valve", "valve-hint",
                     end_story="story/minigames/valve.txt"))
    o.append({"template": "templates/minigames/pressure-valve.json", "id": "valve"})
    o.append({"name": "PlayerStart", "position": [1.5, CORRIDOR_FLOOR, 0]})
    o.append(player())
    o.append({"name": "HUD", "id": "hud", "position": [1.9, 10.9, 0], "children": [
        {"name": "HP-Back", "scale": [3.0, 0.25, 1], "components": [sprite(PLAIN, 30, "#17181CFF")]}]})
    o.append(overlay("StartCanvas", "anim/player/opening.controller.json", "#000000FF", "start-relay"))
    o.append(overlay("BlackCanvas", "anim/player/black.controller.json", "#000000FF", "black-relay"))
    o.append(overlay("DieCanvas", "anim/player/die.controller.json", "#3D0A0ECC", "die-relay"))
    o.append({"name": "GameManager", "components": [
        {"type": "GameManager", "fields": {
            "mode": 0, "runMode": 2, "aStageCommand": {"ref": "black-relay"}, "DieCanvas": {"ref": "DieCanvas"},
            "BlackCanvas": {"ref": "BlackCanvas"}, "StartCanvas": {"ref": "StartCanvas"},
            "NowPlayer": {"ref": "player"}, "PlayerWoman": {"ref": "player"}, "gameOverTimer": {"need": 1.5}}},
        {"type": "QIVStartHandle"}]})
    write("scenes/boiler-works.json", {"objects": o})


def main():
    lock_template()
    circuit_template("story/minigames/corridor-power.txt")
    valve_template()
    write_text("story/minigames/boiler-door.txt", DOOR_STORY)
    write_text("story/minigames/corridor-power.txt", POWER_STORY)
    write_text("story/minigames/valve.txt", VALVE_STORY)
    scene()


if __name__ == "__main__":
    main()
