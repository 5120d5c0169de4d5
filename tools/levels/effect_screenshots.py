"""Writes the lighting and screen-effect pictures of docs/lighting.md: the east wing corridor unlit and
lit (docs/lighting-before.png, docs/lighting-after.png) and every effect of the family over the lit
corridor (docs/effects.png, labelled tiles).

It copies the content to a temporary folder, writes a variant of the rooms level there for each picture
and has the game draw it headless:

    /usr/bin/python3 tools/levels/effect_screenshots.py build/release/app/hollowmere
"""
import concurrent.futures
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
FRAMES = 150  # the opening has handed over control and the lamps near 林安 burn
LIGHTING = {"Light", "LightManager", "PlayerShaderControl", "QivBloom", "BSCPostEffect", "NoisePostEffect",
            "ColorOffsetPostEffect", "PostEffectManager"}

# Tile label, then the one effect that replaces the camera's chain (none: the level's own chain).
EFFECTS = [
    ("level chain: bloom, BSC, noise", None),
    ("QivBloom", {"type": "QivBloom", "fields": {"luminanceThreshold": 0.3}}),
    ("GaussianPostEffect", {"type": "GaussianPostEffect"}),
    ("BSCPostEffect", {"type": "BSCPostEffect", "fields": {"Brightness": 1.4, "Saturation": 0.2, "Contrast": 1.4}}),
    ("BinarizationPostEffect", {"type": "BinarizationPostEffect", "fields": {
        "Threshold": 0.12, "BigColor": "#E8DCC0FF", "SmallColor": "#101820FF"}}),
    ("EdgeDetectionPostEffect", {"type": "EdgeDetectionPostEffect", "fields": {"EdgeOnly": 0.6}}),
    ("GlitchPostEffect", {"type": "GlitchPostEffect", "fields": {"Level": 1, "Pow": 1}}),
    ("ColorOffsetPostEffect", {"type": "ColorOffsetPostEffect", "fields": {"offsetColor": [0.012, 0.003]}}),
    ("GrayCircle", {"type": "GrayCircle", "fields": {"Pos": [0.5, 0.45], "Radius": 0.18}}),
    ("HotAirPostEffect", {"type": "HotAirPostEffect", "fields": {
        "DistortStrength": 0.03, "NoiseTexture": "sprites/effects/soft-noise.png"}}),
    ("NoisePostEffect", {"type": "NoisePostEffect", "fields": {
        "Cutoff": 0.6, "NoiseTex": "sprites/effects/grain-noise.png"}}),
    ("RGBMulPostEffect", {"type": "RGBMulPostEffect", "fields": {"r": 1.3, "g": 0.55, "b": 0.5}}),
    ("ScreenMask", {"type": "ScreenMask", "fields": {"targets": [{"target": {"ref": "p1"}, "r": 0.22}]}}),
    ("UVPlay1PostEffect", {"type": "UVPlay1PostEffect", "fields": {"random": [1.02, 0.98]}}),
    ("SimplePostEffect (effect/night-vision)", {"type": "SimplePostEffect", "fields": {
        "shader": "effect/night-vision", "floatz": [{"name": "_Gain", "value": 2.5}]}}),
]


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def unlit(scene):
    scene = copy.deepcopy(scene)
    for o in walk(scene["objects"]):
        o["components"] = [c for c in o.get("components", []) if c["type"] not in LIGHTING]
        for c in o["components"]:
            c.get("fields", {}).pop("material", None)
            c.get("fields", {}).pop("PlayerShaderControlz", None)
    return scene


def with_effect(scene, effect):
    scene = copy.deepcopy(scene)
    if effect is None:
        return scene
    for o in walk(scene["objects"]):
        if o.get("name") == "CameraDown":
            keep = [c for c in o["components"] if c["type"] not in LIGHTING or c["type"] == "PostEffectManager"]
            o["components"] = keep + [effect]
    return scene


def shoot(game, assets, scene, out):
    path = os.path.join(assets, "scenes", "rooms-level.json")
    folder = os.path.dirname(out)
    scene_file = os.path.join(folder, os.path.basename(out) + ".json")
    with open(scene_file, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False)
    # Each run gets its own copy of the content, so the runs can go side by side.
    own = os.path.join(folder, os.path.basename(out) + "-assets")
    shutil.copytree(assets, own)
    shutil.copy(scene_file, os.path.join(own, os.path.relpath(path, assets)))
    subprocess.run([game, "--assets", own, "--scene", "rooms-level", "--headless", "--draw", "--frames", str(FRAMES),
                    "--data-dir", os.path.join(folder, os.path.basename(out) + "-data"), "--screenshot", out],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shutil.rmtree(own)
    return out


def main():
    game = os.path.abspath(sys.argv[1])
    with open(os.path.join(ROOT, "assets", "scenes", "rooms-level.json"), encoding="utf-8") as f:
        scene = json.load(f)
    with tempfile.TemporaryDirectory() as work:
        jobs = {"before": unlit(scene)}
        for i, (_, effect) in enumerate(EFFECTS):
            jobs["effect-%02d" % i] = with_effect(scene, effect)
        assets = os.path.join(ROOT, "assets")
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            shots = dict(zip(jobs, pool.map(lambda k: shoot(game, assets, jobs[k], os.path.join(work, k + ".png")), jobs)))
        docs = os.path.join(ROOT, "docs")
        small = (640, 360)
        Image.open(shots["before"]).convert("RGB").resize(small, Image.LANCZOS).save(
            os.path.join(docs, "lighting-before.png"), optimize=True)
        Image.open(shots["effect-00"]).convert("RGB").resize(small, Image.LANCZOS).save(
            os.path.join(docs, "lighting-after.png"), optimize=True)
        tile, columns = (400, 225), 4
        rows = (len(EFFECTS) + columns - 1) // columns
        sheet = Image.new("RGB", (tile[0] * columns, (tile[1] + 18) * rows), "#05070C")
        draw = ImageDraw.Draw(sheet)
        for i, (label, _) in enumerate(EFFECTS):
            x, y = (i % columns) * tile[0], (i // columns) * (tile[1] + 18)
            sheet.paste(Image.open(shots["effect-%02d" % i]).convert("RGB").resize(tile, Image.LANCZOS), (x, y + 18))
            draw.text((x + 6, y + 3), label, fill="#C8D0E0")
        sheet.save(os.path.join(docs, "effects.png"), optimize=True)


if __name__ == "__main__":
    main()
