// Putting a finished file in place: replacing one (keeping its mode, owner and links), or where
// none may be replaced, also on file systems without hard links and unnamed files (FAT on USB
// sticks, some network mounts). Those are stood in for by open(), link() and renameat2() below,
// which refuse the way such file systems do when told to; this test program alone links them.
// fsync() is stood in for too, to see which folders are synced and to fail as a network disk does,
// rename() and renameat2() to fail or end the process at a chosen moment, or let a test act then,
// and flock() to refuse as file systems without locks do (close() is testing/CloseStandIn.h's).
// AtomicFolderTest.cpp shares them (FileSystemFakes.h).
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/WorkFile.h"
#include "toolbox/files/tests/FileSystemFakes.h"

#include "testing/Corpus.h"
#include "testing/FileSizeLimit.h"
#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>
#include <utility>
#include <vector>

FileSystem gFileSystem = FileSystem::kLinks;
bool gFileSyncFails = false;
std::vector<std::string> gSyncedFolders;
RenameFault gRenameFault;
void (*gBeforeExchange)() = nullptr;
int gExchangeError = 0;
int gLockError = 0;

// File systems without hard links have no unnamed files either.
extern "C" int open(const char* inPath, int inFlags, ...)
{
    mode_t mode = 0;
    if ((inFlags & O_CREAT) || (inFlags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, inFlags);
        mode = mode_t(va_arg(arguments, int));
        va_end(arguments);
    }
    if (gFileSystem != FileSystem::kLinks && (inFlags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP; // what vfat answers
        return -1;
    }
    return int(::syscall(SYS_openat, AT_FDCWD, inPath, inFlags, mode));
}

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
    if (inFlags & RENAME_EXCHANGE) {
        if (void (*before)() = std::exchange(gBeforeExchange, nullptr))
            before();
        if (const int error = std::exchange(gExchangeError, 0)) {
            errno = error;
            return -1;
        }
    }
    return int(::syscall(SYS_renameat2, inFromFolder, inFrom, inToFolder, inTo, inFlags));
}

extern "C" int rename(const char* inFrom, const char* inTo) noexcept
{
    if (gRenameFault.at > 0 && --gRenameFault.at == 0) {
        if (gRenameFault.error == 0)
            ::raise(SIGKILL);
        errno = gRenameFault.error;
        return -1;
    }
    return int(::syscall(SYS_renameat2, AT_FDCWD, inFrom, AT_FDCWD, inTo, 0));
}

extern "C" int flock(int inFile, int inOperation) noexcept
{
    if (gLockError != 0) {
        errno = gLockError;
        return -1;
    }
    return int(::syscall(SYS_flock, inFile, inOperation));
}

