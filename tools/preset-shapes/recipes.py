"""The definition of each preset shape type, as its adjuster expects it.

Types without an adjuster of their own take the legacy geometry as it
stands. Types with one are laid out here: their design size, the order,
kinds and flags of their sub-shapes and every coordinate the adjuster does
not write; the adjuster fills in the rest when generate.py completes them.
Sizes and constants follow the adjusters (a head at 577 of an arrow 769
wide, a 720 x 480 callout body, the 821-unit action buttons, ...)."""
import copy
import math

import legacy
from shdf import (ARC, BEZIER, INSIDE_AWAY, OVAL, POLYGON, PLAIN, Definition, Sub, arc, arc_point, bezier, chain,
                  darker, lighter, oval, polygon, rectangle, round_rect)

# Shading of faces: lit from the top left.
LIGHT = lighter(0x4C)
DARK = darker(0xA6)
# Pictures and rolled paper a good deal darker than the face they lie on.
DEEP = darker(0x60)

RECIPES = {}


def recipe(*types):
    def register(f):
        for t in types:
            RECIPES[t] = f
        return f
    return register


def definition(data, t):
    record = data[str(t)]
    name = record["name"].replace("mso_spt", "")
    if t in RECIPES:
        d = RECIPES[t](data, t)
        d.name = name
        return d
    d = from_legacy(data, t)
    d.name = name
    return d


# --- From the legacy data ---------------------------------------------------

def subs_of_path(path, filled, framed, open_line):
    subs = []
    current = path.start
    for piece in path.pieces:
        if piece[0] == "line":
            points = [current] + piece[1]
            subs.append(polygon(points))
            current = points[-1]
        elif piece[0] == "cubic":
            subs.append(bezier(current, piece[1], piece[2], piece[3]))
            current = piece[3]
        else:
            _, box0, box1, start, sweep = piece
            if abs(sweep) >= 359.999 and len(path.pieces) == 1:
                subs.append(oval(box0, box1))
            else:
                subs.append(arc(box0, box1, start, sweep))
            current = legacy.arc_point(box0, box1, start + sweep)
    if path.closed and math.dist(current, path.start) > 1e-6:
        if subs and subs[-1].kind == POLYGON:
            subs[-1].points.append(tuple(map(float, path.start)))
        else:
            subs.append(polygon([current, path.start]))
    return chain(subs, closed=path.closed, filled=filled and path.fill, framed=framed and path.stroke,
                 open_line=open_line)


def from_legacy(data, t, adjust=None, source=None, filled=None):
    record = data[str(source if source is not None else t)]
    shape = legacy.Shape(record, adjust)
    if filled is None:
        filled = record.get("filled_by_default", True)
    framed = record.get("stroked_by_default", True)
    subs = []
    for path in legacy.walk(shape):
        subs += subs_of_path(path, filled, framed, open_line=not filled and not path.closed)
    frame = shape.text_frame()
    w, h = shape.w, shape.h
    insets = (frame[0], frame[1], w - frame[2], h - frame[3]) if frame else (0, 0, 0, 0)
    return Definition(t, "", w, h, subs, insets)


@recipe(74)
def heart(data, t):
    # The data's table of unfilled types marks the heart, which every drawing
    # program fills.
    d = from_legacy(data, t, filled=True)
    d.note = "filled, unlike the data's table says"
    return d


# --- Transforms of hand-made sub-shapes -------------------------------------

def _arc_angles(sub):
    return sub.points[2][0] / 10, sub.points[2][1] / 10


def _set_arc_angles(sub, start, sweep):
    sub.points[2] = (start * 10, sweep * 10)


def _normalise_box(sub):
    (x0, y0), (x1, y1) = sub.points[0], sub.points[1]
    sub.points[0] = (min(x0, x1), min(y0, y1))
    sub.points[1] = (max(x0, x1), max(y0, y1))


def transformed(subs, f, angle):
    """Sub-shapes with every point mapped by f; arcs' angles by angle(start,
    sweep) -> (start, sweep); boxes kept top-left first."""
    out = []
    for sub in subs:
        s = copy.deepcopy(sub)
        s.inside = f(s.inside)
        if s.kind == ARC:
            start, sweep = _arc_angles(s)
            s.points = [f(p) for p in s.points[:2]] + [s.points[2]]
            _set_arc_angles(s, *angle(start, sweep))
            _normalise_box(s)
        elif s.kind == OVAL:
            s.points = [f(p) for p in s.points]
            _normalise_box(s)
        else:
            s.points = [f(p) for p in s.points]
        out.append(s)
    return out


def flipped_vertically(subs, height):
    return transformed(subs, lambda p: (p[0], height - p[1]), lambda a, s: (180 - a, -s))


def flipped_horizontally(subs, width):
    return transformed(subs, lambda p: (width - p[0], p[1]), lambda a, s: (-a, -s))


def swapped_axes(subs):
    return transformed(subs, lambda p: (p[1], p[0]), lambda a, s: (270 - a, -s))


def reversed_sub(sub):
    s = copy.deepcopy(sub)
    if s.kind == ARC:
        start, sweep = _arc_angles(s)
        _set_arc_angles(s, start + sweep, -sweep)
    elif s.kind in (POLYGON, BEZIER):
        s.points = s.points[::-1]
    return s


def closed_shape(t, w, h, subs_or_points, insets=(0, 0, 0, 0), note=""):
    """A definition of one closed, filled and framed outline."""
    subs = subs_or_points if isinstance(subs_or_points[0], Sub) else [polygon(subs_or_points)]
    return Definition(t, "", w, h, chain(subs), insets, note)


# --- Rectangles where the data has nothing of its own -----------------------

@recipe(0, 24, 25, 26, 27, 28, 29, 30, 31, 75, 201, 202)
def plain_rectangle(data, t):
    w = h = 21600
    note = "the fallback definition" if t == 0 else "a rectangle: the data has no geometry of its own for it"
    return closed_shape(t, w, h, [rectangle((0, 0), (w, h))], note=note)


# --- Basic shapes -------------------------------------------------------------

@recipe(2)
def round_rectangle(data, t):
    w = h = 720
    c = 120
    return closed_shape(t, w, h, [round_rect((0, 0), (w, h), (2 * c, 2 * c))])


@recipe(5)
def isosceles_triangle(data, t):
    w = h = 720
    return closed_shape(t, w, h, [(0, h), (w / 2, 0), (w, h), (0, h)])


@recipe(7)
def parallelogram(data, t):
    w = h = 720
    a = 0.24686192468619247 * w
    return closed_shape(t, w, h, [(a, 0), (w, 0), (w - a, h), (0, h), (a, 0)])


@recipe(8)
def trapezoid(data, t):
    w = h = 720
    a = 0.24686192468619247 * w
    return closed_shape(t, w, h, [(0, 0), (w, 0), (w - a, h), (a, h), (0, 0)])


@recipe(9)
def hexagon(data, t):
    # 832 wide: the default inset (a quarter of the width) is 208, the
    # adjuster's own constant, and the hexagon regular.
    w, h = 832, 720
    a = w / 4
    return closed_shape(t, w, h, [(0, h / 2), (a, 0), (w - a, 0), (w, h / 2), (w - a, h), (a, h), (0, h / 2)])


