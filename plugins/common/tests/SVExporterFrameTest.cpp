/*
 * Drives SVExporterMain as a host would, with a scripted exporter and stub callbacks. Each Run
 * sends one phase through a fresh XBlock, while mParams carries the state from phase to phase. The
 * frame creates the exporter through NewExporter; the exporter logs its calls in sExport, which
 * the tests compare with the expected order. sExport and sCellError are globals, so SetUp resets
 * them before each test.
 */
#include "plugins/common/SVExporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExportScript {
    std::vector<std::string> calls;
    std::vector<SInt32> phaseAtClose;
    // Exporters now alive: the constructor adds one, the destructor takes one away, and TearDown
    // expects 0.
    int live = 0;
};
ExportScript sExport;

// Asks the host for a cell in phase 1 and throws the callback's error.
class TestExporter : public SVExporter {
public:
    TestExporter() { ++sExport.live; }
    ~TestExporter() override { --sExport.live; }
    void HandleExport() override
    {
        sExport.calls.push_back("export");
        SVFCallbackData data {};
        GetNextCell(data);
        // Leaves by exception on a callback error, so MarkPhaseDone is reached only after a cell
        // call without one.
        SVThrowIfCallbackError(data);
        MarkPhaseDone();
    }
    void HandleCloseAll() override
    {
        // Read before the phase is marked done, so a test can tell an ordinary close from one
        // after a failure.
        sExport.phaseAtClose.push_back(gParamBlock->phase);
        sExport.calls.push_back("close");
        MarkPhaseDone();
    }
};

SInt32 sCellError = noErr;

void CellProc(SVFCallbackData* data)
{
    data->error = sCellError;
}

void ItemProc(SVFCallbackData* data)
{
    data->error = noErr;
    data->more = 1;
}

void NoItemProc(SVFCallbackData* data)
{
    data->error = noErr;
    data->more = 0;
}

class ExporterFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        sExport = ExportScript {};
        sCellError = noErr;
        mParams.callbacks[kSVSlotCell] = CellProc;
    }
    void TearDown() override { EXPECT_EQ(sExport.live, 0); }
    SInt32 Run(SInt32 phase)
    {
        XBlock block {};
        block.selector = kXSelectorRun;
        block.paramBlock = &mParams;
        // Set anew for each call, because the frame overwrites the phase with kSVPhaseDone.
        mParams.phase = phase;
        SVExporterMain(&block);
        return block.result;
    }
    SVParamBlock mParams {};
};

} // namespace

// This record and NewExporter stand outside the unnamed namespace because the frame finds them by
// name when linking.
const XDescribe gExpDescribe = [] {
    XDescribe d {};
    d.formatNumber = 88;
    return d;
}();

SVExporter* NewExporter()
{
    return new TestExporter;
}

TEST_F(ExporterFrame, RunsThePhasesOfOneExport)
{
    EXPECT_EQ(Run(kSVPhaseInit), noErr);
    EXPECT_EQ(mParams.phase, kSVPhaseDone);
    EXPECT_EQ(Run(kSVPhaseRun), noErr);
    EXPECT_EQ(Run(kSVPhaseClose), noErr);
    EXPECT_EQ(sExport.calls, (std::vector<std::string> {"export", "close"}));
    EXPECT_EQ(sExport.phaseAtClose, (std::vector<SInt32> {kSVPhaseClose}));
}

TEST_F(ExporterFrame, ACancelledCallbackClosesWithPhaseFive)
{
    sCellError = userCanceledErr;
    EXPECT_EQ(Run(kSVPhaseInit), noErr);
    EXPECT_EQ(Run(kSVPhaseRun), userCanceledErr);
    // The close has already run inside the failed run phase, and the object is gone with it; the
    // later kSVPhaseClose must therefore add no third call.
    EXPECT_EQ(sExport.calls, (std::vector<std::string> {"export", "close"}));
    EXPECT_EQ(sExport.phaseAtClose, (std::vector<SInt32> {kSVPhaseCloseAfterFailure}));
    EXPECT_EQ(Run(kSVPhaseClose), noErr); // no object left: nothing runs
    EXPECT_EQ(sExport.calls.size(), 2u);
}

TEST_F(ExporterFrame, CheckFileRefusesAndPreferencesDoNothing)
{
    EXPECT_EQ(Run(kSVPhaseCheckFile), kErrNotReadable);
    EXPECT_EQ(Run(kSVPhasePreferences), noErr);
    EXPECT_EQ(Run(kSVPhaseClose), noErr);
    EXPECT_TRUE(sExport.calls.empty());
}

TEST_F(ExporterFrame, DescribeCopiesTheRecord)
{
    XDescribe buffer {};
    XBlock block {};
    block.selector = kXSelectorDescribe;
    block.version = kXInterfaceVersion;
    block.describe = &buffer;
    SVExporterMain(&block);
    EXPECT_EQ(block.result, noErr);
    EXPECT_EQ(SInt32(buffer.formatNumber), 88);
    XBlock other {};
    // An unknown selector must leave the block alone, so the 5 put in beforehand has to survive.
    other.selector = 7;
    other.result = 5;
    SVExporterMain(&other);
    EXPECT_EQ(other.result, 5);
}

TEST_F(ExporterFrame, WrappersAnswerWhetherAnItemCameBack)
{
    gParamBlock = &mParams;
    mParams.callbacks[kSVSlotSheet] = ItemProc;
    mParams.callbacks[kSVSlotRow] = NoItemProc;
    mParams.callbacks[kSVSlotColumn] = ItemProc;
    mParams.callbacks[kSVSlotMergedArea] = NoItemProc;
    SVFCallbackData data {};
    EXPECT_TRUE(SVExporter::GetNextSheet(data));
    EXPECT_TRUE(SVExporter::UseCurrentSheet(data));
    // Cleared so that a more of 1 from the sheet calls cannot pass for an answer of the row call.
    data = {};
    EXPECT_FALSE(SVExporter::GetNextRow(data));
    EXPECT_TRUE(SVExporter::GetNextColumn(data));
    data = {};
    EXPECT_FALSE(SVExporter::GetNextMergedCellsArea(data));
}
