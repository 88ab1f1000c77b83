#include "toolbox/imaging/EnhancedMetafile.h"

#include "toolbox/LittleEndian.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/PlacedText.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/imaging/MetafileBitmap.h"
#include "toolbox/imaging/MetafileRecord.h"
#include "toolbox/imaging/MetafileShapes.h"
#include "toolbox/imaging/MetafileWork.h"
#include "toolbox/imaging/PictureRecording.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/text/UnicodeConverter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr UInt32 kSignature = 0x464D4520; // " EMF"
constexpr size_t kHeaderSize = 88;
constexpr size_t kRecordHead = 8;
// The picture keeps 16-bit coordinates: larger bounds are drawn scaled down.
constexpr double kLargestSide = 32000.0;
constexpr UInt32 kStockObject = 0x80000000;

// The records Grix plays (MS-EMF 2.1.1); the others are skipped.
enum : UInt32 {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_LINETO = 54,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_EXTCREATEPEN = 95,
    EMR_ALPHABLEND = 114,
};

constexpr UInt32 kMapModeIsotropic = 7;
constexpr UInt32 kMapModeAnisotropic = 8;
constexpr UInt8 kSymbolCharSet = 2;
// A path holds at most this many points; figures past them are left out.
constexpr size_t kMostPathPoints = size_t(1) << 20;
// Each cubic piece of a curve is drawn in this many steps.
constexpr size_t kBezierSteps = 16;

MetafileFontMatcher sFontMatcher = nullptr;

using Record = MetafileRecord;

// A face name as Mac Roman bytes, the form family names are looked up in.
std::string MacRomanName(const std::vector<UniChar>& name)
{
    std::string out(name.size() * 2 + 8, '\0');
    UnicodeToTextInfo info = nullptr;
    if (name.empty()
        || CreateUnicodeToTextInfoByEncoding(
               CreateTextEncoding(kTextEncodingMacRoman, kTextEncodingDefaultVariant, kTextEncodingDefaultFormat), &info)
            != noErr)
        return std::string();
    ByteCount read = 0, written = 0;
    ConvertFromUnicodeToText(info, name.size() * 2, name.data(), kUnicodeUseFallbacksMask | kUnicodeLooseMappingsMask,
                             0, nullptr, nullptr, nullptr, out.size(), &read, &written, out.data());
    DisposeUnicodeToTextInfo(&info);
    out.resize(std::min<ByteCount>(written, 255));
    return out;
}

void PascalName(const std::string& name, Str255 pascal)
{
    pascal[0] = UInt8(std::min<size_t>(name.size(), 255));
    std::memcpy(pascal + 1, name.data(), pascal[0]);
}

SInt16 FamilyNamed(const std::string& name)
{
    Str255 pascal;
    PascalName(name, pascal);
    short number = 0;
    GetFNum(pascal, &number);
    return number;
}

// The installed family for a metafile's font: the application's matching when there is one,
// else the family of that name, else one of the font's kind (the pitch-and-family byte's high
// half: roman, swiss, modern), else Helvetica.
SInt16 MatchMetafileFont(const std::string& name, UInt8 charSet, UInt8 pitchAndFamily)
{
    if (sFontMatcher) {
        if (const SInt16 number = sFontMatcher(name.c_str(), charSet, pitchAndFamily); number != 0)
            return number;
    }
    if (const SInt16 number = name.empty() ? 0 : FamilyNamed(name); number != 0)
        return number;
    switch (pitchAndFamily >> 4) {
    case 1: return kFontTimes;
    case 3: return kFontCourier;
    default: return kFontHelvetica;
    }
}

template <class Visit>
void ForEachRecord(const UInt8* data, size_t size, Visit&& visit)
{
    size_t at = 0;
    while (size - at >= kRecordHead) {
        const UInt32 type = GetLittleU32(data + at);
        const UInt32 length = GetLittleU32(data + at + 4);
        if (length < kRecordHead || length > size - at)
            return;
        visit(Record {data + at, length, type});
        if (type == EMR_EOF)
            return;
        at += length;
    }
}

struct Pen {
    RGBColor color {0, 0, 0};
    double width = 0; // logical units
    bool inUse = true;
};

struct Brush {
    RGBColor color {0xFFFF, 0xFFFF, 0xFFFF};
    bool inUse = true;
};

struct Font {
    double height = -12; // logical units: below 0 the em's height, above it the cell's
    UInt8 face = 0;     // bold, italic, underline
    bool strikeThrough = false;
    UInt8 charSet = 0;
    std::string family = "Helvetica"; // the installed family's name
    grix::fonts::SymbolFontTable symbols = grix::fonts::SymbolFontTable::kNone; // of the name the font asks for
};

struct Object {
    enum class Kind { None, Pen, Brush, Font } kind = Kind::None;
    Pen pen;
    Brush brush;
    Font font;
};

