"""Writes the menus that scenes share as templates under assets/templates/menus/:

- options.json: the settings screen (full screen, resolution, volume, language, text speed, reset,
  cloud sync, and in developer builds the row that deletes every save), with the cloud sign-in page over
  it. A scene sets Options.OnEscapeKeyDown and OnEscapeKeyDownMethod to say what Escape leads back to.
- pause-menu.json: the pause menu of the story chapters (resume, brightness, volume, return to the start
  menu), with its on-screen escape button.
- esc-menu.json: the interface of a level played with the player controller: the escape menu (resume,
  settings, return to the title) and the item list.

Run with /usr/bin/python3 (standard library only); a rerun leaves the files unchanged."""
from menu_ui import (DIM, LIT, PROMPT_SIZE, TEXT, canvas, fixed, image, item, label, menu_list, page, panel,
                     prompt, rect, slider, text, words, words_table, write)

ROW_W, ROW_H = 760, 48


def option_row(id, english, kind, fields, y):
    """A settings row: its label, the value between two arrows that show while it is selected."""
    row = {"id": id, "name": id, "components": [
        rect(0, y, ROW_W, ROW_H),
        {"type": kind, "fields": dict({"LeftIcon": {"ref": id + "-left"}, "RightIcon": {"ref": id + "-right"},
                                       "LabelText": {"ref": id + "-label"}, "ValueText": {"ref": id + "-value"}},
                                      **fields)}],
        "children": [
            {"name": "Label", "components": [rect(-170, 0, 400, ROW_H)] + words(english, 28, 3, TEXT, id + "-label")},
            {"id": id + "-left", "name": "Left", "active": False,
             "components": [rect(70, 0, 28, 36), image("menus/arrow-left.png")]},
            {"name": "Value", "components": [rect(220, 0, 240, ROW_H), text("", 28, 4, TEXT, id + "-value")]},
            {"id": id + "-right", "name": "Right", "active": False,
             "components": [rect(370, 0, 28, 36), image("menus/arrow-right.png")]}]}
    return row


FIELD_BOX = "#141B2BFF"
SIGN_IN_LABEL_X, SIGN_IN_VALUE_X, SIGN_IN_VALUE_W = -260, 130, 500


def text_row(id, english, y, limit, placeholder=""):
    """A sign-in row the player types into: its label, and a field with its text, placeholder and caret."""
    return {"id": id, "name": id, "components": [
        rect(0, y, ROW_W, ROW_H),
        {"type": "UISettingTextOption", "fields": {"LabelText": {"ref": id + "-label"}, "Field": {"ref": id + "-field"}}}],
        "children": [
            {"name": "Label", "components": [rect(SIGN_IN_LABEL_X, 0, 240, ROW_H)] + words(english, 28, 3, TEXT,
                                                                                         id + "-label")},
            {"name": "Field", "components": [
                rect(SIGN_IN_VALUE_X, 0, SIGN_IN_VALUE_W, 44), image(color=FIELD_BOX),
                dict({"type": "TextField", "fields": {
                    "characterLimit": limit, "textComponent": {"ref": id + "-text"},
                    "placeholder": {"ref": id + "-hint"}, "caret": {"ref": id + "-caret"}}}, id=id + "-field")],
             "children": [
                 {"name": "Placeholder", "components": [rect(0, 0, SIGN_IN_VALUE_W - 24, 44),
                                                        text(placeholder, 22, 3, DIM, id + "-hint")]},
                 {"name": "Text", "components": [rect(0, 0, SIGN_IN_VALUE_W - 24, 44), text("", 26, 3, TEXT, id + "-text")],
                  "children": [{"id": id + "-caret", "name": "Caret", "active": False,
                                "components": [rect(0, 0, 2, 30), image(color=LIT)]}]}]}]}


