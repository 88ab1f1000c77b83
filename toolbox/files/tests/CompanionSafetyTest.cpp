// The user's own files beside companions: names that look like companions,
// names too long to have one, and special files where a companion would be.
#include "toolbox/files/Files.h"
#include "toolbox/files/tests/FileTestSupport.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace filetest;

namespace {

// Plain text under a name that starts with "._", unlike the records CompanionOfType builds.
// Comparing these exact bytes after a call shows whether it replaced or removed the user's file.
const std::vector<UInt8> kNotes = {'m', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n'};

// Widens each char to one UniChar, which is right for ASCII only. The number of units then equals
// the number of bytes in the name, and the length cases below rely on that.
std::vector<UniChar> Units(const std::string& ascii)
{
    return std::vector<UniChar>(ascii.begin(), ascii.end());
}

// Unblocks a FIFO's blocked readers by opening its other end, if the test is
// still running after a generous wait; Fired() tells that a call had hung.
class FifoWatchdog {
public:
    // The thread starts inside the initializer list and uses the mutex, the condition variable and
    // both flags at once. Members are built in the order of their declaration, not of this list,
    // so mThread has to stay the last one declared.
    explicit FifoWatchdog(std::filesystem::path fifo)
        : mFifo(std::move(fifo)), mThread([this] { Run(); })
    {
    }
    ~FifoWatchdog()
    {
        {
            // Setting the flag under the mutex keeps Run() from missing it between testing the
            // predicate and going to sleep. The lock is dropped before the join because Run()
            // needs the mutex to leave its wait; joining with it held would deadlock.
            std::lock_guard lock(mMutex);
            mDone = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    bool Fired() const { return mFired; }

private:
    void Run()
    {
        std::unique_lock lock(mMutex);
        // wait_for returns the predicate's value: true means the test ended within ten seconds and
        // the FIFO is left alone, false means the time ran out. The time counts from construction,
        // not from a single call.
        if (mWake.wait_for(lock, std::chrono::seconds(10), [this] { return mDone; }))
            return;
        // Set before the FIFO is opened, so a test thread that this open releases already finds
        // Fired() true.
        mFired = true;
        // Repeats until the destructor runs, because a later call of the same test may block on
        // the FIFO again.
        while (!mDone) {
            // Opening the writing end lets a blocked reader's open return.
            const int fd = ::open(mFifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // With O_NONBLOCK, opening for writing fails at once while nobody has the FIFO open
            // for reading, so a negative descriptor just means try again in 50 ms. Closing
            // straight away gives a released reader end of file instead of a second wait.
            if (fd >= 0)
                ::close(fd);
            mWake.wait_for(lock, std::chrono::milliseconds(50), [this] { return mDone; });
        }
    }
    std::filesystem::path mFifo;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mDone = false;
    // Atomic because the test thread reads it through Fired() without taking the mutex.
    std::atomic<bool> mFired = false;
    std::thread mThread;
};

class CompanionSafety : public ::testing::Test {
protected:
    // Prepares the same folder in two forms: mDirID for the FSSpec and parameter block calls,
    // mFolder for the FSRef calls. A failed ASSERT here keeps the test body from running with an
    // unset folder.
    void SetUp() override
    {
        ASSERT_FALSE(mScratch.Path().empty());
        mDirID = DirIDOf(mScratch.Path());
        ASSERT_NE(mDirID, 0);
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(mScratch.Path().c_str()), &mFolder, nullptr), noErr);
    }
    // The result of FSMakeFSSpec is not checked, since callers also ask for names of files that
    // are yet to be created.
    FSSpec Spec(const std::string& name)
    {
        FSSpec spec;
        FSMakeFSSpec(0, mDirID, PStr(name), &spec);
        return spec;
    }
    std::filesystem::path At(const std::string& name) const { return mScratch.Path() / name; }
    bool Exists(const std::string& name) const
    {
        // symlink_status looks at the entry itself, so a dangling link counts as present and a
        // FIFO is not opened. A missing name yields false instead of an exception.
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(At(name), ec));
    }
    // Names as the three listing calls give them: iterator, indexed catalog, indexed files.
    std::vector<std::string> IteratorNames()
    {
        std::vector<std::string> names;
        FSIterator iterator = nullptr;
        EXPECT_EQ(FSOpenIterator(&mFolder, kFSIterateFlat, &iterator), noErr);
        // The EXPECT above does not leave the function, so this return keeps a null iterator out
        // of the loop.
        if (!iterator)
            return names;
        for (;;) {
            ItemCount count = 0;
            FSSpec spec;
            const OSErr err = FSGetCatalogInfoBulk(iterator, 1, &count, nullptr, kFSCatInfoFinderInfo, nullptr, nullptr,
                                                   &spec, nullptr);
            // The count is looked at before the error, so an item delivered together with the
            // final error is still listed.
            if (count == 1)
                names.push_back(Text(spec.name));
            if (err != noErr)
                break;
        }
        FSCloseIterator(iterator);
        return names;
    }
    std::vector<std::string> CatalogNames()
    {
        std::vector<std::string> names;
        // A positive ioFDirIndex selects the nth entry of the folder, starting at 1; zero or less
        // would ask for something else.
        for (SInt16 index = 1;; ++index) {
            Str63 name;
            // Built afresh for each entry because the call writes its results into the same block,
            // ioDirID included.
            CInfoPBRec pb = {};
            pb.ioNamePtr = name;
            pb.ioDirID = mDirID;
            pb.ioFDirIndex = index;
            if (PBGetCatInfoSync(&pb) != noErr)
                break;
            names.push_back(Text(name));
        }
        return names;
    }
    grixtest::ScratchDir mScratch;
    long mDirID = 0;
    FSRef mFolder;
};

// Takes "keep" through create, set information, list, rename away, rename back and delete, with
// the notes compared along the way. Each step would touch "._keep" if its name alone made it a
// companion.
TEST_F(CompanionSafety, UserFileNamedLikeACompanionIsNeverRemovedMovedOrHidden)
{
    WriteBytes(At("._keep"), kNotes);
    const auto notesIntact = [&] { return ReadBytes(At("._keep")) == kNotes; };

    FSSpec keep = Spec("keep");
    ASSERT_EQ(FSpCreate(&keep, kUnknownType, kUnknownType, 0), noErr);
    EXPECT_TRUE(notesIntact()) << "creating its namesake";
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&keep, &info), noErr);
    EXPECT_EQ(info.fdType, kUnknownType);
    info.fdType = 'TEXT';
    EXPECT_EQ(FSpSetFInfo(&keep, &info), noErr); // a file without a companion keeps none
    EXPECT_TRUE(notesIntact()) << "writing its namesake's Finder information";

