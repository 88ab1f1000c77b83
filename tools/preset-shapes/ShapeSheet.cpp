/*
 * Draws preset shapes as one SVG sheet, each in three variants of its adjust values. For each cell
 * a shape definition is loaded, adjusted in place, scaled linearly if the adjuster asks for it,
 * and then drawn. Drawing turns the sub-shapes into point lists and writes fills first, strokes
 * over them and the text rectangle last. Adjusting has to come before drawing, since both work on
 * the same definition.
 */
#include "tools/preset-shapes/ShapeSheet.h"

#include "plugins/excel/drawing/shapes/EsAdjusters.h"
#include "plugins/excel/drawing/shapes/EsScaler.h"
#include "plugins/excel/drawing/shapes/EsShapeResource.h"

#include "framework/core/StHandleBlock.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kCell = 150;
constexpr double kBox = 100;
constexpr double kPi = 3.14159265358979323846;

// Angles are in degrees, clockwise from the top of the ellipse that fills the box p0 to p1: 0
// gives the top middle, 90 the right middle. There is about one step per degree and at least one,
// so a zero sweep yields the same point twice instead of dividing by zero.
std::vector<tagDPOINT> ArcPoints(const tagDPOINT& p0, const tagDPOINT& p1, double start, double sweep)
{
    std::vector<tagDPOINT> out;
    const double w = p1.x - p0.x, h = p1.y - p0.y;
    const int steps = std::max(1, int(std::fabs(sweep)));
    for (int i = 0; i <= steps; ++i) {
        const double a = (start + sweep * i / steps) * kPi / 180;
        out.push_back({p0.x + w / 2 * (1 + std::sin(a)), p0.y + h / 2 * (1 - std::cos(a))});
    }
    return out;
}

// The outline points of a sub-shape, as the primitives approximate them.
std::vector<tagDPOINT> Outline(const EsOneShape& shape)
{
    const tagDPOINT* p = shape.Points();
    const int n = shape.count;
    switch (shape.Kind()) {
    case kEsBezier: {
        if (n != 3 && n != 4)
            return {};
        // With three points the middle one serves as both control points of the cubic curve.
        const tagDPOINT c1 = p[1], c2 = n == 4 ? p[2] : p[1], p3 = p[n - 1];
        std::vector<tagDPOINT> out;
        for (int i = 0; i <= 32; ++i) {
            const double t = i / 32.0, u = 1 - t;
            out.push_back({u * u * u * p[0].x + 3 * t * u * u * c1.x + 3 * t * t * u * c2.x + t * t * t * p3.x,
                u * u * u * p[0].y + 3 * t * u * u * c1.y + 3 * t * t * u * c2.y + t * t * t * p3.y});
        }
        return out;
    }
    case kEsRectangle:
        return {p[0], {p[1].x, p[0].y}, p[1], {p[0].x, p[1].y}, p[0]};
    case kEsRoundRect: {
        const double l = p[0].x, t = p[0].y, r = p[1].x, b = p[1].y, cw = p[2].x, ch = p[2].y;
        std::vector<tagDPOINT> out;
        // Each row holds the top left of a corner's ellipse box and its start angle. cw and ch are
        // full ellipse diameters, so the curve takes up half of each. The straight sides come from
        // joining one quarter's last point to the next one's first.
        const double corners[4][3] = {{l, t, -90}, {r - cw, t, 0}, {r - cw, b - ch, 90}, {l, b - ch, 180}};
        for (const auto& c : corners) {
            const std::vector<tagDPOINT> quarter = ArcPoints({c[0], c[1]}, {c[0] + cw, c[1] + ch}, c[2], 90);
            out.insert(out.end(), quarter.begin(), quarter.end());
        }
        out.push_back(out.front());
        return out;
    }
    case kEsOval:
        return ArcPoints(p[0], p[1], 0, 360);
    case kEsArc:
        // The third point holds start and sweep in tenths of a degree, so 900 means 90.
        return ArcPoints(p[0], p[1], p[2].x / 10, p[2].y / 10);
    default:
        return std::vector<tagDPOINT>(p, p + n);
    }
}

