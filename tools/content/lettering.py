"""Pixel lettering drawn from stroke lists, so the title needs no font file."""
from PIL import ImageDraw

from pix import canvas, outline

# Strokes on a 16x16 grid per character; each stroke is a polyline.
GLYPHS = {
    "《": [[(9, 2), (4, 8), (9, 14)], [(14, 2), (9, 8), (14, 14)]],
    "》": [[(2, 2), (7, 8), (2, 14)], [(7, 2), (12, 8), (7, 14)]],
    "空": [[(8, 0), (8, 2)], [(2, 6), (2, 3), (14, 3), (14, 6)],
           [(6, 5), (6, 6), (3, 9)], [(10, 5), (10, 6), (13, 9)],
           [(4, 11), (12, 11)], [(8, 11), (8, 15)], [(1, 15), (15, 15)]],
    "湖": [[(1, 1), (2, 2)], [(0, 5), (2, 6)], [(0, 14), (3, 9)],
           [(4, 5), (9, 5)], [(6, 1), (6, 8)], [(4, 9), (9, 9), (9, 14), (4, 14), (4, 9)],
           [(11, 2), (11, 12), (10, 15)], [(11, 2), (15, 2), (15, 15), (14, 15)],
           [(11, 6), (15, 6)], [(11, 10), (15, 10)]],
}


def draw_title(face, shade, rim, text="《空湖》", scale=3, gap=4):
    """Strokes three pixels thick with a one-pixel lit top edge, a shade below and a dark rim."""
    cell = 16 * scale + scale
    img = canvas(len(text) * (cell + gap) + 4, cell + 4)
    d = ImageDraw.Draw(img)
    for i, ch in enumerate(text):
        ox = 2 + i * (cell + gap)
        for stroke in GLYPHS[ch]:
            pts = [(ox + x * scale + 1, 2 + y * scale + 1) for x, y in stroke]
            if len(pts) == 1:
                pts.append(pts[0])
            # Shade first, one pixel lower; then the face over it.
            d.line([(x, y + 1) for x, y in pts], fill=shade, width=scale, joint="curve")
            d.line(pts, fill=face, width=scale, joint="curve")
            for x, y in pts:
                d.rectangle([x - 1, y - 1, x + 1, y + 1], fill=face)
    return outline(img, rim)


# A 5x7 capital alphabet for the few Latin words the pictures carry.
CAPS = {
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    " ": ["00000"] * 7,
}


def draw_small_caps(text, colour, spacing=2):
    img = canvas(len(text) * (5 + spacing), 7)
    px = img.load()
    for i, ch in enumerate(text):
        for y, row in enumerate(CAPS[ch]):
            for x, bit in enumerate(row):
                if bit == "1":
                    px[i * (5 + spacing) + x, y] = colour
    return img
