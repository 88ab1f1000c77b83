// DrawPicture: plays PICT version 1 and 2 data through the drawing calls, so
// that playing into a port that records a picture records it again.

#include "toolbox/imaging/QuickTimeImage.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDBigEndian.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPackBits.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictRecorder.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/QDPlacedText.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRaster.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapeScan.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDSpanRegion.h"
#include "toolbox/quickdraw/QDState.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/PlacedText.h"
#include "toolbox/fonts/QDText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// Owns a handle for the span of one call.
template <class H>
struct StOwned {
    H handle = nullptr;
    StOwned() = default;
    explicit StOwned(H h) : handle(h) {}
    ~StOwned()
    {
        if (handle)
            DisposeHandle(Handle(handle));
    }
    // A copy would dispose of the same handle twice.
    StOwned(const StOwned&) = delete;
    StOwned& operator=(const StOwned&) = delete;
    // The old handle is disposed of before the new one is stored, so h must not be the handle
    // already held.
    void Reset(H h)
    {
        if (handle)
            DisposeHandle(Handle(handle));
        handle = h;
    }
};

// The port state a picture may change, put back when it ends.
struct SavedPortState {
    // Takes the snapshot when constructed and writes it back when destroyed, so an early return
    // restores the port too. NewRgn may fail; clip is then null, and Play gives up before it
    // changes the port.
    explicit SavedPortState(CGrafPtr p) : port(p), clip(NewRgn())
    {
        pen = PenState{p->pnLoc, p->pnSize, p->pnMode, p->pnPat};
        fg = p->rgbFgColor;
        bk = p->rgbBkColor;
        // The classic colour constants are saved beside the RGB values because ForeColor and
        // BackColor change both.
        fgColor = p->fgColor;
        bkColor = p->bkColor;
        bkPat = p->bkPat;
        fillPat = p->fillPat;
        txFont = p->txFont;
        txFace = p->txFace;
        txMode = p->txMode;
        txSize = p->txSize;
        spExtra = p->spExtra;
        // The highlight colour is global rather than part of the port, so it goes through its own
        // accessors.
        LMGetHiliteRGB(&hiliteRGB);
        if (clip)
            CopyRgn(p->clipRgn, clip);
    }
    ~SavedPortState()
    {
        port->pnLoc = pen.pnLoc;
        port->pnSize = pen.pnSize;
        port->pnMode = pen.pnMode;
        port->pnPat = pen.pnPat;
        port->rgbFgColor = fg;
        port->rgbBkColor = bk;
        port->fgColor = fgColor;
        port->bkColor = bkColor;
        port->bkPat = bkPat;
        port->fillPat = fillPat;
        port->txFont = txFont;
        port->txFace = txFace;
        port->txMode = txMode;
        port->txSize = txSize;
        port->spExtra = spExtra;
        LMSetHiliteRGB(&hiliteRGB);
        // The saved clip is copied into the port's existing region instead of replacing its
        // handle, so other holders of that handle stay valid.
        if (clip) {
            CopyRgn(clip, port->clipRgn);
            DisposeRgn(clip);
        }
    }
    SavedPortState(const SavedPortState&) = delete;
    SavedPortState& operator=(const SavedPortState&) = delete;

    CGrafPtr port;
    RgnHandle clip;
    PenState pen;
    RGBColor fg, bk, hiliteRGB;
    SInt32 fgColor, bkColor;
    Pattern bkPat, fillPat;
    SInt16 txFont, txFace, txMode, txSize;
    Fixed spExtra;
};

// One pixel image of a bits opcode, ready for CopyBits.
struct BitsImage {
    std::unique_ptr<UInt8[]> pixels; // every byte written row by row, not cleared first
    // Its baseAddr and pmTable borrow from pixels and table in this same struct, so the map may be
    // used only while the image lives.
    PixMap pm{};
    StOwned<CTabHandle> table;
    Rect srcRect{}, dstRect{};
    SInt16 mode = srcCopy;
    bool hasMask = false;
    QDSpanRegion mask;
};

// Walks the opcodes of one picture. Play checks the header, saves the port and loops; Opcode reads
// each opcode's data and either changes state or draws. Coordinates are kept as the picture gives
// them and mapped to mDst at the moment of drawing, so rounding does not build up from one opcode
// to the next. The last rectangle, polygon and region are remembered because opcodes may refer
// back to them.
class Player {
public:
    Player(CGrafPtr port, const UInt8* data, size_t size, const Rect& dst)
        : mPort(port), mReader(data, size), mDst(dst)
    {
    }

    OSErr Play();

private:
    // Continue goes on to the next opcode, End means the picture closed properly, and Bad stops
    // playback with pictureDataErr.
    enum class Step { Continue, End, Bad };

    Step Opcode(UInt16 op);
    Step Skip(size_t count) { return mReader.Skip(count) ? Step::Continue : Step::Bad; }
    Step SkipWordLength();
    Step SkipLongLength();
    Step TextOp(UInt16 op);
    Step FontNameOp();
    void PlacedTextComment(const UInt8* data, size_t size);
    Step PixPat(Pattern& pat);
    Step ShapeOp(UInt16 op);
    Step BitsOp(UInt16 op);
    Step QuickTimeOp();
    bool ReadRegion(QDSpanRegion& out);
    bool ReadPoly(std::vector<Point>& out, Rect& box);
    bool ReadBits(UInt16 op, BitsImage& image);
    bool ReadColorTable(BitsImage& image);
    bool ReadPixelRows(UInt16 op, const BitsImage& image, SInt16 packType, SInt16 cmpCount, SInt32 srcRowBytes,
                       std::unique_ptr<UInt8[]>& out);

    Point MapPoint(Point p) const;
    Rect MapBox(const Rect& r) const;
    void MapRegion(QDSpanRegion& region) const;
    bool Shrunk() const;
    bool Thin(const std::vector<Point>& corners, const std::vector<bool>& retraced) const;
    void DrawThinPoly(QDVerb verb, const MacPolygon& poly, const std::vector<Point>& corners,
                      const std::vector<bool>& retraced);
    void ApplyPen();
    void Draw(QDVerb verb, UInt16 family);