extern "C" int fsync(int inFile)
{
    struct stat status;
    if (::fstat(inFile, &status) == 0 && S_ISDIR(status.st_mode)) {
        char path[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(inFile);
        const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
        gSyncedFolders.emplace_back(path, length > 0 ? size_t(length) : 0);
    } else if (gFileSyncFails) {
        errno = EIO; // a network disk that lost the bytes
        return -1;
    }
    return int(::syscall(SYS_fsync, inFile));
}

namespace {

namespace fs = std::filesystem;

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
        EXPECT_EQ(grixtest::NamesIn(scratch.Path()), (std::vector<std::string> {"fresh.pdf", "users.pdf"})) << "nothing left";

        // Replacing where allowed.
        EXPECT_EQ(AtomicFile::ReplaceAll(users.string(), {'a', 'b'}), noErr);
        EXPECT_EQ(grixtest::ReadFile(users), "ab");
        EXPECT_EQ(grixtest::NamesIn(scratch.Path()), (std::vector<std::string> {"fresh.pdf", "users.pdf"}));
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

namespace {

struct stat StatOf(const fs::path& inPath)
{
    struct stat info {};
    ::lstat(inPath.c_str(), &info);
    return info;
}

// The umask for the length of a scope.
class StUmask {
public:
    explicit StUmask(mode_t inMask) : mSaved(::umask(inMask)) {}
    ~StUmask() { ::umask(mSaved); }

private:
    mode_t mSaved;
};

// Writes the bytes with a writer and commits them over path.
OSErr Save(const fs::path& inPath, const std::string& inBytes)
{
    AtomicFile::Writer writer;
    OSErr err = writer.Open(inPath.string());
    if (err == noErr)
        err = writer.Write(inBytes.data(), inBytes.size());
    return err == noErr ? writer.Commit(inPath.string(), true) : err;
}

size_t WorkFilesIn(const fs::path& inFolder)
{
    const std::vector<std::string> names = grixtest::NamesIn(inFolder);
    return size_t(std::count_if(names.begin(), names.end(),
        [](const std::string& name) { return name.rfind(WorkFile::kPrefix, 0) == 0; }));
}

} // namespace

TEST(AtomicFile, AReplacementTakesTheReplacedFilesModeAndOwner)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        mode_t mode;
        mode_t expected;
    };
    const Case cases[] = {
        {"private", 0600, 0600},
        {"group readable", 0640, 0640},
        {"others only", 0604, 0604},
        {"executable", 0755, 0755},
        {"setuid does not carry over to new contents", 04755, 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        const fs::path file = scratch.Path() / "book.csv";
        grixtest::WriteFile(file, "old");
        // Root saving another user's file leaves it that user's.
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        ASSERT_EQ(Save(file, "new"), noErr);
        EXPECT_EQ(grixtest::ReadFile(file), "new");
        const struct stat info = StatOf(file);
        EXPECT_EQ(info.st_mode & 07777, c.expected);
        if (root) {
            EXPECT_EQ(info.st_uid, 4321u);
            EXPECT_EQ(info.st_gid, 4322u);
        }
        EXPECT_EQ(grixtest::NamesIn(scratch.Path()), std::vector<std::string> {"book.csv"});
    }
    // A new file has the default mode under the umask.
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        SCOPED_TRACE(mask);
        grixtest::ScratchDir scratch;
        StUmask umask(mask);
        ASSERT_EQ(Save(scratch.Path() / "new.csv", "new"), noErr);
        EXPECT_EQ(StatOf(scratch.Path() / "new.csv").st_mode & 07777, 0666 & ~mask);
    }
}

namespace {

// An access ACL in the kernel's form (system.posix_acl_access): owner rw, user 4321 rw, owning
// group r, mask rw, others r.
std::vector<UInt8> AccessACL(UInt16 inGroupPermissions)
{
    std::vector<UInt8> acl{2, 0, 0, 0};
    const auto entry = [&](UInt16 tag, UInt16 permissions, UInt32 id) {
        for (const UInt32 value : {UInt32(tag) | UInt32(permissions) << 16, id})
            for (int shift = 0; shift < 32; shift += 8)
                acl.push_back(UInt8(value >> shift));
    };
    constexpr UInt32 kNoId = 0xFFFFFFFF;
    entry(0x01, 6, kNoId);             // the owner
    entry(0x02, 6, 4321);              // a named user
    entry(0x04, inGroupPermissions, kNoId); // the owning group
    entry(0x10, 6, kNoId);             // the mask
    entry(0x20, 4, kNoId);             // others
    return acl;
}

std::vector<UInt8> Attribute(const fs::path& inPath, const char* inName)
{
    std::vector<UInt8> value(4096);
    const ssize_t size = ::getxattr(inPath.c_str(), inName, value.data(), value.size());
    value.resize(size_t(std::max<ssize_t>(size, 0)));
    return value;
}

} // namespace

TEST(AtomicFile, AReplacementKeepsTheReplacedFilesAttributesAndACL)
{
    grixtest::ScratchDir scratch;
    const fs::path file = scratch.Path() / "book.csv";
    grixtest::WriteFile(file, "old");
    const std::string note = "kept by the user";
    if (::setxattr(file.c_str(), "user.grix.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "the scratch folder's file system keeps no extended attributes";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::vector<UInt8> acl = AccessACL(4);
    const bool withACL = ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    const mode_t mode = StatOf(file).st_mode & 0777;

    ASSERT_EQ(Save(file, "new"), noErr);
    EXPECT_EQ(grixtest::ReadFile(file), "new");
    const std::vector<UInt8> kept = Attribute(file, "user.grix.note");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), note);
    EXPECT_EQ(StatOf(file).st_mode & 0777, mode);
    if (withACL) {
        EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
    }
}

