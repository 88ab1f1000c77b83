// Style mapping: a cell format (XF) becomes the host's cell style and text style.
#include "plugins/excel/import/ExRegainer.h"

#include "plugins/common/ExFormatColor.h"
#include "plugins/common/ExFormatList.h"
#include "plugins/common/SVFillPatterns.h"

namespace {

// The classic font number of Geneva, the sheets' default font.
constexpr SInt16 kFontIDGeneva = 3;
constexpr RGBColor kBlack = {0, 0, 0};
constexpr RGBColor kWhite = {65535, 65535, 65535};

} // namespace

void ExRegainer::GetStyle(const ExXF& xf, SVFTextStyle& text, UInt32& encoding, SVFCellStyle& style) const
{
    // Every group comes from the XF itself, whatever its used-group bits and
    // parent style say: a cell format holds all its groups, and writers other
    // than Excel leave the bits clear on formats with fonts and alignments of
    // their own, which is what other readers show.
    const ExWorkbook& book = *mWorkbook;
    text.flags = 0;
    text.color = kBlack;
    if (const ExFont* font = book.GetFontByFontIndex(xf.fontIndex)) {
        text.font = font->GetFontNumber();
        text.size = font->GetSize();
        text.face = font->GetFace();
        // The automatic colour (and any index without one) is black.
        book.GetColorByIndex(text.color, font->GetColorIndex());
        encoding = font->GetWantedEncoding();
        if (font->IsSymbol())
            text.flags |= kSVTextSymbolFont;
    }
    style.alignment = UInt8(((xf.protection & 1) ? kSVStyleLocked : 0) | ((xf.protection & 2) ? kSVStyleHidden : 0)
        | (xf.alignment & 0x07) << kSVHorizontalShift | ((xf.alignment >> 4) & 0x07));
    style.rotation = UInt8(xf.alignment >> 8);
    style.textControl = UInt8(((xf.alignment & 0x08) ? kSVWrapText : 0) | (xf.textControl & 0x0F) << kSVIndentShift
        | ((xf.alignment & 0x80) ? kSVJustifyLastLine : 0) | ((xf.textControl & 0x10) ? kSVShrinkToFit : 0));
    style.fillFlags = UInt8((style.fillFlags & 0x3F) | ((xf.textControl >> 6) & 0x03) << kSVReadingOrderShift);
    const UInt32 pattern = xf.moreColors >> 26;
    if (pattern == 0) {
        style.fillFlags &= UInt8(~kSVStyleHasPattern);
    } else if (pattern < UInt32(kSVFillPatternCount)) {
        book.GetColorByIndex(style.patternFore, xf.fillColors & 0x7F);
        book.GetColorByIndex(style.patternBack, (xf.fillColors >> 7) & 0x7F);
        std::memcpy(style.fillPattern.pat, sPatterns[pattern], sizeof style.fillPattern.pat);
        style.fillFlags |= kSVStyleHasPattern;
    }
    const UInt16 lines = xf.borderStyles;
    style.leftRightLines = UInt8((lines & 0x0F) << 4 | ((lines >> 4) & 0x0F));
    style.topBottomLines = UInt8(((lines >> 8) & 0x0F) << 4 | ((lines >> 12) & 0x0F));
    book.GetColorByIndex(style.leftBorder, xf.borderColors & 0x7F);
    book.GetColorByIndex(style.rightBorder, (xf.borderColors >> 7) & 0x7F);
    book.GetColorByIndex(style.topBorder, xf.moreColors & 0x7F);
    book.GetColorByIndex(style.bottomBorder, (xf.moreColors >> 7) & 0x7F);
    book.GetColorByIndex(style.diagonalColor, (xf.moreColors >> 14) & 0x7F);
    style.diagonal = UInt8((style.diagonal & 0x30) | (xf.borderColors >> 14) << kSVDiagonalShift
        | ((xf.moreColors >> 21) & 0x0F));
}

ExFormat* ExRegainer::FormatOf(UInt16 formatID)
{
    if (ExFormat* listed = mWorkbook->GetFormatList().FindListedFormat(formatID))
        return listed;
    // A code the workbook does not list: the built-in one of the ID, General past them.
    const UInt16 builtIn = formatID < ExFormat::kInternalFormatCount ? formatID : 0;
    std::unique_ptr<ExFormat>& format = mBuiltInFormats[builtIn];
    if (!format) {
        format = std::make_unique<ExFormat>();
        format->SetIndex(builtIn);
    }
    return format.get();
}

void ExRegainer::ApplyFormatColor(ExFormat* format, SVFTextStyle& text)
{
    UInt8 color = kSVFormatNoColor;
    UInt8 changed = 0;
    SVFormatInfo info {};
    format->FormatText(nullptr, color, changed, info);
    ApplyColorIndex(color, text.color);
}

void ExRegainer::ApplyColorIndex(UInt8 colorIndex, RGBColor& color) const
{
    ExFormatColor(colorIndex, color,
        [this](UInt16 index, RGBColor& entry) { return mWorkbook->GetColorByIndex(entry, index); });
}

void ExRegainer::MakeDefaults()
{
    mDefaultRun = {};
    mDefaultRun.style.font = kFontIDGeneva;
    mDefaultRun.style.size = 90;
    mDefaultRun.style.color = kBlack;
    mDefaultEncoding = 0;
    mDefaultStyle = {};
    mDefaultStyle.alignment = kSVVAlignBottom;
    mDefaultStyle.patternFore = kWhite;
    mDefaultStyle.patternBack = kWhite;
    if (const ExXF* normal = mWorkbook->GetXFByIndex(15)) {
        GetStyle(*normal, mDefaultRun.style, mDefaultEncoding, mDefaultStyle);
        ApplyFormatColor(FormatOf(normal->formatID), mDefaultRun.style);
    }
    mHasDefaults = true;
}

const ExRegainer::MappedStyle* ExRegainer::MapStyle(UInt16 xfIndex)
{
    if (xfIndex >= mStyles.size())
        return nullptr;
    MappedStyle& mapped = mStyles[xfIndex];
    if (!mapped.made) {
        mapped.made = true;
        const ExXF* xf = mWorkbook->GetXFByIndex(xfIndex);
        mapped.exists = xf != nullptr;
        mapped.style = mDefaultStyle;
        mapped.run = mDefaultRun;
        mapped.encoding = mDefaultEncoding;
        mapped.format = FormatOf(mWorkbook->GetFormatID(xfIndex));
        // The default format's mapping is the sheet default itself.
        if (xf && xfIndex != 15)
            GetStyle(*xf, mapped.run.style, mapped.encoding, mapped.style);
    }
    return mapped.exists ? &mapped : nullptr;
}
