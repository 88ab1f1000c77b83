// The export set called as an exporter calls it: a document built through the
// import callbacks is read back in all three modes (all sheets, the shown
// sheet, the selection).
#include "pluginhost/SVCallbacks.h"

#include "app/SVDocument.h"
#include "app/SVProgressReport.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Keeps the reported values for the tests to compare, and can act as a user's cancel by throwing
// out of SetProgress, which the running callback has to turn into its error code.
class RecordingProgress : public SVProgressReport {
public:
    void SetProgress(SInt32 inValue) override
    {
        values.push_back(inValue);
        // The size already includes this report: with cancelAt 1 the first report passes (1 > 1 is
        // false) and the second throws (2 > 1). A negative cancelAt turns cancelling off.
        if (cancelAt >= 0 && SInt32(values.size()) > cancelAt)
            Throw_(userCanceledErr);
    }
    void ShowProgress() override {}
    void ResetStartTime() override {}

    std::vector<SInt32> values;
    SInt32 cancelAt = -1;
};

// The sheet number is the caller's own count, passed through ReadCells; location and text come
// from the callback.
struct ExportedCell {
    UInt16 sheet;
    GridCell location;
    std::u16string text;
    bool operator==(const ExportedCell&) const = default;
};

// Builds the same two-sheet document for each test through the import callbacks, then readies it
// for export. The expected percentages rest on its total of four cells, so adding a text here
// changes them.
class CallbacksExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        mDocument.SetProgressReport(&mProgress);
        SVCallbacks::SetCurrentDocument(&mDocument);
        // Sheet 1 "One": texts at (1,1), (2,2), (3,3), row 2 hidden, column 3 wide, (2,2)-(3,3) merged.
        Handle name = NewHandle(6);
        std::memcpy(*name, u"One", 6);
        SVSheetName sheetName = {name, 0x100};
        ASSERT_EQ(Call(SVCallbacks::AddSheet, [&](SVFCallbackRecord& record) { record.sheet.name = &sheetName; }),
            noErr);
        // A later test reads the name back as One, so AddSheet must have made its own copy by now.
        DisposeHandle(name);
        AddText(1, 1, u"a");
        AddText(2, 2, u"b");
        AddText(3, 3, u"c");
        Call(SVCallbacks::AddRow, [](SVFCallbackRecord& record) {
            record.row.row = 2;
            record.row.height = 20;
            record.row.flags = kSVHiddenInFile | kSVHiddenNow;
        });
        Call(SVCallbacks::AddColumn, [](SVFCallbackRecord& record) {
            record.column.column = 3;
            record.column.width = 120;
        });
        Call(SVCallbacks::AddMergedCellsArea,
            [](SVFCallbackRecord& record) { record.mergedArea = {{2, 2}, {3, 3}}; });
        // Sheet 2: one text and a picture with a text box.
        Call(SVCallbacks::AddSheet);
        // Cells go to the sheet added last, so this has to follow the second AddSheet.
        AddText(5, 4, u"z");
        SVAnchorRecord anchor{};
        anchor.anchor.flags = kSVAnchorAbsolute;
        anchor.anchor.place.pixels = {10, 20, 110, 70};
        const std::u16string note = u"note";
        SVFTextBoxData box{};
        box.horizontalAlign = 2;
        box.text = const_cast<char16_t*>(note.data());
        box.textLength = 8;
        box.textEncoding = 0x100;
        ASSERT_EQ(Call(SVCallbacks::AddPictureData, [&](SVFCallbackRecord& record) {
            record.picture.kind = kSVPictureQuickDraw;
            // The handle passes to the callback, so nothing here disposes it.
            record.picture.data.picture = reinterpret_cast<PicHandle>(NewHandle(16));
            record.picture.anchor = &anchor;
            record.picture.textBox = &box;
        }),
            noErr);
        const char areaName[] = "Totals";
        Call(SVCallbacks::AddNamedArea, [&](SVFCallbackRecord& record) {
            record.namedArea = {1, {2, 2}, {3, 3}, 6, areaName};
        });
        // Ends the second sheet and makes row records for rows that hold cells. It also clears the
        // current document and sheet, so the document has to be set again before an export
        // callback can use it.
        SVCallbacks::FinalizeImport();
        mDocument.SelectSheet(1);
        SVCallbacks::SetCurrentDocument(&mDocument);
        mProgress.values.clear(); // the import's own reports
    }
    // The callbacks remember the document between calls, so the run ends while mDocument still
    // exists.
    void TearDown() override { SVCallbacks::FinalizeExport(); }

    // Runs one callback: inFill sets the input, the callback answers in the same record, and mLast
    // keeps a copy for the checks. The copy is shallow, so pointers in it are good only as long as
    // the caller's own variables.
    SInt32 Call(SVCallbackProc inProc, const std::function<void(SVFCallbackRecord&)>& inFill = {})
    {
        SVFCallbackData data{};
        // No test expects 12345 or 7, so a callback that fails to write error or more is noticed.
        data.error = 12345;
        data.more = 7;
        if (inFill)
            inFill(data.record);
        inProc(&data);
        mLast = data;
        return data.error;
    }
    void AddText(UInt16 row, UInt16 column, const std::u16string& text)
    {
        SVFCellText record{};
        record.text = const_cast<char16_t*>(text.data());
        record.textLength = UInt32(text.size() * 2);
        record.textEncoding = 0x100;
        Call(SVCallbacks::AddCell, [&](SVFCallbackRecord& data) {
            data.cell.content.text = &record;
            data.cell.location = {row, column};
        });
    }
    // Every cell of the current sheet, its text asked for as UTF-16.
    void ReadCells(UInt16 sheet, std::vector<ExportedCell>& ioCells)
    {
        SVFCellText text{};
        while (true) {
            // The callback reads its request from this struct and writes its answer into it, so
            // the struct is cleared and the encoding set again for each cell.
            text = SVFCellText{};
            text.textEncoding = 0x100;
            ASSERT_EQ(Call(SVCallbacks::GetNextCell, [&](SVFCallbackRecord& record) { record.cell.content.text = &text; }),
                noErr);
            if (!mLast.more)
                break;
            // The text is copied before the next call, so nothing relies on the callback's buffer
            // lasting longer. textLength counts bytes, hence the halving.
            ioCells.push_back({sheet, mLast.record.cell.location,
                std::u16string(static_cast<const char16_t*>(text.text), text.textLength / 2)});
        }
    }

    SVDocument mDocument{nullptr};
    RecordingProgress mProgress;
    SVFCallbackData mLast{};
};

