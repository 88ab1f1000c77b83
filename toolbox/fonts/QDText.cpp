/*
 * Sets the text state of the current port, and measures, breaks and draws 8-bit text with it.
 * Calls that need a font look up the strike for the port's font, size and face and take their
 * glyph widths from it, so measured and drawn text agree. DrawText moves the pen first, then takes
 * one of three ways: into the open picture, through the port's drawing procs, or glyph by glyph
 * onto its pixels. Scaled drawing and outline metrics walk the glyph contours instead of cached
 * glyphs. With no current port the setters and drawing calls do nothing.
 */
#include "toolbox/fonts/QDText.h"

#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/FontFace.h"
#include "toolbox/fonts/GlyphCache.h"
#include "toolbox/fonts/GlyphPainter.h"
#include "toolbox/fonts/MissingGlyphBox.h"
#include "toolbox/fonts/QDTextStrike.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictRecorder.h"
#include "toolbox/quickdraw/QDPolygon.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDProcs.h"
#include "toolbox/quickdraw/QDRaster.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using grix::fonts::QDTextStrike;
using grix::fonts::StrikeGlyph;

namespace {

constexpr SInt16 kDefaultTextSize = 12;

// The strike belongs to the table behind StrikeFor, which may drop its entries on a later call, so
// use the reference within the current operation and do not store it.
const QDTextStrike& PortStrike(CGrafPtr port)
{
    const SInt16 size = port->txSize > 0 ? port->txSize : kDefaultTextSize;
    return grix::fonts::StrikeFor(port->txFont, size, Style(port->txFace & 0x7F));
}

// Calls f(glyph, byte offset) for each character of the text.
template <class F>
void ForEachGlyph(const QDTextStrike& strike, const UInt8* text, size_t length, F&& f)
{
    const grix::fonts::MacTextDecoder& decoder = strike.Decoder();
    // One-byte scripts need no decoding. The second argument f gets is the byte itself, not its
    // position; callers use it to find the spaces.
    if (!decoder.DoubleByte()) {
        for (size_t i = 0; i < length; ++i)
            f(strike.ByteGlyph(text[i]), text[i]);
        return;
    }
    std::vector<UniChar> characters;
    std::vector<UInt32> offsets;
    decoder.Decode(text, length, characters, offsets);
    // A decoded character may come from two bytes, so f gets 32 for a space and 0 for anything
    // else. That is enough for callers, which only compare it with a space to add the extra width.
    for (UniChar c : characters)
        f(strike.CharGlyph(c), c == ' ' ? UInt8(' ') : UInt8(0));
}

// Width in 16.16 of the text, with the port's extra space width.
SInt64 MeasureFixed(CGrafPtr port, const QDTextStrike& strike, const UInt8* text, size_t length)
{
    // Glyph advances are whole pixels, so only the space extra can bring in a fraction. It is
    // added unrounded: with advances 6, 3 and 6 and an extra of 0x8000 (half a pixel), "a b"
    // measures 15.5, which WholePixels turns into 16.
    SInt64 total = 0;
    SInt64 spaces = 0;
    ForEachGlyph(strike, text, length, [&](const StrikeGlyph& g, UInt8 byte) {
        total += SInt64(g.width) << 16;
        spaces += byte == ' ';
    });
    return total + spaces * port->spExtra;
}

// Limits a 64-bit position to what a Fixed can hold, so that text running far off the page stops
// at the edge instead of wrapping round to the other side.
Fixed ClampFixed(SInt64 v)
{
    return Fixed(std::clamp<SInt64>(v, -0x7FFFFFFF, 0x7FFFFFFF));
}

// Rounds to the nearest pixel, halves going up: 1.5 gives 2 and -1.5 gives -1. The result is held
// to the range of a short.
short WholePixels(SInt64 fixed)
{
    const SInt64 whole = (fixed + 0x8000) >> 16;
    return short(std::clamp<SInt64>(whole, -32768, 32767));
}

// A port without pixels gets the text as glyph runs, one per face, at the whole-pixel
// advances the screen uses, so that it lines up as the screen shows it.
void DrawThroughProcs(CGrafPtr port, const CQDProcs& procs, const QDTextStrike& strike, const UInt8* text,
                      size_t length, Point pen, SInt64 width)
{
    const FontInfo& info = strike.Info();
    // In srcCopy the box behind the text is erased before the glyphs go out, as it would otherwise
    // cover them. It spans ascent to descent and the full measured width.
    if (port->txMode == srcCopy && procs.rectProc) {
        const Rect box{QDClampCoord(pen.v - info.ascent), pen.h, QDClampCoord(pen.v + info.descent),
                       QDClampCoord(pen.h + WholePixels(width))};
        procs.rectProc(kQDGrafVerbErase, &box);
    }
    if (!procs.glyphsProc)
        return;
    std::vector<UniChar> characters;
    std::vector<UInt32> offsets;
    // Decoded once for the whole text. Each run points into this buffer, so it must not change
    // before the last flush.
    strike.Decoder().Decode(text, length, characters, offsets);
    std::vector<QDGlyph> glyphs;
    glyphs.reserve(characters.size());
    std::vector<QDTextBar> bars;
    // The underline covers the whole width but is queued only once, so it goes out with the first
    // run, even when later runs use other faces.
    if (strike.Face() & underline) {
        const SInt32 top = pen.v + strike.UnderlineOffset();
        bars.push_back(QDTextBar{Fixed(pen.h) << 16, top << 16, Fixed(pen.h + WholePixels(width)) << 16,
                                 (top + strike.UnderlineThickness()) << 16});
    }
    const RGBColor color = port->txMode == srcBic ? port->rgbBkColor : port->rgbFgColor;
    const UInt32 textLength = UInt32(characters.size());
    UInt32 face = 0;
    UInt32 runStart = 0; // the run's text: from its first glyph's character to the next run's
    // Sends the queued glyphs and bars as one run covering the characters from runStart up to end,
    // then starts the next run there. The run only points at the vectors, which are emptied right
    // after the call, so its data holds only while glyphsProc runs.
    auto flush = [&](UInt32 end) {
        if (glyphs.empty() && bars.empty())
            return;
        // The shift by 10 turns the strike's size from 1/64 pixels into 16.16: size 12 is 768, and
        // 768 << 10 is 12 << 16.
        const QDGlyphRun run{face, strike.Size26() << 10, strike.Synthetic(), false, color, glyphs.data(),
                             UInt32(glyphs.size()), characters.data() + runStart, end - runStart, bars.data(),
                             UInt32(bars.size())};
        procs.glyphsProc(&run);
        glyphs.clear();
        bars.clear();
        runStart = end;
    };
    SInt64 x = SInt64(pen.h) << 16;
    UInt32 index = 0;
    ForEachGlyph(strike, text, length, [&](const StrikeGlyph& g, UInt8 byte) {
        // Held to the decoded length, so that a run never starts past the end of the character
        // buffer.
        const UInt32 character = std::min(index, textLength);
        if (g.glyph) {
            // A run has one face, so a change of face closes it. If characters 0 and 1 come from
            // one face and 2 from another, flush(2) sends the first two and sets runStart to 2,
            // and the new glyph's offset into its run is 0.
            if (g.faceId != face && !glyphs.empty())
                flush(character);
            face = g.faceId;
            glyphs.push_back(QDGlyph{g.glyph, Fixed(std::clamp<SInt64>(x, -0x7FFFFFFF, 0x7FFFFFFF)),
                                     Fixed(pen.v) << 16, character - runStart});
        } else {
            grix::fonts::ForEachMissingGlyphSide(Fixed(g.width) << 16, Fixed(strike.Size()) << 16,
                                                 [&](Fixed along0, Fixed along1, Fixed across0, Fixed across1) {
                                                     // The sides are measured upwards from the baseline
                                                     // while the page's v grows downwards, so across1,
                                                     // subtracted, gives the top of the bar and across0
                                                     // its bottom.
                                                     const SInt64 baseline = SInt64(pen.v) << 16;
                                                     bars.push_back(QDTextBar{ClampFixed(x + along0), ClampFixed(baseline - across1),
                                                                              ClampFixed(x + along1), ClampFixed(baseline - across0)});
                                                 });
        }
        x += SInt64(g.width) << 16;
        if (byte == ' ')
            x += port->spExtra;
        index += g.units;
    });
    // Sends what is left, also when the text had no drawable glyph and only bars are queued.
    flush(textLength);
}

// Calls f(outline, x) for each character: its glyph's contours at the
// strike's size and synthetic styles, x its origin in pixels from the pen.
template <class F>
void ForEachOutline(CGrafPtr port, const QDTextStrike& strike, const UInt8* text, size_t length, F&& f)
{
    double x = 0;
    grix::fonts::GlyphContours contours;
    ForEachGlyph(strike, text, length, [&](const StrikeGlyph& g, UInt8 byte) {
        // The one contour list is reused for every character, so f must not keep it. Clearing it
        // means that a character without a glyph or an available face reaches f with an empty
        // outline; f is still called, which keeps a caller's count of characters right.
        contours.clear();
        if (g.glyph)
            if (grix::fonts::FontFace* face = grix::fonts::FontCatalog::Shared().Face(g.faceId))
                face->Outline(g.glyph, strike.Size26(), strike.Synthetic(), contours);
        f(contours, x, g.width);
        // The width handed to f leaves out the space extra, which only moves the origin of the
        // characters that follow.
        x += g.width;
        if (byte == ' ')
            x += port->spExtra / 65536.0;
    });
}

} // namespace

