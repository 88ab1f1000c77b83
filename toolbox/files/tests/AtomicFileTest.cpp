// Publishing a finished file where none may be replaced, also on file systems without hard links
// (FAT on USB sticks, some network mounts). Those are stood in for by link() and renameat2() below,
// which refuse the way such file systems do when told to; this test program alone links them.
// fsync() is stood in for too, to see which folders are synced.
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"

#include "testing/Corpus.h"
#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

enum class FileSystem { kLinks, kNoLinks, kNoLinksNorNoReplace };
FileSystem gFileSystem = FileSystem::kLinks;

} // namespace

extern "C" int link(const char* inFrom, const char* inTo) noexcept
{
    if (gFileSystem != FileSystem::kLinks) {
        errno = EPERM; // what vfat answers
        return -1;
    }
    return int(::syscall(SYS_link, inFrom, inTo));
}

extern "C" int renameat2(int inFromFolder, const char* inFrom, int inToFolder, const char* inTo,
                         unsigned int inFlags) noexcept
{
    if (gFileSystem == FileSystem::kNoLinksNorNoReplace && inFlags != 0) {
        errno = EINVAL;
        return -1;
    }
    return int(::syscall(SYS_renameat2, inFromFolder, inFrom, inToFolder, inTo, inFlags));
}

namespace {
std::vector<std::string> gSyncedFolders;
} // namespace

extern "C" int fsync(int inFile)
{
    struct stat status;
    if (::fstat(inFile, &status) == 0 && S_ISDIR(status.st_mode)) {
        char path[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(inFile);
        const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
        gSyncedFolders.emplace_back(path, length > 0 ? size_t(length) : 0);
    }
    return int(::syscall(SYS_fsync, inFile));
}

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& inFolder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(inFolder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFile, ANewFileIsPublishedWithoutReplacingOnEveryKindOfFileSystem)
{
    struct Case {
        const char* what;
        FileSystem fileSystem;
    };
    const Case cases[] = {
        {"hard links", FileSystem::kLinks},
        {"no hard links", FileSystem::kNoLinks},
        {"no hard links nor a rename that refuses to replace", FileSystem::kNoLinksNorNoReplace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gFileSystem = c.fileSystem;
        grixtest::ScratchDir scratch;
        const fs::path users = scratch.Path() / "users.pdf";
        const fs::path fresh = scratch.Path() / "fresh.pdf";
        grixtest::WriteFile(users, "precious");

        AtomicFile::Writer writer;
        ASSERT_EQ(writer.Open(users.string()), noErr);
        ASSERT_EQ(writer.Write("new", 3), noErr);
        // The user's file stays; the writer stays open to try another name.
        EXPECT_EQ(writer.Commit(users.string(), false), dupFNErr);
        EXPECT_EQ(grixtest::ReadFile(users), "precious");
        EXPECT_EQ(writer.Commit(fresh.string(), false), noErr);
        EXPECT_EQ(grixtest::ReadFile(fresh), "new");
        EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string> {"fresh.pdf", "users.pdf"})) << "nothing left";

        // Replacing where allowed.
        EXPECT_EQ(AtomicFile::ReplaceAll(users.string(), {'a', 'b'}), noErr);
        EXPECT_EQ(grixtest::ReadFile(users), "ab");
        EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string> {"fresh.pdf", "users.pdf"}));
    }
    gFileSystem = FileSystem::kLinks;
}

TEST(AtomicFile, TheFolderIsSyncedOnceTheFileIsInPlace)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replacing" : "new");
        grixtest::ScratchDir scratch;
        const fs::path target = scratch.Path() / "out.pdf";
        if (replace)
            grixtest::WriteFile(target, "old");
        AtomicFile::Writer writer;
        ASSERT_EQ(writer.Open(target.string()), noErr);
        ASSERT_EQ(writer.Write("new", 3), noErr);
        gSyncedFolders.clear();
        ASSERT_EQ(writer.Commit(target.string(), replace), noErr);
        EXPECT_EQ(gSyncedFolders, std::vector<std::string> {fs::canonical(scratch.Path()).string()});
    }
}