@recipe(10)
def octagon(data, t):
    w = h = 720
    c = 0.29305555555555557 * w
    return closed_shape(t, w, h, [(0, c), (c, 0), (w - c, 0), (w, c), (w, h - c), (w - c, h), (c, h), (0, h - c),
                                  (0, c)])


@recipe(11)
def plus(data, t):
    w = h = 720
    c = w / 4
    return closed_shape(t, w, h, [(0, c), (c, c), (c, 0), (w - c, 0), (w - c, c), (w, c), (w, h - c), (w - c, h - c),
                                  (w - c, h), (c, h), (c, h - c), (0, h - c), (0, c)])


@recipe(16)
def cube(data, t):
    w = h = 720
    d = 0.24686192468619247 * w
    outline = chain([polygon([(0, d), (d, 0), (w, 0), (w, h - d), (w - d, h), (0, h), (0, d)])])
    top = chain([polygon([(0, d), (d, 0), (w, 0), (w - d, d), (0, d)])], framed=False, inside=(0, 0), modifier=LIGHT)
    side = chain([polygon([(w - d, d), (w, 0), (w, h - d), (w - d, h), (w - d, d)])], framed=False, inside=(0, 0),
                 modifier=DARK)
    edge = chain([polygon([(w - d, d), (w - d, h)])], closed=False, filled=False)
    rim = chain([polygon([(0, d), (w - d, d), (w, 0)])], closed=False, filled=False)
    return Definition(t, "", w, h, outline + top + side + edge + rim, note="top face lighter, side darker")


@recipe(21)
def plaque(data, t):
    w = h = 720
    c = 120
    # Concave corners: arcs of circles about the corners, whose inside lies away from them.
    subs = [
        arc((-c, -c), (c, c), 180, -90, flags=INSIDE_AWAY),
        polygon([(c, 0), (w - c, 0)]),
        arc((w - c, -c), (w + c, c), 270, -90, flags=INSIDE_AWAY),
        polygon([(w, c), (w, h - c)]),
        arc((w - c, h - c), (w + c, h + c), 0, -90, flags=INSIDE_AWAY),
        polygon([(w - c, h), (c, h)]),
        arc((-c, h - c), (c, h + c), 90, -90, flags=INSIDE_AWAY),
        polygon([(0, h - c), (0, c)]),
    ]
    chain(subs, inside=(w / 2, h / 2))
    for sub, corner in zip(subs[0::2], [(0, 0), (w, 0), (w, h), (0, h)]):
        sub.inside = corner
    return Definition(t, "", w, h, subs)


@recipe(22)
def can(data, t):
    w, h = 480, 720
    e = 0.24686192468619247 * h
    body = chain([polygon([(0, e / 2), (0, h - e / 2)]),
                  arc((0, h - e), (w, h), 270, -180),
                  polygon([(w, h - e / 2), (w, e / 2)]),
                  arc((0, 0), (w, e), 90, -180)], inside=(w / 2, h / 2))
    top = chain([oval((0, 0), (w, e))], framed=False, modifier=LIGHT, inside=(w / 2, e / 2))
    rim = chain([oval((0, 0), (w, e))], filled=False, inside=(w / 2, e / 2))
    return Definition(t, "", w, h, body + top + rim, note="top lighter")


@recipe(23)
def donut(data, t):
    w = h = 720
    c = w / 4
    frames = chain([oval((0, 0), (w, h))], filled=False, inside=(w / 2, h / 2)) + \
        chain([oval((c, c), (w - c, h - c))], filled=False, inside=(w / 2, h / 2))
    for sub in frames[1:]:
        sub.flags |= INSIDE_AWAY
    ring = chain([oval((0, 0), (w, h)), polygon([(w / 2, 0), (w / 2, c)]), oval((c, c), (w - c, h - c)),
                  polygon([(w / 2, c), (w / 2, 0)])], framed=False, inside=(w / 2, c / 2))
    return Definition(t, "", w, h, frames + ring)


@recipe(65)
def folded_corner(data, t):
    w = h = 720
    c = 0.875 * w
    u, v = w - c, h - c
    g, hh = w - 22 * u / 30, h - 29 * v / 30
    k = w - g
    j = h - 0.82 * v
    page = chain([polygon([(0, 0), (w, 0), (w, c), (c, h), (0, h), (0, 0)])])
    fold = chain([polygon([(c, h), (g, hh)]), bezier((g, hh), (w - 0.8333333333333334 * k, j), (w - k / 2, j), (w, c)),
                  polygon([(w, c), (c, h)])], modifier=DARK)
    return Definition(t, "", w, h, page + fold, note="the fold darker")


def bevel_frame(w, h, c):
    """The ten sub-shapes of the bevel and the action buttons: four faces,
    four corner lines, the outer and the inner box."""
    faces = []
    for points, modifier in (
            ([(0, 0), (c, c), (c, h - c), (0, h), (0, 0)], LIGHT),
            ([(0, 0), (c, c), (w - c, c), (w, 0), (0, 0)], lighter(0x26)),
            ([(w, 0), (w - c, c), (w - c, h - c), (w, h), (w, 0)], darker(0x8C)),
            ([(0, h), (c, h - c), (w - c, h - c), (w, h), (0, h)], darker(0xD9))):
        faces += chain([polygon(points)], framed=False, inside=(0, 0), modifier=modifier)
    lines = []
    for points, inside in (([(c, c), (0, 0)], (w / 2, 0)), ([(w - c, c), (w, 0)], (w / 2, 0)),
                           ([(w - c, h - c), (w, h)], (w / 2, h)), ([(c, h - c), (0, h)], (w / 2, h))):
        lines += chain([polygon(points)], closed=False, filled=False, inside=inside)
    outer = chain([rectangle((0, 0), (w, h))], filled=False, inside=(w / 2, h / 2))
    # The face: after the shaded sides the fill colour has darkened; a tint
    # brings a white face back to white and lightens others a little.
    inner = chain([rectangle((c, c), (w - c, h - c))], inside=(w / 2, h / 2), modifier=lighter(0xFF))
    return faces + lines + outer + inner


@recipe(84)
def bevel(data, t):
    w = h = 821
    c = 100
    return Definition(t, "", w, h, bevel_frame(w, h, c),
                      note="faces lit from the top left; modifiers compound, so the face is tinted back")


# --- Block arrows -----------------------------------------------------------

def right_arrow_points(w, h, a, b, left=0):
    return [(left, b), (a, b), (a, 0), (w, h / 2), (a, h), (a, h - b), (left, h - b), (left, b)]


@recipe(13)
def arrow(data, t):
    w, h = 769, 382
    return closed_shape(t, w, h, right_arrow_points(w, h, 577, 95))


@recipe(14)
def thick_arrow(data, t):
    d = arrow(data, t)
    d.like = 13
    d.note = "the data has no geometry for it: the arrow's"
    return d


@recipe(15)
def home_plate(data, t):
    w, h = 679, 382
    a = 577
    return closed_shape(t, w, h, [(0, 0), (a, 0), (w, h / 2), (a, h), (0, h), (0, 0)])


@recipe(55)
def chevron(data, t):
    w, h = 769, 382
    a = 577
    return closed_shape(t, w, h, [(0, 0), (a, 0), (w, h / 2), (a, h), (0, h), (w - a, h / 2), (0, 0)])


@recipe(66)
def left_arrow(data, t):
    w, h = 769, 382
    a, b = 192, 95
    return closed_shape(t, w, h, [(0, h / 2), (a, 0), (a, b), (w, b), (w, h - b), (a, h - b), (a, h), (0, h / 2)])