void TextFont(short font)
{
    if (CGrafPtr port = QDCurrentPort())
        port->txFont = font;
}

void TextFace(StyleParameter face)
{
    // Bits above the seven style bits are dropped here, so GetPortTextFace returns the masked
    // value.
    if (CGrafPtr port = QDCurrentPort())
        port->txFace = SInt16(face & 0x7F);
}

void TextMode(short mode)
{
    if (CGrafPtr port = QDCurrentPort())
        port->txMode = mode;
}

void TextSize(short size)
{
    // Stored as given, even zero or below. The default of 12 is put in only when the strike is
    // looked up, so GetPortTextSize still returns the stored number.
    if (CGrafPtr port = QDCurrentPort())
        port->txSize = size;
}

void SpaceExtra(Fixed extra)
{
    if (CGrafPtr port = QDCurrentPort())
        port->spExtra = extra;
}

short GetPortTextFont(CGrafPtr port)
{
    return port ? port->txFont : 0;
}

Style GetPortTextFace(CGrafPtr port)
{
    return port ? Style(port->txFace) : Style(0);
}

short GetPortTextMode(CGrafPtr port)
{
    return port ? port->txMode : srcOr;
}

short GetPortTextSize(CGrafPtr port)
{
    return port ? port->txSize : 0;
}

