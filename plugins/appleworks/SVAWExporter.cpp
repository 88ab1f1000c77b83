#include "plugins/appleworks/SVAWExporter.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleBlock.h"
#include "plugins/appleworks/AWDocumentFolder.h"
#include "plugins/appleworks/AWFileNames.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWCells.h"
#include "plugins/appleworks/document/CWTab.h"
#include "plugins/common/SVHandleOutput.h"
#include "plugins/common/SVImporter.h"
#include "plugins/common/SVNamedCells.h"
#include "plugins/common/SVReplacementFile.h"
#include "protocol/SVFormatInfo.h"
#include "toolbox/files/Files.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/FontNames.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <cstring>

using namespace CWOffsets;

namespace {

constexpr OSType kFileType = 'CWSS';
constexpr OSType kCreator = 'BOBO';
constexpr UInt8 kMaxTextLength = 255;
constexpr size_t kMaxNameLength = 63; // bytes of a named range's name
// The text style of the sheet's default style, and of cells the host gives no text style.
constexpr SVFTextStyle kDefaultText {1, 90, 0, {0, 0, 0}, 0};

void AppendPair(Handle tab, UInt16 first, UInt16 second)
{
    UInt8 element[4];
    PutBigU16(element, first);
    PutBigU16(element + 2, second);
    UInt16 index = 0xFFFF;
    if (!CWTab::InsertTab(tab, element, index))
        Throw_(err_NilPointer);
}

// A cell's text as AppleWorks holds it: a line break is one CR (CR LF and a lone LF become CR), and a
// control character, which no cell shows (a NUL would end the text for other readers), becomes '?',
// counted in outReplaced. The text is copied only when it changes.
const UniChar* AsCellText(const UniChar* units, UInt32& ioCount, std::vector<UniChar>& ioCopy, UInt32& outReplaced)
{
    outReplaced = 0;
    const auto control = [](UniChar unit) { return (unit < 0x20 && unit != '\r' && unit != '\n') || unit == 0x7F; };
    if (std::none_of(units, units + ioCount, [&](UniChar unit) { return unit == '\n' || control(unit); }))
        return units;
    ioCopy.clear();
    for (UInt32 i = 0; i < ioCount; ++i) {
        if (units[i] == '\n') {
            if (i == 0 || units[i - 1] != '\r')
                ioCopy.push_back('\r');
        } else if (control(units[i])) {
            ioCopy.push_back('?');
            ++outReplaced;
        } else {
            ioCopy.push_back(units[i]);
        }
    }
    ioCount = UInt32(ioCopy.size());
    return ioCopy.data();
}

// Whether runs of the cell's text holding characters are in fonts of other names than the first such
// run: an AppleWorks cell holds one font, which it names. Two families of one name (a font no face has,
// drawn by two stand-ins) write the same name. Runs end where the next begins, within the text, as
// SVScriptText reads them.
bool HoldsOtherFonts(const SVFCellText& text)
{
    if (!text.runs || text.runCount < 2)
        return false;
    const UInt32 count = text.textLength / 2;
    const SVFFormatRun* first = nullptr;
    UInt32 from = std::min(text.runs[0].start, count);
    for (UInt32 i = 0; i < text.runCount; ++i) {
        const UInt32 to = i + 1 < text.runCount ? std::clamp(text.runs[i + 1].start, from, count) : count;
        const SVFFormatRun& run = text.runs[i];
        if (to > from && !first) {
            first = &run;
        } else if (to > from && run.style.font != first->style.font) {
            Str255 name;
            Str255 firstName;
            GetFontName(run.style.font, name);
            GetFontName(first->style.font, firstName);
            if (name[0] != firstName[0] || std::memcmp(name + 1, firstName + 1, name[0]) != 0)
                return true;
        }
        from = to;
    }
    return false;
}

// Text of the host's (UTF-16, as the exporter asks for it).
std::u16string_view Units(const void* text, UInt32 bytes)
{
    return text ? std::u16string_view(static_cast<const char16_t*>(text), bytes / 2) : std::u16string_view();
}

Handle NewEmptyTab(UInt16 elementSize, UInt16 extra)
{
    Handle tab = CWTab::NewTab(elementSize, UInt32(12 + extra + elementSize), 1);
    if (!tab || !CWTab::SetTabSize(tab, 0)) {
        DisposeHandle(tab);
        Throw_(err_NilPointer);
    }
    return tab;
}

} // namespace

