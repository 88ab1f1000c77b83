#include "toolbox/files/WorkFile.h"

#include "toolbox/files/AsideFolder.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/TreeRemoval.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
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

constexpr char kStampMark = '-';

std::string NewPath(const std::string& folder)
{
    static std::mt19937 sGenerator {std::random_device {}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string path = folder + (folder.ends_with('/') ? "" : "/") + kPrefix;
    for (size_t i = 0; i < kRandomLength; ++i)
        path += kLetters[pick(sGenerator)];
    return path + kStampMark + Stamp();
}

// A work item's name: the prefix, the random part, and the writer's stamp (none in the names of
// Grix versions before stamps); outStamp is empty for none.
bool IsWorkName(const char* leaf, std::string_view& outStamp)
{
    const size_t prefix = sizeof kPrefix - 1;
    const size_t length = std::strlen(leaf);
    if (std::strncmp(leaf, kPrefix, prefix) != 0 || length < prefix + kRandomLength)
        return false;
    for (const char* c = leaf + prefix; c < leaf + prefix + kRandomLength; ++c) {
        if (!std::strchr(kLetters, *c))
            return false;
    }
    const char* rest = leaf + prefix + kRandomLength;
    if (*rest != 0 && *rest != kStampMark)
        return false;
    outStamp = *rest ? std::string_view(rest + 1) : std::string_view();
    return true;
}

// The first part of this machine's boot id, which changes with every boot; empty when unknown.
std::string BootId()
{
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    id = id.substr(0, 8);
    return id.size() == 8 && id.find_first_not_of("0123456789abcdef") == std::string::npos ? id : std::string();
}

// The PID namespace's inode ("pid:[4026531836]"): a PID means one process only within it.
std::string PidNamespace()
{
    char link[64];
    const ssize_t length = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    const std::string text(link, size_t(std::max<ssize_t>(length, 0)));
    const size_t open = text.find('['), close = text.find(']');
    return open != std::string::npos && close > open + 1 ? text.substr(open + 1, close - open - 1) : std::string();
}

// A process's start time, in clock ticks since the boot (field 22 of its stat); 0 when it is not
// there.
unsigned long long StartTime(const std::string& pid)
{
    std::ifstream file("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // After the name in parentheses (which may hold anything): the state is field 3.
    size_t at = text.rfind(')');
    for (int field = 2; at != std::string::npos && field < 22; ++field)
        at = text.find(' ', at + 1);
    unsigned long long start = 0;
    if (at != std::string::npos)
        std::from_chars(text.data() + at + 1, text.data() + text.size(), start);
    return start;
}

bool IsDecimal(std::string_view text)
{
    return !text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789") == std::string_view::npos;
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

const std::string& Stamp()
{
    // Made again in a forked child, which is another process.
    static pid_t sPid = 0;
    static std::string sStamp;
    if (sPid != ::getpid()) {
        sPid = ::getpid();
        sStamp = BootId() + "." + PidNamespace() + "." + std::to_string(sPid) + "." + std::to_string(StartTime("self"));
    }
    return sStamp;
}

Writer WriterOf(std::string_view stamp)
{
    // Boot, namespace, PID, start: only a process of this boot and namespace can be looked at.
    std::string_view parts[4];
    size_t count = 0;
    for (size_t start = 0; count < 4; ++count) {
        const size_t dot = stamp.find('.', start);
        parts[count] = stamp.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (dot == std::string_view::npos) {
            ++count;
            break;
        }
        start = dot + 1;
    }
    static const std::string sBoot = BootId(), sNamespace = PidNamespace();
    if (count != 4 || sBoot.empty() || sNamespace.empty() || parts[0] != sBoot || parts[1] != sNamespace
        || !IsDecimal(parts[2]) || !IsDecimal(parts[3]))
        return Writer::kUnknown;
    unsigned long long start = 0;
    std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), start);
    const unsigned long long running = StartTime(std::string(parts[2]));
    return running != 0 && running == start ? Writer::kLive : Writer::kGone;
}

Writer WriterOf(int lockError, std::string_view stamp)
{
    if (lockError == 0)
        return Writer::kGone;
    return NoLocks(lockError) ? WriterOf(stamp) : Writer::kLive;
}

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

std::vector<std::string> RemoveStale(const std::string& folder)
{
    AsideFolder::GiveBack(folder);
    std::vector<std::string> unknown;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return unknown;
    const int folderFd = ::dirfd(dir);
    const uid_t self = ::geteuid();
    std::string_view stamp;
    while (const struct dirent* entry = ::readdir(dir)) {
        if (!IsWorkName(entry->d_name, stamp))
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
        // that no new writer can take it meanwhile. Without locks, only a writer known to be gone.
        const Writer writer = WriterOf(isFolder ? LockFolder(fd) : Lock(fd), stamp);
        if (writer == Writer::kGone && IsStill(folderFd, entry->d_name, fd)) {
            if (isFolder)
                TreeRemoval::Remove(folder + "/" + entry->d_name); // past what the disk refuses, links never followed
            else
                ::unlinkat(folderFd, entry->d_name, 0);
        } else if (writer == Writer::kUnknown) {
            unknown.emplace_back(entry->d_name);
        }
        ::close(fd);
    }
    ::closedir(dir);
    return unknown;
}

bool NoLocks(int error)
{
    return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP || error == EBADF;
}

} // namespace WorkFile