TEST_F(CallbacksExportTest, AllSheetsInOrderWithProgress)
{
    // Gives the progress its total: 3 + 1 = 4 cells, so each finished cell adds 25 percent.
    ASSERT_EQ(Call(SVCallbacks::GetDocumentInfo), noErr);
    ASSERT_NE(mLast.record.documentInfo.sheets, nullptr);
    EXPECT_EQ(mLast.record.documentInfo.sheets[0].cellCount, 3);
    EXPECT_EQ(mLast.record.documentInfo.sheets[1].cellCount, 1);

    std::vector<ExportedCell> cells;
    std::vector<std::u16string> names;
    for (UInt16 sheet = 1;; ++sheet) {
        SVSheetName name{};
        ASSERT_EQ(Call(SVCallbacks::GetNextSheet, [&](SVFCallbackRecord& record) { record.sheet.name = &name; }),
            noErr);
        if (!mLast.more)
            break;
        EXPECT_EQ(mLast.record.sheet.rowHeight, 14);
        EXPECT_EQ(mLast.record.sheet.columnWidth, 65);
        // Sheet 2 was added without a name, so a null handle counts as an empty one. For One the
        // handle holds 6 bytes, which make 3 units.
        names.emplace_back(name.name ? std::u16string(reinterpret_cast<const char16_t*>(*name.name),
                                           size_t(GetHandleSize(name.name)) / 2)
                                     : u"");
        // Sheet 1 takes four calls here, three cells and the end, and one more below: 0, 25, 50,
        // 75, 75. Sheet 2 takes two here and one below: 75, 100, 100.
        ReadCells(sheet, cells);
        // A finished walk keeps answering the end.
        ASSERT_EQ(Call(SVCallbacks::GetNextCell), noErr);
        EXPECT_EQ(mLast.more, 0);
    }
    const std::vector<ExportedCell> expected = {
        {1, {1, 1}, u"a"}, {1, {2, 2}, u"b"}, {1, {3, 3}, u"c"}, {2, {5, 4}, u"z"}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"One", u""}));
    EXPECT_EQ(SVCallbacks::GetCurrentSheet(), nullptr);
    // Counted before each call; the end answers are no cells and do not count.
    EXPECT_EQ(mProgress.values, (std::vector<SInt32>{0, 25, 50, 75, 75, 75, 100, 100}));

    // Past the end the walk stays ended.
    ASSERT_EQ(Call(SVCallbacks::GetNextSheet), noErr);
    EXPECT_EQ(mLast.more, 0);
}

