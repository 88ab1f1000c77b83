#include "plugins/appleworks/SVAWImporter.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleBlock.h"
#include "plugins/appleworks/AWNumberFormat.h"
#include "plugins/appleworks/AWStyleReading.h"
#include "plugins/appleworks/SVAWCellIterator.h"
#include "plugins/appleworks/SVAWColumnIterator.h"
#include "plugins/appleworks/SVAWRowIterator.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWCells.h"
#include "plugins/appleworks/document/CWFileIO.h"
#include "plugins/appleworks/document/CWStyles.h"
#include "plugins/appleworks/document/CWTab.h"
#include "plugins/common/SVFileAccess.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace CWOffsets;

namespace {

constexpr ResType kPaletteType = 'pltt';
constexpr SInt16 kPaletteID = 500;
constexpr UInt32 kUnicode = 256; // CreateTextEncoding(256, 0, 0)
constexpr UInt8 kObjectKinds[20] = {10, 31, 1, 2, 32, 3, 4, 9, 8, 5, 13, 31, 8, 33, 34, 35, 36, 10, 37, 0};
constexpr UInt8 kPictureObject = 8;
constexpr UInt8 kVirtualObject = 18;
constexpr UInt8 kDataKindPICT = 7;
constexpr size_t kPaletteFirst = 16;
constexpr size_t kNamedRangeFirst = 16;
constexpr size_t kNameField = 63;

const unsigned char kGeneva[] = {6, 'G', 'e', 'n', 'e', 'v', 'a'};

SVFTextStyle DefaultTextStyle()
{
    SVFTextStyle style {};
    GetFNum(kGeneva, &style.font);
    style.size = 90;
    return style;
}

SVFCellStyle DefaultCellStyle()
{
    SVFCellStyle style {};
    style.alignment = kSVVAlignBottom;
    style.patternFore = {0xFFFF, 0xFFFF, 0xFFFF};
    style.patternBack = {0xFFFF, 0xFFFF, 0xFFFF};
    return style;
}

UInt16 Pixels(SInt16 value)
{
    return UInt16(std::max<SInt16>(value, 0));
}

SInt16 WidthInCharacters(UInt16 pixels)
{
    return SInt16(std::trunc(pixels * 10.0 / 65.0) + 1);
}

} // namespace

XDescribe SVAWImporter::MakeDescribe(CWVersion version)
{
    XDescribe describe {};
    const char* name = version == CWVersion::kAppleWorks5 ? "AppleWorks 5" : "AppleWorks 6";
    std::memcpy(describe.name, name, std::strlen(name));
    std::memcpy(describe.secondName, name, std::strlen(name));
    describe.formatNumber = SInt32(version);
    describe.capabilities = 0x5E;
    describe.flags = kXDescribeCheckFile;
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    // Offered for every file; the check-file phase decides.
    describe.fileTypes[0].matchFlags = kXMatchAny;
    return describe;
}

SVAWImporter::SVAWImporter(CWVersion version) : mVersion(version)
{
}

SVAWImporter::~SVAWImporter() = default;

SInt16 SVAWImporter::CheckFile()
{
    std::unique_ptr<LStream> stream = SVGetFileAccess().OpenForReading(gParamBlock->file);
    try {
        const UInt8 kind = CWFileIO(*stream, mVersion).CheckDocument(true);
        return kind == kCWSpreadsheetKind ? noErr : kErrNotReadable;
    } catch (const LException&) {
        return kErrNotReadable;
    }
}

void SVAWImporter::HandleInitAll()
{
    AWNumberFormat::ReadINTLRecords();
    mDocument = std::make_unique<CWDocument>(mVersion);
    std::unique_ptr<LStream> stream = SVGetFileAccess().OpenForReading(gParamBlock->file);
    UInt8 headerFlag = 1;
    try {
        headerFlag = mDocument->ReadDocument(*stream);
    } catch (const LException& e) {
        // A file that ends early or holds what the format cannot: damaged.
        if (e.GetErrorCode() == readErr || e.GetErrorCode() == kCWErrNotAppleWorks)
            Throw_(kErrNotReadable);
        throw;
    }
    stream.reset();
    AWStyleReading::BuildFontListFromCWFontMap(*mDocument, headerFlag);
    Handle more = mDocument->MoreDocInfo();
    if (!mDocument->SlotBlock(more, kPalette)) {
        if (Handle resource = GetResource(kPaletteType, kPaletteID)) {
            Handle copy = resource;
            if (HandToHand(&copy) == noErr)
                mDocument->SetSlot(more, kPalette, copy);
        }
    }
    GetFileInformation();
    MarkPhaseDone();
}

