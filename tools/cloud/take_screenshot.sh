#!/bin/sh
# Takes docs/cloud-sync-row.png with the built game, headless and drawn off-screen: a WebDAV server of
# rclone's on a loopback port, an account signed in and synced once, then the settings screen with the
# Cloud Sync row selected.
#   tools/cloud/take_screenshot.sh build/release/app/hollowmere
set -eu
game=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/cloud/webdav_server.sh"
export SDL_VIDEODRIVER=offscreen LANGUAGE=zh_TW
unset DBUS_SESSION_BUS_ADDRESS
echo lantern | "$game" cloud signin "http://127.0.0.1:$port/" hollow --data-dir "$work/data" > /dev/null
"$game" cloud sync --data-dir "$work/data" > /dev/null 2>&1
# A first launch answers the language page; the second opens Settings and goes down to the cloud row.
printf '%s\n' "50 tap return" > "$work/first.txt"
"$game" --headless --data-dir "$work/data" --scene menu --frames 80 --input "$work/first.txt" > "$work/first.log" 2>&1
printf '%s\n' "50 tap down" "51 tap down" "52 tap down" "60 tap return" \
    "80 tap down" "81 tap down" "82 tap down" "83 tap down" "84 tap down" "85 tap down" "86 tap down" > "$work/input.txt"
"$game" --headless --data-dir "$work/data" --scene menu --frames 100 --input "$work/input.txt" \
    --screenshot "$root/docs/cloud-sync-row.png" > "$work/game.log" 2>&1
