// The callbacks called as a plug-in calls them, without a bundle: the run
// state, their error reports and progress.
#include "pluginhost/SVCallbacks.h"

#include "app/SVAppCore.h"
#include "app/SVDocument.h"
#include "app/SVProgressReport.h"
#include "model/SVSheet.h"
#include "pluginhost/SVPluginHost.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records what the callbacks report; can throw from SetProgress as the
// progress window's Cancel button does.
class RecordingProgress : public SVProgressReport {
public:
    // The value is stored before fail runs, so a report that throws is still in the list.
    void SetProgress(SInt32 inValue) override
    {
        values.push_back(inValue);
        if (fail)
            fail();
    }
    void ShowProgress() override { ++shown; }
    void ResetStartTime() override { ++resets; }

    std::vector<SInt32> values;
    int shown = 0;
    int resets = 0;
    // Empty while reports succeed. Being a function and not a code, it can throw any type, even an
    // int.
    std::function<void()> fail;
};

// Gives each test an empty document that is already the callbacks' current one, but with no sheet:
// a test that adds cells, rows or anchors must call AddSheet first.
class CallbacksTest : public testing::Test {
protected:
    void SetUp() override
    {
        mDocument.SetProgressReport(&mProgress);
        SVCallbacks::SetCurrentDocument(&mDocument);
    }
    // Also runs after tests that have already finalized or cleared the document, so FinalizeImport
    // must cope with having nothing left to end.
    void TearDown() override { SVCallbacks::FinalizeImport(); }

    // The record serves for input and output. mLast keeps the whole answer, since callbacks such
    // as ConvertObjectAnchor and GetTextDelimiters write their result into it.
    SInt32 Call(SVCallbackProc inProc, const std::function<void(SVFCallbackRecord&)>& inFill = {})
    {
        SVFCallbackData data {};
        data.error = 12345; // cleared by every callback
        if (inFill)
            inFill(data.record);
        inProc(&data);
        mLast = data;
        return data.error;
    }
    SInt32 AddSheet() { return Call(SVCallbacks::AddSheet); }
    // Adds a cell with neither text nor style. inPercent is what the callback hands on to
    // SetProgress, so each successful call leaves one entry in mProgress.values.
    SInt32 AddCell(UInt16 inRow, UInt16 inColumn, SInt16 inPercent = 0)
    {
        return Call(SVCallbacks::AddCell, [&](SVFCallbackRecord& record) {
            record.cell.location = {inRow, inColumn};
            record.cell.percent = inPercent;
        });
    }

    SVDocument mDocument {nullptr};
    RecordingProgress mProgress;
    SVFCallbackData mLast {};
};

TEST_F(CallbacksTest, SheetCallbacksBeforeTheFirstSheetReportNoSheet)
{
    const std::vector<std::pair<const char*, SVCallbackProc>> calls = {
        {"AddRow", SVCallbacks::AddRow},
        {"AddColumn", SVCallbacks::AddColumn},
        {"AddCell", SVCallbacks::AddCell},
        {"AddMergedCellsArea", SVCallbacks::AddMergedCellsArea},
        {"AddPictureData", SVCallbacks::AddPictureData},
        {"ConvertObjectAnchor", SVCallbacks::ConvertObjectAnchor},
    };
    for (const auto& [name, proc] : calls) {
        SCOPED_TRACE(name);
        // Row 1 is filled in because AddRow refuses row 0 with a code of its own; the only thing
        // wrong with the call is then the absent sheet.
        EXPECT_EQ(Call(proc, [](SVFCallbackRecord& record) { record.row.row = 1; }), err_NilPointer);
    }
    // A refused call must not create a sheet to hold its data.
    EXPECT_EQ(mDocument.GetSheetCount(), 0);
}

TEST_F(CallbacksTest, ImportCallbacksWithoutADocumentReportNoDocument)
{
    // Undoes what SetUp set. AddSheet, AddNamedArea and AddFileInfo work without a sheet, but they
    // still need a document to write to.
    SVCallbacks::SetCurrentDocument(nullptr);
    const std::vector<std::pair<const char*, SVCallbackProc>> calls = {
        {"AddSheet", SVCallbacks::AddSheet},
        {"AddRow", SVCallbacks::AddRow},
        {"AddCell", SVCallbacks::AddCell},
        {"AddNamedArea", SVCallbacks::AddNamedArea},
        {"AddFileInfo", SVCallbacks::AddFileInfo},
        {"AddPictureData", SVCallbacks::AddPictureData},
        {"ConvertObjectAnchor", SVCallbacks::ConvertObjectAnchor},
    };
    for (const auto& [name, proc] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Call(proc), err_NilPointer);
    }
    // Keeping the plug-in alive needs nothing to report to.
    EXPECT_EQ(Call(SVCallbacks::PluginAliveInfo), noErr);
}