void SVAWImporter::GetFileInformation()
{
    try {
        Handle more = mDocument->MoreDocInfo();
        StHandleBlock title, author;
        for (auto [slot, target] : {std::pair<UInt16, StHandleBlock*>{kTitle, &title}, {kAuthor, &author}}) {
            Handle block = mDocument->SlotBlock(more, slot);
            if (!block)
                continue;
            // The block's first byte is the text's length; the text is the rest.
            const Size size = GetHandleSize(block) - 1;
            Handle text = NewHandle(size);
            ThrowIfNil_(text);
            std::memcpy(*text, *block + 1, size_t(size));
            target->Adopt(text);
        }
        SVFCallbackData data {};
        data.record.fileInfo.title = title.Get();
        data.record.fileInfo.author = author.Get();
        data.record.fileInfo.formatId = SInt16(mVersion);
        AddFileInfo(data);
    } catch (...) {
        // The document information is not needed to read the sheet.
    }
}

bool SVAWImporter::PaletteColor(UInt16 index, RGBColor& color) const
{
    Handle palette = mDocument->SlotBlock(mDocument->MoreDocInfo(), kPalette);
    if (!palette || index >= CWBytes::U16(palette, 0))
        return false;
    const size_t entry = kPaletteFirst + 16 * size_t(index);
    if (!CWBytes::Holds(palette, entry, 6))
        return false;
    color = {CWBytes::U16(palette, entry), CWBytes::U16(palette, entry + 2), CWBytes::U16(palette, entry + 4)};
    return true;
}

void SVAWImporter::GetStyle(UInt16 style, SVFTextStyle& textStyle, SVFCellStyle& cellStyle, UInt32& encoding) const
{
    const CWDocument& document = *mDocument;
    UInt8 run[CWStyles::kMaxRunSize] = {};
    run[CWStyles::kRunColor] = 1;
    CWStyles::GetCharFormat(document, style, run);
    textStyle.size = SInt16(run[CWStyles::kRunSize] * 10);
    textStyle.face = AWStyleReading::CW_WPStyleToBrenlowStyle(mVersion, GetBigU16(run + CWStyles::kRunStyleBits));
    if (mVersion == CWVersion::kAppleWorks6)
        AWStyleReading::AWLineToBrenlowLine(GetBigU16(run + CWStyles::kRunLine), textStyle.face);
    const UInt16 fontIndex = GetBigU16(run + CWStyles::kRunFont);
    // A font index the list does not have keeps the default font and encoding.
    if (fontIndex < document.FontList().size()) {
        const CWDocument::FontItem& font = document.FontList()[fontIndex];
        textStyle.font = font.font;
        if (encoding != kUnicode)
            encoding = font.encoding;
        textStyle.flags = font.encoding == AWStyleReading::kSymbolEncoding ? kSVTextSymbolFont : 0;
    }

    UInt8 cell[kCellFormatSize] = {};
    CWStyles::GetCellFormat(document, style, cell);
    const UInt8 borders = cell[CWStyles::kCellBorders];
    if (borders & 1)
        cellStyle.leftRightLines = UInt8((cellStyle.leftRightLines & 0x0F) | (kSVLineThin << 4));
    if (borders & 2)
        cellStyle.topBottomLines = UInt8((cellStyle.topBottomLines & 0x0F) | (kSVLineThin << 4));
    if (borders & 4)
        cellStyle.leftRightLines = UInt8((cellStyle.leftRightLines & 0xF0) | kSVLineThin);
    if (borders & 8)
        cellStyle.topBottomLines = UInt8((cellStyle.topBottomLines & 0xF0) | kSVLineThin);
    cellStyle.alignment = UInt8((cellStyle.alignment & ~(kSVHorizontalMask | kSVVerticalMask))
        | ((cell[CWStyles::kCellAlignment] & 7) << kSVHorizontalShift) | kSVVAlignBottom);
    if (cell[CWStyles::kCellWrap] & 1)
        cellStyle.textControl |= kSVWrapText;
    else
        cellStyle.textControl &= UInt8(~kSVWrapText);

    UInt8 graphic[kGraphicFormatSize] = {};
    CWStyles::GetGraphicFormat(document, style, graphic);
    RGBColor color;
    if (PaletteColor(run[CWStyles::kRunColor], color))
        textStyle.color = color;
    if (PaletteColor(graphic[CWStyles::kGraphicFill], color)) {
        cellStyle.patternFore = color;
        std::memset(&cellStyle.fillPattern, 0xFF, sizeof cellStyle.fillPattern);
        const bool white = color.red == 0xFFFF && color.green == 0xFFFF && color.blue == 0xFFFF;
        if (white)
            cellStyle.fillFlags &= UInt8(~kSVStyleHasPattern);
        else
            cellStyle.fillFlags |= kSVStyleHasPattern;
    }
}

