// Putting a finished folder in place: where nothing is, or in place of a folder of the same name
// (whole: what the old one held and the new one does not goes too), on file systems that can
// exchange two folders in one step and on those that cannot (FileSystemFakes.h); never over a
// file or a link; synced before it is in place; nothing left after a failure, and nothing hidden
// after a crash at any step.
#include "toolbox/files/AsideFolder.h"
#include "toolbox/files/AtomicFolder.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/WorkFile.h"
#include "toolbox/files/tests/FileSystemFakes.h"

#include "testing/CloseStandIn.h"
#include "testing/Corpus.h"
#include "testing/FolderListing.h"
#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <map>
#include <regex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using grixtest::List;
using grixtest::Listing;
using grixtest::With;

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

// A writer of a new folder for target, in a process of its own that is killed once the writer has
// put a file in its work folder, flock() failing with inLockError where that is not 0; whether the
// process was killed.
bool KilledWriter(const fs::path& inTarget, int inLockError = 0)
{
    const pid_t child = ::fork();
    if (child == 0) {
        gLockError = inLockError;
        AtomicFolder::Writer writer;
        if (writer.Open(inTarget.string()) == noErr)
            grixtest::WriteFile(fs::path(writer.Path()) / "One", "half");
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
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
    ASSERT_TRUE(KilledWriter(target));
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

// Where the file system keeps no locks, the writer's stamp in a work item's name tells: a killed
// writer of this machine's present boot goes with the next clean-up, a live one stays, and one
// whose writer cannot be known (another computer's, another boot's, or a name without a stamp)
// stays and is answered, so the caller can name it.
TEST(AtomicFolder, WithoutLocksAKilledWritersFolderGoesAndAnUnknownOneIsNamed)
{
    grixtest::ScratchDir scratch;
    const fs::path target = scratch.Path() / "Book[from Excel]";
    ASSERT_TRUE(KilledWriter(target, ENOLCK));
    const std::vector<std::string> killed = grixtest::NamesIn(scratch.Path());
    ASSERT_EQ(killed.size(), 1u) << "the killed writer's work folder";
    EXPECT_EQ(WorkFile::WriterOf(killed[0].substr(killed[0].find('-', sizeof WorkFile::kPrefix) + 1)),
        WorkFile::Writer::kGone);
    EXPECT_EQ(WorkFile::WriterOf(WorkFile::Stamp()), WorkFile::Writer::kLive);

    std::string stamp = WorkFile::Stamp();
    stamp[0] = stamp[0] == '0' ? '1' : '0'; // another boot, or another computer's
    const std::string unknown = std::string(WorkFile::kPrefix) + "Elsewhere0-" + stamp;
    const std::string unstamped = std::string(WorkFile::kPrefix) + "OlderGrix0";
    grixtest::Lay(scratch.Path(), {{unknown + "/One", "theirs"}, {unstamped + "/One", "older"}});
    gLockError = ENOLCK;
    AtomicFolder::Writer live;
    ASSERT_EQ(live.Open(target.string()), noErr);
    std::vector<std::string> answered = WorkFile::RemoveStale(scratch.Path().string());
    gLockError = 0;
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, (std::vector<std::string> {unknown, unstamped}));
    std::vector<std::string> stayed = {fs::path(live.Path()).filename().string(), unknown, unstamped};
    std::sort(stayed.begin(), stayed.end());
    EXPECT_EQ(grixtest::NamesIn(scratch.Path()), stayed) << "the killed one went; the live one and the unknown ones stayed";
    EXPECT_EQ(WorkFile::WriterOf(""), WorkFile::Writer::kUnknown);
    EXPECT_EQ(WorkFile::WriterOf(stamp), WorkFile::Writer::kUnknown);
}

namespace {

// A name with its random part (and its writer's stamp) as "N" (a folder set aside) or "W" (a work
// folder).
std::string Plain(const std::string& inName)
{
    static const std::regex kAside(R"(\.grix-aside-(cut-|name-)?[0-9]+)"), kWork(R"(\.grix-work-[A-Za-z0-9]{10}(-[0-9a-f.]+)?)");
    return std::regex_replace(std::regex_replace(inName, kAside, ".grix-aside-$1N"), kWork, ".grix-work-W");
}

Listing Plain(const Listing& inListing)
{
    Listing plain;
    for (const auto& [name, what] : inListing)
        plain[Plain(name)] = what;
    return plain;
}

} // namespace

// Where the file system cannot exchange two folders, the old one is set aside while the new one
// takes its place. A save killed at any step (a crash, a power cut) hides nothing: the old
// documents are under the folder's name, or beside it under a name that carries it (or its start,
// the whole recorded beside it, where the disk has no room for all of it and the mark); the next
// clean-up in the folder gives them their name back, unless the new folder has it, and then keeps
// both and says so. A step that fails leaves the old folder in place, or the new one complete.
TEST(AtomicFolder, AReplaceInStepsKilledOrFailingAtAnyStepHidesNothing)
{
    const std::string han = fs::path(std::u16string(75, u'\u65E5')).string();
    struct Name {
        const char* what;
        std::string book;
        std::string aside; // the name it is set aside with
        bool recorded;     // whole, beside it
    };
    const Name names[] = {
        {"a name", "Book.cwk[from Excel]", "Book.cwk[from Excel].grix-aside-N", false},
        {"a name too long to carry the mark", han + ".cwk[from Excel]", han + ".cwk.grix-aside-cut-N", true},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.what);
        const std::string &book = n.book, &aside = n.aside;
        const Listing record = n.recorded ? Listing {{".grix-aside-name-N", book}} : Listing {};
        const Listing notes = {{"notes", "the user's"}};
        const Listing old = With(notes, {{book, "/"}, {book + "/One", "old 1"}, {book + "/Three", "old 3"}});
        const Listing replaced = With(notes, {{book, "/"}, {book + "/One", "new 1"}, {book + "/Two", "new 2"}});
        const Listing oldAside = With(record, {{aside, "/"}, {aside + "/One", "old 1"}, {aside + "/Three", "old 3"}});
        const Listing killedWork = {{".grix-work-W", "/"}, {".grix-work-W/One", "new 1"}, {".grix-work-W/Two", "new 2"}};
        struct Case {
            const char* what;
            RenameFault fault;    // the rename of the replace that kills it (error 0) or fails
            Listing afterSave;    // the folder after the save
            Listing afterCleanUp; // and after the next clean-up
            bool kept;            // the clean-up kept the folder set aside and said so
        };
        const Case cases[] = {
            {"killed as the old folder moves aside", {1, 0}, With(old, With(With({{aside, "/"}}, record), killedWork)),
                old, false},
            {"killed as the new folder takes the place", {2, 0},
                With(notes, With({{book, "/"}}, With(oldAside, killedWork))), old, false},
            {"killed as the old folder goes", {3, 0}, With(replaced, With(oldAside, {{".grix-work-W", "/"}})),
                With(replaced, oldAside), true},
            {"the old folder cannot move aside", {1, EIO}, old, old, false},
            {"the new folder cannot take the place: the old one comes back", {2, EIO}, old, old, false},
            {"the old folder cannot take the new one's name: it goes", {3, EIO}, replaced, replaced, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            grixtest::ScratchDir scratch;
            grixtest::Lay(scratch.Path(), old);
            const pid_t child = ::fork();
            if (child == 0) {
                gFileSystem = FileSystem::kNoLinksNorNoReplace;
                gRenameFault = c.fault;
                ::_exit(Save(scratch.Path() / book, {{"One", "new 1"}, {"Two", "new 2"}}, true) == noErr ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_EQ(WIFSIGNALED(status), c.fault.error == 0);
            EXPECT_EQ(Plain(List(scratch.Path())), c.afterSave);

            const std::vector<AsideFolder::Kept> kept = AsideFolder::GiveBack(scratch.Path().string());
            WorkFile::RemoveStale(scratch.Path().string());
            EXPECT_EQ(Plain(List(scratch.Path())), c.afterCleanUp);
            ASSERT_EQ(kept.size(), c.kept ? 1u : 0u);
            if (c.kept) {
                EXPECT_EQ(Plain(kept[0].aside), aside);
                EXPECT_EQ(kept[0].name, book);
                EXPECT_EQ(kept[0].why, AsideFolder::Kept::Why::kNameTaken);
            }
        }
    }
}

// A lock refused for its kind (EBADF: NFSv4 has no exclusive lock on a folder; ENOLCK: no lock
// manager; EOPNOTSUPP) means a file system without locks: the folder is replaced all the same.
// A lock that fails otherwise fails the save, which leaves the old folder and nothing beside it.
TEST(AtomicFolder, AFolderIsReplacedWhereLocksAreRefusedForTheirKind)
{
    const std::string book = "Book.cwk[from Excel]";
    const Listing old = {{book, "/"}, {book + "/One", "old 1"}};
    const Listing replaced = {{book, "/"}, {book + "/One", "new 1"}};
    struct Case {
        const char* what;
        int error;
        OSErr expected;
        const Listing& after;
    };
    const Case cases[] = {
        {"EBADF", EBADF, noErr, replaced},
        {"ENOLCK", ENOLCK, noErr, replaced},
        {"EOPNOTSUPP", EOPNOTSUPP, noErr, replaced},
        {"an input/output error", EIO, ioErr, old},
    };
    for (const FileSystemCase& f : kFileSystems) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.what) + ", " + c.what);
            StFileSystem fileSystem(f.fileSystem);
            grixtest::ScratchDir scratch;
            grixtest::Lay(scratch.Path(), old);
            gLockError = c.error;
            const OSErr err = Save(scratch.Path() / book, {{"One", "new 1"}}, true);
            gLockError = 0;
            EXPECT_EQ(err, c.expected);
            EXPECT_EQ(List(scratch.Path()), c.after);
        }
    }
}