XDescribe SVAWExporter::MakeDescribe(CWVersion version)
{
    XDescribe describe {};
    const char* name = version == CWVersion::kAppleWorks5 ? "AppleWorks 5" : "AppleWorks 6";
    std::memcpy(describe.name, name, std::strlen(name));
    std::memcpy(describe.secondName, name, std::strlen(name));
    describe.formatNumber = SInt32(version);
    describe.capabilities = 0x7F;
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    describe.fileTypes[0].fileType = kFileType;
    describe.fileTypes[0].creator = kCreator;
    return describe;
}

SVAWExporter::SVAWExporter(CWVersion version) : mVersion(version)
{
}

SVAWExporter::~SVAWExporter() = default;

void SVAWExporter::HandleInitAll()
{
    // Numbers are compared with what they show in AppleWorks, rendered as the importer renders them.
    AWNumberFormat::ReadINTLRecords();
    MarkPhaseDone();
}

void SVAWExporter::HandleExport()
{
    if (gParamBlock->flags & kSVRunCurrentSheet)
        ExportCurrentSheet();
    else
        ExportAllSheets();
    MarkPhaseDone();
    // Every file is complete; the host tells the user first where what is left of a folder replaced
    // is, then what did not fit.
    const std::string note = mNote.Message();
    std::string message = mReplacedKept;
    if (!note.empty())
        message += (message.empty() ? "" : " ") + note;
    if (!message.empty())
        CallBackSetError(gParamBlock, message.c_str());
    if (!note.empty())
        Throw_(kErrExportShortened);
}

void SVAWExporter::HandleCloseAll()
{
    AWNumberFormat::CleanUp();
    MarkPhaseDone();
}

// ---------------------------------------------------------------- the two paths

void SVAWExporter::ExportCurrentSheet()
{
    SVFCallbackData info {};
    GetDocumentInfo(info);
    SVFCallbackData sheet {};
    SVSheetName name {};
    sheet.record.sheet.name = &name;
    const bool got = UseCurrentSheet(sheet);
    SVThrowIfCallbackError(sheet);
    if (!got)
        return;
    mNote.BeginSheet(&name);
    StHandleBlock bytes(BuildDocument(sheet.record.sheet, 1, false));
    ReplaceDocument(gParamBlock->file, bytes);
}

void SVAWExporter::ExportAllSheets()
{
    SVFCallbackData info {};
    GetDocumentInfo(info);
    const SVFSheetInfo* counts = info.record.documentInfo.sheets;

    for (;;) {
        SVFCallbackData named {};
        if (!GetNextNamedArea(named))
            break;
        mNamedAreas.push_back(named.record.exportNamedArea);
    }

    // Whether to make a folder is known once every sheet has been seen: the documents wait in
    // memory until then. A folder holds every sheet, the empty ones too; the chosen file holds the
    // one sheet with content, or the first when none has any, and the note names the empty ones left
    // out. Each sheet's note is its own until it is sure to be written: the note tells what the
    // sheets written lost, in their order.
    struct Built {
        Written written;
        std::string sheet; // its name as the note gives it (UTF-8)
        bool content;
        AWExportNote note; // what its document lost
    };
    std::vector<Built> built;
    auto release = [&] {
        for (Built& sheet : built)
            DisposeHandle(sheet.written.bytes);
    };
    try {
        UInt32 withContent = 0;
        for (UInt32 counter = 1;; ++counter) {
            SVFCallbackData sheet {};
            SVSheetName name {};
            sheet.record.sheet.name = &name;
            const bool got = GetNextSheet(sheet);
            SVThrowIfCallbackError(sheet);
            if (!got)
                break;
            // Without the host's counts every sheet counts as having content.
            const bool content = !counts || counts[counter - 1].cellCount + counts[counter - 1].pictureCount > 0;
            withContent += content ? 1 : 0;
            mNote = AWExportNote();
            mFontNamesChecked.clear();
            mNote.BeginSheet(&name);
            StHandleBlock bytes(BuildDocument(sheet.record.sheet, counter, true));
            std::string sheetName = SVNamedCells::SheetName(&name);
            if (sheetName.empty())
                sheetName = UnnamedSheetName(counter);
            built.push_back({{SheetFileName(name, counter), bytes.Get()}, std::move(sheetName), content,
                std::move(mNote)});
            bytes.Release();
        }
        mNote = AWExportNote();
        const FSSpec& chosen = gParamBlock->file;
        if (withContent > 1) {
            std::vector<Written> documents;
            for (const Built& sheet : built) {
                mNote.Append(sheet.note);
                documents.push_back(sheet.written);
            }
            // The chosen file's whole name: a new file's FSSpec may hold only a short form of it.
            FSRef parent;
            HFSUniStr255 chosenName;
            ThrowIfOSErr_(FSpGetParentRefAndName(&chosen, &parent, &chosenName));
            const auto* units = reinterpret_cast<const char16_t*>(chosenName.unicode);
            WriteFolder(parent, {units, chosenName.length}, documents);
        } else if (!built.empty()) {
            auto one = std::find_if(built.begin(), built.end(), [](const Built& sheet) { return sheet.content; });
            const bool content = one != built.end();
            if (!content)
                one = built.begin();
            mNote.Append(one->note);
            std::vector<std::string> leftOut;
            for (const Built& sheet : built) {
                if (&sheet != &*one)
                    leftOut.push_back(sheet.sheet);
            }
            if (!leftOut.empty())
                mNote.SheetsLeftOut(one->sheet, content, std::move(leftOut));
            ReplaceDocument(chosen, one->written.bytes);
        }
    } catch (...) {
        release();
        throw;
    }
    release();
}

