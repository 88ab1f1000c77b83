// An export's file replaces its target only when complete, on real files: keeping the target's
// mode and its links, leaving no companion, and nothing behind a failure or a kill.
#include "plugins/common/SVFileAccess.h"
#include "plugins/common/SVReplacementFile.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "testing/Corpus.h"
#include "testing/FileSizeLimit.h"
#include "toolbox/files/AppleDouble.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using namespace grixtest;

namespace {

namespace fs = std::filesystem;

// Reads in binary, so the bytes compare exactly; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the file
// can be read or replaced right after.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// For writes that must succeed. A failed ASSERT here leaves only this helper, not the test that
// called it.
void Write(SVReplacementFile& file, const std::string& bytes)
{
    SInt32 count = SInt32(bytes.size());
    ASSERT_EQ(file.Stream().PutBytes(bytes.data(), count), noErr);
}

// Keeps the permission bits and drops the file type. As info starts zeroed, a failed stat gives
// mode 0, which none of the tests expects.
mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class ReplacementFile : public ::testing::Test {
protected:
    // Clears any file access set earlier in the same process, so the tests work on the real files
    // in mDir.
    void SetUp() override { SVSetFileAccess(nullptr); }
    ScratchDir mDir;
};

} // namespace

TEST_F(ReplacementFile, CommitReplacesTheTargetKeepingItsModeWithoutACompanion)
{
    // A file copied from a Mac, with its companion, that only its owner may read.
    WriteFile(mDir.Path() / "Book.rtf", "old");
    AppleDouble companion;
    companion.Set(AppleDouble::kFinderInfo, std::vector<UInt8>(AppleDouble::kFinderInfoSize, 'x'));
    ASSERT_EQ(companion.Store((mDir.Path() / "Book.rtf").string()), noErr);
    // 0600 differs from what a new file gets under a usual umask (0644 under 022), so finding it
    // after Commit shows that the mode came from the old target.
    ASSERT_EQ(::chmod((mDir.Path() / "Book.rtf").c_str(), 0600), 0);
    {
        SVReplacementFile file(SpecIn(mDir.Path(), "Book.rtf"));
        Write(file, "new contents");
        EXPECT_EQ(ReadFile(mDir.Path() / "Book.rtf"), "old"); // untouched until Commit
        file.Commit();
    }
    EXPECT_EQ(ReadFile(mDir.Path() / "Book.rtf"), "new contents");
    EXPECT_EQ(ModeOf(mDir.Path() / "Book.rtf"), 0600u);
    EXPECT_EQ(NamesIn(mDir.Path()), std::vector<std::string>{"Book.rtf"});

    // A new file: the default mode, and no companion for its type either.
    {
        SVReplacementFile file(SpecIn(mDir.Path(), "New.rtf"));
        Write(file, "new file");
        file.Commit();
    }
    // umask can only be read by setting it, so the old mask is put back at once. With a mask of
    // 022 the new file must have mode 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(ModeOf(mDir.Path() / "New.rtf"), 0666 & ~mask);
    EXPECT_EQ(NamesIn(mDir.Path()), (std::vector<std::string>{"Book.rtf", "New.rtf"}));
}

TEST_F(ReplacementFile, ALinkIsSavedThroughAndStays)
{
    fs::create_directories(mDir.Path() / "data");
    WriteFile(mDir.Path() / "data" / "Real.rtf", "old");
    // The link's path is relative to the folder that holds the link, so it leads to data/Real.rtf
    // in mDir.
    fs::create_symlink("data/Real.rtf", mDir.Path() / "Book.rtf");
    {
        SVReplacementFile file(SpecIn(mDir.Path(), "Book.rtf"));
        Write(file, "new");
        file.Commit();
    }
    // is_symlink looks at the link itself; a file put in the link's own place would fail here even
    // if its contents were right.
    EXPECT_TRUE(fs::is_symlink(mDir.Path() / "Book.rtf"));
    EXPECT_EQ(ReadFile(mDir.Path() / "data" / "Real.rtf"), "new");
    EXPECT_EQ(NamesIn(mDir.Path()), (std::vector<std::string>{"Book.rtf", "data"}));
    EXPECT_EQ(NamesIn(mDir.Path() / "data"), std::vector<std::string>{"Real.rtf"});
}

TEST_F(ReplacementFile, WhileWritingNothingIsNamedThatAKillCouldLeave)
{
    struct Case {
        const char* what;
        bool targetExists;
    };
    for (const Case& c : {Case{"existing target", true}, Case{"new target", false}}) {
        SCOPED_TRACE(c.what);
        // A folder for each case, or the first case's Book.rtf would still be there as a target
        // for the second.
        ScratchDir dir;
        if (c.targetExists)
            WriteFile(dir.Path() / "Book.rtf", "old");
        const std::vector<std::string> before = NamesIn(dir.Path());
        try {
            // Two at once, as an export with a work file of its own writes them.
            SVReplacementFile file(SpecIn(dir.Path(), "Book.rtf"));
            SVReplacementFile work(SpecIn(dir.Path(), "Book.rtf"));
            Write(file, "half");
            Write(work, "body");
            EXPECT_EQ(NamesIn(dir.Path()), before);
            // Leaves the scope without a Commit, so both objects are destroyed by unwinding with
            // their data half written; the names are then compared again.
            throw std::runtime_error("cancelled");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(NamesIn(dir.Path()), before);
        if (c.targetExists) {
            EXPECT_EQ(ReadFile(dir.Path() / "Book.rtf"), "old");
        }
    }
}

TEST_F(ReplacementFile, AWriteThatFailsKeepsTheTargetAndLeavesNothing)
{
    // The target is longer than the limit set below and has other bytes than the new data, so a
    // cut or partly overwritten target would show.
    const std::string old(6000, 'o');
    WriteFile(mDir.Path() / "Book.rtf", old);
    ExceptionCode written = noErr;
    ExceptionCode committed = noErr;
    {
        SVReplacementFile file(SpecIn(mDir.Path(), "Book.rtf"));
        {
            // 10000 bytes cannot fit under a limit of 4096, so the write fails partway. PutBytes
            // is called directly because the Write helper asserts success. The block ends before
            // Commit, so the error expected there has to come from the earlier write and not from
            // a limit still in force.
            StFileSizeLimit fullDisk(4096);
            const std::string bytes(10000, 'x');
            SInt32 count = SInt32(bytes.size());
            written = file.Stream().PutBytes(bytes.data(), count);
        }
        // Even an exporter that went on past the failure cannot put a cut file in its place.
        try {
            file.Commit();
        } catch (const LException& e) {
            // If Commit did not throw, committed would stay noErr and the check below would fail.
            committed = e.GetErrorCode();
        }
    }
    EXPECT_EQ(written, dskFulErr);
    EXPECT_EQ(committed, dskFulErr);
    EXPECT_EQ(ReadFile(mDir.Path() / "Book.rtf"), old);
    EXPECT_EQ(NamesIn(mDir.Path()), std::vector<std::string>{"Book.rtf"});
}
