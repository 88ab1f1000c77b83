#include "plugins/xlsx/SVXLMLImporter.h"

#include "foundation/SVUtils.h"
#include "foundation/XMemory.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/SVFileAccess.h"
#include "plugins/xlsx/cells/CStringsArray.h"
#include "plugins/xlsx/cells/CWorksheetReader.h"
#include "plugins/xlsx/drawing/CGraphicsArray.h"
#include "plugins/xlsx/drawing/CLegacyDrawing.h"
#include "plugins/xlsx/styles/CFontMatcher.h"
#include "plugins/xlsx/styles/CStyleSheet.h"
#include "plugins/xlsx/workbook/CNamedCellsArray.h"
#include "plugins/xlsx/workbook/CWorkbook.h"
#include "plugins/xlsx/xml/Utf8.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>

namespace {

// The languages whose script typefaces the theme falls back on.
constexpr const char* kLatinLanguage = "en-US";
constexpr const char* kEastAsianLanguage = "jp-JA";
constexpr const char* kComplexLanguage = "he-IL";
// Sheet names longer than this (Excel allows 31 characters) are cut.
constexpr size_t kMaxSheetNameUnits = 255;

XDescribe MakeDescribe()
{
    XDescribe describe {};
    std::strncpy(describe.name, "Excel 2007", sizeof describe.name - 1);
    std::strncpy(describe.secondName, "Excel", sizeof describe.secondName - 1);
    describe.formatNumber = SVXLMLImporter::kFormatNumber;
    describe.capabilities = 0x7E;
    describe.flags = kXDescribeCheckFile; // the check-file phase alone decides
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    describe.fileTypes[0].matchFlags = kXMatchAny;
    // A signature slot filled but not counted: the host tests none.
    describe.signature1.length = 2;
    describe.signature1.bytes[0] = 'P';
    describe.signature1.bytes[1] = 'K';
    return describe;
}

Handle NewTextHandle(const std::vector<UniChar>& units)
{
    if (units.empty())
        return nullptr;
    Handle handle = NewHandle(Size(units.size() * sizeof(UniChar)));
    ThrowIfMemFail_(handle);
    std::memcpy(*handle, units.data(), units.size() * sizeof(UniChar));
    return handle;
}

// Coordinates of a named area as the host takes them: past the sheet's last
// row or column, "the last one".
UInt16 AreaEnd(UInt32 value, UInt32 limit)
{
    return value > limit ? kSVLastRowOrColumn : UInt16(value);
}

} // namespace

const XDescribe gImpDescribe = MakeDescribe();

SVImporter* NewImporter()
{
    return new SVXLMLImporter;
}

SVXLMLImporter::SVXLMLImporter() = default;
SVXLMLImporter::~SVXLMLImporter() = default;

SInt16 SVXLMLImporter::CheckFile()
{
    try {
        CWorkbook workbook(SVGetFileAccess().OpenForReading(gParamBlock->file));
        return noErr;
    } catch (const LException& e) {
        const ExceptionCode code = e.GetErrorCode();
        return (code >= INT16_MIN && code <= INT16_MAX && code != noErr) ? SInt16(code) : kErrNotReadable;
    } catch (...) {
        return kErrNotReadable;
    }
}

void SVXLMLImporter::HandleInitAll()
{
    ExFormat::ReadINTLRecords();
    mWorkbook = std::make_unique<CWorkbook>(SVGetFileAccess().OpenForReading(gParamBlock->file));
    mDate1904 = mWorkbook->IsDate1904();
    GetDocumentProperties();
    mWorkbook->LoadTheme(mTheme, kLatinLanguage, kEastAsianLanguage, kComplexLanguage);
    mFontMatcher = std::make_unique<CFontMatcher>(&mTheme);
    // The styles part first: its palette colours the shared strings' runs too.
    mStyleSheet = std::make_unique<CStyleSheet>(mWorkbook->Package(), &mTheme, *mFontMatcher);
    mStrings = std::make_unique<CStringsArray>(mWorkbook->Package(), &mTheme);
    mNames = std::make_unique<CNamedCellsArray>(mWorkbook->Root());
    CountSheets();
    MarkPhaseDone();
}

void SVXLMLImporter::GetDocumentProperties()
{
    const CWorkbook::Properties properties = mWorkbook->ReadDocumentProperties();
    SVFCallbackData data {};
    SVFileInfo& info = data.record.fileInfo;
    info.title = NewTextHandle(properties.title);
    info.subject = NewTextHandle(properties.subject);
    info.author = NewTextHandle(properties.author);
    info.formatId = kFormatNumber;
    AddFileInfo(data); // the information is a label: a refusal leaves the import going
    disposeIf(info.title);
    disposeIf(info.subject);
    disposeIf(info.author);
}