void GetFontInfo(FontInfo* info)
{
    CGrafPtr port = QDCurrentPort();
    if (!info)
        return;
    if (!port) {
        *info = FontInfo{0, 0, 0, 0};
        return;
    }
    *info = PortStrike(port).Info();
}

OSErr FetchFontInfo(SInt16 fontID, SInt16 fontSize, SInt16 fontStyle, FontInfo* info)
{
    if (!info)
        return paramErr;
    *info = grix::fonts::StrikeFor(fontID, fontSize > 0 ? fontSize : kDefaultTextSize, Style(fontStyle & 0x7F)).Info();
    return noErr;
}

short TextWidth(const void* textBuf, short firstByte, short byteCount)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || !textBuf || byteCount <= 0 || firstByte < 0)
        return 0;
    const UInt8* text = static_cast<const UInt8*>(textBuf) + firstByte;
    // Rounded once, for the whole text, so the result can differ from a sum of CharWidth calls.
    // With a 4-pixel space and an extra of half a pixel, two spaces measure 9 here but 5 + 5 one
    // at a time.
    return WholePixels(MeasureFixed(port, PortStrike(port), text, size_t(byteCount)));
}

short TruncString(short width, Str255 theString, TruncCode truncWhere)
{
    // An empty string has nothing to cut, even for a width below zero.
    if (!theString || theString[0] == 0 || StringWidth(theString) <= width)
        return smNotTruncated;
    constexpr UInt8 kEllipsis = 0xC9; // Mac Roman
    Str255 whole;
    std::memcpy(whole, theString, size_t(theString[0]) + 1);
    Str255 cut;
    // Tries ever fewer kept characters until the string with its ellipsis fits. For "Hello" cut in
    // the middle, the first try keeps 4: front is 2, back is 2, giving "He", the ellipsis and
    // "lo". The cut string is never longer than the original, so it fits back into the caller's
    // buffer.
    for (int kept = whole[0] - 1; kept >= 0; --kept) {
        const int front = truncWhere == smTruncMiddle ? (kept + 1) / 2 : kept;
        const int back = kept - front;
        cut[0] = UInt8(kept + 1);
        std::memcpy(cut + 1, whole + 1, size_t(front));
        cut[front + 1] = kEllipsis;
        std::memcpy(cut + front + 2, whole + 1 + whole[0] - back, size_t(back));
        // With nothing kept the ellipsis stands alone and is accepted even if it is wider than the
        // width asked for.
        if (StringWidth(cut) <= width || kept == 0)
            break;
    }
    std::memcpy(theString, cut, size_t(cut[0]) + 1);
    return smTruncated;
}

