#include "toolbox/files/WorkFile.h"

#include "toolbox/files/AsideFolder.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WorkFile {
namespace {

constexpr size_t kRandomLength = 10;
constexpr int kNameTries = 100;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// An unnamed file is given its name through /proc; without /proc only privileged processes could.
bool CanNameUnnamedFiles()
{
    static const bool sCan = ::access("/proc/self/fd", X_OK) == 0;
    return sCan;
}

// What open() answers where a file system (or an old kernel) has no unnamed files.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

std::string NewPath(const std::string& folder)
{
    static std::mt19937 sGenerator {std::random_device {}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string path = folder + (folder.ends_with('/') ? "" : "/") + kPrefix;
    for (size_t i = 0; i < kRandomLength; ++i)
        path += kLetters[pick(sGenerator)];
    return path;
}

bool IsWorkName(const char* leaf)
{
    const size_t prefix = sizeof kPrefix - 1;
    if (std::strncmp(leaf, kPrefix, prefix) != 0 || std::strlen(leaf) != prefix + kRandomLength)
        return false;
    for (const char* c = leaf + prefix; *c; ++c) {
        if (!std::strchr(kLetters, *c))
            return false;
    }
    return true;
}

// An open file description's own write lock over the whole file: 0 or an errno value (EAGAIN
// while another description holds it, in this process or another).
int Lock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

// A folder's lock (an open-file-description lock needs a descriptor open for writing, which a
// folder has not): 0 or an errno value (EWOULDBLOCK while another description holds it).
int LockFolder(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

// Whether leaf in the folder is still the file open as fd.
bool IsStill(int folderFd, const char* leaf, int fd)
{
    struct stat named, open;
    return ::fstatat(folderFd, leaf, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
        && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

} // namespace

OSErr Create(const std::string& folder, int& outFd, std::string& outPath)
{
    RemoveStale(folder);
    if (CanNameUnnamedFiles()) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Nothing can reach it before it is named, but its name (given at commit) must be held.
            Lock(fd);
            outFd = fd;
            outPath.clear();
            return noErr;
        }
        if (!NoUnnamedFiles(errno))
            return AtomicFile::ErrorFromErrno(errno);
    }
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string path = NewPath(folder);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return AtomicFile::ErrorFromErrno(errno);
        }
        // Another writer's clean-up may have taken the file between its creation and the lock:
        // it is ours only when the name still leads to it once locked.
        const int locked = Lock(fd);
        if ((locked == 0 || NoLocks(locked)) && IsStill(AT_FDCWD, path.c_str(), fd)) {
            outFd = fd;
            outPath = path;
            return noErr;
        }
        ::close(fd);
        if (locked != 0 && locked != EAGAIN && !NoLocks(locked)) {
            ::unlink(path.c_str()); // no clean-up would ever take it
            return AtomicFile::ErrorFromErrno(locked);
        }
    }
    return ioErr;
}

OSErr CreateFolder(const std::string& folder, std::string& outPath, int& outLock)
{
    RemoveStale(folder);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string path = NewPath(folder);
        if (::mkdir(path.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return AtomicFile::ErrorFromErrno(errno);
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue; // another writer's clean-up took it at once
        // As for a file: it is ours only when the name still leads to it once locked.
        const int locked = LockFolder(fd);
        if ((locked == 0 || NoLocks(locked)) && IsStill(AT_FDCWD, path.c_str(), fd)) {
            outPath = path;
            outLock = fd;
            return noErr;
        }
        ::close(fd);
        if (locked != 0 && locked != EWOULDBLOCK && !NoLocks(locked)) {
            ::rmdir(path.c_str()); // no clean-up would ever take it
            return AtomicFile::ErrorFromErrno(locked);
        }
    }
    return ioErr;
}

int Link(int fd, const std::string& path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

OSErr Name(int fd, const std::string& folder, std::string& outPath)
{
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string path = NewPath(folder);
        const int error = Link(fd, path);
        if (error == 0) {
            outPath = path;
            return noErr;
        }
        if (error != EEXIST)
            return AtomicFile::ErrorFromErrno(error);
    }
    return ioErr;
}

void RemoveStale(const std::string& folder)
{
    AsideFolder::GiveBack(folder);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int folderFd = ::dirfd(dir);
    const uid_t self = ::geteuid();
    while (const struct dirent* entry = ::readdir(dir)) {
        if (!IsWorkName(entry->d_name))
            continue;
        struct stat named;
        if (::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_uid != self)
            continue;
        const bool isFolder = S_ISDIR(named.st_mode);
        if (!isFolder && !S_ISREG(named.st_mode))
            continue;
        const int fd = ::openat(folderFd, entry->d_name,
            (isFolder ? O_RDONLY | O_DIRECTORY : O_RDWR | O_NONBLOCK | O_NOCTTY) | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A lock taken here means no writer holds the item any longer; kept until it is gone, so
        // that no new writer can take it meanwhile.
        if ((isFolder ? LockFolder(fd) : Lock(fd)) == 0 && IsStill(folderFd, entry->d_name, fd)) {
            if (isFolder) {
                std::error_code ignored;
                std::filesystem::remove_all(folder + "/" + entry->d_name, ignored); // links go, never followed
            } else {
                ::unlinkat(folderFd, entry->d_name, 0);
            }
        }
        ::close(fd);
    }
    ::closedir(dir);
}

bool NoLocks(int error)
{
    return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP || error == EBADF;
}

} // namespace WorkFile
