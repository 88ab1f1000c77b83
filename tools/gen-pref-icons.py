#!/usr/bin/env python3
"""Draws the preferences dialog's panel icons and writes them as 32 x 32 icon
families ('icns' data: a packed 'il32' and an 'l8mk' mask) into
resources/app/icons/<panel ID>.icns, which resources/app/PreferencesFonts.r
includes. Shapes are sampled 4 x 4 per pixel, so edges come out smooth.

Run from the repository's root: tools/gen-pref-icons.py
"""
import math
import os
import struct

SIZE = 32
SUB = 4


# Shapes: functions of a point (x, y) in icon pixels that say whether it is inside.
def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def ellipse_ring(cx, cy, rx, ry, w):
    def inside(x, y):
        outer = ((x - cx) / (rx + w / 2)) ** 2 + ((y - cy) / (ry + w / 2)) ** 2 <= 1
        inner = rx > w / 2 and ((x - cx) / (rx - w / 2)) ** 2 + ((y - cy) / (ry - w / 2)) ** 2 <= 1
        return outer and not inner
    return inside


def line(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def clip(shape, area):
    return lambda x, y: shape(x, y) and area(x, y)


def render(layers):
    """Layers bottom first, each (shape, (r, g, b)); answers 1024 (r, g, b, a)."""
    pixels = []
    for py in range(SIZE):
        for px in range(SIZE):
            r = g = b = hits = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    x, y = px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB
                    for shape, colour in reversed(layers):
                        if shape(x, y):
                            r, g, b = r + colour[0], g + colour[1], b + colour[2]
                            hits += 1
                            break
            if hits:
                pixels.append((r // hits, g // hits, b // hits, hits * 255 // (SUB * SUB)))
            else:
                pixels.append((0, 0, 0, 0))
    return pixels


def pack_plane(plane):
    """The icon family's run-length packing of one plane."""
    out = bytearray()
    i = 0
    while i < len(plane):
        run = 1
        while i + run < len(plane) and run < 130 and plane[i + run] == plane[i]:
            run += 1
        if run >= 3:
            out += bytes([run + 125, plane[i]])
            i += run
            continue
        start = i
        while i < len(plane) and i - start < 128:
            if i + 2 < len(plane) and plane[i] == plane[i + 1] == plane[i + 2]:
                break
            i += 1
        out += bytes([i - start - 1]) + bytes(plane[start:i])
    return bytes(out)


def icon_family(pixels):
    rgb = b"".join(pack_plane([p[c] for p in pixels]) for c in range(3))
    mask = bytes(p[3] for p in pixels)
    elements = struct.pack(">4sI", b"il32", 8 + len(rgb)) + rgb + struct.pack(">4sI", b"l8mk", 8 + len(mask)) + mask
    return struct.pack(">4sI", b"icns", 8 + len(elements)) + elements


INK = (60, 64, 72)
PAPER = (255, 255, 255)
GRID = (170, 180, 195)


def sheet(x0, y0, x1, y1):
    """A sheet of cells with a border."""
    cells = union(*[rect(x0 + 1, y, x1 - 1, y + 1) for y in range(int(y0) + 6, int(y1) - 1, 5)],
                  *[rect(x, y0 + 1, x + 1, y1 - 1) for x in range(int(x0) + 7, int(x1) - 1, 7)])
    return [(rect(x0, y0, x1, y1), INK), (rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), PAPER), (cells, GRID)]


def arrow(x0, x1, y, colour):
    """A thick arrow from x0 to x1 at height y."""
    head = 6 if x1 > x0 else -6
    return [(union(line(x0, y, x1 - head, y, 4),
                   polygon([(x1 - head, y - 6), (x1, y), (x1 - head, y + 6)])), colour)]


def general():
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        c, s = math.cos(a), math.sin(a)
        teeth.append(polygon([(16 + c * 9 - s * 2.6, 16 + s * 9 + c * 2.6), (16 + c * 14.5 - s * 2.2, 16 + s * 14.5 + c * 2.2),
                              (16 + c * 14.5 + s * 2.2, 16 + s * 14.5 - c * 2.2), (16 + c * 9 + s * 2.6, 16 + s * 9 - c * 2.6)]))
    gear = minus(union(circle(16, 16, 11), *teeth), circle(16, 16, 4.5))
    return [(gear, (96, 104, 118)), (minus(circle(16, 16, 8.5), circle(16, 16, 4.5)), (140, 148, 162))]


def text_import():
    return sheet(10, 3, 30, 29) + arrow(1, 19, 16, (46, 150, 70))


def text_export():
    return sheet(2, 3, 22, 29) + arrow(13, 31, 16, (40, 110, 200))


def recent():
    return [(circle(16, 16, 14.5), (70, 110, 170)), (circle(16, 16, 12), PAPER),
            (union(*[circle(16 + 10 * math.cos(k * math.pi / 6), 16 + 10 * math.sin(k * math.pi / 6), 0.9)
                     for k in range(12)]), INK),
            (union(line(16, 16, 16, 7.5, 2), line(16, 16, 22, 19, 2)), INK), (circle(16, 16, 1.6), (200, 50, 50))]


def printer():
    return [(rect(8, 2, 24, 14), INK), (rect(9, 3, 23, 14), PAPER),
            (union(rect(11, 6, 21, 7), rect(11, 9, 19, 10)), GRID),
            (round_rect(2, 12, 30, 25, 3), (90, 96, 110)), (rect(4, 14, 28, 16), (130, 138, 152)),
            (circle(25, 20, 1.4), (80, 200, 90)),
            (rect(8, 21, 24, 30), INK), (rect(9, 21, 23, 29), PAPER), (rect(11, 24, 21, 25), GRID)]


def region():
    globe = circle(16, 16, 14)
    lines = clip(union(ellipse_ring(16, 16, 6, 14, 1.2), rect(1, 15.4, 31, 16.6), rect(15.4, 1, 16.6, 31),
                       rect(3, 9.4, 29, 10.6), rect(3, 21.4, 29, 22.6)), globe)
    land = clip(union(polygon([(6, 6), (13, 4), (14, 11), (9, 14), (5, 11)]),
                      polygon([(18, 15), (26, 13), (28, 21), (21, 27), (18, 22)])), globe)
    return [(globe, (60, 130, 200)), (land, (90, 170, 90)), (lines, (200, 225, 245))]


LETTER_A = minus(polygon([(9, 27), (14.5, 7), (17.5, 7), (23, 27), (19.8, 27), (18.4, 21.5), (13.6, 21.5), (12.2, 27)]),
                 polygon([(14.4, 18.5), (17.6, 18.5), (16, 12)]))


def star(cx, cy, r):
    points = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        radius = r if k % 2 == 0 else r * 0.45
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return polygon(points)


def fonts(badge, symbol=False):
    page = [(rect(4, 2, 26, 30), INK), (rect(5, 3, 25, 29), PAPER)]
    mark = star(15, 16, 10) if symbol else LETTER_A
    return page + [(mark, INK), (circle(25, 25, 6), PAPER), (circle(25, 25, 5), badge)]


ICONS = {
    3001: general(),
    3002: text_import(),
    3003: recent(),
    3004: printer(),
    3005: text_export(),
    3006: region(),
    # Font panels: one badge colour per script slot.
    3007: fonts((200, 60, 60)),     # Roman
    3010: fonts((150, 80, 190)),    # Cyrillic
    3011: fonts((220, 120, 30)),    # Japanese
    3012: fonts((190, 40, 100)),    # Traditional Chinese
    3013: fonts((220, 60, 40)),     # Simplified Chinese
    3014: fonts((40, 120, 190)),    # Korean
    3015: fonts((40, 160, 140)),    # Central European
    3016: fonts((200, 170, 30)),    # Thai
    3017: fonts((110, 116, 128)),   # system
    3018: fonts((50, 90, 170), symbol=True),
}


def main():
    folder = os.path.join("resources", "app", "icons")
    os.makedirs(folder, exist_ok=True)
    for number, layers in ICONS.items():
        with open(os.path.join(folder, f"{number}.icns"), "wb") as out:
            out.write(icon_family(render(layers)))


if __name__ == "__main__":
    main()