    CGrafPtr mPort;
    QDBigEndianReader mReader;
    Rect mDst;
    // The source rectangle, from the picture's frame or its extended header. Play refuses an empty
    // one, so the scale computations may divide by its width and height.
    Rect mSrc{};
    bool mVersion2 = false;
    // The sum of the Origin opcodes so far, subtracted from coordinates before mapping. It is
    // wider than a coordinate so that repeated shifts do not wrap at 16 bits.
    SInt32 mOriginH = 0, mOriginV = 0;
    // The pen in picture coordinates; the port's pnLoc holds the mapped place.
    Point mPenLoc{0, 0};
    // Unscaled, so that ApplyPen can start from the recorded size each time instead of scaling an
    // already scaled one.
    Point mPenSize{1, 1};
    Pattern mFillPat{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    Point mOvalSize{0, 0};
    // The last shapes stay in picture coordinates for opcodes that draw the same shape again,
    // possibly after the origin has changed.
    Rect mLastRect{};
    SInt16 mArcStart = 0, mArcAngle = 0;
    std::vector<Point> mLastPoly;
    Rect mLastPolyBox{};
    QDSpanRegion mLastRgn;
    // Borrowed from mSaved, which disposes of it.
    RgnHandle mSavedClip = nullptr;
    Point mTextLoc{0, 0};
    std::vector<std::pair<SInt16, SInt16>> mFontNumbers; // the picture's number, the installed one
    std::unique_ptr<SavedPortState> mSaved;
    // After a QuickTime image comes text for players without its decompressor: not drawn.
    bool mFallbackText = false;
};

// Families of the shape opcodes 0x30 to 0x8F.
enum : UInt16 { kRect = 0x30, kRRect = 0x40, kOval = 0x50, kArc = 0x60, kPoly = 0x70, kRgn = 0x80 };

// Applies the origin, clamps to the coordinate range and scales from mSrc to mDst. With an origin
// of 10, a source 100 wide and a destination 50 wide, both starting at 0, h = 30 becomes 20 and
// then 10.
Point Player::MapPoint(Point p) const
{
    Point result{QDClampCoord(p.v - mOriginV), QDClampCoord(p.h - mOriginH)};
    MapPt(&result, &mSrc, &mDst);
    return result;
}

// Mapping the corners rather than a corner and a size lets boxes that share an edge in the picture
// still share it after scaling.
Rect Player::MapBox(const Rect& r) const
{
    const Point topLeft = MapPoint(Point{r.top, r.left});
    const Point bottomRight = MapPoint(Point{r.bottom, r.right});
    return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

// Changes the region in place, so a caller that needs the original again must pass a copy. The
// origin shift has to precede the scaling, because it is in picture units.
void Player::MapRegion(QDSpanRegion& region) const
{
    region.Offset(-mOriginH, -mOriginV);
    region.Map(mSrc, mDst);
}

// A polygon's corners: its points without the last when that closes it.
std::vector<Point> CornersOf(const std::vector<Point>& points)
{
    std::vector<Point> corners = points;
    // A triangle stored as A, B, C, A gives A, B, C. Two points are left alone even when equal.
    if (corners.size() > 2 && EqualPt(corners.back(), corners.front()))
        corners.pop_back();
    return corners;
}

// Which edges (corner i to the next) are run both ways: under the even-odd rule such a pair
// cancels, so it outlines nothing (a metafile's set of polygons is drawn as one polygon whose
// parts are joined so).
std::vector<bool> RetracedEdges(const std::vector<Point>& corners)
{
    // Packs a directed edge into 64 bits, 16 for each coordinate. Going through UInt16 first keeps
    // a negative coordinate from spreading its sign bits over the others; swapping a and b gives
    // the key of the reverse edge.
    auto key = [](Point a, Point b) {
        return UInt64(UInt16(a.h)) << 48 | UInt64(UInt16(a.v)) << 32 | UInt64(UInt16(b.h)) << 16 | UInt16(b.v);
    };
    const size_t n = corners.size();
    std::unordered_set<UInt64> edges;
    edges.reserve(n);
    // The modulo adds the closing edge from the last corner to the first. For corners A, B, C, B
    // the edges are AB, BC, CB and BA, so all four turn out to be retraced.
    for (size_t i = 0; i < n; ++i)
        edges.insert(key(corners[i], corners[(i + 1) % n]));
    std::vector<bool> retraced(n);
    for (size_t i = 0; i < n; ++i)
        retraced[i] = edges.count(key(corners[(i + 1) % n], corners[i])) != 0;
    return retraced;
}

// Shrinking along one axis is enough, since that alone can make a polygon thinner than the pixel
// grid.
bool Player::Shrunk() const
{
    return mDst.right - mDst.left < mSrc.right - mSrc.left || mDst.bottom - mDst.top < mSrc.bottom - mSrc.top;
}

// Drawn smaller than recorded, a polygon under two pixels across (a stroke's
// piece, mostly) falls between pixel centres and breaks into dashes.
bool Player::Thin(const std::vector<Point>& corners, const std::vector<bool>& retraced) const
{
    const double sx = double(mDst.right - mDst.left) / (mSrc.right - mSrc.left);
    const double sy = double(mDst.bottom - mDst.top) / (mSrc.bottom - mSrc.top);
    if (corners.size() < 2)
        return false;
    // Both sums are in destination pixels. A 100 by 1 strip has area 100 and perimeter 202, so its
    // width comes to about 0.99 and it counts as thin; a 10 by 10 square gives 200 / 40 = 5 and
    // does not.
    double area = 0, perimeter = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % corners.size()];
        // The cross products are signed and depend on the winding, hence the absolute value at the
        // end. Retraced edges need no test here because their two terms cancel.
        area += sx * sy * (double(a.h) * b.v - double(b.h) * a.v) / 2;
        // Joining edges outline nothing, and counting them would make a polygon of several parts
        // look thinner than it is.
        if (!retraced[i])
            perimeter += std::hypot(sx * (b.h - a.h), sy * (b.v - a.v));
    }
    // A strip's width is about twice its area over its perimeter.
    return perimeter > 0 && 2 * std::abs(area) / perimeter < 2;
}

