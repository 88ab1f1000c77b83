#include "toolbox/files/AtomicFile.h"

#include "toolbox/files/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {

// File systems without hard links (FAT, some network mounts) answer EPERM or ENOTSUP and the like.
bool NoHardLinks(int error)
{
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

// Puts the temporary at path only where nothing is; 0 or an errno value (EEXIST when something is).
// Empties temporary when it was renamed; otherwise it remains, and goes with the writer.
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

// A rename lasts through a power cut only once its folder is on disk too. Some file systems
// cannot sync a folder; the file is in place either way, so that is not an error.
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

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
        return dskFulErr;
    case ENAMETOOLONG:
        return bdNamErr;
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

Writer::~Writer()
{
    Abandon();
}

void Writer::Abandon()
{
    if (mFd >= 0)
        ::close(mFd);
    if (!mTemporary.empty())
        ::unlink(mTemporary.c_str());
    mFd = -1;
    mTemporary.clear();
}

OSErr Writer::Open(const std::string& path)
{
    Abandon();
    mError = noErr;
    mSynced = false;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string temporary = folder + ".grix-replace-XXXXXX";
    mFd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (mFd < 0)
        return ErrorFromErrno(errno);
    mTemporary = temporary;
    return noErr;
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
    if (mError == noErr && mTemporary.empty())
        mError = fnOpnErr;
    if (mError != noErr) {
        Abandon();
        return mError;
    }
    if (!mSynced) {
        struct stat old;
        mode_t mode;
        if (replace && ::stat(path.c_str(), &old) == 0) {
            mode = old.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        const bool written = ::fchmod(mFd, mode) == 0 && ::fsync(mFd) == 0;
        const int error = errno;
        const bool closed = ::close(mFd) == 0;
        mFd = -1;
        if (!written || !closed) {
            Abandon();
            return ErrorFromErrno(written ? errno : error);
        }
        mSynced = true;
    }
    if (!replace) {
        if (const int error = PublishNew(mTemporary, path); error != 0)
            return error == EEXIST ? dupFNErr : ErrorFromErrno(error);
    } else if (::rename(mTemporary.c_str(), path.c_str()) != 0) {
        const OSErr err = ErrorFromErrno(errno);
        Abandon();
        return err;
    } else {
        mTemporary.clear();
    }
    SyncFolderOf(path);
    Abandon();
    return noErr;
}

} // namespace AtomicFile