@recipe(67)
def down_arrow(data, t):
    w, h = 382, 769
    a, b = 192, 95  # the head starts a quarter down: the adjuster's default
    return closed_shape(t, w, h, [(b, 0), (b, a), (0, a), (w / 2, h), (w, a), (w - b, a), (w - b, 0), (b, 0)])


@recipe(68)
def up_arrow(data, t):
    w, h = 382, 769
    a, b = 192, 95
    return closed_shape(t, w, h, [(w / 2, 0), (0, a), (b, a), (b, h), (w - b, h), (w - b, a), (w, a), (w / 2, 0)])


@recipe(69)
def left_right_arrow(data, t):
    w, h = 956, 382
    a, b = 192, 95
    return closed_shape(t, w, h, [polygon([(a, h - b), (a, h), (0, h / 2), (a, 0), (a, b)]),
                                  polygon([(a, b), (w - a, b), (w - a, 0), (w, h / 2), (w - a, h), (w - a, h - b),
                                           (a, h - b)])])


@recipe(70)
def up_down_arrow(data, t):
    w, h = 382, 956
    a, b = 192, 95
    return closed_shape(t, w, h, [polygon([(b, a), (0, a), (w / 2, 0), (w, a), (w - b, a)]),
                                  polygon([(w - b, a), (w - b, h - a), (w, h - a), (w / 2, h), (0, h - a), (b, h - a),
                                           (b, a)])])


@recipe(76)
def quad_arrow(data, t):
    w = h = 956
    a, b, c = 285, 382, 192
    pieces = [
        [(c, h - b), (c, h - a), (0, h / 2), (c, a), (c, b)],
        [(c, b), (b, b), (b, c)],
        [(b, c), (a, c), (w / 2, 0), (w - a, c), (w - b, c)],
        [(w - b, c), (w - b, b), (w - c, b)],
        [(w - c, b), (w - c, a), (w, h / 2), (w - c, h - a), (w - c, h - b)],
        [(w - c, h - b), (w - b, h - b), (w - b, h - c)],
        [(w - b, h - c), (w - a, h - c), (w / 2, h), (a, h - c), (b, h - c)],
        [(b, h - c), (b, h - b), (c, h - b)],
    ]
    return closed_shape(t, w, h, [polygon(p) for p in pieces])


@recipe(91)
def bent_arrow(data, t):
    # 856 x 682: the head spans 0 to 384 about the shaft's middle 192, the
    # outer bend is a circle 758 - 2b across, the inner bend's box runs from
    # g = 384 - 2b to 2b + 336 (its middle at 360).
    w, h = 856, 682
    a, b = 600, 92
    g = 384 - 2 * b
    outer = 758 - 2 * b
    subs = [polygon([(g, 384), (g, h), (0, h), (0, 379)]),
            arc((0, b), (outer, 758 - b), 270, 90),
            polygon([(outer / 2, b), (a, b), (a, 0), (w, 192), (a, 384), (a, 384 - b), (360, 384 - b)]),
            arc((g, 384 - b), (2 * b + 336, 384 + b), 0, -90)]
    return closed_shape(t, w, h, subs)


@recipe(93)
def striped_right_arrow(data, t):
    w, h = 769, 382
    a, b = 577, 95
    subs = chain([rectangle((0, b), (24, h - b))]) + chain([rectangle((48, b), (96, h - b))]) + \
        chain([polygon(right_arrow_points(w, h, a, b, left=120))])
    return Definition(t, "", w, h, subs)


@recipe(94)
def notched_right_arrow(data, t):
    w, h = 769, 382
    a, b = 577, 95
    u = w - a
    n = u - 2 * b * u / h
    return closed_shape(t, w, h, [(0, b), (a, b), (a, 0), (w, h / 2), (a, h), (a, h - b), (0, h - b), (n, h / 2),
                                  (0, b)])


# --- Bent arrows ------------------------------------------------------------

@recipe(90)
def bent_up_arrow(data, t):
    w, h = 672, 576
    a, b, c = 288, 576, 192
    k = w - b
    f = (w - a) - 2 * k
    n = h - f
    return closed_shape(t, w, h, [polygon([(b, h), (0, h), (0, n), (a + k, n)]),
                                  polygon([(a + k, n), (a + k, c), (a, c), ((a + w) / 2, 0), (w, c), (b, c), (b, h)])])


@recipe(89)
def left_up_arrow(data, t):
    w = h = 670
    a, b, c = 285, 574, 192
    k = w - b
    f = (w - a) - 2 * k
    n = h - f
    return closed_shape(t, w, h, [
        polygon([(a + k, n - k), (a + k, c), (a, c), ((a + w) / 2, 0), (w, c), (b, c), (b, h - k)]),
        polygon([(b, h - k), (c, h - k), (c, h), (0, (h + a) / 2), (c, n - 2 * k), (c, n - k), (a + k, n - k)])])


@recipe(182)
def left_right_up_arrow(data, t):
    w, h = 956, 720
    a, b, c = 286, 382, 192
    p = 0.702038682697334 + (a * 2.216435048898455e-06 * a + 0.000407922363786601 * a)
    wd = c / p
    hh = (w - 2 * b) * p
    g = (b - a) * p
    y1, y2, y3 = h - g, h - hh - g, h - hh - 2 * g
    ym = (h - g) - hh / 2
    return closed_shape(t, w, h, [
        polygon([(wd, y1), (wd, h), (0, ym), (wd, y3), (wd, y2)]),
        polygon([(wd, y2), (b, y2), (b, c)]),
        polygon([(b, c), (a, c), (w / 2, 0), (w - a, c), (w - b, c)]),
        polygon([(w - b, c), (w - b, y2), (w - wd, y2)]),
        polygon([(w - wd, y2), (w - wd, y3), (w, ym), (w - wd, h), (w - wd, y1)]),
        polygon([(w - wd, y1), (wd, y1)])])


# --- Curved and circular arrows ---------------------------------------------

def curved_right_arrow_subs(w, h):
    """The curved right arrow at its defaults. Two ellipses 2W wide share the
    left edge: the upper one (centre (W, e), height 2e) and the lower one,
    d further down (centre (W, m)). The band between them curls from the top
    right round the left into the head; its part behind (from the top to
    where the ellipses cross) is drawn again, darker."""
    p1, p2, x3 = 574, 862, 384
    u, v = h - p1, h - p2
    d = u - 2 * v
    e = (p2 - d) / 2
    m = (d + p2) / 2
    W2 = 2 * w
    front = [
        polygon([(0, e), (0, e + d)], inside=(w, e)),
        arc((0, d), (W2, p2), 270, -70, inside=(w, m)),
        polygon([(x3, 843), (x3, 939), (w, p2 - d / 2), (x3, 555), (x3, 651)]),
        arc((0, 0), (W2, 2 * e), -160, 160, inside=(w, e), flags=INSIDE_AWAY),
        polygon([(w, 0), (w, d)], inside=(0, d / 2)),
        arc((0, d), (W2, p2), 0, -73, inside=(w, m), flags=INSIDE_AWAY),
    ]
    back = [
        arc((0, 0), (W2, 2 * e), -107, 107, inside=(w, e)),
        polygon([(w, 0), (w, d)], inside=(0, d / 2)),
        arc((0, d), (W2, p2), 0, -73, inside=(w, m), flags=INSIDE_AWAY),
    ]
    # The front's outline ends where the ellipses cross; the back's stroke
    # draws on from there, so the front is not closed.
    return chain(front, closed=False, inside="keep") + chain(back, modifier=DARK, inside="keep")