void SVXLMLImporter::CountSheets()
{
    mWorkbook->ReadSheets(mSheets);
}

void SVXLMLImporter::HandleImport()
{
    bool cut = mStrings->WasCut();
    for (size_t i = 0; i < mSheets.GetCount(); ++i)
        cut = HandleSheet(i) || cut;
    DeliverNamedAreas();
    MarkPhaseDone();
    if (cut)
        Throw_(kErrSheetTruncated);
}

bool SVXLMLImporter::HandleSheet(size_t index)
{
    CSheet& sheet = mSheets.GetSheet(index);

    // Rows and columns the part does not describe are 13 points high and 10
    // characters of the workbook's default font wide.
    UInt32 columnPixels;
    SInt16 columnChars;
    CWorksheetReader::ColumnWidth(CWorksheetReader::kDefaultColumnChars,
        mStyleSheet->GetFormat(0).style.font.MaxDigitLength(), columnPixels, columnChars);
    std::vector<UniChar> units;
    if (sheet.Name().empty())
        AppendUtf8AsUtf16("Sheet " + std::to_string(index + 1), units);
    else
        AppendUtf8AsUtf16(sheet.Name(), units);
    if (units.size() > kMaxSheetNameUnits)
        units.resize(kMaxSheetNameUnits);
    SVSheetName name {NewTextHandle(units), UInt32(SVUtils::FontToEncoding(0))};
    SVFCallbackData data {};
    SVFSheetData& record = data.record.sheet;
    record.columnWidth = UInt16(std::min<UInt32>(columnPixels, 0xFFFF));
    record.rowHeight = CWorksheetReader::kDefaultRowHeight;
    record.columnChars = SInt16(CWorksheetReader::kDefaultColumnChars);
    // Rows without a record have no height of their own: sheets that fix one send their rows.
    record.flags = kSVSheetRowHeightsNotFixed;
    record.name = &name;
    AddSheet(data);
    disposeIf(name.name);
    // Without its sheet the host would put these cells into the one before.
    SVThrowIfCallbackError(data);

    CWorksheetReader reader(sheet, *mStyleSheet, *mStrings, *mFontMatcher, &mTheme, mDate1904);
    const bool cut = reader.Read();
    sheet.MergedCells().DumpMergedCells(CWorksheetReader::kMaxRow, CWorksheetReader::kMaxColumn);
    // Tables change no cell the host has: their ranges are only kept with the sheet.
    sheet.Tables().LoadTables(sheet.Relationships(), reader.TableIds());
    if (!reader.DrawingId().empty() || !reader.EmbeddedObjects().empty()) {
        CGraphicsArray graphics(sheet.Relationships(), reader.DrawingId());
        const CLegacyDrawing legacyDrawing(sheet.Relationships(), reader.LegacyDrawingId(), reader.EmbeddedObjects());
        graphics.AddEmbeddedObjects(sheet.Relationships(), reader.EmbeddedObjects(), legacyDrawing);
        graphics.DumpGraphics(reader.Extents());
    }
    return cut;
}

void SVXLMLImporter::DeliverNamedAreas()
{
    while (const CNamedCell* named = mNames->GetNextNamedCell()) {
        const SInt32 sheet = mSheets.GetSheetIndex(named->sheetName);
        const CellRange& area = named->area;
        if (sheet == 0 || area.firstRow > CWorksheetReader::kMaxRow || area.firstColumn > CWorksheetReader::kMaxColumn)
            continue;
        SVFCallbackData data {};
        SVFNamedArea& record = data.record.namedArea;
        record.sheetIndex = sheet;
        record.topLeft = GridCell {UInt16(area.firstRow), UInt16(area.firstColumn)};
        record.bottomRight = GridCell {AreaEnd(area.lastRow, CWorksheetReader::kMaxRow),
            AreaEnd(area.lastColumn, CWorksheetReader::kMaxColumn)};
        record.nameLength = UInt32(named->name.size());
        record.name = named->name.data();
        AddNamedArea(data);
        SVThrowIfCallbackError(data);
    }
}

void SVXLMLImporter::HandleCloseAll()
{
    ExFormat::CleanUp();
    MarkPhaseDone();
}
