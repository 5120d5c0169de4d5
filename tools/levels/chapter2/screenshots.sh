#!/bin/sh
# Takes docs/chapter-2-*.png: each scene of 第二章 played headless through the off-screen GL driver to
# one of its moments, where the run exits and writes its last frame.
# Usage: tools/levels/chapter2/screenshots.sh [path/to/hollowmere]
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
game=${1:-$root/build/debug/app/hollowmere}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

shot() {  # NAME SCENE, the input on stdin
    cat > "$work/$1.txt"
    SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "$game" --headless --draw --data-dir "$work/data-$1" \
        --scene "$2" --input "$work/$1.txt" --frames 20000 --screenshot "docs/chapter-2-$1.png" > "$work/$1.log" 2>&1 ||
        { echo "chapter-2-$1: the run failed"; tail -20 "$work/$1.log"; exit 1; }
    echo "docs/chapter-2-$1.png"
}

shot kitchens ch2-kitchens <<'BOT'
wait scene ch2-kitchens within 1200
wait dialogue within 600
talk within 900
0 down d
70 exit
BOT

shot note ch2-boiler-works <<'BOT'
wait scene ch2-boiler-works within 1200
wait dialogue within 600
talk within 900
wait controllable within 600
0 down d
wait player 1 x >= 4.2 within 600
0 up d
10 tap e
wait minigame within 120
include bots/chapter-2-circuit.txt
wait dialogue within 900
talk within 900
wait controllable within 600
0 down d
wait dialogue within 600
0 up d
10 tap return
wait dialogue within 300
10 tap return
wait dialogue within 300
30 exit
BOT

shot meeting ch2-meeting <<'BOT'
wait scene ch2-meeting within 1200
0 down d
wait dialogue within 900
0 up d
10 tap return
wait dialogue within 600
10 tap return
wait dialogue within 300
10 tap return
wait dialogue within 300
30 exit
BOT

shot mimic ch2-boiler-room <<'BOT'
wait scene ch2-boiler-room within 1200
wait controllable within 900
0 down d
wait dialogue within 900
0 up d
talk within 900
wait controllable within 600
0 down d
wait player 1 x >= 5.5 within 600
0 up d
wait object 擬物-本體 within 300
20 tap j
38 exit
BOT

shot grab ch2-ice-cellar <<'BOT'
wait scene ch2-ice-cellar within 1200
wait dialogue within 600
talk within 900
wait controllable within 600
0 down d
wait dialogue within 900
0 up d
talk until minigame within 600
50 exit
BOT

shot lake ch2-lake-shore <<'BOT'
wait scene ch2-lake-shore within 1200
wait dialogue within 600
10 tap return
wait dialogue within 300
10 tap return
wait dialogue within 300
10 tap return
wait dialogue within 300
10 tap return
wait dialogue within 300
10 tap return
wait dialogue within 300
30 exit
BOT