TEST_F(CallbacksTest, NullRecordIsIgnored)
{
    for (SVCallbackProc proc : {SVCallbacks::AddSheet, SVCallbacks::AddCell, SVCallbacks::GetTextDelimiters,
             SVCallbacks::GetNextCell, SVCallbacks::PluginAliveInfo}) {
        proc(nullptr);
    }
    EXPECT_EQ(mDocument.GetSheetCount(), 0);
}

TEST_F(CallbacksTest, PictureRefusedBeforeTheFirstSheetIsStillDisposed)
{
    // Under the leak checker: the handles the plug-in handed over must not leak.
    SVFPreviewData preview {reinterpret_cast<PicHandle>(NewHandle(8)), {0, 0, 8, 8}};
    EXPECT_EQ(Call(SVCallbacks::AddPictureData,
                  [&](SVFCallbackRecord& record) {
                      record.picture.kind = kSVPictureChart;
                      // Two handles are handed over, this one and the preview's picture. The test
                      // disposes neither, because the callback owns them from the call on, even
                      // when it answers with an error.
                      record.picture.data.data = NewHandle(16);
                      record.picture.preview = &preview;
                  }),
        err_NilPointer);
}

TEST_F(CallbacksTest, FailuresInsideACallbackBecomeItsError)
{
    struct Case {
        const char* failure;
        std::function<void()> thrower;
        SInt32 code;
    };
    // A thrown code reaches the plug-in unchanged. Exceptions without a code, here bad_alloc and a
    // plain int, both turn into memFullErr, so no exception leaves a callback.
    const Case cases[] = {
        {"the user cancels", [] { Throw_(userCanceledErr); }, userCanceledErr},
        {"a code", [] { Throw_('oops'); }, 'oops'},
        {"out of memory", [] { throw std::bad_alloc(); }, memFullErr},
        {"anything else", [] { throw 42; }, memFullErr},
    };
    // Without a sheet AddCell would answer err_NilPointer before it got as far as the progress
    // report that throws.
    ASSERT_EQ(AddSheet(), noErr);
    UInt16 row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        mProgress.fail = c.thrower;
        // Each attempt takes a new row, 1 to 4, so the result does not depend on whether a failed
        // call had already stored its cell.
        EXPECT_EQ(AddCell(row++, 1), c.code);
    }
    // Cleared so that the next error can come only from the model.
    mProgress.fail = nullptr;
    // A model refusal reports its own code.
    EXPECT_EQ(Call(SVCallbacks::AddRow, [](SVFCallbackRecord& record) { record.row.row = 0; }), kErrNotReadable);
    // Earlier failures do not end the run: the same sheet still takes cells.
    EXPECT_EQ(AddCell(9, 9), noErr);
}

TEST_F(CallbacksTest, ProgressOfCellsAndAliveCalls)
{
    ASSERT_EQ(AddSheet(), noErr);
    EXPECT_EQ(AddCell(1, 1, 10), noErr);
    EXPECT_EQ(AddCell(2, 1, -1), noErr);
    EXPECT_EQ(Call(SVCallbacks::PluginAliveInfo), noErr);
    // Percentages pass through unchanged, the negative one too, and an alive call reports its own
    // constant. AddSheet adds no entry.
    EXPECT_EQ(mProgress.values, (std::vector<SInt32> {10, -1, kSVProgressAlive}));
}

TEST_F(CallbacksTest, AddSheetTwiceEndsTheFirstSheetsAcquisition)
{
    ASSERT_EQ(AddSheet(), noErr);
    // Kept because the callbacks forget this sheet at the next AddSheet, while the document goes
    // on owning it.
    SVSheet* first = SVCallbacks::GetCurrentSheet();
    EXPECT_EQ(AddCell(2, 1), noErr);
    EXPECT_EQ(AddCell(5, 1), noErr);
    EXPECT_EQ(Call(SVCallbacks::AddMergedCellsArea,
                  [](SVFCallbackRecord& record) { record.mergedArea = {{2, 1}, {2, 2}}; }),
        noErr);
    ASSERT_EQ(AddSheet(), noErr);
    EXPECT_NE(SVCallbacks::GetCurrentSheet(), first);
    EXPECT_EQ(mDocument.GetSheetCount(), 2);
    // Row seeds were made: the rows with cells got records.
    EXPECT_EQ(first->GetRowList().GetCount(), 2u);
    // Entry 1 is the cell at (2,1), the top left of the merged area (2,1)-(2,2). The cell at (5,1)
    // lies outside it.
    EXPECT_NE(first->GetCellList()[1].flags & kSVMergeAnchor, 0);
    EXPECT_EQ(mDocument.GetSheet(2)->GetCellList().GetCount(), 0u);
}

