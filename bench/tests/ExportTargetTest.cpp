// The work folder an export writes into: committing it never costs the user an item, and removing
// it never reaches past it.
#include "bench/convert/ExportTarget.h"

#include "protocol/XPluginProtocol.h"
#include "testing/CloseStandIn.h"
#include "testing/Corpus.h"
#include "testing/FolderListing.h"
#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <sys/file.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path WorkFolder(const fs::path& inFolder)
{
    for (const auto& entry : fs::directory_iterator(inFolder))
        if (entry.path().filename().string().starts_with(".grix-convert-"))
            return entry.path();
    return {};
}

} // namespace

TEST(ExportTarget, RemovingTheWorkFolderLeavesWhatALinkInItPointsTo)
{
    grixtest::ScratchDir scratch;
    const fs::path users = scratch.Path() / "users";
    fs::create_directories(users / "inner");
    grixtest::WriteFile(users / "kept.txt", "precious");
    grixtest::WriteFile(users / "inner" / "kept.txt", "precious");
    const fs::path out = scratch.Path() / "out";
    fs::create_directories(out);

    for (const bool discard : {true, false}) {
        SCOPED_TRACE(discard ? "discarded" : "neither committed nor discarded");
        fs::path work;
        {
            ExportTarget target;
            ASSERT_EQ(target.Prepare(out / "Book.txt", false), noErr);
            FSSpec file {};
            ASSERT_EQ(target.Begin(file), noErr);
            work = WorkFolder(out);
            ASSERT_FALSE(work.empty());
            fs::create_directory_symlink(users, work / "link");
            if (discard)
                target.Discard();
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(work)));
        EXPECT_EQ(grixtest::ReadFile(users / "kept.txt"), "precious");
        EXPECT_EQ(grixtest::ReadFile(users / "inner" / "kept.txt"), "precious");
    }
}

TEST(ExportTarget, ATargetThatMadeNoWorkFolderRemovesNothing)
{
    // Before Begin the work folder's FSSpec is empty, which names the default folder.
    grixtest::ScratchDir scratch;
    const fs::path here = scratch.Path() / "here";
    fs::create_directories(here);
    grixtest::WriteFile(here / "kept.txt", "precious");
    const fs::path before = fs::current_path();
    fs::current_path(here);
    for (const bool discard : {true, false}) {
        SCOPED_TRACE(discard ? "discarded" : "destroyed");
        ExportTarget target;
        ASSERT_EQ(target.Prepare(here / "Book.txt", false), noErr);
        if (discard)
            target.Discard();
    }
    fs::current_path(before);
    EXPECT_EQ(grixtest::ReadFile(here / "kept.txt"), "precious");
}

using grixtest::Lay;
using grixtest::List;
using grixtest::Listing;