std::string SVAWExporter::UnnamedSheetName(UInt32 sheetNumber)
{
    return "Sheet " + std::to_string(sheetNumber);
}

std::u16string SVAWExporter::SheetFileName(const SVSheetName& name, UInt32 sheetNumber)
{
    // The sheet's name in full, as UTF-16 from the host.
    if (name.name && GetHandleSize(name.name) >= long(sizeof(UniChar))) {
        const auto* units = reinterpret_cast<const char16_t*>(*name.name);
        return AWFileNames::SafeName(std::u16string_view(units, size_t(GetHandleSize(name.name)) / sizeof(UniChar)));
    }
    const std::string fallback = UnnamedSheetName(sheetNumber);
    return std::u16string(fallback.begin(), fallback.end());
}

// ---------------------------------------------------------------- one document

void SVAWExporter::InitDocument()
{
    const CWLayout& layout = mDocument->Layout();
    CWBytes::Put8(mDocument->DocInfo(), layout.docInfoExporterZero, 0);
    CWBytes::Put8(mDocument->DocInfo(), layout.docInfoExporterOne, 1);
    Handle info = mDocument->MainSpreadsheet();
    if (!info)
        Throw_(err_NilPointer);
    for (UInt16 slot : {layout.ssColumnStyles, layout.ssRowStyles, layout.ssRowHeights}) {
        mDocument->DisposeSlot(info, slot);
        mDocument->SetSlot(info, slot, NewEmptyTab(4, 0));
    }
    mTables = std::make_unique<AWStyleTables>(*mDocument);
}