short CharWidth(CharParameter ch)
{
    const UInt8 byte = UInt8(ch);
    return TextWidth(&byte, 0, 1);
}

short StringWidth(ConstStr255Param s)
{
    return s ? TextWidth(s + 1, 0, s[0]) : 0;
}

void DrawText(const void* textBuf, short firstByte, short byteCount)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || !textBuf || byteCount <= 0 || firstByte < 0)
        return;
    const UInt8* text = static_cast<const UInt8*>(textBuf) + firstByte;
    const size_t length = size_t(byteCount);
    const QDTextStrike& strike = PortStrike(port);
    const Point pen = port->pnLoc;
    const SInt64 width = MeasureFixed(port, strike, text, length);
    // The pen moves before the tests below, so text that is recorded, hidden or too large to draw
    // still advances it. Drawing works from the saved position.
    port->pnLoc.h = QDClampCoord(pen.h + WholePixels(width));
    if (port->picSave) {
        // In pieces of at most 255 bytes, each at the place the text before it ends.
        Point at = pen;
        for (size_t done = 0; done < length;) {
            size_t piece = std::min<size_t>(length - done, 255);
            if (strike.Decoder().DoubleByte() && piece < length - done) {
                // Do not cut a two-byte character: end after the last complete one.
                std::vector<UniChar> characters;
                std::vector<UInt32> offsets;
                strike.Decoder().Decode(text + done, piece, characters, offsets);
                // A last character that starts on the piece's final byte, with that byte at 0x80
                // or above, may be the first half of a pair. With 300 bytes of two-byte
                // characters, the first 255 would end in such a half at offset 254, so the piece
                // shrinks to 254. Requiring an offset above 0 keeps the piece from becoming empty,
                // which would loop without end.
                if (!offsets.empty() && offsets.back() > 0 && offsets.back() + 1 == piece && text[done + piece - 1] >= 0x80)
                    piece = offsets.back();
            }
            QDRecordText(port, at, text + done, SInt16(piece));
            at.h = QDClampCoord(at.h + WholePixels(MeasureFixed(port, strike, text + done, piece)));
            done += piece;
        }
        return;
    }
    if (!QDDrawingShows(port) || strike.Size() > grix::fonts::kMaxDrawnTextSize)
        return;
    if (port->grafProcs) {
        DrawThroughProcs(port, *port->grafProcs, strike, text, length, pen, width);
        return;
    }
    const FontInfo& info = strike.Info();
    const UInt32 fore = QDRGBOf(port->rgbFgColor), back = QDRGBOf(port->rgbBkColor);
    // The background is filled in its own pass with the back colour as both colours, before the
    // glyphs are painted over it.
    if (port->txMode == srcCopy) {
        grix::fonts::GlyphPainter box(port, back, back, srcOr);
        box.Fill(pen.h, pen.v - info.ascent, pen.h + WholePixels(width), pen.v + info.descent);
    }
    grix::fonts::GlyphPainter painter(port, fore, back, port->txMode);
    if (!painter.Visible())
        return;
    // The position is kept in 16.16 and rounded only when a glyph is placed, so fractions of the
    // space extra add up along the line instead of being lost at each space.
    SInt64 x = SInt64(pen.h) << 16;
    ForEachGlyph(strike, text, length, [&](const StrikeGlyph& g, UInt8 byte) {
        if (g.glyph) {
            const grix::fonts::GlyphKey key{g.faceId, g.glyph, strike.Size26(), strike.Synthetic(), 0, false};
            painter.Paint(grix::fonts::CachedGlyph(key), SInt32((x + 0x8000) >> 16), pen.v);
        } else {
            grix::fonts::ForEachMissingGlyphSide(Fixed(g.width) << 16, Fixed(strike.Size()) << 16,
                                                 [&](Fixed along0, Fixed along1, Fixed across0, Fixed across1) {
                                                     auto whole = [](SInt64 v) { return SInt32((v + 0x8000) >> 16); };
                                                     const SInt64 baseline = SInt64(pen.v) << 16;
                                                     painter.Fill(whole(x + along0), whole(baseline - across1),
                                                                  whole(x + along1), whole(baseline - across0));
                                                 });
        }
        x += SInt64(g.width) << 16;
        if (byte == ' ')
            x += port->spExtra;
    });
    // Drawn in one piece after the glyphs, so it also runs under the spaces, and ends at the same
    // rounded width the pen moved by.
    if (strike.Face() & underline) {
        const SInt32 top = pen.v + strike.UnderlineOffset();
        painter.Fill(pen.h, top, pen.h + WholePixels(width), top + strike.UnderlineThickness());
    }
}