// A thin polygon keeps a pixel's width, as a one-pixel pen never drops below
// a pixel: a strip (four corners) gets its middle line, anything else its edges.
// Only what the port can show is scanned, so the cost follows the visible pixels
// and the number of edges, not the polygon's extent.
void Player::DrawThinPoly(QDVerb verb, const MacPolygon& poly, const std::vector<Point>& corners,
                          const std::vector<bool>& retraced)
{
    const Rect limit = QDDrawingLimit(mPort);
    std::vector<QDSpanRegion> parts;
    // The ordinary interior is the first part, so the added lines can widen the shape but not take
    // pixels away from it. poly already holds mapped points, whereas corners are still in picture
    // coordinates and go through MapPoint in addLine. The count comes from mLastPoly because
    // polySize may have been capped.
    parts.push_back(QDScanSegments(QDPolygonSegments(poly.polyPoints, mLastPoly.size()), limit));
    auto addLine = [&](Point from, Point to) {
        parts.push_back(QDScanLine(MapPoint(from), MapPoint(to), Point{1, 1}, limit));
    };
    auto middle = [](Point a, Point b) { return Point{SInt16((a.v + b.v) / 2), SInt16((a.h + b.h) / 2)}; };
    auto length = [](Point a, Point b) { return std::hypot(double(b.h - a.h), double(b.v - a.v)); };
    // A retraced edge means the four corners do not bound a simple strip, so its edges are drawn
    // instead.
    const bool strip = corners.size() == 4 && std::find(retraced.begin(), retraced.end(), true) == retraced.end();
    if (strip) {
        // The strip's ends are the shorter pair of opposite sides.
        const Point* c = corners.data();
        // For corners (0,0), (100,0), (100,2), (0,2), given as h, v, the first pair of sides adds
        // up to 200 and the second to 4. The second pair is therefore the ends, and the line runs
        // from (100,1) to (0,1).
        if (length(c[0], c[1]) + length(c[2], c[3]) <= length(c[1], c[2]) + length(c[3], c[0]))
            addLine(middle(c[0], c[1]), middle(c[2], c[3]));
        else
            addLine(middle(c[1], c[2]), middle(c[3], c[0]));
    } else {
        for (size_t i = 0; i < corners.size(); ++i)
            if (!retraced[i])
                addLine(corners[i], corners[(i + 1) % corners.size()]);
    }
    StOwned<RgnHandle> rgn(NewRgn());
    if (!rgn.handle || QDSpanRegion::UnionOf(parts).ToHandle(rgn.handle) != noErr)
        return;
    // Frame does not arrive here: Draw tests for thinness with the other verbs only, since a frame
    // gets its width from the pen.
    switch (verb) {
    case QDVerb::Paint: PaintRgn(rgn.handle); break;
    case QDVerb::Erase: EraseRgn(rgn.handle); break;
    case QDVerb::Invert: InvertRgn(rgn.handle); break;
    case QDVerb::Fill: FillRgn(rgn.handle, &mFillPat); break;
    case QDVerb::Frame: break;
    }
}

void Player::ApplyPen()
{
    // Works on a copy, leaving mPenSize in picture units for the next call.
    Point size = mPenSize;
    ScalePt(&size, &mSrc, &mDst);
    mPort->pnSize = size;
}

bool Player::ReadRegion(QDSpanRegion& out)
{
    // The size word counts itself and the bounding box, 10 bytes together, so a size of 10 is a
    // plain rectangle and anything beyond is inversion data.
    UInt16 size;
    Rect box;
    if (!mReader.ReadU16(size) || size < 10 || !mReader.ReadRect(box))
        return false;
    const size_t dataBytes = size - 10u;
    if (dataBytes > mReader.Left())
        return false;
    // Fewer than two bytes cannot hold even one word of inversion data, so the box is the whole
    // region.
    if (dataBytes < 2) {
        mReader.Skip(dataBytes);
        out = QDSpanRegion(box);
        return true;
    }
    std::vector<SInt16> data(dataBytes / 2);
    // The results need no test because the data was checked against the bytes left. Reading word
    // by word converts from big-endian.
    for (SInt16& value : data)
        mReader.ReadS16(value);
    // An odd last byte is passed over so that the next opcode is read from the right position.
    mReader.Skip(dataBytes & 1);
    return QDSpanRegion::FromInversionData(data.data(), data.size(), out);
}

bool Player::ReadPoly(std::vector<Point>& out, Rect& box)
{
    // The size includes the 10 bytes of size word and box, then 4 bytes per point: 22 means three
    // points. A size of 10 gives an empty polygon, which Draw ignores.
    UInt16 size;
    if (!mReader.ReadU16(size) || size < 10 || !mReader.ReadRect(box))
        return false;
    const size_t dataBytes = size - 10u;
    if (dataBytes > mReader.Left())
        return false;
    out.resize(dataBytes / 4);
    for (Point& p : out)
        mReader.ReadPoint(p);
    mReader.Skip(dataBytes % 4);
    return true;
}

Player::Step Player::SkipWordLength()
{
    UInt16 length;
    if (!mReader.ReadU16(length))
        return Step::Bad;
    // The length does not include the length field itself.
    return Skip(length);
}

Player::Step Player::SkipLongLength()
{
    UInt32 length;
    if (!mReader.ReadU32(length))
        return Step::Bad;
    return Skip(length);
}

// FontName: the family number the picture uses and its name.
Player::Step Player::FontNameOp()
{
    UInt16 length;
    SInt16 oldNumber;
    UInt8 nameLength;
    // The length must cover at least the two-byte number and the name's length byte, which is
    // where the 3 comes from.
    if (!mReader.ReadU16(length) || length < 3 || length > mReader.Left() || !mReader.ReadS16(oldNumber)
        || !mReader.ReadU8(nameLength))
        return Step::Bad;
    if (nameLength > length - 3)
        return Step::Bad;
    Str255 name;
    // A Pascal string: the first byte is the length. One byte cannot exceed 255, so the name fits
    // in Str255.
    name[0] = nameLength;
    mReader.ReadBytes(name + 1, nameLength);
    mReader.Skip(length - 3u - nameLength);
    short number = 0;
    GetFNum(name, &number);
    // When the number stays 0 no pair is stored, and TxFont then uses the picture's own number.
    if (number != 0)
        mFontNumbers.emplace_back(oldNumber, number);
    return Step::Continue;
}

// Text: a place (absolute, or a step from the last text's place), a count and the bytes.
Player::Step Player::TextOp(UInt16 op)
{
    // The steps are unsigned bytes, so they move right and down by 0 to 255. They stay 0 for the
    // absolute form, which makes the addition below harmless there.
    UInt8 dh = 0, dv = 0;
    if (op == 0x0028) {
        if (!mReader.ReadPoint(mTextLoc))
            return Step::Bad;
    } else if ((op == 0x0029 && !mReader.ReadU8(dh)) || (op == 0x002A && !mReader.ReadU8(dv))
               || (op == 0x002B && (!mReader.ReadU8(dh) || !mReader.ReadU8(dv)))) {
        return Step::Bad;
    }
    mTextLoc.h = QDClampCoord(mTextLoc.h + dh);
    mTextLoc.v = QDClampCoord(mTextLoc.v + dv);
    UInt8 count;
    if (!mReader.ReadU8(count) || count > mReader.Left())
        return Step::Bad;
    const Point at = MapPoint(mTextLoc);
    // Later steps count from mTextLoc in picture units, not from the pen, which drawing text moves
    // on.
    MoveTo(at.h, at.v);
    if (!mFallbackText)
        DrawText(mReader.Here(), 0, count);
    // The bytes are consumed even when the text is suppressed, otherwise they would be read as
    // opcodes.
    mReader.Skip(count);
    return Step::Continue;
}

