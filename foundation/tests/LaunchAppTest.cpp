#include "foundation/CMUtils.h"
#include "foundation/LaunchApp.h"
#include "foundation/StAEDesc.h"
#include "foundation/ULaunchApp.h"

#include "toolbox/files/tests/FileTestSupport.h"
#include "toolbox/launch/Applications.h"
#include "toolbox/launch/ProcessManager.h"
#include "toolbox/launch/Processes.h"

#include "testing/Corpus.h"
#include "testing/RecordingLauncher.h"

#include <gtest/gtest.h>

using namespace filetest;
namespace fs = std::filesystem;

namespace {

constexpr OSType kSelf = 'Grix', kEditor = 'PNX2', kUnknown = 'Nope';

// This process as 'Grix' with an open-documents handler that records what it got; the editor
// known to the registry.
class LaunchAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grix::launch::SetProcessIdentity(kSelf, "Grix");
        grix::launch::RegisterApplication({kEditor, "Pennix 2.2", {"editor", "%f"}});
        ASSERT_EQ(AEInstallEventHandler(kCoreEventClass, kAEOpenDocuments, &RecordOpen, this, false), noErr);
        mDocument = mScratch.Path() / "Letter 1.doc";
        WriteBytes(mDocument, {'{', '\\', 'r', 't', 'f'});
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(mDocument.c_str()), &ref, nullptr), noErr);
        ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &mSpec, nullptr), noErr);
    }
    void TearDown() override
    {
        AERemoveEventHandler(kCoreEventClass, kAEOpenDocuments, &RecordOpen, false);
        grix::launch::ForgetApplications();
        grix::launch::SetProcessIdentity('????', "");
    }

    static OSErr RecordOpen(const AppleEvent* inEvent, AppleEvent*, SRefCon inRefCon)
    {
        auto* test = static_cast<LaunchAppTest*>(inRefCon);
        StAEDesc list;
        long count = 0;
        if (AEGetParamDesc(inEvent, keyDirectObject, typeAEList, list) == noErr && AECountItems(list, &count) == noErr)
            test->mOpened += int(count);
        return noErr;
    }

    void MakeDocumentList(AEDesc* outList)
    {
        StAEDesc document;
        ASSERT_EQ(AECreateList(nullptr, 0, false, outList), noErr);
        ASSERT_EQ(CMUtils::FSSpecCreateAliasDesc(mSpec, document), noErr);
        ASSERT_EQ(AEPutDesc(outList, 0, document), noErr);
    }

    grixtest::ScratchDir mScratch;
    fs::path mDocument;
    FSSpec mSpec{};
    int mOpened = 0;
};

} // namespace

TEST_F(LaunchAppTest, FindsRunningBeforeKnownApplications)
{
    StAEDesc target;
    Boolean notRunning = 0;
    Str255 name{};
    ASSERT_EQ(FindApplication(kSelf, target, notRunning, name), 0);
    EXPECT_EQ(notRunning, 0);
    EXPECT_EQ(Text(name), "Grix");
    EXPECT_EQ(static_cast<const AEDesc&>(target).descriptorType, typeProcessSerialNumber);

    grixtest::RecordingLauncher launcher(mScratch.Path());
    launcher.StandInFor("editor"); // the registry's editor
    StAEDesc other;
    ASSERT_EQ(FindApplication(kEditor, other, notRunning, name), 0);
    EXPECT_EQ(notRunning, 1);
    EXPECT_EQ(Text(name), "Pennix 2.2");
    EXPECT_EQ(static_cast<const AEDesc&>(other).descriptorType, typeNull); // a known one is not addressed
    EXPECT_EQ(FindApplication(kUnknown, other, notRunning, name), -600);
    EXPECT_TRUE(launcher.Calls().empty()); // finding starts nothing
}

TEST_F(LaunchAppTest, LaunchingHandsTheDocuments)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    launcher.StandInFor("editor"); // the registry's editor
    StAEDesc documents, target;
    MakeDocumentList(documents);
    Boolean notRunning = 0;
    // The running application gets an open-documents event.
    ASSERT_EQ(LaunchApplication(kSelf, target, notRunning, &static_cast<const AEDesc&>(documents)), 0);
    EXPECT_EQ(notRunning, 0);
    EXPECT_EQ(mOpened, 1);
    // A known one is started with the files as arguments.
    ASSERT_EQ(LaunchApplication(kEditor, target, notRunning, &static_cast<const AEDesc&>(documents)), 0);
    EXPECT_EQ(notRunning, 1);
    EXPECT_EQ(static_cast<const AEDesc&>(target).descriptorType, typeApplSignature);
    // Without documents it is only found.
    ASSERT_EQ(LaunchApplication(kEditor, target, notRunning, nullptr), 0);
    EXPECT_EQ(LaunchApplication(kUnknown, target, notRunning, nullptr), -600);
    const auto calls = launcher.WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"editor", mDocument.string()}));
}

TEST_F(LaunchAppTest, OpensADocumentWithTheApplicationOfACreator)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    launcher.StandInFor("editor"); // the registry's editor
    const unsigned char name[] = {10, 'P', 'e', 'n', 'n', 'i', 'x', ' ', '2', '.', '2'};
    EXPECT_EQ(ULaunchApp::OSXFindAndLaunchAppWithDoc(kEditor, name, &mSpec), noErr);
    EXPECT_EQ(ULaunchApp::OSXFindAndLaunchAppWithDoc(kSelf, name, &mSpec), noErr);
    EXPECT_EQ(mOpened, 1); // the running one through its event, not a second program
    EXPECT_EQ(ULaunchApp::OSXFindAndLaunchAppWithDoc(kUnknown, name, &mSpec), procNotFound);
    EXPECT_EQ(ULaunchApp::OSXFindAndLaunchAppWithDoc(kEditor, nullptr, &mSpec), fnfErr);
    EXPECT_EQ(ULaunchApp::OSXFindAndLaunchAppWithDoc(kEditor, name, static_cast<const FSSpec*>(nullptr)), fnfErr);
    FSSpec missing = mSpec;
    missing.name[1] = 'X';
    EXPECT_EQ(ULaunchApp::OSXFindAndLaunchAppWithDoc(kEditor, name, &missing), fnfErr);
    const auto calls = launcher.WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"editor", mDocument.string()}));
}

TEST_F(LaunchAppTest, EventsReachOnlyRunningApplications)
{
    StAEDesc documents;
    MakeDocumentList(documents);
    EXPECT_EQ(CMUtils::SendAppleEventToRunningApplication(kEditor, kCoreEventClass, kAEOpenDocuments, documents),
        procNotFound);
    EXPECT_EQ(CMUtils::SendAppleEventToFinder('fndr', 'fupd', documents), procNotFound);
    EXPECT_EQ(mOpened, 0);
    CMUtils::FSSpecUpdateFinderObject(&mSpec);
    CMUtils::FSSpecUpdateFinderObject(nullptr);
}
