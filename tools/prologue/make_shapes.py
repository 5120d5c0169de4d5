#!/usr/bin/env python3
"""Plain shapes for the prologue's overlays: a white square that sprite colours tint (the fade, the
curtain, the loading bar). Written with zlib alone so it runs anywhere python3 does."""
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "templates" / "shapes"


def png(path, width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    ROOT.mkdir(parents=True, exist_ok=True)
    png(ROOT / "plain.png", 32, 32, (255, 255, 255, 255))