// Unicode text placed character by character, drawn at the picture's scale: its place mapped as
// points are (to the fraction), its size by the height's scale, its advances by the width's.
void Player::PlacedTextComment(const UInt8* data, size_t size)
{
    QDPlacedText text;
    // Data that cannot be decoded draws nothing and is no error; the caller passes over the
    // comment by its stated size either way.
    if (!QDDecodePlacedText(data, size, text))
        return;
    const double sx = double(mDst.right - mDst.left) / (mSrc.right - mSrc.left);
    const double sy = double(mDst.bottom - mDst.top) / (mSrc.bottom - mSrc.top);
    // Clamping before the multiplication keeps the result within the 16.16 range of Fixed, where
    // the conversion would otherwise overflow.
    auto fixed = [](double value) { return Fixed(std::clamp(value, -32767.0, 32767.0) * 65536.0); };
    // Computed in fractions rather than through MapPoint, which rounds to whole pixels. With
    // mDst.left 5, a source and origin at 0 and a scale of 0.5, a text.h of 20.0 becomes 15.0.
    text.h = fixed(mDst.left + (text.h / 65536.0 - mOriginH - mSrc.left) * sx);
    text.v = fixed(mDst.top + (text.v / 65536.0 - mOriginV - mSrc.top) * sy);
    text.size = fixed(text.size / 65536.0 * sy);
    for (Fixed& advance : text.advances)
        advance = fixed(advance / 65536.0 * sx);
    if (text.size > 0)
        DrawPlacedText(text);
}

// A PixPat: the 1-bit pattern stands in for colour patterns.
Player::Step Player::PixPat(Pattern& pat)
{
    UInt16 type;
    // The 1-bit form goes straight into the caller's pattern, so it is in place before the type is
    // looked at.
    if (!mReader.ReadU16(type) || !mReader.ReadBytes(pat.pat, 8))
        return Step::Bad;
    if (type == 2)
        return Skip(6); // dither pattern: an RGB colour
    if (type != 1)
        return Step::Continue;
    BitsImage image;
    return ReadBits(0x98, image) ? Step::Continue : Step::Bad;
}

bool Player::ReadColorTable(BitsImage& image)
{
    UInt32 seed;
    UInt16 flags, size;
    if (!mReader.ReadU32(seed) || !mReader.ReadU16(flags) || !mReader.ReadU16(size))
        return false;
    // The stored size is the highest index, one less than the number of entries: 255 means 256
    // colours.
    const size_t count = size_t(size) + 1;
    // Each entry takes 8 bytes. Testing this before the allocation also lets the reads in the loop
    // go unchecked.
    if (count > 256 || count * 8 > mReader.Left())
        return false;
    CTabHandle table = CTabHandle(NewHandleClear(Size(offsetof(ColorTable, ctTable) + count * sizeof(ColorSpec))));
    if (!table)
        return false;
    // Ownership passes to the image at once, so the table is freed with it even if a later field
    // turns out bad.
    image.table.Reset(table);
    // The reference points into a movable block; it holds because nothing in the loop allocates
    // handle memory.
    ColorTable& t = **table;
    t.ctSeed = SInt32(seed);
    t.ctFlags = SInt16(flags);
    t.ctSize = SInt16(size);
    for (size_t i = 0; i < count; ++i) {
        ColorSpec& spec = t.ctTable[i];
        mReader.ReadS16(spec.value);
        mReader.ReadU16(spec.rgb.red);
        mReader.ReadU16(spec.rgb.green);
        mReader.ReadU16(spec.rgb.blue);
    }
    return true;
}

// Works in three stages: choose how rows are stored, check the claimed size against the bytes
// left, then unpack each row into a scratch buffer and write it out in the pixel map's layout. On
// failure out may be partly filled, and the caller discards it.
bool Player::ReadPixelRows(UInt16 op, const BitsImage& image, SInt16 packType, SInt16 cmpCount, SInt32 srcRowBytes,
                           std::unique_ptr<UInt8[]>& out)
{
    const PixMap& pm = image.pm;
    const SInt32 width = pm.bounds.right - pm.bounds.left, height = pm.bounds.bottom - pm.bounds.top;
    // The top two bits of rowBytes are flags and not part of the length.
    const SInt32 outRowBytes = pm.rowBytes & 0x3FFF;
    const bool direct = op == 0x9A || op == 0x9B;
    const SInt16 depth = direct ? pm.pixelSize : (pm.rowBytes & 0x8000 ? pm.pixelSize : 1);
    const bool packedOp = op == 0x98 || op == 0x99 || direct;

    // How each row is stored.
    enum class RowForm { Plain, PackedBytes, PackedWords, Planar, RGB24 } form = RowForm::Plain;
    size_t unpackedSize = size_t(srcRowBytes);
    // Rows shorter than 8 bytes are stored unpacked even under the packed opcodes, so this test
    // must match how they were written.
    if (srcRowBytes >= 8 && packedOp) {
        if (!direct) {
            form = RowForm::PackedBytes;
        } else if (depth == 16) {
            form = packType == 1 ? RowForm::Plain : RowForm::PackedWords;
            if (form == RowForm::PackedWords)
                unpackedSize = size_t(width) * 2;
        } else {
            if (packType == 2) {
                form = RowForm::RGB24;
                unpackedSize = size_t(width) * 3;
            } else if (packType != 1) {
                form = RowForm::Planar;
                unpackedSize = size_t(width) * size_t(cmpCount);
            }
        }
    }
    const bool counted = form == RowForm::PackedBytes || form == RowForm::PackedWords || form == RowForm::Planar;
    // A packed row starts with its byte count. Rows of up to 250 bytes store it in one byte,
    // longer ones in two; choosing the wrong width would put every following row out of step.
    const size_t countBytes = counted ? (srcRowBytes > 250 ? 2 : 1) : 0;
    // Bound the memory by the bytes held: a packed run gives at most 128 units for 2 input bytes.
    const size_t minRowInput = counted ? countBytes + 2 * ((unpackedSize + 127) / 128) : unpackedSize;
    // Tested before the allocation, so an image whose height claims far more rows than the data
    // holds fails without taking the memory.
    if (size_t(height) * minRowInput > mReader.Left())
        return false;
    out = std::make_unique_for_overwrite<UInt8[]>(size_t(outRowBytes) * size_t(height));
    std::vector<UInt8> row(unpackedSize);
    for (SInt32 y = 0; y < height; ++y) {
        if (counted) {
            UInt16 count = 0;
            UInt8 count8;
            if (countBytes == 2) {
                if (!mReader.ReadU16(count))
                    return false;
            } else {
                if (!mReader.ReadU8(count8))
                    return false;
                count = count8;
            }
            if (count > mReader.Left())
                return false;
            const bool ok = QDUnpackBits(mReader.Here(), count, row.data(), row.size(), form == RowForm::PackedWords ? 2 : 1);
            // Advances by the stated count and not by what unpacking used, so padding after a row
            // does not shift the next one.
            mReader.Skip(count);
            if (!ok)
                return false;
        } else if (!mReader.ReadBytes(row.data(), row.size())) {
            return false;
        }
        UInt8* dst = out.get() + size_t(y) * size_t(outRowBytes);
        switch (form) {
        case RowForm::Plain:
        case RowForm::PackedBytes:
        case RowForm::PackedWords: {
            // An unpacked direct row may be longer than the output row, and its padding is dropped
            // here. A shorter one is filled up with zeros, because the output buffer starts
            // uninitialised.
            const size_t n = std::min(row.size(), size_t(outRowBytes));
            std::memcpy(dst, row.data(), n);
            std::memset(dst + n, 0, size_t(outRowBytes) - n);
            break;
        }
        case RowForm::RGB24:
            // Widens three bytes to four with the first one zero, matching the 32-bit pixels the
            // map announces. This writes width * 4 bytes, the full output row.
            for (SInt32 x = 0; x < width; ++x) {
                dst[4 * x] = 0;
                dst[4 * x + 1] = row[size_t(3 * x)];
                dst[4 * x + 2] = row[size_t(3 * x + 1)];
                dst[4 * x + 3] = row[size_t(3 * x + 2)];
            }
            break;
        case RowForm::Planar: {
            // Planes of one row: (alpha,) red, green, blue.
            const size_t first = cmpCount >= 4 ? size_t(width) * size_t(cmpCount - 3) : 0;
            // With width 10 and four components, first is 10: red starts at 10, green at 20 and
            // blue at 30, and the alpha plane is passed over. With three components red starts at
            // 0.
            for (SInt32 x = 0; x < width; ++x) {
                dst[4 * x] = 0;
                dst[4 * x + 1] = row[first + size_t(x)];
                dst[4 * x + 2] = row[first + size_t(width + x)];
                dst[4 * x + 3] = row[first + size_t(2 * width + x)];
            }
            break;
        }
        }
    }
    return true;
}