// What SaveDC keeps.
struct State {
    SInt32 windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
    SInt32 viewOrgX = 0, viewOrgY = 0, viewExtX = 1, viewExtY = 1;
    UInt32 mapMode = 1;
    Pen pen;
    Brush brush;
    Font font;
    RGBColor textColor {0, 0, 0};
    RGBColor backColor {0xFFFF, 0xFFFF, 0xFFFF};
    UInt32 textAlign = 0;
    double currentX = 0, currentY = 0; // logical
};

// A figure of a path: points in the picture's units, closed back to its first or not.
struct Figure {
    std::vector<Point> points;
    bool closed = false;
};

class Playback {
public:
    // originX, originY: the device point at the picture's top-left; pixel: the picture's units in
    // one pixel of its natural size.
    Playback(double originX, double originY, double scale, double pixel, size_t handles)
        : mOriginX(originX), mOriginY(originY), mScale(scale), mPixel(pixel), mObjects(handles)
    {
    }
    void Play(const Record& r);

private:
    // Logical coordinates through the window and viewport to device units, then to the picture's.
    bool Scaled() const { return mState.mapMode == kMapModeIsotropic || mState.mapMode == kMapModeAnisotropic; }
    double DeviceX(double x) const
    {
        if (!Scaled() || mState.windowExtX == 0)
            return x - mState.windowOrgX + mState.viewOrgX;
        return (x - mState.windowOrgX) * mState.viewExtX / mState.windowExtX + mState.viewOrgX;
    }
    double DeviceY(double y) const
    {
        if (!Scaled() || mState.windowExtY == 0)
            return y - mState.windowOrgY + mState.viewOrgY;
        return (y - mState.windowOrgY) * mState.viewExtY / mState.windowExtY + mState.viewOrgY;
    }
    double PictureX(double x) const { return (DeviceX(x) - mOriginX) * mScale; }
    double PictureY(double y) const { return (DeviceY(y) - mOriginY) * mScale; }
    SInt16 H(double x) const { return Coord(PictureX(x)); }
    SInt16 V(double y) const { return Coord(PictureY(y)); }
    static SInt16 Coord(double value)
    {
        if (!(value == value))
            return 0;
        return SInt16(std::clamp(std::lround(std::clamp(value, -1e9, 1e9)), -32767L, 32767L));
    }
    // A length along x, or along y, in the picture's units.
    double Length(double logical) const
    {
        const double device = Scaled() && mState.windowExtX != 0
            ? logical * std::abs(double(mState.viewExtX) / mState.windowExtX)
            : logical;
        return std::abs(device) * mScale;
    }
    double LengthY(double logical) const
    {
        const double device = Scaled() && mState.windowExtY != 0
            ? logical * std::abs(double(mState.viewExtY) / mState.windowExtY)
            : logical;
        return std::abs(device) * mScale;
    }
    Rect Box(double left, double top, double right, double bottom) const
    {
        const SInt16 l = H(left), r = H(right), t = V(top), b = V(bottom);
        return Rect {std::min(t, b), std::min(l, r), std::max(t, b), std::max(l, r)};
    }

    void ApplyPen() const;
    void ApplyBrush() const { RGBForeColor(&mState.brush.color); }
    void Create(UInt32 index, const Object& object);
    void Select(UInt32 index);
    void CreateFont(const Record& r);
    void Shape(const Record& r);
    // Points of a record at first: 16-bit or 32-bit pairs, count of them.
    void ReadPoints(const Record& r, size_t first, size_t count, bool small, std::vector<Point>& out) const;
    void Poly(const Record& r, bool small);
    void PolyPoly(const Record& r);
    void Text(const Record& r);
    void Bitmap(const Record& r);
    void DrawPolygon(const std::vector<Point>& points, bool fill, bool frame);
    void DrawPolyline(const std::vector<Point>& points);
    /// A curve's points, counted as work with the drawings of them to come (in a path it may be
    /// filled and stroked); none when that would pass the work's bound.
    std::vector<Point> Flattened(std::vector<Point> points);

    // Paths: while one is open, drawing adds figures to it instead.
    void AddFigure(std::vector<Point> points, bool closed);
    // Adds to the figure being drawn, which starts at the current position when there is none.
    void ContinueFigure(const std::vector<Point>& points);
    void EndPath(bool fill, bool stroke);

    double mOriginX;
    double mOriginY;
    double mScale;
    double mPixel;
    std::vector<std::unique_ptr<Object>> mObjects;
    MetafileWork mWork;
    State mState;
    std::vector<State> mSaved;
    bool mPathOpen = false;
    bool mFigureOpen = false; // the last figure takes what is drawn next
    std::vector<Figure> mPath;
    size_t mPathPoints = 0;
};