Handle SVAWExporter::BuildDocument(const SVFSheetData& sheet, UInt32 sheetNumber, bool withNamesAndPictures)
{
    mDocument = std::make_unique<CWDocument>(mVersion);
    mDocument->InitWriter();
    InitDocument();
    const CWLayout& layout = mDocument->Layout();
    Handle info = mDocument->MainSpreadsheet();
    AWChunkManager chunks(*mDocument, info);

    // The sheet's defaults: the host sends no content with the sheet record.
    const UInt16 defaultStyle = mTables->AddStyle(SVFCellStyle {}, kDefaultText, nullptr);
    CWBytes::Put16(info, layout.ssColumnWidth, sheet.columnWidth);
    CWBytes::Put16(info, layout.ssRowHeight, sheet.rowHeight);
    CWBytes::Put16(info, layout.ssDefaultStyle, defaultStyle);
    const UInt8 width = UInt8(std::min<UInt32>(sheet.columnWidth / 2, 255));
    if (sheet.columnWidth / 2 > 255)
        mNote.ColumnNarrowed(0);
    for (size_t i = 0; i < kMaxColumns; ++i)
        CWBytes::Put8(info, layout.ssWidths + i, width);

    ReadColumns(info, defaultStyle);
    ReadRows(info, defaultStyle);
    UInt32 maxRow = CWBytes::U16(info, kSSRows);
    UInt32 maxColumn = CWBytes::U16(info, kSSColumns);
    ReadCells(chunks, maxRow, maxColumn);
    if (withNamesAndPictures)
        AddNamedAreas(info, sheetNumber);
    CWBytes::Put16(info, kSSRows, UInt16(std::min(maxRow, kMaxRows)));
    CWBytes::Put16(info, kSSColumns, UInt16(std::min(maxColumn, kMaxColumns)));
    CWBytes::Put32(mDocument->Window(), kWindowColumns, maxColumn + 1);
    CWBytes::Put32(mDocument->Window(), kWindowRows, maxRow + 1);
    if (withNamesAndPictures)
        AddPictures(info);

    mTables->FinishPalette();
    if (layout.docInfoWriterOne >= 0)
        CWBytes::Put8(mDocument->DocInfo(), size_t(layout.docInfoWriterOne), 1);
    SVHandleOutput output;
    mDocument->WriteDocument(output);
    Handle bytes = output.DetachDataHandle();
    mTables.reset();
    mDocument.reset();
    return bytes;
}

void SVAWExporter::ClearContent()
{
    mCellStyle = {};
    mCellText = {};
    mNumber = {};
    mNumber.formatEncoding = kSVFirstUnicodeEncoding;
    mCellText.altData = &mNumber;
}

void SVAWExporter::AddLineStyle(Handle styles, AWExportNote::Place place, UInt16 line, UInt16 defaultStyle)
{
    if (!mCellText.runs || !mCellText.runCount)
        return;
    AWStyleLoss loss;
    const UInt16 style = mTables->AddStyle(mCellStyle, mCellText.runs[0].style, nullptr, &loss);
    NoteStyleLoss(loss, place, place == AWExportNote::Place::kRow ? GridCell {line, 0} : GridCell {0, line});
    NoteFontName(mCellText.runs[0].style.font);
    if (style != defaultStyle)
        AppendPair(styles, UInt16(line - 1), style);
}

void SVAWExporter::NoteFontName(SInt16 font)
{
    // The system and application fonts stand for no font of the workbook's. (Looked up before any
    // insert: every cell asks, and an insert would make a node each time.)
    if (font == systemFont || font == applFont || mFontNamesChecked.count(font))
        return;
    mFontNamesChecked.insert(font);
    const std::string name = FontFamilyNameUTF8(font);
    const std::string written = AWStyleTables::WrittenFontName(font);
    // Other capitals are the same font (a symbol font is written in its own).
    if (!name.empty() && !grix::text::SameFontName(name, written))
        mNote.FontRenamed(name, written);
}

void SVAWExporter::NoteTextFont(GridCell place, SInt16 own, SInt16 written)
{
    if (own == systemFont || own == applFont)
        return;
    // Cells of another script's text in one font come in numbers: the names are looked up once.
    const auto [found, added] = mTextFontNames.try_emplace(std::pair(own, written));
    if (added) {
        std::string name = FontFamilyNameUTF8(own);
        std::string writtenName = AWStyleTables::WrittenFontName(written);
        if (!name.empty() && !grix::text::SameFontName(name, writtenName))
            found->second = {std::move(name), std::move(writtenName)};
    }
    if (!found->second.first.empty())
        mNote.TextFontTaken(place, found->second.first, found->second.second);
}

void SVAWExporter::NoteStyleLoss(const AWStyleLoss& loss, AWExportNote::Place place, GridCell where)
{
    if (loss.sizeClamped)
        mNote.SizeClamped(place, where);
    if (loss.colorMoved)
        mNote.ColorMoved(place, where);
}

