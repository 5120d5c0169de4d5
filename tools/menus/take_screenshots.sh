#!/bin/sh
# Takes the menus' pictures in docs/ with the built game, headless and drawn off-screen:
#   tools/menus/take_screenshots.sh build/release/app/hollowmere
# A first run plays a new game on slot 0 into the first level (in Traditional Chinese), so the later
# pictures show a returning player with a saved slot and the first chapter reached.
set -eu
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen LANGUAGE=zh_TW

shot() {  # name, frames, scene, input lines...
    name=$1 frames=$2 scene=$3
    shift 3
    printf '%s\n' "$@" > "$work/$name.txt"
    "$game" --headless --data-dir "$work/data" --scene "$scene" --frames "$frames" --input "$work/$name.txt" \
        --screenshot "$root/docs/$name.png" > "$work/$name.log" 2>&1
}

# Seed: the language page (OK), New Game, one-player slots, slot 0, the prologue, the level's autosave.
seed=""
for f in $(seq 520 20 1700); do seed="$seed
$f tap return
$((f + 10)) tap 2"; done
printf '270 tap return\n290 tap down\n291 tap down\n300 tap return\n360 tap return\n450 tap down\n460 tap return\n480 tap return%s\n' \
    "$seed" > "$work/seed.txt"
"$game" --headless --data-dir "$work/data" --scene logo --frames 1950 --input "$work/seed.txt" > "$work/seed.log" 2>&1

shot menus-logo 70 logo
shot menus-title 60 menu
shot menus-language 100 menu "50 tap down" "51 tap down" "52 tap down" "53 tap down" "60 tap return"
shot menus-chapters 100 menu "50 tap down" "51 tap down" "60 tap return"
shot menus-settings 100 menu "50 tap down" "51 tap down" "52 tap down" "60 tap return" "80 tap down" "81 tap down"
shot menus-cards 160 menu "50 tap down" "51 tap down" "52 tap down" "53 tap down" "54 tap down" "55 tap down" "60 tap return" "100 tap return"
shot menus-slots 160 menu "50 tap down" "60 tap return" "110 tap down" "120 tap return"
shot menus-pause 150 prologue-gate "120 tap escape"
shot menus-escape 160 player-level "130 tap escape"