// Once the work asks for plain lines, pens are one unit wide.
void Playback::ApplyPen() const
{
    const SInt16 width = mWork.Now() == MetafileWork::Detail::kFull
        ? SInt16(std::clamp(std::lround(Length(mState.pen.width)), 1L, 255L))
        : SInt16(1);
    PenNormal();
    PenSize(width, width);
    RGBForeColor(&mState.pen.color);
}

void Playback::Create(UInt32 index, const Object& object)
{
    // Index 0 is the metafile itself; an index past the header's handle count is dropped.
    if (index == 0 || index >= mObjects.size())
        return;
    mObjects[index] = std::make_unique<Object>(object);
}

void Playback::Select(UInt32 index)
{
    if (index & kStockObject) {
        // White, light grey, grey, dark grey and black brushes, the null brush; white, black and null pens.
        static const UInt16 kLevels[5] = {0xFFFF, 0xC0C0, 0x8080, 0x4040, 0};
        const UInt32 stock = index & ~kStockObject;
        if (stock <= 4)
            mState.brush = Brush {RGBColor {kLevels[stock], kLevels[stock], kLevels[stock]}, true};
        else if (stock == 5)
            mState.brush.inUse = false;
        else if (stock == 6 || stock == 7)
            mState.pen = Pen {stock == 6 ? RGBColor {0xFFFF, 0xFFFF, 0xFFFF} : RGBColor {0, 0, 0}, 0, true};
        else if (stock == 8)
            mState.pen.inUse = false;
        return;
    }
    if (index >= mObjects.size() || !mObjects[index])
        return;
    const Object& object = *mObjects[index];
    switch (object.kind) {
    case Object::Kind::Pen: mState.pen = object.pen; break;
    case Object::Kind::Brush: mState.brush = object.brush; break;
    case Object::Kind::Font: mState.font = object.font; break;
    case Object::Kind::None: break;
    }
}

void Playback::Shape(const Record& r)
{
    if (!r.Has(8, 16))
        return;
    const Rect box = Box(r.S32(8), r.S32(12), r.S32(16), r.S32(20));
    const auto corner = [&](size_t at) {
        return r.type == EMR_ROUNDRECT ? SInt16(std::clamp(std::lround(Length(r.S32(at))), 0L, 32767L)) : SInt16(0);
    };
    const SInt16 cornerWidth = corner(24), cornerHeight = corner(28);
    if (mPathOpen) {
        const size_t steps = mWork.CurveSteps(kMostCurveSteps);
        AddFigure(Flattened(r.type == EMR_ELLIPSE ? EllipsePoints(box, mPixel, steps)
                                                  : RoundRectPoints(box, cornerWidth, cornerHeight, mPixel, steps)),
                  true);
        return;
    }
    Pattern black;
    const Pattern* solid = GetQDGlobalsBlack(&black);
    if (r.type == EMR_ELLIPSE) {
        if (mState.brush.inUse) {
            ApplyBrush();
            FillOval(&box, solid);
        }
        if (mState.pen.inUse) {
            ApplyPen();
            FrameOval(&box);
        }
        return;
    }
    if (mState.brush.inUse) {
        ApplyBrush();
        cornerWidth ? FillRoundRect(&box, cornerWidth, cornerHeight, solid) : FillRect(&box, solid);
    }
    if (mState.pen.inUse) {
        ApplyPen();
        cornerWidth ? FrameRoundRect(&box, cornerWidth, cornerHeight) : FrameRect(&box);
    }
}

void Playback::ReadPoints(const Record& r, size_t first, size_t count, bool small, std::vector<Point>& out) const
{
    out.clear();
    const size_t each = small ? 4 : 8;
    if (!r.Has(first, 0) || count > (r.size - first) / each)
        return;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = first + i * each;
        const double x = small ? r.S16(at) : r.S32(at);
        const double y = small ? r.S16(at + 2) : r.S32(at + 4);
        out.push_back(Point {V(y), H(x)});
    }
}

void Playback::DrawPolygon(const std::vector<Point>& points, bool fill, bool frame)
{
    if (points.size() < 2)
        return;
    if (mPathOpen) {
        AddFigure(points, true);
        return;
    }
    std::vector<Point> closed = points;
    closed.push_back(points.front());
    PolyHandle poly = QDNewPoly(closed.data(), closed.size());
    if (!poly)
        throw std::bad_alloc();
    Pattern black;
    if (fill && mState.brush.inUse) {
        ApplyBrush();
        FillPoly(poly, GetQDGlobalsBlack(&black));
    }
    if (frame && mState.pen.inUse) {
        ApplyPen();
        FramePoly(poly);
    }
    KillPoly(poly);
}

void Playback::DrawPolyline(const std::vector<Point>& points)
{
    if (mPathOpen) {
        AddFigure(points, false);
        return;
    }
    if (points.empty() || !mState.pen.inUse)
        return;
    ApplyPen();
    MoveTo(points[0].h, points[0].v);
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].h, points[i].v);
}