def action_row(id, english, y):
    """A sign-in row that acts on Enter, with room for what it has to say."""
    return {"id": id, "name": id, "components": [
        rect(0, y, ROW_W, ROW_H),
        {"type": "UISettingResetOption", "fields": {"LabelText": {"ref": id + "-label"}, "ValueText": {"ref": id + "-value"}}}],
        "children": [
            {"name": "Label", "components": [rect(SIGN_IN_LABEL_X, 0, 240, ROW_H)] + words(english, 28, 3, TEXT,
                                                                                         id + "-label")},
            {"name": "Value", "components": [rect(SIGN_IN_VALUE_X, 0, SIGN_IN_VALUE_W, 60),
                                             text("", 22, 3, TEXT, id + "-value")]}]}


def cloud_sign_in():
    rows = [text_row("signin-server", "Server", 150, 512, "https://…/remote.php/dav/files/me/"),
            text_row("signin-user", "User", 86, 128),
            text_row("signin-password", "Password", 22, 256),
            action_row("signin-go", "Sign In", -92),
            action_row("signin-back", "Back", -156)]
    return {"id": "cloud-signin", "name": "CloudSignIn", "active": False, "components": [
        rect(stretch=True),
        {"type": "CloudSignInPage", "fields": {
            "ServerOption": {"ref": "signin-server"}, "UserOption": {"ref": "signin-user"},
            "PasswordOption": {"ref": "signin-password"}, "SignInOption": {"ref": "signin-go"},
            "BackOption": {"ref": "signin-back"}, "PasswordPlaceText": {"ref": "signin-place"},
            "UISettingOptionz": [{"ref": row["id"]} for row in rows]}}],
        "children": [
            # The panel lets a little through; the settings under it must not show.
            {"name": "Backing", "components": [rect(0, -10, 860, 580), image(color="#070A12FF")]},
            panel(880, 600, y=-10),
            label("Heading", "Cloud Sync", 0, 250, 600, 70, 44),
        ] + rows + [
            {"name": "PasswordPlace", "components": [rect(SIGN_IN_VALUE_X, -24, SIGN_IN_VALUE_W, 32),
                                                     text("", 20, 3, DIM, "signin-place")]},
            prompt("Keys", ["updown:Choose", "confirm:Confirm", "cancel:Back"], -280),
        ]}


def options():
    rows = [
        ("opt-full", "Full Screen", "UISettingBoolOption", {}),
        ("opt-resolution", "Resolution", "UISettingResolutionOption", {}),
        ("opt-volume", "Volume", "UISettingFloatOption", {"aRange": [0, 100], "Interval": 5, "format": "{0}%"}),
        ("opt-language", "Language", "UISettingChoiceOption", {}),
        ("opt-speed", "Text Speed", "UISettingFloatOption", {"aRange": [50, 300], "Interval": 25, "format": "{0}%"}),
        ("opt-reset", "Reset to Defaults", "UISettingResetOption", {}),
        ("opt-cloud", "Cloud Sync", "UISettingCloudOption", {"SignInPage": {"ref": "cloud-signin"}}),
        ("opt-delete", "Delete Every Save", "UISettingResetOption", {}),
    ]
    top = 170
    children = [
        panel(880, 600, y=-10),
        label("Heading", "Settings", 0, 250, 600, 70, 44),
    ] + [option_row(id, english, kind, fields, top - i * 58) for i, (id, english, kind, fields) in enumerate(rows)] + [
        prompt("Keys", ["updown:Choose", "leftright:Change", "confirm:Confirm", "cancel:Back"], -280),
        cloud_sign_in(),
    ]
    root = {"id": "options", "name": "Options", "components": [
        rect(stretch=True),
        {"type": "Options", "fields": {
            "FullScreenOption": {"ref": "opt-full"}, "ResolutionOption": {"ref": "opt-resolution"},
            "VolumeOption": {"ref": "opt-volume"}, "LanguageOption": {"ref": "opt-language"},
            "TextSpeedOption": {"ref": "opt-speed"}, "ResetOption": {"ref": "opt-reset"},
            "DeleteSavesOption": {"ref": "opt-delete"},
            "UISettingOptionz": [{"ref": id} for id, _, _, _ in rows]}}],
        "children": children}
    return {"objects": [root]}