    EXPECT_EQ(IteratorNames(), (std::vector<std::string>{"._keep", "keep"}));
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"._keep", "keep"}));

    ASSERT_EQ(FSpRename(&keep, PStr("moved")), noErr);
    EXPECT_TRUE(notesIntact()) << "renaming its namesake away";
    // Had the notes been taken for a companion, they would have travelled along to this name.
    EXPECT_FALSE(Exists("._moved"));
    FSSpec moved = Spec("moved");
    ASSERT_EQ(FSpRename(&moved, PStr("keep")), noErr);
    EXPECT_TRUE(notesIntact()) << "renaming a file without a companion to its namesake";

    // The spec made at the start is good again, because it holds a name and the file has just been
    // renamed back to it.
    ASSERT_EQ(FSpDelete(&keep), noErr);
    EXPECT_TRUE(notesIntact()) << "deleting its namesake";
    EXPECT_EQ(IteratorNames(), (std::vector<std::string>{"._keep"}));
}

TEST_F(CompanionSafety, OperationsThatWouldNeedTheOccupiedCompanionNameChangeNothing)
{
    WriteBytes(At("._keep"), kNotes);
    // A new file with a type writes no companion, so it may take the name.
    FSSpec keep = Spec("keep");
    ASSERT_EQ(FSpCreate(&keep, 'GRIX', 'XLS8', 0), noErr);
    // Frees the name so that the FSRef call below can create the same file by the second route.
    ASSERT_EQ(FSpDelete(&keep), noErr);
    FSCatalogInfo catalog = {};
    FInfo typed = {};
    typed.fdType = 'XLS8';
    // finderInfo is raw bytes, so the FInfo is copied to its start rather than assigned.
    std::memcpy(catalog.finderInfo, &typed, sizeof(typed));
    const auto name = Units("keep");
    ASSERT_EQ(FSCreateFileUnicode(&mFolder, name.size(), name.data(), kFSCatInfoFinderInfo, &catalog, nullptr, nullptr),
              noErr);
    EXPECT_EQ(ReadBytes(At("._keep")), kNotes);

    // A file with a companion (one copied from a Mac) may not take the name: its companion would
    // replace the notes.
    WriteBytes(At("typed"), {});
    WriteBytes(At("._typed"), CompanionOfType('XLS8'));
    FSSpec typedFile = Spec("typed");
    // Both calls must refuse before moving anything. The checks below want "typed", its companion
    // and the notes all still in place, so a half-done rename would show.
    EXPECT_EQ(FSpRename(&typedFile, PStr("keep")), dupFNErr);
    EXPECT_EQ(FSpReplaceFile(&typedFile, &keep), dupFNErr);
    EXPECT_TRUE(Exists("typed"));
    EXPECT_TRUE(Exists("._typed"));
    EXPECT_EQ(ReadBytes(At("._keep")), kNotes);
}

