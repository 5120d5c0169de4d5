"""Writes the ghoul-grab story scene (assets/scenes/ghoul-grab.json), its animations, story and the
quick-time fight's data.

林安 crosses the dark kitchens. At the cold range a talk trigger starts the grab: 蝕者 reaches out of the
dark, and the story runs the quick-time fight on her head display (left, right and the survey button in
time). Won, she tears free and runs; lost, the hand closes, the screen goes black and the scene starts
again. Run with /usr/bin/python3; the results are committed.
"""
from minigame_pieces import QTE, clip, controller, write, write_text

LIN_AN = "sprites/characters/lin-an.sheet.json"
GHOUL = "sprites/characters/shi-zhe.sheet.json"
FLOOR = -1.8125  # the kitchens picture's floor line, 32 px above its bottom edge
PLAYER1 = 24

GRAB_STORY = """＃ 第二章：廚房。蝕者從黑暗裡伸出手。
［執行流程語言［play-sound,catch-sting
［即時開啟［蝕者
［播放［蝕者［catch［即刻
林安：——！
［開始QTE戰
［呼叫程式［掙扎［startGame
［等待可結束物件［掙扎
［結束QTE戰
［如果［開關［MistCityQTEResult［開啟：
［播放［蝕者［idle［即刻
林安甩開那隻手，撞開後門。
［即時關閉［蝕者
［開啟［第二章-甩開蝕者
［如果結束
［如果［開關［MistCityQTEResult［關閉：
［播放［蝕者［hold［即刻
［變黑
蝕者的手指收緊了。
——被抓住了。
［重載場景
［如果結束
"""

FIGHT = {
    "gameInputToAnimationNameDictionary": [
        {"input": "l", "tip": "l-tip", "success": "ok", "fail": "miss"},
        {"input": "r", "tip": "r-tip", "success": "ok", "fail": "miss"},
        {"input": "space", "tip": "space-tip", "success": "ok", "fail": "miss"},
    ],
    "inputCommandList": [
        {"input": "space", "limitTime": 1.6}, {"input": "l", "limitTime": 1.2}, {"input": "r", "limitTime": 1.2},
        {"input": "space", "limitTime": 1.0}, {"input": "l", "limitTime": 0.9}, {"input": "r", "limitTime": 0.9},
        {"input": "space", "limitTime": 0.8},
    ],
}


def frames(name, sheet, names, fps, loop):
    keys = [{"time": round(i / fps, 4), "value": n} for i, n in enumerate(names)]
    return clip("anim/ghoul-grab/%s.clip.json" % name, round(len(names) / fps, 4), loop=loop, sheet=sheet,
                tracks=[{"property": "sprite", "keys": keys}])


def controllers():
    controller("anim/ghoul-grab/lin-an.controller.json", [
        ("stand", frames("stand", LIN_AN, ["idle-%d" % i for i in range(4)], 4, True)),
        ("walk", frames("walk", LIN_AN, ["walk-%d" % i for i in range(8)], 10, True))])
    controller("anim/ghoul-grab/ghoul.controller.json", [
        ("idle", frames("ghoul-idle", GHOUL, ["idle-%d" % i for i in range(4)], 3, True)),
        ("catch", frames("ghoul-catch", GHOUL, ["catch-0", "catch-1", "catch-2"], 8, False)),
        ("hold", frames("ghoul-hold", GHOUL, ["catch-2", "catch-1"], 4, True))], default="idle")
    # The head display: the alarm, a prompt per button (held until answered), and how a press went.
    controller("anim/ghoul-grab/head.controller.json", [
        ("none", frames("head-none", QTE, ["head-none"], 10, False)),
        ("exclamation", frames("head-exclamation", QTE, ["head-alert", "head-none", "head-alert", "head-alert"], 6, False)),
        ("l-tip", frames("head-l-tip", QTE, ["head-left", "head-left", "head-none"], 6, True)),
        ("r-tip", frames("head-r-tip", QTE, ["head-right", "head-right", "head-none"], 6, True)),
        ("space-tip", frames("head-space-tip", QTE, ["head-hand", "head-hand", "head-none"], 6, True)),
        ("ok", frames("head-ok", QTE, ["head-ok", "head-ok"], 8, False)),
        ("miss", frames("head-miss", QTE, ["head-miss", "head-miss", "head-miss", "head-miss"], 6, False))],
        default="none")


def renderer(sprite, order):
    return {"type": "SpriteRenderer", "fields": {"sprite": sprite, "orderInLayer": order}}


def scene():
    return {"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 2.8125, "backgroundColor": "#070A12FF"}},
                        {"type": "AudioListener"}]},
        {"name": "GameClock", "components": [{"type": "GameTimer"}]},
        {"name": "Background", "components": [renderer("sprites/backgrounds/kitchens.png", 0)]},
        {"template": "templates/fader.json", "id": "fader"},
        {"name": "GameSystem", "components": [{"type": "GameSystem", "fields": {"ep": 2, "type": 0, "animator": {"ref": "fader"}}}]},
        {"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}}, {"type": "StoryKeys"}]},
        {"template": "templates/dialogue/big-dialogue.json", "id": "runner"},
        {"name": "蝕者", "active": False, "position": [2.6, FLOOR, 0], "scale": [-1, 1, 1],
         "components": [renderer(GHOUL + "#idle-0", 9),
                        {"type": "Animator", "fields": {"controller": "anim/ghoul-grab/ghoul.controller.json"}}]},
        {"name": "林安", "id": "player", "layer": PLAYER1, "position": [-4.2, FLOOR, 0],
         "components": [
             renderer(LIN_AN + "#idle-0", 10),
             {"type": "Rigidbody", "id": "player-body", "fields": {"gravityScale": 0, "freezeRotation": True}},
             {"type": "BoxCollider", "fields": {"size": [0.6, 1.4], "offset": [0, 0.7]}},
             {"type": "Animator", "id": "player-animator", "fields": {"controller": "anim/ghoul-grab/lin-an.controller.json"}},
             {"type": "Player", "fields": {"speed": 1.6, "physicsBody": {"ref": "player-body"},
                                           "animator": {"ref": "player-animator"}, "ui": {"ref": "head"}}}],
         "children": [{"name": "頭上", "id": "head", "position": [0, 1.75, 0],
                       "components": [renderer(QTE + "#head-none", 20),
                                      {"type": "Animator", "fields": {"controller": "anim/ghoul-grab/head.controller.json"}}]}]},
        {"name": "掙扎", "components": [{"type": "MistCityQTE", "fields": {
            "data": "data/qte/ghoul-grab.json", "tipSound": "audio/sfx/qte-prompt", "successSound": "audio/sfx/qte-hit",
            "failSound": "audio/sfx/qte-miss"}}]},
        {"name": "抓住的地方", "id": "grab-point", "position": [1.5, FLOOR, 0]},
        {"name": "爐子前", "position": [1.0, FLOOR, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.4, 3], "offset": [0, 1.5], "isTrigger": True}},
                        {"type": "TalkTrigger", "fields": {"Talk": "story/minigames/ghoul-grab.txt",
                                                           "talkPosition": {"ref": "grab-point"}}}]},
    ]}


def main():
    controllers()
    write("data/qte/ghoul-grab.json", FIGHT)
    write_text("story/minigames/ghoul-grab.txt", GRAB_STORY)
    write("scenes/ghoul-grab.json", scene())


if __name__ == "__main__":
    main()