def pause_menu():
    first = ["pm-resume", "pm-brightness", "pm-volume", "pm-menu"]
    menu = page("pm-menu-object", "Menu", [
        {"name": "Dim", "components": [rect(stretch=True), image(color="#070A12C0")]},
        panel(520, 460),
        label("Heading", "Paused", 0, 170, 480, 70, 44),
        item("pm-resume", "Resume", "pause", "onPointerDownResumeButton", 0, 80),
        item("pm-brightness", "Brightness", "pause", "onPointerDownBrightnessButton", 0, 24),
        item("pm-volume", "Volume", "pause", "onPointerDownVolumeButton", 0, -32),
        item("pm-menu", "Return to the Start Menu", "pause", "onPointerDownGameMenuButton", 0, -88),
        prompt("Keys", ["updown:Choose", "confirm:Confirm", "cancel:Resume"], -190, w=500),
        page("pm-brightness-panel", "BrightnessPanel", [
            panel(560, 300, y=-10),
            label("Heading", "Brightness", 0, 90, 480, 60, 36),
            slider("pm-brightness-slider", 10, 0.3, 1.5, 0.1),
            item("pm-brightness-back", "Back", "pause", "onPointerDownBack", 0, -70, w=300),
            prompt("Keys", ["leftright:Change", "cancel:Back"], -130, w=500),
        ], components=[menu_list(["pm-brightness-back"])]),
        page("pm-volume-panel", "VolumePanel", [
            panel(560, 300, y=-10),
            label("Heading", "Volume", 0, 90, 480, 60, 36),
            slider("pm-volume-slider", 10, 0, 1, 0.05),
            item("pm-volume-back", "Back", "pause", "onPointerDownBack", 0, -70, w=300),
            prompt("Keys", ["leftright:Change", "cancel:Back"], -130, w=500),
        ], components=[menu_list(["pm-volume-back"]),
                       {"type": "VolumeSettginWindow", "fields": {"volumeSlider": {"ref": "pm-volume-slider"}}}]),
        page("pm-question", "GameMenuChecker", [
            panel(800, 280, sprite="menus/question-panel.png"),
            label("Question", "Return to the start menu?\\nWhat happened since the last save is lost.", 0, 40, 740,
                  110, 28),
            item("pm-yes", "Yes", "pause", "quitGame", -130, -60, w=220),
            item("pm-no", "No", "pause", "onPointerDownBack", 130, -60, w=220),
        ], components=[menu_list(["pm-yes", "pm-no"], horizontal=True)]),
    ], components=[dict(menu_list(first), id="pm-list")])
    esc = {"id": "pm-esc", "name": "EscButton", "components": [
        rect(470, 420, 150, 48), image("menus/esc-button.png"),
        {"type": "SetAnchoredPositionByIndex", "fields": {"positions": [[470, 320], [470, 420]], "Index": 1,
                                                  "speed": 600}}],
        "children": [prompt("Label", ["cancel:Pause"], 0, w=150)]}
    root = {"id": "pause", "name": "PauseMenu", "components": [
        canvas(60),
        {"type": "PauseMenu", "fields": {
            "pauseMenuObject": {"ref": "pm-menu-object"}, "escButton": {"ref": "pm-esc"},
            "resumeButton": {"ref": "pm-resume"}, "brightnessButton": {"ref": "pm-brightness"},
            "volumeButton": {"ref": "pm-volume"}, "gameMenuButton": {"ref": "pm-menu"},
            "buttonYes": {"ref": "pm-yes"}, "buttonNo": {"ref": "pm-no"},
            "escIndexManager": {"ref": "pm-esc"}, "brightnessSlider": {"ref": "pm-brightness-slider"},
            "volumeSlider": {"ref": "pm-volume-slider"}, "menuButtons": {"ref": "pm-list"},
            "gameMenuButtons": {"ref": "pm-question"}, "brightnessPanel": {"ref": "pm-brightness-panel"},
            "gameMenuCheckerPanel": {"ref": "pm-question"}, "volumePanel": {"ref": "pm-volume-panel"}}}],
        "children": [words_table(), esc, menu]}
    return {"objects": [root]}


