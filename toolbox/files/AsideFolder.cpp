#include "toolbox/files/AsideFolder.h"

#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AsideFolder {
namespace {

// After the name it stands for; "cut-" marks a name cut short to make room for the mark.
constexpr char kMark[] = ".grix-aside-";
constexpr char kCut[] = "cut-";
constexpr size_t kMarkLength = sizeof kMark - 1, kCutLength = sizeof kCut - 1;
constexpr size_t kMaxNumberLength = 10; // a 32-bit number
constexpr int kNameTries = 100;

// What flock() answers where a file system keeps no locks.
bool NoLocks(int error)
{
    return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP;
}

// A name beside target for it set aside: target's name (whole where the disk has room for it and
// the mark), the mark and a random number.
std::string AsidePath(const std::string& target)
{
    static std::mt19937 sGenerator {std::random_device {}()};
    const std::string number = std::to_string(sGenerator());
    const std::filesystem::path path(target);
    std::string name = path.filename().string();
    std::string mark = kMark;
    if (name.size() + kMarkLength + number.size() > NAME_MAX) {
        size_t room = NAME_MAX - kMarkLength - kCutLength - kMaxNumberLength;
        while (room > 0 && (UInt8(name[room]) & 0xC0) == 0x80)
            --room; // whole UTF-8 characters
        name.resize(room);
        mark += kCut;
    }
    return (path.parent_path() / (name + mark + number)).string();
}

// A folder's name in the folder, and the name it stands for when it was set aside.
struct Named {
    std::string leaf;
    std::string name;
    bool whole; // the name it stands for was not cut
};

// False for a name that is no aside's.
bool StandsFor(const std::string& leaf, Named& outAside)
{
    const size_t mark = leaf.rfind(kMark);
    if (mark == std::string::npos || mark == 0)
        return false;
    size_t number = mark + kMarkLength;
    const bool whole = leaf.compare(number, kCutLength, kCut) != 0;
    if (!whole)
        number += kCutLength;
    const size_t length = leaf.size() - number;
    if (length == 0 || length > kMaxNumberLength || leaf.find_first_not_of("0123456789", number) != std::string::npos)
        return false;
    outAside = {leaf, leaf.substr(0, mark), whole};
    return true;
}

// The empty private folder a replace makes to claim a name before it moves a folder there.
bool IsClaim(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & 077) != 0)
        return false;
    std::error_code error;
    return std::filesystem::is_empty(path, error) && !error;
}

// Whether path still leads to the folder open as fd.
bool IsStill(const std::string& path, int fd)
{
    struct stat named, open;
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev
        && named.st_ino == open.st_ino;
}

// An aside no replace holds (held here meanwhile): back under its name, or gone when empty, or
// kept (false).
bool Restore(const std::string& folder, const Named& inAside)
{
    const std::string aside = folder + "/" + inAside.leaf, place = folder + "/" + inAside.name;
    if (inAside.whole) {
        struct stat there;
        if (::lstat(place.c_str(), &there) != 0) {
            if (errno == ENOENT && MoveWhereNothingIs(aside, place) == 0)
                return true;
        } else if (IsClaim(place) && ::rename(aside.c_str(), place.c_str()) == 0) {
            return true; // over the claim only while it is empty
        }
    }
    return ::rmdir(aside.c_str()) == 0;
}

} // namespace

SetAside::~SetAside()
{
    if (mLock >= 0)
        ::close(mLock);
}

OSErr SetAside::Move(const std::string& target)
{
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return AtomicFile::ErrorFromErrno(errno);
    // Held before it moves, so that no clean-up takes it for a killed replace's.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !NoLocks(errno)) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? fBsyErr : AtomicFile::ErrorFromErrno(error);
    }
    int error = EEXIST;
    std::string aside;
    for (int attempt = 0; attempt < kNameTries && error == EEXIST; ++attempt) {
        aside = AsidePath(target);
        error = MoveWhereNothingIs(target, aside);
    }
    if (error != 0) {
        ::close(fd);
        return AtomicFile::ErrorFromErrno(error);
    }
    mPath = aside;
    mLock = fd;
    return noErr;
}

std::vector<Kept> GiveBack(const std::string& folder)
{
    // Listed first: the folder changes as they are given back.
    std::vector<Named> asides;
    if (DIR* dir = ::opendir(folder.c_str())) {
        Named aside;
        while (const struct dirent* entry = ::readdir(dir)) {
            if (StandsFor(entry->d_name, aside))
                asides.push_back(aside);
        }
        ::closedir(dir);
    }
    std::vector<Kept> kept;
    for (const Named& aside : asides) {
        const std::string path = folder + "/" + aside.leaf;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held for as long as it is looked at: a live replace's is never taken; where a file
        // system keeps no locks, none can be told from a live one.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsStill(path, fd) && !Restore(folder, aside))
            kept.push_back({aside.leaf, aside.name});
        ::close(fd);
    }
    return kept;
}

int MoveWhereNothingIs(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!NoSuchRename(errno))
        return errno;
    // Without the flag rename() would replace an empty folder: the name is claimed first.
    if (::mkdir(to.c_str(), 0700) != 0)
        return errno;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int error = errno;
        ::rmdir(to.c_str());
        return error;
    }
    return 0;
}

bool NoSuchRename(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

} // namespace AsideFolder