void StdText(short count, const void* textAddr, Point numer, Point denom)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || !textAddr || count <= 0)
        return;
    // Equal ratios need no scaling, and a zero in either ratio cannot be used as a scale; both are
    // drawn unscaled by DrawText.
    if ((numer.h == denom.h && numer.v == denom.v) || !numer.h || !numer.v || !denom.h || !denom.v) {
        DrawText(textAddr, 0, count);
        return;
    }
    const double sx = double(numer.h) / denom.h, sy = double(numer.v) / denom.v;
    const UInt8* text = static_cast<const UInt8*>(textAddr);
    const QDTextStrike& strike = PortStrike(port);
    const Point pen = port->pnLoc;
    // Maps a point of the outline, y up from the baseline, to the port, where v grows downwards.
    // With the pen at h 100, v 50 and scales of 2 across and 1 up, the point (3, 10) lands at h
    // 106, v 40. Clamping comes before rounding, so the conversion to integer cannot overflow.
    auto at = [&](double x, double y) {
        return Point{QDClampCoord(SInt32(std::lround(std::clamp(pen.v - y * sy, -32768.0, 32767.0)))),
            QDClampCoord(SInt32(std::lround(std::clamp(pen.h + x * sx, -32768.0, 32767.0))))};
    };
    // One polygon of every contour: each reached from the first point and
    // left back to it, so that the bridges cancel out of the even-odd fill.
    PenState saved;
    // MoveTo and LineTo move the pen and PenNormal resets its size and pattern, so the caller's
    // pen state is saved before and put back after the polygon is painted.
    GetPenState(&saved);
    PenNormal();
    PolyHandle poly = OpenPoly();
    bool started = false;
    Point origin{0, 0};
    ForEachOutline(port, strike, text, size_t(count), [&](const grix::fonts::GlyphContours& contours, double x,
                                                          SInt16) {
        for (const auto& contour : contours) {
            // Every contour must have at least one point, since its first is read here.
            const Point first = at(x + contour[0].first, contour[0].second);
            if (!started) {
                origin = first;
                MoveTo(origin.h, origin.v);
                started = true;
            }
            LineTo(first.h, first.v);
            for (const auto& [px, py] : contour) {
                const Point p = at(x + px, py);
                LineTo(p.h, p.v);
            }
            LineTo(first.h, first.v);
            LineTo(origin.h, origin.v);
        }
    });
    ClosePoly();
    if (started)
        PaintPoly(poly);
    KillPoly(poly);
    SetPenState(&saved);
    // Set after SetPenState, which would otherwise put the pen back at the start of the text. The
    // width is scaled before it is rounded, so the rounding error is not multiplied.
    const double width = double(MeasureFixed(port, strike, text, size_t(count))) * sx;
    port->pnLoc = Point{pen.v, QDClampCoord(pen.h + WholePixels(SInt64(width)))};
}

