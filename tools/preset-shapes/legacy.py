"""The legacy preset geometry (legacy-shapes.json): formulas evaluated at given
adjust values, vertices resolved, and segment lists walked into paths of
pieces the drawing layer's sub-shape kinds can hold.

A path is a list of pieces, each starting where the previous one ended:
  ('line', [p1, p2, ...])                 straight lines from the current point
  ('cubic', c1, c2, p3)                   one cubic Bezier segment
  ('arc', box0, box1, start, sweep)       an arc of the ellipse in the box;
                                          angles in degrees clockwise from
                                          12 o'clock (the sub-shapes' own)
and carries: closed, fill, stroke, start (its first point).
"""
import math


class Shape:
    """One shape type of the data, evaluated at a set of adjust values."""

    def __init__(self, record, adjust=None):
        self.record = record
        self.w, self.h = record["coordsize"]
        self.adjust = list(record.get("adjust_defaults", []))
        if adjust:
            for i, v in enumerate(adjust):
                if v is not None:
                    while len(self.adjust) <= i:
                        self.adjust.append(0)
                    self.adjust[i] = v
        self.equations = record.get("equations", [])
        self.cache = {}

    def param(self, p, stack=()):
        if isinstance(p, (int, float)):
            return float(p)
        if "eq" in p:
            return self.eq(p["eq"], stack)
        if "adj" in p:
            return float(self.adjust[p["adj"]]) if p["adj"] < len(self.adjust) else 0.0
        if "geo" in p:
            return {"left": 0.0, "top": 0.0, "right": float(self.w), "bottom": float(self.h)}[p["geo"]]
        raise ValueError("unknown parameter %r" % (p,))

    def eq(self, i, stack=()):
        if i in self.cache:
            return self.cache[i]
        if i in stack:
            raise ValueError("equation cycle at %d" % i)
        e = self.equations[i]
        a, b, c = (self.param(p, stack + (i,)) for p in e["params"])
        op = e["code"]
        rad = math.pi / 180
        if op in (0, 14):
            r = a + b - c
        elif op == 1:
            cp = e["params"][2]
            r = a * b if isinstance(cp, int) and cp in (0, 1) else a * b / c
        elif op == 2:
            r = (a + b) / 2
        elif op == 3:
            r = abs(a)
        elif op == 4:
            r = min(a, b)
        elif op == 5:
            r = max(a, b)
        elif op == 6:
            r = b if a > 0 else c
        elif op == 7:
            r = math.sqrt(a * a + b * b + c * c)
        elif op == 8:
            r = math.atan2(b, a) / rad
        elif op == 9:
            r = a * math.sin(b * rad)
        elif op == 10:
            r = a * math.cos(b * rad)
        elif op == 11:
            r = a * math.cos(math.atan2(c, b))
        elif op == 12:
            r = a * math.sin(math.atan2(c, b))
        elif op == 13:
            r = math.sqrt(a)
        elif op == 15:
            r = c * math.sqrt(1 - (a / b) ** 2)
        elif op == 16:
            r = a * math.tan(b)
        elif op == 0x80:
            r = math.sqrt(c * c - a * a)
        elif op == 0x81:
            r = math.cos(c * rad) * (a - 10800) + math.sin(c * rad) * (b - 10800) + 10800
        elif op == 0x82:
            r = -(math.sin(c * rad) * (a - 10800) - math.cos(c * rad) * (b - 10800)) + 10800
        else:
            raise ValueError("unknown operation %r" % op)
        self.cache[i] = r
        return r

    def coord(self, v):
        return self.param(v) if isinstance(v, dict) else float(v)

    def points(self):
        return [(self.coord(x), self.coord(y)) for x, y in self.record["vertices"]]

    def text_frame(self):
        frames = self.record.get("text_frames") or []
        if not frames:
            return None
        return [self.coord(v) for v in frames[0]]


class Path:
    def __init__(self, start):
        self.start = start
        self.pieces = []
        self.closed = False
        self.fill = True
        self.stroke = True

    def end(self):
        piece = self.pieces[-1] if self.pieces else None
        if piece is None:
            return self.start
        if piece[0] == "line":
            return piece[1][-1]
        if piece[0] == "cubic":
            return piece[3]
        return arc_point(piece[1], piece[2], piece[3] + piece[4])

    def line_to(self, p):
        if self.pieces and self.pieces[-1][0] == "line":
            self.pieces[-1][1].append(p)
        else:
            self.pieces.append(("line", [p]))


def arc_point(box0, box1, degrees):
    """The point of the box's ellipse at an angle clockwise from 12 o'clock."""
    cx, cy = (box0[0] + box1[0]) / 2, (box0[1] + box1[1]) / 2
    rx, ry = (box1[0] - box0[0]) / 2, (box1[1] - box0[1]) / 2
    a = math.radians(degrees)
    return (cx + rx * math.sin(a), cy - ry * math.cos(a))


