/*
 * Drives SVImporterMain with hand-made blocks and checks which importer handlers it calls, in what
 * order and with what result. The frame gets its objects from NewImporter, so the tests steer and
 * observe them through the shared sScript, which the fixture resets before each test. One
 * parameter block serves all calls of a test, so what a phase leaves in it is seen by the next.
 * The last tests put recording functions in that block and check that the wrappers reach them with
 * the right arguments.
 */
#include "plugins/common/SVImporter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// What the test importer does, and what it saw.
struct Script {
    std::string throwIn;    // handler name that throws
    ExceptionCode code = 0; // LException code; 0: std::bad_alloc; -1: a plain int
    SInt16 checkAnswer = 0;
    std::vector<std::string> calls;
    // The phase in the parameter block as each close began: 5 for a clean-up after a failure, 2
    // for a close the host asked for.
    std::vector<SInt32> phaseAtClose;
    // Test importers now in existence, counted by constructor and destructor, so a leaked object
    // leaves it above 0.
    int live = 0;
};
Script sScript;

class TestImporter : public SVImporter {
public:
    TestImporter() { ++sScript.live; }
    ~TestImporter() override { --sScript.live; }
    void HandleInitAll() override { Step("init"); }
    void HandleImport() override { Step("import"); }
    // The phase is noted before Step, which at its end marks the phase done and so overwrites it.
    void HandleCloseAll() override
    {
        sScript.phaseAtClose.push_back(gParamBlock->phase);
        Step("close");
    }
    // This and the next three only log: they bypass Step, so throwIn has no effect on them and
    // they leave the phase unmarked.
    void ReadPreferencesFile() override { sScript.calls.push_back("read"); }
    void WritePreferencesFile() override { sScript.calls.push_back("write"); }
    void Preferences() override { sScript.calls.push_back("prefs"); }
    SInt16 CheckFile() override
    {
        sScript.calls.push_back("check");
        return sScript.checkAnswer;
    }

private:
    // Logs the call before it may throw, so a failing handler still appears in calls. A throw
    // leaves before MarkPhaseDone, so the phase is marked done only when the handler succeeds.
    void Step(const char* name)
    {
        sScript.calls.push_back(name);
        if (sScript.throwIn == name) {
            if (sScript.code == 0)
                throw std::bad_alloc();
            if (sScript.code == -1)
                throw 42;
            Throw_(sScript.code);
        }
        MarkPhaseDone();
    }
};

class ImporterFrame : public ::testing::Test {
protected:
    void SetUp() override { sScript = Script {}; }
    // Some tests stop after phase 0; the close here ends the object they leave. Without an object
    // it does nothing.
    void TearDown() override
    {
        // No object may outlive a test.
        Run(kSVPhaseClose);
        EXPECT_EQ(sScript.live, 0);
    }
    // Sends one phase in a fresh block whose result starts at 0, but with the fixture's own
    // mParams, so a test can read the phase afterwards.
    SInt32 Run(SInt32 phase, SInt32 selector = kXSelectorRun)
    {
        XBlock block {};
        block.selector = selector;
        block.version = kXInterfaceVersion;
        block.paramBlock = &mParams;
        mParams.phase = phase;
        SVImporterMain(&block);
        return block.result;
    }
    SVParamBlock mParams {};
};

} // namespace

const XDescribe gImpDescribe = [] {
    XDescribe d {};
    std::memcpy(d.name, "FrameTest", 9);
    // A mark for the describe test, which takes 77 in its buffer as proof that this record was
    // copied.
    d.formatNumber = 77;
    return d;
}();

// Called by the frame whenever it needs an importer. The tests never delete the object; they check
// through live that the frame did.
SVImporter* NewImporter()
{
    return new TestImporter;
}

