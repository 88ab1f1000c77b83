/*
 * Turns drawing on a port into a version 2 PICT byte stream. OpenCPicture puts the header in a new
 * handle and hangs a Recorder off the port's picSave; from then until ClosePicture, the QDRecord
 * calls and PicComment append opcodes to that Recorder's byte buffer. Calls that draw go through
 * Sync first, so changed port state precedes the opcode that depends on it. ClosePicture joins the
 * buffer to the header and frees the Recorder, while QDAbandonRecording frees it without joining.
 * On a port with no recording, the recording calls return without effect.
 */
#include "toolbox/quickdraw/QDPictRecorder.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDBigEndian.h"
#include "toolbox/quickdraw/QDOutline.h"
#include "toolbox/quickdraw/QDPackBits.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDPlacedText.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDSpanRegion.h"
#include "toolbox/quickdraw/QDState.h"
#include "toolbox/fonts/Fonts.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// PICT opcodes (Inside Macintosh: Imaging With QuickDraw, appendix A).
constexpr UInt16 kOpTxFont = 0x0003, kOpTxFace = 0x0004, kOpTxMode = 0x0005, kOpSpExtra = 0x0006,
                 kOpTxSize = 0x000D, kOpLongText = 0x0028, kOpDHText = 0x0029, kOpDVText = 0x002A,
                 kOpDHDVText = 0x002B, kOpFontName = 0x002C;
constexpr UInt16 kOpClip = 0x0001, kOpBkPat = 0x0002, kOpPnSize = 0x0007, kOpPnMode = 0x0008, kOpPnPat = 0x0009,
                 kOpFillPat = 0x000A, kOpOvSize = 0x000B, kOpOrigin = 0x000C, kOpVersion = 0x0011,
                 kOpRGBFgCol = 0x001A, kOpRGBBkCol = 0x001B, kOpLine = 0x0020, kOpPackBitsRect = 0x0098,
                 kOpPackBitsRgn = 0x0099, kOpDirectBitsRect = 0x009A, kOpDirectBitsRgn = 0x009B,
                 kOpShortComment = 0x00A0, kOpLongComment = 0x00A1, kOpEndPic = 0x00FF, kOpHeader = 0x0C00;