def clock_angle(cx, cy, rx, ry, p):
    """The angle, clockwise from 12 o'clock, of p on the ellipse's parametric form."""
    return math.degrees(math.atan2((p[0] - cx) / rx, -(p[1] - cy) / ry))


def segments_of(record):
    segments = record.get("segments")
    if segments:
        return segments
    n = len(record["vertices"])  # no segment table: all vertices as one closed polygon
    return [{"cmd": "moveto", "count": 1}, {"cmd": "lineto", "count": max(n - 1, 0)},
            {"cmd": "close", "count": 0}, {"cmd": "end", "count": 0}]


def walk(shape):
    """The paths of an evaluated shape."""
    pts = shape.points()
    index = 0
    paths = []
    path = None
    pending_nofill = pending_nostroke = False

    def take(k):
        nonlocal index
        if index + k > len(pts):
            raise IndexError("the segments use more points than there are vertices")
        r = pts[index:index + k]
        index += k
        return r

    def begin(p):
        nonlocal path
        flush()
        path = Path(p)
        path.fill = not pending_nofill
        path.stroke = not pending_nostroke

    def flush():
        nonlocal path
        if path is not None and path.pieces:
            paths.append(path)
        path = None

    for s in segments_of(shape.record):
        cmd, count = s["cmd"], s["count"]
        if cmd == "end":
            flush()
            pending_nofill = pending_nostroke = False
            continue
        if cmd == "close":
            if path is not None:
                path.closed = True
            continue
        if cmd == "nofill":
            pending_nofill = True
            if path is not None:
                path.fill = False
            continue
        if cmd == "nostroke":
            pending_nostroke = True
            if path is not None:
                path.stroke = False
            continue
        quadrant_x = cmd == "ellipticalquadrantx"
        for _ in range(count):
            if cmd == "moveto":
                (p,) = take(1)
                begin(p)
            elif cmd == "lineto":
                (p,) = take(1)
                if path is None:
                    begin(p)
                else:
                    path.line_to(p)
            elif cmd == "curveto":
                c1, c2, p3 = take(3)
                if path is None:
                    begin(c1)
                path.pieces.append(("cubic", c1, c2, p3))
            elif cmd in ("angleellipseto", "angleellipse"):
                centre, radii, angles = take(3)
                box0 = (centre[0] - radii[0], centre[1] - radii[1])
                box1 = (centre[0] + radii[0], centre[1] + radii[1])
                # Counter-clockwise from 3 o'clock, y up: 90 - angle on the clock.
                start = 90 - angles[0]
                sweep = -(angles[1] - angles[0])
                first = arc_point(box0, box1, start)
                if path is None or cmd == "angleellipse":
                    begin(first)
                elif path.end() != first:
                    path.line_to(first)
                path.pieces.append(("arc", box0, box1, start, sweep))
            elif cmd in ("arcto", "arc", "clockwisearcto", "clockwisearc"):
                b0, b1, ps, pe = take(4)
                box0 = (min(b0[0], b1[0]), min(b0[1], b1[1]))
                box1 = (max(b0[0], b1[0]), max(b0[1], b1[1]))
                cx, cy = (box0[0] + box1[0]) / 2, (box0[1] + box1[1]) / 2
                rx, ry = (box1[0] - box0[0]) / 2 or 1e-9, (box1[1] - box0[1]) / 2 or 1e-9
                start = clock_angle(cx, cy, rx, ry, ps)
                end = clock_angle(cx, cy, rx, ry, pe)
                if cmd.startswith("clockwise"):
                    while end <= start:
                        end += 360
                else:
                    while end >= start:
                        end -= 360
                first = arc_point(box0, box1, start)
                if path is None or cmd in ("arc", "clockwisearc"):
                    begin(first)
                elif math.dist(path.end(), first) > 1e-6:
                    path.line_to(first)
                path.pieces.append(("arc", box0, box1, start, end - start))
            elif cmd in ("ellipticalquadrantx", "ellipticalquadranty"):
                (p,) = take(1)
                if path is None:
                    begin(p)
                    continue
                p0 = path.end()
                # The tangent at the start runs along x: p0 is a top or bottom end.
                centre = (p0[0], p[1]) if quadrant_x else (p[0], p0[1])
                rx, ry = abs(p[0] - p0[0]), abs(p[1] - p0[1])
                if rx == 0 or ry == 0:
                    path.line_to(p)
                else:
                    box0 = (centre[0] - rx, centre[1] - ry)
                    box1 = (centre[0] + rx, centre[1] + ry)
                    start = clock_angle(centre[0], centre[1], rx, ry, p0)
                    end = clock_angle(centre[0], centre[1], rx, ry, p)
                    sweep = (end - start + 540) % 360 - 180  # the quarter turn
                    path.pieces.append(("arc", box0, box1, start, sweep))
                quadrant_x = not quadrant_x  # the directions alternate
            else:
                raise ValueError("unknown segment command %r" % cmd)
    flush()
    return paths