OSErr OutlineMetrics(short byteCount, const void* textPtr, Point numer, Point denom, short* yMax, short* yMin,
                     Fixed* awArray, Fixed* lsbArray, Rect* boundsArray)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || !textPtr || byteCount <= 0 || !numer.h || !numer.v || !denom.h || !denom.v)
        return paramErr;
    const double sx = double(numer.h) / denom.h, sy = double(numer.v) / denom.v;
    const UInt8* text = static_cast<const UInt8*>(textPtr);
    double highest = 0, lowest = 0;
    size_t index = 0;
    auto fixed = [](double v) { return Fixed(std::lround(std::clamp(v * 65536, -2147483648.0, 2147483647.0))); };
    auto whole = [](double v) { return short(std::lround(std::clamp(v, -32768.0, 32767.0))); };
    ForEachOutline(port, PortStrike(port), text, size_t(byteCount),
        [&](const grix::fonts::GlyphContours& contours, double, SInt16 width) {
            // The first point sets all four limits. Starting from zero alone would stretch the box
            // to the origin for a glyph that lies clear of it; a character without an outline
            // keeps the zeros and gets an empty box.
            double left = 0, right = 0, top = 0, bottom = 0;
            bool any = false;
            for (const auto& contour : contours)
                for (const auto& [px, py] : contour) {
                    if (!any) {
                        left = right = px;
                        top = bottom = py;
                        any = true;
                    }
                    left = std::min(left, px);
                    right = std::max(right, px);
                    top = std::max(top, py);
                    bottom = std::min(bottom, py);
                }
            // These start at 0, the baseline, so text wholly below it still gives a yMax of 0, and
            // text wholly above it a yMin of 0.
            highest = std::max(highest, top * sy);
            lowest = std::min(lowest, bottom * sy);
            if (awArray)
                awArray[index] = fixed(width * sx);
            if (lsbArray)
                lsbArray[index] = fixed(left * sx);
            // Rect takes top, left, bottom, right, and y is negated to point down. An outline from
            // (1, -2) to (7, 9), scaled by 2 across and 1 up, gives top -9, left 2, bottom 2,
            // right 14.
            if (boundsArray)
                boundsArray[index] = Rect{whole(-top * sy), whole(left * sx), whole(-bottom * sy), whole(right * sx)};
            ++index;
        });
    // Rounded outwards, up here and down for yMin, so that the pair encloses the outline; the
    // boxes above round to the nearest pixel.
    if (yMax)
        *yMax = short(std::clamp(std::ceil(highest), -32768.0, 32767.0));
    if (yMin)
        *yMin = short(std::clamp(std::floor(lowest), -32768.0, 32767.0));
    return noErr;
}