// Each drawing takes the points and one more (the first again, closing it).
std::vector<Point> Playback::Flattened(std::vector<Point> points)
{
    const size_t drawings = mPathOpen ? 2 : 1;
    if (!mWork.Take(points.size() + (points.size() + 1) * drawings))
        points.clear();
    return points;
}

// Curves drawn as lines: each cubic piece in the steps given (one at least).
void Bezier(std::vector<Point>& points, size_t steps)
{
    if (points.size() < 4)
        return;
    steps = std::max<size_t>(steps, 1);
    std::vector<Point> out {points[0]};
    for (size_t i = 0; i + 3 < points.size(); i += 3) {
        const Point p0 = points[i], c1 = points[i + 1], c2 = points[i + 2], p3 = points[i + 3];
        for (size_t step = 1; step <= steps; ++step) {
            const double t = double(step) / double(steps);
            const double a = (1 - t) * (1 - t) * (1 - t), b = 3 * t * (1 - t) * (1 - t), c = 3 * t * t * (1 - t);
            const double d = t * t * t;
            out.push_back(Point {SInt16(std::lround(a * p0.v + b * c1.v + c * c2.v + d * p3.v)),
                SInt16(std::lround(a * p0.h + b * c1.h + c * c2.h + d * p3.h))});
        }
    }
    points = std::move(out);
}

void Playback::Poly(const Record& r, bool small)
{
    // Bounds (16 bytes), count, points.
    const size_t count = r.U32(24);
    std::vector<Point> points;
    ReadPoints(r, 28, count, small, points);
    if (points.empty())
        return;
    switch (r.type) {
    case EMR_POLYGON:
    case EMR_POLYGON16:
        DrawPolygon(points, true, true);
        break;
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
        DrawPolyline(points);
        break;
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16:
        Bezier(points, mWork.CurveSteps(kBezierSteps));
        DrawPolyline(Flattened(std::move(points)));
        break;
    default: { // the "to" forms start at the current position and move it
        points.insert(points.begin(), Point {V(mState.currentY), H(mState.currentX)});
        if (r.type == EMR_POLYBEZIERTO || r.type == EMR_POLYBEZIERTO16) {
            Bezier(points, mWork.CurveSteps(kBezierSteps));
            points = Flattened(std::move(points));
        }
        if (mPathOpen)
            ContinueFigure(points);
        else
            DrawPolyline(points);
        const size_t last = 28 + (count - 1) * (small ? 4 : 8);
        mState.currentX = small ? r.S16(last) : r.S32(last);
        mState.currentY = small ? r.S16(last + 2) : r.S32(last + 4);
        break;
    }
    }
}

void Playback::PolyPoly(const Record& r)
{
    // Bounds, polygon count, point count, the counts, then the points.
    const size_t polygons = r.U32(24);
    const size_t total = r.U32(28);
    if (polygons == 0 || !r.Has(32, 0) || polygons > (r.size - 32) / 4)
        return;
    const size_t first = 32 + polygons * 4;
    std::vector<Point> all;
    ReadPoints(r, first, total, true, all);
    if (all.empty())
        return;
    size_t at = 0;
    std::vector<Point> one;
    for (size_t i = 0; i < polygons; ++i) {
        const size_t count = r.U32(32 + i * 4);
        if (count > all.size() - at)
            return;
        one.assign(all.begin() + long(at), all.begin() + long(at + count));
        at += count;
        if (r.type == EMR_POLYPOLYGON16)
            DrawPolygon(one, true, true);
        else
            DrawPolyline(one);
    }
}

// Narrows the port's clip to a rectangle for the span of a scope; null narrows nothing.
class StClipNarrowed {
public:
    explicit StClipNarrowed(const Rect* rect)
    {
        if (!rect)
            return;
        mSaved = NewRgn();
        RgnHandle narrowed = NewRgn();
        if (!mSaved || !narrowed) {
            if (narrowed)
                DisposeRgn(narrowed);
            if (mSaved)
                DisposeRgn(mSaved);
            throw std::bad_alloc();
        }
        GetClip(mSaved);
        RectRgn(narrowed, rect);
        SectRgn(narrowed, mSaved, narrowed);
        SetClip(narrowed);
        DisposeRgn(narrowed);
    }
    ~StClipNarrowed()
    {
        if (mSaved) {
            SetClip(mSaved);
            DisposeRgn(mSaved);
        }
    }
    StClipNarrowed(const StClipNarrowed&) = delete;
    StClipNarrowed& operator=(const StClipNarrowed&) = delete;

private:
    RgnHandle mSaved = nullptr;
};

