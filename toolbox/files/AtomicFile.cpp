#include "toolbox/files/AtomicFile.h"

#include "toolbox/files/Files.h"
#include "toolbox/files/WorkFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace AtomicFile {
namespace {

constexpr int kMaxLinks = 40; // as the kernel's own limit

// File systems without hard links (FAT, some network mounts) answer EPERM or ENOTSUP and the like.
bool NoHardLinks(int error)
{
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Puts the named temporary at path only where nothing is; 0 or an errno value (EEXIST when something
// is). Empties temporary when it was renamed; otherwise it remains, and goes with the writer.
int PublishNew(std::string& temporary, const std::string& path)
{
    // A hard link fails where a file is, so nothing there is ever replaced.
    if (::link(temporary.c_str(), path.c_str()) == 0)
        return 0;
    if (!NoHardLinks(errno))
        return errno;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        temporary.clear();
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // Neither: claim the name with a new empty file of our own, then rename over that claim.
    const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0)
        return errno;
    ::close(claim);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        return error;
    }
    temporary.clear();
    return 0;
}

// A POSIX access ACL as the kernel keeps it in system.posix_acl_access: a version, then entries of
// a tag, permissions and an id (little-endian).
constexpr char kAccessACL[] = "system.posix_acl_access";
constexpr size_t kACLHeader = 4, kACLEntry = 8;
constexpr UInt16 kACLGroupObject = 0x04, kACLMask = 0x10;

// The ACL with no permissions for the file's owning group, and whether it has a mask: when the
// group is another than the replaced file's, that group gets nothing the old file did not give.
// False for a value that is no ACL of this form.
bool WithoutOwningGroup(std::vector<UInt8>& ioACL, bool& outMask)
{
    if (ioACL.size() < kACLHeader || (ioACL.size() - kACLHeader) % kACLEntry != 0)
        return false;
    outMask = false;
    for (size_t at = kACLHeader; at < ioACL.size(); at += kACLEntry) {
        const UInt16 tag = UInt16(ioACL[at] | ioACL[at + 1] << 8);
        if (tag == kACLGroupObject)
            ioACL[at + 2] = ioACL[at + 3] = 0;
        outMask = outMask || tag == kACLMask;
    }
    return true;
}

// The extended attributes of the replaced file (by path; none when it has none), at most what
// the kernel allows of each.
std::vector<std::pair<std::string, std::vector<UInt8>>> AttributesOf(const std::string& inPath)
{
    std::vector<std::pair<std::string, std::vector<UInt8>>> attributes;
    std::vector<char> names(XATTR_LIST_MAX);
    const ssize_t length = ::llistxattr(inPath.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < length; at += ssize_t(std::strlen(names.data() + at)) + 1) {
        const std::string name(names.data() + at);
        // File capabilities, like setuid, do not carry over to new contents.
        if (name == "security.capability")
            continue;
        std::vector<UInt8> value(XATTR_SIZE_MAX);
        const ssize_t size = ::lgetxattr(inPath.c_str(), name.c_str(), value.data(), value.size());
        if (size < 0)
            continue;
        value.resize(size_t(size));
        attributes.emplace_back(name, std::move(value));
    }
    return attributes;
}

// The new file takes the replaced file's permissions, its extended attributes (and with them its
// ACL) where the file system and the process allow, and its owner (root saving another user's
// file) or else its group; setuid and setgid do not carry over to new contents. Where the group
// cannot be kept, the group the file has now gets no permissions. Without a file replaced it gets
// the default mode.
OSErr TakeOver(int fd, const struct stat* replaced, const std::string& replacedPath)
{
    mode_t mode = 0666 & ~mode_t(CurrentUmask());
    if (!replaced)
        return ::fchmod(fd, mode) == 0 ? noErr : ErrorFromErrno(errno);
    if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0 && ::fchown(fd, uid_t(-1), replaced->st_gid) != 0) {
        // Neither is allowed: the file stays this user's, in this user's group.
    }
    struct stat own;
    if (::fstat(fd, &own) != 0)
        return ErrorFromErrno(errno);
    const bool groupKept = own.st_gid == replaced->st_gid;
    auto attributes = AttributesOf(replacedPath);
    bool aclMask = false;
    for (auto attribute = attributes.begin(); attribute != attributes.end();) {
        if (attribute->first == kAccessACL && !groupKept && !WithoutOwningGroup(attribute->second, aclMask))
            attribute = attributes.erase(attribute); // of a form unknown: the mode alone says who may read
        else
            ++attribute;
    }
    mode = replaced->st_mode & 0777;
    // With an ACL's mask the group bits are the mask, which the named users and groups need.
    if (!groupKept && !aclMask)
        mode &= ~mode_t(070);
    if (::fchmod(fd, mode) != 0)
        return ErrorFromErrno(errno);
    // Setting the ACL sets the mode's bits that it stands for, as they were on the replaced file.
    for (const auto& [name, value] : attributes)
        ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
    return noErr;
}

