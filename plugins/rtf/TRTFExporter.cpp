#include "plugins/rtf/TRTFExporter.h"

#include "framework/core/StHandleLocker.h"
#include "plugins/rtf/RTFScripts.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt16 kRTFFormatNumber = 7;
// Tab stops end where a line of the page ends.
constexpr UInt32 kLastTabPosition = 1584;

// Padded RTF counts a text's columns in units.
UInt32 UnitCount(const UniChar*, UInt32 count)
{
    return count;
}

XDescribe MakeDescribe()
{
    XDescribe describe {};
    std::memcpy(describe.name, "RTF", 3);
    std::memcpy(describe.secondName, "RTF", 3);
    describe.formatNumber = kRTFFormatNumber;
    describe.capabilities = 0xBE;
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    describe.fileTypes[0].fileType = TRTFExporter::kFileType;
    describe.fileTypes[0].creator = TRTFExporter::kCreator;
    return describe;
}

XPage MakePage()
{
    XPage page {};
    page.paperWidth = 596;
    page.paperHeight = 842;
    page.leftMargin = 36;
    page.topMargin = 36;
    page.rightMargin = 36;
    page.bottomMargin = 54;
    page.textWidth = page.paperWidth - page.leftMargin - page.rightMargin;
    page.columns = 1;
    return page;
}

std::vector<UniChar> Widened(ConstStringPtr delimiter)
{
    return std::vector<UniChar>(delimiter + 1, delimiter + 1 + delimiter[0]);
}

} // namespace

const XDescribe gExpDescribe = MakeDescribe();

SVExporter* NewExporter()
{
    return new TRTFExporter;
}

// The delimiters and padding of the grid, inserted into the body.
class TRTFDelimiters {
public:
    TRTFDelimiters(TRTFExporter& exporter, bool rowAsNewForm) : mExporter(exporter), mRowAsNewForm(rowAsNewForm) {}
    void RowDelimiter()
    {
        mExporter.InsertRowDelimiter(mRowAsNewForm);
        mExporter.mBuilder->PutData();
    }
    void ColumnDelimiter()
    {
        mExporter.Insert(mExporter.mColumnDelimiter.data(), UInt32(mExporter.mColumnDelimiter.size()), false);
    }
    void Spaces(UInt32 count) { mExporter.InsertSpaces(count); }

private:
    TRTFExporter& mExporter;
    bool mRowAsNewForm;
};

TRTFExporter::TRTFExporter()
    : mPage(MakePage()),
      mTarget(gParamBlock->file),
      mBody(gParamBlock->file),
      mBodySink(mBody.Stream())
{
}

TRTFExporter::~TRTFExporter() = default;

void TRTFExporter::HandleInitAll()
{
    mGrid.Restart(false);
    const SInt16 defaultFont = mWriter.RTF_FindDefFont(0);
    mWriter.SetDefaults(defaultFont, RTF_FindLanguage(mWriter.RTF_FindMacFont(defaultFont)));
    MarkPhaseDone();
}

void TRTFExporter::HandleExport()
{
    SVFCallbackData data {};
    data.record.delimiters.direction = 0;
    SVCallSlot(kSVSlotTextDelimiters, data);
    SVThrowIfCallbackError(data);
    mWriteSheetNames = (data.record.delimiters.flags & kSVDelimitersWriteSheetNames) != 0;
    // Kinds the host does not name give empty delimiters.
    Str31 column = {0};
    Str31 row = {0};
    UInt16 columnKind = 0;
    GetTextDelimiters(data, column, row, columnKind);
    mSpaceMode = columnKind == UInt16(kSVDelimiterSpace);
    mTabMode = columnKind == UInt16(kSVDelimiterTab);
    mColumnDelimiter = Widened(column);
    mRowDelimiter = Widened(row);

    mWriter.SetOutput(&mBodySink);
    mBuilder = std::make_unique<TExtruder>(mWriter, mPage);
    // The names also name the cells of the note.
    const UInt32 sheets = ForEachSheet(true, [this](const SVFSheetData& sheet, const SVSheetName* name) {
        mNote.BeginSheet(name, sheet.exportOrigin);
        if (name && mWriteSheetNames) {
            AddSheetName(*name);
        } else if (!mBuilder->NothingWrittenYet()) {
            // The next sheet's first row must not join the last one.
            InsertRowDelimiter(false);
            mBuilder->PutData();
        }
        WalkSheet(sheet);
        mBuilder->PutData();
    });
    if (sheets > 0) {
        InsertRowDelimiter(false);
        mBuilder->PutData();
    }
    mBodySink.Flush();
    MarkPhaseDone();
}

