"""Shared palette and drawing helpers for Hollowmere's generated pixel art."""
import json
import os
import random

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
PPU = 32


def hexrgb(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


# Night blues and greys carry everything; green is the sanatorium's lights, amber is only the lamp and
# candles, red only blood and danger.
P = {k: hexrgb(v) for k, v in {
    "ink": "070a12", "night0": "0b0f1a", "night1": "121a2b", "night2": "1b2740", "night3": "283859",
    "night4": "3b4f75", "night5": "566d94", "night6": "8093b5", "snow": "b9c5d9", "snowlit": "dfe6f0",
    "grey0": "17181c", "grey1": "25272d", "grey2": "393c44", "grey3": "555962", "grey4": "7a7e88",
    "grey5": "a4a8b1", "grey6": "cfd2d8",
    "green0": "142219", "green1": "1f3526", "green2": "31523a", "green3": "4d7a4f", "green4": "86ad6b",
    "green5": "c3d98c",
    "amber0": "4a2a0e", "amber1": "8f5318", "amber2": "d38b2e", "amber3": "f5c064", "amber4": "fff0b8",
    "red0": "3d0a0e", "red1": "7a161b", "red2": "b8282a", "red3": "e04a3c",
    "skin0": "5c4a44", "skin1": "8a7166", "skin2": "b59c8c", "skin3": "d4c0b0",
    "wood0": "1e1814", "wood1": "2e241d", "wood2": "43362a", "wood3": "5e4c3b",
    "pale0": "3a4250", "pale1": "5f6a7c", "pale2": "8c97a8", "pale3": "b3bccb",
}.items()}
CLEAR = (0, 0, 0, 0)


def canvas(w, h, fill=CLEAR):
    return Image.new("RGBA", (w, h), fill)


def outline(img, colour=P["ink"]):
    """A one-pixel dark rim around the opaque shape, so small figures read against dark rooms."""
    w, h = img.size
    src = img.load()
    out = img.copy()
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if src[x, y][3]:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and src[nx, ny][3] and src[nx, ny][:3] != colour[:3]:
                    dst[x, y] = colour
                    break
    return out


def rect(d, x0, y0, x1, y1, c):
    """Filled rectangle with inclusive corners in whichever order they come."""
    d.rectangle([min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)], fill=c)


def limb(d, a, b, c, width=2):
    d.line([a, b], fill=c, width=width)
    if width > 1:
        r = (width - 1) / 2
        for (x, y) in (a, b):
            d.ellipse([x - r, y - r, x + r, y + r], fill=c)


def vgradient(img, box, top, bottom, dither=0.0):
    """Vertical gradient with optional ordered dither so bands stay pixel-crisp."""
    x0, y0, x1, y1 = box
    px = img.load()
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    for y in range(y0, y1):
        t = (y - y0) / max(1, (y1 - y0 - 1))
        for x in range(x0, x1):
            tt = t + (bayer[y % 4][x % 4] / 16 - 0.5) * dither
            tt = min(1, max(0, tt))
            px[x, y] = tuple(int(top[i] + (bottom[i] - top[i]) * tt) for i in range(3)) + (255,)


def glow(img, cx, cy, radius, colour, strength=0.5, steps=5):
    """Stepped light pool: concentric bands blended onto the picture, like a lamp in the dark."""
    px = img.load()
    w, h = img.size
    for y in range(max(0, int(cy - radius)), min(h, int(cy + radius) + 1)):
        for x in range(max(0, int(cx - radius)), min(w, int(cx + radius) + 1)):
            dist = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 / radius
            if dist >= 1:
                continue
            band = int((1 - dist) * steps + (((x + y) & 1) * 0.5)) / steps
            a = strength * band
            r, g, b, al = px[x, y]
            if al == 0:
                continue
            px[x, y] = (int(r + (colour[0] - r) * a), int(g + (colour[1] - g) * a),
                        int(b + (colour[2] - b) * a), al)


def save(img, rel):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path


class Sheet:
    """Packs frames in rows and writes the PNG with its NAME.sheet.json beside it."""

    def __init__(self, rel_png):
        self.rel = rel_png
        self.rows = []

    def row(self, frames):
        """frames: list of (name, image, pivot or None, extra dict or None)."""
        self.rows.append(frames)

    def write(self, pad=1):
        width = max(sum(f[1].width + pad for f in r) + pad for r in self.rows)
        height = sum(max(f[1].height for f in r) + pad for r in self.rows) + pad
        img = canvas(width, height)
        sprites = []
        y = pad
        for r in self.rows:
            x = pad
            for name, frame, pivot, extra in r:
                img.paste(frame, (x, y))
                entry = {"name": name, "rect": [x, y, frame.width, frame.height],
                         "pivot": pivot if pivot is not None else [frame.width // 2, 0]}
                if extra:
                    entry.update(extra)
                sprites.append(entry)
                x += frame.width + pad
            y += max(f[1].height for f in r) + pad
        save(img, self.rel)
        json_path = os.path.join(ASSETS, self.rel[:-4] + ".sheet.json")
        # One sprite a line keeps the files short and their diffs readable.
        lines = [json.dumps(s, ensure_ascii=False) for s in sprites]
        with open(json_path, "w", encoding="utf-8") as f:
            f.write('{"image": %s, "pixelsPerUnit": %d,\n "sprites": [\n  ' % (json.dumps(self.rel), PPU))
            f.write(",\n  ".join(lines))
            f.write("\n]}\n")
        return img


def rng(seed):
    return random.Random(seed)


def preview(img, rel, scale=4, bg=P["night1"]):
    """A scaled copy on a dark ground for eyeballing, only when HM_CONTENT_PREVIEW names a folder."""
    folder = os.environ.get("HM_CONTENT_PREVIEW")
    if not folder:
        return None
    base = canvas(img.width, img.height, bg)
    base.alpha_composite(img)
    out = base.resize((img.width * scale, img.height * scale), Image.NEAREST)
    path = os.path.join(folder, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.save(path)
    return path
