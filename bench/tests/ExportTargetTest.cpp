// The work folder an export writes into: removing it never reaches past it.
#include "bench/convert/ExportTarget.h"

#include "testing/Corpus.h"
#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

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
    // Before Begin the work folder's spec is empty, which names the default folder.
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
