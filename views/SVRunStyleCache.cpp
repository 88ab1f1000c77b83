/*
 * Turns a sheet's text styles into the QuickDraw and ATSUI styles its text is drawn with, and
 * keeps them by style index. SetStyleFromSVStyle finds or makes the slot and returns early when it
 * already holds the wanted zoom; otherwise it fills the QuickDraw record first, because
 * SetATSUAttributes reads the font, size, colour and shift back from it. GetLineSpacing takes the
 * same path, so measuring a style also builds it. The cache owns the ATSUI styles it hands out:
 * callers must not dispose them, nor use either pointer after Clear.
 */
#include "views/SVRunStyleCache.h"

#include "framework/core/LException.h"
#include "framework/ui/StColorPenState.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/text/ScriptManager.h"

#include <cmath>

namespace {

// Converts to 16.16 fixed point, rounding to the nearest step: 12.5 becomes 819200.
Fixed ToFixed(double inValue)
{
    return Fixed(std::lround(inValue * 65536.0));
}

} // namespace

SVRunStyleCache::~SVRunStyleCache()
{
    Clear();
}

void SVRunStyleCache::Clear()
{
    // Slots skipped when the vector grew are null, and entries built without ATSUI hold no style,
    // so both are tested.
    for (const std::unique_ptr<Entry>& entry : mEntries)
        if (entry && entry->atsuStyle)
            ATSUDisposeStyle(entry->atsuStyle);
    mEntries.clear();
}

bool SVRunStyleCache::IsTrueTypeFont(const SVTextStyle& inStyle)
{
    StTextState savedText;
    // The outline preference is global state, so it is put back by hand. While it is on, a font
    // that has both bitmaps and outlines answers as an outline font.
    const Boolean savedPreference = GetOutlinePreferred();
    SetOutlinePreferred(true);
    TextFont(inStyle.font);
    // Sizes are in tenths of a point, so 125 asks for 12. The face bits sit one place higher than
    // QuickDraw's, hence the shift on the next line.
    TextSize(short(inStyle.size / 10));
    TextFace(Style(inStyle.face >> 1));
    const Point unit = {1, 1};
    const bool outline = IsOutline(unit, unit);
    SetOutlinePreferred(savedPreference);
    return outline;
}

OSStatus SVRunStyleCache::SetStyleFromSVStyle(const SVSheet* inSheet, long inTextStyleIndex, double inZoom,
    ATSUStyle& outATSUStyle, QDTextStyle*& outQDStyle)
{
    SVTextStyle style;
    inSheet->GetTextStyleList().GetTextStyle(ArrayIndexT(inTextStyleIndex), style);
    // Indexes past the list read its default style: they share the default's slot.
    const size_t slot = inSheet->GetTextStyleList().ValidIndex(ArrayIndexT(inTextStyleIndex)) ? size_t(inTextStyleIndex) : 0;
    // The first use of index 5 in an empty cache makes six slots, five of them null until their
    // styles are asked for.
    if (slot >= mEntries.size())
        mEntries.resize(slot + 1);
    if (!mEntries[slot])
        mEntries[slot] = std::make_unique<Entry>();
    Entry& entry = *mEntries[slot];
    outQDStyle = &entry.qdStyle;
    // A new ATSUI style is blank, so it must be filled even when the QuickDraw half is already at
    // this zoom.
    bool created = false;
    if (SVGlobal::sATSUIAvailable && !entry.atsuStyle) {
        ThrowIfOSStatus_(ATSUCreateStyle(&entry.atsuStyle));
        created = true;
    }
    outATSUStyle = SVGlobal::sATSUIAvailable ? entry.atsuStyle : nullptr;
    // The zoom alone is compared, so an entry holds for as long as the text style at its index
    // keeps its contents.
    if (!created && entry.zoom == inZoom)
        return noErr;

    ++mBuilds;
    RGBColor color = {0, 0, 0};
    inSheet->GetColorPalette().GetColorByIndex(style.colorIndex, color);
    const UInt32 face = style.face >> 1;
    QDTextStyle& qd = entry.qdStyle;
    qd.font = style.font;
    qd.color = color;
    qd.face = face;
    qd.kind = 0;
    // The last matching test wins: a font without outlines is marked so even when the symbol bit
    // is set. Without ATSUI the kind stays 0.
    if (SVGlobal::sATSUIAvailable) {
        qd.kind = kQDRunUnicode;
        if (style.face & kSVTextStyleSymbolBit)
            qd.kind = kQDRunSymbolFont;
        if (!IsTrueTypeFont(style))
            qd.kind = kQDRunNotOutline;
    }
    long tenths = style.size;
    if (tenths <= 0) // the script's preferred size: the low word (the family is in the high one)
        tenths = (GetScriptVariable(FontToScript(style.font), smScriptPrefFondSize) & 0xFFFF) * 10;
    // Whole points at the zoom, halves up.
    const double points = std::floor(double(tenths) * inZoom / 10.0 + 0.5);
    // A 12-point style at 150 % gives 18 points; as superscript it is drawn at 12 and raised by 9,
    // as subscript at 12 and lowered by 3.6. Superscript decides the shift when both bits are set.
    double size = points;
    double shift = 0;
    if (face & kSVFaceSuperscript)
        shift = 0.5 * points;
    else if (face & kSVFaceSubscript)
        shift = -0.2 * points;
    if (face & (kSVFaceSuperscript | kSVFaceSubscript))
        size = points * 2.0 / 3.0;
    qd.size = ToFixed(size);
    qd.baselineShift = ToFixed(shift);

    OSStatus err = noErr;
    if (SVGlobal::sATSUIAvailable)
        err = SetATSUAttributes(entry, face, entry.atsuStyle);
    entry.zoom = err == noErr ? inZoom : 0;
    return err;
}

