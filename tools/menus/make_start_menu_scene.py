"""Writes assets/scenes/logo.json (the first scene: the game's mark, then the start menu) and
assets/scenes/menu.json (the start menu: title, quit question, language, chapters and the chapter 1 start
panel, volume, settings, extras with the art cards and the credits), and the black cover's and the
logo's animations under assets/menus/.

Run with /usr/bin/python3 (standard library only); a rerun leaves the files unchanged."""
from menu_ui import (DIM, LIT, TEXT, camera, canvas, fixed, image, item, label, menu_list, page, panel, prompt,
                     rect, slider, text, words, words_table, write)

FADE = 0.3
CARD_NEEDS = [1, 1, 2, 2, 3]


def clips():
    write("menus/black-alpha-to-1.clip.json", {
        "loop": False, "length": FADE,
        "tracks": [{"property": "alpha", "path": "BlackCover",
                    "keys": [{"time": 0, "value": 0}, {"time": FADE, "value": 1}]}],
        "events": [{"time": FADE, "method": "onBlackAlphaTo1"}]})
    write("menus/black-alpha-to-0.clip.json", {
        "loop": False, "length": FADE,
        "tracks": [{"property": "alpha", "path": "BlackCover",
                    "keys": [{"time": 0, "value": 1}, {"time": FADE, "value": 0}]}],
        "events": [{"time": FADE, "method": "onBlackAlphaTo0"}]})
    write("menus/black.controller.json", {"layers": [{"name": "Base", "default": "black-alpha-to-0", "states": [
        {"name": "black-alpha-to-1", "clip": "menus/black-alpha-to-1.clip.json"},
        {"name": "black-alpha-to-0", "clip": "menus/black-alpha-to-0.clip.json"}]}]})
    # A black cover over the mark lifts and falls again: the mark fades in, holds, fades out.
    cover = [{"time": 0, "value": 1}, {"time": 0.8, "value": 0}, {"time": 2.2, "value": 0}, {"time": 3.0, "value": 1}]
    write("menus/logo.clip.json", {
        "loop": False, "length": 3.2,
        "tracks": [{"property": "alpha", "path": "Cover", "keys": cover}],
        "events": [{"time": 3.2, "method": "setReadyToGotoMenu1True"}]})
    write("menus/logo.controller.json", {"layers": [{"name": "Base", "states": [
        {"name": "logo", "clip": "menus/logo.clip.json"}]}]})


def logo_scene():
    root = {"name": "Logo", "components": [
        canvas(10),
        {"type": "LOGO", "fields": {"maxTime": 15}},
        {"type": "Animator", "fields": {"controller": "menus/logo.controller.json", "updateMode": 1}}],
        "children": [
            {"name": "Mark", "components": [rect(0, 90, 192, 192), image("menus/logo-mark.png")]},
            {"name": "Name", "components": [rect(0, -60, 600, 150), text("空湖", 96, 4, TEXT)]},
            {"name": "Latin", "components": [rect(0, -150, 600, 50), text("HOLLOWMERE", 28, 4, DIM)]},
            {"name": "Cover", "components": [rect(stretch=True), image(color="#05070CFF")]}]}
    return {"objects": [camera("#05070CFF"), root]}


def title_page():
    entries = [("New Game", "newGame"), ("Continue", "continueGame"), ("Chapters", "openEpChoose"),
               ("Settings", "openSettings"), ("Language", "openLanguage"), ("Volume", "openVolumeWindow"),
               ("Extras", "openExtras"), ("Quit", "openQuit")]
    ids = ["title-%d" % i for i in range(len(entries))]
    items = [item(ids[i], english, "menu", method, 0, 70 - i * 44, h=42, size=28)
             for i, (english, method) in enumerate(entries)]
    return page("first", "First", [
        fixed("Logo", "空湖", 0, 225, 600, 150, 96),
        fixed("Latin", "HOLLOWMERE", 0, 150, 600, 40, 24, color=DIM),
    ] + items + [prompt("Keys", ["updown:Choose", "confirm:Confirm", "cancel:Quit"], -300)],
        active=True, components=[menu_list(ids)])


