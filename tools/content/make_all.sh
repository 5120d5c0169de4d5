#!/bin/sh
# Regenerates every picture and sound under assets/sprites and assets/audio from these scripts.
# Seeds are fixed and sox runs in repeatable mode, so a rerun leaves the committed files unchanged.
# Needs only Debian's python3-pil and sox.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
python=${PYTHON:-/usr/bin/python3}
for script in characters faces backgrounds props level_props ui sounds music lake east_wing_night combat_sounds combat_art minigames minigame_sounds ghoul rat_king effect_textures chapter1_rooms chapter2_backgrounds; do
    echo "content: $script"
    "$python" "$script.py"
done
"$python" check_audio.py
# The menus: pictures, templates and scenes, then the menus placed into the level scenes written above.
for script in make_menu_art make_menu_templates make_start_menu_scene make_save_slots_scene place_menus; do
    echo "menus: $script"
    (cd ../menus && "$python" "$script.py")
done