struct Colour {
    double r, g, b;
};

void Modify(Colour& c, const tagRGBQUAD& m)
{
    auto round = [](double v) { return std::floor(v + 0.5); };
    // A nonzero tint blends towards white: tint 51 turns 153 into 0.8 * 153 + 51, rounded to 173.
    // With tint 0 the channels are multiplied instead, and 255 leaves a channel unchanged.
    if (m.tint) {
        const double t = m.tint;
        c = {round((1 - t / 255) * c.r + t), round((1 - t / 255) * c.g + t), round((1 - t / 255) * c.b + t)};
    } else {
        c = {round(m.red / 255.0 * c.r), round(m.green / 255.0 * c.g), round(m.blue / 255.0 * c.b)};
    }
}

void Points(std::string& d, const std::vector<tagDPOINT>& points, double ox, double oy, bool move)
{
    char buffer[64];
    for (size_t i = 0; i < points.size(); ++i) {
        // Without move the first point is a line too, which ties this outline to the path already
        // in d.
        std::snprintf(buffer, sizeof buffer, "%s%.1f %.1f ", move && i == 0 ? "M" : "L", points[i].x + ox,
            points[i].y + oy);
        d += buffer;
    }
}

void Draw(std::ostream& out, EsShapeDef* def, size_t size, double ox, double oy)
{
    std::vector<EsOneShape*> shapes;
    EsIndexShapeDef(def, size, shapes);
    // Fills: chained sub-shapes make one polygon, painted at the chain's end.
    Colour colour = {0x99, 0xCC, 0xFF};
    std::string fill;
    for (const EsOneShape* shape : shapes) {
        if (!(shape->flags & kEsFilled))
            continue;
        Points(fill, Outline(*shape), ox, oy, fill.empty());
        if (shape->flags & kEsContinued)
            continue;
        // The colour carries over from polygon to polygon, so modifiers build up in drawing order.
        // Within a chain only the last sub-shape's modifier is applied.
        Modify(colour, shape->modifier);
        char style[96];
        std::snprintf(style, sizeof style, "\" fill=\"rgb(%d,%d,%d)\" fill-rule=\"evenodd\"/>\n", int(colour.r),
            int(colour.g), int(colour.b));
        out << "<path d=\"" << fill << "Z" << style;
        fill.clear();
    }
    // Strokes: a chained sub-shape goes on from the previous one's end.
    std::string stroke;
    for (const EsOneShape* shape : shapes) {
        if (!(shape->flags & kEsFramed))
            continue;
        const std::vector<tagDPOINT> points = Outline(*shape);
        if (points.empty())
            continue;
        // Path data must begin with a move, so an empty stroke gets one even when the sub-shape is
        // flagged as continuing.
        Points(stroke, points, ox, oy, !(shape->flags & kEsContinues) || stroke.empty());
        if (shape->flags & kEsContinued)
            continue;
        // The flags of the sub-shape that ends the chain decide closing and colour for the whole
        // path.
        out << "<path d=\"" << stroke << ((shape->flags & kEsEndsClosed) ? "Z" : "")
            << "\" fill=\"none\" stroke=\"" << ((shape->flags & kEsOpenLine) ? "#a00" : "black")
            << "\" stroke-width=\"1\"/>\n";
        stroke.clear();
    }
    char rect[200];
    // textRight and textBottom are insets from the far edges: width 100 with insets 10 and 20
    // leaves 70.
    std::snprintf(rect, sizeof rect,
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" stroke=\"#0a0\" "
        "stroke-dasharray=\"2 2\" stroke-width=\"0.7\"/>\n",
        ox + def->textLeft, oy + def->textTop, def->width - def->textLeft - def->textRight,
        def->height - def->textTop - def->textBottom);
    out << rect;
}