void TRTFExporter::HandleCloseAll()
{
    // After a failure (phase 5) nothing is written: the new file and the work
    // file go away with the exporter and an existing target stays.
    const bool closing = gParamBlock->phase == kSVPhaseClose;
    if (closing)
        WriteDocument();
    MarkPhaseDone();
    // The file is in place; the host tells the user what it lacks.
    if (closing && mNote.Any()) {
        mNote.Report(gParamBlock);
        Throw_(kErrExportShortened);
    }
}

void TRTFExporter::WriteDocument()
{
    SVTextSink out(mTarget.Stream());
    mWriter.SetOutput(&out);
    mWriter.RTF_Begin();
    mWriter.RTF_WriteFontTable();
    mWriter.RTF_WriteColorTable();
    mWriter.RTF_WriteInfo(mHeader);
    mWriter.RTF_WriteDocument(mPage, mHeader);
    mWriter.RTF_WriteNumbering();
    mWriter.RTF_WriteBody(mBody.Stream());
    mWriter.RTF_End();
    out.Flush();
    mWriter.SetOutput(nullptr);
    mTarget.Commit();
}

void TRTFExporter::WalkSheet(const SVFSheetData& sheet)
{
    if (mTabMode && mHeader.defaultTab == 0)
        mHeader.defaultTab = SInt16(std::min<UInt32>(sheet.columnWidth, 0x7FFF));
    mGrid.ReadSheet(sheet, mSpaceMode ? SVDelimitedGrid::EWidthUnit::kCharacters
                                      : SVDelimitedGrid::EWidthUnit::kPixels);
    mGrid.Restart(mSpaceMode);
    if (mTabMode)
        SetTabStops();

    for (;;) {
        SVFCellStyle style {};
        SVFCellText text {};
        text.textEncoding = kSVFirstUnicodeEncoding;
        text.formulaEncoding = kSVFirstUnicodeEncoding;
        // Padding reads the value's kind, the note its format.
        SVFCellAltData value {};
        value.formatEncoding = kSVFirstUnicodeEncoding;
        text.altData = &value;
        SVFCallbackData data {};
        data.record.cell.content.style = &style;
        data.record.cell.content.text = &text;
        const bool got = GetNextCell(data);
        SVThrowIfCallbackError(data);
        if (!got)
            break;
        const SVFCellData& cell = data.record.cell;
        if (cell.location.row != mGrid.Row())
            mBuilder->PutData();
        if (!mGrid.IsShown(cell.location)) {
            if (text.text && text.textLength >= sizeof(UniChar))
                mNote.HiddenCell(cell.location, mGrid.IsRowHidden(cell.location.row),
                    mGrid.IsColumnHidden(cell.location.column));
            continue;
        }
        if (SVTextExportNote::IsFilledDate(text))
            mNote.FilledDate(cell.location);
        mNote.CheckFontNames(cell.location, text);
        if (mSpaceMode)
            AddSpaceDelimitedCellText(cell, text, style, value);
        else
            AddCellText(cell, text);
    }
}

// Stops at the right edge of each column, as long as they fit on a line.
void TRTFExporter::SetTabStops()
{
    XRule& rule = mBuilder->Rule();
    rule.tabCount = 0;
    UInt32 sum = 0;
    for (UInt32 column = 1; column <= UInt32(XRule::kMaxTabs); ++column) {
        sum += mGrid.ColumnWidth(column);
        if (sum > kLastTabPosition)
            break;
        rule.tabs[rule.tabCount++] = XTabStop {0, 0, SInt16(sum), '.'};
    }
}

void TRTFExporter::AddSheetName(const SVSheetName& name)
{
    if (!mBuilder->NothingWrittenYet()) {
        for (int i = 0; i < 3; ++i)
            InsertRowDelimiter(false);
    }
    if (name.name && GetHandleSize(name.name) > 1) {
        SVFTextStyle style {};
        style.size = 120;
        TExtruder::SVStyleToXForm(&style, mBuilder->CurrentForm());
        const bool differs = DiffersFromLastForm();
        StHandleLocker lock(name.name);
        Insert(reinterpret_cast<const UniChar*>(*name.name), UInt32(GetHandleSize(name.name) / 2), differs);
        InsertRowDelimiter(false);
        InsertRowDelimiter(false);
        mLastForm = mBuilder->CurrentForm();
    }
    mBuilder->PutData();
}