TEST_F(ImporterFrame, DescribeChecksTheInterfaceVersion)
{
    struct Case {
        SInt32 version;
        bool withBuffer;
        SInt32 result;
        bool copied;
    };
    // Versions just below and just above 1004 are both refused and leave the buffer alone. A
    // missing buffer with the right version is no error.
    const Case cases[] = {
        {1003, true, kErrWrongInterface, false},
        {1005, true, kErrWrongInterface, false},
        {1004, true, noErr, true},
        {1004, false, noErr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        XDescribe buffer;
        // Filled with a pattern that matches neither the number nor the name, so an untouched
        // buffer cannot pass for a copied one.
        std::memset(&buffer, 0xAB, sizeof buffer);
        XBlock block {};
        block.selector = kXSelectorDescribe;
        block.version = c.version;
        block.describe = c.withBuffer ? &buffer : nullptr;
        SVImporterMain(&block);
        EXPECT_EQ(block.result, c.result);
        EXPECT_EQ(buffer.formatNumber == 77, c.copied);
        EXPECT_EQ(std::string(buffer.name, 9) == "FrameTest", c.copied);
    }
}

TEST_F(ImporterFrame, SelectorsBelowRunOnlyAnswerDescribeAndGoodbye)
{
    for (SInt32 selector : {0, 3, 7, 99}) {
        SCOPED_TRACE(selector);
        XBlock block {};
        block.selector = selector;
        // A value the frame would not produce: still there, it shows the selector was ignored;
        // replaced by noErr below, it shows goodbye was answered.
        block.result = 12345;
        SVImporterMain(&block);
        EXPECT_EQ(block.result, 12345);
    }
    XBlock goodbye {};
    goodbye.selector = kXSelectorGoodbye;
    goodbye.result = 12345;
    SVImporterMain(&goodbye);
    EXPECT_EQ(goodbye.result, noErr);
    EXPECT_TRUE(sScript.calls.empty());
}

TEST_F(ImporterFrame, RunsThePhasesOfOneImport)
{
    EXPECT_EQ(Run(kSVPhaseInit), noErr);
    EXPECT_EQ(sScript.live, 1);
    EXPECT_EQ(mParams.phase, kSVPhaseDone);
    EXPECT_EQ(Run(kSVPhaseRun, 101), noErr); // any selector from 100 on runs a phase
    EXPECT_EQ(Run(kSVPhaseClose), noErr);
    EXPECT_EQ(sScript.live, 0);
    EXPECT_EQ(sScript.calls, (std::vector<std::string> {"init", "import", "close"}));
}

TEST_F(ImporterFrame, OnlyTheLow16BitsOfThePhaseCount)
{
    // 0x10000 has 0 in its low 16 bits, so it runs phase 0 and creates the object.
    EXPECT_EQ(Run(0x10000), noErr);
    EXPECT_EQ(sScript.calls, (std::vector<std::string> {"init"}));
    EXPECT_EQ(sScript.live, 1);
}

TEST_F(ImporterFrame, PhasesWithoutAnObjectDoNothing)
{
    EXPECT_EQ(Run(kSVPhaseRun), noErr);
    EXPECT_EQ(Run(kSVPhaseClose), noErr);
    EXPECT_TRUE(sScript.calls.empty());
}

TEST_F(ImporterFrame, CheckFileAndPreferencesUseATemporaryObject)
{
    sScript.checkAnswer = 0;
    EXPECT_EQ(Run(kSVPhaseCheckFile), noErr);
    EXPECT_EQ(sScript.live, 0);
    sScript.checkAnswer = -5;
    EXPECT_EQ(Run(kSVPhaseCheckFile), -5);
    EXPECT_EQ(Run(kSVPhasePreferences), noErr);
    EXPECT_EQ(sScript.live, 0);
    // The two checks come first; the preferences phase then reads the file and writes it before it
    // calls Preferences.
    EXPECT_EQ(sScript.calls, (std::vector<std::string> {"check", "check", "read", "write", "prefs"}));
}

TEST_F(ImporterFrame, AFailureClosesOnceAndReportsItsCode)
{
    struct Case {
        const char* handler;
        SInt32 phase;
        ExceptionCode code;
        SInt32 result;
        std::vector<std::string> calls;
        std::vector<SInt32> phaseAtClose;
    };
    // An LException's code becomes the result, while bad_alloc and a plain int both give
    // memFullErr. A failing init or import is followed by one close, but a close that fails itself
    // is not called again.
    const Case cases[] = {
        {"import", kSVPhaseRun, kErrNotReadable, kErrNotReadable, {"init", "import", "close"}, {5}},
        {"import", kSVPhaseRun, 0, memFullErr, {"init", "import", "close"}, {5}},
        {"import", kSVPhaseRun, -1, memFullErr, {"init", "import", "close"}, {5}},
        {"init", kSVPhaseInit, 'nilP', 'nilP', {"init", "close"}, {5}},
        {"close", kSVPhaseClose, -39, -39, {"init", "import", "close"}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " " + std::to_string(c.code));
        // This also zeroes live, so each case must have destroyed its object by its end, as
        // checked below.
        sScript = Script {};
        sScript.throwIn = c.handler;
        sScript.code = c.code;
        SInt32 result = noErr;
        // Runs the phases from init up to the failing one, so result ends as the answer of that
        // last phase.
        for (SInt32 phase = kSVPhaseInit; phase <= c.phase; ++phase)
            result = Run(phase);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(sScript.calls, c.calls);
        EXPECT_EQ(sScript.phaseAtClose, c.phaseAtClose);
        EXPECT_EQ(sScript.live, 0);
        if (c.phase != kSVPhaseClose) { // the clean-up close found 5 and ran to its end
            EXPECT_EQ(mParams.phase, kSVPhaseDone);
        }
    }
}

namespace {

std::vector<int> sSlotsCalled;

// A callback is not told its slot, so each slot gets its own instance with the number built in.
template <int Slot>
void RecordSlot(SVFCallbackData* data)
{
    sSlotsCalled.push_back(Slot);
    data->error = 7;
}

XCallBackBlock sLastRequest;

// Returns 12 but stores -128 in the request, so the tests can tell the wrapper's return value from
// the result it keeps. The request is copied first, as it arrived.
SInt32 Service(XCallBackBlock* request)
{
    sLastRequest = *request;
    request->result = -128;
    return 12;
}

} // namespace

TEST_F(ImporterFrame, WrappersCallTheirSlots)
{
    mParams.callbacks[0] = RecordSlot<0>;
    mParams.callbacks[1] = RecordSlot<1>;
    mParams.callbacks[2] = RecordSlot<2>;
    mParams.callbacks[3] = RecordSlot<3>;
    mParams.callbacks[4] = RecordSlot<4>;
    mParams.callbacks[5] = RecordSlot<5>;
    mParams.callbacks[7] = RecordSlot<7>;
    mParams.callbacks[8] = RecordSlot<8>;
    mParams.callbacks[10] = RecordSlot<10>;
    mParams.callbacks[11] = RecordSlot<11>;
    // Set by hand, since no phase runs here and the wrappers take only the data, not the block
    // whose table they use.
    gParamBlock = &mParams;
    sSlotsCalled.clear();
    SVFCallbackData data {};
    SVImporter::AddSheet(data);
    SVImporter::AddRow(data);
    SVImporter::AddColumn(data);
    SVImporter::AddCell(data);
    SVImporter::AddMergedCellsArea(data);
    SVImporter::AddNamedArea(data);
    SVImporter::AddFileInfo(data);
    SVImporter::AddPictureData(data);
    SVImporter::IAmAlive(data);
    SVImporter::ConvertObjectAnchor(data);
    EXPECT_EQ(sSlotsCalled, (std::vector<int> {0, 1, 2, 3, 4, 5, 7, 8, 10, 11}));
    EXPECT_EQ(data.error, 7); // left for the caller to test
}

TEST_F(ImporterFrame, ServiceWrappersFillTheRequestAndKeepItsResult)
{
    mParams.callBack = Service;
    // Preset to another value so that the -128 expected below must come from the call.
    mParams.serviceResult = 99;
    const UInt8 bytes[4] = {1, 2, 3, 4};
    Rect frame {};
    PicHandle picture = nullptr;
    EXPECT_EQ(CallBackPicture(&mParams, bytes, 4, &frame, 8, -1, 1, &picture), 12);
    EXPECT_EQ(sLastRequest.selector, kXServicePicture);
    EXPECT_EQ(sLastRequest.args[0], reinterpret_cast<XCallBackArg>(bytes));
    EXPECT_EQ(sLastRequest.args[1], 4);
    EXPECT_EQ(sLastRequest.args[2], reinterpret_cast<XCallBackArg>(&frame));
    EXPECT_EQ(sLastRequest.args[3], 8);
    EXPECT_EQ(sLastRequest.args[4], -1); // sign-extended
    EXPECT_EQ(sLastRequest.args[5], 1);
    EXPECT_EQ(sLastRequest.args[6], reinterpret_cast<XCallBackArg>(&picture));
    EXPECT_EQ(sLastRequest.result, 0);
    EXPECT_EQ(mParams.serviceResult, -128);

    mParams.serviceResult = 99;
    // Service only stores the address and never reads a font through it, so any address will do.
    XFont* font = reinterpret_cast<XFont*>(&frame);
    EXPECT_EQ(CallBackFont(&mParams, font), 12);
    EXPECT_EQ(sLastRequest.selector, kXServiceFont);
    EXPECT_EQ(sLastRequest.args[0], reinterpret_cast<XCallBackArg>(font));
    EXPECT_EQ(mParams.serviceResult, -128);
}

TEST_F(ImporterFrame, CheckFileDuringARunKeepsTheRunsObject)
{
    EXPECT_EQ(Run(kSVPhaseInit), noErr);
    sScript.checkAnswer = 0;
    EXPECT_EQ(Run(kSVPhaseCheckFile), noErr);
    EXPECT_EQ(sScript.live, 1);
    sScript.throwIn = "init";
    sScript.code = kErrNotReadable;
    EXPECT_EQ(Run(kSVPhaseInit), kErrNotReadable); // a second phase 0 replaces the object
    EXPECT_EQ(sScript.live, 0);
    sScript.throwIn.clear();
    EXPECT_EQ(Run(kSVPhaseInit), noErr);
    EXPECT_EQ(Run(kSVPhaseRun), noErr);
    // The log has one close, after the init that failed: the first object was replaced without a
    // close of its own.
    EXPECT_EQ(sScript.calls, (std::vector<std::string> {"init", "check", "init", "close", "init", "import"}));
}
