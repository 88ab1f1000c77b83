/*
 * Draws QuickDraw calls as shapes, images and text on a cairo context, page by page. BeginPage
 * makes or renews a colour port whose bottleneck table points to the static procedures here;
 * QuickDraw calls them while that port is current, and Current leads them back to the object. Each
 * procedure first brings cairo's matrix and clip in line with the port, then chooses a colour or
 * pattern, then builds a path or image and fills it. Patterns and font faces are cached for the
 * life of the object, while the record of the applied state is dropped at each page.
 */
#include "toolbox/ui/printing/PDFPort.h"

#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/FontFace.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDOutline.h"
#include "toolbox/quickdraw/QDPictRecorder.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRaster.h"
#include "toolbox/quickdraw/QDShapeScan.h"
#include "toolbox/quickdraw/QDSpanRegion.h"
#include "toolbox/quickdraw/QDState.h"
#include "toolbox/text/UTF8Text.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace grix::printing {

namespace {

// The ports of this process, so that a bottleneck finds the object behind the current port.
std::vector<PDFPort*>& Ports()
{
    // The pointers are not owned. An object enters when BeginPage has made its port, and leaves in
    // its destructor or when its port cannot be renewed.
    static std::vector<PDFPort*> ports;
    return ports;
}

// FreeType's slant for italics made from upright outlines.
constexpr double kSyntheticSlant = 0.2126;

// Maps QuickDraw's 16-bit range onto cairo's 0 to 1, so 65535 is exactly 1.0.
double Channel(UInt16 value)
{
    return value / 65535.0;
}

void SetColour(cairo_t* cr, const RGBColor& c)
{
    cairo_set_source_rgb(cr, Channel(c.red), Channel(c.green), Channel(c.blue));
}

// A copy of a region handle's bytes, to see whether it changed since cairo was set up.
bool SameBytes(RgnHandle rgn, const std::vector<UInt8>& bytes)
{
    const size_t size = rgn && *rgn ? size_t(GetHandleSize(Handle(rgn))) : 0;
    return size == bytes.size() && (size == 0 || std::memcmp(*rgn, bytes.data(), size) == 0);
}

// Takes the bytes rather than the handle, since a region can be changed in place behind the same
// handle. A null or empty handle gives an empty vector, which SameBytes treats as equal to size 0.
std::vector<UInt8> BytesOf(RgnHandle rgn)
{
    const size_t size = rgn && *rgn ? size_t(GetHandleSize(Handle(rgn))) : 0;
    const UInt8* p = size ? reinterpret_cast<const UInt8*>(*rgn) : nullptr;
    return std::vector<UInt8>(p, p + size);
}

// Only adds to the path, one rectangle a span; the caller decides whether to fill it or clip to
// it.
void AddSpans(cairo_t* cr, const QDSpanRegion& region)
{
    region.ForEachSpan([cr](SInt32 top, SInt32 bottom, SInt32 left, SInt32 right) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
    });
}

// A damaged region reads as empty.
QDSpanRegion RegionOf(RgnHandle rgn)
{
    QDSpanRegion region;
    // On failure a new, empty region is returned, whatever the call left in this one.
    if (!QDSpanRegion::FromHandle(rgn, region))
        return QDSpanRegion();
    return region;
}

// Skips empty and inverted rectangles, which cairo would otherwise draw mirrored. This matters for
// frames: a height of 4 with a pen of 3 leaves an inner rectangle from 3 to 1, which must cut no
// hole.
void AddRect(cairo_t* cr, const Rect& r)
{
    if (r.right > r.left && r.bottom > r.top)
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// An arc of the ellipse centred on (cx, cy), from angle a0 to a1 (cairo's radians: clockwise
// from three o'clock), as a sub-path continuing the current one.
void AddEllipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, bool negative)
{
    // The path is not part of what cairo saves, and its points are transformed as they are added.
    // The scaling therefore shapes the arc and is gone afterwards. Both radii must be above zero,
    // since a scale of 0 puts the context in a lasting error state; the callers test for this.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (negative)
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    else
        cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
}

void AddOval(cairo_t* cr, const Rect& r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // oval.
    cairo_new_sub_path(cr);
    AddEllipseArc(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, (r.right - r.left) / 2.0,
                  (r.bottom - r.top) / 2.0, 0, 2 * M_PI, false);
    cairo_close_path(cr);
}

