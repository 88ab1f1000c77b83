/*
 * Converts cell styles between the record form, with full RGB colours and a fill pattern, and a
 * 16-byte form that names colours and pattern by one-byte indexes. Adding registers the colours
 * and pattern with the sheet first, then stores the bytes through the hash list, so equal styles
 * share an index. Reading looks the bytes up in the same palette and pattern list, so a stored
 * style only has meaning with the sheet it was added to.
 */
#include "model/SVCellStyleList.h"

#include "model/SVSheet.h"

namespace {

constexpr ArrayIndexT kMaxByteIndex = 255;
constexpr UInt8 kReadingOrderMask = 0xC0;
constexpr UInt8 kDiagonalKeptMask = 0xCF; // directions and style; bits 4-5 are not stored

UInt8 ColorByte(SVSheet* inSheet, const RGBColor& inColor)
{
    return inSheet->GetColorPalette().AddCellColor(inColor);
}

} // namespace

const SVCellStyle SVCellStyleList::sDefaultCellStyle = {0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

SVCellStyleList::SVCellStyleList()
    : mHashList(this)
{
}

ArrayIndexT SVCellStyleList::AddCellStyle(SVSheet* inSheet, const SVFCellStyle& inStyle)
{
    // Zeroing first fixes the padding and every unused colour, so two styles that differ only in
    // the colour of an absent border become the same 16 bytes.
    SVCellStyle style{};
    style.alignment = inStyle.alignment;
    style.rotation = inStyle.rotation;
    style.indent = inStyle.textControl;
    style.readingOrder = inStyle.fillFlags & kReadingOrderMask;
    style.leftRightLines = inStyle.leftRightLines;
    style.topBottomLines = inStyle.topBottomLines;
    style.diagonal = inStyle.diagonal & kDiagonalKeptMask;
    // A colour is stored only when its line style nibble is set, which also keeps unused colours
    // from taking cell slots. With leftRightLines 0x10 only the left colour is added.
    if (inStyle.leftRightLines & 0xF0)
        style.leftColor = ColorByte(inSheet, inStyle.leftBorder);
    if (inStyle.leftRightLines & 0x0F)
        style.rightColor = ColorByte(inSheet, inStyle.rightBorder);
    if (inStyle.topBottomLines & 0xF0)
        style.topColor = ColorByte(inSheet, inStyle.topBorder);
    if (inStyle.topBottomLines & 0x0F)
        style.bottomColor = ColorByte(inSheet, inStyle.bottomBorder);
    if (inStyle.diagonal & 0x0F)
        style.diagonalColor = ColorByte(inSheet, inStyle.diagonalColor);
    if (inStyle.fillFlags & kSVStyleHasPattern) {
        style.pattern = UInt8(inSheet->GetPatternList().AddPatternWithin(inStyle.fillPattern, kMaxByteIndex));
        style.patternFore = ColorByte(inSheet, inStyle.patternFore);
        style.patternBack = ColorByte(inSheet, inStyle.patternBack);
    }
    return mHashList.HashAndAddItem(style);
}

void SVCellStyleList::GetCellStyle(ArrayIndexT inIndex, SVCellStyle& outStyle) const
{
    if (!FetchItemAt(inIndex, outStyle))
        outStyle = sDefaultCellStyle;
}

void SVCellStyleList::GetSVFCellStyle(const SVSheet* inSheet, ArrayIndexT inIndex, SVFCellStyle& ioStyle) const
{
    SVCellStyle style;
    GetCellStyle(inIndex, style);
    // A cell without a style goes out as the grid shows it: by the kind of its value, at the bottom.
    if (!ValidIndex(inIndex))
        style.alignment = kSVVAlignBottom;
    const SVColorPalette& palette = inSheet->GetColorPalette();
    ioStyle.alignment = style.alignment;
    ioStyle.rotation = style.rotation;
    ioStyle.textControl = style.indent;
    // Only the top two bits are replaced: fillFlags 0x05 with reading order 0x40 gives 0x45. The
    // pattern bit is settled further down.
    ioStyle.fillFlags = UInt8((ioStyle.fillFlags & ~kReadingOrderMask) | (style.readingOrder & kReadingOrderMask));
    ioStyle.leftRightLines = style.leftRightLines;
    ioStyle.topBottomLines = style.topBottomLines;
    // A colour missing from the palette leaves the record's colour as it was.
    if (style.leftRightLines & 0xF0)
        palette.GetCellColorByIndex(style.leftColor, ioStyle.leftBorder);
    if (style.leftRightLines & 0x0F)
        palette.GetCellColorByIndex(style.rightColor, ioStyle.rightBorder);
    if (style.topBottomLines & 0xF0)
        palette.GetCellColorByIndex(style.topColor, ioStyle.topBorder);
    if (style.topBottomLines & 0x0F)
        palette.GetCellColorByIndex(style.bottomColor, ioStyle.bottomBorder);
    // Bits 4 and 5 come from the caller's record, since the stored form dropped them: 0x30 in the
    // record and 0x41 stored give 0x71.
    ioStyle.diagonal = UInt8((ioStyle.diagonal & ~kDiagonalKeptMask) | (style.diagonal & kDiagonalKeptMask));
    if (style.diagonal & 0x0F)
        palette.GetCellColorByIndex(style.diagonalColor, ioStyle.diagonalColor);
    // The stored form has no pattern flag, so any nonzero pattern field stands for it.
    // AddCellColor gives slots from 1 up, so a style added with a pattern passes this test even if
    // its pattern index is 0.
    if (style.pattern != 0 || style.patternFore != 0 || style.patternBack != 0) {
        ioStyle.fillFlags |= kSVStyleHasPattern;
        inSheet->GetPatternList().GetPattern(style.pattern, ioStyle.fillPattern);
        palette.GetCellColorByIndex(style.patternFore, ioStyle.patternFore);
        palette.GetCellColorByIndex(style.patternBack, ioStyle.patternBack);
    } else {
        ioStyle.fillFlags &= UInt8(~kSVStyleHasPattern);
    }
}
