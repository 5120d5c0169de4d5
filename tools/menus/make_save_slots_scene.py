"""Writes assets/scenes/MainMenu.json, the keyboard title menu with its save slots (the scene the start menu
opens for a new game or to continue, and the levels' escape menus return to).

The layout is worked out here from the pixel sizes of the pictures that make_menu_art.py draws (shown
at 4x on a 1280x720 canvas), so moving a piece means changing one number and running this again."""
import json
import os

from menu_ui import prompt, words, words_table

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


def label(name, english, x, y, w, h, size, align=4, color=TEXT, id=None, object_id=None):
    o = {"name": name, "components": [rect(x, y, w, h)] + words(english, size, align, color, id)}
    if object_id:
        o["id"] = object_id
    return o


def plain(name, content, x, y, w, h, size, align=4, color=TEXT, id=None):
    return {"name": name, "components": [rect(x, y, w, h), text(content, size, align, color, id)]}


def choice_column(prefix, labels, shower_id, y):
    rows = len(labels)
    height = rows * 16 * SCALE
    children = []
    for i, english in enumerate(labels):
        centre = height / 2 - (i * 16 + 7.5) * SCALE
        children.append(label("Choice-%d" % i, english, 16, centre, 400, 48, 28,
                              object_id="%s-choice-%d" % (prefix, i)))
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
            "Options": {"ref": "options"}, "aMainMenu_Continue": {"ref": "grid"},
            "ChoiceTargets": [{"ref": "title-choice-%d" % i} for i in range(3)]}}],
        "children": [
            plain("Logo", "空湖", 0, 200, 600, 170, 112),
            plain("Subtitle", "HOLLOWMERE", 0, 110, 600, 40, 24, color=DIM),
            choice_column("title", ["Start", "Settings", "Quit"], "title-shower", -110),
            prompt("Keys", ["updown:Choose", "confirm:Confirm"], -310),
        ]}


def start_panel():
    return {"id": "start", "name": "StartPanel", "active": False, "components": [
        rect(0, 0, 0, 0, stretch=True),
        {"type": "MainMenu_Start", "fields": {
            "ChooseShower": {"ref": "start-shower"},
            "Choosez": ["menus/start-choice-%d.png" % i for i in range(4)],
            "mainMenu_Continue": {"ref": "grid"}, "Title": {"ref": "title"},
            "ChoiceTargets": [{"ref": "start-choice-%d" % i} for i in range(4)]}}],
        "children": [
            label("Heading", "Start", 0, 230, 600, 80, 48),
            choice_column("start", ["From the Gate", "One-Player Slots", "Two-Player Slots", "Back"], "start-shower",
                          -40),
            prompt("Keys", ["updown:Choose", "confirm:Confirm", "cancel:Back"], -310),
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
            plain("Number", "", 8, h / 2 - 7 * SCALE, w - 40, 48, 24, align=3, id="number-%d" % i),
            {"name": "Screen", "components": [rect(0, h / 2 - 32 * SCALE, 64 * SCALE, 36 * SCALE),
                                              dict(image(enabled=False), id="screen-%d" % i)]},
            plain("Chapter", "", 0, h / 2 - 55.5 * SCALE, w - 16, 40, 20, id="chapter-%d" % i),
        ]}


def grid():
    return {"id": "grid", "name": "ContinueArea", "active": False, "components": [
        rect(0, 0, 0, 0, stretch=True),
        {"type": "MainMenu_Continue", "fields": {
            "aMainMenuHandle": {"ref": "menu"}, "aType": 1, "backDoing": 1, "LineCount": PER_ROW,
            "CheckOverridePanel": {"ref": "confirm"},
            "SaveBlockz": [{"ref": "tile-%d" % i} for i in range(TILES)],
            "CoverSaveText": {"ref": "cover-text"}, "chooseSelectDataText": {"ref": "choose-text"},
            "backText": {"ref": "back-text-object"}}}],
        "children": [label("Heading", "Choose a Slot", 0, 300, 600, 60, 36, id="choose-text")] +
        [tile(i) for i in range(TILES)] + [
            dict(prompt("Keys", ["updown:Choose", "leftright:Choose", "confirm:Confirm", "cancel:Back"], -330),
                 id="back-text-object"),
            {"id": "confirm", "name": "CheckOverridePanel", "active": False,
             "components": [rect(0, 0, 160 * SCALE, 60 * SCALE), image("menus/confirm-panel.png")],
             "children": [label("Question", "This slot holds a game.\\nOverwrite it and start again?",
                                0, 30, 560, 120, 28, id="cover-text"),
                          prompt("Keys", ["confirm:Overwrite", "cancel:Cancel"], -70, w=560)]},
        ]}


def options():
    """The settings screen; Escape shows the title again."""
    return {"template": "templates/menus/options.json", "id": "options", "name": "Options", "active": False,
            "overrides": [{"component": "Options", "fields": {"OnEscapeKeyDown": {"ref": "menu"},
                                                              "OnEscapeKeyDownMethod": "BackToFirst"}}]}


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
                     words_table(), title(), start_panel(), grid(), options(), turn]}
    camera = {"name": "Main Camera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "fields": {"orthographicSize": 2.8125,
                                                           "backgroundColor": "#070A12FF"}}]}
    return {"objects": [camera, menu]}


def main():
    path = os.path.join(ROOT, "assets", "scenes", "MainMenu.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(scene(), out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