TEST_F(CompanionSafety, RealCompanionsStillFollowTheirFiles)
{
    // A stale companion left by an earlier file of the name is replaced, not lent.
    WriteBytes(At("._fresh"), CompanionOfType('XLS8'));
    // A real companion whose file is absent is still hidden, unlike the plain notes in the first
    // test.
    EXPECT_EQ(IteratorNames(), std::vector<std::string>{});
    FSSpec fresh = Spec("fresh");
    ASSERT_EQ(FSpCreate(&fresh, kUnknownType, kUnknownType, 0), noErr);
    EXPECT_FALSE(Exists("._fresh"));

    // The same rule for a rename: "fresh" has no companion, so the one waiting at the new name
    // must go, or "stale" would inherit a foreign type.
    WriteBytes(At("._stale"), CompanionOfType('XLS8'));
    ASSERT_EQ(FSpRename(&fresh, PStr("stale")), noErr);
    EXPECT_FALSE(Exists("._stale"));

    FSSpec stale = Spec("stale");
    // Now the file "stale" exists, so an identical record belongs to it and has to follow it
    // through the rename and the delete.
    WriteBytes(At("._stale"), CompanionOfType('XLS8'));
    ASSERT_EQ(FSpRename(&stale, PStr("kept")), noErr);
    EXPECT_TRUE(Exists("._kept"));
    FSSpec kept = Spec("kept");
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&kept, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('XLS8'));
    ASSERT_EQ(FSpDelete(&kept), noErr);
    EXPECT_FALSE(Exists("._kept"));
}

// Tries three ways to create a file and then a rename. The refusal depends on the leading "._"
// alone, as no companion or other file of these names exists here.
TEST_F(CompanionSafety, CompanionNamesCannotBeMadeThroughTheFileManager)
{
    FSSpec spec = Spec("._made");
    EXPECT_EQ(FSpCreate(&spec, kUnknownType, kUnknownType, 0), bdNamErr);
    const auto name = Units("._made");
    EXPECT_EQ(FSCreateFileUnicode(&mFolder, name.size(), name.data(), kFSCatInfoNone, nullptr, nullptr, nullptr),
              bdNamErr);
    HParamBlockRec pb = {};
    PStr pascal("._made");
    pb.ioNamePtr = pascal;
    pb.ioDirID = mDirID;
    EXPECT_EQ(PBHCreateSync(&pb), bdNamErr);

    FSSpec plain = Spec("plain");
    ASSERT_EQ(FSpCreate(&plain, kUnknownType, kUnknownType, 0), noErr);
    EXPECT_EQ(FSpRename(&plain, PStr("._plain")), bdNamErr);
    EXPECT_FALSE(Exists("._made"));
    EXPECT_FALSE(Exists("._plain"));
    EXPECT_TRUE(Exists("plain"));
}

