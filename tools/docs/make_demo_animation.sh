#!/bin/sh
# Makes docs/demo.gif, the short animated picture of play in the README: plays a stretch of the
# one-player demo headless, captures every Nth frame through the off-screen GL path, scales the frames to
# 320 x 180 and joins them with gifsicle (scripts/install-doc-tools.sh installs it), well under 3 MB.
#   tools/docs/make_demo_animation.sh [GAME]   (FIRST, FRAMES, EVERY in the environment: the stretch)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-"$root/build/debug/app/hollowmere"}
first=${FIRST:-2400}    # skip the logo and menus: frames before this are not kept
frames=${FRAMES:-7200}  # where the stretch ends
every=${EVERY:-24}      # one picture in 24 frames: 2.5 a second of game time, shown at that pace
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
# The stretch ends at the frame limit, so the run's exit status (4) is expected here.
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "$game" --headless --data-dir "$work/data" \
    --input assets/bots/demo-one-player.txt --frames "$frames" --capture-every "$every" "$work/frames" \
    > "$work/log.txt" 2>&1 || true
/usr/bin/python3 - "$work/frames" "$work/gif" "$((first / every))" <<'PY'
import os, sys
from PIL import Image

source, target, skip = sys.argv[1], sys.argv[2], int(sys.argv[3])
os.makedirs(target)
names = sorted(n for n in os.listdir(source) if n.endswith(".png"))[skip:]
if not names:
    sys.exit("no frames were captured")
for name in names:
    picture = Image.open(os.path.join(source, name)).convert("RGB").resize((320, 180), Image.LANCZOS)
    picture.quantize(colors=64, method=Image.MEDIANCUT).save(os.path.join(target, name[:-4] + ".gif"))
print("%d frames" % len(names))
PY
delay=$((every * 100 / 60))
gifsicle --no-warnings --delay="$delay" --loopcount=forever --optimize=3 --lossy=60 --colors 64 "$work"/gif/*.gif > "$root/docs/demo.gif"
ls -l "$root/docs/demo.gif"