void SVAWExporter::ReadColumns(Handle info, UInt16 defaultStyle)
{
    const CWLayout& layout = mDocument->Layout();
    Handle styles = mDocument->SlotBlock(info, layout.ssColumnStyles);
    for (;;) {
        ClearContent();
        SVFCallbackData data {};
        data.record.column.content = {&mCellStyle, &mCellText};
        const bool got = GetNextColumn(data);
        SVThrowIfCallbackError(data);
        if (!got)
            break;
        const SVFColumnData& column = data.record.column;
        if (column.column < 1 || column.column > kMaxColumns)
            continue;
        UInt8 width = 0;
        if (!(column.flags & kSVHiddenNow)) {
            if (column.width / 2 > 255)
                mNote.ColumnNarrowed(column.column);
            width = UInt8(std::min<UInt32>(column.width / 2, 255));
        }
        CWBytes::Put8(info, layout.ssWidths + column.column - 1u, width);
        AddLineStyle(styles, AWExportNote::Place::kColumn, UInt16(column.column), defaultStyle);
    }
}

void SVAWExporter::ReadRows(Handle info, UInt16 defaultStyle)
{
    const CWLayout& layout = mDocument->Layout();
    Handle styles = mDocument->SlotBlock(info, layout.ssRowStyles);
    Handle heights = mDocument->SlotBlock(info, layout.ssRowHeights);
    const UInt16 defaultHeight = CWBytes::U16(info, layout.ssRowHeight);
    for (;;) {
        ClearContent();
        SVFCallbackData data {};
        data.record.row.content = {&mCellStyle, &mCellText};
        const bool got = GetNextRow(data);
        SVThrowIfCallbackError(data);
        if (!got)
            break;
        const SVFRowData& row = data.record.row;
        if (row.row < 1 || row.row > kMaxRows)
            continue;
        const UInt16 height = (row.flags & kSVHiddenNow) ? 0 : UInt16(std::min<UInt32>(row.height, 0xFFFF));
        if (height != defaultHeight)
            AppendPair(heights, UInt16(row.row - 1), height);
        AddLineStyle(styles, AWExportNote::Place::kRow, UInt16(row.row), defaultStyle);
    }
}

void SVAWExporter::ReadCells(AWChunkManager& chunks, UInt32& maxRow, UInt32& maxColumn)
{
    for (;;) {
        ClearContent();
        // UTF-16, put into the script of a font that shows it here.
        mCellText.textEncoding = kSVFirstUnicodeEncoding;
        mCellText.formulaEncoding = 0;
        SVFCallbackData data {};
        data.record.cell.content = {&mCellStyle, &mCellText};
        const bool got = GetNextCell(data);
        SVThrowIfCallbackError(data);
        if (!got)
            break;
        const GridCell place = data.record.cell.location;
        if (place.row < 1 || place.row > kMaxRows || place.column < 1 || place.column > kMaxColumns) {
            mNote.CellOutside(place);
            continue;
        }
        const bool hasRuns = mCellText.runs && mCellText.runCount;
        SVFTextStyle textStyle = hasRuns ? mCellText.runs[0].style : kDefaultText;
        const std::u16string_view shown = Units(mCellText.text, mCellText.textLength);
        // A number goes as a number, under the nearest format AppleWorks has, named where AppleWorks
        // shows it otherwise; the rest as text.
        AWNumber number;
        const bool numeric = AWStyleTables::ResolveNumber(mNumber, shown, number);
        if (numeric && number.falseLeapDay) {
            // Its value is another day's: the note says so, whatever AppleWorks shows of it.
            mNote.FalseLeapDay(place);
        } else if (numeric && !mShown.Shows(number, shown)) {
            mNote.FormatChanged(place, FormatCode(), mNumber.formatLength / 2);
        }
        if (numeric && number.hiddenDayMoved)
            mNote.HiddenDayMoved(place);
        if (HoldsOtherFonts(mCellText))
            mNote.FontsDropped(place);
        mNote.CheckFontNames(place, mCellText);
        if (mNumber.kind == kSVValueText || mNumber.kind > kSVValueBlank) {
            ConvertText(place, shown);
            // A cell holds one font: the text went into one script, whose font the cell then gets.
            if (!mText.Runs().empty())
                textStyle.font = mText.Runs().front().style.font;
        }
        AWStyleLoss loss;
        const UInt16 style = mTables->AddStyle(mCellStyle, textStyle, numeric ? &number : nullptr, &loss);
        NoteStyleLoss(loss, AWExportNote::Place::kCell, place);
        if (hasRuns && textStyle.font == mCellText.runs[0].style.font)
            NoteFontName(textStyle.font);
        else if (hasRuns)
            NoteTextFont(place, mCellText.runs[0].style.font, textStyle.font);
        AWCellData cell {};
        FillCellData(cell, numeric ? &number : nullptr, place);
        cell.style = SInt16(style);
        chunks.AddCellData(cell, place.row - 1u, place.column - 1u);
        maxRow = std::max<UInt32>(maxRow, place.row);
        maxColumn = std::max<UInt32>(maxColumn, place.column);
    }
}