def curved_left_arrow_subs(w, h):
    """The curved left arrow at its defaults: the ellipses' centres on the
    left edge; the band's whole outline filled, the same outline framed, and
    the part behind (top right) filled darker."""
    p1, p2, x3 = 574, 862, 192
    u, v = h - p1, h - p2
    d = u - 2 * v
    e = (p2 - d) / 2
    m = (d + p2) / 2

    def outline():
        return [
            polygon([(w, e + d), (w, e)], inside=(0, e + d)),
            arc((-w, 0), (w, 2 * e), 90, -90, inside=(0, e)),
            polygon([(0, 0), (0, d)], inside=(w, d / 2)),
            arc((-w, d), (w, p2), 0, 160, inside=(0, m)),
            polygon([(x3, 843), (x3, 939), (0, p2 - d / 2), (x3, 555), (x3, 651)]),
            arc((-w, 0), (w, 2 * e), 160, -54, inside=(0, e), flags=INSIDE_AWAY),
        ]

    fill = chain(outline(), framed=False, inside="keep")
    frame = chain(outline(), closed=False, filled=False, inside="keep")
    back = chain([
        arc((-w, d), (w, p2), 73, 17, inside=(0, m), flags=INSIDE_AWAY),
        polygon([(w, e + d), (w, e)], inside=(0, e + d)),
        arc((-w, 0), (w, 2 * e), 90, -90, inside=(0, e)),
        polygon([(0, 0), (0, d)], inside=(w, d / 2)),
        arc((-w, d), (w, p2), 0, 73, inside=(0, m), flags=INSIDE_AWAY),
    ], modifier=DARK, inside="keep")
    return fill + frame + back


@recipe(102)
def curved_right_arrow(data, t):
    w, h = 576, 958
    return Definition(t, "", w, h, curved_right_arrow_subs(w, h), note="the part behind darker")


@recipe(105)
def curved_down_arrow(data, t):
    # The right arrow with x and y exchanged.
    w, h = 958, 576
    return Definition(t, "", w, h, swapped_axes(curved_right_arrow_subs(h, w)), note="the part behind darker")


@recipe(103)
def curved_left_arrow(data, t):
    w, h = 576, 958
    subs = curved_left_arrow_subs(w, h)
    return Definition(t, "", w, h, subs, note="the part behind darker")


@recipe(104)
def curved_up_arrow(data, t):
    w, h = 958, 576
    return Definition(t, "", w, h, swapped_axes(curved_left_arrow_subs(h, w)), note="the part behind darker")


def circular_arrow_subs(w):
    c = 180
    e = w / 2
    return chain([arc((0, 0), (w, w), 270, 180, inside=(e, e)),
                  polygon([(w, e), (w + 100, e), (e + 300, e + 200), (e + 80, e), (e + c, e)]),
                  arc((e - c, e - c), (e + c, e + c), 90, -180, inside=(e, e), flags=INSIDE_AWAY),
                  polygon([(e - c, e), (0, e)], inside=(e, e))], inside="keep")


@recipe(99)
def circular_arrow(data, t):
    w = h = 720
    return Definition(t, "", w, h, circular_arrow_subs(w))


@recipe(100)
def notched_circular_arrow(data, t):
    d = circular_arrow(data, t)
    d.like = 99
    d.note = "the data has no geometry for it: the circular arrow's"
    return d


# --- Arcs and faces -----------------------------------------------------------

@recipe(19)
def arc_shape(data, t):
    # A quarter of a circle 1440 across; the adjuster boxes it.
    w = h = 1440
    centre = (720, 720)
    pie = chain([polygon([(1440, 720), centre, (720, 0)]), arc((0, 0), (w, h), 0, 90)], framed=False,
                inside=(1000, 400))
    line = chain([arc((0, 0), (w, h), 0, 90)], closed=False, filled=False, open_line=True, inside=centre)
    d = Definition(t, "", w, h, pie + line, note="the whole circle: the adjuster boxes the arc it keeps")
    d.keep_from = 0
    return d


@recipe(95)
def block_arc(data, t):
    w = h = 720
    b = 180
    ring = (360, 90)
    subs = chain([arc((0, 0), (w, h), -90, 180, inside=(360, 360)),
                  polygon([(w, 360), (360 + b, 360)], inside=ring),
                  arc((360 - b, 360 - b), (360 + b, 360 + b), 90, -180, inside=(360, 360), flags=INSIDE_AWAY),
                  polygon([(360 - b, 360), (0, 360)], inside=ring)], inside="keep")
    return Definition(t, "", w, h, subs)


@recipe(57)
def no_smoking(data, t):
    w = h = 720
    a = 90  # the legacy default thickness, 2700 of 21600
    b = w - 2 * a
    ring = oval((0, 0), (w, h))
    subs = chain([ring], filled=False, inside=(360, 360))
    # The two openings either side of the bar, framed; their angles and the
    # bar's edges come from the adjuster.
    for start in (-35, 145):
        hole = chain([arc((a, a), (w - a, h - a), start, 160, flags=INSIDE_AWAY),
                      polygon([(0, 0), (0, 0)], flags=INSIDE_AWAY)], filled=False,
                     inside=arc_point((a + 90, a + 90), (w - a - 90, h - a - 90), start + 80))
        subs += hole
    subs += chain([oval((0, 0), (w, h)), polygon([(w / 2, 0), (w / 2, a)]), oval((a, a), (w - a, h - a)),
                   polygon([(w / 2, a), (w / 2, 0)])], framed=False, inside=(w / 2, a / 2))
    subs += chain([arc((a, a), (w - a, h - a), -55, 20), polygon([(0, 0), (0, 0)]),
                   arc((a, a), (w - a, h - a), 125, 20), polygon([(0, 0), (0, 0)])], framed=False,
                  inside=(w / 2, h / 2))
    d = Definition(t, "", w, h, subs, note="the ring and bar at thickness 2700, the data's default")
    d.bake = [(1, 2700)]
    return d


@recipe(96)
def smiley_face(data, t):
    w = h = 720
    eyes = []
    shape = legacy.Shape(data["96"])
    for path in legacy.walk(shape)[1:3]:
        _, box0, box1, _, _ = path.pieces[0]
        eyes.append(([c * w / 21600 for c in box0], [c * w / 21600 for c in box1]))
    subs = chain([oval((0, 0), (w, h))], inside=(360, 360))
    for box0, box1 in eyes:
        subs += chain([oval(box0, box1)], modifier=DARK)
    subs += chain([arc((160, 100), (560, 584), 90, 180)], closed=False, filled=False, inside=(360, 400))
    d = Definition(t, "", w, h, subs, insets=(0, 0, 0, 0), note="eyes darker; the mouth at 17520, the data's default")
    d.bake = [(1, 17520)]
    return d


# --- Sun, moon and seals ----------------------------------------------------