// Reads the fields strictly in stored order, since each position depends on the fields before it:
// map, colour table, rectangles, mode, mask region, then rows. The image may be half filled when
// this returns false, and the callers drop it then.
bool Player::ReadBits(UInt16 op, BitsImage& image)
{
    const bool direct = op == 0x9A || op == 0x9B;
    if (direct && !mReader.Skip(4))
        return false; // baseAddr
    UInt16 rowBytesField;
    Rect bounds;
    if (!mReader.ReadU16(rowBytesField) || !mReader.ReadRect(bounds))
        return false;
    // The high bit of rowBytes tells a PixMap from a BitMap: 0x8010 is a PixMap with 16 bytes per
    // row. Direct opcodes are PixMaps whatever the bit says.
    const bool isPixMap = direct || (rowBytesField & 0x8000);
    const SInt32 srcRowBytes = rowBytesField & 0x3FFF;
    SInt16 packType = 0, pixelSize = 1, cmpCount = 1;
    if (isPixMap) {
        SInt16 pmVersion, pixelType, cmpSize;
        UInt32 skip32;
        if (!mReader.ReadS16(pmVersion) || !mReader.ReadS16(packType) || !mReader.ReadU32(skip32)
            || !mReader.Skip(8) || !mReader.ReadS16(pixelType) || !mReader.ReadS16(pixelSize)
            || !mReader.ReadS16(cmpCount) || !mReader.ReadS16(cmpSize) || !mReader.Skip(12))
            return false;
    }
    // Direct pixels carry their colour themselves, so no table is stored for them.
    if (isPixMap && !direct && !ReadColorTable(image))
        return false;
    if (!mReader.ReadRect(image.srcRect) || !mReader.ReadRect(image.dstRect) || !mReader.ReadS16(image.mode))
        return false;
    if (op == 0x91 || op == 0x99 || op == 0x9B) {
        if (!ReadRegion(image.mask))
            return false;
        image.hasMask = true;
    }
    const SInt32 width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0)
        return false;
    // Rows are expanded to four bytes per pixel, so 24 bits are handled as 32 from here on.
    if (pixelSize == 24)
        pixelSize = 32;
    const bool validDepth = direct ? (pixelSize == 16 || pixelSize == 32)
                                   : (pixelSize == 1 || pixelSize == 2 || pixelSize == 4 || pixelSize == 8);
    // Component rows are read as red, green and blue planes, so with fewer than three the pixel
    // loop would read past the row buffer.
    if (!validDepth || (cmpCount < 3 && direct && pixelSize == 32 && packType != 1 && packType != 2)
        || cmpCount > 4 || cmpCount < 1)
        return false;
    // A row must have room for its pixels: 100 pixels of 8 bits need rowBytes of at least 100. The
    // 64-bit product cannot overflow for any width and depth accepted above.
    if (SInt64(width) * (pixelSize == 32 && packType == 2 ? 24 : pixelSize) > SInt64(srcRowBytes) * 8)
        return false;
    // Direct rows are rebuilt without padding, while indexed rows keep the source's row length.
    const SInt32 outRowBytes = direct ? width * (pixelSize / 8) : srcRowBytes;
    // A larger value would run into the flag bits of rowBytes: 4095 pixels of 32 bits take 16380
    // bytes and pass, 4096 take 16384 and do not.
    if (outRowBytes > 0x3FFF)
        return false;
    image.pm.rowBytes = SInt16((isPixMap ? 0x8000 : 0) | outRowBytes);
    image.pm.bounds = bounds;
    image.pm.pixelSize = pixelSize;
    image.pm.pixelType = direct ? 16 : 0;
    image.pm.cmpCount = direct ? 3 : 1;
    image.pm.pmTable = image.table.handle;
    if (!ReadPixelRows(op, image, packType, cmpCount, srcRowBytes, image.pixels))
        return false;
    // Set last, because ReadPixelRows allocates the buffer this points to.
    image.pm.baseAddr = reinterpret_cast<Ptr>(image.pixels.get());
    return true;
}

Player::Step Player::BitsOp(UInt16 op)
{
    BitsImage image;
    if (!ReadBits(op, image))
        return Step::Bad;
    RgnHandle mask = nullptr;
    // Declared outside the if so that the mask lives until CopyBits has used it.
    StOwned<RgnHandle> maskOwner;
    if (image.hasMask) {
        mask = NewRgn();
        if (!mask)
            return Step::Bad;
        maskOwner.Reset(mask);
        // CopyBits expects the mask in destination coordinates, while the picture stores it in its
        // own.
        MapRegion(image.mask);
        image.mask.ToHandle(mask);
    }
    SInt16 mode = image.mode;
    // The dither flag is taken off, leaving the plain transfer mode for CopyBits.
    if (mode & ditherCopy)
        mode = SInt16(mode & ~ditherCopy);
    // Only the destination is mapped; srcRect is in the coordinates of the image's own bounds.
    const Rect dst = MapBox(image.dstRect);
    CopyBits(reinterpret_cast<const BitMap*>(&image.pm), GetPortBitMapForCopyBits(mPort), &image.srcRect, &dst, mode,
             mask);
    return Step::Continue;
}