// Radii are held to half the sides: an oval height of 30 on a rectangle 20 high gives 10, not 15.
// Radii of zero or less give square corners, as happens inside a frame whose pen is thicker than
// the curve.
void AddRoundRect(cairo_t* cr, const Rect& r, double ovalWidth, double ovalHeight)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const double rx = std::min(ovalWidth / 2, (r.right - r.left) / 2.0);
    const double ry = std::min(ovalHeight / 2, (r.bottom - r.top) / 2.0);
    if (rx <= 0 || ry <= 0) {
        AddRect(cr, r);
        return;
    }
    cairo_new_sub_path(cr);
    // Clockwise from the top right corner. The straight sides need no calls, since cairo joins
    // each arc to the end of the one before.
    AddEllipseArc(cr, r.right - rx, r.top + ry, rx, ry, -M_PI / 2, 0, false);
    AddEllipseArc(cr, r.right - rx, r.bottom - ry, rx, ry, 0, M_PI / 2, false);
    AddEllipseArc(cr, r.left + rx, r.bottom - ry, rx, ry, M_PI / 2, M_PI, false);
    AddEllipseArc(cr, r.left + rx, r.top + ry, rx, ry, M_PI, 3 * M_PI / 2, false);
    cairo_close_path(cr);
}

// Moves each side in by the pen's size. The result may be inverted when the pen is thicker than
// the shape; the functions that add shapes take that as empty.
Rect Inset(const Rect& r, Point pen)
{
    return Rect{SInt16(r.top + pen.v), SInt16(r.left + pen.h), SInt16(r.bottom - pen.v), SInt16(r.right - pen.h)};
}

// QuickDraw's angles run clockwise from twelve o'clock in degrees, as if the rectangle were square.
double CairoAngle(double degrees)
{
    // 0 degrees becomes -pi/2, the top, and 90 becomes 0, three o'clock.
    return (degrees - 90) * M_PI / 180;
}

// The wedge of an arc (paint), or its rim one pen wide (frame).
void AddArc(cairo_t* cr, const Rect& r, short startAngle, short arcAngle, const Rect* inner)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // A full turn has no straight edges: the oval alone, or two ovals that leave a ring under the
    // even-odd rule.
    if (arcAngle >= 360 || arcAngle <= -360) {
        AddOval(cr, r);
        if (inner)
            AddOval(cr, *inner);
        return;
    }
    const double a0 = CairoAngle(startAngle), a1 = CairoAngle(startAngle + arcAngle);
    const bool negative = arcAngle < 0;
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    cairo_new_sub_path(cr);
    AddEllipseArc(cr, cx, cy, (r.right - r.left) / 2.0, (r.bottom - r.top) / 2.0, a0, a1, negative);
    // The inner arc runs back from the end angle to the start, so that the two arcs close into a
    // band. With no inner rectangle, or one the pen has used up, the outline goes through the
    // centre and makes a wedge.
    if (inner && inner->right > inner->left && inner->bottom > inner->top)
        AddEllipseArc(cr, cx, cy, (inner->right - inner->left) / 2.0, (inner->bottom - inner->top) / 2.0, a1, a0,
                      !negative);
    else
        cairo_line_to(cr, cx, cy);
    cairo_close_path(cr);
}

// Identical images are kept once in the PDF (a picture shown on two pages).
void MarkUnique(cairo_surface_t* surface, const UInt8* data, size_t size, int width, int height)
{
    UInt64 hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001B3ull;
    char text[64];
    // The size is part of the identifier, so images with equal bytes but different shapes, such as
    // 8 by 4 and 4 by 8, stay apart. The longest text is 43 characters, well within the buffer.
    const int length = std::snprintf(text, sizeof text, "grix-%016llx-%dx%d", static_cast<unsigned long long>(hash),
                                     width, height);
    char* copy = static_cast<char*>(std::malloc(size_t(length)));
    if (!copy)
        return;
    std::memcpy(copy, text, size_t(length));
    // On success cairo owns the copy and frees it with the surface; on failure it is still ours to
    // free. An image without the mark is drawn just the same.
    if (cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_UNIQUE_ID, reinterpret_cast<unsigned char*>(copy),
                                    (unsigned long)length, std::free, copy)
        != CAIRO_STATUS_SUCCESS)
        std::free(copy);
}

} // namespace