// fsync() puts the bytes on disk and reports what could not be written; close() is where a network
// file system reports the rest. A duplicate is closed, so that the lock of the original keeps the
// file from other writers' clean-up until it is in place.
OSErr Flush(int fd)
{
    if (::fsync(fd) != 0)
        return ErrorFromErrno(errno);
    const int copy = ::dup(fd);
    if (copy < 0)
        return ErrorFromErrno(errno);
    return ::close(copy) == 0 ? noErr : ErrorFromErrno(errno);
}

// What a replace finds at its place: false with noErr when nothing is there.
OSErr Replaced(const std::string& place, struct stat& info, bool& exists)
{
    exists = ::stat(place.c_str(), &info) == 0;
    if (!exists)
        return errno == ENOENT ? noErr : ErrorFromErrno(errno);
    return S_ISREG(info.st_mode) ? noErr : notAFileErr;
}

} // namespace

void SyncFolderOf(const std::string& path)
{
    // Some file systems cannot sync a folder; what was renamed is in place either way.
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

UInt32 CurrentUmask()
{
    // Read, not set and set back: that would race with files other threads create meanwhile.
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mask;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

OSErr ErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return fnfErr;
    case ENOTDIR:
        return dirNFErr;
    case EEXIST:
        return dupFNErr;
    case EACCES:
    case EPERM:
        return permErr;
    case EROFS:
        return wPrErr;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return dskFulErr;
    case ENAMETOOLONG:
        return kErrNameTooLong;
    case ELOOP:
        return kErrLinkLoop;
    case EMFILE:
    case ENFILE:
        return tmfoErr;
    case ENOTEMPTY:
    case EBUSY:
        return fBsyErr;
    default:
        return ioErr;
    }
}

OSErr ReadAll(const std::string& path, size_t maxBytes, std::vector<UInt8>& bytes)
{
    // Non-blocking, so a FIFO or device is refused below instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return ErrorFromErrno(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || size_t(info.st_size) > maxBytes) {
        ::close(fd);
        return ioErr;
    }
    std::vector<UInt8> data(size_t(info.st_size));
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    ::close(fd);
    data.resize(done); // a file that shrank meanwhile reads as what was there
    bytes.swap(data);
    return noErr;
}

OSErr ReplaceAll(const std::string& path, const std::vector<UInt8>& bytes)
{
    Writer writer;
    OSErr err = writer.Open(path);
    if (err == noErr)
        err = writer.Write(bytes.data(), bytes.size());
    if (err == noErr)
        err = writer.Commit(path, true);
    return err;
}

OSErr PlaceOf(const std::string& path, std::string& place)
{
    // The kernel's verdict on following the links comes first: one it refuses to follow for this
    // process (protected_symlinks in a shared folder) is not followed here either.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 && errno != ENOENT)
        return ErrorFromErrno(errno);
    // A link to nothing yet leads to where its file is to be made.
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            place = current;
            return noErr;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || size_t(length) >= target.size())
            return ErrorFromErrno(length < 0 ? errno : ENAMETOOLONG);
        target.resize(size_t(length));
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return ErrorFromErrno(ELOOP);
}