void SVAWImporter::HandleImport()
{
    Handle sheet = mDocument ? mDocument->MainSpreadsheet() : nullptr;
    if (!sheet) {
        MarkPhaseDone();
        return;
    }
    const CWLayout& layout = mDocument->Layout();
    const UInt16 defaultStyle = CWBytes::U16(sheet, layout.ssDefaultStyle);

    SVFCellStyle defaultCellStyle = DefaultCellStyle();
    SVFFormatRun defaultRun {0, DefaultTextStyle()};
    UInt32 defaultEncoding = 0;
    GetStyle(defaultStyle, defaultRun.style, defaultCellStyle, defaultEncoding);

    SVFCallbackData data {};
    SVSheetName name {nullptr, 0};
    SVFSheetData& record = data.record.sheet;
    record.columnWidth = Pixels(CWBytes::S16(sheet, layout.ssColumnWidth));
    record.rowHeight = Pixels(CWBytes::S16(sheet, layout.ssRowHeight));
    record.columnChars = WidthInCharacters(record.columnWidth);
    record.name = &name;
    AddSheet(data);
    SVThrowIfCallbackError(data);

    ImportRows(sheet, defaultCellStyle, defaultRun, defaultEncoding);
    ImportColumns(sheet, defaultCellStyle, defaultRun, defaultEncoding);
    const bool truncated = ImportCells(sheet, defaultCellStyle, defaultRun, defaultEncoding);
    ImportNamedRanges(sheet);
    ImportDrawObjects(sheet);
    MarkPhaseDone();
    if (truncated)
        Throw_(kErrSheetTruncated);
}

void SVAWImporter::ImportRows(Handle sheet, const SVFCellStyle& defaultStyle, const SVFFormatRun& defaultRun,
    UInt32 defaultEncoding)
{
    const CWLayout& layout = mDocument->Layout();
    const UInt16 normalHeight = CWBytes::U16(sheet, layout.ssRowHeight);
    const UInt16 normalStyle = CWBytes::U16(sheet, layout.ssDefaultStyle);
    SVAWRowIterator rows(*mDocument, sheet);
    UInt16 row, height, style;
    while (rows.Next(row, height, style)) {
        if ((height == normalHeight && style == normalStyle) || UInt32(row) + 1 > kMaxRow)
            continue;
        SVFCellStyle cellStyle = defaultStyle;
        SVFFormatRun run = defaultRun;
        SVFCellText text {};
        text.runs = &run;
        text.runCount = 1;
        UInt32 encoding = defaultEncoding;
        if (style != normalStyle)
            GetStyle(style, run.style, cellStyle, encoding);
        text.textEncoding = encoding;
        SVFCallbackData data {};
        data.record.row.content = {&cellStyle, &text};
        data.record.row.height = height;
        data.record.row.row = UInt16(row + 1);
        AddRow(data);
        SVThrowIfCallbackError(data);
    }
}

