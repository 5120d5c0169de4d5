"""Pieces of menu screens for the scene and template writers in this folder.

Every screen is laid out on a 1280x720 canvas (matched halfway between width and height) and keeps its
content inside the middle 1040x640, so it holds at 16:10, 16:9 and 4:3 whether or not the window is
letterboxed. Words shown to the player are English keys of assets/menus/words.tsv (MultinationalText);
key prompts are KeyPrompt lines, which follow the device in hand. Pictures are drawn at 4x."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SCALE = 4
TEXT = "#DFE6F0FF"
DIM = "#8093B5FF"
LIT = "#F5C064FF"
ITEM_SIZE = 30
PROMPT_SIZE = 22


def rect(x=0, y=0, w=100, h=100, stretch=False, anchor=None, pivot=None):
    if stretch:
        return {"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    fields = {"anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if anchor:
        fields["anchorMin"] = fields["anchorMax"] = anchor
    if pivot:
        fields["pivot"] = pivot
    return {"type": "UIRect", "fields": fields}


def image(sprite=None, color=None, enabled=True, **more):
    fields = {"raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    fields.update(more)
    return {"type": "UIImage", "enabled": enabled, "fields": fields}


def text(content, size, align=4, color=TEXT, id=None):
    c = {"type": "UIText", "fields": {"text": content, "fontSize": size, "alignment": align, "color": color,
                                       "raycastTarget": False}}
    if id:
        c["id"] = id
    return c


def words(english, size, align=4, color=TEXT, id=None):
    """A text in the player's language: the English key, translated by the interface table."""
    return [text(english.replace("\\n", "\n"), size, align, color, id),
            {"type": "MultinationalText", "fields": {"EnglishName": english}}]


def label(name, english, x, y, w, h, size, align=4, color=TEXT, id=None, active=True):
    o = {"name": name, "components": [rect(x, y, w, h)] + words(english, size, align, color, id)}
    if id:
        o["id"] = id + "-object"
    if not active:
        o["active"] = False
    return o


def fixed(name, content, x, y, w, h, size, align=4, color=TEXT, id=None):
    """A text that reads the same in every language (the game's name, a language's own name)."""
    o = {"name": name, "components": [rect(x, y, w, h), text(content, size, align, color, id)]}
    return o


def prompt(name, entries, y, w=1000, screen=0, x=0):
    return {"name": name, "components": [
        rect(x, y, w, 40), text("", PROMPT_SIZE, 4, DIM),
        {"type": "KeyPrompt", "fields": {"entries": entries, "screen": screen}}]}


def item(id, english, target, method, x, y, w=420, h=46, argument=None, number=None, size=ITEM_SIZE,
         fixed_text=None, active=True, align=4):
    """One choice of a MenuList: the row highlight behind its words, and what it sends where."""
    fields = {"target": {"ref": target}, "method": method, "highlight": {"ref": id + "-lit"},
              "label": {"ref": id + "-label"}}
    if argument is not None:
        fields["argument"] = argument
    if number is not None:
        fields["number"] = number
    shown = [text(fixed_text, size, align, TEXT, id + "-label")] if fixed_text is not None else words(english, size, align, TEXT,
                                                                                          id + "-label")
    o = {"id": id, "name": id, "components": [rect(x, y, w, h), {"type": "MenuItem", "fields": fields}],
         "children": [
             {"id": id + "-lit", "name": "Highlight", "active": False,
              "components": [rect(stretch=True), image("menus/row-highlight.png")]},
             {"name": "Label", "components": [rect(stretch=True)] + shown}]}
    if not active:
        o["active"] = False
    return o


def menu_list(ids, horizontal=False, start=-1):
    return {"type": "MenuList", "fields": {"items": [{"ref": i} for i in ids], "horizontal": horizontal,
                                           "startIndex": start}}


def column(prefix, entries, x, top, step=50, w=420, size=ITEM_SIZE):
    """Items one under the other: entries are (english, target, method, extra fields)."""
    out = []
    for i, (english, target, method, extra) in enumerate(entries):
        out.append(item("%s-%d" % (prefix, i), english, target, method, x, top - i * step, w=w, size=size, **extra))
    return out


def slider(id, y, low, high, step, x=0, w=400):
    """A MenuSlider: the track, the fill growing from the left and the knob at its end."""
    return {"id": id, "name": "Slider", "components": [
        rect(x, y, w, 40),
        {"type": "MenuSlider", "fields": {"minValue": low, "maxValue": high, "step": step,
                                          "fill": {"ref": id + "-fill"}, "handle": {"ref": id + "-knob"},
                                          "highlight": {"ref": id + "-lit"}}}],
        "children": [
            {"id": id + "-lit", "name": "Highlight", "active": False,
             "components": [rect(0, 0, w + 40, 56), image("menus/row-highlight.png")]},
            {"name": "Track", "components": [rect(0, 0, w, 20), image("menus/bar-track.png")]},
            {"name": "Fill", "components": [rect(0, 0, w, 12),
                                            dict(image("menus/bar-fill.png", fillMethod=1, fillAmount=0.5),
                                                 id=id + "-fill")]},
            {"id": id + "-knob", "name": "Knob", "components": [rect(0, 0, 20, 36, anchor=[0.5, 0.5]),
                                                               image("menus/bar-knob.png")]}]}


def words_table():
    """The scene's interface table (MultinationalHandle)."""
    return {"name": "Words", "components": [
        {"type": "CSVParser", "fields": {"aTextAsset": "menus/words.tsv"}},
        {"type": "MultinationalHandle"}]}


def page(id, name, children, active=False, components=()):
    o = {"id": id, "name": name, "components": [rect(stretch=True)] + list(components), "children": children}
    if not active:
        o["active"] = False
    return o


def panel(w, h, sprite="menus/page-panel.png", y=0):
    return {"name": "Panel", "components": [rect(0, y, w, h), image(sprite)]}


def canvas(sort_order):
    return {"type": "Canvas", "fields": {"sortOrder": sort_order, "scaleMode": 1, "referenceResolution": [1280, 720],
                                         "matchWidthOrHeight": 0.5}}


def camera(colour="#070A12FF"):
    return {"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "fields": {"orthographicSize": 2.8125, "backgroundColor": colour}}]}


def write(relative, data):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")