// CompressedQuickTime: an image the decompressor draws where the opcode's matrix puts it.
// Codecs without a decompressor here draw nothing; the picture goes on.
Player::Step Player::QuickTimeOp()
{
    UInt32 length;
    if (!mReader.ReadU32(length) || length > mReader.Left())
        return Step::Bad;
    QuickTimeImage image;
    if (ReadQuickTimeImage(mReader.Here(), length, image) == noErr) {
        SInt16 mode = image.mode;
        if (mode & ditherCopy)
            mode = SInt16(mode & ~ditherCopy);
        // Text is suppressed only after the image was really drawn. If drawing fails, the text
        // that follows appears in its place.
        mFallbackText = DrawImagePixels(image.pixels, MapBox(image.dstRect), mode, nullptr) == noErr;
    }
    // Reading the image worked on a pointer and did not move the reader, so the whole length is
    // passed over here, whether or not anything was drawn.
    return Skip(length);
}

// Draws the remembered shape of a family. The shape is mapped again on every call, so a repeat
// after an Origin opcode lands in its new place.
void Player::Draw(QDVerb verb, UInt16 family)
{
    const SInt16 patMode = mPort->pnMode;
    switch (family) {
    case kRect:
    case kRRect:
    case kOval:
    case kArc: {
        const Rect r = MapBox(mLastRect);
        Point oval = mOvalSize;
        // The corner ovals scale like lengths, without an offset. Arc angles are passed on as
        // recorded.
        ScalePt(&oval, &mSrc, &mDst);
        switch (verb) {
        case QDVerb::Frame:
            // Only framing uses the pen's size, so the other verbs do not set it.
            ApplyPen();
            if (family == kRect) FrameRect(&r);
            else if (family == kRRect) FrameRoundRect(&r, oval.h, oval.v);
            else if (family == kOval) FrameOval(&r);
            else FrameArc(&r, mArcStart, mArcAngle);
            break;
        case QDVerb::Paint:
            if (family == kRect) PaintRect(&r);
            else if (family == kRRect) PaintRoundRect(&r, oval.h, oval.v);
            else if (family == kOval) PaintOval(&r);
            else PaintArc(&r, mArcStart, mArcAngle);
            break;
        case QDVerb::Erase:
            if (family == kRect) EraseRect(&r);
            else if (family == kRRect) EraseRoundRect(&r, oval.h, oval.v);
            else if (family == kOval) EraseOval(&r);
            else EraseArc(&r, mArcStart, mArcAngle);
            break;
        case QDVerb::Invert:
            if (family == kRect) InvertRect(&r);
            else if (family == kRRect) InvertRoundRect(&r, oval.h, oval.v);
            else if (family == kOval) InvertOval(&r);
            else InvertArc(&r, mArcStart, mArcAngle);
            break;
        case QDVerb::Fill:
            if (family == kRect) FillRect(&r, &mFillPat);
            else if (family == kRRect) FillRoundRect(&r, oval.h, oval.v, &mFillPat);
            else if (family == kOval) FillOval(&r, &mFillPat);
            else FillArc(&r, mArcStart, mArcAngle, &mFillPat);
            break;
        }
        break;
    }
    case kPoly: {
        if (mLastPoly.empty())
            break;
        const Size size = Size(offsetof(MacPolygon, polyPoints) + mLastPoly.size() * sizeof(Point));
        StOwned<PolyHandle> poly(PolyHandle(NewHandle(size)));
        if (!poly.handle)
            break;
        MacPolygon& p = **poly.handle;
        // polySize has 16 bits, so a bigger polygon states 32767 while the handle still holds
        // every point.
        p.polySize = SInt16(std::min<Size>(size, 0x7FFF));
        p.polyBBox = MapBox(mLastPolyBox);
        for (size_t i = 0; i < mLastPoly.size(); ++i)
            p.polyPoints[i] = MapPoint(mLastPoly[i]);
        // A frame is drawn by a pen that has a width of its own, so the thin case matters just for
        // the filling verbs.
        if (verb != QDVerb::Frame && Shrunk()) {
            const std::vector<Point> corners = CornersOf(mLastPoly);
            const std::vector<bool> retraced = RetracedEdges(corners);
            if (Thin(corners, retraced)) {
                DrawThinPoly(verb, p, corners, retraced);
                break;
            }
        }
        switch (verb) {
        case QDVerb::Frame: ApplyPen(); FramePoly(poly.handle); break;
        case QDVerb::Paint: PaintPoly(poly.handle); break;
        case QDVerb::Erase: ErasePoly(poly.handle); break;
        case QDVerb::Invert: InvertPoly(poly.handle); break;
        case QDVerb::Fill: FillPoly(poly.handle, &mFillPat); break;
        }
        break;
    }
    case kRgn: {
        StOwned<RgnHandle> rgn(NewRgn());
        if (!rgn.handle)
            break;
        // A copy, because a later opcode may draw mLastRgn again and needs it unmapped.
        QDSpanRegion mapped = mLastRgn;
        MapRegion(mapped);
        mapped.ToHandle(rgn.handle);
        switch (verb) {
        case QDVerb::Frame: ApplyPen(); FrameRgn(rgn.handle); break;
        case QDVerb::Paint: PaintRgn(rgn.handle); break;
        case QDVerb::Erase: EraseRgn(rgn.handle); break;
        case QDVerb::Invert: InvertRgn(rgn.handle); break;
        case QDVerb::Fill: FillRgn(rgn.handle, &mFillPat); break;
        }
        break;
    }
    default:
        break;
    }
    mPort->pnMode = patMode;
}

Player::Step Player::ShapeOp(UInt16 op)
{
    // The opcode is three fields: 0x79 splits into family 0x70, the same-shape bit 0x08 and verb
    // 1, so it draws the last polygon again.
    const UInt16 family = op & 0xF0;
    const bool same = (op & 0x08) != 0;
    const UInt16 verbCode = op & 0x07;
    // A same-shape opcode before any shape finds an empty rectangle, polygon or region, the
    // members' initial values.
    if (!same) {
        if (family == kPoly) {
            if (!ReadPoly(mLastPoly, mLastPolyBox))
                return Step::Bad;
        } else if (family == kRgn) {
            if (!ReadRegion(mLastRgn))
                return Step::Bad;
        } else if (!mReader.ReadRect(mLastRect)) {
            return Step::Bad;
        }
    }
    // The angles follow in both forms, so they are read even when the rectangle is reused.
    if (family == kArc && (!mReader.ReadS16(mArcStart) || !mReader.ReadS16(mArcAngle)))
        return Step::Bad;
    // The cast relies on QDVerb listing its verbs in the order of the opcode's verb codes.
    if (verbCode <= 4)
        Draw(QDVerb(verbCode), family);
    return Step::Continue; // verbs 5 to 7 are reserved: their data is read, nothing is drawn
}