// The port keeps the address of mProcs and the registry keeps the address of the object, so the
// object must stay where it is while its port lives.
PDFPort::PDFPort(cairo_t* cr)
    : mCr(cr)
{
    mProcs.lineProc = Line;
    mProcs.rectProc = RectProc;
    mProcs.rRectProc = RRectProc;
    mProcs.ovalProc = OvalProc;
    mProcs.arcProc = ArcProc;
    mProcs.polyProc = PolyProc;
    mProcs.rgnProc = RgnProc;
    mProcs.bitsProc = BitsProc;
    mProcs.glyphsProc = GlyphsProc;
    cairo_font_options_t* options = cairo_font_options_create();
    // Outlines as designed: positions come from the layout, not from hinting.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(mCr, options);
    cairo_font_options_destroy(options);
}

PDFPort::~PDFPort()
{
    // Leaves the registry before the port goes, so that Current cannot find an object whose port
    // is gone. The cairo context is not destroyed here; it stays with the caller.
    if (mPort) {
        std::erase(Ports(), this);
        DisposePort(mPort);
    }
    for (auto& [key, face] : mFonts)
        cairo_font_face_destroy(face);
    for (auto& [key, pattern] : mPatterns)
        cairo_pattern_destroy(pattern);
}

// Must succeed before anything is drawn on the page. After a failure mPort is null, so the next
// call starts again with a new port.
bool PDFPort::BeginPage(const Rect& pageRect, double scale)
{
    mScale = scale;
    // Makes the next drawing call set up matrix and clip again, even if the port's regions are the
    // same as on the last page.
    mStateValid = false;
    cairo_reset_clip(mCr);
    cairo_identity_matrix(mCr);
    if (!mPort) {
        mPort = QDCreateProcsPort(&pageRect, &mProcs);
        if (!mPort)
            return false;
        Ports().push_back(this);
        return true;
    }
    // Each page starts with a fresh port: origin, clip, pen, colours and text as new.
    PixMapHandle pm = mPort->portPixMap;
    (**pm).bounds = pageRect;
    // The pixel map handle was taken above and its bounds set to the new page; it goes back into
    // the port when QDInitPort sets that up again.
    QDAbandonRecording(mPort);
    QDReleasePort(mPort);
    if (QDInitPort(mPort, pm, pageRect) != noErr) {
        // Without its regions the port cannot be drawn on at all.
        std::erase(Ports(), this);
        DisposePort(mPort);
        mPort = nullptr;
        return false;
    }
    // QDInitPort is not given the procedures, so they are attached again here.
    mPort->grafProcs = &mProcs;
    return true;
}

// The bottleneck procedures get no port as an argument, so the object is found by the current one.
// Null means that the current port belongs to no PDFPort, and the procedures then draw nothing.
PDFPort* PDFPort::Current()
{
    CGrafPtr port = QDCurrentPort();
    for (PDFPort* p : Ports())
        if (p->mPort == port)
            return p;
    return nullptr;
}

// Runs before each drawing, and returns at once when the bounds and the bytes of both regions are
// as last applied. Otherwise it starts from an unclipped, unscaled context, since cairo's clips
// can only shrink.
void PDFPort::ApplyPortState()
{
    const Rect bounds = (**mPort->portPixMap).bounds;
    if (mStateValid && std::memcmp(&bounds, &mAppliedBounds, sizeof bounds) == 0 && SameBytes(mPort->clipRgn, mAppliedClip)
        && SameBytes(mPort->visRgn, mAppliedVis))
        return;
    cairo_reset_clip(mCr);
    cairo_identity_matrix(mCr);
    // A local point loses the bounds' origin first and is scaled after. With a left bound of -20
    // and a scale of 0.5, x = 30 lands at 25.
    cairo_scale(mCr, mScale, mScale);
    cairo_translate(mCr, -bounds.left, -bounds.top);
    for (RgnHandle rgn : {mPort->clipRgn, mPort->visRgn}) {
        const QDSpanRegion region = RegionOf(rgn);
        // A region as wide as QuickDraw's plane clips nothing.
        if (region.IsRect() && region.Bounds().left <= -32767 && region.Bounds().right >= 32767
            && region.Bounds().top <= -32767 && region.Bounds().bottom >= 32767)
            continue;
        // Each clip narrows the one before, so drawing is held to the part common to both regions.
        // An empty region gives an empty path, which clips everything away.
        cairo_new_path(mCr);
        AddSpans(mCr, region);
        cairo_clip(mCr);
    }
    mAppliedBounds = bounds;
    mAppliedClip = BytesOf(mPort->clipRgn);
    mAppliedVis = BytesOf(mPort->visRgn);
    mStateValid = true;
}