void Cell(std::ostream& out, UInt16 type, const EsAdjustValues& values, double x, double y)
{
    UInt16 loaded = type;
    // Load may change loaded to another type, which the label then reports as a fallback.
    StHandleBlock block(EsShapeResource::Load(loaded));
    char label[64];
    std::snprintf(label, sizeof label, "<text x=\"%.0f\" y=\"%.0f\" font-size=\"10\">%u%s</text>\n", x + 4, y + 12,
        unsigned(type), loaded != type ? " (fallback)" : "");
    out << label;
    if (!block.IsValid())
        return;
    EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*block.Get());
    const size_t size = size_t(GetHandleSize(block));
    // The longer side becomes kBox. A 200 by 100 shape gets scale 0.5 and a 100 by 50 frame,
    // placed 25 from the cell's left and 56 from its top.
    const double scale = kBox / std::max(def->width, def->height);
    const tagDPOINT frame = {def->width * scale, def->height * scale};
    const double ox = x + (kCell - frame.x) / 2, oy = y + (kCell - frame.y) / 2 + 6;
    char box[160];
    std::snprintf(box, sizeof box,
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" stroke=\"#ccc\"/>\n", ox, oy,
        frame.x, frame.y);
    out << box;
    char clip[200];
    // Counts across all cells, because each clipPath id must be unique within the document.
    static int clips = 0;
    std::snprintf(clip, sizeof clip,
        "<clipPath id=\"c%d\"><rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" height=\"%.0f\"/></clipPath><g "
        "clip-path=\"url(#c%d)\">\n",
        clips, x, y, kCell, kCell, clips);
    ++clips;
    out << clip;
    // Closes the clip group on the early return for damaged shapes as well as at the normal end.
    struct CloseGroup {
        std::ostream& out;
        ~CloseGroup() { out << "</g>\n"; }
    } closeGroup{out};
    EsShapeDefAccess access(def, size);
    // A fallback definition gets adjuster 0, not the one for the type asked for. The result tells
    // whether linear scaling to the frame is still to be done.
    const bool scaleAfter = EsAdjusterFor(loaded == type ? type : 0)(access, values, frame);
    // Has to be checked before the scaler and Draw use the adjusted coordinates.
    if (access.Overran() || !access.AllFinite()) {
        out << "<text x=\"" << ox << "\" y=\"" << oy + 20 << "\" fill=\"red\">damaged</text>\n";
        return;
    }
    if (scaleAfter)
        EsScaler({def->width, def->height}, frame).ScaleShapeLinear(def, size);
    Draw(out, def, size, ox, oy);
}

} // namespace

void WriteShapeSheet(std::ostream& out)
{
    std::vector<UInt16> types = {0};
    for (UInt16 t = 1; t <= 135; ++t)
        types.push_back(t);
    for (UInt16 t = 176; t <= 202; ++t)
        types.push_back(t);
    EsAdjustValues absent, nearEdge, farEdge;
    // Value numbers start at 1 and include kCount. absent stays without any set value.
    for (int n = 1; n <= EsAdjustValues::kCount; ++n) {
        nearEdge.Set(n, 0);
        farEdge.Set(n, 21600);
    }
    const EsAdjustValues* variants[] = {&absent, &nearEdge, &farEdge};
    const int columns = 4; // shapes per row, three variants each
    // Rounds up so that a partly filled last row gets its height: 163 types in 4 columns need 41
    // rows.
    const int rows = int((types.size() + columns - 1) / columns);
    const double width = columns * 3 * kCell + (columns - 1) * 20, height = rows * kCell;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (size_t i = 0; i < types.size(); ++i) {
        // Both index operations are on integers. Entry 5 is in column 1 of row 1, so its variants
        // start at x 470, 620 and 770, with y 150.
        const double x = (i % columns) * (3 * kCell + 20), y = (i / columns) * kCell;
        for (int v = 0; v < 3; ++v)
            Cell(out, types[i], *variants[v], x + v * kCell, y);
    }
    out << "</svg>\n";
}