@recipe(183)
def sun(data, t):
    w = h = 720
    shape = legacy.Shape(data["183"])
    tips = []
    for path in legacy.walk(shape):
        points = [p for piece in path.pieces if piece[0] == "line" for p in piece[1]] + [path.start]
        far = max(points, key=lambda p: math.dist(p, (10800, 10800)))
        if math.dist(far, (10800, 10800)) > 9000:
            tips.append((far[0] * w / 21600, far[1] * h / 21600))

    def tip(direction):
        return min(tips, key=lambda p: math.dist(p, (360 + 360 * direction[0], 360 + 360 * direction[1])))

    subs = chain([oval((180, 180), (540, 540))], inside=(360, 360))
    for direction in ((-1, 0), (0, -1), (1, 0), (0, 1), (-0.7, -0.7), (0.7, -0.7), (0.7, 0.7), (-0.7, 0.7)):
        p = tip(direction)
        subs += chain([polygon([p, (360, 360), (360, 360), p])], inside=(360, 360))
    d = Definition(t, "", w, h, subs, note="the disc and rays at 5400, the data's default")
    d.bake = [(1, 5400)]
    return d


@recipe(184)
def moon(data, t):
    w, h = 360, 720  # the crescent's outer arc is half a circle 720 across, centred on (360, 360)
    subs = chain([arc((0, 0), (720, 720), 0, -180), arc((180, -91), (1080, 811), -143, 106)],
                 inside=(90, 360))
    d = Definition(t, "", w, h, subs, note="the inner edge at 10800, the data's default")
    d.bake = [(1, 10800)]
    return d


def seal(t, rays, default):
    w = h = 720
    points = []
    for k in range(2 * rays + 1):
        angle = k * math.pi / rays
        points.append((360 - 360 * math.cos(angle), 360 - 360 * math.sin(angle)))
    d = closed_shape(t, w, h, points, note="inner corners at %d, the data's default" % default)
    d.subs[0].inside = (360, 360)
    d.bake = [(1, default)]
    return d


@recipe(187)
def seal4(data, t):
    return seal(t, 4, 8100)


@recipe(58)
def seal8(data, t):
    return seal(t, 8, 2500)


@recipe(59)
def seal16(data, t):
    return seal(t, 16, 2500)


@recipe(92)
def seal24(data, t):
    return seal(t, 24, 2500)


@recipe(60)
def seal32(data, t):
    return seal(t, 32, 2500)


# --- Callouts -----------------------------------------------------------------

CALLOUT_W, CALLOUT_H = 720, 480


@recipe(61)
def wedge_rect_callout(data, t):
    w, h = CALLOUT_W, CALLOUT_H
    body = [(120, 480), (0, 480), (0, 0), (720, 0), (720, 480), (300, 480)]
    subs = chain([polygon(body, inside=(360, 240)), polygon([(300, 480), (44, 576), (120, 480)])], inside="keep")
    return Definition(t, "", w, h, subs)


@recipe(62)
def wedge_rrect_callout(data, t):
    # Corners are ellipses 240 x 160 (a sixth of each side); each edge has
    # four points so that a wedge can take three of them.
    w, h = CALLOUT_W, CALLOUT_H
    centre = (360, 240)
    subs = chain([
        arc((0, 320), (240, 480), 180, 90),
        polygon([(0, 400), (0, 280), (0, 200), (0, 80)]),
        arc((0, 0), (240, 160), 270, 90),
        polygon([(120, 0), (300, 0), (420, 0), (600, 0)]),
        arc((480, 0), (720, 160), 0, 90),
        polygon([(720, 80), (720, 200), (720, 280), (720, 400)]),
        arc((480, 320), (720, 480), 90, 90),
        polygon([(600, 480), (300, 480), (44, 576), (120, 480)]),
    ], inside=centre)
    return Definition(t, "", w, h, subs)


@recipe(17)
def balloon(data, t):
    d = wedge_rrect_callout(data, t)
    d.like = 62
    d.note = "the rounded-rectangle callout at its defaults"
    return d


@recipe(63)
def wedge_ellipse_callout(data, t):
    w, h = CALLOUT_W, CALLOUT_H
    subs = chain([arc((0, 0), (720, 480), 233, 338, inside=(360, 240)),
                  polygon([(230, 464), (44, 576), (114, 415)])], inside="keep")
    return Definition(t, "", w, h, subs)


LINE_CALLOUTS = {
    # type: (points on the line, accent bar, border)
    41: (2, False, False), 42: (3, False, False), 43: (4, False, False),
    44: (2, True, False), 45: (3, True, False), 46: (4, True, False),
    47: (2, False, True), 48: (3, False, True), 49: (4, False, True),
    50: (2, True, True), 51: (3, True, True), 52: (4, True, True),
    178: (2, False, False), 179: (2, True, False), 180: (2, False, True), 181: (2, True, True),
}
LINE_DEFAULTS = {2: [(-276, 540), (-60, 90)], 3: [(-336, 540), (-120, 90), (-60, 90)],
                 4: [(780, 540), (840, 480), (840, 90), (780, 90)]}


@recipe(*LINE_CALLOUTS)
def line_callout(data, t):
    w, h = CALLOUT_W, CALLOUT_H
    points, accent, border = LINE_CALLOUTS[t]
    line = [(-60, 765), (-60, 90)] if t >= 178 else LINE_DEFAULTS[points]
    subs = chain([rectangle((0, 0), (w, h))], framed=border, inside=(w / 2, h / 2))
    subs += chain([polygon(line)], closed=False, filled=False, open_line=True, inside=(w / 2, h / 2))
    if accent:
        x = line[-1][0]
        subs += chain([polygon([(x, 0), (x, h)])], closed=False, filled=False, inside=(w / 2, h / 2))
    return Definition(t, "", w, h, subs, note="text box%s%s" % (", border" if border else "",
                                                                ", accent bar" if accent else ""))


@recipe(106)
def cloud_callout(data, t):
    # The data's cloud is 22 curves, then 11 strokes inside it, then the
    # bubbles; the adjuster moves sub-shapes 23 to 25, so the bubbles follow
    # the outline directly.
    d = from_legacy(data, t)
    d.scaled(CALLOUT_W / d.width, CALLOUT_H / d.height)
    outline, details, bubbles = d.subs[:22], d.subs[22:33], d.subs[33:]
    if len(bubbles) != 3 or any(s.kind != OVAL for s in bubbles) or any(s.kind != BEZIER for s in outline + details):
        raise ValueError("the cloud callout's data is not 22 curves, 11 strokes and three bubbles")
    d.subs = outline + bubbles + details
    return d


def arrow_callout(t, w, h, pieces, insets=(0, 0, 0, 0)):
    return closed_shape(t, w, h, [polygon(p) for p in pieces], insets)


@recipe(77)
def left_arrow_callout(data, t):
    w = h = 720
    a, b, c, d = 240, 180, 120, 270
    return arrow_callout(t, w, h, [[(a, h - d), (c, h - d), (c, h - b), (0, h / 2), (c, b), (c, d), (a, d)],
                                   [(a, d), (a, 0), (w, 0), (w, h), (a, h), (a, h - d)]])


@recipe(78)
def right_arrow_callout(data, t):
    w = h = 720
    a, b, c, d = 480, 180, 600, 270
    return arrow_callout(t, w, h, [[(a, h - d), (a, h), (0, h), (0, 0), (a, 0), (a, d)],
                                   [(a, d), (c, d), (c, b), (w, h / 2), (c, h - b), (c, h - d), (a, h - d)]])