// Symbol's character of a byte, as the Mac Symbol encoding gives it; 0 where it gives none of one unit.
UInt32 SymbolCharacter(UInt8 byte)
{
    static const std::array<UniChar, 256> kCharacters = [] {
        std::array<UniChar, 256> characters {};
        TextToUnicodeInfo info = nullptr;
        if (CreateTextToUnicodeInfoByEncoding(
                CreateTextEncoding(kTextEncodingMacSymbol, kTextEncodingDefaultVariant, kTextEncodingDefaultFormat),
                &info)
            != noErr)
            return characters;
        for (size_t b = 0; b < characters.size(); ++b) {
            const UInt8 from = UInt8(b);
            UniChar to[2];
            ByteCount read = 0, written = 0;
            const OSStatus status = ConvertFromTextToUnicode(info, 1, &from, kUnicodeUseFallbacksMask, 0, nullptr,
                                                             nullptr, nullptr, sizeof to, &read, &written, to);
            if ((status == noErr || status == kTECUsedFallbacksStatus) && written == sizeof(UniChar))
                characters[b] = to[0];
        }
        DisposeTextToUnicodeInfo(&info);
        return characters;
    }();
    return kCharacters[byte];
}

// Characters of a symbol font as the bytes that font's encoding gives them: drawn from Unicode
// in any face (its bullets and Greek as themselves, not as letters of another font). A font whose
// name has a table of its own (Wingdings) takes its symbols from that, some as surrogate pairs,
// which place as one character (the pair's second unit advances nothing); others are Symbol's. A
// character that stands for none of the font's bytes (an arrow) is itself, as in a cell.
void SymbolsToUnicode(grix::fonts::SymbolFontTable table, std::vector<UniChar>& units, std::vector<Fixed>& advances)
{
    std::vector<UniChar> converted;
    std::vector<Fixed> placed;
    for (size_t i = 0; i < units.size(); ++i) {
        UInt8 byte;
        UInt32 c = units[i];
        if (grix::fonts::SymbolFontByteOf(units[i], byte)) {
            const UInt32 symbol = table != grix::fonts::SymbolFontTable::kNone
                ? grix::fonts::SymbolFontCharacter(table, byte)
                : SymbolCharacter(byte);
            c = symbol ? symbol : byte < 0x20 ? byte : 0xF000u | byte;
        }
        grix::text::AppendUTF16(c, converted);
        if (!advances.empty()) {
            placed.push_back(advances[i]);
            placed.resize(converted.size(), 0);
        }
    }
    units = std::move(converted);
    advances = std::move(placed);
}

// EMRTEXT at 36: reference point, count, offset of the string (from the record's start),
// options, the options' rectangle, offset of the spacing array (one advance a character, or an
// advance and a rise with ETO_PDY).
void Playback::Text(const Record& r)
{
    constexpr UInt32 kOpaque = 0x0002, kClipped = 0x0004, kGlyphIndexes = 0x0010, kWithRises = 0x2000;
    constexpr UInt32 kUpdatePosition = 0x0001, kRight = 0x0002, kCentre = 0x0006, kBottom = 0x0008,
                     kBaseline = 0x0018;
    const size_t count = r.U32(44);
    const size_t offset = r.U32(48);
    const UInt32 options = r.U32(52);
    if (mPathOpen || count == 0 || offset > r.size || count > (r.size - offset) / 2)
        return;
    const Rect box = Box(r.S32(56), r.S32(60), r.S32(64), r.S32(68));
    if (options & kOpaque) {
        Pattern black;
        RGBForeColor(&mState.backColor);
        FillRect(&box, GetQDGlobalsBlack(&black));
    }
    // Glyph indexes of the file's own font say nothing of the characters.
    if (options & kGlyphIndexes)
        return;
    QDPlacedText text;
    text.text.resize(std::min(count, kQDMostPlacedCharacters));
    for (size_t i = 0; i < text.text.size(); ++i)
        text.text[i] = GetLittleU16(r.data + offset + 2 * i);
    // The advances, when the record holds them for every character.
    const size_t dxAt = r.U32(72), step = (options & kWithRises) ? 8 : 4;
    double width = 0;
    if (dxAt >= 76 && r.Has(dxAt, text.text.size() * step)) {
        text.advances.resize(text.text.size());
        for (size_t i = 0; i < text.text.size(); ++i) {
            const double advance = Length(r.S32(dxAt + i * step));
            text.advances[i] = Fixed(std::clamp(advance, 0.0, 32767.0) * 65536.0);
            width += advance;
        }
    }
    const Font& font = mState.font;
    if (font.charSet == kSymbolCharSet)
        SymbolsToUnicode(font.symbols, text.text, text.advances);
    text.family = font.family;
    text.face = font.face;
    text.strikeThrough = font.strikeThrough;
    // The height of a font's em, or of its cell (ascent and descent together).
    double em = font.height < 0 ? -font.height : font.height == 0 ? 12 : font.height;
    if (font.height > 0) {
        Fixed ascent, descent;
        text.size = 1 << 16;
        PlacedTextMetrics(text, ascent, descent);
        if (ascent + descent > 0)
            em = em * 65536.0 / (ascent + descent);
    }
    text.size = Fixed(std::clamp(LengthY(em), 0.0, 32767.0) * 65536.0);
    if (text.size <= 0)
        return;
    if (text.advances.empty())
        width = PlacedTextWidth(text) / 65536.0;
    // The reference point (or the current position), then the alignment.
    const UInt32 align = mState.textAlign;
    const bool current = (align & kUpdatePosition) != 0;
    const double logicalX = current ? mState.currentX : r.S32(36), logicalY = current ? mState.currentY : r.S32(40);
    double h = PictureX(logicalX), v = PictureY(logicalY);
    if ((align & kCentre) == kCentre)
        h -= width / 2;
    else if (align & kRight)
        h -= width;
    Fixed ascent, descent;
    PlacedTextMetrics(text, ascent, descent);
    if ((align & kBaseline) != kBaseline)
        v += (align & kBottom) ? -descent / 65536.0 : ascent / 65536.0;
    if (current && mScale > 0 && Length(1) > 0)
        mState.currentX += ((align & kCentre) == kCentre ? 0 : (align & kRight) ? -width : width) / Length(1);
    text.h = Fixed(std::clamp(h, -32767.0, 32767.0) * 65536.0);
    text.v = Fixed(std::clamp(v, -32767.0, 32767.0) * 65536.0);
    // Clipped text keeps to the options' rectangle.
    StClipNarrowed clip((options & kClipped) ? &box : nullptr);
    RGBForeColor(&mState.textColor);
    DrawPlacedText(text);
}

