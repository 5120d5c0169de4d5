#!/bin/sh
# Takes docs/cloud-sign-in.png with the built game, headless and drawn off-screen: a WebDAV server of
# rclone's on a loopback port, then the settings screen's sign-in page filled in by typed input with a
# wrong password, after the server refused it.
#   tools/cloud/take_sign_in_screenshot.sh build/release/app/hollowmere
set -eu
game=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/cloud/webdav_server.sh"
export SDL_VIDEODRIVER=offscreen LANGUAGE=zh_TW
unset DBUS_SESSION_BUS_ADDRESS
# A first launch answers the language page; the second opens Settings, goes down to the cloud row and
# signs in there.
printf '%s\n' "50 tap return" > "$work/first.txt"
"$game" --headless --data-dir "$work/data" --scene menu --frames 80 --input "$work/first.txt" > "$work/first.log" 2>&1
printf '%s\n' "50 tap down" "51 tap down" "52 tap down" "60 tap return" \
    "80 tap down" "81 tap down" "82 tap down" "83 tap down" "84 tap down" "85 tap down" "86 tap down" \
    "100 tap return" \
    "110 tap return" "113 text http://127.0.0.1:$port/" "115 tap return" "118 tap down" \
    "120 tap return" "123 text hollow" "125 tap return" "128 tap down" \
    "130 tap return" "133 text not-the-lantern" "135 tap return" "138 tap down" \
    "140 tap return" > "$work/input.txt"
"$game" --headless --data-dir "$work/data" --scene menu --frames 700 --input "$work/input.txt" \
    --screenshot "$root/docs/cloud-sign-in.png" > "$work/game.log" 2>&1