void SVAWImporter::ImportColumns(Handle sheet, const SVFCellStyle& defaultStyle, const SVFFormatRun& defaultRun,
    UInt32 defaultEncoding)
{
    const CWLayout& layout = mDocument->Layout();
    const UInt16 normalWidth = CWBytes::U16(sheet, layout.ssColumnWidth);
    const UInt16 normalStyle = CWBytes::U16(sheet, layout.ssDefaultStyle);
    SVAWColumnIterator columns(*mDocument, sheet);
    UInt16 column, width, style;
    while (columns.Next(column, width, style)) {
        if (width == normalWidth && style == normalStyle)
            continue;
        SVFCellStyle cellStyle = defaultStyle;
        SVFFormatRun run = defaultRun;
        SVFCellText text {};
        text.runs = &run;
        text.runCount = 1;
        UInt32 encoding = defaultEncoding;
        if (style != normalStyle)
            GetStyle(style, run.style, cellStyle, encoding);
        text.textEncoding = encoding;
        SVFCallbackData data {};
        data.record.column.content = {&cellStyle, &text};
        data.record.column.width = width;
        data.record.column.column = UInt16(column + 1);
        data.record.column.widthChars = WidthInCharacters(width);
        AddColumn(data);
        SVThrowIfCallbackError(data);
    }
}

bool SVAWImporter::ImportCells(Handle sheet, const SVFCellStyle& defaultStyle, const SVFFormatRun& defaultRun,
    UInt32 defaultEncoding)
{
    const UInt16 normalStyle = CWBytes::U16(sheet, mDocument->Layout().ssDefaultStyle);
    Handle table = mDocument->SlotBlock(sheet, kSSColumnTable);
    const double lastRow = table ? CWBytes::U16(table, 6) : 0;
    const double lastColumn = table ? CWBytes::U16(table, 4) : 0;
    const double total = (lastRow + 1) * (lastColumn + 1);

    SVFCellAltData number {};
    std::vector<UniChar> widened;
    SVAWCellIterator cells(*mDocument, sheet);
    bool truncated = false;
    for (;;) {
        SVFCellStyle cellStyle = defaultStyle;
        SVFFormatRun run = defaultRun;
        SVFCellText text {};
        text.altData = &number;
        UInt32 row, column;
        UInt16 style;
        UInt8 type;
        if (!cells.Next(row, column, text, style, type))
            break;
        if (row + 1 > kMaxRow || column + 1 > kMaxColumn) {
            truncated = truncated || text.textLength > 0; // an empty cell there is only formatting
            continue;
        }
        text.runs = &run;
        text.runCount = 1;
        UInt32 encoding = text.textEncoding != kUnicode ? defaultEncoding : kUnicode;
        if (style != normalStyle)
            GetStyle(style, run.style, cellStyle, encoding);
        if (text.text && text.textLength > 0 && (run.style.flags & kSVTextSymbolFont) && encoding != kUnicode) {
            // A symbol font's bytes are its glyphs: each is read as the character that stands for it.
            const UInt8* bytes = static_cast<const UInt8*>(text.text);
            widened.resize(text.textLength);
            std::transform(bytes, bytes + text.textLength, widened.begin(), grix::fonts::SymbolFontUnitOf);
            text.text = widened.data();
            text.textLength *= 2;
            encoding = kUnicode;
        }
        text.textEncoding = encoding;
        SVFCallbackData data {};
        data.record.cell.content = {&cellStyle, &text};
        data.record.cell.location = {UInt16(row + 1), UInt16(column + 1)};
        data.record.cell.percent = total > 0 ? SInt16(std::trunc(100.0 * (column * (lastRow + 1) + row) / total)) : -1;
        AddCell(data);
        SVThrowIfCallbackError(data);
    }
    return truncated;
}