const UniChar* SVAWExporter::FormatCode() const
{
    return mNumber.formatEncoding == kSVFirstUnicodeEncoding ? static_cast<const UniChar*>(mNumber.formatText) : nullptr;
}

void SVAWExporter::ConvertText(GridCell place, std::u16string_view shown)
{
    // AppleWorks has no formats of text: the cell's own text goes in, named where its format showed
    // another ("foo kg" for foo under '@" kg"').
    const std::u16string_view own = mNumber.valueText ? Units(mNumber.valueText, mNumber.valueTextLength) : shown;
    const UniChar* code = FormatCode();
    if (!AWShownText::ShowsTextAsItIs(own, shown, code ? Units(code, mNumber.formatLength) : std::u16string_view()))
        mNote.TextChanged(place, FormatCode(), mNumber.formatLength / 2);
    UInt32 count = UInt32(own.size());
    UInt32 controls = 0;
    const UniChar* units = AsCellText(reinterpret_cast<const UniChar*>(own.data()), count, mUnits, controls);
    if (controls > 0)
        mNote.ControlsReplaced(place);
    mText.Convert(units, count, mCellText.runs, mCellText.runCount, false);
    if (mText.Lost())
        mNote.LostCharacters(place, mText.LostScript());
    // AppleWorks takes the page from the font; other readers take pages of some scripts for Mac Roman.
    const ScriptCode script = mText.Runs().empty() ? smRoman : mText.Runs().front().script;
    const std::vector<UInt8>& bytes = mText.Bytes();
    if (AWStyleTables::OthersReadAsRoman(script)
        && AWExportNote::AsOthersReadRoman(bytes.data(), bytes.size()) != grix::text::ToUTF8(units, count))
        mNote.ReadAsRoman(place, script, bytes.data(), bytes.size());
}

void SVAWExporter::FillCellData(AWCellData& cell, const AWNumber* number, GridCell place)
{
    static constexpr UInt8 kTypes[7] = {CWCells::kText, CWCells::kExtended, CWCells::kLongInteger,
        CWCells::kShortInteger, CWCells::kBoolean, CWCells::kError, CWCells::kEmpty};
    const UInt8 kind = mNumber.kind;
    cell.type = kind > kSVValueBlank ? CWCells::kText : kTypes[kind];
    if (number && number->valueChanged)
        cell.type = CWCells::kExtended;
    switch (cell.type) {
    case CWCells::kExtended:
        cell.value.number = number ? number->value : mNumber.value.number;
        break;
    case CWCells::kLongInteger:
        cell.value.integer = mNumber.value.integer;
        break;
    case CWCells::kShortInteger:
        cell.value.shortInteger = mNumber.value.shortInteger;
        break;
    case CWCells::kBoolean:
        cell.value.byte = mNumber.value.boolean ? 1 : 0;
        break;
    case CWCells::kError: {
        // AppleWorks's errors are the host's first 13; it has no #NULL!, the nearest of which is #VALUE!.
        const UInt8 error = mNumber.value.error;
        cell.value.byte = error <= 12 ? error : error == kSVErrorNull ? kSVErrorValue : 0;
        if (error > 12) {
            const std::string shown = mCellText.text ? grix::text::ToUTF8(static_cast<const UniChar*>(mCellText.text),
                                                           mCellText.textLength / 2)
                                                     : "#" + std::to_string(error);
            mNote.ErrorChanged(place, shown, cell.value.byte == kSVErrorValue ? "#VALUE!" : "#ERROR!");
        }
        break;
    }
    case CWCells::kText: {
        const UInt8* bytes = mText.Bytes().data();
        UInt32 length = UInt32(mText.Bytes().size());
        if (length > kMaxTextLength) {
            length = SVScriptText::WholeCharacters(bytes, length, kMaxTextLength, mText.Runs().front().script);
            mNote.TextCut(place);
        }
        cell.value.text.bytes = bytes;
        cell.value.text.length = length;
        break;
    }
    default:
        break;
    }
}