// Sets cairo's source for a pattern and mode; false means that there is nothing to draw and the
// caller must not fill.
bool PDFPort::SetInk(const Pattern& pattern, const RGBColor& fore, const RGBColor& back, SInt16 mode)
{
    // Pattern modes and source modes alike: copy, or, bic, each optionally of the inverted
    // pattern. Exclusive-or and highlighting have no meaning on paper; other modes copy.
    int action = 0; // 0 copy, 1 or, 3 bic
    bool invert = false;
    if (mode >= srcCopy && mode <= notPatBic) {
        // The low two bits hold the operation and the next one the inversion, in pattern and
        // source modes alike: patBic, 11, gives 3 without inversion, and notPatOr, 13, gives 1
        // with it.
        action = mode & 3;
        invert = (mode & 4) != 0;
    } else if (mode == hilite) {
        return false;
    }
    if (action == 2)
        return false;
    UInt32 ones = 0;
    // The inverted row is cut back to 8 bits, since ~ works on an int and would add 24 set bits to
    // the count.
    for (UInt8 row : pattern.pat)
        ones += UInt32(std::popcount(UInt8(invert ? ~row : row)));
    // Bic paints the background colour where the pattern has its bits; copy and or paint the
    // foreground there.
    const RGBColor& setColour = action == 3 ? back : fore;
    if (ones == 64) {
        SetColour(mCr, setColour);
        return true;
    }
    // No bit set: copy still lays down the background, while or and bic change nothing.
    if (ones == 0) {
        if (action != 0)
            return false;
        SetColour(mCr, back);
        return true;
    }
    const UInt32 setRGB = QDRGBOf(setColour), clearRGB = QDRGBOf(back);
    // The key takes all that shapes the tile: 8 bytes of pattern, 3 for each colour, the operation
    // and the inversion, 16 in all. Anything new that alters the tile must go in here too, or a
    // wrong tile would be reused.
    std::array<UInt8, 16> key{};
    std::memcpy(key.data(), pattern.pat, 8);
    for (int i = 0; i < 3; ++i) {
        key[8 + i] = UInt8(setRGB >> (16 - 8 * i));
        key[11 + i] = UInt8(clearRGB >> (16 - 8 * i));
    }
    key[14] = UInt8(action);
    key[15] = invert;
    auto found = mPatterns.find(key);
    if (found == mPatterns.end()) {
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        const int stride = cairo_image_surface_get_stride(tile);
        unsigned char* data = cairo_image_surface_get_data(tile);
        if (!data) {
            cairo_surface_destroy(tile);
            return false;
        }
        for (int y = 0; y < 8; ++y) {
            const UInt8 row = invert ? UInt8(~pattern.pat[y]) : pattern.pat[y];
            for (int x = 0; x < 8; ++x) {
                // The top bit is the leftmost pixel, so a row of 0x80 sets only x = 0.
                const bool set = (row >> (7 - x)) & 1;
                UInt32 argb = 0; // transparent where or and bic leave the page alone
                if (set)
                    argb = 0xFF000000u | setRGB;
                else if (action == 0)
                    argb = 0xFF000000u | clearRGB;
                // Pixels are either opaque or wholly zero, so cairo's premultiplied format needs
                // no extra arithmetic.
                std::memcpy(data + y * stride + x * 4, &argb, 4);
            }
        }
        // Cairo has to be told that the pixels were written directly, before it uses the surface.
        cairo_surface_mark_dirty(tile);
        cairo_pattern_t* ink = cairo_pattern_create_for_surface(tile);
        // The pattern holds its own reference to the tile, so ours can go at once.
        cairo_surface_destroy(tile);
        cairo_pattern_set_extend(ink, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(ink, CAIRO_FILTER_NEAREST);
        found = mPatterns.emplace(key, ink).first;
    }
    // The pattern's phase is the port's local (0, 0), which is user space here.
    cairo_set_source(mCr, found->second);
    return true;
}

// Frame and paint follow the pen's pattern and mode. Erase and fill have their own patterns and
// always copy, whatever the pen's mode.
bool PDFPort::SetVerbInk(GrafVerb verb)
{
    CGrafPtr port = mPort;
    switch (verb) {
    case kQDGrafVerbFrame:
    case kQDGrafVerbPaint: return SetInk(port->pnPat, port->rgbFgColor, port->rgbBkColor, port->pnMode);
    case kQDGrafVerbErase: return SetInk(port->bkPat, port->rgbFgColor, port->rgbBkColor, patCopy);
    case kQDGrafVerbFill: return SetInk(port->fillPat, port->rgbFgColor, port->rgbBkColor, patCopy);
    default: return false;
    }
}

// The common path of the shape procedures. The port state comes before the ink, because cairo ties
// a pattern to the matrix in force when the source is set; the other way round, patterns would be
// out of place after a change. With evenOdd, an outline inside another one cuts a hole.
template <class AddPath>
void PDFPort::DrawShape(GrafVerb verb, bool evenOdd, AddPath&& addPath)
{
    if (verb == kQDGrafVerbInvert)
        return;
    if (verb == kQDGrafVerbFrame && (mPort->pnSize.h <= 0 || mPort->pnSize.v <= 0))
        return;
    ApplyPortState();
    if (!SetVerbInk(verb))
        return;
    cairo_new_path(mCr);
    addPath();
    cairo_set_fill_rule(mCr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(mCr);
}

void PDFPort::AddLineHull(Point from, Point to, Point pen)
{
    // The pen hangs below and right of its location: the hull of its rectangle at both ends.
    if (from.h == to.h || from.v == to.v) {
        // A level or upright line sweeps a plain rectangle: from (10, 20) to (30, 20) with a pen 2
        // wide and 1 high it is 22 by 1. A line of no length gives the pen's own rectangle.
        const double left = std::min(from.h, to.h), top = std::min(from.v, to.v);
        cairo_rectangle(mCr, left, top, std::abs(to.h - from.h) + pen.h, std::abs(to.v - from.v) + pen.v);
        return;
    }
    struct P {
        double x, y;
    };
    std::vector<P> points;
    for (Point end : {from, to})
        for (int corner = 0; corner < 4; ++corner)
            points.push_back(P{double(end.h + ((corner == 1 || corner == 2) ? pen.h : 0)),
                               double(end.v + (corner >= 2 ? pen.v : 0))});
    // The hull is built from points sorted by x, then y: one pass to the right for one side, one
    // back for the other.
    std::sort(points.begin(), points.end(), [](const P& a, const P& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto cross = [](const P& o, const P& a, const P& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<P> hull;
    for (int pass = 0; pass < 2; ++pass) {
        // Marks where this pass began, so that it does not remove points of the side already made.
        const size_t floor = hull.size();
        for (const P& p : points) {
            // Zero counts as no turn, so points along an edge and repeated points drop out. A line
            // from (0, 0) to (10, 10) with a pen of 1 by 1 keeps six of its eight corners.
            while (hull.size() >= floor + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        // The last point of a pass is the first of the next, and would otherwise be there twice.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    cairo_move_to(mCr, hull[0].x, hull[0].y);
    for (size_t i = 1; i < hull.size(); ++i)
        cairo_line_to(mCr, hull[i].x, hull[i].y);
    cairo_close_path(mCr);
}

// Draws from the pen's location to the new point. The location itself is only read here, not
// moved.
void PDFPort::Line(Point newPt)
{
    PDFPort* self = Current();
    if (!self)
        return;
    CGrafPtr port = self->mPort;
    const Point pen = port->pnSize;
    if (pen.h <= 0 || pen.v <= 0)
        return;
    self->ApplyPortState();
    if (!self->SetInk(port->pnPat, port->rgbFgColor, port->rgbBkColor, port->pnMode))
        return;
    cairo_new_path(self->mCr);
    self->AddLineHull(port->pnLoc, newPt, pen);
    cairo_set_fill_rule(self->mCr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(self->mCr);
}

void PDFPort::RectProc(GrafVerb verb, const Rect* r)
{
    PDFPort* self = Current();
    if (!self || !r)
        return;
    // A frame is the space between the rectangle and one moved in by the pen, left by the even-odd
    // rule: 10 by 10 with a pen of 1 has a hole of 8 by 8. A pen too thick for a hole fills the
    // rectangle.
    self->DrawShape(verb, true, [&] {
        AddRect(self->mCr, *r);
        if (verb == kQDGrafVerbFrame)
            AddRect(self->mCr, Inset(*r, self->mPort->pnSize));
    });
}

void PDFPort::RRectProc(GrafVerb verb, const Rect* r, short ovalWidth, short ovalHeight)
{
    PDFPort* self = Current();
    if (!self || !r)
        return;
    self->DrawShape(verb, true, [&] {
        AddRoundRect(self->mCr, *r, ovalWidth, ovalHeight);
        if (verb == kQDGrafVerbFrame) {
            const Point pen = self->mPort->pnSize;
            // The inner curve loses the pen's size on both sides, so the rim keeps its thickness
            // round the corners: an oval width of 16 with a pen of 3 leaves 10, and the radius
            // goes from 8 to 5.
            AddRoundRect(self->mCr, Inset(*r, pen), ovalWidth - 2.0 * pen.h, ovalHeight - 2.0 * pen.v);
        }
    });
}

void PDFPort::OvalProc(GrafVerb verb, const Rect* r)
{
    PDFPort* self = Current();
    if (!self || !r)
        return;
    self->DrawShape(verb, true, [&] {
        AddOval(self->mCr, *r);
        if (verb == kQDGrafVerbFrame)
            AddOval(self->mCr, Inset(*r, self->mPort->pnSize));
    });
}

void PDFPort::ArcProc(GrafVerb verb, const Rect* r, short startAngle, short arcAngle)
{
    PDFPort* self = Current();
    if (!self || !r)
        return;
    self->DrawShape(verb, true, [&] {
        const Rect inner = Inset(*r, self->mPort->pnSize);
        // Only a frame passes the inner rectangle; without it AddArc makes the whole wedge.
        AddArc(self->mCr, *r, startAngle, arcAngle, verb == kQDGrafVerbFrame ? &inner : nullptr);
    });
}

void PDFPort::PolyProc(GrafVerb verb, PolyHandle poly)
{
    PDFPort* self = Current();
    if (!self || !poly || !*poly)
        return;
    const std::vector<Point> points = QDPolyPoints(poly);
    if (points.empty())
        return;
    if (verb == kQDGrafVerbFrame) {
        // The recorded lines only, each drawn with the pen.
        self->DrawShape(verb, false, [&] {
            for (size_t i = 0; i + 1 < points.size(); ++i)
                self->AddLineHull(points[i], points[i + 1], self->mPort->pnSize);
        });
        return;
    }
    // The outline is closed here even when the last point is not the first, and places it encloses
    // twice stay open under the even-odd rule.
    self->DrawShape(verb, true, [&] {
        cairo_move_to(self->mCr, points[0].h, points[0].v);
        for (size_t i = 1; i < points.size(); ++i)
            cairo_line_to(self->mCr, points[i].h, points[i].v);
        cairo_close_path(self->mCr);
    });
}

void PDFPort::RgnProc(GrafVerb verb, RgnHandle rgn)
{
    PDFPort* self = Current();
    if (!self || !rgn)
        return;
    QDSpanRegion region = RegionOf(rgn);
    // The border is worked out as a region of its own, so every verb ends as a plain fill of
    // spans.
    if (verb == kQDGrafVerbFrame)
        region = QDFrameOf(region, self->mPort->pnSize);
    self->DrawShape(verb, false, [&] { AddSpans(self->mCr, region); });
}

// Turns the source pixels into an image with transparency, which stands in for the transfer mode,
// and places it in the destination rectangle. Exclusive-or and highlighting draw nothing; modes
// not named here copy.
void PDFPort::BitsProc(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, short mode, RgnHandle maskRgn)
{
    PDFPort* self = Current();
    QDPixels src;
    if (!self || !srcRect || !dstRect || !QDPixels::From(srcBits, src))
        return;
    enum class Action { Copy, Or, Bic, Transparent } action = Action::Copy;
    bool invertSource = false;
    if (mode >= srcCopy && mode <= notSrcBic) {
        if ((mode & 3) == srcXor)
            return;
        action = (mode & 3) == srcOr ? Action::Or : ((mode & 3) == srcBic ? Action::Bic : Action::Copy);
        invertSource = (mode & 4) != 0;
    } else if (mode == transparent) {
        action = Action::Transparent;
    } else if (mode == hilite) {
        return;
    }
    // The part of the source that exists, and where it lands.
    const SInt32 srcW = srcRect->right - srcRect->left, srcH = srcRect->bottom - srcRect->top;
    const SInt32 dstW = dstRect->right - dstRect->left, dstH = dstRect->bottom - dstRect->top;
    // Only pixels inside the bitmap's bounds can be read, so the source rectangle is cut to them;
    // the placing below allows for what was cut off.
    const Rect part{std::max(srcRect->top, src.bounds.top), std::max(srcRect->left, src.bounds.left),
                    std::min(srcRect->bottom, src.bounds.bottom), std::min(srcRect->right, src.bounds.right)};
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0 || part.right <= part.left || part.bottom <= part.top)
        return;
    const int width = part.right - part.left, height = part.bottom - part.top;
    CGrafPtr port = self->mPort;
    const UInt32 fore = QDRGBOf(port->rgbFgColor), back = QDRGBOf(port->rgbBkColor);
    // Black on white leaves every pixel as it is, so the mixing is skipped then.
    const bool colourise = action != Action::Transparent && (fore != 0 || back != 0xFFFFFF);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(image);
    if (!data) {
        cairo_surface_destroy(image);
        return;
    }
    const int stride = cairo_image_surface_get_stride(image);
    std::vector<UInt32> colours;
    // Up to 8 bits a pixel each value is converted once, at most 256 of them; deeper pixels are
    // converted one by one.
    if (src.depth <= 8) {
        colours.resize(size_t(1) << src.depth);
        for (UInt32 i = 0; i < colours.size(); ++i)
            colours[i] = src.ToRGB(i);
    }
    for (int y = 0; y < height; ++y) {
        UInt32* row = reinterpret_cast<UInt32*>(data + size_t(y) * size_t(stride));
        const SInt32 py = part.top + y - src.bounds.top;
        for (int x = 0; x < width; ++x) {
            const UInt32 raw = src.Get(part.left + x - src.bounds.left, py);
            UInt32 s = colours.empty() ? src.ToRGB(raw) : colours[raw];
            if (invertSource)
                s = ~s & 0xFFFFFF;
            // Works bit by bit: black takes the foreground, white the background, and others mix.
            // With blue 0x0000FF on white, a red 0xFF0000 becomes 0xFF00FF.
            if (colourise)
                s = ((~s & fore) | (s & back)) & 0xFFFFFF;
            // After colouring, white has become the background colour, so the test has to look for
            // that.
            const bool white = s == (colourise ? back : 0xFFFFFFu);
            UInt32 argb = 0xFF000000u | s;
            // Or and bic leave the page alone under white pixels, and bic paints the background
            // colour under the rest. Transparent mode leaves out the pixels of the background
            // colour.
            if ((action == Action::Or || action == Action::Bic) && white)
                argb = 0;
            else if (action == Action::Bic)
                argb = 0xFF000000u | back;
            else if (action == Action::Transparent && s == back)
                argb = 0;
            row[x] = argb;
        }
    }
    cairo_surface_mark_dirty(image);
    MarkUnique(image, data, size_t(stride) * size_t(height), width, height);
    // Must come before cairo_save. Set up inside the pair, the matrix and clip would be undone by
    // the restore while the object still took them as applied.
    self->ApplyPortState();
    cairo_t* cr = self->mCr;
    cairo_save(cr);
    // The mask is in local coordinates, so it is added before the matrix is changed for the image.
    // It narrows the port's clip for this image only.
    if (maskRgn) {
        cairo_new_path(cr);
        AddSpans(cr, RegionOf(maskRgn));
        cairo_clip(cr);
    }
    // The existing part of the source, mapped as CopyBits maps the whole source rectangle.
    const double sx = double(dstW) / srcW, sy = double(dstH) / srcH;
    // With a source from -10 to 10 going to a destination 40 wide at 100, and a bitmap that starts
    // at 0, the scale is 2 and the existing part lands at 100 + 10 * 2 = 120.
    cairo_translate(cr, dstRect->left + (part.left - srcRect->left) * sx, dstRect->top + (part.top - srcRect->top) * sy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// The face returned belongs to the cache and must not be destroyed by the caller. Null means that
// the font is unknown or cairo could not make it; this is not remembered, so the next run tries
// again.
cairo_font_face_t* PDFPort::FontFace(UInt32 faceId, UInt8 synthetic)
{
    // Only bold counts in the key. Italic is made by the matrix in GlyphsProc, so upright and
    // slanted text share one face.
    const FontKey key{faceId, UInt8(synthetic & fonts::kSynthBold)};
    if (auto found = mFonts.find(key); found != mFonts.end())
        return found->second;
    fonts::FontFace* face = fonts::FontCatalog::Shared().Face(faceId);
    if (!face)
        return nullptr;
    // A face of cairo's own over the same file, so that its sizes never disturb the screen's.
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face->Path().c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, face->Index());
    if (key.synthetic)
        FcPatternAddBool(pattern, FC_EMBOLDEN, FcTrue);
    cairo_font_face_t* made = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    // Cairo returns an object even on failure, so the status tells, not the pointer.
    if (cairo_font_face_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(made);
        return nullptr;
    }
    mFonts.emplace(key, made);
    return made;
}

// Draws the bars first, so the glyphs lie over them, then the glyphs with their text where it can
// be matched. Positions and sizes are fixed-point with 16 fraction bits: 98304 is 1.5.
void PDFPort::GlyphsProc(const QDGlyphRun* run)
{
    PDFPort* self = Current();
    if (!self || !run)
        return;
    cairo_t* cr = self->mCr;
    self->ApplyPortState();
    SetColour(cr, run->color);
    if (run->barCount) {
        cairo_new_path(cr);
        for (UInt32 i = 0; i < run->barCount; ++i) {
            const QDTextBar& bar = run->bars[i];
            cairo_rectangle(cr, bar.left / 65536.0, bar.top / 65536.0, (bar.right - bar.left) / 65536.0,
                            (bar.bottom - bar.top) / 65536.0);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    if (run->glyphCount == 0)
        return;
    cairo_font_face_t* face = self->FontFace(run->faceId, run->synthetic);
    if (!face)
        return;
    const double size = run->size / 65536.0;
    cairo_matrix_t matrix;
    // The slant moves points sideways by their height. Cairo's y grows downwards, so the negative
    // factor leans the tops to the right: at size 10, a point one em up moves 2.126.
    cairo_matrix_init(&matrix, size, 0, (run->synthetic & fonts::kSynthItalic) ? -kSyntheticSlant * size : 0, size, 0, 0);
    if (run->rotated) {
        cairo_matrix_t quarter;
        cairo_matrix_init_rotate(&quarter, M_PI / 2);
        // Cairo applies the first matrix first: glyphs are sized and slanted, then turned a
        // quarter clockwise.
        cairo_matrix_multiply(&matrix, &matrix, &quarter);
    }
    cairo_set_font_face(cr, face);
    cairo_set_font_matrix(cr, &matrix);
    // The text the glyphs show, cluster by cluster, so that viewers find and copy it. Glyphs in
    // the text's order or in its reverse (right-to-left runs) map; others are drawn without it.
    const UInt32 n = run->glyphCount;
    // Equal neighbours pass both tests, since several glyphs may show one character. A run of one
    // glyph counts as forward and is not reversed.
    bool forward = true, backward = true;
    for (UInt32 i = 1; i < n; ++i) {
        forward = forward && run->glyphs[i].character >= run->glyphs[i - 1].character;
        backward = backward && run->glyphs[i].character <= run->glyphs[i - 1].character;
    }
    // Right-to-left glyphs go down in the text's order, rightmost first: readers of the page (text
    // extraction, search) take a word's letters in the order they are drawn.
    const bool reversed = backward && !forward;
    std::vector<cairo_glyph_t> glyphs(n);
    std::vector<UInt32> characters(n);
    for (UInt32 i = 0; i < n; ++i) {
        const auto& glyph = run->glyphs[reversed ? n - 1 - i : i];
        glyphs[i] = cairo_glyph_t{glyph.glyph, glyph.h / 65536.0, glyph.v / 65536.0};
        characters[i] = glyph.character;
    }
    // Without text, with a first character past its end, or with glyphs in mixed order, no match
    // can be given, and the glyphs are drawn alone.
    if (!run->text || characters[0] >= run->textLength || !(forward || backward)) {
        cairo_show_glyphs(cr, glyphs.data(), int(n));
        return;
    }
    // Glyphs sharing a character form a cluster; its text reaches to the next cluster's character.
    std::string utf8;
    std::vector<cairo_text_cluster_t> clusters;
    // Characters 0, 0, 1, 3 in a text of 5 make three clusters: two glyphs for units 0 to 1, one
    // for units 1 to 3 without the end, and one for the rest.
    for (UInt32 i = 0; i < n;) {
        UInt32 j = i;
        while (j < n && characters[j] == characters[i])
            ++j;
        const UInt32 from = std::min(characters[i], run->textLength);
        const UInt32 to = j < n ? std::min(characters[j], run->textLength) : run->textLength;
        const std::string piece = text::ToUTF8(run->text + from, to - from);
        utf8 += piece;
        // Lengths count UTF-8 bytes, not UTF-16 units. Over all clusters, bytes and glyphs must
        // add up to the totals passed below, or cairo refuses the call.
        clusters.push_back(cairo_text_cluster_t{int(piece.size()), int(j - i)});
        i = j;
    }
    // No backward flag is needed, as right-to-left glyphs were already put in the text's order
    // above.
    cairo_show_text_glyphs(cr, utf8.data(), int(utf8.size()), glyphs.data(), int(n), clusters.data(),
                           int(clusters.size()), cairo_text_cluster_flags_t(0));
}

} // namespace grix::printing
