#include "toolbox/imaging/WindowsMetafile.h"

#include "toolbox/LittleEndian.h"
#include "toolbox/imaging/MetafileBitmap.h"
#include "toolbox/imaging/MetafileRecord.h"
#include "toolbox/imaging/MetafileShapes.h"
#include "toolbox/imaging/MetafileStroke.h"
#include "toolbox/imaging/MetafileWork.h"
#include "toolbox/imaging/PictureRecording.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr UInt32 kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableSize = 22;
constexpr size_t kHeaderSize = 18;
constexpr size_t kRecordHead = 6;

// The records Grix plays; the others are skipped.
enum : UInt16 {
    META_EOF = 0x0000,
    META_SETBKCOLOR = 0x0201,
    META_SETBKMODE = 0x0102,
    META_SETTEXTCOLOR = 0x0209,
    META_SETTEXTALIGN = 0x012E,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTEXT = 0x020E,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEPALETTE = 0x00F7,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_CREATEREGION = 0x06FF,
    META_MOVETO = 0x0214,
    META_LINETO = 0x0213,
    META_RECTANGLE = 0x041B,
    META_ROUNDRECT = 0x061C,
    META_ELLIPSE = 0x0418,
    META_ARC = 0x0817,
    META_CHORD = 0x0830,
    META_PIE = 0x081A,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_POLYPOLYGON = 0x0538,
    META_TEXTOUT = 0x0521,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

using Record = MetafileRecord;

// Calls visit for each record from first on; stops after the end record, and at a record whose
// size is below its head or runs past the data.
template <class Visit>
void ForEachRecord(const UInt8* first, size_t left, Visit&& visit)
{
    while (left >= kRecordHead) {
        const UInt32 words = GetLittleU32(first);
        if (words < kRecordHead / 2 || words > left / 2)
            return;
        const Record record{first, size_t(words) * 2, GetLittleU16(first + 4)};
        visit(record);
        if (record.type == META_EOF)
            return;
        first += record.size;
        left -= record.size;
    }
}

// Brush patterns by the list's index: 1 solid; 3 to 8 the hatches (horizontal, vertical, forward
// and backward diagonal, cross, diagonal cross).
const Pattern kPatterns[9] = {
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, {{0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF}},
    {{0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}}, {{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
    {{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}}, {{0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88, 0xFF}},
    {{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
};

struct Brush {
    RGBColor color{0xFFFF, 0xFFFF, 0xFFFF};
    int pattern = 1;
    bool inUse = false;
};

struct FontChoice {
    SInt16 number = 0;
    SInt16 size = 12;
    SInt16 face = 0;
};

// A created object; palettes, pattern brushes and regions only hold their slot.
struct MetaObject {
    enum class Kind { Pen, Brush, Font, Placeholder } kind = Kind::Placeholder;
    MetafilePen pen;
    Brush brush;
    FontChoice font;
};

// Where the window of the metafile lies, from the first pass.
struct Window {
    SInt32 orgX = 0, orgY = 0;
    SInt32 extX = 0, extY = 0;
    bool flipX = false, flipY = false;
    bool known = false;
};

SInt16 Clamp16(SInt64 value)
{
    return SInt16(std::clamp<SInt64>(value, -32767, 32767));
}

class Playback {
public:
    // pixel: the logical units of one pixel of the natural size; widest: the frame's larger side.
    Playback(const Window& window, size_t objectCount, double pixel, SInt32 widest)
        : mWindow(window), mObjects(objectCount), mStroke(pixel, widest, mWork), mPixel(pixel)
    {
    }

    void Play(const Record& record);

private:
    // Logical coordinates to the picture's: unchanged, but mirrored in a flipped window.
    SInt16 X(SInt16 x) const { return mWindow.flipX ? Clamp16(2 * SInt64(mWindow.orgX) + mWindow.extX - x) : x; }
    SInt16 Y(SInt16 y) const { return mWindow.flipY ? Clamp16(2 * SInt64(mWindow.orgY) + mWindow.extY - y) : y; }
    Point At(const Record& r, size_t x, size_t y) const { return Point{Y(r.S16(y)), X(r.S16(x))}; }
    Rect Box(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) const
    {
        const SInt16 l = X(left), r = X(right), t = Y(top), b = Y(bottom);
        return Rect{std::min(t, b), std::min(l, r), std::max(t, b), std::max(l, r)};
    }

    bool Filling() const { return mBrush.inUse; }
    const Pattern* BrushPattern()
    {
        RGBForeColor(&mBrush.color);
        return &kPatterns[mBrush.pattern];
    }

    void CreateObject(const MetaObject& object);
    void SelectObject(UInt16 index);
    void CreatePen(const Record& r);
    void CreateBrush(const Record& r);
    void CreateFont(const Record& r);
    void Shape(const Record& r);
    void RoundRect(const Record& r);
    void Arc(const Record& r);
    /// A curve's points, counted as work with the drawings of them to come (strokes, fills);
    /// none when that would pass the work's bound.
    std::vector<Point> Flattened(std::vector<Point> points, size_t drawings);
    /// Fills the polygon of the points (closed back to the first) with the brush.
    void FillPoints(const std::vector<Point>& points);
    std::vector<Point> Points(const Record& r, size_t at, size_t count) const;
    void Polygon(const Record& r);
    void Polyline(const Record& r);
    void PolyPolygon(const Record& r);
    void Text(const Record& r, bool extended);
    void Bitmap(const Record& r);

    Window mWindow;
    std::vector<std::unique_ptr<MetaObject>> mObjects;
    MetafileWork mWork;
    MetafileStroke mStroke;
    double mPixel;
    RGBColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};
    bool mBackOpaque = false;
    MetafilePen mPen;
    Brush mBrush;
    RGBColor mTextColor{0, 0, 0};
    Point mCurrent{0, 0};
    SInt16 mHAlign = 0, mVAlign = 0;
    bool mUpdatePosition = false;
    FontChoice mFont;
};

void Playback::CreateObject(const MetaObject& object)
{
    // The first free slot; when every slot is taken the object is dropped.
    for (auto& slot : mObjects) {
        if (!slot) {
            slot = std::make_unique<MetaObject>(object);
            return;
        }
    }
}

void Playback::SelectObject(UInt16 index)
{
    if (index >= mObjects.size() || !mObjects[index])
        return;
    const MetaObject& object = *mObjects[index];
    switch (object.kind) {
    case MetaObject::Kind::Pen: mPen = object.pen; break;
    case MetaObject::Kind::Brush: mBrush = object.brush; break;
    case MetaObject::Kind::Font: mFont = object.font; break;
    case MetaObject::Kind::Placeholder: break;
    }
}

// Style, width (a point: x, then y, which is not used) and colour.
void Playback::CreatePen(const Record& r)
{
    MetaObject pen;
    pen.kind = MetaObject::Kind::Pen;
    pen.pen.color = ColorOfRef(r.U32(12));
    pen.pen.width = r.S16(8);
    // The low bits are the line style; the high ones the pen's ends and joins.
    switch (r.U16(6) & 0x0F) {
    case 0: break;
    case 1: pen.pen.dash = PenDash::Dash; break;
    case 2: pen.pen.dash = PenDash::Dot; break;
    case 3: pen.pen.dash = PenDash::DashDot; break;
    case 4: pen.pen.dash = PenDash::DashDotDot; break;
    case 6: pen.pen.insideFrame = true; break;
    default: pen.pen.inUse = false; break;
    }
    CreateObject(pen);
}

void Playback::CreateBrush(const Record& r)
{
    MetaObject brush;
    brush.kind = MetaObject::Kind::Brush;
    brush.brush.color = ColorOfRef(r.U32(8));
    const UInt16 style = r.U16(6), hatch = r.U16(12);
    if (style == 2 && hatch <= 5)
        brush.brush.pattern = 3 + hatch;
    brush.brush.inUse = style != 1 && style <= 9;
    CreateObject(brush);
}

void Playback::CreateFont(const Record& r)
{
    MetaObject font;
    font.kind = MetaObject::Kind::Font;
    short number = 0;
    if (r.Has(19, 1) && r.data[19] == 177) { // Hebrew
        static const UInt8 kHebrew[] = {4, 0xF1, 0xE9, 0xF0, 0xE9};
        static const UInt8 kHebrewAlternate[] = {5, 0xE0, 0xF8, 0xE9, 0xE0, 0xEC};
        GetFNum(kHebrew, &number);
        if (number == 0)
            GetFNum(kHebrewAlternate, &number);
    } else {
        static const UInt8 kHelvetica[] = {9, 'H', 'e', 'l', 'v', 'e', 't', 'i', 'c', 'a'};
        GetFNum(kHelvetica, &number);
    }
    font.font.number = number;
    const SInt16 height = r.S16(6);
    const SInt32 size = height < 0 ? -SInt32(height) : height == 0 ? 12 : height;
    font.font.size = SInt16(std::clamp<SInt32>(size - 3, 1, 32767));
    const UInt16 weight = r.U16(14);
    SInt16 face = 0;
    if (weight == 500 || weight == 600 || weight == 700 || weight == 800 || weight == 900)
        face |= bold;
    if (r.Has(16, 1) && r.data[16] != 0)
        face |= italic;
    if (r.Has(17, 1) && r.data[17] != 0)
        face |= underline;
    font.font.face = face;
    CreateObject(font);
}

// Rectangles and ellipses: bottom, right, top, left.
void Playback::Shape(const Record& r)
{
    if (!r.Has(6, 8))
        return;
    const Rect box = Box(r.S16(12), r.S16(10), r.S16(8), r.S16(6));
    const bool oval = r.type == META_ELLIPSE;
    if (Filling()) {
        const Pattern* pattern = BrushPattern();
        oval ? FillOval(&box, pattern) : FillRect(&box, pattern);
    }
    if (!mPen.inUse)
        return;
    if (mPen.dash != PenDash::Solid) {
        const size_t steps = mWork.CurveSteps(kMostCurveSteps);
        mStroke.Lines(
            mPen, Flattened(oval ? EllipsePoints(box, mPixel, steps) : RoundRectPoints(box, 0, 0, mPixel, steps), 1),
            true);
        return;
    }
    mStroke.Apply(mPen);
    const Rect frame = mStroke.FrameBox(mPen, box);
    oval ? FrameOval(&frame) : FrameRect(&frame);
}

// Height and width of the corners' ellipse, then bottom, right, top, left.
void Playback::RoundRect(const Record& r)
{
    if (!r.Has(6, 12))
        return;
    const Rect box = Box(r.S16(16), r.S16(14), r.S16(12), r.S16(10));
    const SInt16 ovalWidth = SInt16(std::abs(r.S16(8))), ovalHeight = SInt16(std::abs(r.S16(6)));
    if (Filling())
        FillRoundRect(&box, ovalWidth, ovalHeight, BrushPattern());
    if (!mPen.inUse)
        return;
    if (mPen.dash != PenDash::Solid) {
        mStroke.Lines(
            mPen, Flattened(RoundRectPoints(box, ovalWidth, ovalHeight, mPixel, mWork.CurveSteps(kMostCurveSteps)), 1),
            true);
        return;
    }
    mStroke.Apply(mPen);
    const Rect frame = mStroke.FrameBox(mPen, box);
    const SInt16 grow = SInt16(frame.right - frame.left - (box.right - box.left));
    FrameRoundRect(&frame, SInt16(ovalWidth + grow), SInt16(ovalHeight + grow));
}

// Arcs, chords and pies: the end radial's point (y, x), the start radial's, then the box (bottom,
// right, top, left). A chord closes the arc with a straight line, a pie with two to the centre.
void Playback::Arc(const Record& r)
{
    if (!r.Has(6, 16))
        return;
    const Rect box = Box(r.S16(20), r.S16(18), r.S16(16), r.S16(14));
    std::vector<Point> points;
    if (r.type == META_PIE)
        points.push_back(Point{SInt16((box.top + box.bottom) / 2), SInt16((box.left + box.right) / 2)});
    AppendArcPoints(box, At(r, 12, 10), At(r, 8, 6), mPixel, mWork.CurveSteps(kMostCurveSteps), points);
    const bool filled = r.type != META_ARC && Filling();
    points = Flattened(std::move(points), size_t(mPen.inUse) + size_t(filled));
    if (points.size() < 2)
        return;
    if (r.type == META_ARC) {
        mStroke.Lines(mPen, points, false);
        return;
    }
    if (filled) {
        std::vector<Point> ring(points);
        ring.push_back(points.front());
        FillPoints(ring);
    }
    mStroke.Lines(mPen, points, true);
}

// Each drawing of a closed outline takes its points and the first again.
std::vector<Point> Playback::Flattened(std::vector<Point> points, size_t drawings)
{
    if (!mWork.Take(points.size() + (points.size() + 1) * drawings))
        points.clear();
    return points;
}

void Playback::FillPoints(const std::vector<Point>& points)
{
    PolyHandle poly = QDNewPoly(points.data(), points.size());
    if (!poly)
        throw std::bad_alloc();
    FillPoly(poly, BrushPattern());
    KillPoly(poly);
}

// count points (x, y) from at.
std::vector<Point> Playback::Points(const Record& r, size_t at, size_t count) const
{
    std::vector<Point> points;
    points.reserve(count);
    for (size_t i = 0; i < count; ++i)
        points.push_back(At(r, at + 4 * i, at + 4 * i + 2));
    return points;
}

void Playback::Polygon(const Record& r)
{
    const size_t count = r.U16(6);
    if (count < 2 || !r.Has(8, count * 4))
        return;
    const std::vector<Point> points = Points(r, 8, count);
    if (Filling()) {
        std::vector<Point> ring(points);
        ring.push_back(points.front());
        FillPoints(ring);
    }
    mStroke.Lines(mPen, points, true);
}

void Playback::Polyline(const Record& r)
{
    const size_t count = r.U16(6);
    if (count < 2 || !r.Has(8, count * 4))
        return;
    mStroke.Lines(mPen, Points(r, 8, count), false);
}

// A set of polygons filled by the even-odd rule, as one (so holes stay holes), and framed one by
// one. Polygons keep their cost to their points at any size, where a region of the set in the
// metafile's units can take seconds to build and more than a picture holds.
void Playback::PolyPolygon(const Record& r)
{
    const size_t polygons = r.U16(6);
    if (polygons == 0 || !r.Has(8, polygons * 2))
        return;
    size_t points = 0;
    for (size_t i = 0; i < polygons; ++i)
        points += r.U16(8 + 2 * i);
    size_t at = 8 + polygons * 2;
    if (!r.Has(at, points * 4))
        return;
    std::vector<std::vector<Point>> parts;
    for (size_t i = 0; i < polygons; ++i) {
        const size_t count = r.U16(8 + 2 * i);
        if (count > 0)
            parts.push_back(Points(r, at, count));
        at += count * 4;
    }
    if (Filling()) {
        std::vector<std::vector<Point>> rings(parts);
        for (std::vector<Point>& ring : rings)
            ring.push_back(ring.front());
        FillPolygonSet(rings, BrushPattern());
    }
    for (const std::vector<Point>& part : parts)
        mStroke.Lines(mPen, part, true);
}

// TEXTOUT: count, text (padded to even), y, x. EXTTEXTOUT: y, x, count, options, an optional
// rectangle, then the text. Both copy no more than the record holds.
void Playback::Text(const Record& r, bool extended)
{
    size_t count, textAt;
    SInt16 x, y;
    if (extended) {
        y = r.S16(6);
        x = r.S16(8);
        count = r.U16(10);
        textAt = (r.U16(12) & 0x0006) ? 22 : 14;
    } else {
        count = r.U16(6);
        textAt = 8;
        const size_t placeAt = textAt + ((count + 1) & ~size_t(1));
        if (!r.Has(placeAt, 4))
            return;
        y = r.S16(placeAt);
        x = r.S16(placeAt + 2);
    }
    if (textAt > r.size)
        return;
    count = std::min(count, r.size - textAt);
    const UInt8* text = r.data + textAt;
    if (extended) // up to a zero byte
        count = size_t(std::find(text, text + count, 0) - text);
    count = std::min<size_t>(count, 32767);

    if (!mUpdatePosition)
        mCurrent = Point{Y(y), X(x)};
    MoveTo(mCurrent.h, mCurrent.v);
    TextFont(mFont.number);
    TextSize(mFont.size);
    TextFace(StyleParameter(mFont.face));
    FontInfo info{};
    GetFontInfo(&info);
    const SInt16 width = TextWidth(text, 0, SInt16(count));
    const SInt16 lineHeight = SInt16(info.ascent + info.descent);
    const SInt16 shift = mHAlign == 1 ? SInt16(-width / 2) : mHAlign == 2 ? SInt16(-width) : 0;
    Move(shift, mVAlign == 0 ? lineHeight : 0);
    if (extended && mBackOpaque) {
        Point pen;
        GetPen(&pen);
        const Rect box{SInt16(pen.v - info.ascent), pen.h, SInt16(pen.v + info.descent), SInt16(pen.h + width)};
        Pattern gray;
        RGBForeColor(&mBackColor);
        FillRect(&box, GetQDGlobalsGray(&gray));
    }
    RGBForeColor(&mTextColor);
    DrawText(text, 0, SInt16(count));
    if (mUpdatePosition)
        GetPen(&mCurrent);
}

// STRETCHDIB: the bitmap over its destination rectangle (height, width, y, x at 20 to 26) by its
// raster operation (at 6).
void Playback::Bitmap(const Record& r)
{
    if (!r.Has(28, 4))
        return;
    ImagePixels image;
    if (DecodeMetafileBitmap(r.data + 28, r.size - 28, image) != noErr)
        return;
    SInt16 height = r.S16(20), width = r.S16(22);
    const SInt16 top = r.S16(24), left = r.S16(26);
    if (width == 0 || height == 0) {
        width = SInt16(image.width);
        height = SInt16(image.height);
    }
    const Rect dst = Box(left, top, Clamp16(SInt32(left) + width), Clamp16(SInt32(top) + height));
    const BitmapTransfer transfer = TransferOfRasterOp(r.U32(6));
    DrawImagePixels(image, dst, transfer.mode, nullptr, transfer.key);
}

void Playback::Play(const Record& r)
{
    switch (r.type) {
    case META_SETBKCOLOR: mBackColor = ColorOfRef(r.U32(6)); break;
    case META_SETBKMODE:
        if (r.U16(6) == 1 || r.U16(6) == 2)
            mBackOpaque = r.U16(6) == 2;
        break;
    case META_SETTEXTCOLOR: mTextColor = ColorOfRef(r.U32(6)); break;
    case META_SETTEXTALIGN: {
        const UInt16 flags = r.U16(6);
        mHAlign = (flags & 6) == 6 ? 1 : (flags & 6) == 2 ? 2 : 0;
        mVAlign = (flags & 0x0008) ? 1 : (flags & 0x0010) ? 2 : 0;
        mUpdatePosition = (flags & 1) != 0;
        break;
    }
    case META_SELECTOBJECT: SelectObject(r.U16(6)); break;
    case META_DELETEOBJECT:
        if (r.U16(6) < mObjects.size())
            mObjects[r.U16(6)].reset();
        break;
    case META_CREATEPENINDIRECT: CreatePen(r); break;
    case META_CREATEBRUSHINDIRECT: CreateBrush(r); break;
    case META_CREATEFONTINDIRECT: CreateFont(r); break;
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEREGION: CreateObject(MetaObject{}); break;
    case META_MOVETO: mCurrent = At(r, 8, 6); break;
    case META_LINETO: {
        // The line ends where the next starts, whether or not a pen draws it.
        const Point to = At(r, 8, 6);
        mStroke.Lines(mPen, {mCurrent, to}, false);
        mCurrent = to;
        break;
    }
    case META_RECTANGLE:
    case META_ELLIPSE: Shape(r); break;
    case META_ROUNDRECT: RoundRect(r); break;
    case META_ARC:
    case META_CHORD:
    case META_PIE: Arc(r); break;
    case META_POLYGON: Polygon(r); break;
    case META_POLYLINE: Polyline(r); break;
    case META_POLYPOLYGON: PolyPolygon(r); break;
    case META_TEXTOUT: Text(r, false); break;
    case META_EXTTEXTOUT: Text(r, true); break;
    case META_STRETCHDIB: Bitmap(r); break;
    default: break;
    }
}

struct Layout {
    size_t firstRecord = 0;
    size_t objectCount = 0;
    bool placeable = false;
    SInt16 boundsLeft = 0, boundsTop = 0, boundsRight = 0, boundsBottom = 0;
    UInt16 unitsPerInch = 0;
};

bool ReadLayout(const UInt8* data, size_t size, Layout& out)
{
    size_t header = 0;
    if (size >= 4 && GetLittleU32(data) == kPlaceableKey) {
        if (size < kPlaceableSize)
            return false;
        out.placeable = true;
        out.boundsLeft = SInt16(GetLittleU16(data + 6));
        out.boundsTop = SInt16(GetLittleU16(data + 8));
        out.boundsRight = SInt16(GetLittleU16(data + 10));
        out.boundsBottom = SInt16(GetLittleU16(data + 12));
        out.unitsPerInch = GetLittleU16(data + 14);
        header = kPlaceableSize;
    }
    if (size - header < kHeaderSize)
        return false;
    const UInt16 type = GetLittleU16(data + header);
    const size_t headerWords = GetLittleU16(data + header + 2);
    if ((type != 1 && type != 2) || headerWords * 2 < kHeaderSize || headerWords * 2 > size - header)
        return false;
    out.objectCount = GetLittleU16(data + header + 10);
    out.firstRecord = header + headerWords * 2;
    return true;
}

} // namespace

bool IsWindowsMetafile(const UInt8* data, size_t size)
{
    Layout layout;
    return data && ReadLayout(data, size, layout) && (layout.placeable || GetLittleU16(data + 2) == 9);
}

OSErr PlayWindowsMetafile(const UInt8* data, size_t size, PicHandle& outPicture, Rect* outNatural)
{
    Layout layout;
    if (!data || !ReadLayout(data, size, layout))
        return codecBadDataErr;
    const UInt8* first = data + layout.firstRecord;
    const size_t left = size - layout.firstRecord;

    // First pass: the window (the last origin and extent count) and the viewport's direction.
    Window window;
    bool haveExtent = false;
    SInt32 viewportX = 1, viewportY = 1;
    ForEachRecord(first, left, [&](const Record& r) {
        if (r.type == META_SETWINDOWORG) {
            window.orgY = r.S16(6);
            window.orgX = r.S16(8);
        } else if (r.type == META_SETWINDOWEXT) {
            window.extY = r.S16(6);
            window.extX = r.S16(8);
            haveExtent = true;
        } else if (r.type == META_SETVIEWPORTEXT) {
            viewportY = r.S16(6);
            viewportX = r.S16(8);
        }
    });
    if (!haveExtent && layout.placeable) {
        window.orgX = layout.boundsLeft;
        window.orgY = layout.boundsTop;
        window.extX = SInt32(layout.boundsRight) - layout.boundsLeft;
        window.extY = SInt32(layout.boundsBottom) - layout.boundsTop;
    }
    if (window.extX == 0 || window.extY == 0)
        return codecBadDataErr;
    window.flipX = (window.extX < 0) != (viewportX < 0);
    window.flipY = (window.extY < 0) != (viewportY < 0);
    // The frame spans the window, whichever way its axes run.
    const SInt32 x0 = window.orgX, x1 = window.orgX + window.extX;
    const SInt32 y0 = window.orgY, y1 = window.orgY + window.extY;
    const Rect frame{Clamp16(std::min(y0, y1)), Clamp16(std::min(x0, x1)), Clamp16(std::max(y0, y1)),
                     Clamp16(std::max(x0, x1))};
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return codecBadDataErr; // the window lies wholly past 16-bit coordinates
    if (window.flipX)
        window.extX = SInt32(frame.right) - frame.left, window.orgX = frame.left;
    if (window.flipY)
        window.extY = SInt32(frame.bottom) - frame.top, window.orgY = frame.top;

    // The size it is meant to show at, in points.
    SInt64 width = SInt64(frame.right) - frame.left, height = SInt64(frame.bottom) - frame.top;
    const SInt64 logicalWidth = width;
    if (layout.placeable && layout.unitsPerInch > 0) {
        width = (std::abs(SInt64(layout.boundsRight) - layout.boundsLeft) * 72 + layout.unitsPerInch / 2)
            / layout.unitsPerInch;
        height = (std::abs(SInt64(layout.boundsBottom) - layout.boundsTop) * 72 + layout.unitsPerInch / 2)
            / layout.unitsPerInch;
    }
    const Rect natural{0, 0, SInt16(std::clamp<SInt64>(height, 1, 32767)), SInt16(std::clamp<SInt64>(width, 1, 32767))};
    const double pixel = double(logicalWidth) / natural.right;

    PicHandle picture = nullptr;
    const OSErr error = RecordPicture(
        frame,
        [&] {
            Playback playback(window, layout.objectCount, pixel,
                              std::max(frame.right - frame.left, frame.bottom - frame.top));
            try {
                ForEachRecord(first, left, [&](const Record& r) { playback.Play(r); });
            } catch (const std::bad_alloc&) {
                // Out of memory ends the playback; what was drawn stays.
            }
            return noErr;
        },
        picture);
    if (error != noErr)
        return error;
    if (outNatural)
        *outNatural = natural;
    outPicture = picture;
    return noErr;
}