Player::Step Player::Opcode(UInt16 op)
{
    if ((op >= 0x20 && op <= 0x23) || (op >= 0x30 && op <= 0x9B))
        mFallbackText = false; // other drawing: the fallback is over
    if (op >= 0x30 && op <= 0x8F)
        return ShapeOp(op);
    switch (op) {
    case 0x0000: // NOP
    case 0x001E: // DefHilite
        return Step::Continue;
    case 0x001C: // HiliteMode: the next invert highlights
        LMSetHiliteMode(UInt8(LMGetHiliteMode() & ~(1u << hiliteBit)));
        return Step::Continue;
    case 0x0001: { // ClipRgn
        QDSpanRegion clip;
        if (!ReadRegion(clip))
            return Step::Bad;
        MapRegion(clip);
        clip.ToHandle(mPort->clipRgn);
        // Intersecting with the clip saved at the start keeps the picture inside what the caller
        // allowed. Using the saved clip and not the current one lets a later ClipRgn widen the
        // area again.
        SectRgn(mPort->clipRgn, mSavedClip, mPort->clipRgn);
        return Step::Continue;
    }
    case 0x0002: // BkPat
        return mReader.ReadBytes(mPort->bkPat.pat, 8) ? Step::Continue : Step::Bad;
    case 0x0003: { // TxFont, by its installed number when a FontName said which
        SInt16 font;
        if (!mReader.ReadS16(font))
            return Step::Bad;
        for (const auto& [pictureNumber, installed] : mFontNumbers)
            if (pictureNumber == font)
                font = installed;
        TextFont(font);
        return Step::Continue;
    }
    case 0x0005: { // TxMode
        SInt16 mode;
        if (!mReader.ReadS16(mode))
            return Step::Bad;
        TextMode(mode);
        return Step::Continue;
    }
    case 0x000D: { // TxSize, scaled with the picture
        SInt16 size;
        if (!mReader.ReadS16(size))
            return Step::Bad;
        if (size > 0) {
            // Doubling both sides and adding the source height rounds to nearest: size 9 from
            // height 100 to 50 gives (900 + 100) / 200 = 5. A size of 0 is left alone, as it asks
            // for the default size.
            const SInt64 scaled = (SInt64(size) * (mDst.bottom - mDst.top) * 2 + (mSrc.bottom - mSrc.top))
                / (2 * SInt64(mSrc.bottom - mSrc.top));
            size = SInt16(std::clamp<SInt64>(scaled, 1, 32767));
        }
        TextSize(size);
        return Step::Continue;
    }
    case 0x0015: case 0x0016: // PnLocHFrac, ChExtra
        return Skip(2);
    case 0x0004: { // TxFace
        UInt8 face;
        if (!mReader.ReadU8(face))
            return Step::Bad;
        TextFace(face);
        return Step::Continue;
    }
    case 0x0006: { // SpExtra
        UInt32 extra;
        if (!mReader.ReadU32(extra))
            return Step::Bad;
        SpaceExtra(Fixed(extra));
        return Step::Continue;
    }
    case 0x0007: // PnSize
        return mReader.ReadPoint(mPenSize) ? Step::Continue : Step::Bad;
    case 0x0008: { // PnMode
        SInt16 mode;
        if (!mReader.ReadS16(mode))
            return Step::Bad;
        mPort->pnMode = mode;
        return Step::Continue;
    }
    case 0x0009: // PnPat
        return mReader.ReadBytes(mPort->pnPat.pat, 8) ? Step::Continue : Step::Bad;
    case 0x000A: // FillPat
        return mReader.ReadBytes(mFillPat.pat, 8) ? Step::Continue : Step::Bad;
    case 0x000B: // OvSize
        return mReader.ReadPoint(mOvalSize) ? Step::Continue : Step::Bad;
    case 0x000C: { // Origin
        SInt16 dh, dv;
        if (!mReader.ReadS16(dh) || !mReader.ReadS16(dv))
            return Step::Bad;
        // The shifts are relative to the origin so far, so they add up.
        mOriginH += dh;
        mOriginV += dv;
        return Step::Continue;
    }
    case 0x000E: case 0x000F: { // FgColor, BkColor: classic colour constants
        UInt32 color;
        if (!mReader.ReadU32(color))
            return Step::Bad;
        if (op == 0x000E)
            ForeColor(long(color));
        else
            BackColor(long(color));
        return Step::Continue;
    }
    case 0x0010: // TxRatio
        return Skip(8);
    case 0x0011: // Version
        return Skip(mVersion2 ? 2 : 1);
    case 0x0012: // BkPixPat
        return PixPat(mPort->bkPat);
    case 0x0013: // PnPixPat
        return PixPat(mPort->pnPat);
    case 0x0014: // FillPixPat
        return PixPat(mFillPat);
    case 0x001A: case 0x001B: case 0x001D: { // RGBFgCol, RGBBkCol, HiliteColor
        RGBColor c;
        if (!mReader.ReadU16(c.red) || !mReader.ReadU16(c.green) || !mReader.ReadU16(c.blue))
            return Step::Bad;
        if (op == 0x001A)
            RGBForeColor(&c);
        else if (op == 0x001B)
            RGBBackColor(&c);
        else
            LMSetHiliteRGB(&c);
        return Step::Continue;
    }
    case 0x001F: // OpColor
        return Skip(6);
    case 0x0020: case 0x0021: case 0x0022: case 0x0023: { // Line, LineFrom, ShortLine, ShortLineFrom
        // The From forms store no start and continue from the last line's end.
        Point to = mPenLoc;
        if ((op == 0x0020 || op == 0x0022) && !mReader.ReadPoint(mPenLoc))
            return Step::Bad;
        if (op == 0x0020 || op == 0x0021) {
            if (!mReader.ReadPoint(to))
                return Step::Bad;
        } else {
            UInt8 dh, dv;
            if (!mReader.ReadU8(dh) || !mReader.ReadU8(dv))
                return Step::Bad;
            // These steps are signed, unlike those of text: a byte of 0xFE moves by -2.
            to = Point{SInt16(mPenLoc.v + SInt8(dv)), SInt16(mPenLoc.h + SInt8(dh))};
        }
        // LineTo takes its width from the port, so the scaled size must be set before it is
        // called.
        ApplyPen();
        const Point from = MapPoint(mPenLoc), end = MapPoint(to);
        MoveTo(from.h, from.v);
        LineTo(end.h, end.v);
        // The unmapped end is kept, so a chain of lines does not gather rounding errors.
        mPenLoc = to;
        return Step::Continue;
    }
    case 0x0028: case 0x0029: case 0x002A: case 0x002B: // LongText, DHText, DVText, DHDVText
        return TextOp(op);
    case 0x002C: // FontName
        return FontNameOp();
    case 0x0090: case 0x0091: case 0x0098: case 0x0099: case 0x009A: case 0x009B:
        return BitsOp(op);
    case 0x00A0: // ShortComment
        return Skip(2);
    case 0x00A1: { // LongComment
        UInt16 kind, size;
        if (!mReader.ReadU16(kind) || !mReader.ReadU16(size) || size > mReader.Left())
            return Step::Bad;
        // This is the one comment kind with a visible effect; others are passed over.
        if (SInt16(kind) == kQDPlacedTextComment)
            PlacedTextComment(mReader.Here(), size);
        return Skip(size);
    }
    case 0x00FF: // OpEndPic
        return Step::End;
    case 0x0C00: // HeaderOp
        // Play has already looked into this header, so the walk just steps past it.
        return Skip(24);
    default:
        break;
    }
    if (!mVersion2)
        return Step::Bad; // version 1 has no other opcodes
    // The rest, by the sizes the opcode table reserves for them.
    if (op == 0x0017 || op == 0x0018 || op == 0x0019)
        return Step::Continue;
    if ((op >= 0x0024 && op <= 0x0027) || (op >= 0x002C && op <= 0x002F) || (op >= 0x0092 && op <= 0x0097)
        || (op >= 0x009C && op <= 0x009F) || (op >= 0x00A2 && op <= 0x00AF))
        return SkipWordLength();
    if (op >= 0x00B0 && op <= 0x00CF)
        return Step::Continue;
    if (op >= 0x00D0 && op <= 0x00FE)
        return SkipLongLength();
    // The high byte gives the number of data words: 0x0150 carries 2 bytes, 0x7F00 carries 254.
    if (op >= 0x0100 && op <= 0x7FFF)
        return Skip(size_t(op >> 8) * 2);
    if (op >= 0x8000 && op <= 0x80FF)
        return Step::Continue;
    if (op == 0x8200)
        return QuickTimeOp();
    // 0x8100 to 0xFFFF: a 32-bit length, then the data.
    return SkipLongLength();
}