TEST_F(CallbacksTest, FinalizeImportEndsTheLastSheetAndClearsTheRun)
{
    ASSERT_EQ(AddSheet(), noErr);
    // Fetched before FinalizeImport, after which GetCurrentSheet answers null.
    SVSheet* sheet = SVCallbacks::GetCurrentSheet();
    EXPECT_EQ(AddCell(3, 1), noErr);
    SVCallbacks::FinalizeImport();
    // No AddRow was called: the one record, for row 3, is made from the cell when the sheet ends.
    EXPECT_EQ(sheet->GetRowList().GetCount(), 1u);
    EXPECT_EQ(SVCallbacks::GetCurrentDocument(), nullptr);
    EXPECT_EQ(SVCallbacks::GetCurrentSheet(), nullptr);
    // A finished run takes nothing more until a document is set again.
    EXPECT_EQ(AddCell(4, 1), err_NilPointer);
}

TEST_F(CallbacksTest, NamedAreasAndFileInfoComeAtAnyTime)
{
    const char name[] = "Totals";
    EXPECT_EQ(Call(SVCallbacks::AddNamedArea,
                  [&](SVFCallbackRecord& record) { record.namedArea = {1, {2, 3}, {4, 5}, 6, name}; }),
        noErr);
    // A length of 6 with no name is refused, and the count of 1 below shows that no half-filled
    // area was kept.
    EXPECT_EQ(Call(SVCallbacks::AddNamedArea,
                  [&](SVFCallbackRecord& record) { record.namedArea = {1, {2, 3}, {4, 5}, 6, nullptr}; }),
        paramErr);
    Handle title = NewHandle(3);
    EXPECT_EQ(Call(SVCallbacks::AddFileInfo,
                  [&](SVFCallbackRecord& record) {
                      record.fileInfo.title = title;
                      record.fileInfo.formatId = 7;
                  }),
        noErr);
    DisposeHandle(title); // the document keeps its own copy
    // The area names sheet 1 although the document has no sheets yet, so the index is not checked
    // on arrival.
    EXPECT_EQ(mDocument.GetNamedAreaList().GetCount(), 1u);
    SVNamedArea area {};
    ASSERT_TRUE(mDocument.GetNamedAreaList().GetNamedArea(1, area));
    // The stored name is a handle without a terminator: Totals takes 6 bytes.
    EXPECT_EQ(GetHandleSize(area.name), 6);
    EXPECT_EQ(area.area.bottomRight.column, 5);
    EXPECT_EQ(GetHandleSize(mDocument.GetFileInfo().title), 3);
    EXPECT_EQ(mDocument.GetFileInfo().formatId, 7);
}

TEST_F(CallbacksTest, AnchorsAreConvertedAndClamped)
{
    // Cell anchors are measured with the current sheet's column widths and row heights, so one
    // must exist.
    ASSERT_EQ(AddSheet(), noErr);
    struct Case {
        const char* what;
        // Column, offset, row, offset for the top left corner, then the same four for the bottom
        // right.
        SVAnchorCells cells;
        SVAnchorPixels expected;
    };
    // Default columns are 65 wide and rows 14 high. Offsets count 1024ths of a column or 256ths of
    // a row, rounded down, and right and bottom get one pixel more. Column 2 with 512 gives 65 +
    // 32 = 97; column 3 gives 130 + 1 = 131. An end before its start moves to 20 past it: 130 + 20
    // = 150. Offset 65535 gives 65535 * 65 / 1024 = 4159 and 65535 * 14 / 256 = 3583. Row 65535
    // starts at 65534 * 14 = 917476.
    const Case cases[] = {
        {"half a column to the next column's start", {2, 512, 1, 0, 3, 0, 2, 0}, {97, 0, 131, 15}},
        {"last cell before the first", {3, 0, 3, 0, 1, 0, 1, 0}, {130, 28, 150, 48}},
        {"offsets far past the cell", {1, 0xFFFF, 1, 0xFFFF, 1, 0xFFFF, 1, 0xFFFF}, {4159, 3583, 4160, 3584}},
        {"the last row", {1, 0, 0xFFFF, 0, 1, 0, 0xFFFF, 0}, {0, 917476, 1, 917477}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Call(SVCallbacks::ConvertObjectAnchor,
                      [&](SVFCallbackRecord& record) { record.anchor.anchor.place.cells = c.cells; }),
            noErr);
        const SVObjectAnchor& anchor = mLast.record.anchor.anchor;
        EXPECT_EQ(anchor.flags, kSVAnchorAbsolute);
        // The casts copy the values out, as the packed fields cannot be bound to the references
        // EXPECT_EQ takes.
        EXPECT_EQ(SInt32(anchor.place.pixels.left), c.expected.left);
        EXPECT_EQ(SInt32(anchor.place.pixels.top), c.expected.top);
        EXPECT_EQ(SInt32(anchor.place.pixels.right), c.expected.right);
        EXPECT_EQ(SInt32(anchor.place.pixels.bottom), c.expected.bottom);
    }
    // An absolute anchor stays as it is.
    EXPECT_EQ(Call(SVCallbacks::ConvertObjectAnchor,
                  [](SVFCallbackRecord& record) {
                      record.anchor.anchor.flags = kSVAnchorAbsolute;
                      record.anchor.anchor.place.pixels = {-5, 7, -50, 9};
                  }),
        noErr);
    // Right stays left of the left edge, -50 against -5: the push to 20 past the start applies to
    // cell anchors only.
    EXPECT_EQ(SInt32(mLast.record.anchor.anchor.place.pixels.right), -50);
}