// Saved by a user who may write the folder but is not of the file's group: the file becomes that
// user's, in that user's group, and that group gets nothing. Needs root to make the users.
TEST(AtomicFile, AGroupThatCannotBeKeptIsGrantedNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a file of another user's group needs root";
    constexpr uid_t kSaver = 4400;
    constexpr gid_t kSaversGroup = 4401, kFilesGroup = 4402;
    const std::vector<UInt8> acl = AccessACL(6);
    struct Case {
        const char* what;
        bool acl;
    };
    for (const Case& c : {Case{"by its mode", false}, Case{"by its ACL", true}}) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        const fs::path folder = scratch.Path() / "shared";
        fs::create_directories(folder);
        ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
        ASSERT_EQ(::chown(folder.c_str(), kSaver, kSaversGroup), 0);
        const fs::path file = folder / "book.csv";
        grixtest::WriteFile(file, "old");
        ASSERT_EQ(::chown(file.c_str(), kSaver, kFilesGroup), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
        if (c.acl && ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
            GTEST_SKIP() << "the scratch folder's file system keeps no ACLs";

        const pid_t child = ::fork();
        if (child == 0) {
            const bool saved = ::setgroups(0, nullptr) == 0 && ::setgid(kSaversGroup) == 0 && ::setuid(kSaver) == 0
                && Save(file, "new") == noErr;
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(grixtest::ReadFile(file), "new");
        const struct stat info = StatOf(file);
        EXPECT_EQ(info.st_gid, kSaversGroup);
        if (c.acl) {
            // The named user keeps what it had; the owning group, another now, has nothing.
            EXPECT_EQ(Attribute(file, "system.posix_acl_access"), AccessACL(0));
            EXPECT_EQ(info.st_mode & 0777, 0664u) << "the group bits are the mask";
        } else {
            EXPECT_EQ(info.st_mode & 0777, 0604u);
        }
    }
}

TEST(AtomicFile, ALinkIsSavedThroughAndStays)
{
    struct Case {
        const char* what;
        const char* link;   // in the first folder
        const char* target; // what the link holds ("@" stands for the second folder)
        const char* file;   // the file saved through it, from the scratch folder
        bool exists;        // whether that file exists before
    };
    const Case cases[] = {
        {"a relative link beside its file", "a/book.csv", "real.csv", "a/real.csv", true},
        {"an absolute link into another folder", "a/book.csv", "@/real.csv", "b/real.csv", true},
        {"a relative link into another folder", "a/book.csv", "../b/real.csv", "b/real.csv", true},
        {"a chain of two links", "a/book.csv", "../b/middle.csv", "b/real.csv", true},
        {"a link to a file not made yet", "a/book.csv", "../b/later.csv", "b/later.csv", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        fs::create_directories(scratch.Path() / "a");
        fs::create_directories(scratch.Path() / "b");
        std::string target = c.target;
        if (target[0] == '@')
            target = (scratch.Path() / "b").string() + target.substr(1);
        const fs::path link = scratch.Path() / c.link;
        const fs::path file = scratch.Path() / c.file;
        fs::create_symlink(target, link);
        if (std::string(c.what) == "a chain of two links")
            fs::create_symlink("real.csv", scratch.Path() / "b" / "middle.csv");
        if (c.exists) {
            grixtest::WriteFile(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        }

        ASSERT_EQ(Save(link, "new"), noErr);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(fs::read_symlink(link).string(), target);
        EXPECT_EQ(grixtest::ReadFile(file), "new");
        if (c.exists) {
            EXPECT_EQ(StatOf(file).st_mode & 0777, 0640u);
        }
        EXPECT_EQ(WorkFilesIn(scratch.Path() / "a") + WorkFilesIn(scratch.Path() / "b"), 0u);
    }
    // Links that lead round in a loop lead to no file: refused as such, nothing made.
    grixtest::ScratchDir scratch;
    fs::create_symlink("two.csv", scratch.Path() / "one.csv");
    fs::create_symlink("one.csv", scratch.Path() / "two.csv");
    EXPECT_EQ(Save(scratch.Path() / "one.csv", "new"), kErrLinkLoop);
    std::string place;
    EXPECT_EQ(AtomicFile::PlaceOf((scratch.Path() / "one.csv").string(), place), kErrLinkLoop);
    EXPECT_EQ(grixtest::NamesIn(scratch.Path()), (std::vector<std::string> {"one.csv", "two.csv"}));
}

TEST(AtomicFile, AFailureKeepsTheReplacedFileAndLeavesNothing)
{
    struct Case {
        const char* what;
        rlim_t sizeLimit; // 0: none
        bool syncFails;
    };
    const Case cases[] = {
        {"a disk that fills while writing", 4096, false},
        {"a network disk that fails to sync", 0, true},
    };
    const std::string old(6000, 'o');
    const std::string replacement(10000, 'n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        const fs::path file = scratch.Path() / "book.csv";
        grixtest::WriteFile(file, old);
        OSErr err = noErr;
        {
            std::optional<grixtest::StFileSizeLimit> limit;
            if (c.sizeLimit > 0)
                limit.emplace(c.sizeLimit);
            gFileSyncFails = c.syncFails;
            err = Save(file, replacement);
            gFileSyncFails = false;
        }
        EXPECT_EQ(err, c.syncFails ? ioErr : dskFulErr);
        EXPECT_EQ(grixtest::ReadFile(file), old);
        EXPECT_EQ(grixtest::NamesIn(scratch.Path()), std::vector<std::string> {"book.csv"});
    }
    // Only a file is replaced.
    grixtest::ScratchDir scratch;
    fs::create_directories(scratch.Path() / "folder");
    EXPECT_EQ(Save(scratch.Path() / "folder", "new"), notAFileErr);
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "folder"));
}

TEST(AtomicFile, AKilledWriterLeavesNothingOrWhatTheNextWriterRemoves)
{
    // The writer writes, and its process is killed before it commits.
    const auto killedWriter = [](const fs::path& inFile) {
        const pid_t child = ::fork();
        if (child == 0) {
            AtomicFile::Writer writer;
            if (writer.Open(inFile.string()) == noErr)
                writer.Write("half", 4);
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };

    // Where the file system has unnamed files, nothing ever had a name.
    {
        grixtest::ScratchDir scratch;
        const fs::path file = scratch.Path() / "book.csv";
        grixtest::WriteFile(file, "old");
        ASSERT_TRUE(killedWriter(file));
        EXPECT_EQ(grixtest::NamesIn(scratch.Path()), std::vector<std::string> {"book.csv"});
    }

    // Elsewhere the killed writer's work file stays, until the next writer in the folder.
    gFileSystem = FileSystem::kNoLinks;
    grixtest::ScratchDir scratch;
    const fs::path file = scratch.Path() / "book.csv";
    grixtest::WriteFile(file, "old");
    ASSERT_TRUE(killedWriter(file));
    EXPECT_EQ(WorkFilesIn(scratch.Path()), 1u);
    // Another user's work file is not ours to remove.
    const fs::path others = scratch.Path() / (std::string(WorkFile::kPrefix) + "0therUser0");
    if (::geteuid() == 0) {
        grixtest::WriteFile(others, "theirs");
        ASSERT_EQ(::chown(others.c_str(), 4321, 4321), 0);
    }
    {
        AtomicFile::Writer live;
        ASSERT_EQ(live.Open(file.string()), noErr);
        EXPECT_EQ(WorkFilesIn(scratch.Path()), ::geteuid() == 0 ? 2u : 1u) << "the stale one went, its own came";
        // A writer that lives on keeps its work file from the next writer's clean-up.
        AtomicFile::Writer next;
        ASSERT_EQ(next.Open(file.string()), noErr);
        EXPECT_EQ(WorkFilesIn(scratch.Path()), ::geteuid() == 0 ? 3u : 2u);
        ASSERT_EQ(next.Write("new", 3), noErr);
        ASSERT_EQ(next.Commit(file.string(), true), noErr);
    }
    EXPECT_EQ(grixtest::ReadFile(file), "new");
    EXPECT_EQ(WorkFilesIn(scratch.Path()), ::geteuid() == 0 ? 1u : 0u);
    gFileSystem = FileSystem::kLinks;
}