OSErr Player::Play()
{
    Rect frame;
    // The first two bytes, the picture's size field, are passed over, and the real amount of data
    // sets the limit instead.
    if (!mReader.Skip(2) || !mReader.ReadRect(frame))
        return pictureDataErr;
    mSrc = frame;
    // Version: 0x11 0x01 (one-byte opcodes) or 0x0011 0x02FF.
    UInt8 first, second;
    if (!mReader.ReadU8(first) || !mReader.ReadU8(second))
        return pictureDataErr;
    if (first == 0x11 && second == 0x01) {
        mVersion2 = false;
    } else if (first == 0x00 && second == 0x11) {
        UInt16 version;
        if (!mReader.ReadU16(version) || version != 0x02FF)
            return pictureDataErr;
        mVersion2 = true;
        // An extended header gives the source rectangle the opcodes use.
        if (mReader.Left() >= 28 && mReader.Here()[0] == 0x0C && mReader.Here()[1] == 0x00) {
            // A second reader looks ahead, so the main one stays before the header and the loop
            // meets it as an ordinary opcode. If any test fails, the frame remains the source
            // rectangle.
            QDBigEndianReader peek(mReader.Here(), mReader.Left());
            SInt16 version2;
            Rect srcRect;
            peek.Skip(2);
            if (peek.ReadS16(version2) && version2 == -2 && peek.Skip(10) && peek.ReadRect(srcRect)
                && srcRect.right > srcRect.left && srcRect.bottom > srcRect.top)
                mSrc = srcRect;
        }
    } else {
        return pictureDataErr;
    }
    // Every scale divides by these sides, so an empty source has to be refused before any opcode
    // runs.
    if (mSrc.right <= mSrc.left || mSrc.bottom <= mSrc.top)
        return pictureDataErr;

    // Taken only once the header has proved good. It is a member, so the port is restored when the
    // Player is destroyed, whichever way Play returns.
    mSaved = std::make_unique<SavedPortState>(mPort);
    mSavedClip = mSaved->clip;
    if (!mSavedClip)
        return memFullErr;
    // A picture starts from known settings, so what the caller had set does not leak into it.
    // PenNormal acts on the current port, which is the one DrawPicture passes in.
    PenNormal();
    // Text starts in the system font at the default size, plain, srcOr.
    mPort->txFont = 0;
    mPort->txFace = 0;
    mPort->txSize = 0;
    mPort->txMode = srcOr;
    mPort->spExtra = 0;
    mPort->rgbFgColor = RGBColor{0, 0, 0};
    mPort->rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    GetQDGlobalsWhite(&mPort->bkPat);

    // Every opcode consumes at least its own bytes, so the walk ends with the data.
    while (true) {
        UInt16 op;
        if (mVersion2) {
            // Version 2 opcodes start at even offsets. LongText with 4 characters takes 2 + 4 + 1
            // + 4 = 11 bytes, so one filler byte follows it.
            if (mReader.Position() & 1)
                mReader.Skip(1);
            if (!mReader.ReadU16(op))
                break;
        } else {
            UInt8 op8;
            if (!mReader.ReadU8(op8))
                break;
            op = op8;
        }
        const Step step = Opcode(op);
        if (step == Step::End)
            return noErr;
        if (step == Step::Bad)
            return pictureDataErr;
    }
    return pictureDataErr; // no OpEndPic: cut short
}

} // namespace

void DrawPicture(PicHandle myPicture, const Rect* dstRect)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || !myPicture || !*myPicture || !dstRect) {
        QDSetError(paramErr);
        return;
    }
    const Size size = GetHandleSize(Handle(myPicture));
    // A copy keeps playback safe from drawing that records into this very handle.
    std::vector<UInt8> data(reinterpret_cast<const UInt8*>(*myPicture), reinterpret_cast<const UInt8*>(*myPicture) + size);
    // The player reads from data without owning it, so data must be declared first and outlive it.
    Player player(port, data.data(), data.size(), *dstRect);
    // The result is stored even when it is noErr, which replaces the error of an earlier call.
    QDSetError(player.Play());
}

Rect* QDGetPictureBounds(PicHandle picH, Rect* outRect)
{
    if (!outRect)
        return outRect;
    *outRect = Rect{0, 0, 0, 0};
    // A handle too small for the fixed part of a picture leaves the empty rectangle set above.
    if (!picH || !*picH || GetHandleSize(Handle(picH)) < Size(sizeof(Picture)))
        return outRect;
    // The frame lies behind the two-byte size field and is big-endian, so it goes through the
    // reader rather than the struct.
    QDBigEndianReader reader(reinterpret_cast<const UInt8*>(*picH) + 2, 8);
    reader.ReadRect(*outRect);
    return outRect;
}