void SVAWExporter::AddNamedAreas(Handle info, UInt32 sheetNumber)
{
    const CWLayout& layout = mDocument->Layout();
    Handle names = mDocument->SlotBlock(info, layout.ssNamedRanges);
    for (const SVNamedArea& area : mNamedAreas) {
        if (UInt32(area.sheetIndex) != sheetNumber)
            continue;
        const SVCellArea& cells = area.area;
        // A document holds 16384 rows and 256 columns; the corners must be in them.
        if (cells.topLeft.row < 1 || cells.topLeft.column < 1 || cells.bottomRight.row > kMaxRows
            || cells.bottomRight.column > kMaxColumns || cells.bottomRight.row < cells.topLeft.row
            || cells.bottomRight.column < cells.topLeft.column) {
            const UInt8* name = area.name ? reinterpret_cast<const UInt8*>(*area.name) : nullptr;
            mNote.NameLeftOut(name ? grix::text::MacRomanToUTF8(name, size_t(GetHandleSize(area.name))) : "",
                cells);
            continue;
        }
        if (!names) {
            names = NewEmptyTab(layout.namedRangeSize, 4);
            mDocument->SetSlot(info, layout.ssNamedRanges, names);
        }
        UInt8 entry[82] = {};
        entry[0] = 9;
        PutBigU32(entry + 2, 1);
        const size_t whole = area.name ? size_t(GetHandleSize(area.name)) : 0;
        const size_t length = std::min<size_t>(whole, kMaxNameLength);
        if (length < whole) {
            const UInt8* name = reinterpret_cast<const UInt8*>(*area.name);
            mNote.NameCut(grix::text::MacRomanToUTF8(name, whole), grix::text::MacRomanToUTF8(name, length));
        }
        entry[6] = UInt8(length);
        if (length)
            std::memcpy(entry + 7, *area.name, length);
        PutBigU16(entry + 70, UInt16(cells.topLeft.row - 1));
        PutBigU16(entry + 72, UInt16(cells.topLeft.column - 1));
        if (layout.IsSix()) {
            PutBigU16(entry + 74, 0xFFFF);
            PutBigU16(entry + 76, UInt16(cells.bottomRight.row - 1));
            PutBigU16(entry + 78, UInt16(cells.bottomRight.column - 1));
            PutBigU16(entry + 80, 0xFFFF);
        } else {
            PutBigU16(entry + 74, UInt16(cells.bottomRight.row - 1));
            PutBigU16(entry + 76, UInt16(cells.bottomRight.column - 1));
        }
        UInt16 index = 0xFFFF;
        if (!CWTab::InsertTab(names, entry, index))
            Throw_(err_NilPointer);
    }
}

void SVAWExporter::AddPictures(Handle info)
{
    Handle draw = mDocument->GetDSetByIndex(CWBytes::S32(info, mDocument->Layout().ssDrawDataSet));
    if (!draw || CWDocument::KindOf(draw) != kCWDrawKind)
        return;
    for (;;) {
        SVAnchorRecord anchor {};
        anchor.anchor.flags = kSVAnchorAbsolute;
        SVFCallbackData data {};
        data.record.picture.anchor = &anchor;
        if (!GetNextPictureData(data))
            break;
        AddPicture(draw, data.record.picture, anchor);
    }
}

void SVAWExporter::AddPicture(Handle draw, const SVFPictureData& picture, const SVAnchorRecord& anchor)
{
    const CWLayout& layout = mDocument->Layout();
    UInt8 object[50] = {};
    object[0] = 8;
    PutBigU16(object + kObjectFlags, 0x92);
    const SVAnchorPixels& place = anchor.anchor.place.pixels;
    PutBigU32(object + kObjectTop, UInt32(place.top) << 8);
    PutBigU32(object + kObjectLeft, UInt32(place.left) << 8);
    PutBigU32(object + kObjectBottom, UInt32(place.bottom) << 8);
    PutBigU32(object + kObjectRight, UInt32(place.right) << 8);
    object[22] = 1;
    PutBigU16(object + 24, 2);
    PutBigU16(object + 26, 1);
    Handle copy = nullptr;
    if (picture.kind == kSVPictureQuickDraw && picture.data.picture) {
        copy = reinterpret_cast<Handle>(picture.data.picture);
        if (HandToHand(&copy) != noErr)
            Throw_(err_NilPointer);
    }
    StHandleBlock owned(copy);
    UInt16 index = 0xFFFF;
    if (!CWTab::InsertTab(draw, object, index))
        Throw_(err_NilPointer);
    const size_t offset = kDrawHead + size_t(layout.drawObjectSize) * index;
    mDocument->SetSlot(draw, offset + kObjectData, owned.Release());
}

