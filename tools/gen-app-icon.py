#!/usr/bin/env python3
"""Draws Grix's program icon (a sheet of cells under a magnifying glass on a
green tile) and writes it as a 128 x 128 PNG, resources/app/icons/grix.png:
the window's icon and the desktop entry's. Shapes come from
tools/gen-pref-icons.py, drawn in its 32-unit space and sampled 4 x 4 per
pixel.

Run from the repository's root: tools/gen-app-icon.py
"""
import importlib.util
import os
import struct
import zlib

SIZE = 128
SUB = 4

_spec = importlib.util.spec_from_file_location("prefs", os.path.join(os.path.dirname(__file__), "gen-pref-icons.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)

TILE = (34, 128, 86)
PAPER = (255, 255, 255)
HEADER = (206, 233, 214)
GRID = (150, 184, 162)
GLASS = (48, 56, 64)
LENS = (225, 240, 250)


def layers():
    sheet = shapes.rect(6, 6, 26, 26)
    cells = shapes.clip(shapes.union(*[shapes.rect(6, y, 26, y + 0.5) for y in range(10, 26, 4)],
                                     *[shapes.rect(x, 6, x + 0.5, 26) for x in range(11, 26, 5)]), sheet)
    headers = shapes.union(shapes.rect(6, 6, 26, 10), shapes.rect(6, 6, 11, 26))
    lens = shapes.circle(20, 19, 5)
    return [(shapes.round_rect(1, 1, 31, 31, 6), TILE), (sheet, PAPER), (headers, HEADER), (cells, GRID),
            (shapes.circle(20, 19, 6.6), GLASS), (lens, LENS),
            (shapes.clip(cells, lens), GRID), (shapes.line(24.6, 23.6, 29, 28, 2.8), GLASS)]


def render(stack):
    """Rows of (r, g, b, a), the top layer last in the stack."""
    scale = 32 / SIZE
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            r = g = b = hits = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    x, y = (px + (sx + 0.5) / SUB) * scale, (py + (sy + 0.5) / SUB) * scale
                    for shape, colour in reversed(stack):
                        if shape(x, y):
                            r, g, b = r + colour[0], g + colour[1], b + colour[2]
                            hits += 1
                            break
            row.append((r // hits, g // hits, b // hits, hits * 255 // (SUB * SUB)) if hits else (0, 0, 0, 0))
        rows.append(row)
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    folder = os.path.join("resources", "app", "icons")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "grix.png"), "wb") as out:
        out.write(png(render(layers())))


if __name__ == "__main__":
    main()