TEST_F(CompanionSafety, NamesTooLongForACompanionAreRefusedBeforeAnythingIsMade)
{
    FSCatalogInfo catalog = {};
    FInfo typed = {};
    typed.fdType = 'XLS8';
    std::memcpy(catalog.finderInfo, &typed, sizeof(typed));
    // One name length, the information passed with it, and the result of the first attempt.
    struct Case {
        size_t length;
        FSCatalogInfoBitmap which;
        OSErr expected;
    };
    const Case cases[] = {
        {253, kFSCatInfoFinderInfo, noErr}, // "._" + 253 bytes: the longest companion name
        {254, kFSCatInfoFinderInfo, bdNamErr},
        {255, kFSCatInfoFinderInfo, bdNamErr},
        {254, kFSCatInfoNone, bdNamErr}, // Finder information set later would have nowhere to go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes, info " << c.which);
        const std::string leaf(c.length, 'n');
        const auto name = Units(leaf);
        // The second attempt shows what the first left behind. At 253 bytes it must give dupFNErr,
        // since the file exists; at 254 it must give bdNamErr again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const OSErr err =
                FSCreateFileUnicode(&mFolder, name.size(), name.data(), c.which, &catalog, nullptr, nullptr);
            EXPECT_EQ(err, attempt == 0 || c.expected != noErr ? c.expected : dupFNErr);
        }
        EXPECT_EQ(Exists(leaf), c.expected == noErr);
        // For 255 bytes the companion name has 257, which the file system may reject as too long.
        // The error_code form takes that quietly where the other would throw.
        std::error_code ec;
        std::filesystem::remove(At(leaf), ec);
        std::filesystem::remove(At("._" + leaf), ec);
    }

    WriteBytes(At("short"), {});
    WriteBytes(At("._short"), CompanionOfType('XLS8'));
    FSSpec spec = Spec("short");
    FSRef ref;
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    // 254 bytes fit a file name, but "._" makes 256. The rename must fail before either the file
    // or its companion has moved.
    const auto longName = Units(std::string(254, 'n'));
    EXPECT_EQ(FSRenameUnicode(&ref, longName.size(), longName.data(), 0, nullptr), bdNamErr);
    EXPECT_TRUE(Exists("short"));
    EXPECT_TRUE(Exists("._short"));
}

TEST_F(CompanionSafety, SpecialFilesAreErrorsNeverAWait)
{
    WriteBytes(At("report.xls"), {1, 2, 3});
    ASSERT_EQ(::mkfifo(At("._report.xls").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer comes. One watchdog for each FIFO
    // lets the messages at the end tell which of them a call hung on.
    FifoWatchdog companionWatch(At("._report.xls"));
    FifoWatchdog pipeWatch(At("pipe"));

    FSSpec report = Spec("report.xls");
    FInfo info;
    EXPECT_EQ(FSpGetFInfo(&report, &info), noErr);
    EXPECT_EQ(info.fdType, kUnknownType);
    SInt16 refNum = 0;
    EXPECT_EQ(FSpOpenRF(&report, fsRdPerm, &refNum), ioErr); // as for a damaged companion
    // A FIFO is no companion: the listing shows it.
    EXPECT_EQ(IteratorNames(), (std::vector<std::string>{"._report.xls", "pipe", "report.xls"}));
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"._report.xls", "pipe", "report.xls"}));

    FSSpec pipe = Spec("pipe");
    for (SInt8 permission : {fsRdPerm, fsRdWrPerm, fsCurPerm}) {
        SCOPED_TRACE(int(permission));
        // Cleared each time so that the check below proves the failed open handed out no reference
        // number.
        refNum = 0;
        EXPECT_EQ(FSpOpenDF(&pipe, permission, &refNum), notAFileErr);
        EXPECT_EQ(refNum, 0);
    }
    FSSpec companion = Spec("._report.xls");
    EXPECT_EQ(FSpOpenDF(&companion, fsRdPerm, &refNum), notAFileErr);
    // Checked last so that it covers all the calls above. A hang then ends as a failure after
    // about ten seconds instead of stopping the whole run.
    EXPECT_FALSE(companionWatch.Fired()) << "a call waited on the FIFO named like a companion";
    EXPECT_FALSE(pipeWatch.Fired()) << "opening a FIFO waited for a writer";
}

} // namespace