TEST_F(CallbacksExportTest, RowsColumnsMergedAreasAndNamedAreas)
{
    ASSERT_EQ(Call(SVCallbacks::GetNextSheet), noErr);
    // Rows holding cells got records when the import ended; row 2 keeps its hiding.
    std::vector<std::pair<UInt16, UInt16>> rows;
    while (Call(SVCallbacks::GetNextRow) == noErr && mLast.more)
        rows.emplace_back(mLast.record.row.row, mLast.record.row.flags);
    EXPECT_EQ(rows, (std::vector<std::pair<UInt16, UInt16>>{{1, 0}, {2, kSVHiddenInFile | kSVHiddenNow}, {3, 0}}));
    ASSERT_EQ(Call(SVCallbacks::GetNextColumn), noErr);
    ASSERT_EQ(mLast.more, 1);
    // The walk hands out only columns that have a record, so column 3 is the first answer although
    // two columns come before it.
    EXPECT_EQ(mLast.record.column.width, 120u);
    ASSERT_EQ(Call(SVCallbacks::GetNextMergedCellsArea), noErr);
    ASSERT_EQ(mLast.more, 1);
    EXPECT_EQ(mLast.record.mergedArea.topLeft, (GridCell{2, 2}));
    EXPECT_EQ(mLast.record.mergedArea.bottomRight, (GridCell{3, 3}));
    ASSERT_EQ(Call(SVCallbacks::GetNextMergedCellsArea), noErr);
    EXPECT_EQ(mLast.more, 0);
    ASSERT_EQ(Call(SVCallbacks::GetNextPictureData), noErr);
    EXPECT_EQ(mLast.more, 0);

    ASSERT_EQ(Call(SVCallbacks::GetNextNamedArea), noErr);
    ASSERT_EQ(mLast.more, 1);
    const SVNamedArea area = mLast.record.exportNamedArea;
    EXPECT_EQ(area.sheetIndex, 1);
    ASSERT_NE(area.name, nullptr);
    EXPECT_EQ(std::string(*area.name, size_t(GetHandleSize(area.name))), "Totals");
    ASSERT_EQ(Call(SVCallbacks::GetNextNamedArea), noErr);
    EXPECT_EQ(mLast.more, 0);
}

TEST_F(CallbacksExportTest, PicturesComeBackWithAbsoluteAnchorsAndTheirText)
{
    ASSERT_EQ(Call(SVCallbacks::GetNextSheet), noErr);
    ASSERT_EQ(Call(SVCallbacks::GetNextPictureData), noErr);
    EXPECT_EQ(mLast.more, 0); // the first sheet has none
    // Moving on does not require the first sheet's cells to be read, and it starts the picture
    // walk afresh on sheet 2.
    ASSERT_EQ(Call(SVCallbacks::GetNextSheet), noErr);
    SVAnchorRecord anchor{};
    SVFTextBoxData box{};
    box.textEncoding = 0; // 8-bit text wanted
    ASSERT_EQ(Call(SVCallbacks::GetNextPictureData, [&](SVFCallbackRecord& record) {
        record.picture.anchor = &anchor;
        record.picture.textBox = &box;
    }),
        noErr);
    ASSERT_EQ(mLast.more, 1);
    EXPECT_EQ(mLast.record.picture.kind, kSVPictureQuickDraw);
    EXPECT_NE(mLast.record.picture.data.picture, nullptr);
    EXPECT_EQ(anchor.anchor.flags, kSVAnchorAbsolute);
    const SInt32 edges[] = {anchor.anchor.place.pixels.left, anchor.anchor.place.pixels.top,
        anchor.anchor.place.pixels.right, anchor.anchor.place.pixels.bottom}; // packed: copied out
    EXPECT_EQ(std::vector<SInt32>(edges, edges + 4), (std::vector<SInt32>{10, 20, 110, 70}));
    EXPECT_EQ(anchor.objectKind, 1);
    EXPECT_EQ(box.horizontalAlign, 2);
    // Imported as 8 bytes of UTF-16, the text comes back as 4 bytes because 8-bit text was asked
    // for.
    EXPECT_EQ(std::string(static_cast<const char*>(box.text), box.textLength), "note");
    EXPECT_GE(box.runCount, 1u);
    ASSERT_EQ(Call(SVCallbacks::GetNextPictureData), noErr);
    EXPECT_EQ(mLast.more, 0);
    // The picture reaches past the last used cell: the sheet is as wide and tall as its edges.
    EXPECT_EQ(mDocument.GetSheet(2)->GetTotalWidth(), 4u * 65u);
    // Cell (5,4) is the last one used, so the default sizes give 4 * 65 = 260 and 5 * 14 = 70. The
    // picture's right edge, 110, and its bottom edge, 70, lie within that.
    EXPECT_EQ(mDocument.GetSheet(2)->GetTotalHeight(), 5u * 14u);
}

