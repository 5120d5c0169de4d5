#!/bin/sh
# Regenerates every picture and sound under assets/sprites and assets/audio from these scripts.
# Seeds are fixed and sox runs in repeatable mode, so a rerun leaves the committed files unchanged.
# Needs only Debian's python3-pil and sox.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
python=${PYTHON:-/usr/bin/python3}
for script in characters faces backgrounds props level_props ui sounds music lake east_wing_night combat_sounds combat_art minigames minigame_sounds ghoul effect_textures; do
    echo "content: $script"
    "$python" "$script.py"
done
"$python" check_audio.py