void Playback::Bitmap(const Record& r)
{
    // Where the destination and the bitmap's header and bits lie, by record.
    SInt32 x, y, width, height;
    size_t bmiAt, bmiSize, bitsAt, bitsSize;
    UInt32 rop = 0; // an alpha blend's place holds its blend function: copied
    if (r.type == EMR_STRETCHDIBITS) {
        x = r.S32(24), y = r.S32(28);
        bmiAt = r.U32(48), bmiSize = r.U32(52), bitsAt = r.U32(56), bitsSize = r.U32(60);
        rop = r.U32(68);
        width = r.S32(72), height = r.S32(76);
    } else {
        x = r.S32(24), y = r.S32(28), width = r.S32(32), height = r.S32(36);
        bmiAt = r.U32(84), bmiSize = r.U32(88), bitsAt = r.U32(92), bitsSize = r.U32(96);
        if (r.type != EMR_ALPHABLEND)
            rop = r.U32(40);
    }
    if (bmiSize == 0) {
        // Without a bitmap: the brush over the destination (button faces and bevels are drawn so).
        constexpr UInt32 kPatternCopy = 0x00F00021;
        if (rop == kPatternCopy && r.type != EMR_STRETCHDIBITS && mState.brush.inUse && !mPathOpen) {
            const Rect dst = Box(x, y, double(x) + width, double(y) + height);
            Pattern black;
            ApplyBrush();
            FillRect(&dst, GetQDGlobalsBlack(&black));
        }
        return;
    }
    if (!r.Has(bmiAt, bmiSize) || !r.Has(bitsAt, bitsSize))
        return;
    std::vector<UInt8> dib(r.data + bmiAt, r.data + bmiAt + bmiSize);
    dib.insert(dib.end(), r.data + bitsAt, r.data + bitsAt + bitsSize);
    ImagePixels image;
    if (DecodeMetafileBitmap(dib.data(), dib.size(), image, bmiSize) != noErr)
        return;
    // In double: a destination near the 32-bit edge must not overflow.
    const Rect dst = Box(x, y, double(x) + width, double(y) + height);
    const BitmapTransfer transfer = TransferOfRasterOp(rop);
    DrawImagePixels(image, dst, transfer.mode, nullptr, transfer.key);
}

// LOGFONTW at 12: height, width, escapement, orientation, weight, italic, underline, strike-out
// and character set bytes, three more, pitch and family, then the face name (32 UTF-16 units).
void Playback::CreateFont(const Record& r)
{
    Object font;
    font.kind = Object::Kind::Font;
    font.font.height = r.S32(12);
    auto byte = [&](size_t at) { return r.Has(at, 1) ? r.data[at] : UInt8(0); };
    font.font.face = UInt8((r.S32(28) >= 600 ? bold : 0) | (byte(32) ? italic : 0) | (byte(33) ? underline : 0));
    font.font.strikeThrough = byte(34) != 0;
    font.font.charSet = byte(35);
    std::vector<UniChar> name;
    for (size_t at = 40; at + 2 <= 104 && r.Has(at, 2) && r.U16(at) != 0; at += 2)
        name.push_back(r.U16(at));
    const std::string asked = MacRomanName(name);
    const SInt16 number = MatchMetafileFont(asked, font.font.charSet, byte(39));
    Str255 askedName;
    PascalName(asked, askedName);
    font.font.symbols = grix::fonts::SymbolFontTableOf(askedName);
    Str255 family;
    GetFontName(number, family);
    if (family[0] > 0)
        font.font.family.assign(reinterpret_cast<const char*>(family + 1), family[0]);
    Create(r.U32(8), font);
}