def quit_page():
    return page("esc", "Quit", [
        panel(760, 270, sprite="menus/question-panel.png"),
        label("Question", "Leave the game?", 0, 50, 700, 80, 36),
        item("quit-yes", "Yes", "menu", "quitGame", -130, -50, w=220),
        item("quit-no", "No", "menu", "backToMenu", 130, -50, w=220),
        prompt("Keys", ["leftright:Choose", "confirm:Confirm", "cancel:Back"], -180),
    ], components=[menu_list(["quit-yes", "quit-no"], horizontal=True, start=1)])


def language_page():
    languages = [("lang-zh", "繁體中文", "ChineseTraditional", 41), ("lang-en", "English", "English", 10)]
    children = [panel(640, 460), label("Heading", "Language", 0, 170, 560, 70, 44)]
    ids = []
    for i, (id, name, enum, _) in enumerate(languages):
        children.append(item(id, None, "menu", "setNowLanguage", 0, 70 - i * 60, argument=enum, fixed_text=name))
        children.append({"id": id + "-show", "name": id + "-mark", "active": False,
                         "components": [rect(-170, 70 - i * 60, 28, 36), image("menus/arrow-right.png")]})
        ids.append(id)
    children.append(item("lang-ok", "OK", "menu", "backToMenu", 0, -90, w=300))
    children.append(item("lang-back", "Back", "menu", "backToMenu", 0, -90, w=300))
    children.append(prompt("Keys", ["updown:Choose", "confirm:Confirm"], -190))
    sections = [{"language": number, "button1": {"ref": id}, "show": {"ref": id + "-show"}}
                for id, _, _, number in languages]
    return page("language", "LanguagePanel", children, components=[menu_list(ids + ["lang-ok", "lang-back"])]), \
        sections


def chapter_page():
    chapters = [("ep-1", 1, "startFirstChapter"), ("ep-2", 2, "openEp2"), ("ep-3", 3, "openEp3")]
    children = [panel(720, 420), label("Heading", "Chapters", 0, 150, 600, 70, 44)]
    for i, (id, number, method) in enumerate(chapters):
        entry = item(id, None, "menu", method, 0, 60 - i * 60, w=560, fixed_text="")
        entry["children"][1]["components"].append({"type": "ChapterNameText", "fields": {"chapter": number}})
        children.append(entry)
    children.append(item("ep-back", "Back", "menu", "backToMenu", 0, 60 - len(chapters) * 60 - 10, w=300))
    children.append(prompt("Keys", ["updown:Choose", "confirm:Confirm", "cancel:Back"], -190))
    reached = {"type": "OpenIfGreaterThanEP", "fields": {"epList": [
        {"go": {"ref": id}, "ep": number} for id, number, _ in chapters]}}
    return page("chapters", "EpChoose", children, components=[reached, menu_list([id for id, _, _ in chapters] + ["ep-back"])])


def chapter_start_page(number, about, first_scene):
    """The start panel of a chapter: its name, a line about it, Start (loads its first scene) and Back."""
    id = "ep%d" % number
    heading = {"name": "Heading", "components": [rect(0, 150, 700, 70), text("", 40, 4, TEXT),
                                                 {"type": "ChapterNameText", "fields": {"chapter": number}}]}
    return page(id, "Ep%d" % number, [
        panel(820, 420),
        heading,
        label("About", about, 0, 40, 760, 120, 26, color=DIM),
        item(id + "-start", "Start", "menu", "startGame", 0, -60, w=300, argument=first_scene),
        item(id + "-back", "Back", "menu", "backToEpMenu", 0, -116, w=300),
        prompt("Keys", ["updown:Choose", "confirm:Confirm"], -190),
    ], components=[menu_list([id + "-start", id + "-back"])])