OSErr ReplaceWith(const std::string& replacement, const std::string& target)
{
    std::string place;
    struct stat replaced;
    bool replacing = false;
    if (OSErr err = PlaceOf(target, place); err != noErr)
        return err;
    if (OSErr err = Replaced(place, replaced, replacing); err != noErr)
        return err;
    const int fd = ::open(replacement.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return ErrorFromErrno(errno);
    struct stat own;
    OSErr err = ::fstat(fd, &own) == 0 && S_ISREG(own.st_mode) ? noErr : notAFileErr;
    if (err == noErr && replacing)
        err = TakeOver(fd, &replaced, place);
    if (err == noErr && ::fsync(fd) != 0)
        err = ErrorFromErrno(errno);
    if (::close(fd) != 0 && err == noErr)
        err = ErrorFromErrno(errno);
    if (err != noErr)
        return err;
    if (::rename(replacement.c_str(), place.c_str()) != 0)
        return ErrorFromErrno(errno);
    SyncFolderOf(place);
    if (FolderOf(replacement) != FolderOf(place))
        SyncFolderOf(replacement); // the name left it
    return noErr;
}

Writer::~Writer()
{
    Abandon();
}

void Writer::Abandon()
{
    if (mFd >= 0)
        ::close(mFd);
    if (!mNamed.empty())
        ::unlink(mNamed.c_str());
    mFd = -1;
    mNamed.clear();
}

OSErr Writer::Open(const std::string& path)
{
    Abandon();
    mError = noErr;
    mSynced = false;
    std::string place;
    if (OSErr err = PlaceOf(path, place); err != noErr)
        return err;
    mFolder = FolderOf(place);
    return WorkFile::Create(mFolder, mFd, mNamed);
}

OSErr Writer::Write(const void* data, size_t size)
{
    if (mError == noErr && mFd < 0)
        mError = fnOpnErr;
    const UInt8* bytes = static_cast<const UInt8*>(data);
    size_t done = 0;
    while (mError == noErr && done < size) {
        const ssize_t put = ::write(mFd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            mError = ErrorFromErrno(put < 0 ? errno : ENOSPC);
        else
            done += size_t(put);
    }
    return mError;
}

OSErr Writer::Commit(const std::string& path, bool replace)
{
    if (mError == noErr && mFd < 0)
        mError = fnOpnErr;
    std::string place = path;
    struct stat replaced;
    bool replacing = false;
    if (mError == noErr && replace) {
        if (OSErr err = PlaceOf(path, place); err != noErr)
            mError = err;
        else
            mError = Replaced(place, replaced, replacing);
    }
    if (mError == noErr && !mSynced) {
        mError = TakeOver(mFd, replacing ? &replaced : nullptr, place);
        if (mError == noErr)
            mError = Flush(mFd);
        mSynced = mError == noErr;
    }
    if (mError != noErr) {
        Abandon();
        return mError;
    }
    if (!replace) {
        // An unnamed file is linked in where nothing is; a named one published the same way.
        const int error = mNamed.empty() ? WorkFile::Link(mFd, path) : PublishNew(mNamed, path);
        if (error == EEXIST)
            return dupFNErr;
        if (error != 0) {
            Abandon();
            return ErrorFromErrno(error);
        }
    } else {
        // rename() replaces in one step, but takes names only: an unnamed file gets a work name first.
        OSErr err = mNamed.empty() ? WorkFile::Name(mFd, mFolder, mNamed) : noErr;
        if (err == noErr && ::rename(mNamed.c_str(), place.c_str()) != 0)
            err = ErrorFromErrno(errno);
        if (err != noErr) {
            Abandon();
            return err;
        }
        mNamed.clear();
    }
    SyncFolderOf(place);
    Abandon();
    return noErr;
}

} // namespace AtomicFile