void Playback::AddFigure(std::vector<Point> points, bool closed)
{
    if (points.empty() || points.size() > kMostPathPoints - mPathPoints)
        return;
    mPathPoints += points.size();
    mPath.push_back(Figure {std::move(points), closed});
    mFigureOpen = !closed;
}

void Playback::ContinueFigure(const std::vector<Point>& points)
{
    if (!mFigureOpen) {
        AddFigure(points, false);
        return;
    }
    // The figure's last point is the first of these.
    if (points.size() < 2 || points.size() - 1 > kMostPathPoints - mPathPoints)
        return;
    mPathPoints += points.size() - 1;
    mPath.back().points.insert(mPath.back().points.end(), points.begin() + 1, points.end());
}

// Fills the path's figures with the brush as one set (each closed, holes by the even-odd rule),
// strokes them with the pen, then drops the path.
void Playback::EndPath(bool fill, bool stroke)
{
    mPathOpen = false;
    mFigureOpen = false;
    std::vector<Figure> path;
    path.swap(mPath);
    mPathPoints = 0;
    if (fill && mState.brush.inUse) {
        std::vector<std::vector<Point>> rings;
        for (const Figure& figure : path) {
            if (figure.points.size() < 3)
                continue;
            rings.push_back(figure.points);
            rings.back().push_back(figure.points.front());
        }
        Pattern black;
        ApplyBrush();
        FillPolygonSet(rings, GetQDGlobalsBlack(&black));
    }
    if (!stroke || !mState.pen.inUse)
        return;
    ApplyPen();
    for (const Figure& figure : path) {
        const std::vector<Point>& p = figure.points;
        MoveTo(p[0].h, p[0].v);
        for (size_t i = 1; i < p.size(); ++i)
            LineTo(p[i].h, p[i].v);
        // Filled figures are closed by their fill; stroked ones only when the file closed them.
        if (figure.closed || fill)
            LineTo(p[0].h, p[0].v);
    }
}