def chapter_two_page():
    return chapter_start_page(2, "The east wing at night: its rooms, its lamps,\\nand the one who hunts in the dark.",
                              "ch1-east-wing")


def chapter_three_page():
    return chapter_start_page(3, "The kitchens and the boiler room below them,\\nand something that breathes in the steam.",
                              "ch2-kitchens")


def volume_page():
    return page("volume", "VolumeWindow", [
        panel(640, 320),
        label("Heading", "Volume", 0, 100, 560, 70, 44),
        slider("volume-slider", 10, 0, 1, 0.05),
        item("volume-back", "Back", "menu", "backToMenu", 0, -80, w=300),
        prompt("Keys", ["leftright:Change", "confirm:Back"], -190),
    ], components=[menu_list(["volume-back"]),
                   {"type": "VolumeSettginWindow", "fields": {"volumeSlider": {"ref": "volume-slider"}}}])


def extras_page():
    entries = [("extras-cards", "Art Cards", "openCard"), ("extras-team", "Credits", "openTeam"),
               ("extras-back", "Back", "backToMenu")]
    return page("extras", "ExtrasPage", [panel(560, 360), label("Heading", "Extras", 0, 120, 480, 70, 44)] + [
        item(id, english, "menu", method, 0, 40 - i * 56) for i, (id, english, method) in enumerate(entries)] + [
        prompt("Keys", ["updown:Choose", "confirm:Confirm", "cancel:Back"], -190)],
        components=[menu_list([id for id, _, _ in entries])])


