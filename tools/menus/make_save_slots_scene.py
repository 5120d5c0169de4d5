"""Writes assets/scenes/save-slots.json, the keyboard title menu with its save slots.

The layout is worked out here from the pixel sizes of the pictures that make_menu_art.py draws (shown
at 4x on a 1280x720 canvas), so moving a piece means changing one number and running this again."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCALE = 4
TILES, PER_ROW = 6, 3
TEXT = "#DFE6F0FF"
DIM = "#8093B5FF"


def rect(x, y, w, h, stretch=False):
    if stretch:
        return {"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    return {"type": "UIRect", "fields": {"anchoredPosition": [x, y], "sizeDelta": [w, h]}}


def image(sprite=None, color=None, enabled=True):
    fields = {"raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    return {"type": "UIImage", "enabled": enabled, "fields": fields}


def text(content, size, align=4, color=TEXT, id=None):
    c = {"type": "UIText", "fields": {"text": content, "fontSize": size, "alignment": align, "color": color,
                                       "raycastTarget": False}}
    if id:
        c["id"] = id
    return c


def label(name, content, x, y, w, h, size, align=4, color=TEXT, id=None):
    return {"name": name, "components": [rect(x, y, w, h), text(content, size, align, color, id)]}


def choice_column(prefix, labels, shower_id, y):
    rows = len(labels)
    height = rows * 16 * SCALE
    children = []
    for i, words in enumerate(labels):
        centre = height / 2 - (i * 16 + 7.5) * SCALE
        children.append(label("Choice-%d" % i, words, 16, centre, 400, 48, 28))
    return {"name": "Choices", "components": [rect(0, y, 120 * SCALE, height),
                                              dict(image("menus/%s-choice-0.png" % prefix), id=shower_id)],
            "children": children}


def title():
    return {"id": "title", "name": "Title", "components": [
        rect(0, 0, 0, 0, stretch=True),
        {"type": "MainMenu_First", "fields": {
            "ChooseShower": {"ref": "title-shower"},
            "Choosez": ["menus/title-choice-%d.png" % i for i in range(3)],
            "Title": {"ref": "title"}, "StartPanel": {"ref": "start"}, "Continue": {"ref": "grid"},
            "Options": {"ref": "options"}, "aMainMenu_Continue": {"ref": "grid"}}}],
        "children": [
            label("Logo", "空湖", 0, 200, 600, 140, 112),
            label("Subtitle", "HOLLOWMERE", 0, 110, 600, 40, 24, color=DIM),
            choice_column("title", ["開始", "設定", "離開"], "title-shower", -110),
            label("Keys", "↑↓ 選擇　Enter 確定", 0, -310, 800, 40, 20, color=DIM),
        ]}


def start_panel():
    return {"id": "start", "name": "StartPanel", "active": False, "components": [
        rect(0, 0, 0, 0, stretch=True),
        {"type": "MainMenu_Start", "fields": {
            "ChooseShower": {"ref": "start-shower"},
            "Choosez": ["menus/start-choice-%d.png" % i for i in range(4)],
            "mainMenu_Continue": {"ref": "grid"}, "Title": {"ref": "title"}}}],
        "children": [
            label("Heading", "開始", 0, 230, 600, 80, 48),
            choice_column("start", ["從大門開始", "單人存檔", "雙人存檔", "返回"], "start-shower", -40),
            label("Keys", "↑↓ 選擇　Enter 確定", 0, -310, 800, 40, 20, color=DIM),
        ]}


def tile(i):
    w, h = 72 * SCALE, 62 * SCALE
    col, row = i % PER_ROW, i // PER_ROW
    x = (col - (PER_ROW - 1) / 2) * (w + 32)
    y = 120 - row * (h + 40)
    return {"id": "tile-%d" % i, "name": "SaveBlock-%d" % i, "components": [
        rect(x, y, w, h), image("menus/slot-tile.png"),
        {"type": "SaveBlock", "fields": {
            "Index": i, "mainMenu_Continue": {"ref": "grid"},
            "SaveBlockNumberText": {"ref": "number-%d" % i}, "ChapterText": {"ref": "chapter-%d" % i},
            "ScreenImage": {"ref": "screen-%d" % i}, "SelectBox": {"ref": "select-%d" % i}}}],
        "children": [
            {"id": "select-%d" % i, "name": "SelectBox", "active": False,
             "components": [rect(0, 0, 76 * SCALE, 66 * SCALE), image("menus/slot-select.png")]},
            label("Number", "", 8, h / 2 - 7 * SCALE, w - 40, 48, 24, align=3, id="number-%d" % i),
            {"name": "Screen", "components": [rect(0, h / 2 - 32 * SCALE, 64 * SCALE, 36 * SCALE),
                                              dict(image(enabled=False), id="screen-%d" % i)]},
            label("Chapter", "", 0, h / 2 - 55.5 * SCALE, w - 16, 40, 20, id="chapter-%d" % i),
        ]}


def grid():
    return {"id": "grid", "name": "ContinueArea", "active": False, "components": [
        rect(0, 0, 0, 0, stretch=True),
        {"type": "MainMenu_Continue", "fields": {
            "aMainMenuHandle": {"ref": "menu"}, "aType": 1, "backDoing": 1, "LineCount": PER_ROW,
            "CheckOverridePanel": {"ref": "confirm"},
            "SaveBlockz": [{"ref": "tile-%d" % i} for i in range(TILES)],
            "CoverSaveText": {"ref": "cover-text"}, "chooseSelectDataText": {"ref": "choose-text"},
            "backText": {"ref": "back-text"}}}],
        "children": [label("Heading", "選擇存檔", 0, 300, 600, 60, 36, id="choose-text")] +
        [tile(i) for i in range(TILES)] + [
            label("Keys", "↑↓←→ 選擇　Enter 確定　Esc 返回", 0, -330, 900, 40, 20, color=DIM, id="back-text"),
            {"id": "confirm", "name": "CheckOverridePanel", "active": False,
             "components": [rect(0, 0, 160 * SCALE, 60 * SCALE), image("menus/confirm-panel.png")],
             "children": [label("Question", "這個儲存格已有紀錄。\n覆蓋它，從頭開始？\nEnter 覆蓋　Esc 取消",
                                0, 0, 560, 200, 28, id="cover-text")]},
        ]}


def options():
    return {"id": "options", "name": "Options", "active": False, "components": [
        rect(0, 0, 0, 0, stretch=True),
        {"type": "MenuEscapeBack", "fields": {"show": {"ref": "title"}}}],
        "children": [
            label("Heading", "設定", 0, 230, 600, 80, 48),
            label("Note", "畫面與音量的設定還沒有完成。", 0, 0, 900, 60, 28, color=DIM),
            label("Keys", "Esc 返回", 0, -310, 800, 40, 20, color=DIM),
        ]}


def scene():
    turn = {"id": "turn", "name": "TurnBlack", "components": [
        rect(0, 0, 0, 0, stretch=True), image(color="#070A1200"),
        {"type": "Animator", "fields": {"controller": "menus/turn.controller.json", "updateMode": 1}}]}
    menu = {"id": "menu", "name": "MainMenu", "components": [
        {"type": "Canvas", "fields": {"sortOrder": 10, "scaleMode": 1, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0.5}},
        {"type": "MainMenuHandle", "fields": {
            "First": {"ref": "title"}, "StartPanel": {"ref": "start"}, "ContinueArea": {"ref": "grid"},
            "Options": {"ref": "options"}, "animator": {"ref": "turn"}}}],
        "children": [{"name": "Backdrop", "components": [rect(0, 0, 0, 0, stretch=True),
                                                         image("menus/backdrop.png")]},
                     title(), start_panel(), grid(), options(), turn]}
    camera = {"name": "Main Camera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "fields": {"orthographicSize": 2.8125,
                                                           "backgroundColor": "#070A12FF"}}]}
    return {"objects": [camera, menu]}


def main():
    path = os.path.join(ROOT, "assets", "scenes", "save-slots.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(scene(), out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