void Playback::Play(const Record& r)
{
    switch (r.type) {
    case EMR_SETWINDOWEXTEX: mState.windowExtX = r.S32(8), mState.windowExtY = r.S32(12); break;
    case EMR_SETWINDOWORGEX: mState.windowOrgX = r.S32(8), mState.windowOrgY = r.S32(12); break;
    case EMR_SETVIEWPORTEXTEX: mState.viewExtX = r.S32(8), mState.viewExtY = r.S32(12); break;
    case EMR_SETVIEWPORTORGEX: mState.viewOrgX = r.S32(8), mState.viewOrgY = r.S32(12); break;
    case EMR_SETMAPMODE: mState.mapMode = r.U32(8); break;
    case EMR_SETTEXTALIGN: mState.textAlign = r.U32(8); break;
    case EMR_SETTEXTCOLOR: mState.textColor = ColorOfRef(r.U32(8)); break;
    case EMR_SETBKCOLOR: mState.backColor = ColorOfRef(r.U32(8)); break;
    case EMR_MOVETOEX:
        mState.currentX = r.S32(8), mState.currentY = r.S32(12);
        mFigureOpen = false; // a path's next figure starts here
        break;
    case EMR_LINETO:
        if (mPathOpen) {
            ContinueFigure({Point {V(mState.currentY), H(mState.currentX)}, Point {V(r.S32(12)), H(r.S32(8))}});
        } else if (mState.pen.inUse) {
            ApplyPen();
            MoveTo(H(mState.currentX), V(mState.currentY));
            LineTo(H(r.S32(8)), V(r.S32(12)));
        }
        mState.currentX = r.S32(8), mState.currentY = r.S32(12);
        break;
    case EMR_BEGINPATH:
        mPath.clear();
        mPathPoints = 0;
        mPathOpen = true;
        mFigureOpen = false;
        break;
    case EMR_ENDPATH: mPathOpen = false; break;
    case EMR_CLOSEFIGURE:
        if (mPathOpen && mFigureOpen) {
            mPath.back().closed = true;
            mFigureOpen = false;
        }
        break;
    case EMR_FILLPATH: EndPath(true, false); break;
    case EMR_STROKEANDFILLPATH: EndPath(true, true); break;
    case EMR_STROKEPATH: EndPath(false, true); break;
    case EMR_SELECTCLIPPATH: // clipping is not played: the path goes
    case EMR_ABORTPATH: EndPath(false, false); break;
    case EMR_SAVEDC:
        if (mSaved.size() < 256)
            mSaved.push_back(mState);
        break;
    case EMR_RESTOREDC: {
        // A negative count goes back that many saves.
        const SInt32 back = r.S32(8);
        if (back < 0 && size_t(-SInt64(back)) <= mSaved.size()) {
            mSaved.resize(mSaved.size() - size_t(-SInt64(back)) + 1);
            mState = mSaved.back();
            mSaved.pop_back();
        }
        break;
    }
    case EMR_SELECTOBJECT: Select(r.U32(8)); break;
    case EMR_DELETEOBJECT:
        if (r.U32(8) < mObjects.size())
            mObjects[r.U32(8)].reset();
        break;
    case EMR_CREATEPEN: {
        Object pen;
        pen.kind = Object::Kind::Pen;
        pen.pen = Pen {ColorOfRef(r.U32(24)), double(r.S32(16)), (r.U32(12) & 0x0F) != 5};
        Create(r.U32(8), pen);
        break;
    }
    case EMR_EXTCREATEPEN: {
        Object pen;
        pen.kind = Object::Kind::Pen;
        pen.pen = Pen {ColorOfRef(r.U32(40)), double(r.U32(32)), (r.U32(28) & 0x0F) != 5};
        Create(r.U32(8), pen);
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        Object brush;
        brush.kind = Object::Kind::Brush;
        brush.brush = Brush {ColorOfRef(r.U32(16)), r.U32(12) != 1};
        Create(r.U32(8), brush);
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: CreateFont(r); break;
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT: Shape(r); break;
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIER:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIERTO: Poly(r, false); break;
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIER16:
    case EMR_POLYLINETO16:
    case EMR_POLYBEZIERTO16: Poly(r, true); break;
    case EMR_POLYPOLYGON16:
    case EMR_POLYPOLYLINE16: PolyPoly(r); break;
    case EMR_EXTTEXTOUTW: Text(r); break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND: Bitmap(r); break;
    default: break;
    }
}

struct Header {
    SInt32 left, top, right, bottom;             // bounds, device units, inclusive
    SInt32 frameLeft, frameTop, frameRight, frameBottom; // hundredths of a millimetre
    UInt16 handles;
};

bool ReadHeader(const UInt8* data, size_t size, Header& out)
{
    if (!data || size < kHeaderSize || GetLittleU32(data) != EMR_HEADER || GetLittleU32(data + 40) != kSignature)
        return false;
    const UInt32 length = GetLittleU32(data + 4);
    if (length < kHeaderSize || length > size)
        return false;
    const auto s32 = [data](size_t at) { return SInt32(GetLittleU32(data + at)); };
    out = Header {s32(8), s32(12), s32(16), s32(20), s32(24), s32(28), s32(32), s32(36), GetLittleU16(data + 56)};
    return true;
}

} // namespace

void SetMetafileFontMatcher(MetafileFontMatcher matcher)
{
    sFontMatcher = matcher;
}

bool IsEnhancedMetafile(const UInt8* data, size_t size)
{
    Header header;
    return ReadHeader(data, size, header);
}

OSErr PlayEnhancedMetafile(const UInt8* data, size_t size, PicHandle& outPicture, Rect* outNatural)
{
    Header header;
    if (!ReadHeader(data, size, header))
        return codecBadDataErr;
    const double width = double(header.right) - header.left + 1;
    const double height = double(header.bottom) - header.top + 1;
    if (width <= 0 || height <= 0)
        return codecBadDataErr;
    const double scale = std::min(1.0, kLargestSide / std::max(width, height));
    const Rect frame {0, 0, SInt16(std::max(1.0, std::floor(height * scale))),
        SInt16(std::max(1.0, std::floor(width * scale)))};
    // The size it is meant to show at: hundredths of a millimetre to points; the bounds when the
    // frame says nothing.
    double naturalWidth = (double(header.frameRight) - header.frameLeft) * 72.0 / 2540.0;
    double naturalHeight = (double(header.frameBottom) - header.frameTop) * 72.0 / 2540.0;
    if (!(naturalWidth > 0) || !(naturalHeight > 0)) {
        naturalWidth = frame.right;
        naturalHeight = frame.bottom;
    }
    const Rect natural {0, 0, SInt16(std::clamp(std::lround(naturalHeight), 1L, 32767L)),
        SInt16(std::clamp(std::lround(naturalWidth), 1L, 32767L))};
    const double pixel = double(frame.right) / natural.right;
    PicHandle picture = nullptr;
    const OSErr error = RecordPicture(
        frame,
        [&] {
            Playback playback(header.left, header.top, scale, pixel, header.handles);
            try {
                ForEachRecord(data, size, [&](const Record& r) { playback.Play(r); });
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