def card_page():
    tiles, pictures, cards = [], [], []
    for i, need in enumerate(CARD_NEEDS):
        x, y = (i % 3 - 1) * 300, 100 - (i // 3) * 200
        tile = item("card-%d" % i, None, "cards", "onPointerDownUnlockedCard", x, y, w=264, h=170, number=i,
                    fixed_text="")
        tile["children"].append({"name": "Picture", "components": [rect(0, 0, 252, 147),
                                                                   image("menus/card-tile-%d.png" % i)]})
        locked = {"name": "Locked-%d" % i, "components": [rect(x, y, 252, 147), image("menus/card-locked.png")]}
        tiles.append(locked)
        tiles.append(tile)
        pictures.append({"id": "card-picture-%d" % i, "name": "Picture-%d" % i, "active": False,
                         "components": [rect(0, 20, 960, 540), image("menus/card-%d.png" % i)]})
        cards.append({"unlockedOutsideImage": {"ref": "card-%d" % i}, "NeedEp": need,
                      "unlockedImage": {"ref": "card-picture-%d" % i}})
    gallery = {"id": "card-gallery", "name": "Gallery", "components": [
        rect(stretch=True), menu_list(["card-%d" % i for i in range(len(CARD_NEEDS))], horizontal=True)],
               "children": [label("Heading", "Art Cards", 0, 260, 600, 70, 44)] + tiles + [
                   prompt("Keys", ["leftright:Choose", "confirm:Look", "cancel:Back"], -300)]}
    viewer = {"id": "card-viewer", "name": "CardCanvas", "active": False, "components": [
        rect(stretch=True), {"type": "CardShowHandle", "fields": {"cardPanel": {"ref": "card-panel"}}}],
        "children": [{"name": "Dim", "components": [rect(stretch=True), image(color="#05070CF0")]}] + pictures + [
            prompt("Keys", ["confirm:Back"], -300)]}
    root = page("cards", "Card", [gallery, viewer], components=[
        {"id": "card-panel", "type": "CardPanel", "fields": {"cardz": cards, "cardCanvas": {"ref": "card-viewer"},
                                                             "gallery": {"ref": "card-gallery"}}}])
    return root


CREDITS = [
    ("Story", "Story and words\\nthe Hollowmere team\\n\\nTraditional Chinese first,\\nEnglish beside it"),
    ("Pictures", "Pictures and animation\\ndrawn by the tools of this game\\n\\nNight blues, sick green,\\n"
                 "amber only for the lamp"),
    ("Sound", "Sound and music\\nsynthesised for this game\\n\\nDrones, creaks, footsteps,\\nand the breath in "
              "the corridor"),
]


def team_page():
    tabs, views = [], []
    for i, (tab, body) in enumerate(CREDITS):
        tabs.append(label("Tab-%d" % i, tab, (i - 1) * 220, 200, 200, 50, 30, id="team-tab-%d" % i))
        content = {"id": "team-content-%d" % i, "name": "Content", "components": [
            rect(0, 0, 700, 520, anchor=[0.5, 1], pivot=[0.5, 1])] + words(body, 28, 1, TEXT)}
        views.append({"id": "team-view-%d" % i, "name": "View-%d" % i, "active": i == 0, "components": [
            rect(0, -40, 760, 360), {"type": "ScrollView", "fields": {"content": {"ref": "team-content-%d" % i}}}],
            "children": [content]})
    return page("team", "Team", [panel(880, 560), label("Heading", "Credits", 0, 260, 600, 60, 40)] + tabs + views + [
        prompt("Keys", ["leftright:Choose", "updown:Scroll", "cancel:Back"], -290)],
        components=[{"type": "TeamPanel", "fields": {
            "CHList": [{"ref": "team-tab-%d" % i} for i in range(len(CREDITS))],
            "CHScrollView": [{"ref": "team-view-%d" % i} for i in range(len(CREDITS))]}}])


def settings_page():
    return {"template": "templates/menus/options.json", "id": "settings", "name": "Settings", "active": False,
            "overrides": [{"component": "Options", "fields": {"OnEscapeKeyDown": {"ref": "menu"},
                                                              "OnEscapeKeyDownMethod": "backToMenu"}}]}


def menu_scene():
    language, sections = language_page()
    root = {"id": "menu", "name": "StartMenu", "components": [
        canvas(10),
        {"type": "StartMenu", "fields": {
            "first": {"ref": "first"}, "esc": {"ref": "esc"}, "no": {"ref": "quit-no"},
            "languagePanel": {"ref": "language"}, "epChoose": {"ref": "chapters"}, "ep2": {"ref": "ep2"},
            "ep3": {"ref": "ep3"},
            "volumeWindow": {"ref": "volume"}, "extrasPage": {"ref": "extras"}, "team": {"ref": "team"},
            "card": {"ref": "cards"}, "settings": {"ref": "settings"}, "ok": {"ref": "lang-ok"},
            "back": {"ref": "lang-back"}, "blackAnimator": {"ref": "menu"}, "uiLanguageSectionz": sections,
            "debug": {"ref": "debug"}}},
        {"type": "Animator", "fields": {"controller": "menus/black.controller.json", "updateMode": 1}}],
        "children": [
            {"name": "Backdrop", "components": [rect(stretch=True), image("menus/backdrop.png")]},
            words_table(),
            title_page(), quit_page(), language, chapter_page(), chapter_two_page(), chapter_three_page(), volume_page(),
            settings_page(), extras_page(), card_page(), team_page(),
            {"id": "debug", "name": "Debug", "active": False,
             "components": [rect(460, -330, 140, 34), text("DEBUG", 20, 5, "#E04A3CFF")]},
            {"name": "Version", "components": [rect(-420, -330, 220, 34), text("", 20, 3, DIM),
                                               {"type": "SetTextVersion"}]},
            {"name": "BlackCover", "components": [rect(stretch=True), image(color="#05070CFF")]}]}
    return {"objects": [camera(), root]}


def main():
    clips()
    write("scenes/logo.json", logo_scene())
    write("scenes/menu.json", menu_scene())


if __name__ == "__main__":
    main()