@recipe(79)
def up_arrow_callout(data, t):
    w = h = 720
    a, b, c, d = 240, 180, 120, 270
    return arrow_callout(t, w, h, [[(d, a), (d, c), (b, c), (w / 2, 0), (w - b, c), (w - d, c), (w - d, a)],
                                   [(w - d, a), (w, a), (w, h), (0, h), (0, a), (d, a)]])


@recipe(80)
def down_arrow_callout(data, t):
    w = h = 720
    a, b, c, d = 480, 180, 600, 270
    return arrow_callout(t, w, h, [[(d, a), (0, a), (0, 0), (w, 0), (w, a), (w - d, a)],
                                   [(w - d, a), (w - d, c), (w - b, c), (w / 2, h), (b, c), (d, c), (d, a)]])


@recipe(81)
def left_right_arrow_callout(data, t):
    w, h = 956, 720
    a, b, c, d = 240, 180, 120, 270
    return arrow_callout(t, w, h, [
        [(a, h - d), (c, h - d), (c, h - b), (0, h / 2), (c, b), (c, d), (a, d)],
        [(a, d), (a, 0), (w - a, 0), (w - a, d)],
        [(w - a, d), (w - c, d), (w - c, b), (w, h / 2), (w - c, h - b), (w - c, h - d), (w - a, h - d)],
        [(w - a, h - d), (w - a, h), (a, h), (a, h - d)]])


@recipe(82)
def up_down_arrow_callout(data, t):
    w, h = 720, 956
    a, b, c, d = 240, 180, 120, 270
    return arrow_callout(t, w, h, [
        [(d, a), (d, c), (b, c), (w / 2, 0), (w - b, c), (w - d, c), (w - d, a)],
        [(w - d, a), (w, a), (w, h - a), (w - d, h - a)],
        [(w - d, h - a), (w - d, h - c), (w - b, h - c), (w / 2, h), (b, h - c), (d, h - c), (d, h - a)],
        [(d, h - a), (0, h - a), (0, a), (d, a)]])


@recipe(83)
def quad_arrow_callout(data, t):
    w = h = 956
    a, b, c, d = 240, 360, 120, 420
    return arrow_callout(t, w, h, [
        [(a, h - d), (c, h - d), (c, h - b), (0, h / 2), (c, b), (c, d), (a, d)],
        [(a, d), (a, a), (d, a)],
        [(d, a), (d, c), (b, c), (w / 2, 0), (w - b, c), (w - d, c), (w - d, a)],
        [(w - d, a), (w - a, a), (w - a, d)],
        [(w - a, d), (w - c, d), (w - c, b), (w, h / 2), (w - c, h - b), (w - c, h - d), (w - a, h - d)],
        [(w - a, h - d), (w - a, h - a), (w - d, h - a)],
        [(w - d, h - a), (w - d, h - c), (w - b, h - c), (w / 2, h), (b, h - c), (d, h - c), (d, h - a)],
        [(d, h - a), (a, h - a), (a, h - d)]])


# --- Brackets and braces ----------------------------------------------------

def open_line_shape(t, w, h, subs, data, inside):
    filled = data[str(t)].get("filled_by_default", False)
    return Definition(t, "", w, h, chain(subs, closed=False, filled=filled, open_line=True, inside=inside))


@recipe(85)
def left_bracket(data, t):
    w, h = 360, 720
    r = h / 12
    return open_line_shape(t, w, h, [arc((0, 0), (2 * w, 2 * r), 0, -90), polygon([(0, r), (0, h - r)]),
                                     arc((0, h - 2 * r), (2 * w, h), 270, -90)], data, (w, h / 2))


@recipe(86)
def right_bracket(data, t):
    w, h = 360, 720
    r = h / 12
    return open_line_shape(t, w, h, [arc((-w, 0), (w, 2 * r), 0, 90), polygon([(w, r), (w, h - r)]),
                                     arc((-w, h - 2 * r), (w, h), 90, 90)], data, (0, h / 2))


def left_brace_subs(w, h):
    r, m = h / 12, h / 2
    return [arc((w / 2, 0), (3 * w / 2, 2 * r), 0, -90), polygon([(w / 2, r), (w / 2, m - r)]),
            arc((-w / 2, m - 2 * r), (w / 2, m), 90, 90), arc((-w / 2, m), (w / 2, m + 2 * r), 0, 90),
            polygon([(w / 2, m + r), (w / 2, h - r)]), arc((w / 2, h - 2 * r), (3 * w / 2, h), 270, -90)]


@recipe(87)
def left_brace(data, t):
    w, h = 360, 720
    return open_line_shape(t, w, h, left_brace_subs(w, h), data, (w, h / 2))


@recipe(88)
def right_brace(data, t):
    w, h = 360, 720
    return open_line_shape(t, w, h, flipped_horizontally(left_brace_subs(w, h), w), data, (0, h / 2))


@recipe(185)
def bracket_pair(data, t):
    w = h = 720
    r = w / 6
    centre = (w / 2, h / 2)
    left = chain([arc((0, 0), (2 * r, 2 * r), 0, -90), polygon([(0, r), (0, h - r)]),
                  arc((0, h - 2 * r), (2 * r, h), 270, -90)], closed=False, filled=False, inside=centre)
    right = chain([arc((w - 2 * r, 0), (w, 2 * r), 0, 90), polygon([(w, r), (w, h - r)]),
                   arc((w - 2 * r, h - 2 * r), (w, h), 90, 90)], closed=False, filled=False, inside=centre)
    fill = chain([round_rect((0, 0), (w, h), (2 * r, 2 * r))], framed=False, inside=(0, 0))
    return Definition(t, "", w, h, left + right + fill)


@recipe(186)
def brace_pair(data, t):
    w = h = 720
    r = w / 14
    m = h / 2

    def left():
        return [arc((r, 0), (3 * r, 2 * r), 0, -90), polygon([(r, r), (r, m - r)]),
                arc((-r, m - 2 * r), (r, m), 90, 90), arc((-r, m), (r, m + 2 * r), 0, 90),
                polygon([(r, m + r), (r, h - r)]), arc((r, h - 2 * r), (3 * r, h), 270, -90)]

    def right():
        return flipped_horizontally(left(), w)

    left_frame = chain(left(), closed=False, filled=False, inside=(2 * r, m))
    right_frame = chain(right(), closed=False, filled=False, inside=(w - 2 * r, m))
    back_up = [reversed_sub(s) for s in reversed(right())]
    fill = chain(left() + back_up, framed=False, inside=(0, 0))
    return Definition(t, "", w, h, left_frame + right_frame + fill)


@recipe(18)
def seal_shape(data, t):
    d = seal16(data, t)
    d.like = 59
    d.note = "the 16-point seal's: the data maps it there"
    return d


# --- Ribbons and waves --------------------------------------------------------