// ---------------------------------------------------------------- files

void SVAWExporter::ReplaceDocument(const FSSpec& chosen, Handle bytes)
{
    // The user chose this file: it is replaced only once the new one is complete.
    SVReplacementFile file(chosen);
    file.Stream().WriteBlock(*bytes, SInt32(GetHandleSize(bytes)));
    file.Commit();
}

void SVAWExporter::WriteFolder(const FSRef& parent, std::u16string_view chosen, const std::vector<Written>& documents)
{
    const std::u16string name = AWFileNames::FolderName(chosen);
    // A name cut to fit would be a folder the user never named, perhaps one of theirs: the user
    // shortens it instead.
    const size_t longest = AWDocumentFolder::LongestName(parent);
    if (const size_t over = AWFileNames::CharactersOver(chosen, longest); over > 0) {
        const std::string message = "The folder of its documents takes the file's name with \xE2\x80\x9C[from Excel]\xE2\x80\x9D "
            "added, " + std::to_string(AWFileNames::DiskLength(name)) + " bytes in all, and a name on this disk holds at most "
            + std::to_string(longest) + ": take away " + std::to_string(over) + (over == 1 ? " character" : " characters")
            + " from the name. Nothing was written.";
        CallBackSetError(gParamBlock, message.c_str());
        Throw_(kErrNameTooLong);
    }
    AWDocumentFolder folder(parent, name);
    const bool replace = gParamBlock->flags & kSVRunReplaceFolder;
    // The host asks the user first, and runs again to replace it.
    const auto stopForTheUser = [&] {
        CallBackSetError(gParamBlock, folder.Name().c_str());
        Throw_(kErrExportFolderExists);
    };
    if (folder.Exists() && !replace)
        stopForTheUser();
    bool committing = false;
    try {
        folder.Open();
        for (const Written& written : documents)
            folder.Add(written.name, written.bytes);
        committing = true;
        folder.Commit(replace);
        if (const std::string kept = folder.ReplacedKept(); !kept.empty()) {
            const std::string quoted = "\xE2\x80\x9C" + folder.Name() + "\xE2\x80\x9D";
            mReplacedKept = "The folder " + quoted + " was saved, but not all of the old one could be removed: what is left of it "
                + (kept.starts_with('.') ? "is in the hidden folder \xE2\x80\x9C" + kept + "\xE2\x80\x9D beside it."
                                         : "is beside it as \xE2\x80\x9C" + kept + "\xE2\x80\x9D.");
        }
    } catch (const LException& e) {
        if (e.GetErrorCode() == dupFNErr && !replace && AWDocumentFolder(parent, name).Exists())
            stopForTheUser(); // made meanwhile
        // The new folder is gone with all it held: the user hears what stayed, and of a folder
        // that refused to be replaced, that it was the folder.
        const std::string quoted = "\xE2\x80\x9C" + folder.Name() + "\xE2\x80\x9D";
        const std::string aside = folder.LeftAside();
        const std::string left = !folder.Exists() ? "No folder " + quoted + " was made; nothing of it is left."
            : !aside.empty()
            ? "The folder " + quoted + " could not be moved back to its place, so it is beside it as \xE2\x80\x9C"
                + aside + "\xE2\x80\x9D; the next save in this folder gives it back. Nothing of the new one is left."
            : committing && e.GetErrorCode() == permErr
            ? "You do not have permission to change the folder " + quoted
                + ", so it was left as it was; nothing of the new one is left."
            : "The folder " + quoted + " was left as it was; nothing of the new one is left.";
        CallBackSetError(gParamBlock, left.c_str());
        throw;
    }
}
