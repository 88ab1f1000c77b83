#include "toolbox/files/AtomicFolder.h"

#include "toolbox/files/AsideFolder.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/TreeRemoval.h"
#include "toolbox/files/WorkFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFolder {
namespace {

constexpr int kReplacedNameTries = 100;

std::string FolderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// Puts the folder's files on disk, then the folder itself: a rename of the folder lasts only with
// both. A file that cannot be synced fails it, as a network disk that lost bytes does.
OSErr SyncFolder(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return AtomicFile::ErrorFromErrno(errno);
    const int folderFd = ::dirfd(dir);
    OSErr err = noErr;
    while (err == noErr) {
        errno = 0;
        const struct dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0)
                err = AtomicFile::ErrorFromErrno(errno);
            break;
        }
        struct stat info;
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            err = AtomicFile::ErrorFromErrno(errno);
        if (fd >= 0)
            ::close(fd);
    }
    if (err == noErr && ::fsync(folderFd) != 0 && errno != EINVAL && errno != EROFS)
        err = AtomicFile::ErrorFromErrno(errno);
    ::closedir(dir);
    return err;
}

// Where the file system cannot exchange two folders: the old one is set aside, the new one put
// in its place (the old one put back when that fails), and the old one moved to the new one's
// former name. The place is empty for a moment, or holds an empty folder that claims it; a
// replace killed then leaves the old folder aside, for the next clean-up to give back.
OSErr ReplaceInSteps(const std::string& replacement, const std::string& target, std::string& outDisplaced)
{
    AsideFolder::SetAside aside;
    if (OSErr err = aside.Move(target); err != noErr)
        return err;
    if (const int error = AsideFolder::MoveWhereNothingIs(replacement, target); error != 0) {
        // Back where nothing is; a disk that refuses that too leaves it aside, for the caller to name
        // and the next clean-up to give back.
        if (AsideFolder::MoveWhereNothingIs(aside.Path(), target) != 0)
            outDisplaced = aside.Path();
        return error == EEXIST ? dupFNErr : AtomicFile::ErrorFromErrno(error);
    }
    if (AsideFolder::MoveWhereNothingIs(aside.Path(), replacement) == 0) {
        outDisplaced = replacement;
    } else {
        outDisplaced = aside.Path();
        aside.Forget();
    }
    return noErr;
}

// The name of what is left of a replaced folder of the name: the name (cut at a whole UTF-8
// character where the disk has no room for all of it and the mark) and the mark, numbered from 2.
std::string ReplacedName(const std::string& name, int number)
{
    const std::string mark = number == 1 ? " (replaced)" : " (replaced " + std::to_string(number) + ")";
    size_t room = std::min(name.size(), NAME_MAX - mark.size());
    while (room > 0 && room < name.size() && (UInt8(name[room]) & 0xC0) == 0x80)
        --room;
    return name.substr(0, room) + mark;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

OSErr Place(const std::string& replacement, const std::string& target, bool replace, std::string& outDisplaced)
{
    outDisplaced.clear();
    struct stat existing;
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return AtomicFile::ErrorFromErrno(errno);
    if (exists && (!replace || !S_ISDIR(existing.st_mode)))
        return dupFNErr;
    // A folder replaced goes with what it holds: one whose documents this user may not remove is
    // refused before anything moves, not left whole in a work folder no clean-up can remove.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    if (OSErr err = SyncFolder(replacement); err != noErr)
        return err;
    if (!exists) {
        const int error = AsideFolder::MoveWhereNothingIs(replacement, target);
        if (error != 0)
            return error == EEXIST ? dupFNErr : AtomicFile::ErrorFromErrno(error);
    } else if (::renameat2(AT_FDCWD, replacement.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // One step: the old folder is in place until the new one is. What was exchanged must have
        // been a folder still: anything that took its place meanwhile goes back.
        if (!IsFolder(replacement)) {
            ::renameat2(AT_FDCWD, replacement.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
            return dupFNErr;
        }
        outDisplaced = replacement;
    } else if (AsideFolder::NoSuchRename(errno)) {
        if (OSErr err = ReplaceInSteps(replacement, target, outDisplaced); err != noErr)
            return err;
    } else {
        return AtomicFile::ErrorFromErrno(errno);
    }
    AtomicFile::SyncFolderOf(target);
    return noErr;
}

std::string RemoveReplaced(const std::string& displaced, const std::string& target)
{
    // Links inside go, never followed. Folders emptied that the disk keeps hold nothing of the
    // user's: they stay hidden for the next clean-up, and nothing is said of them.
    if (displaced.empty() || TreeRemoval::Remove(displaced) != TreeRemoval::Left::kItems)
        return {};
    const std::filesystem::path place(target);
    for (int number = 1; number <= kReplacedNameTries; ++number) {
        const std::string kept = (place.parent_path() / ReplacedName(place.filename().string(), number)).string();
        const int error = AsideFolder::MoveWhereNothingIs(displaced, kept);
        if (error == 0) {
            AtomicFile::SyncFolderOf(kept);
            return kept;
        }
        if (error != EEXIST)
            break;
    }
    return displaced;
}

Writer::~Writer()
{
    Abandon();
}

void Writer::Abandon()
{
    if (!mPath.empty())
        TreeRemoval::Remove(mPath); // what the disk keeps, the next clean-up removes
    if (mLock >= 0)
        ::close(mLock);
    mPath.clear();
    mLock = -1;
}

OSErr Writer::Open(const std::string& target)
{
    Abandon();
    return WorkFile::CreateFolder(FolderOf(target), mPath, mLock);
}

OSErr Writer::Commit(const std::string& target, bool replace)
{
    if (mPath.empty())
        return fnOpnErr;
    struct stat replaced;
    mode_t mode = 0777 & ~mode_t(AtomicFile::CurrentUmask());
    if (replace && ::lstat(target.c_str(), &replaced) == 0 && S_ISDIR(replaced.st_mode)) {
        if (::fchown(mLock, replaced.st_uid, replaced.st_gid) != 0 && ::fchown(mLock, uid_t(-1), replaced.st_gid) != 0) {
            // Neither is allowed: the folder stays this user's, in this user's group.
        }
        mode = replaced.st_mode & 07777;
        // A group the folder could not keep gets nothing the old folder did not give it.
        struct stat own;
        if (::fstat(mLock, &own) != 0)
            return AtomicFile::ErrorFromErrno(errno);
        if (own.st_gid != replaced.st_gid)
            mode &= ~mode_t(070);
    }
    if (::fchmod(mLock, mode) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    std::string displaced;
    mLeftAside.clear();
    mReplacedKept.clear();
    if (OSErr err = Place(mPath, target, replace, displaced); err != noErr) {
        ::fchmod(mLock, 0700); // a work folder again, whose files can go (a replaced one's mode may forbid it)
        mLeftAside = displaced;
        return err;
    }
    // The work folder's name now holds the replaced folder, or nothing.
    mPath.clear();
    Abandon();
    mReplacedKept = RemoveReplaced(displaced, target);
    return noErr;
}

} // namespace AtomicFolder
