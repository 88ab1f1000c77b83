#include "toolbox/files/AsideFolder.h"

#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/WorkFile.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AsideFolder {
namespace {

// After the name it stands for; "cut-" marks a name cut short to make room for the mark, whose
// whole is in the record of the same number.
constexpr char kMark[] = ".grix-aside-";
constexpr char kCut[] = "cut-";
constexpr char kRecord[] = ".grix-aside-name-";
constexpr size_t kMarkLength = sizeof kMark - 1, kCutLength = sizeof kCut - 1, kRecordLength = sizeof kRecord - 1;
constexpr size_t kMaxNumberLength = 10; // a 32-bit number
constexpr int kNameTries = 100;

bool IsNumber(const std::string& text, size_t from)
{
    const size_t length = text.size() - from;
    return length > 0 && length <= kMaxNumberLength && text.find_first_not_of("0123456789", from) == std::string::npos;
}

// The name of a folder set aside for the folder name: the name (cut at a whole UTF-8 character,
// and marked so, where the disk has no room for all of it and the mark), the mark and the number.
std::string AsideName(const std::string& name, const std::string& number, bool& outCut)
{
    outCut = name.size() + kMarkLength + number.size() > NAME_MAX;
    if (!outCut)
        return name + kMark + number;
    size_t room = NAME_MAX - kMarkLength - kCutLength - kMaxNumberLength;
    while (room > 0 && (UInt8(name[room]) & 0xC0) == 0x80)
        --room;
    return name.substr(0, room) + kMark + kCut + number;
}

// A folder's name in the folder, and the name it stands for when it was set aside.
struct Named {
    std::string leaf;
    std::string name; // the start of it when cut
    bool whole;       // the name it stands for was not cut
    std::string number;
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
    if (!IsNumber(leaf, number))
        return false;
    outAside = {leaf, leaf.substr(0, mark), whole, leaf.substr(number)};
    return true;
}

// False for a name that is no record's; else its number.
bool IsRecord(const std::string& leaf, std::string& outNumber)
{
    if (leaf.compare(0, kRecordLength, kRecord) != 0 || !IsNumber(leaf, kRecordLength))
        return false;
    outNumber = leaf.substr(kRecordLength);
    return true;
}

// Takes fd's lock without waiting: false while another holds it (a live replace). Where the file
// system keeps no locks nothing tells a live replace's folder from a killed one's, and it counts as
// unheld.
bool Hold(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || WorkFile::NoLocks(errno);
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

// Whether path still leads to what is open as fd.
bool IsStill(const std::string& path, int fd)
{
    struct stat named, open;
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev
        && named.st_ino == open.st_ino;
}

// The whole name a record open as fd holds, for an aside whose own name carries its start; empty
// when it holds no such name (damaged, or no record of ours).
std::string RecordedName(int fd, const std::string& start)
{
    char bytes[NAME_MAX + 1];
    const ssize_t length = ::pread(fd, bytes, sizeof bytes, 0);
    if (length <= ssize_t(start.size()) || length > NAME_MAX)
        return std::string();
    const std::string name(bytes, size_t(length));
    if (name.compare(0, start.size(), start) != 0 || name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return std::string();
    return name;
}

// An aside no replace holds (held here meanwhile), given back at place (empty when the name it
// stands for is not known): nothing when it is no longer aside (back, or gone empty), else why it
// stays.
std::optional<Kept::Why> Restore(const std::string& aside, const std::string& place)
{
    if (place.empty())
        return ::rmdir(aside.c_str()) == 0 ? std::nullopt : std::optional(Kept::Why::kNameUnknown);
    struct stat there;
    if (::lstat(place.c_str(), &there) != 0) {
        if (errno == ENOENT && MoveWhereNothingIs(aside, place) == 0)
            return std::nullopt;
    } else if (IsClaim(place) && ::rename(aside.c_str(), place.c_str()) == 0) {
        return std::nullopt; // over the claim only while it is empty
    }
    if (::rmdir(aside.c_str()) == 0)
        return std::nullopt; // empty: nothing of the user's in it
    const bool taken = ::lstat(place.c_str(), &there) == 0 && !IsClaim(place);
    return taken ? Kept::Why::kNameTaken : Kept::Why::kNotMoved;
}

// A record, open for writing where it can be (a lock over NFS needs it), else for reading (a disk
// that cannot be written to): -1 when it cannot be opened.
int OpenRecord(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd >= 0 || errno == ENOENT ? fd : ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Whether a record open as fd, of the number, holds what a replace writes: a name too long to carry
// the mark, or nothing yet (killed before it wrote it). Anything else is a file of the user's.
bool IsOurRecord(int fd, const std::string& number)
{
    char bytes[NAME_MAX + 1];
    const ssize_t length = ::pread(fd, bytes, sizeof bytes, 0);
    if (length == 0)
        return true;
    if (length < 0 || length > NAME_MAX)
        return false;
    const std::string name(bytes, size_t(length));
    bool cut = false;
    AsideName(name, number, cut);
    return cut && name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

// A record whose folder is not aside (given back, gone, or never moved: a replace killed before it
// moved it) goes, once held: the record of a live replace is held from its making.
void RemoveRecord(const std::string& path, const std::string& number)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && IsOurRecord(fd, number)
        && Hold(fd) && IsStill(path, fd))
        ::unlink(path.c_str());
    ::close(fd);
}

} // namespace

SetAside::~SetAside()
{
    // The record stays while the folder is aside (a put-back that failed): the clean-up needs it.
    struct stat info;
    if (!mRecord.empty() && ::lstat(mPath.c_str(), &info) != 0 && errno == ENOENT)
        DropRecord();
    if (mRecordLock >= 0)
        ::close(mRecordLock);
    if (mLock >= 0)
        ::close(mLock);
}

// Makes the record of a cut name's whole at path, new, held, and on disk with its folder before the
// folder moves: a replace killed at any step leaves the name with it. 0 or an errno value (EEXIST
// when path is taken).
int SetAside::Record(const std::string& path, const std::string& name)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    // Another clean-up may take it between its making and the lock: it is ours only while the name
    // still leads to it once held.
    int error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || WorkFile::NoLocks(errno) ? 0 : EEXIST;
    if (error == 0 && !IsStill(path, fd))
        error = EEXIST;
    if (error == 0) {
        const ssize_t written = ::write(fd, name.data(), name.size());
        if (written < 0 || ::fsync(fd) != 0)
            error = errno;
        else if (written != ssize_t(name.size()))
            error = ENOSPC;
        if (error != 0)
            ::unlink(path.c_str());
    }
    if (error != 0) {
        ::close(fd);
        return error;
    }
    AtomicFile::SyncFolderOf(path);
    mRecord = path;
    mRecordLock = fd;
    return 0;
}

void SetAside::DropRecord()
{
    if (mRecordLock >= 0 && IsStill(mRecord, mRecordLock))
        ::unlink(mRecord.c_str());
    if (mRecordLock >= 0)
        ::close(mRecordLock);
    mRecord.clear();
    mRecordLock = -1;
}

OSErr SetAside::Move(const std::string& target)
{
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return AtomicFile::ErrorFromErrno(errno);
    // Held before it moves, so that no clean-up takes it for a killed replace's.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !WorkFile::NoLocks(errno)) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? fBsyErr : AtomicFile::ErrorFromErrno(error);
    }
    static std::mt19937 sGenerator {std::random_device {}()};
    const std::filesystem::path path(target);
    const std::string name = path.filename().string();
    int error = EEXIST;
    std::string aside;
    for (int attempt = 0; attempt < kNameTries && error == EEXIST; ++attempt) {
        const std::string number = std::to_string(sGenerator());
        bool cut = false;
        aside = (path.parent_path() / AsideName(name, number, cut)).string();
        if (cut && (error = Record((path.parent_path() / (kRecord + number)).string(), name)) != 0)
            continue;
        error = MoveWhereNothingIs(target, aside);
        if (error != 0 && cut)
            DropRecord();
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
    std::set<std::string> records;
    if (DIR* dir = ::opendir(folder.c_str())) {
        Named aside;
        std::string number;
        while (const struct dirent* entry = ::readdir(dir)) {
            if (StandsFor(entry->d_name, aside))
                asides.push_back(aside);
            else if (IsRecord(entry->d_name, number))
                records.insert(number);
        }
        ::closedir(dir);
    }
    std::vector<Kept> kept;
    for (const Named& aside : asides) {
        const std::string path = folder + "/" + aside.leaf;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held for as long as it is looked at, and so is its record: a live replace's is never taken.
        const std::string record = aside.whole ? std::string() : folder + "/" + kRecord + aside.number;
        const int recordFd = record.empty() || !records.erase(aside.number) ? -1 : OpenRecord(record);
        if (Hold(fd) && IsStill(path, fd) && (recordFd < 0 || (Hold(recordFd) && IsStill(record, recordFd)))) {
            const std::string name = aside.whole ? aside.name : recordFd >= 0 ? RecordedName(recordFd, aside.name) : "";
            const std::optional<Kept::Why> why = Restore(path, name.empty() ? name : folder + "/" + name);
            if (!why && recordFd >= 0)
                ::unlink(record.c_str());
            else if (why && IsStill(path, fd)) // not taken meanwhile by another clean-up
                kept.push_back({aside.leaf, name.empty() ? aside.name : name, *why});
        }
        if (recordFd >= 0)
            ::close(recordFd);
        ::close(fd);
    }
    for (const std::string& number : records)
        RemoveRecord(folder + "/" + kRecord + number, number);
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
        // The claim is empty: it goes, tried once more where the disk refused it.
        if (::rmdir(to.c_str()) != 0 && errno != ENOENT)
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