// What the picture has been told so far; only changes are written.
struct Recorder {
    // The handle OpenCPicture returned to its caller. It holds just the header until ClosePicture,
    // and deleting the Recorder does not dispose of it.
    PicHandle picture = nullptr;
    std::vector<UInt8> ops;
    // Set by the first Sync, which writes its state even where it equals the defaults below. If
    // that first Sync skips the pen, the pen fields are only ever compared with these defaults, so
    // they must match what playback starts with.
    bool stateWritten = false;
    Point pnSize{1, 1};
    SInt16 pnMode = patCopy;
    Pattern pnPat{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    Pattern bkPat{{0, 0, 0, 0, 0, 0, 0, 0}};
    // Written on difference alone, even the first time, so a first fill with this solid pattern
    // emits no pattern opcode. The oval size works the same way.
    Pattern fillPat{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    RGBColor fg{0, 0, 0};
    RGBColor bk{0xFFFF, 0xFFFF, 0xFFFF};
    Point ovSize{0, 0};
    std::vector<UInt8> clip; // the recorded clip region's bytes
    // Text state as playback starts it: system font, default size, plain, srcOr.
    SInt16 txFont = 0, txFace = 0, txSize = 0, txMode = srcOr;
    Fixed spExtra = 0;
    // Where the last recorded text began, not where it ended; the short text opcodes store offsets
    // from here.
    Point textLoc{0, 0};
    // Font numbers whose names are already in the picture, so that each name is written once.
    std::vector<SInt16> namedFonts;
};

// The picSave handle holds the bytes of a pointer, not the Recorder itself, hence the copy out. A
// null port, an unset picSave or an emptied handle gives null, which callers take as "not
// recording".
Recorder* RecorderOf(CGrafPtr port)
{
    if (!port || !port->picSave || !*port->picSave)
        return nullptr;
    Recorder* recorder;
    std::memcpy(&recorder, *port->picSave, sizeof recorder);
    return recorder;
}

// Version 2 opcodes are words on even offsets, so odd-length data before one, such as a face byte
// or a text run, needs padding first. The header is 40 bytes, so an even offset in the buffer
// stays even in the finished picture.
void Op(QDBigEndianWriter& w, UInt16 op)
{
    w.Align();
    w.U16(op);
}

void WriteRegion(QDBigEndianWriter& w, const QDSpanRegion& region)
{
    // The size word counts itself, the 8-byte box and 2 bytes per inversion value: 10 with no
    // values, 30 with ten.
    const std::vector<SInt16> data = region.InversionData();
    const size_t size = 10 + data.size() * 2;
    // The size must stay positive as a signed 16-bit word, which leaves room for 16378 values.
    if (size > 0x7FFF) {
        // Too big for a PICT region: its bounding box stands in.
        w.U16(10);
        w.Box(region.Bounds());
        return;
    }
    w.U16(UInt16(size));
    w.Box(region.Bounds());
    for (SInt16 value : data)
        w.U16(UInt16(value));
}

bool SamePattern(const Pattern& a, const Pattern& b)
{
    return std::memcmp(a.pat, b.pat, 8) == 0;
}

bool SameColor(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Writes the port state that differs from what the picture holds.
void Sync(Recorder& r, CGrafPtr port, bool pen)
{
    QDBigEndianWriter w(r.ops);
    const bool all = !r.stateWritten;
    r.stateWritten = true;
    {
        // The clip is encoded into a scratch buffer so that it can be compared byte for byte with
        // the last one written; an unchanged clip then costs nothing in the picture.
        std::vector<UInt8> clip;
        QDBigEndianWriter cw(clip);
        QDSpanRegion region;
        QDSpanRegion::FromHandle(port->clipRgn, region);
        WriteRegion(cw, region);
        if (all || clip != r.clip) {
            Op(w, kOpClip);
            w.Bytes(clip.data(), clip.size());
            r.clip.swap(clip);
        }
    }
    if (all || !SameColor(r.fg, port->rgbFgColor)) {
        Op(w, kOpRGBFgCol);
        w.U16(port->rgbFgColor.red);
        w.U16(port->rgbFgColor.green);
        w.U16(port->rgbFgColor.blue);
        r.fg = port->rgbFgColor;
    }
    if (all || !SameColor(r.bk, port->rgbBkColor)) {
        Op(w, kOpRGBBkCol);
        w.U16(port->rgbBkColor.red);
        w.U16(port->rgbBkColor.green);
        w.U16(port->rgbBkColor.blue);
        r.bk = port->rgbBkColor;
    }
    if (all || !SamePattern(r.bkPat, port->bkPat)) {
        Op(w, kOpBkPat);
        w.Bytes(port->bkPat.pat, 8);
        r.bkPat = port->bkPat;
    }
    // The recorded pen fields are left alone here, so pen changes made meanwhile are still noticed
    // by the next call that passes true.
    if (!pen)
        return;
    if (all || r.pnSize.h != port->pnSize.h || r.pnSize.v != port->pnSize.v) {
        Op(w, kOpPnSize);
        w.Pt(port->pnSize);
        r.pnSize = port->pnSize;
    }
    if (all || r.pnMode != port->pnMode) {
        Op(w, kOpPnMode);
        w.U16(UInt16(port->pnMode));
        r.pnMode = port->pnMode;
    }
    if (all || !SamePattern(r.pnPat, port->pnPat)) {
        Op(w, kOpPnPat);
        w.Bytes(port->pnPat.pat, 8);
        r.pnPat = port->pnPat;
    }
}

// Writes the pixel map fields that follow baseAddr. The high bit of the rowBytes word marks a
// pixel map rather than a plain bitmap, so rowBytes itself must fit in the bits below it.
void WritePixMapRecord(QDBigEndianWriter& w, SInt16 rowBytes, const Rect& bounds, SInt16 packType, SInt16 pixelSize)
{
    const bool direct = pixelSize > 8;
    w.U16(UInt16(0x8000 | rowBytes));
    w.Box(bounds);
    w.U16(0);                          // pmVersion
    w.U16(UInt16(packType));
    w.U32(0);                          // packSize
    w.U32(72u << 16);                  // hRes
    w.U32(72u << 16);                  // vRes
    w.U16(direct ? 16 : 0);            // pixelType: RGBDirect or chunky
    w.U16(UInt16(pixelSize));
    w.U16(direct ? 3 : 1);             // cmpCount
    w.U16(direct ? 8 : UInt16(pixelSize)); // cmpSize
    w.U32(0);                          // planeBytes
    w.U32(0);                          // pmTable
    w.U32(0);                          // pmReserved
}

void WriteRow(QDBigEndianWriter& w, const std::vector<UInt8>& row, SInt32 rowBytes, bool packed)
{
    if (!packed) {
        w.Bytes(row.data(), row.size());
        return;
    }
    std::vector<UInt8> packedRow;
    QDPackBits(row.data(), row.size(), packedRow);
    // The width of the count depends on the unpacked row length, because a reader knows that
    // before it reads the row. A byte is enough up to 250: PackBits adds about one byte per 128
    // literals, so 250 bytes grow to 252 at worst.
    if (rowBytes > 250)
        w.U16(UInt16(packedRow.size()));
    else
        w.U8(UInt8(packedRow.size()));
    w.Bytes(packedRow.data(), packedRow.size());
}

} // namespace

PicHandle OpenCPicture(const OpenCPicParams* header)
{
    CGrafPtr port = QDCurrentPort();
    // A port holds one recording at a time: opening a second before the first is closed returns
    // null and leaves the first running.
    if (!port || !header || port->picSave)
        return nullptr;
    // A zero or negative resolution falls back to 72 dpi, which also keeps the division below from
    // dividing by zero.
    const Fixed hRes = header->hRes > 0 ? header->hRes : (72 << 16);
    const Fixed vRes = header->vRes > 0 ? header->vRes : (72 << 16);
    // The frame is the source rectangle at 72 dpi.
    const Rect& src = header->srcRect;
    // At 144 dpi a coordinate of 200 becomes 200 * 72 / 144 = 100. The product needs 64 bits,
    // since values above 455 times 72 << 16 overflow a signed 32-bit integer.
    auto at72 = [](SInt16 value, Fixed res) { return QDClampCoord(SInt32((SInt64(value) * (72 << 16)) / res)); };
    const Rect frame{at72(src.top, vRes), at72(src.left, hRes), at72(src.bottom, vRes), at72(src.right, hRes)};

    std::vector<UInt8> head;
    QDBigEndianWriter w(head);
    // Placeholder for the picture size, which ClosePicture fills in.
    w.U16(0);
    w.Box(frame);
    w.U16(kOpVersion);
    w.U16(0x02FF);
    w.U16(kOpHeader);
    w.U16(0xFFFE); // extended version 2
    w.U16(0);
    w.U32(UInt32(hRes));
    w.U32(UInt32(vRes));
    // The header keeps the unscaled source rectangle next to its resolutions, while the frame
    // above holds the scaled one.
    w.Box(src);
    w.U32(0);
    PicHandle picture = PicHandle(NewHandle(Size(head.size())));
    Handle save = NewHandle(sizeof(Recorder*));
    // Both handles must exist before the port is touched; if one is missing the other is released,
    // so failure leaves neither a leak nor a half-open recording.
    if (!picture || !save) {
        if (picture)
            DisposeHandle(Handle(picture));
        if (save)
            DisposeHandle(save);
        return nullptr;
    }
    std::memcpy(*picture, head.data(), head.size());
    Recorder* recorder = new Recorder;
    recorder->picture = picture;
    std::memcpy(*save, &recorder, sizeof recorder);
    // From here on RecorderOf finds the recorder and drawing on this port is recorded.
    port->picSave = save;
    return picture;
}

PicHandle OpenPicture(const Rect* picFrame)
{
    if (!picFrame)
        return nullptr;
    // Source and target are both 72 dpi, so scaling leaves the coordinates as they are.
    const OpenCPicParams params{*picFrame, 72 << 16, 72 << 16, -2, 0, 0};
    return OpenCPicture(&params);
}

void ClosePicture()
{
    CGrafPtr port = QDCurrentPort();
    Recorder* recorder = RecorderOf(port);
    if (!recorder)
        return;
    QDBigEndianWriter w(recorder->ops);
    Op(w, kOpEndPic);
    PicHandle picture = recorder->picture;
    // Taken before the resize, because it is also the offset at which the opcodes are copied in.
    const Size headSize = GetHandleSize(Handle(picture));
    const Size total = headSize + Size(recorder->ops.size());
    SetHandleSize(Handle(picture), total);
    if (MemError() == noErr) {
        std::memcpy(reinterpret_cast<char*>(*picture) + headSize, recorder->ops.data(), recorder->ops.size());
        UInt8* bytes = reinterpret_cast<UInt8*>(*picture);
        // The size word holds only the low 16 bits: a picture of 70000 bytes (0x11170) stores
        // 0x1170. For large pictures the handle's size gives the real length.
        bytes[0] = UInt8(total >> 8);
        bytes[1] = UInt8(total);
    } else {
        QDSetError(MemError());
    }
    // Runs whether or not the resize worked, so recording ends either way. After a failed resize
    // the caller's picture still holds only its header.
    delete recorder;
    DisposeHandle(port->picSave);
    port->picSave = nullptr;
}

// Call this only once recording has ended: the recorder keeps the same handle, and ClosePicture
// resizes it.
void KillPicture(PicHandle myPicture)
{
    if (myPicture)
        DisposeHandle(Handle(myPicture));
}

// Drops the collected opcodes and stops recording. The picture handle stays with whoever opened
// it, still holding just the header.
void QDAbandonRecording(CGrafPtr port)
{
    if (Recorder* recorder = RecorderOf(port)) {
        delete recorder;
        DisposeHandle(port->picSave);
        port->picSave = nullptr;
    }
}

void PicComment(short kind, short dataSize, Handle dataHandle)
{
    Recorder* recorder = RecorderOf(QDCurrentPort());
    if (!recorder)
        return;
    QDBigEndianWriter w(recorder->ops);
    const Size available = dataHandle ? GetHandleSize(dataHandle) : 0;
    // Without usable data, or when the handle is shorter than dataSize claims, only the kind is
    // recorded, so the copy below cannot run past the handle's end.
    if (dataSize <= 0 || !dataHandle || available < dataSize) {
        Op(w, kOpShortComment);
        w.U16(UInt16(kind));
        return;
    }
    Op(w, kOpLongComment);
    w.U16(UInt16(kind));
    w.U16(UInt16(dataSize));
    w.Bytes(*dataHandle, size_t(dataSize));
}

void QDRecordLine(CGrafPtr port, Point from, Point to)
{
    Recorder* recorder = RecorderOf(port);
    if (!recorder)
        return;
    // Lines are drawn with the pen, so its size, mode and pattern must be current in the picture.
    Sync(*recorder, port, true);
    QDBigEndianWriter w(recorder->ops);
    Op(w, kOpLine);
    w.Pt(from);
    w.Pt(to);
}

void QDRecordOrigin(CGrafPtr port, SInt16 dh, SInt16 dv)
{
    Recorder* recorder = RecorderOf(port);
    if (!recorder)
        return;
    QDBigEndianWriter w(recorder->ops);
    // Records a relative move. The casts keep the two's complement bits, so a dh of -5 is stored
    // as 0xFFFB.
    Op(w, kOpOrigin);
    w.U16(UInt16(dh));
    w.U16(UInt16(dv));
}

void QDRecordShape(CGrafPtr port, QDVerb verb, const QDShapeRecord& shape, const Pattern* fillPat)
{
    Recorder* recorder = RecorderOf(port);
    if (!recorder)
        return;
    // Only framing and painting use the pen; other verbs leave pen changes for a later call to
    // write.
    Sync(*recorder, port, verb == QDVerb::Frame || verb == QDVerb::Paint);
    QDBigEndianWriter w(recorder->ops);
    if (verb == QDVerb::Fill && fillPat && !SamePattern(recorder->fillPat, *fillPat)) {
        Op(w, kOpFillPat);
        w.Bytes(fillPat->pat, 8);
        recorder->fillPat = *fillPat;
    }
    // The verb is added to the shape's base opcode, so QDVerb's values must follow the PICT order:
    // frame, paint, erase, invert, fill. A filled rectangle is thus 0x30 + 4 = 0x34.
    const UInt16 verbCode = UInt16(verb);
    switch (shape.kind) {
    case QDShapeRecord::Kind::Rect:
        Op(w, UInt16(0x30 + verbCode));
        w.Box(shape.rect);
        break;
    case QDShapeRecord::Kind::RRect:
        // The oval size has its own opcode and must come before the round rectangle that uses it.
        if (recorder->ovSize.h != shape.ovalSize.h || recorder->ovSize.v != shape.ovalSize.v) {
            Op(w, kOpOvSize);
            w.Pt(shape.ovalSize);
            recorder->ovSize = shape.ovalSize;
        }
        Op(w, UInt16(0x40 + verbCode));
        w.Box(shape.rect);
        break;
    case QDShapeRecord::Kind::Oval:
        Op(w, UInt16(0x50 + verbCode));
        w.Box(shape.rect);
        break;
    case QDShapeRecord::Kind::Arc:
        Op(w, UInt16(0x60 + verbCode));
        w.Box(shape.rect);
        w.U16(UInt16(shape.startAngle));
        w.U16(UInt16(shape.arcAngle));
        break;
    case QDShapeRecord::Kind::Poly: {
        const std::vector<Point> points = QDPolyPoints(shape.poly);
        // Size word, box and 4 bytes per point: four points give 26. A polygon over the signed
        // 16-bit limit is left out, unlike a region, which shrinks to its box.
        const size_t size = 10 + points.size() * 4;
        if (size > 0x7FFF)
            return;
        Op(w, UInt16(0x70 + verbCode));
        w.U16(UInt16(size));
        w.Box(shape.rect);
        for (const Point& pt : points)
            w.Pt(pt);
        break;
    }
    case QDShapeRecord::Kind::Rgn: {
        QDSpanRegion region;
        QDSpanRegion::FromHandle(shape.rgn, region);
        Op(w, UInt16(0x80 + verbCode));
        WriteRegion(w, region);
        break;
    }
    }
}

void QDRecordText(CGrafPtr port, Point location, const UInt8* text, SInt16 count)
{
    Recorder* recorder = RecorderOf(port);
    if (!recorder || !text || count <= 0)
        return;
    Recorder& r = *recorder;
    Sync(r, port, false);
    QDBigEndianWriter w(r.ops);
    // Text state is never forced out by the first Sync; it is written only where it differs from
    // the playback defaults in Recorder.
    if (port->txFont != r.txFont) {
        // The family's name goes first, so playback finds the font wherever its number differs.
        if (std::find(r.namedFonts.begin(), r.namedFonts.end(), port->txFont) == r.namedFonts.end()) {
            Str255 name;
            GetFontName(port->txFont, name);
            if (name[0] > 0) {
                Op(w, kOpFontName);
                // The length covers the font number (2), the name's length byte (1) and its
                // characters: a six-letter name gives 9.
                w.U16(UInt16(3 + name[0]));
                w.U16(UInt16(port->txFont));
                w.Bytes(name, size_t(name[0]) + 1);
                r.namedFonts.push_back(port->txFont);
            }
        }
        Op(w, kOpTxFont);
        w.U16(UInt16(port->txFont));
        r.txFont = port->txFont;
    }
    if (port->txFace != r.txFace) {
        Op(w, kOpTxFace);
        w.U8(UInt8(port->txFace));
        r.txFace = port->txFace;
    }
    if (port->txSize != r.txSize) {
        Op(w, kOpTxSize);
        w.U16(UInt16(port->txSize));
        r.txSize = port->txSize;
    }
    if (port->txMode != r.txMode) {
        Op(w, kOpTxMode);
        w.U16(UInt16(port->txMode));
        r.txMode = port->txMode;
    }
    if (port->spExtra != r.spExtra) {
        Op(w, kOpSpExtra);
        w.U32(UInt32(port->spExtra));
        r.spExtra = port->spExtra;
    }
    // One opcode holds at most 255 bytes: callers hand longer text over in pieces.
    const SInt32 dh = SInt32(location.h) - r.textLoc.h, dv = SInt32(location.v) - r.textLoc.v;
    const UInt8 length = UInt8(std::min<SInt16>(count, 255));
    // Picks the shortest opcode whose unsigned byte offsets can reach the new place. After text at
    // h 10, v 20, text at h 10, v 32 has dh 0 and dv 12 and takes the vertical form; text at h 5,
    // v 32 has dh -5 and needs the full location.
    if (dv == 0 && dh >= 0 && dh <= 255) {
        Op(w, kOpDHText);
        w.U8(UInt8(dh));
    } else if (dh == 0 && dv >= 0 && dv <= 255) {
        Op(w, kOpDVText);
        w.U8(UInt8(dv));
    } else if (dh >= 0 && dh <= 255 && dv >= 0 && dv <= 255) {
        Op(w, kOpDHDVText);
        w.U8(UInt8(dh));
        w.U8(UInt8(dv));
    } else {
        Op(w, kOpLongText);
        w.Pt(location);
    }
    w.U8(length);
    w.Bytes(text, length);
    // Must be updated after each form, the long one included, or the next offset would start from
    // the wrong place.
    r.textLoc = location;
}

void QDRecordPlacedText(CGrafPtr port, const QDPlacedText& text)
{
    Recorder* recorder = RecorderOf(port);
    if (!recorder || text.text.empty())
        return;
    const std::vector<UInt8> data = QDEncodePlacedText(text);
    if (data.size() > 0x7FFF)
        return; // kQDMostPlacedCharacters keeps it below
    // Comes after the size check, so text that is left out writes no state either. Only clip,
    // colours and background pattern are synced here.
    Sync(*recorder, port, false);
    QDBigEndianWriter w(recorder->ops);
    // Stored as a picture comment, which readers that do not know the kind pass over.
    Op(w, kOpLongComment);
    w.U16(UInt16(kQDPlacedTextComment));
    w.U16(UInt16(data.size()));
    w.Bytes(data.data(), data.size());
}

// Records a copy as state, pixel map, colour table if indexed, rectangles, mode, optional mask and
// then the rows. A reader finds each part by position, so this order is fixed.
void QDRecordBits(CGrafPtr port, const BitMap* srcBits, const Rect& srcRect, const Rect& dstRect, SInt16 mode,
                  RgnHandle maskRgn)
{
    Recorder* recorder = RecorderOf(port);
    QDPixels src;
    if (!recorder || !QDPixels::From(srcBits, src))
        return;
    // Only the source rectangle's pixels go into the picture.
    Rect area;
    if (!SectRect(&srcRect, &src.bounds, &area))
        return;
    Sync(*recorder, port, false);
    QDSpanRegion mask;
    const bool hasMask = maskRgn && QDSpanRegion::FromHandle(maskRgn, mask);
    const SInt32 width = area.right - area.left, height = area.bottom - area.top;
    // Sources deeper than 8 bits are written as 32-bit direct pixels, whatever their depth;
    // shallower ones keep their depth and gain a colour table.
    const bool direct = src.depth > 8;
    const SInt16 depth = direct ? 32 : src.depth;
    // Indexed rows round up to whole bytes: 20 pixels at depth 4 give (80 + 7) / 8 = 10.
    const SInt32 rowBytes = direct ? width * 4 : (width * depth + 7) / 8;
    if (rowBytes > kMaxRowBytes)
        return;
    // PICT stores rows under 8 bytes unpacked, and a reader decides by the same rowBytes test. For
    // direct pixels that means only images one pixel wide.
    const bool packed = rowBytes >= 8;
    QDBigEndianWriter w(recorder->ops);
    if (direct) {
        Op(w, hasMask ? kOpDirectBitsRgn : kOpDirectBitsRect);
        w.U32(0x000000FF); // baseAddr stand-in
        // Pack type 4 means PackBits by component, 1 means unpacked. The stated rowBytes counts 4
        // bytes per pixel even though packed rows carry only three components.
        WritePixMapRecord(w, SInt16(rowBytes), area, packed ? 4 : 1, 32);
    } else {
        Op(w, hasMask ? kOpPackBitsRgn : kOpPackBitsRect);
        WritePixMapRecord(w, SInt16(rowBytes), area, 0, depth);
        // The colour table: a plain bitmap has white and black.
        const SInt32 entries = 1 << depth;
        w.U32(0);
        w.U16(0x8000); // indexed by position
        // A colour table stores its last index, not its count: depth 1 has two entries and writes
        // 1.
        w.U16(UInt16(entries - 1));
        for (SInt32 i = 0; i < entries; ++i) {
            const RGBColor c = QDColorOf(src.ToRGB(UInt32(i)));
            w.U16(UInt16(i));
            w.U16(c.red);
            w.U16(c.green);
            w.U16(c.blue);
        }
    }
    w.Box(area);
    Rect mappedDst = dstRect;
    if (!EqualRect(&area, &srcRect)) {
        // The part of the destination that the clipped source covers.
        mappedDst = area;
        // If the source is 100 wide, the destination 200, and only the left 50 source pixels
        // exist, the destination shrinks to its left 100, which keeps the scale.
        MapRect(&mappedDst, &srcRect, &dstRect);
    }
    w.Box(mappedDst);
    w.U16(UInt16(mode));
    if (hasMask)
        WriteRegion(w, mask);
    std::vector<UInt8> row(size_t(direct ? width * 3 : rowBytes));
    for (SInt32 y = 0; y < height; ++y) {
        const SInt32 py = area.top - src.bounds.top + y;
        // Needed for indexed rows, whose pixels are ORed in and would otherwise mix with the
        // previous row.
        std::fill(row.begin(), row.end(), 0);
        for (SInt32 x = 0; x < width; ++x) {
            const SInt32 px = area.left - src.bounds.left + x;
            const UInt32 raw = src.Get(px, py);
            if (direct) {
                // Component planes: all reds, then greens, then blues.
                const UInt32 rgb = src.ToRGB(raw);
                row[size_t(x)] = UInt8(rgb >> 16);
                row[size_t(width + x)] = UInt8(rgb >> 8);
                row[size_t(2 * width + x)] = UInt8(rgb);
            } else {
                // Pixels fill each byte from the high bits down. At depth 2, pixel 5 starts at bit
                // 10, so it lands in byte 1 shifted left by 8 - 2 - 2 = 4.
                const SInt32 bit = x * depth;
                row[size_t(bit >> 3)] |= UInt8(raw << (8 - depth - (bit & 7)));
            }
        }
        if (direct && !packed) {
            // Unpacked direct rows are x-R-G-B pixels.
            std::vector<UInt8> pixelsRow;
            pixelsRow.reserve(size_t(rowBytes));
            for (SInt32 x = 0; x < width; ++x) {
                pixelsRow.push_back(0);
                pixelsRow.push_back(row[size_t(x)]);
                pixelsRow.push_back(row[size_t(width + x)]);
                pixelsRow.push_back(row[size_t(2 * width + x)]);
            }
            WriteRow(w, pixelsRow, rowBytes, false);
        } else {
            // Direct rows arrive here as three planes in one buffer and are packed as a single run
            // with one count.
            WriteRow(w, row, rowBytes, packed);
        }
    }
}
