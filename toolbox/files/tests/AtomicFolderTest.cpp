// Putting a finished folder in place: where nothing is, or in place of a folder of the same name
// (whole: what the old one held and the new one does not goes too), on file systems that can
// exchange two folders in one step and on those that cannot (FileSystemFakes.h); never over a
// file or a link; synced before it is in place; nothing left after a failure.
#include "toolbox/files/AtomicFolder.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/WorkFile.h"
#include "toolbox/files/tests/FileSystemFakes.h"

#include "testing/Corpus.h"
#include "testing/FolderListing.h"
#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using grixtest::List;
using grixtest::Listing;

// A new folder for target holding the files, committed; the writer's code.
OSErr Save(const fs::path& inTarget, const Listing& inFiles, bool inReplace)
{
    AtomicFolder::Writer writer;
    if (OSErr err = writer.Open(inTarget.string()); err != noErr)
        return err;
    for (const auto& [name, bytes] : inFiles)
        grixtest::WriteFile(fs::path(writer.Path()) / name, bytes);
    return writer.Commit(inTarget.string(), inReplace);
}

struct FileSystemCase {
    const char* what;
    FileSystem fileSystem;
};
const FileSystemCase kFileSystems[] = {
    {"a folder exchanged in one step", FileSystem::kLinks},
    {"no exchange: the old folder set aside first", FileSystem::kNoLinksNorNoReplace},
};

// The file system's behaviour for the length of a scope.
class StFileSystem {
public:
    explicit StFileSystem(FileSystem inFileSystem) { gFileSystem = inFileSystem; }
    ~StFileSystem() { gFileSystem = FileSystem::kLinks; }
};

} // namespace

TEST(AtomicFolder, ANewFolderTakesItsPlaceWithNothingBesideIt)
{
    for (const FileSystemCase& c : kFileSystems) {
        SCOPED_TRACE(c.what);
        StFileSystem fileSystem(c.fileSystem);
        grixtest::ScratchDir scratch;
        const fs::path target = scratch.Path() / "Book.cwk[from Excel]";
        ASSERT_EQ(Save(target, {{"One", "1"}, {"Two", "2"}}, false), noErr);
        EXPECT_EQ(List(scratch.Path()),
            (Listing {{"Book.cwk[from Excel]", "/"}, {"Book.cwk[from Excel]/One", "1"},
                {"Book.cwk[from Excel]/Two", "2"}}));
        struct stat info {};
        ::stat(target.c_str(), &info);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(info.st_mode & 07777, 0777 & ~mask) << "a folder like any other, not the work folder's 0700";
    }
}

TEST(AtomicFolder, AFolderIsReplacedWholeOnlyWhenAllowed)
{
    for (const FileSystemCase& c : kFileSystems) {
        SCOPED_TRACE(c.what);
        StFileSystem fileSystem(c.fileSystem);
        grixtest::ScratchDir scratch;
        const fs::path target = scratch.Path() / "Book.cwk[from Excel]";
        grixtest::WriteFile(target / "One", "old 1");
        grixtest::WriteFile(target / "Three", "old 3");
        ASSERT_EQ(::chmod(target.c_str(), 0750), 0);
        const Listing old = List(scratch.Path());

        // Not allowed: the old folder stays, the writer too, to be committed once allowed.
        AtomicFolder::Writer writer;
        ASSERT_EQ(writer.Open(target.string()), noErr);
        grixtest::WriteFile(fs::path(writer.Path()) / "One", "new 1");
        grixtest::WriteFile(fs::path(writer.Path()) / "Two", "new 2");
        EXPECT_EQ(writer.Commit(target.string(), false), dupFNErr);
        EXPECT_TRUE(fs::is_directory(writer.Path()));
        ASSERT_EQ(writer.Commit(target.string(), true), noErr);
        EXPECT_EQ(List(scratch.Path()),
            (Listing {{"Book.cwk[from Excel]", "/"}, {"Book.cwk[from Excel]/One", "new 1"},
                {"Book.cwk[from Excel]/Two", "new 2"}}))
            << "the old documents went with their folder";
        struct stat info {};
        ::stat(target.c_str(), &info);
        EXPECT_EQ(info.st_mode & 07777, 0750u);
        EXPECT_NE(old, List(scratch.Path()));
    }
}

TEST(AtomicFolder, NeitherAFileNorALinkIsReplaced)
{
    grixtest::ScratchDir scratch;
    const fs::path users = scratch.Path() / "users";
    grixtest::WriteFile(users / "a", "precious");
    fs::create_directories(scratch.Path() / "out");
    grixtest::WriteFile(scratch.Path() / "out" / "file", "user's");
    fs::create_directory_symlink(users, scratch.Path() / "out" / "link");
    const Listing before = List(scratch.Path());
    for (const char* name : {"file", "link"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Save(scratch.Path() / "out" / name, {{"a", "new"}}, true), dupFNErr);
        EXPECT_EQ(List(scratch.Path()), before) << "nothing changed, nothing left";
    }
}

TEST(AtomicFolder, TheDocumentsAndTheFolderAreOnDiskBeforeItIsInPlace)
{
    grixtest::ScratchDir scratch;
    const fs::path target = scratch.Path() / "Book[from Excel]";
    gSyncedFolders.clear();
    std::string work;
    {
        AtomicFolder::Writer writer;
        ASSERT_EQ(writer.Open(target.string()), noErr);
        work = fs::canonical(writer.Path()).string();
        grixtest::WriteFile(fs::path(writer.Path()) / "One", "1");
        ASSERT_EQ(writer.Commit(target.string(), false), noErr);
    }
    EXPECT_EQ(gSyncedFolders, (std::vector<std::string> {work, fs::canonical(scratch.Path()).string()}));

    // A document the disk cannot sync (a network disk that lost it) fails the save, which leaves the
    // old folder and nothing else.
    const Listing before = List(scratch.Path());
    gFileSyncFails = true;
    const OSErr err = Save(target, {{"One", "2"}}, true);
    gFileSyncFails = false;
    EXPECT_EQ(err, ioErr);
    EXPECT_EQ(List(scratch.Path()), before);
}

TEST(AtomicFolder, AKilledWritersFolderGoesWithTheNextWriter)
{
    grixtest::ScratchDir scratch;
    const fs::path target = scratch.Path() / "Book[from Excel]";
    const pid_t child = ::fork();
    if (child == 0) {
        AtomicFolder::Writer writer;
        if (writer.Open(target.string()) == noErr)
            grixtest::WriteFile(fs::path(writer.Path()) / "One", "half");
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(grixtest::NamesIn(scratch.Path()).size(), 1u) << "the killed writer's work folder";

    AtomicFolder::Writer live;
    ASSERT_EQ(live.Open(target.string()), noErr);
    EXPECT_EQ(grixtest::NamesIn(scratch.Path()), std::vector<std::string> {fs::path(live.Path()).filename().string()})
        << "the stale one went, the live one's came";
    // A live writer's folder is not the next one's to remove.
    AtomicFolder::Writer next;
    ASSERT_EQ(next.Open(target.string()), noErr);
    EXPECT_TRUE(fs::is_directory(live.Path()));
    grixtest::WriteFile(fs::path(live.Path()) / "One", "1");
    ASSERT_EQ(live.Commit(target.string(), false), noErr);
    EXPECT_EQ(List(target), (Listing {{"One", "1"}}));
}