def ribbon_subs(w, h):
    """The ribbon with its band at the top (the adjuster's order): the outline
    of twelve pieces, the two folds behind the band (darker) and the tails'
    inner edges."""
    a = 240
    u = w - a
    b = h / 8
    outline = chain([
        polygon([(u - 88, 0), (w, 0), (w - 88, (h - b) / 2), (w, h - b), (u, h - b)]),
        polygon([(u, h - b), (u, h - b / 4)]),
        arc((u - 64, h - b / 2), (u, h), 90, 90),
        polygon([(u - 32, h), (a + 32, h)]),
        arc((a, h - b / 2), (a + 64, h), 180, 90),
        polygon([(a, h - b / 4), (a, h - b)]),
        polygon([(a, h - b), (0, h - b), (88, (h - b) / 2), (0, 0), (a + 88, 0)]),
        arc((a + 56, 0), (a + 120, b / 2), 0, 90),
        polygon([(a + 120, b / 4), (a + 120, b)]),
        polygon([(a + 120, b), (u - 120, b)]),
        polygon([(u - 120, b), (u - 120, b / 4)]),
        arc((u - 120, 0), (u - 56, b / 2), 270, 90),
    ], inside=(w / 2, h / 2))
    left_fold = chain([
        arc((a + 56, 0), (a + 120, b / 2), 90, 90),
        polygon([(a + 88, b / 2), (a + 32, b / 2)]),
        arc((a, b / 2), (a + 64, b), 0, -180),
        polygon([(a + 32, b), (a + 120, b)]),
    ], closed=False, inside=(a + 60, 3 * b / 4), modifier=DARK)
    right_fold = chain([
        arc((u - 120, 0), (u - 56, b / 2), 270, -90),
        polygon([(u - 88, b / 2), (u - 32, b / 2)]),
        arc((u - 64, b / 2), (u, b), 0, 180),
        polygon([(u - 32, b), (u - 120, b)]),
    ], closed=False, inside=(u - 60, 3 * b / 4), modifier=DARK)
    edges = chain([polygon([(a, 3 * b / 4), (a, h - b)])], closed=False, filled=False, inside=(w / 2, h / 2)) + \
        chain([polygon([(u, 3 * b / 4), (u, h - b)])], closed=False, filled=False, inside=(w / 2, h / 2))
    return outline + left_fold + right_fold + edges


@recipe(53)
def ribbon(data, t):
    w, h = 956, 480
    return Definition(t, "", w, h, ribbon_subs(w, h), note="the folds behind the band darker")


@recipe(54)
def ribbon2(data, t):
    # The same ribbon upside down: the outline runs the other way round.
    w, h = 956, 480
    subs = flipped_vertically(ribbon_subs(w, h), h)
    outline = subs[:12]
    reordered = [reversed_sub(outline[0])] + [reversed_sub(s) for s in reversed(outline[1:])]
    chain(reordered, inside="keep")
    return Definition(t, "", w, h, reordered + subs[12:], note="the folds behind the band darker")


@recipe(107, 108)
def ellipse_ribbon(data, t):
    """The curved ribbons: every box, angle and edge of the band comes from
    the adjuster, which lays them out in this order of arcs and edges. The
    points it leaves are the tails' outer corners, which the arcs meet at the
    same place whatever the values: the band's ellipse passes through the
    frame's corner on each side."""
    w, h = 956, 720
    arcs = (1, 3, 5, 7, 9, 11, 14, 16)
    counts = {107: [3, 2, 3, 2, 3, 3, 3, 2, 3, 2, 3, 2, 2, 3, 2, 3, 2, 2],
              108: [3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 3, 2, 3, 2, 3, 2, 2]}[t]
    subs = []
    for n, count in enumerate(counts, 1):
        if n in arcs:
            subs.append(arc((0, 0), (1260, 100), 0, 90))
        else:
            subs.append(polygon([(0, 0)] * count))
    if t == 107:
        subs[5].points[0] = (w, 0)
        subs[5].points[2] = (w, 0)
        subs[11].points.append((0, 0))  # back to where the first arc starts
    else:
        subs[5].points[0] = (w, 0)
        subs[5].points.append((w, h))   # on to where the next arc starts
        subs[11].points[0] = (0, h)
    band = (w / 2, h / 2)
    outline = chain(subs[:12], inside=band)
    # The folds' outlines end on the tails' edges, which the outline draws.
    folds = chain(subs[12:14], closed=False, modifier=DARK) + chain(subs[14:16], closed=False, modifier=DARK)
    edges = chain(subs[16:17], closed=False, filled=False, inside=band) + \
        chain(subs[17:18], closed=False, filled=False, inside=band)
    return Definition(t, "", w, h, outline + folds + edges, note="the folds darker")


def wave_subs(w, h, crests):
    subs = []
    for i in range(crests):
        subs.append(bezier((0, 0), (0, 0), (0, 0), (0, 0)))
    subs.append(polygon([(0, 0), (0, 0)]))
    for i in range(crests):
        subs.append(bezier((0, 0), (0, 0), (0, 0), (0, 0)))
    subs.append(polygon([(0, 0), (0, 0)]))
    return chain(subs, inside=(w / 2, h / 2))


@recipe(64)
def wave(data, t):
    w, h = 1440, 288
    return Definition(t, "", w, h, wave_subs(w, h, 1))


@recipe(188)
def double_wave(data, t):
    w, h = 1440, 288
    return Definition(t, "", w, h, wave_subs(w, h, 2))


# --- Scrolls ------------------------------------------------------------------

def vertical_scroll_subs(w, h, c):
    """The vertical scroll at curl size c: the outline of nine pieces, the
    curls' drawn details, and the two rolled ends filled darker."""
    hc, q = c / 2, c / 4
    outline = chain([
        arc((0, h - c), (c, h), 180, 270),
        polygon([(c, h - hc), (c, hc)]),
        arc((c, 0), (2 * c, c), 270, 90),
        polygon([(3 * c / 2, 0), (w - hc, 0)]),
        arc((w - c, 0), (w, c), 0, 180),
        polygon([(w - hc, c), (w - c, c)]),
        polygon([(w - c, c), (w - c, h - hc)]),
        arc((w - 2 * c, h - c), (w - c, h), 90, 90),
        polygon([(w - c - hc, h), (hc, h)]),
    ], inside="keep")
    for sub, inside in zip(outline, [(c / 2, h - c / 2)] + [(w / 2, h / 2)] * 2 + [(w / 2, c / 2)] * 3 +
                           [(w / 2, h / 2)] * 3):
        sub.inside = inside
    details = []
    for piece in ([polygon([(3 * c / 2, hc), (2 * c, hc)])],
                  [arc((c, 0), (2 * c, c), 270, 270)],
                  [arc((5 * c / 4, hc), (7 * c / 4, c), 0, 360)],
                  [arc((0, h - c), (c, h), 0, 360)],
                  [arc((q, h - c), (3 * c / 4, h - hc), 0, 360)],
                  [polygon([(hc, h - hc), (c, h - hc)])],
                  [polygon([(c, h - hc), (c, h - c)])],
                  [polygon([(c, h - c), (hc, h - c)])]):
        details += chain(piece, closed=False, filled=False, inside=(0, 0))
    # Inside each curl, between the curl and the small roll in it, the paper
    # is in shadow; the roll's edge is a line of its own.
    top_roll = chain([arc((c, 0), (2 * c, c), 180, -90), polygon([(2 * c, hc), (3 * c / 2, hc)]),
                      arc((5 * c / 4, hc), (7 * c / 4, c), 0, 180)], framed=False, modifier=DEEP, inside="keep")
    for sub, inside in zip(top_roll, [(3 * c / 2, c / 2)] + [(3 * c / 2, 3 * c / 4)] * 2):
        sub.inside = inside
    top_edge = chain([polygon([(3 * c / 2, c), (w - c, c)])], closed=False, filled=False, inside=(3 * c / 2, 3 * c / 4))
    bottom_roll = chain([arc((q, h - c), (3 * c / 4, h - hc), 180, -180), arc((0, h - c), (c, h), 0, 90)],
                        framed=False, modifier=DEEP, inside="keep")
    for sub, inside in zip(bottom_roll, [(c / 2, h - 3 * c / 4), (c / 2, h - c / 2)]):
        sub.inside = inside
    bottom_edges = []
    for points in ([(hc, h - hc), (c, h - hc)], [(hc, h - c), (c, h - c)]):
        bottom_edges += chain([polygon(points)], closed=False, filled=False, inside=(3 * c / 4, h - 3 * c / 4))
    return outline + details + top_roll + top_edge + bottom_roll + bottom_edges


