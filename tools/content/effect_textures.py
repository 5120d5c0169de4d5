"""Textures the screen effects sample: grain noise for NoisePostEffect and a soft, tiling noise for the
hot-air shimmer. Writes assets/sprites/effects/; the output is the same each run."""
from PIL import Image

from pix import rng, save

SIZE = 128


def grain():
    r = rng(1901)
    img = Image.new("RGBA", (SIZE, SIZE))
    img.putdata([(v, v, v, 255) for v in (r.randrange(256) for _ in range(SIZE * SIZE))])
    return img


def soft():
    """Value noise on an 8x8 lattice, wrapped so the texture tiles, smoothly interpolated."""
    r = rng(1902)
    cells = 8
    lattice = [[r.random() for _ in range(cells)] for _ in range(cells)]
    step = SIZE // cells
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            cx, cy = x // step, y // step
            fx, fy = (x % step) / step, (y % step) / step
            sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
            a, b = lattice[cy][cx], lattice[cy][(cx + 1) % cells]
            c, d = lattice[(cy + 1) % cells][cx], lattice[(cy + 1) % cells][(cx + 1) % cells]
            v = int(255 * ((a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy))
            pixels.append((v, 255 - v, v, 255))
    img = Image.new("RGBA", (SIZE, SIZE))
    img.putdata(pixels)
    return img


if __name__ == "__main__":
    save(grain(), "sprites/effects/grain-noise.png")
    save(soft(), "sprites/effects/soft-noise.png")