void DrawChar(CharParameter ch)
{
    const UInt8 byte = UInt8(ch);
    DrawText(&byte, 0, 1);
}

void DrawString(ConstStr255Param s)
{
    if (s)
        DrawText(s + 1, 0, s[0]);
}

StyledLineBreakCode StyledLineBreak(Ptr textPtr, long textLen, long textStart, long textEnd, long flags,
                                    Fixed* textWidth, long* textOffset)
{
    CGrafPtr port = QDCurrentPort();
    if (!textPtr || !textWidth || !textOffset || !port) {
        if (textOffset)
            *textOffset = textStart;
        return smBreakOverflow;
    }
    textStart = std::clamp<long>(textStart, 0, textLen);
    textEnd = std::clamp<long>(textEnd, textStart, textLen);
    // Read before textOffset is overwritten: the parameter is both a flag on input and the result.
    const bool firstOnLine = *textOffset != 0;
    const QDTextStrike& strike = PortStrike(port);
    const UInt8* text = reinterpret_cast<const UInt8*>(textPtr);
    SInt64 used = 0;
    long lastBreak = -1; // the position after the last white space that fits
    SInt64 usedAtBreak = 0;
    for (long i = textStart; i < textEnd; ++i) {
        const UInt8 byte = text[i];
        if (byte == '\r' || byte == '\n') {
            // A line ends at a return, which belongs to it.
            *textOffset = i + 1;
            *textWidth -= Fixed(std::min<SInt64>(used, 0x7FFFFFFF));
            return smBreakWord;
        }
        SInt64 w = SInt64(strike.Decoder().DoubleByte() ? strike.CharGlyph(byte).width : strike.ByteGlyph(byte).width) << 16;
        if (byte == ' ')
            w += port->spExtra;
        // White space is never what ends a line: it is taken even past the width, so trailing
        // spaces hang over and the remaining textWidth can come back negative.
        const bool white = byte == ' ' || byte == '\t';
        if (!white && used + w > *textWidth) {
            // Goes back to the last white space, and takes off only the width up to there. With
            // letters 10 wide, spaces 5 and a width of 40, "ab cd" overflows at d (35 + 10),
            // breaks at offset 3 and leaves 15.
            if (lastBreak > textStart) {
                *textOffset = lastBreak;
                *textWidth -= Fixed(usedAtBreak);
                return smBreakWord;
            }
            // A word is split only if textOffset came in non-zero and flags is not 0. Otherwise
            // the break falls at textStart and textWidth stays as it was, which tells the caller
            // that nothing of this text was taken.
            if (firstOnLine && flags != 0) {
                // One word wider than the line: break inside it, at least one character.
                const long at = std::max(i, textStart + 1);
                *textOffset = at;
                *textWidth -= Fixed(i > textStart ? used : w);
                return smBreakChar;
            }
            *textOffset = textStart;
            return smBreakWord;
        }
        used += w;
        if (white) {
            lastBreak = i + 1;
            usedAtBreak = used;
        }
    }
    *textOffset = textEnd;
    *textWidth -= Fixed(std::min<SInt64>(used, 0x7FFFFFFF));
    return smBreakOverflow;
}

long VisibleLength(Ptr textPtr, long textLen)
{
    if (!textPtr)
        return 0;
    // Counts back from the end and stops at the first other byte, so white space inside the text
    // stays: "a b \r" has length 5 and gives 3.
    while (textLen > 0) {
        const UInt8 byte = UInt8(textPtr[textLen - 1]);
        if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n')
            break;
        --textLen;
    }
    return textLen;
}