void TRTFExporter::AddCellText(const SVFCellData& cell, const SVFCellText& text)
{
    if (!text.text || text.textLength < 2)
        return;
    TRTFDelimiters delimiters(*this, true);
    mGrid.MoveTo(cell.location, delimiters);
    PutTextStyleByStyle(static_cast<const UniChar*>(text.text), text.textLength / 2, text.runs, text.runCount);
    mGrid.Landed(cell.location);
}

void TRTFExporter::AddSpaceDelimitedCellText(const SVFCellData& cell, const SVFCellText& text,
                                             const SVFCellStyle& style, const SVFCellAltData& value)
{
    if (!text.text || text.textLength < 2)
        return;
    TRTFDelimiters delimiters(*this, false);
    mGrid.MoveTo(cell.location, delimiters);
    const UniChar* units = static_cast<const UniChar*>(text.text);
    UInt32 length = text.textLength / 2;
    UInt32 runCount = text.runCount;
    if (mPaddedNumber.Fit(units, length, value, mGrid.ColumnWidth(cell.location.column), UnitCount)) {
        units = mPaddedNumber.GetText();
        length = mPaddedNumber.GetLength();
        runCount = std::min<UInt32>(runCount, 1); // in its first run's form
    }
    const SVDelimitedGrid::Padding padding =
        mGrid.PadCell(cell.location.column, length, style.alignment, value.kind);
    TExtruder::SVStyleToXForm(text.runs && text.runCount > 0 ? &text.runs[0].style : nullptr,
                              mBuilder->CurrentForm());
    InsertSpaces(padding.before);
    PutTextStyleByStyle(units, padding.shown, text.runs, runCount);
    InsertSpaces(padding.after);
    mGrid.Landed(cell.location);
}

void TRTFExporter::PutTextStyleByStyle(const UniChar* text, UInt32 length, const SVFFormatRun* runs,
                                       UInt32 runCount)
{
    if (!text || length == 0)
        return;
    // A text without runs is written in the default form rather than lost.
    if (!runs || runCount == 0) {
        TExtruder::SVStyleToXForm(nullptr, mBuilder->CurrentForm());
        InsertCellText(text, 0, length, DiffersFromLastForm());
        mLastForm = mBuilder->CurrentForm();
        return;
    }
    // Starts from the file may be out of order or past the text: each run
    // ends where the next begins, within the text.
    UInt32 from = std::min(runs[0].start, length);
    for (UInt32 i = 0; i < runCount; ++i) {
        const UInt32 to = i + 1 < runCount ? std::clamp(runs[i + 1].start, from, length) : length;
        TExtruder::SVStyleToXForm(&runs[i].style, mBuilder->CurrentForm());
        // The first run also takes any text before its start.
        const UInt32 start = i == 0 ? 0 : from;
        if (to > start) {
            InsertCellText(text, start, to, DiffersFromLastForm());
            mLastForm = mBuilder->CurrentForm();
        }
        from = to;
    }
}

void TRTFExporter::InsertCellText(const UniChar* text, UInt32 from, UInt32 to, bool newForm)
{
    mCellUnits.clear();
    for (UInt32 i = from; i < to; ++i) {
        const UniChar unit = text[i];
        if (unit == '\n' && i > 0 && text[i - 1] == '\r')
            continue; // the LF of a CR LF
        const bool lineBreak = unit == '\r' || unit == '\n' || unit == 0x2028 || unit == 0x2029;
        mCellUnits.push_back(lineBreak ? TExtruder::kLineBreak : unit);
    }
    if (!mCellUnits.empty())
        Insert(mCellUnits.data(), UInt32(mCellUnits.size()), newForm);
}

void TRTFExporter::Insert(const UniChar* units, UInt32 count, bool newForm)
{
    mBuilder->ClearParagraphEndPending();
    mBuilder->ChkData(units, count, newForm);
    mBuilder->ClearNothingWrittenYet();
}

void TRTFExporter::InsertRowDelimiter(bool newForm)
{
    if (!mRowDelimiter.empty())
        Insert(mRowDelimiter.data(), UInt32(mRowDelimiter.size()), newForm);
}

void TRTFExporter::InsertSpaces(UInt32 count)
{
    static const UniChar kSpace = ' ';
    for (UInt32 i = 0; i < count; ++i)
        Insert(&kSpace, 1, false);
}