TEST(ExportTarget, AFailedCommitLeavesTheUsersItemsAsTheyWere)
{
    // The export made "Book.cwk" and a folder of documents beside it. The target is replaced only
    // once everything else is in place; any failure on the way puts back what had moved, and a link
    // where the folder goes is neither entered nor replaced.
    grixtest::ScratchDir scratch;
    const fs::path users = scratch.Path() / "users";
    Lay(users, {{"a", "precious"}});
    const Listing exported = {{"Book.cwk", "new"}, {"Book.cwk[from Excel]/a", "new a"},
        {"Book.cwk[from Excel]/b", "new b"}};
    struct Case {
        const char* what;
        bool replace;
        Listing before;   // the output folder before the export
        Listing meanwhile; // laid there while the export runs
        OSErr code;
        Listing after;
    };
    const Listing replaced = {{"Book.cwk", "new"}, {"Book.cwk[from Excel]", "/"}, {"Book.cwk[from Excel]/a", "new a"},
        {"Book.cwk[from Excel]/b", "new b"}};
    const Case cases[] = {
        {"everything replaced, the folder whole", true,
            {{"Book.cwk", "old"}, {"Book.cwk[from Excel]/a", "old a"}, {"Book.cwk[from Excel]/c", "old c"}}, {}, noErr,
            replaced},
        {"a folder where the folder goes, not to be replaced", false, {{"Book.cwk[from Excel]/a", "old a"}}, {},
            kErrExportFolderExists, {{"Book.cwk[from Excel]", "/"}, {"Book.cwk[from Excel]/a", "old a"}}},
        {"a file where the folder goes", true, {{"Book.cwk", "old"}, {"Book.cwk[from Excel]", "user's"}}, {},
            dupFNErr, {{"Book.cwk", "old"}, {"Book.cwk[from Excel]", "user's"}}},
        {"a link where the folder goes", true, {{"Book.cwk", "old"}, {"Book.cwk[from Excel]", "-> " + users.string()}},
            {}, dupFNErr, {{"Book.cwk", "old"}, {"Book.cwk[from Excel]", "-> " + users.string()}}},
        {"the target became a folder: replaced documents come back", true,
            {{"Book.cwk[from Excel]/a", "old a"}, {"Book.cwk[from Excel]/c", "old c"}}, {{"Book.cwk", "/"}},
            bdNamErr,
            {{"Book.cwk", "/"}, {"Book.cwk[from Excel]", "/"}, {"Book.cwk[from Excel]/a", "old a"},
                {"Book.cwk[from Excel]/c", "old c"}}},
        {"another made the target meanwhile: the new folder goes", false, {}, {{"Book.cwk", "another's"}},
            dupFNErr, {{"Book.cwk", "another's"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = scratch.Path() / c.what;
        fs::create_directories(out);
        Lay(out, c.before);
        ExportTarget target;
        ASSERT_EQ(target.Prepare(out / "Book.cwk", c.replace), noErr);
        FSSpec file {};
        ASSERT_EQ(target.Begin(file), noErr);
        Lay(WorkFolder(out), exported);
        Lay(out, c.meanwhile);
        EXPECT_EQ(target.Commit(), c.code);
        EXPECT_EQ(List(out), c.after);
        EXPECT_EQ(List(users), (Listing {{"a", "precious"}}));
    }
}

TEST(ExportTarget, ReplacingThroughALinkKeepsTheLinkAndTheFilesMode)
{
    // The link leads to a file in another folder: the work goes beside that file, which is replaced.
    grixtest::ScratchDir scratch;
    const fs::path out = scratch.Path() / "out";
    const fs::path data = scratch.Path() / "data";
    fs::create_directories(out);
    fs::create_directories(data);
    grixtest::WriteFile(data / "Real.csv", "old");
    fs::permissions(data / "Real.csv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(data / "Real.csv", out / "Book.csv");

    ExportTarget target;
    ASSERT_EQ(target.Prepare(out / "Book.csv", true), noErr);
    FSSpec file {};
    ASSERT_EQ(target.Begin(file), noErr);
    EXPECT_TRUE(WorkFolder(out).empty());
    ASSERT_FALSE(WorkFolder(data).empty());
    grixtest::WriteFile(WorkFolder(data) / "Real.csv", "new");
    EXPECT_EQ(target.Commit(), noErr);

    EXPECT_EQ(List(out), (Listing {{"Book.csv", "-> " + (data / "Real.csv").string()}}));
    EXPECT_EQ(List(data), (Listing {{"Real.csv", "new"}}));
    EXPECT_EQ(fs::status(data / "Real.csv").permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link to a file not made yet is saved through: the file is made where the link leads. Links in a
// loop lead nowhere and are refused as such.
TEST(ExportTarget, ALinkToNoFileYetMakesItsFileAndALoopIsRefused)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "--replace" : "no --replace");
        grixtest::ScratchDir scratch;
        const fs::path out = scratch.Path() / "out";
        const fs::path data = scratch.Path() / "data";
        fs::create_directories(out);
        fs::create_directories(data);
        fs::create_symlink("../data/Later.csv", out / "Book.csv");
        ExportTarget target;
        ASSERT_EQ(target.Prepare(out / "Book.csv", replace), noErr);
        FSSpec file {};
        ASSERT_EQ(target.Begin(file), noErr);
        grixtest::WriteFile(WorkFolder(data) / "Later.csv", "new");
        EXPECT_EQ(target.Commit(), noErr);
        EXPECT_EQ(List(out), (Listing {{"Book.csv", "-> ../data/Later.csv"}}));
        EXPECT_EQ(List(data), (Listing {{"Later.csv", "new"}}));

        fs::create_symlink("Two.csv", out / "One.csv");
        fs::create_symlink("One.csv", out / "Two.csv");
        ExportTarget loop;
        EXPECT_EQ(loop.Prepare(out / "One.csv", replace), kErrLinkLoop);
    }
}

TEST(ExportTarget, TheNextRunRemovesTheWorkFolderOfAKilledOne)
{
    grixtest::ScratchDir scratch;
    const fs::path out = scratch.Path() / "out";
    fs::create_directories(out);
    // A killed run's work folder, with what its exporter had written; another killed while a file
    // of the user's was set aside in it.
    Lay(out, {{".grix-convert-99999-0/Book.txt", "half"}, {".grix-convert-99999-1/.grix-undo/0/Book.txt", "user's"}});

    ExportTarget live;
    ASSERT_EQ(live.Prepare(out / "Live.txt", false), noErr);
    FSSpec liveFile {};
    ASSERT_EQ(live.Begin(liveFile), noErr);
    EXPECT_FALSE(fs::exists(out / ".grix-convert-99999-0"));
    EXPECT_TRUE(fs::exists(out / ".grix-convert-99999-1/.grix-undo/0/Book.txt"));

    // A run that goes on keeps its folder from the next one's clean-up.
    std::vector<fs::path> before;
    for (const auto& entry : fs::directory_iterator(out))
        before.push_back(entry.path());
    ExportTarget next;
    ASSERT_EQ(next.Prepare(out / "Next.txt", false), noErr);
    FSSpec nextFile {};
    ASSERT_EQ(next.Begin(nextFile), noErr);
    for (const fs::path& path : before)
        EXPECT_TRUE(fs::exists(path)) << path;
}

// The clean-up holds a killed run's work folder until it is gone: a run that took it meanwhile
// would lose it.
TEST(ExportTarget, AKilledRunsFolderIsHeldUntilItIsGone)
{
    grixtest::ScratchDir scratch;
    const fs::path out = scratch.Path() / "out", killed = out / ".grix-convert-99999-0";
    Lay(killed, {{"Book.txt", "half"}});
    ExportTarget next;
    ASSERT_EQ(next.Prepare(out / "Next.txt", false), noErr);
    FSSpec nextFile {};
    {
        grixtest::StFolderTaker run(killed, LOCK_SH);
        EXPECT_EQ(next.Begin(nextFile), noErr);
        EXPECT_FALSE(run.Took()) << "another run held the folder the clean-up removed";
    }
    EXPECT_FALSE(fs::exists(killed));
}
