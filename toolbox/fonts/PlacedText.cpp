/*
 * Draws and measures a line of Unicode text whose characters may carry their own advances. Each
 * call builds a temporary ATSUI style and layout from the text's family, size and face.
 * Left-to-right text with enough advances is drawn character by character at a running pen, with
 * its lines added afterwards; other text is drawn as one layout that makes its own lines. While
 * the port records a picture, the text goes to the recorder instead.
 */
#include "toolbox/fonts/PlacedText.h"

#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/TextDirection.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPictRecorder.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDState.h"
#include "toolbox/text/ScriptManager.h"

#include <algorithm>
#include <cmath>

namespace {

using grix::fonts::FontCatalog;

SInt16 FamilyOf(const QDPlacedText& text)
{
    Str255 name;
    // A Pascal string: the first byte holds the length, so a longer family name is cut at 255
    // bytes.
    name[0] = UInt8(std::min<size_t>(text.family.size(), 255));
    std::copy_n(text.family.data(), name[0], name + 1);
    short number = 0;
    GetFNum(name, &number);
    return number != 0 ? number : SInt16(applFont);
}

// A layout of the text in one style: the family's face for its bold and italic, the rest of
// its face made; torn down when it goes.
class StPlacedLayout {
public:
    // lines: whether the layout draws the underline and strike-through itself.
    StPlacedLayout(const QDPlacedText& text, const RGBColor& color, bool lines = true)
    {
        // Any failure below leaves the layout null, which callers must check before use; the
        // destructor still disposes of a style already made.
        if (ATSUCreateStyle(&mStyle) != noErr) {
            mStyle = nullptr;
            return;
        }
        ATSUFontID font = 0;
        Style intrinsic = 0;
        const Style face = Style(text.face & (bold | italic | underline));
        if (ATSUFONDtoFontID(FamilyOf(text), face, &font, &intrinsic) != noErr
            && ATSUFONDtoFontID(applFont, face, &font, &intrinsic) != noErr)
            return;
        // Only what the face lacks is synthesised: bold italic asked of a face that is already
        // bold leaves just the slant to add.
        const Style wanted = Style(face & ~intrinsic);
        Boolean boldness = (wanted & bold) != 0, slant = (wanted & italic) != 0;
        Boolean underlined = lines && (wanted & underline) != 0, strike = lines && text.strikeThrough;
        const Fixed size = text.size;
        // Tags, sizes and values are matched by position, and their count is passed as 7 below; a
        // new attribute must go into all three and raise it.
        const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSUQDBoldfaceTag, kATSUQDItalicTag,
                                         kATSUQDUnderlineTag, kATSUStyleStrikeThroughTag, kATSUColorTag};
        const ByteCount sizes[] = {sizeof font, sizeof size, 1, 1, 1, 1, sizeof color};
        const ConstATSUAttributeValuePtr values[] = {&font, &size, &boldness, &slant, &underlined, &strike, &color};
        if (ATSUSetAttributes(mStyle, 7, tags, sizes, values) != noErr)
            return;
        const UniCharCount length = text.text.size();
        if (ATSUCreateTextLayoutWithTextPtr(text.text.data(), 0, length, length, 1, &length, &mStyle, &mLayout) != noErr) {
            mLayout = nullptr;
            return;
        }
        // Lets characters the chosen font lacks be drawn from other fonts.
        ATSUSetTransientFontMatching(mLayout, true);
    }
    ~StPlacedLayout()
    {
        // The layout refers to the style, so it goes first.
        if (mLayout)
            ATSUDisposeTextLayout(mLayout);
        if (mStyle)
            ATSUDisposeStyle(mStyle);
    }
    StPlacedLayout(const StPlacedLayout&) = delete;
    StPlacedLayout& operator=(const StPlacedLayout&) = delete;

    ATSUTextLayout Layout() const { return mLayout; }
    // Where the range starts along the line at the font's own advances.
    Fixed Start(UInt32 from, UInt32 count) const
    {
        ATSTrapezoid box;
        ItemCount boxes = 0;
        if (ATSUGetGlyphBounds(mLayout, 0, 0, from, count, kATSUseDeviceOrigins, 1, &box, &boxes) != noErr)
            return 0;
        return box.upperLeft.x;
    }

private:
    ATSUStyle mStyle = nullptr;
    ATSUTextLayout mLayout = nullptr;
};

// One right-to-left character is enough: its display order differs from the stored order, so a pen
// moving rightwards through the text would misplace it.
bool RunsRightToLeft(const std::vector<UniChar>& text)
{
    return std::any_of(text.begin(), text.end(), [](UniChar c) {
        return grix::fonts::DirectionOf(c) == grix::fonts::TextDirection::kRight;
    });
}

// The family's face for the text's bold and italic; null when there is none.
const grix::fonts::FontFace* FaceOf(const QDPlacedText& text)
{
    UInt8 intrinsic = 0;
    const UInt32 faceId = FontCatalog::Shared().FaceFor(FamilyOf(text), UInt8(text.face & (bold | italic)), &intrinsic);
    const grix::fonts::FontFace* face = faceId ? FontCatalog::Shared().Face(faceId) : nullptr;
    // Refusing a face without a positive em lets callers divide by it unchecked.
    return face && face->UnitsPerEm() > 0 ? face : nullptr;
}

