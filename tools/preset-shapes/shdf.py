"""Sub-shapes and definitions as the 'ShDf' resources hold them, built from
paths or by hand, and written in the resource source form."""
import math

FILLED = 0x0001
FRAMED = 0x0002
BEGINS_CLOSED = 0x0010
ENDS_CLOSED = 0x0020
CONTINUES = 0x0040
CONTINUED = 0x0080
BEZIER = 0x0100
POLYGON = 0x0200
RECTANGLE = 0x0400
ROUND_RECT = 0x0800
OVAL = 0x1000
ARC = 0x2000
KIND = 0x3F00
OPEN_LINE = 0x4000
INSIDE_AWAY = 0x8000

PLAIN = (0xFF, 0xFF, 0xFF, 0x00)


def lighter(tint):
    """A modifier blending the fill colour towards white by tint / 255."""
    return (0xFF, 0xFF, 0xFF, tint)


def darker(factor):
    """A modifier multiplying each channel by factor / 255."""
    return (factor, factor, factor, 0)


class Sub:
    """One sub-shape: kind, points, inside point, flags, colour modifier."""

    def __init__(self, kind, points, inside=(0, 0), flags=0, modifier=PLAIN):
        self.kind = kind
        self.points = [tuple(map(float, p)) for p in points]
        self.inside = tuple(map(float, inside))
        self.flags = flags
        self.modifier = modifier

    def all_flags(self):
        return self.kind | self.flags


def polygon(points, **kw):
    return Sub(POLYGON, points, **kw)


def bezier(p0, c1, c2, p3, **kw):
    return Sub(BEZIER, [p0, c1, c2, p3], **kw)


def rectangle(box0, box1, **kw):
    return Sub(RECTANGLE, [box0, box1], **kw)


def oval(box0, box1, **kw):
    return Sub(OVAL, [box0, box1], **kw)


def round_rect(box0, box1, corner, **kw):
    return Sub(ROUND_RECT, [box0, box1, corner], **kw)


def arc(box0, box1, start, sweep, **kw):
    """Angles in degrees clockwise from 12 o'clock; stored in tenths."""
    return Sub(ARC, [box0, box1, (start * 10, sweep * 10)], **kw)


def arc_point(box0, box1, degrees):
    cx, cy = (box0[0] + box1[0]) / 2, (box0[1] + box1[1]) / 2
    rx, ry = (box1[0] - box0[0]) / 2, (box1[1] - box0[1]) / 2
    a = math.radians(degrees)
    return (cx + rx * math.sin(a), cy - ry * math.cos(a))


def outline_points(sub, steps=24):
    """Points along a sub-shape's outline, for finding inside points."""
    if sub.kind == POLYGON:
        return list(sub.points)
    if sub.kind == BEZIER:
        p = sub.points if len(sub.points) == 4 else [sub.points[0], sub.points[1], sub.points[1], sub.points[2]]
        out = []
        for i in range(steps + 1):
            t = i / steps
            u = 1 - t
            out.append(tuple(u ** 3 * p[0][j] + 3 * t * u * u * p[1][j] + 3 * t * t * u * p[2][j] + t ** 3 * p[3][j]
                             for j in range(2)))
        return out
    if sub.kind == RECTANGLE:
        (l, t), (r, b) = sub.points
        return [(l, t), (r, t), (r, b), (l, b), (l, t)]
    if sub.kind == OVAL:
        return [arc_point(sub.points[0], sub.points[1], 360 * i / steps) for i in range(steps + 1)]
    if sub.kind == ARC:
        start, sweep = sub.points[2][0] / 10, sub.points[2][1] / 10
        return [arc_point(sub.points[0], sub.points[1], start + sweep * i / steps) for i in range(steps + 1)]
    if sub.kind == ROUND_RECT:
        (l, t), (r, b), (cw, ch) = sub.points
        out = []
        for box0, start in (((l, t), -90), ((r - cw, t), 0), ((r - cw, b - ch), 90), ((l, b - ch), 180)):
            box1 = (box0[0] + cw, box0[1] + ch)
            out += [arc_point(box0, box1, start + 90 * i / 6) for i in range(7)]
        return out + out[:1]
    return list(sub.points)


