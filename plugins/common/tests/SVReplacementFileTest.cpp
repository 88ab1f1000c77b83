// An export's file replaces its target only when complete, on real files.
#include "plugins/common/SVFileAccess.h"
#include "plugins/common/SVReplacementFile.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "testing/Corpus.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <csignal>
#include <sys/resource.h>

using namespace grixtest;

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in the folder other than Finder companions.
std::vector<std::string> Listing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("._", 0) != 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Write(SVReplacementFile& file, const std::string& bytes)
{
    SInt32 count = SInt32(bytes.size());
    ASSERT_EQ(file.Stream().PutBytes(bytes.data(), count), noErr);
}

class ReplacementFile : public ::testing::Test {
protected:
    void SetUp() override { SVSetFileAccess(nullptr); }
    ScratchDir mDir;
};

} // namespace

TEST_F(ReplacementFile, CommitReplacesAnExistingTargetWithTypeAndCreator)
{
    WriteFile(mDir.Path() / "Book.rtf", "old");
    const FSSpec target = SpecIn(mDir.Path(), "Book.rtf");
    {
        SVReplacementFile file(target, 'RTF ', 'MSWD');
        Write(file, "new contents");
        EXPECT_EQ(ReadFile(mDir.Path() / "Book.rtf"), "old"); // untouched until Commit
        file.Commit();
    }
    EXPECT_EQ(ReadFile(mDir.Path() / "Book.rtf"), "new contents");
    EXPECT_EQ(Listing(mDir.Path()), std::vector<std::string>{"Book.rtf"});
    FInfo info {};
    ASSERT_EQ(FSpGetFInfo(&target, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('RTF '));
    EXPECT_EQ(info.fdCreator, OSType('MSWD'));
}

TEST_F(ReplacementFile, WithoutCommitTheTargetStaysAndNothingIsLeft)
{
    struct Case {
        const char* what;
        bool targetExists;
    };
    for (const Case& c : {Case{"existing target", true}, Case{"new target", false}}) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        if (c.targetExists)
            WriteFile(dir.Path() / "Book.rtf", "old");
        try {
            SVReplacementFile file(SpecIn(dir.Path(), "Book.rtf"), 'RTF ', 'MSWD');
            Write(file, "half");
            throw std::runtime_error("cancelled");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Listing(dir.Path()), c.targetExists ? std::vector<std::string>{"Book.rtf"} : std::vector<std::string>{});
        if (c.targetExists) {
            EXPECT_EQ(ReadFile(dir.Path() / "Book.rtf"), "old");
        }
    }
}

TEST_F(ReplacementFile, TwoAtOnceBesideOneTargetGetTheirOwnFiles)
{
    const FSSpec target = SpecIn(mDir.Path(), "Long name of a workbook that fills most of the sixty-three.xml");
    SVReplacementFile first(target, 'TEXT', 'Grix');
    SVReplacementFile second(target, 'TEXT', 'Grix');
    EXPECT_NE(std::string(first.Spec().name + 1, first.Spec().name + 1 + first.Spec().name[0]),
              std::string(second.Spec().name + 1, second.Spec().name + 1 + second.Spec().name[0]));
    EXPECT_LE(first.Spec().name[0], 63);
    Write(second, "second");
    second.Commit();
    EXPECT_EQ(Listing(mDir.Path()).size(), 2u); // the target and first's work file
}

TEST_F(ReplacementFile, AWriteThatFailsKeepsTheTargetAndLeavesNothing)
{
    // A file-size limit makes writes fail as a full disk does, also for root.
    WriteFile(mDir.Path() / "Book.rtf", "old");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096; // room for the Finder companion, not for the data
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ExceptionCode err = noErr;
    {
        SVReplacementFile file(SpecIn(mDir.Path(), "Book.rtf"), 'RTF ', 'MSWD');
        const std::string bytes(10000, 'x');
        SInt32 count = SInt32(bytes.size());
        err = file.Stream().PutBytes(bytes.data(), count);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    EXPECT_NE(err, noErr);
    EXPECT_EQ(ReadFile(mDir.Path() / "Book.rtf"), "old");
    EXPECT_EQ(Listing(mDir.Path()), std::vector<std::string>{"Book.rtf"});
}