double SVRunStyleCache::GetLineSpacing(const SVSheet* inSheet, long inTextStyleIndex, double inZoom)
{
    ATSUStyle atsuStyle = nullptr;
    QDTextStyle* qdStyle = nullptr;
    ThrowIfOSStatus_(SetStyleFromSVStyle(inSheet, inTextStyleIndex, inZoom, atsuStyle, qdStyle));
    if (atsuStyle) {
        Fixed total = 0;
        for (const ATSUAttributeTag tag : {kATSUAscentTag, kATSUDescentTag, kATSULeadingTag}) {
            ATSUTextMeasurement metric = 0;
            // The line metrics are never set: the font's come as defaults.
            const OSStatus err = ATSUGetAttribute(atsuStyle, tag, sizeof metric, &metric, nullptr);
            if (err != noErr && err != kATSUNotSetErr)
                ThrowIfOSStatus_(err);
            total += metric;
        }
        return total / 65536.0;
    }
    StTextState savedText;
    TextFont(qdStyle->font);
    // QuickDraw takes whole points here: a 10-point superscript, reduced to 6.67, is measured at
    // 7.
    TextSize(short(std::lround(qdStyle->size / 65536.0)));
    TextFace(StyleParameter(qdStyle->face & 0xFF));
    FontInfo info;
    GetFontInfo(&info);
    return double(info.ascent) + info.descent + info.leading;
}

OSStatus SVRunStyleCache::SetATSUAttributes(const Entry& inEntry, UInt32 inFace, ATSUStyle ioStyle) const
{
    const QDTextStyle& qd = inEntry.qdStyle;
    ATSUFontID font = 0;
    Style intrinsic = 0;
    OSStatus err = ATSUFONDtoFontID(qd.font, Style(inFace & kSVFaceQuickDrawMask), &font, &intrinsic);
    if (err != noErr)
        return err;
    // The font found may already be bold or italic by design. Those bits are taken out, so that a
    // bold font is not thickened a second time.
    const UInt32 wanted = inFace & ~UInt32(intrinsic);
    Boolean bold = (wanted & kSVFaceBold) != 0;
    Boolean italic = (wanted & kSVFaceItalic) != 0;
    Boolean condensed = (wanted & kSVFaceCondense) != 0;
    Boolean extended = (wanted & kSVFaceExtend) != 0;
    Fixed size = qd.size;
    RGBColor color = qd.color;
    Fixed shift = qd.baselineShift;
    // Clearing drops what an earlier build set, so nothing from the previous zoom stays behind.
    err = ATSUClearStyle(ioStyle);
    if (err != noErr)
        return err;
    if (mAttributes == EAttributes::kTextBox) {
        Boolean underline = (wanted & kSVFaceUnderline) != 0;
        const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSUQDBoldfaceTag, kATSUQDItalicTag,
            kATSUQDUnderlineTag, kATSUQDCondensedTag, kATSUQDExtendedTag, kATSUColorTag, kATSUCrossStreamShiftTag};
        // Sizes in bytes, in step with the tags and values: a new attribute needs an entry in all
        // three arrays and a higher count in the call.
        const ByteCount sizes[] = {4, 4, 1, 1, 1, 1, 1, 6, 4};
        const ConstATSUAttributeValuePtr values[] = {&font, &size, &bold, &italic, &underline, &condensed, &extended,
            &color, &shift};
        return ATSUSetAttributes(ioStyle, 9, tags, sizes, values);
    }
    // Here any of the three underline bits turns the line on, and the double bit alone raises the
    // count to 2. Strike-through works the same way with its two bits.
    Boolean underline = (wanted & (kSVFaceUnderline | kSVFaceSingleUnderline | kSVFaceDoubleUnderline)) != 0;
    UInt16 underlineCount = (wanted & kSVFaceDoubleUnderline) ? 2 : 1;
    Boolean strike = (wanted & (kSVFaceStrikeout | kSVFaceDoubleStrikeout)) != 0;
    UInt16 strikeCount = (wanted & kSVFaceDoubleStrikeout) ? 2 : 1;
    const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSUQDBoldfaceTag, kATSUQDItalicTag,
        kATSUQDUnderlineTag, kATSUQDCondensedTag, kATSUQDExtendedTag, kATSUStyleStrikeThroughTag, kATSUColorTag,
        kATSUCrossStreamShiftTag, kATSUStyleUnderlineCountOptionTag, kATSUStyleStrikeThroughCountOptionTag};
    const ByteCount sizes[] = {4, 4, 1, 1, 1, 1, 1, 1, 6, 4, 2, 2};
    const ConstATSUAttributeValuePtr values[] = {&font, &size, &bold, &italic, &underline, &condensed, &extended,
        &strike, &color, &shift, &underlineCount, &strikeCount};
    return ATSUSetAttributes(ioStyle, 12, tags, sizes, values);
}