def inside_polygon(poly, p):
    """Even-odd test."""
    x, y = p
    inside = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def interior_point(poly):
    """A point inside a closed outline: the middle of its box when that lies
    inside, else the middle of the widest span on a line through it."""
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    centre = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)
    if inside_polygon(poly, centre):
        return centre
    best = None
    for k in range(1, 16):
        y = min(ys) + (max(ys) - min(ys)) * k / 16
        crossings = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                           for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]) if (y0 > y) != (y1 > y))
        for a, b in zip(crossings[::2], crossings[1::2]):
            if best is None or b - a > best[0]:
                best = (b - a, ((a + b) / 2, y))
    return best[1] if best else centre


def chain(subs, closed=True, filled=True, framed=True, open_line=False, inside=None, modifier=None):
    """Joins sub-shapes into one path: chaining and closing flags, fill and
    frame, the path's inside point (found when not given; "keep" leaves each
    piece's own) and the modifier, which applies when the path is painted,
    at its last piece."""
    if not subs:
        return []
    # Closing is the stroke's business: a path only filled needs no closing
    # flags, its polygon closes itself.
    closed = closed and framed
    for i, sub in enumerate(subs):
        flags = sub.flags & (INSIDE_AWAY)
        if filled:
            flags |= FILLED
        if framed:
            flags |= FRAMED
        if i > 0:
            flags |= CONTINUES
        if i < len(subs) - 1:
            flags |= CONTINUED
        if closed and i == 0:
            flags |= BEGINS_CLOSED
        if closed and i == len(subs) - 1:
            flags |= ENDS_CLOSED
        if open_line:
            flags |= OPEN_LINE
        sub.flags = flags
    if inside == "keep":
        pass
    elif inside is None:
        outline = []
        for sub in subs:
            outline += outline_points(sub)
        inside = interior_point(outline) if len(outline) > 2 else outline[0]
    if inside != "keep":
        for sub in subs:
            sub.inside = tuple(map(float, inside))
    if modifier is not None:
        subs[-1].modifier = modifier
    return subs


class Definition:
    def __init__(self, type_number, name, width, height, subs, insets=(0, 0, 0, 0), note=""):
        """insets: left, top, right, bottom."""
        self.type = type_number
        self.name = name
        self.width = width
        self.height = height
        self.subs = subs
        self.insets = insets
        self.note = note
        self.bake = []  # adjust values the completion runs the adjuster with

    def scaled(self, sx, sy):
        for sub in self.subs:
            sub.inside = (sub.inside[0] * sx, sub.inside[1] * sy)
            last = len(sub.points) - 1 if sub.kind == ARC else len(sub.points)
            sub.points = [(x * sx, y * sy) if i < last else (x, y) for i, (x, y) in enumerate(sub.points)]
        l, t, r, b = self.insets
        self.insets = (l * sx, t * sy, r * sx, b * sy)
        self.width *= sx
        self.height *= sy
        return self


def rounded(v):
    """Half away from zero, as the reader rounds."""
    return int(math.floor(abs(v) + 0.5)) * (1 if v >= 0 else -1)


def check_i16(v, what):
    r = rounded(v)
    if not -32768 <= r <= 32767:
        raise ValueError("%s: %r does not fit 16 bits" % (what, v))
    return r


def resource_source(d):
    """The definition as a 'ShDf' resource in the resource source form."""
    where = "type %d (%s)" % (d.type, d.name)
    w, h = rounded(d.width), rounded(d.height)
    if not (0 < w <= 65535 and 0 < h <= 65535):
        raise ValueError("%s: size %r x %r" % (where, d.width, d.height))
    l, t, r, b = (check_i16(v, where) for v in d.insets)
    lines = ["# %d %s%s" % (d.type, d.name, (": " + d.note) if d.note else ""),
             "resource 'ShDf' %d {" % d.type,
             "    int16 %d int16 %d  int16 %d int16 %d int16 %d int16 %d  int16 0 int16 %d"
             % (w, h, t, l, b, r, len(d.subs))]
    for sub in d.subs:
        m = sub.modifier
        header = "    int8 0x%02X int8 0x%02X int8 0x%02X int8 0x%02X  int16 %d int16 %d  int16 0x%04X int16 %d" % (
            m[0], m[1], m[2], m[3], check_i16(sub.inside[0], where), check_i16(sub.inside[1], where),
            sub.all_flags(), len(sub.points))
        points = " ".join("int16 %d int16 %d" % (check_i16(x, where), check_i16(y, where)) for x, y in sub.points)
        lines.append(header)
        lines.append("        " + points)
    lines.append("}")
    return "\n".join(lines) + "\n"