TEST_F(CallbacksExportTest, CurrentSheetAndSelectionGiveRelativeCells)
{
    SVSheet* shown = mDocument.GetCurrentSheet();
    ASSERT_NE(shown, nullptr);
    shown->SetSelection({{2, 2}, {9, 9}}, false);
    // The export follows the export area, which is kept apart from the selection, so the selection
    // has to be copied into it.
    shown->SetExportAreaToSelection();
    for (int call = 0; call < 2; ++call) {
        ASSERT_EQ(Call(SVCallbacks::UseCurrentSheet), noErr);
        EXPECT_EQ(mLast.more, 1); // the same sheet every time, its export restarted
        EXPECT_EQ(SVCallbacks::GetCurrentSheet(), shown);
        std::vector<ExportedCell> cells;
        ReadCells(1, cells);
        // Locations count from the area's top left cell: (2,2) becomes (1,1) and (3,3) becomes
        // (2,2). Cell (1,1) lies outside and is left out.
        EXPECT_EQ(cells, (std::vector<ExportedCell>{{1, {1, 1}, u"b"}, {1, {2, 2}, u"c"}}));
    }
    // Without GetDocumentInfo the total is unknown: -1 for every cell.
    for (SInt32 value : mProgress.values)
        EXPECT_EQ(value, -1);
}

TEST_F(CallbacksExportTest, PerSheetWalksNeedASheetAndCancelStopsTheCount)
{
    // SetUp leaves no current sheet, so these have nothing to walk. The failing GetNextCell must
    // not report progress either, or the list checked at the end would hold one more value.
    for (SVCallbackProc proc : {SVCallbacks::GetNextRow, SVCallbacks::GetNextColumn, SVCallbacks::GetNextCell,
             SVCallbacks::GetNextMergedCellsArea, SVCallbacks::GetNextPictureData}) {
        EXPECT_EQ(Call(proc), err_NilPointer);
        // Call put 7 here, so a failing callback has to clear more as well; a loop that looks only
        // at more then stops.
        EXPECT_EQ(mLast.more, 0);
    }
    // File information and named areas need no sheet.
    EXPECT_EQ(Call(SVCallbacks::GetFileInfo), noErr);
    EXPECT_EQ(Call(SVCallbacks::GetNextNamedArea), noErr);

    ASSERT_EQ(Call(SVCallbacks::GetDocumentInfo), noErr);
    ASSERT_EQ(Call(SVCallbacks::GetNextSheet), noErr);
    // The list is still empty, so the next report passes and the one after it throws.
    mProgress.cancelAt = 1;
    EXPECT_EQ(Call(SVCallbacks::GetNextCell), noErr);
    EXPECT_EQ(Call(SVCallbacks::GetNextCell), userCanceledErr);
    mProgress.cancelAt = -1;
    EXPECT_EQ(Call(SVCallbacks::GetNextCell), noErr);
    // The cancelled call was not counted: the third report still counts one cell.
    EXPECT_EQ(mProgress.values, (std::vector<SInt32>{0, 25, 25}));
}

} // namespace