// The clean-up holds a killed writer's folder until it is gone: a writer that took it meanwhile
// would lose it.
TEST(AtomicFolder, AStaleFolderIsHeldUntilItIsGone)
{
    grixtest::ScratchDir scratch;
    const fs::path stale = scratch.Path() / ".grix-work-StaleFoldr";
    grixtest::Lay(stale, {{"half", "written"}});
    {
        grixtest::StFolderTaker writer(stale, LOCK_EX);
        WorkFile::RemoveStale(scratch.Path().string());
        EXPECT_FALSE(writer.Took()) << "another writer held the folder the clean-up removed";
    }
    EXPECT_FALSE(fs::exists(stale));
}

namespace {

fs::path gPlace, gMovedAway;

void AFileTakesThePlace()
{
    fs::rename(gPlace, gMovedAway);
    grixtest::WriteFile(gPlace, "the user's file");
}

} // namespace

// The new folder is exchanged only for a folder: a file that took the old one's place meanwhile
// goes back to it, and an exchange that fails for another reason than the file system's lack of
// it fails the save.
TEST(AtomicFolder, OnlyAFolderIsExchangedForTheNewOne)
{
    const std::string book = "Book.cwk[from Excel]";
    const Listing old = {{book, "/"}, {book + "/One", "old 1"}};
    struct Case {
        const char* what;
        void (*before)(); // just before the exchange
        int error;        // the exchange's
        OSErr expected;
        Listing after;
    };
    const Case cases[] = {
        {"a file took the folder's place", AFileTakesThePlace, 0, dupFNErr,
            {{book, "the user's file"}, {"moved", "/"}, {"moved/One", "old 1"}}},
        {"the disk fails the exchange", nullptr, EIO, ioErr, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        grixtest::Lay(scratch.Path(), old);
        gPlace = scratch.Path() / book;
        gMovedAway = scratch.Path() / "moved";
        gBeforeExchange = c.before;
        gExchangeError = c.error;
        EXPECT_EQ(Save(gPlace, {{"One", "new 1"}}, true), c.expected);
        gBeforeExchange = nullptr;
        gExchangeError = 0;
        EXPECT_EQ(List(scratch.Path()), c.after);
    }
}

// A folder replaced by a user who may write its folder but is not of its group: the new folder is
// that user's, in that user's group, which gets nothing. Root keeps the owner and group, and with
// them the group's permissions. Needs root to make the users.
TEST(AtomicFolder, AGroupThatCannotBeKeptIsGrantedNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a folder of another user's group needs root";
    constexpr uid_t kSaver = 4400;
    constexpr gid_t kSaversGroup = 4401, kFoldersGroup = 4402;
    struct Case {
        const char* what;
        bool bySaver;
        gid_t group;
        mode_t mode;
    };
    const Case cases[] = {
        {"root", false, kFoldersGroup, 0775},
        {"a user not of the folder's group", true, kSaversGroup, 0705},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        const fs::path shared = scratch.Path() / "shared", target = shared / "Book[from Excel]";
        grixtest::Lay(target, {{"One", "old"}});
        ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
        ASSERT_EQ(::chown(shared.c_str(), kSaver, kSaversGroup), 0);
        ASSERT_EQ(::chown(target.c_str(), kSaver, kFoldersGroup), 0);
        ASSERT_EQ(::chmod(target.c_str(), 0775), 0);

        const pid_t child = ::fork();
        if (child == 0) {
            const bool user = !c.bySaver
                || (::setgroups(0, nullptr) == 0 && ::setgid(kSaversGroup) == 0 && ::setuid(kSaver) == 0);
            ::_exit(user && Save(target, {{"One", "new"}}, true) == noErr ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(List(target), (Listing {{"One", "new"}}));
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kSaver);
        EXPECT_EQ(info.st_gid, c.group);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
}
