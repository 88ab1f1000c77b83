#include "toolbox/files/AtomicFile.h"

#include "toolbox/files/Files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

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
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string temporary = folder + ".grix-replace-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return ErrorFromErrno(errno);
    struct stat old;
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    OSErr err = noErr;
    size_t done = 0;
    while (err == noErr && done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            err = ErrorFromErrno(put < 0 ? errno : ENOSPC);
        else
            done += size_t(put);
    }
    if (err == noErr && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0))
        err = ErrorFromErrno(errno);
    if (::close(fd) != 0 && err == noErr)
        err = ErrorFromErrno(errno);
    if (err == noErr && ::rename(temporary.c_str(), path.c_str()) != 0)
        err = ErrorFromErrno(errno);
    if (err != noErr)
        ::unlink(temporary.c_str());
    return err;
}

} // namespace AtomicFile