@recipe(97)
def vertical_scroll(data, t):
    w = h = 720
    c = 0.11333333333333333 * w
    return Definition(t, "", w, h, vertical_scroll_subs(w, h, c), note="the rolled ends darker")


def horizontal_scroll_subs(w, h, c):
    hc, q = c / 2, c / 4
    outline = chain([
        polygon([(w, hc), (w, h - c - hc)]),
        arc((w - c, h - 2 * c), (w, h - c), 90, 90),
        polygon([(w - hc, h - c), (c, h - c)]),
        polygon([(c, h - c), (c, h - hc)]),
        arc((0, h - c), (c, h), 90, 180),
        polygon([(0, h - hc), (0, 3 * c / 2)]),
        arc((0, c), (c, 2 * c), 270, 90),
        polygon([(hc, c), (w - hc, c)]),
        arc((w - c, 0), (w, c), 180, 270),
    ], inside="keep")
    for sub, inside in zip(outline, [(w / 2, h / 2)] * 3 + [(hc, h / 2)] * 3 + [(w / 2, h / 2)] * 2 +
                           [(w - hc, hc)]):
        sub.inside = inside
    details = []
    for piece in ([polygon([(hc, 3 * c / 2), (hc, 2 * c)])],
                  [arc((0, c), (c, 2 * c), 0, 270)],
                  [arc((hc, 5 * c / 4), (c, 7 * c / 4), 0, 360)],
                  [arc((w - c, 0), (w, c), 0, 360)],
                  [arc((w - c, q), (w - hc, 3 * c / 4), 0, 360)],
                  [polygon([(w - hc, hc), (w - hc, c)])],
                  [polygon([(w - hc, c), (w - c, c)])],
                  [polygon([(w - c, c), (w - c, hc)])]):
        details += chain(piece, closed=False, filled=False, inside=(0, 0))
    left_roll = chain([arc((0, c), (c, 2 * c), 90, 90), polygon([(hc, 2 * c), (hc, 3 * c / 2)]),
                       arc((hc, 5 * c / 4), (c, 7 * c / 4), 270, -180)], framed=False, modifier=DEEP, inside="keep")
    for sub, inside in zip(left_roll, [(hc, 3 * c / 2)] + [(3 * c / 4, 3 * c / 2)] * 2):
        sub.inside = inside
    left_edge = chain([polygon([(c, 3 * c / 2), (c, h - c)])], closed=False, filled=False, inside=(3 * c / 4, 3 * c / 2))
    right_roll = chain([arc((w - c, q), (w - hc, 3 * c / 4), 90, 180), arc((w - c, 0), (w, c), 270, -90)],
                       framed=False, modifier=DEEP, inside="keep")
    for sub, inside in zip(right_roll, [(w - 3 * c / 4, hc), (w - hc, hc)]):
        sub.inside = inside
    right_edges = []
    for points in ([(w - hc, hc), (w - hc, c)], [(w - c, hc), (w - c, c)]):
        right_edges += chain([polygon(points)], closed=False, filled=False, inside=(w - 3 * c / 4, 3 * c / 4))
    return outline + details + left_roll + left_edge + right_roll + right_edges


@recipe(98)
def horizontal_scroll(data, t):
    w = h = 720
    c = 0.1259259259259259 * w
    return Definition(t, "", w, h, horizontal_scroll_subs(w, h, c), note="the rolled ends darker")


# --- Action buttons -----------------------------------------------------------

@recipe(189)
def action_button_blank(data, t):
    w = h = 821
    return Definition(t, "", w, h, bevel_frame(w, h, 52))


@recipe(190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200)
def action_button(data, t):
    """The bevelled button with its picture from the data, fitted into the
    square 153 to 668 the adjuster moves pictures from."""
    w = h = 821
    c = 0.06211936662606577 * w
    shape = legacy.Shape(data[str(t)])
    paths = legacy.walk(shape)[5:]  # after the face and the four sides
    picture = []
    for path in paths:
        picture += subs_of_path(path, True, True, False)
    xs, ys = [], []
    for sub in picture:
        for x, y in _box_points(sub):
            xs.append(x)
            ys.append(y)
    size = max(max(xs) - min(xs), max(ys) - min(ys))
    k = 515 / size
    ox = 153 + (515 - (max(xs) - min(xs)) * k) / 2 - min(xs) * k
    oy = 153 + (515 - (max(ys) - min(ys)) * k) / 2 - min(ys) * k
    fitted = transformed(picture, lambda p: (p[0] * k + ox, p[1] * k + oy), lambda a, s: (a, s))
    # The picture a good deal darker than the face; the information sign's
    # letter, drawn over its disc, in the face's colour.
    for sub in fitted:
        sub.modifier = PLAIN
    ends = [i for i, sub in enumerate(fitted) if not sub.flags & 0x0080]
    fitted[ends[0]].modifier = DEEP
    if t == 192:
        for i in ends[1:]:
            fitted[i].modifier = lighter(0xFF)
    d = Definition(t, "", w, h, bevel_frame(w, h, c) + fitted, note="the picture from the data, darker")
    d.keep_from = 10  # pictures stay in the square the adjuster fits them from
    return d


def _box_points(sub):
    if sub.kind == ARC:
        return sub.points[:2]
    return sub.points


# --- Connectors and the rest --------------------------------------------------

@recipe(34)
def bent_connector3(data, t):
    w = h = 720
    return Definition(t, "", w, h, chain([polygon([(0, 0), (360, 0), (360, h), (w, h)])], closed=False, filled=False,
                                         open_line=True, inside=(360, h / 2)))


@recipe(38)
def curved_connector3(data, t):
    w = h = 720
    subs = chain([arc((-360, 0), (360, h), 0, 90), arc((360, 0), (1080, h), -90, -90)], closed=False, filled=False,
                 open_line=True, inside=(w / 2, h / 2))
    d = Definition(t, "", w, h, subs, note="two quarter arcs: the adjuster may turn either into a straight line")
    d.keep_from = 0
    return d


@recipe(129)
def offline_storage(data, t):
    # The flowchart's offline storage: a triangle on its point with a line
    # across near the bottom.
    w = h = 21600
    subs = chain([polygon([(0, 0), (w, 0), (w / 2, h), (0, 0)])], inside=(w / 2, h / 3))
    subs += chain([polygon([(w * 3 / 8, h * 3 / 4), (w * 5 / 8, h * 3 / 4)])], closed=False, filled=False,
                  inside=(w / 2, h / 3))
    return Definition(t, "", w, h, subs, (w / 4, 0, w / 4, h / 2), note="the data has no geometry for it")