void SVAWImporter::ImportNamedRanges(Handle sheet)
{
    const CWLayout& layout = mDocument->Layout();
    Handle names = mDocument->SlotBlock(sheet, layout.ssNamedRanges);
    if (!names)
        return;
    const UInt16 count = CWBytes::U16(names, 0);
    const bool six = layout.IsSix();
    for (UInt32 i = 0; i < count; ++i) {
        const size_t element = kNamedRangeFirst + size_t(layout.namedRangeSize) * i;
        const UInt8 kind = CWBytes::U8(names, element);
        if (kind != 9 && kind != 11)
            continue;
        const SInt32 top = SInt32(CWBytes::S16(names, element + 70)) + 1;
        const SInt32 left = SInt32(CWBytes::S16(names, element + 72)) + 1;
        SInt32 bottom = SInt32(CWBytes::S16(names, element + (six ? 76 : 74))) + 1;
        SInt32 right = SInt32(CWBytes::S16(names, element + (six ? 78 : 76))) + 1;
        if (top < 1 || left < 1 || top > SInt32(kMaxRow) || left > SInt32(kMaxColumn) || bottom < top
            || right < left)
            continue;
        bottom = std::min<SInt32>(bottom, kMaxRow);
        right = std::min<SInt32>(right, kMaxColumn);
        // The name is cut at its field, whatever its length byte says.
        const UInt8 length = std::min<UInt8>(CWBytes::U8(names, element + 6), kNameField);
        SVFCallbackData data {};
        SVFNamedArea& area = data.record.namedArea;
        area.sheetIndex = 1;
        area.topLeft = {UInt16(top), UInt16(left)};
        area.bottomRight = {UInt16(bottom), UInt16(right)};
        area.nameLength = length;
        area.name = CWBytes::At(names, element + 7, kNameField);
        AddNamedArea(data);
    }
}

void SVAWImporter::ImportDrawObjects(Handle sheet)
{
    const CWLayout& layout = mDocument->Layout();
    Handle draw = mDocument->GetDSetByIndex(CWBytes::S32(sheet, layout.ssDrawDataSet));
    if (!draw || CWDocument::KindOf(draw) != kCWDrawKind)
        return;
    const UInt16 count = CWBytes::U16(draw, 0);
    for (UInt32 i = 0; i < count; ++i) {
        const size_t object = kDrawHead + size_t(layout.drawObjectSize) * i;
        const UInt8 kind = CWBytes::U8(draw, object);
        SVAnchorRecord anchor {};
        anchor.anchor.flags = kSVAnchorAbsolute;
        const SInt32 top = CWBytes::S32(draw, object + kObjectTop) / 256;
        const SInt32 left = CWBytes::S32(draw, object + kObjectLeft) / 256;
        const SInt32 bottom = CWBytes::S32(draw, object + kObjectBottom) / 256;
        const SInt32 right = CWBytes::S32(draw, object + kObjectRight) / 256;
        anchor.anchor.place.pixels = {left, top, right, bottom};
        anchor.objectKind = kind < sizeof kObjectKinds ? kObjectKinds[kind] : 0;

        Handle picture = nullptr;
        if (kind == kPictureObject) {
            picture = mDocument->TakeSlot(draw, object + kObjectData);
        } else if (kind == kVirtualObject && layout.IsSix()) {
            const UInt8 dataKind = CWBytes::U8(draw, object + kObjectDataKind);
            if (dataKind == kDataKindPICT) {
                picture = mDocument->TakeSlot(draw, object + kObjectData);
            } else if (dataKind != 0) {
                if (Handle bytes = mDocument->SlotBlock(draw, object + kObjectData)) {
                    Rect frame = {0, 0, SInt16(std::clamp(bottom - top, 0, 32767)),
                        SInt16(std::clamp(right - left, 0, 32767))};
                    PicHandle converted = nullptr;
                    CallBackPicture(gParamBlock, *bytes, SInt32(GetHandleSize(bytes)), &frame, dataKind, 0, 0,
                        &converted);
                    picture = reinterpret_cast<Handle>(converted);
                }
                mDocument->DisposeSlot(draw, object + kObjectData);
                CWBytes::Put8(draw, object + kObjectDataKind, kDataKindPICT);
            }
        }
        SVFCallbackData data {};
        SVFPictureData& record = data.record.picture;
        record.data.picture = reinterpret_cast<PicHandle>(picture);
        record.anchor = &anchor;
        record.kind = kSVPictureQuickDraw;
        AddPictureData(data);
    }
}

void SVAWImporter::HandleCloseAll()
{
    AWNumberFormat::CleanUp();
    mDocument.reset();
    MarkPhaseDone();
}