// The underline and strike-through of placed text, from its start to end (16.16), as thick as
// the face says, in the fore colour.
void DrawLines(const QDPlacedText& text, SInt64 end)
{
    const grix::fonts::FontFace* face = FaceOf(text);
    if (!face)
        return;
    // Pixels per font unit. At 12 pixels and 2048 units per em, a thickness of 100 units comes to
    // about 0.59 pixels and is raised to 1.
    const double unit = text.size / 65536.0 / face->UnitsPerEm();
    const double thickness = std::max(1.0, face->UnderlineThickness() * unit);
    const double baseline = text.v / 65536.0;
    auto bar = [&](double top) {
        // Rect holds 16-bit coordinates, so far-off positions are clamped rather than wrapped
        // round to the other side.
        const Rect r{SInt16(std::clamp(std::lround(top), -32767L, 32767L)), SInt16(std::clamp(text.h >> 16, -32767, 32767)),
                     SInt16(std::clamp(std::lround(top + thickness), -32767L, 32767L)),
                     SInt16(std::clamp(SInt64(end >> 16), SInt64(-32767), SInt64(32767)))};
        Pattern black;
        FillRect(&r, GetQDGlobalsBlack(&black));
    };
    if (text.face & underline)
        bar(baseline + std::max(1.0, face->UnderlinePosition() * unit));
    // Centres the bar three tenths of the ascent above the baseline: 3 pixels up for an ascent of
    // 10.
    if (text.strikeThrough)
        bar(baseline - face->Ascender() * unit * 0.3 - thickness / 2);
}

bool HighSurrogate(UniChar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowSurrogate(UniChar c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

void DrawPlacedText(const QDPlacedText& text)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || text.text.empty() || text.size <= 0)
        return;
    if (port->picSave) {
        QDRecordPlacedText(port, text);
        return;
    }
    const UInt32 count = UInt32(text.text.size());
    // Advances go by UTF-16 unit, so there must be at least one for each; with fewer, the font's
    // own spacing is used throughout.
    const bool placed = text.advances.size() >= count && !RunsRightToLeft(text.text);
    // Placed characters share one underline and strike-through, drawn across them all.
    StPlacedLayout layout(text, port->rgbFgColor, !placed);
    if (!layout.Layout())
        return;
    if (!placed) {
        ATSUDrawText(layout.Layout(), 0, count, text.h, text.v);
        return;
    }
    // Each character where its advances put it; a pair of surrogates is one character.
    SInt64 pen = text.h;
    // With h at 100 and advances of 10, 6 and 8 pixels, the characters start at 100, 110 and 116,
    // and the pen ends at 124, where the lines stop.
    for (UInt32 i = 0; i < count;) {
        const UInt32 length = HighSurrogate(text.text[i]) && i + 1 < count && LowSurrogate(text.text[i + 1]) ? 2 : 1;
        // The layout puts a range at its natural place along the line, so that offset is taken
        // off: a character naturally at 12 and wanted at 20 is drawn with the line's origin at 8.
        const SInt64 at = pen - layout.Start(i, length);
        // The 64-bit pen may run past what Fixed can hold. Such a character is skipped, yet its
        // advances still count for those after it.
        if (at > -0x7FFF0000LL && at < 0x7FFF0000LL)
            ATSUDrawText(layout.Layout(), i, length, Fixed(at), text.v);
        for (UInt32 k = i; k < i + length; ++k)
            pen += text.advances[k];
        i += length;
    }
    if ((text.face & underline) || text.strikeThrough)
        DrawLines(text, pen);
}

void PlacedTextMetrics(const QDPlacedText& text, Fixed& ascent, Fixed& descent)
{
    ascent = descent = 0;
    const grix::fonts::FontFace* face = FaceOf(text);
    if (!face)
        return;
    // Widened to 64 bits because font units times a 16.16 size can overflow 32. An ascender of
    // 1536 in an em of 2048 gives 9 pixels at size 12.
    ascent = Fixed(SInt64(face->Ascender()) * text.size / face->UnitsPerEm());
    descent = Fixed(SInt64(face->Descender()) * text.size / face->UnitsPerEm());
}

// Measures at the font's own advances and ignores those the text carries. It gives 0 for empty
// text or when no layout can be made.
Fixed PlacedTextWidth(const QDPlacedText& text)
{
    if (text.text.empty() || text.size <= 0)
        return 0;
    CGrafPtr port = QDCurrentPort();
    const RGBColor black{0, 0, 0};
    // The colour does not affect the width, but the style needs one, so black stands in when there
    // is no current port.
    StPlacedLayout layout(text, port ? port->rgbFgColor : black);
    if (!layout.Layout())
        return 0;
    ATSTrapezoid box;
    ItemCount boxes = 0;
    if (ATSUGetGlyphBounds(layout.Layout(), 0, 0, 0, UInt32(text.text.size()), kATSUseDeviceOrigins, 1, &box, &boxes)
        != noErr)
        return 0;
    return box.upperRight.x - box.upperLeft.x;
}