def esc_menu():
    entries = ["Resume", "Settings", "Return to the Title"]
    labels = [label("Choice-%d" % i, english, 16, 64 - i * 64, 400, 48, 30, id="esc-choice-%d" % i)
              for i, english in enumerate(entries)]
    escape = {"id": "esc-menu", "name": "EscapeMenu", "active": False, "components": [
        rect(stretch=True),
        {"type": "ESCMenu", "fields": {
            "Menu": ["menus/esc-choice-%d.png" % i for i in range(3)], "MenuShower": {"ref": "esc-shower"},
            "MenuObject": {"ref": "esc-list"}, "Options": {"ref": "esc-options"},
            "MenuTargets": [{"ref": "esc-choice-%d-object" % i} for i in range(3)],
            "aUIHandle": {"ref": "ui"}}}],
        "children": [
            {"name": "Dim", "components": [rect(stretch=True), image(color="#070A12C8")]},
            {"id": "esc-list", "name": "List", "components": [rect(stretch=True)], "children": [
                panel(560, 400),
                label("Heading", "Paused", 0, 140, 480, 70, 44),
                {"name": "Choices", "components": [rect(0, 0, 480, 192),
                                                   dict(image("menus/esc-choice-0.png"), id="esc-shower")],
                 "children": labels},
                prompt("Keys", ["updown:Choose", "confirm:Confirm", "cancel:Resume"], -150, w=540)]},
            {"template": "templates/menus/options.json", "id": "esc-options", "name": "OptionsPanel",
             "active": False,
             "overrides": [{"component": "Options", "fields": {"OnEscapeKeyDown": {"ref": "esc-menu"},
                                                               "OnEscapeKeyDownMethod": "BackToFirst"}}]}]}
    box = {"id": "item-box", "name": "ItemBox", "active": False, "components": [rect(0, 0, 560, 52)],
           "children": [
               {"name": "Select", "active": False, "components": [rect(stretch=True), image("menus/row-highlight.png")]},
               {"name": "Icon", "components": [rect(-240, 0, 44, 44), image()]},
               {"name": "Name", "components": [rect(30, 0, 460, 52), text("", 26, 3)]}]}
    items = {"id": "item-panel", "name": "ItemPanel", "active": False, "components": [rect(stretch=True)],
             "children": [
                 panel(640, 520),
                 label("Heading", "Items", 0, 210, 480, 60, 40),
                 {"id": "item-content", "name": "ItemContent", "components": [
                     rect(0, 150, 580, 400, pivot=[0.5, 1]),
                     {"type": "VerticalLayoutGroup", "fields": {"spacing": [4, 4]}}],
                  "children": [box]},
                 prompt("Keys", ["updown:Choose", "item:Close"], -230, w=600)]}
    root = {"id": "ui", "name": "LevelInterface", "components": [
        canvas(60),
        {"type": "UIHandle", "fields": {"EscapeMenu": {"ref": "esc-menu"}, "Item": {"ref": "item-panel"},
                                         "ItemContent": {"ref": "item-content"},
                                         "ItemBoxTemplate": {"ref": "item-box"}}}],
        "children": [words_table(), escape, items]}
    return {"objects": [root]}


def main():
    write("templates/menus/options.json", options())
    write("templates/menus/pause-menu.json", pause_menu())
    write("templates/menus/esc-menu.json", esc_menu())


if __name__ == "__main__":
    main()
