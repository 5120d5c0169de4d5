"""Writes assets/settings/headless-demo-input.txt, the scripted player of the headless demo: past the logo,
the first launch's language page and the start menu, a new game from the gate, the prologue (taking the
laundry chute, pausing once on the way), into the first level, its escape menu and settings, back to the
title of the slot menus, and out of the game. Frames are 1/60 s. Standard library only."""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

MENUS = [
    (270, "return"),  # language page: the language in use
    (290, "down"),
    (300, "return"),  # OK: the title
    (360, "return"),  # New Game: the slot menus' start panel
    (450, "return"),  # From the Gate
]
PAUSE = [(700, "escape"), (730, "escape")]  # the pause menu over the gate's story, and back
PROLOGUE = range(520, 1640, 20)  # confirm, then "2" for the second way in whenever a choice is open
LEVEL = [
    (1820, "escape"),  # the level's escape menu
    (1840, "down"),
    (1850, "return"),  # Settings
    (1810, "down"),
    (1820, "escape"),  # back to the escape menu
    (1840, "down"),
    (1850, "down"),
    (1860, "return"),  # Return to the Title
    (1960, "down"),
    (1970, "down"),
    (1980, "return"),  # Quit
]


def main():
    events = list(MENUS) + list(PAUSE) + list(LEVEL)
    quiet = range(690, 750)
    for frame in PROLOGUE:
        if frame not in quiet and frame + 10 not in quiet:
            events += [(frame, "return"), (frame + 10, "2")]
    lines = ["# The headless demo's player (made by tools/menus/make_demo_input.py)."]
    lines += ["%d tap %s" % event for event in sorted(events)]
    with open(os.path.join(ROOT, "assets", "settings", "headless-demo-input.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
