"""Draws the key moments of 第一章 for docs/chapter-1.md (docs/chapter-1-*.png): the chapter's bots played
headless up to each moment, where the run ends and the game writes its last frame.

    /usr/bin/python3 tools/levels/chapter1/screenshots.py build/debug/app/hollowmere [NAME...]

Names pick some of the moments (ward, hunt, wardrobe, station-choice, lock, note, face); none, all.
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
BOTS = {"to": "assets/bots/chapter-1-to-station.txt", "from": "assets/bots/chapter-1-from-station.txt",
        # She waits by the bed for 蝕者 (the playthrough test's run that is caught once).
        "caught": "tests/integration/chapter1/caught-then-hidden.txt"}

# Picture, the bot it is taken in, the first line of that text it plays up to (and through, when kept),
# and the frames after it.
MOMENTS = [
    ("ward", "to", "wait object ward-bed within 60", 1, 20),
    ("hunt", "caught", "wait object Tally within 3600", 0, 1250),
    ("wardrobe", "to", "wait switch 第一章-蝕者走遠了 within 2400", 0, 240),
    ("station-choice", "to", "choose 1 within 600", 0, 0),
    ("lock", "from", "talk until minigame within 900", 1, 60),
    ("note", "from", "wait object office-note within 120", 1, 30),
    ("face", "from", "wait player 1 x >= 13.1 within 900", 0, 70),
]


def lines_of(which):
    with open(os.path.join(ROOT, BOTS[which]), encoding="utf-8") as f:
        return f.read().splitlines()


def cut(lines, marker, keep, frames):
    """The bot up to the marker line (kept when `keep`, else left out), a pause, and the end of the run."""
    at = lines.index(marker)
    head = lines[:at + 1] if keep else lines[:at]
    if frames:
        head.append("wait frames %d within %d" % (frames, frames + 10))
    return head + ["exit 0"]


def shoot(game, moment, folder):
    name, which, marker, keep, frames = moment
    lines = cut(lines_of(which), marker, keep, frames)
    if which == "from":
        lines = lines_of("to") + lines
    bot = os.path.join(folder, name + ".txt")
    with open(bot, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    out = os.path.join(ROOT, "docs", "chapter-1-%s.png" % name)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ASAN_OPTIONS="detect_leaks=0")
    subprocess.run([game, "--headless", "--scene", "ch1-east-wing", "--frames", "40000", "--input", bot,
                    "--data-dir", os.path.join(folder, name + "-data"), "--screenshot", out],
                   cwd=ROOT, env=env, check=True, stdout=subprocess.DEVNULL)
    return out


def main():
    game = os.path.abspath(sys.argv[1])
    wanted = [m for m in MOMENTS if len(sys.argv) < 3 or m[0] in sys.argv[2:]]
    with tempfile.TemporaryDirectory() as folder:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            for out in pool.map(lambda m: shoot(game, m, folder), wanted):
                print(out)


if __name__ == "__main__":
    main()
