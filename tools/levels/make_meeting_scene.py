"""Writes the story scene of the nurses' station where 周衡 first comes to 林安 and 小灰
(assets/scenes/nurses-station-meeting.json), with its animations and its script.

林安 walks the corridor with the keys (a / d); 小灰 follows her. At the counter a talk starts: 周衡 walks
in from the far end to the counter, they speak, and 小灰 is sent to sniff under the counter.
Run with /usr/bin/python3; the results are committed.
"""
import os

from make_player_level import write

ANIM = "anim/meeting"
LIN = "sprites/characters/lin-an.sheet.json"
ZHOU = "sprites/characters/zhou-heng.sheet.json"
DOG = "sprites/characters/xiao-hui.sheet.json"
FLOOR = -2.45   # the boards of the nurses' station picture, in world units from its centre


def clip(name, sheet, frames, fps):
    rel = "%s/%s.clip.json" % (ANIM, name)
    write(rel, {"name": name, "loop": True, "length": round(len(frames) / fps, 4), "sheet": sheet,
                "tracks": [{"property": "sprite",
                            "keys": [{"time": round(i / fps, 4), "value": f} for i, f in enumerate(frames)]}]})
    return rel


def controller(name, states):
    rel = "%s/%s.controller.json" % (ANIM, name)
    write(rel, {"layers": [{"name": "Base", "default": states[0][0],
                            "states": [{"name": n, "clip": c} for n, c in states]}]})
    return rel


def figure(name, sheet, controller_rel, x, components, order=10, scale=1):
    return {"name": name, "id": name, "position": [x, FLOOR, 0], "scale": [scale, 1, 1],
            "components": components,
            "children": [{"name": "Body", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": sheet + "#idle-0", "orderInLayer": order}},
                {"type": "Animator", "fields": {"controller": controller_rel}}]}]}


def scene():
    lin = controller("lin-an", [("stand", clip("lin-an-stand", LIN, ["idle-%d" % i for i in range(4)], 4)),
                                ("walk", clip("lin-an-walk", LIN, ["walk-%d" % i for i in range(8)], 10))])
    zhou = controller("zhou-heng", [("stand", clip("zhou-heng-stand", ZHOU, ["idle-%d" % i for i in range(4)], 4)),
                                    ("walk", clip("zhou-heng-walk", ZHOU, ["walk-%d" % i for i in range(8)], 10))])
    dog = controller("xiao-hui", [("LUCY-STAND", clip("xiao-hui-stand", DOG, ["idle-%d" % i for i in range(4)], 4)),
                                  ("LUCY-WALK", clip("xiao-hui-walk", DOG, ["walk-%d" % i for i in range(6)], 10))])
    objects = [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 2.8125, "backgroundColor": "#0B1018FF"}},
                        {"type": "AudioListener"}]},
        {"name": "GameClock", "components": [{"type": "GameTimer"}]},
        {"name": "Background", "components": [{"type": "SpriteRenderer",
                                                "fields": {"sprite": "sprites/backgrounds/nurses-station.png"}}]},
        {"template": "templates/fader.json", "id": "fader", "position": [0, 0, 0]},
        {"name": "GameSystem", "components": [{"type": "GameSystem",
                                               "fields": {"ep": 2, "type": 0, "animator": {"ref": "fader"}}}]},
        {"name": "Story", "components": [{"type": "ManyAvgManager", "fields": {"big": {"ref": "runner"}}},
                                         {"type": "StoryKeys"}]},
        {"template": "templates/dialogue/big-dialogue.json", "id": "runner"},
        {"name": "Floor", "position": [0, FLOOR - 0.25, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [12, 0.5]}}]},
        {"name": "Wall-West", "position": [-5.25, 0, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 6]}}]},
        {"name": "Wall-East", "position": [5.25, 0, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 6]}}]},
        # Where they go: 周衡 to the counter (a mark drawn in front of it, so not at depth 0), 小灰 under it.
        {"name": "櫃台前", "id": "櫃台前", "position": [1.6, FLOOR, 1]},
        {"name": "櫃台下", "id": "櫃台下", "position": [2.9, FLOOR, 0]},
        {"name": "談話點", "id": "談話點", "position": [0.4, FLOOR, 0]},
        figure("林安", LIN, lin, -4, [
            {"type": "Rigidbody", "id": "lin-body", "fields": {"mass": 1, "gravityScale": 2, "freezeRotation": True}},
            {"type": "BoxCollider", "fields": {"size": [0.5, 1.35], "offset": [0, 0.7], "friction": 0}},
            {"type": "Player", "fields": {"speed": 1.6, "physicsBody": {"ref": "lin-body"}}}]),
        figure("小灰", DOG, dog, -4.9, [{"type": "Lucy", "fields": {"player": {"ref": "林安"}, "nearDistance": 1}}],
               order=9),
        # 周衡 waits beyond the east end of the corridor until the story sends him in.
        figure("周衡", ZHOU, zhou, 6.2, [{"type": "NPCBasic", "fields": {"speed": 1.4}}], order=10, scale=-1),
        {"name": "護理站的相遇", "position": [0.4, FLOOR + 0.7, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.5, 2], "isTrigger": True}},
            {"type": "TalkTrigger", "fields": {"Talk": "story/ch2-meeting.txt", "talkPosition": {"ref": "談話點"}}}]},
    ]
    write("scenes/nurses-station-meeting.json", {"objects": objects})


SCRIPT = """＃ 第二章：護理站。周衡從走廊的另一頭走來；小灰去櫃台下嗅了嗅。
遠處有腳步聲，不重，也不慢。
［設定NPC行走速度［周衡［1.4
［設定NPC目標［周衡［櫃台前
［等待NPC抵達［周衡
［立繪［右［sprites/faces/zhou-heng.sheet.json#face-calm
周衡：這裡早就沒人了。你是誰？
［立繪［左［sprites/faces/lin-an.sheet.json#face-calm
林安：林安。我在找我弟弟，林澈。
［立繪［右［sprites/faces/zhou-heng.sheet.json#face-resolved
周衡：我爸以前是這裡的管理員。鑰匙在我身上。
［立繪［左［
［立繪［右［
［等待狗狗到定點［櫃台下
小灰在櫃台下嗅了嗅，尾巴停住了。
［設定狗狗面向左
［立繪［右［sprites/faces/zhou-heng.sheet.json#face-afraid
周衡：牠認得這裡的味道。
［立繪［右［
［狗狗跟隨玩家
林安：走吧。
"""


def script():
    path = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "story", "ch2-meeting.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(SCRIPT)


if __name__ == "__main__":
    scene()
    script()