TEST_F(CallbacksTest, TextDelimitersComeFromTheApplication)
{
    // No application object.
    EXPECT_EQ(Call(SVCallbacks::GetTextDelimiters,
                  [](SVFCallbackRecord& record) { record.delimiters.direction = kSVDelimitersImport; }),
        err_NilPointer);
    // From here on the callback finds an application object, and its preferences supply the
    // delimiters.
    SVAppCore application;
    // Asking each time without a dialog is a cancel, and the progress stays as it was.
    EXPECT_EQ(Call(SVCallbacks::GetTextDelimiters,
                  [](SVFCallbackRecord& record) { record.delimiters.direction = kSVDelimitersImport; }),
        userCanceledErr);
    EXPECT_EQ(mProgress.resets, 0);
    EXPECT_EQ(mProgress.shown, 0);
    // With asking turned off the preferences answer directly, so no dialog is needed and the call
    // succeeds.
    application.GetPrefs().GetImportDelimData()->askEachTime = 0;
    EXPECT_EQ(Call(SVCallbacks::GetTextDelimiters,
                  [](SVFCallbackRecord& record) { record.delimiters.direction = kSVDelimitersImport; }),
        noErr);
    EXPECT_EQ(mLast.record.delimiters.columnKind, kSVDelimiterTab);
    EXPECT_EQ(mLast.record.delimiters.rowKind, kSVDelimiterReturn);
    // Still 1 after two calls with an application, so only the successful one restarts the time
    // and shows the progress.
    EXPECT_EQ(mProgress.resets, 1);
    EXPECT_EQ(mProgress.shown, 1);
}

TEST_F(CallbacksTest, ExportCallbacksWithoutADocumentReportNoDocument)
{
    SVCallbacks::SetCurrentDocument(nullptr);
    for (SVCallbackProc proc : {SVCallbacks::GetNextSheet, SVCallbacks::UseCurrentSheet, SVCallbacks::GetNextRow,
             SVCallbacks::GetNextColumn, SVCallbacks::GetNextCell, SVCallbacks::GetNextMergedCellsArea,
             SVCallbacks::GetNextNamedArea, SVCallbacks::GetFileInfo, SVCallbacks::GetNextPictureData,
             SVCallbacks::GetDocumentInfo}) {
        EXPECT_EQ(Call(proc), err_NilPointer);
        // An exporter that looks only at more must not take a failed call for an item.
        EXPECT_EQ(mLast.more, 0);
    }
}

TEST(CallbacksInstall, RunsCarryTheImportAndExportSets)
{
    SVCallbacks::InstallCallbacks(nullptr);
    // One block serves all three runs below, so each preparation has to overwrite the entries of
    // the one before.
    SVParamBlock params {};
    SVPluginHost::PrepareSVParamBlock(params, nullptr, /*inImport=*/true, /*inToFile=*/false, /*inAllSheets=*/true);
    EXPECT_EQ(params.callbacks[kSVSlotSheet], &SVCallbacks::AddSheet);
    EXPECT_EQ(params.callbacks[kSVSlotConvertAnchor], &SVCallbacks::ConvertObjectAnchor);
    // This slot is filled only for exports, so it is null in an import.
    EXPECT_EQ(params.callbacks[kSVSlotDocumentInfo], nullptr);
    SVPluginHost::PrepareSVParamBlock(params, nullptr, /*inImport=*/false, /*inToFile=*/false, /*inAllSheets=*/true);
    EXPECT_EQ(params.callbacks[kSVSlotSheet], &SVCallbacks::GetNextSheet);
    EXPECT_EQ(params.callbacks[kSVSlotDocumentInfo], &SVCallbacks::GetDocumentInfo);
    SVPluginHost::PrepareSVParamBlock(params, nullptr, /*inImport=*/false, /*inToFile=*/false, /*inAllSheets=*/false);
    // The sheet slot alone tells the modes apart here: GetNextSheet walks the whole document,
    // UseCurrentSheet keeps to the shown sheet.
    EXPECT_EQ(params.callbacks[kSVSlotSheet], &SVCallbacks::UseCurrentSheet);
}

} // namespace
