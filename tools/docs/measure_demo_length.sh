#!/bin/sh
# Plays the one-player demo headless at a human reading pace (8 characters a second by default) and prints
# the game time of the prologue, 第一章 and 第二章, from the run report's scene changes and their frames
# (1/60 s each). With --csv FILE it also writes the figures as a benchmark result.
#   tools/docs/measure_demo_length.sh [GAME] [--speed CPS] [--csv FILE]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
game="$root/build/debug/app/hollowmere"
speed=8
csv=""
while [ $# -gt 0 ]; do
    case "$1" in
        --speed) speed=$2; shift 2 ;;
        --csv) csv=$2; shift 2 ;;
        *) game=$1; shift ;;
    esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
status=0
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "$game" --headless --data-dir "$work/data" \
    --input assets/bots/demo-one-player.txt --frames 1000000 --reading-speed "$speed" \
    --report "$work/report.json" > "$work/log.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "the demo did not finish (exit $status); the end of its log:" >&2
    tail -20 "$work/log.txt" >&2
    exit 1
fi
# The pace depends on the language read (English lines have some three times the characters), which a
# first launch takes from the device: LANG=zh_TW.UTF-8 or LANG=en_US.UTF-8 chooses it.
language=$(grep -a -o 'set lang:[A-Za-z]*' "$work/log.txt" | tail -1 | cut -d: -f2)
/usr/bin/python3 - "$work/report.json" "$speed" "$csv" "${language:-unknown}" <<'PY'
import json, os, sys

report = json.load(open(sys.argv[1]))
speed, csv, language = sys.argv[2], sys.argv[3], sys.argv[4]
# A chapter runs from its first scene to the first scene of the next part (the ending's return to the
# start menu closes 第二章).
parts = [("prologue", lambda n: n.startswith("prologue-")), ("chapter-1", lambda n: n.startswith("ch1-")),
         ("chapter-2", lambda n: n.startswith("ch2-"))]
scenes = report["scenes"]
starts = {}
for name, belongs in parts:
    frames = [s["frame"] for s in scenes if belongs(s["name"])]
    starts[name] = min(frames) if frames else None
ending = next((s["frame"] for s in scenes if s["name"] == "menu" and starts["chapter-2"] is not None
               and s["frame"] > starts["chapter-2"]), report["frames"])
bounds = [starts["prologue"], starts["chapter-1"], starts["chapter-2"], ending]
rows = []
for i, (name, _) in enumerate(parts):
    if bounds[i] is None or bounds[i + 1] is None:
        print("%-10s not reached" % name)
        continue
    minutes = (bounds[i + 1] - bounds[i]) / 60.0 / 60.0
    rows.append((name, minutes))
    print("%-10s %6.1f min of game time" % (name, minutes))
total = sum(m for n, m in rows if n != "prologue")
print("chapters 1 and 2 together: %.1f min at %s characters a second in %s (whole run %.1f min)"
      % (total, speed, language, report["frames"] / 3600.0))
if csv:
    os.makedirs(os.path.dirname(os.path.abspath(csv)), exist_ok=True)
    # Appends, so one file can hold the figures of both languages.
    new = not os.path.exists(csv)
    with open(csv, "a") as out:
        if new:
            out.write("benchmark,median,unit,repetitions,cores\n")
        for name, minutes in rows + [("chapters-1-and-2", total)]:
            out.write("demo_length_%s_%s_reading_%s_cps,%.2f,min,1,1\n"
                      % (language.lower(), name.replace("-", "_"), speed, minutes))
PY
