// Open forks: the data fork through a file descriptor, the resource fork as
// bytes of the companion, written back when the fork is closed; and the data
// forks of replacements, new files that take a file's place when committed.
#include "toolbox/files/AppleDouble.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/NameConversion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using FileSystemBridge::ForkKind;

namespace {

// Opens forks under reference numbers, then reads, writes, resizes, flushes and closes them.
// OpenPath and FSpOpenReplacement put an OpenFork into the table Forks(), where later calls find
// it by number; the older FSRead, FSWrite and PBReadSync work through FSReadFork and FSWriteFork.
// Data forks go straight to the descriptor, while resource forks are edited in memory and reach
// the companion on a flush or close. A replacement is written like a data fork, but takes its
// target's place only through FSCommitReplacement; closing it instead drops the new file.
constexpr SInt16 kFirstRefNum = 100;

// The state behind one reference number; kind decides whether fd or resource holds the content. No
// destructor closes fd, so whoever drops an entry with a plain data fork must close the descriptor
// first.
struct OpenFork {
    std::string path;
    ForkKind kind = ForkKind::Data;
    bool canWrite = false;
    bool shared = false;
    int fd = -1;                  // data fork
    std::vector<UInt8> resource;  // resource fork
    bool resourceChanged = false;
    UInt64 mark = 0;
    // A replacement's data fork: its file (fd is the writer's) and the target it is for. Its path
    // stays empty: it is no open fork of the target.
    std::unique_ptr<AtomicFile::Writer> replacement;
    std::string replaces;
    OSErr writeError = noErr; // the first failed write, which a commit reports
};

// Built on first use, so no order of static initialisation matters. A std::map keeps its entries
// in place, so a pointer from FindFork stays valid while other forks open and close, but not once
// its own entry is erased.
std::map<SInt16, OpenFork>& Forks()
{
    static std::map<SInt16, OpenFork> forks;
    return forks;
}

std::set<SInt16>& UsedRefNums()
{
    static std::set<SInt16> used;
    return used;
}

OpenFork* FindFork(SInt16 refNum)
{
    auto found = Forks().find(refNum);
    return found == Forks().end() ? nullptr : &found->second;
}

// A data fork's length is asked of the system each time, as the file may change through other
// descriptors; a resource fork's includes changes not yet written back.
OSErr ForkLength(const OpenFork& fork, UInt64& length)
{
    if (fork.kind == ForkKind::Resource) {
        length = fork.resource.size();
        return noErr;
    }
    struct stat info;
    if (::fstat(fork.fd, &info) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    length = UInt64(info.st_size);
    return noErr;
}

// The absolute position a mode and offset name; posErr before the start.
OSErr Position(const OpenFork& fork, UInt16 mode, SInt64 offset, SInt64& position)
{
    UInt64 length = 0;
    if (OSErr err = ForkLength(fork, length); err != noErr)
        return err;
    SInt64 base = 0;
    // Only the low two bits choose the base, so further flags in the mode are ignored. fsAtMark
    // also ignores the offset.
    switch (mode & 3) {
    case fsAtMark:
        position = SInt64(fork.mark);
        return noErr;
    case fsFromStart:
        base = 0;
        break;
    case fsFromLEOF:
        base = SInt64(length);
        break;
    case fsFromMark:
        base = SInt64(fork.mark);
        break;
    }
    // With the mark at 10, fsFromMark and -10 give 0, while -11 gives posErr because 10 < 11. A
    // position past the end is not refused here but left for the caller to judge.
    if (offset < 0 && base < -offset)
        return posErr;
    position = base + offset;
    return noErr;
}

// Reads up to count bytes and moves the mark behind the last one. Fewer bytes than asked is
// eofErr, with done still telling how many came: 10 bytes from position 95 of a 100-byte fork give
// done 5, mark 100 and eofErr.
OSErr ReadAt(OpenFork& fork, UInt64 position, size_t count, void* buffer, size_t& done)
{
    done = 0;
    if (fork.kind == ForkKind::Resource) {
        if (position < fork.resource.size()) {
            done = std::min<size_t>(count, fork.resource.size() - size_t(position));
            std::memcpy(buffer, fork.resource.data() + position, done);
        }
    } else {
        while (done < count) {
            const ssize_t got = ::pread(fork.fd, static_cast<char*>(buffer) + done, count - done, off_t(position + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return ioErr;
            if (got == 0)
                break;
            done += size_t(got);
        }
    }
    fork.mark = position + done;
    return done < count ? eofErr : noErr;
}

// Writes all count bytes or returns an error. Starting past the end is allowed and the gap reads
// as zeros: resize fills it in a resource fork, the file system in a data fork.
OSErr WriteAt(OpenFork& fork, UInt64 position, size_t count, const void* buffer, size_t& done)
{
    done = 0;
    if (!fork.canWrite)
        return wrPermErr;
    if (fork.kind == ForkKind::Resource) {
        // Written as a subtraction so that position + count cannot overflow; the first test keeps
        // the result at zero or above. A write over the limit is refused whole, before any byte
        // changes.
        if (position > FileSystemBridge::kMaxResourceForkSize
            || count > FileSystemBridge::kMaxResourceForkSize - position)
            return dskFulErr;
        if (fork.resource.size() < position + count)
            fork.resource.resize(size_t(position + count));
        std::memcpy(fork.resource.data() + position, buffer, count);
        fork.resourceChanged = true;
        done = count;
    } else {
        while (done < count) {
            const ssize_t put = ::pwrite(fork.fd, static_cast<const char*>(buffer) + done, count - done,
                                         off_t(position + done));
            if (put < 0 && errno == EINTR)
                continue;
            // The bytes already written stay in the file, so the mark and done count them. A
            // return of 0 sets no errno and is reported as ENOSPC.
            if (put <= 0) {
                fork.mark = position + done;
                const OSErr err = AtomicFile::ErrorFromErrno(put < 0 ? errno : ENOSPC);
                // Only the first failure is kept, and a later write that succeeds does not clear
                // it, so FSCommitReplacement still sees it.
                if (fork.writeError == noErr)
                    fork.writeError = err;
                return err;
            }
            done += size_t(put);
        }
    }
    fork.mark = position + done;
    return noErr;
}

// Checks the item, looks for a rival writer, opens or loads the fork, and only then takes a number
// and enters it in Forks(), so a refused open leaves nothing in the table. refNum is set on
// success and with opWrErr only.
OSErr OpenPath(const std::string& path, ForkKind kind, SInt8 permission, SInt16* refNum)
{
    if (!refNum)
        return paramErr;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    // Folders, FIFOs, devices and sockets are no files; opening some would wait or act.
    if (!S_ISREG(info.st_mode))
        return notAFileErr;
    const bool wantsWrite = permission != fsRdPerm;
    const bool shared = permission == fsRdWrShPerm;
    if (wantsWrite) {
        for (const auto& [number, fork] : Forks()) {
            // Writers clash by path and kind, so the two forks of a file can be written at the
            // same time. The number handed back with opWrErr is that of the fork already open, not
            // a new one.
            if (fork.path == path && fork.kind == kind && fork.canWrite && !(shared && fork.shared)) {
                if (permission != fsCurPerm) {
                    *refNum = number;
                    return opWrErr;
                }
            }
        }
    }
    OpenFork fork;
    fork.path = path;
    fork.kind = kind;
    fork.shared = shared;
    const bool writerExists = std::any_of(Forks().begin(), Forks().end(), [&](const auto& entry) {
        return entry.second.path == path && entry.second.kind == kind && entry.second.canWrite;
    });
    // fsCurPerm: write when nobody else writes and the file allows it, else read.
    bool tryWrite = wantsWrite && !(permission == fsCurPerm && writerExists);
    if (kind == ForkKind::Data) {
        // Non-blocking in case the node was swapped for a FIFO since the check above.
        constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        fork.fd = ::open(path.c_str(), (tryWrite ? O_RDWR : O_RDONLY) | kFlags);
        // Only fsCurPerm falls back to reading, and only when writing is what was refused; a
        // missing file or a lack of descriptors is still reported.
        if (fork.fd < 0 && tryWrite && permission == fsCurPerm && (errno == EACCES || errno == EROFS)) {
            tryWrite = false;
            fork.fd = ::open(path.c_str(), O_RDONLY | kFlags);
        }
        if (fork.fd < 0)
            return AtomicFile::ErrorFromErrno(errno);
        if (::fstat(fork.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fork.fd);
            return notAFileErr;
        }
    } else {
        // No descriptor is opened for a resource fork, so the right to write is judged by asking
        // for it on the item itself.
        if (tryWrite && ::access(path.c_str(), W_OK) != 0) {
            if (permission != fsCurPerm)
                return permErr;
            tryWrite = false;
        }
        // The whole fork is loaded now, and later reads and writes see only this copy. One over
        // the limit fails with ioErr instead of being cut.
        if (OSErr err = FileSystemBridge::ReadFork(path, kind, FileSystemBridge::kMaxResourceForkSize, fork.resource);
            err != noErr)
            return err;
    }
    fork.canWrite = tryWrite;
    const SInt16 number = FileSystemBridge::NewRefNum();
    // 0 means that the numbers have run out. fd must be closed by hand here, as dropping the
    // OpenFork would not do it.
    if (number == 0) {
        if (fork.fd >= 0)
            ::close(fork.fd);
        return tmfoErr;
    }
    Forks().emplace(number, std::move(fork));
    *refNum = number;
    return noErr;
}

OSErr OpenSpec(const FSSpec* spec, ForkKind kind, SInt8 permission, SInt16* refNum)
{
    if (!spec)
        return paramErr;
    std::string path;
    if (OSErr err = FileSystemBridge::PathForSpec(*spec, path); err != noErr)
        return err;
    return OpenPath(path, kind, permission, refNum);
}

bool SameName(const HFSUniStr255& name, UniCharCount length, const UniChar* units)
{
    return name.length == length && (length == 0 || std::equal(units, units + length, name.unicode));
}

void MakeForkName(const char* ascii, HFSUniStr255* name)
{
    name->length = UInt16(std::strlen(ascii));
    for (UInt16 i = 0; i < name->length; ++i)
        name->unicode[i] = UniChar(ascii[i]);
}

// A read or write at the position the mode and offset give; the count done goes back even on failure.
template <typename Buffer>
OSErr TransferFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount,
                   Buffer* buffer, ByteCount* actualCount,
                   OSErr (*transferAt)(OpenFork&, UInt64, size_t, Buffer*, size_t&))
{
    OpenFork* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    if (!buffer && requestCount > 0)
        return paramErr;
    SInt64 position = 0;
    if (OSErr err = Position(*fork, positionMode, positionOffset, position); err != noErr)
        return err;
    size_t done = 0;
    const OSErr err = transferAt(*fork, UInt64(position), requestCount, buffer, done);
    if (actualCount)
        *actualCount = ByteCount(done);
    return err;
}

// Opens a fork of the item a parameter block names; the ref goes back with opWrErr too.
OSErr OpenBlockFork(HParmBlkPtr pb, ForkKind kind)
{
    if (!pb)
        return paramErr;
    std::string path;
    OSErr err = FileSystemBridge::ResolveName(pb->ioVRefNum, pb->ioDirID, pb->ioNamePtr, path);
    SInt16 refNum = 0;
    if (err == noErr)
        err = OpenPath(path, kind, pb->ioPermssn, &refNum);
    if (err == noErr || err == opWrErr)
        pb->ioRefNum = refNum;
    return pb->ioResult = err;
}

// A parameter-block read or write through the fork call: the count done and the new mark go back in the block.
template <typename ForkTransfer>
OSErr TransferSync(ParmBlkPtr pb, ForkTransfer transfer)
{
    if (!pb)
        return paramErr;
    ByteCount done = 0;
    // A negative count must be stopped here, as the cast to the unsigned ByteCount would make it
    // huge.
    const OSErr err = pb->ioReqCount < 0
        ? paramErr
        : transfer(pb->ioRefNum, UInt16(pb->ioPosMode), pb->ioPosOffset, ByteCount(pb->ioReqCount), pb->ioBuffer, &done);
    pb->ioActCount = long(done);
    if (OpenFork* fork = FindFork(pb->ioRefNum))
        pb->ioPosOffset = long(fork->mark);
    return pb->ioResult = err;
}

} // namespace

namespace FileSystemBridge {

// Hands out the lowest free number: with 100, 101 and 102 in use and 101 freed, the next one is
// 101. insert tests and claims in one step. 0 is returned when 100 to 32766 are all taken, so it
// never names a fork.
SInt16 NewRefNum()
{
    for (SInt16 number = kFirstRefNum; number < 0x7FFF; ++number) {
        if (UsedRefNums().insert(number).second)
            return number;
    }
    return 0;
}

// Call it once the entry has left Forks(). A number freed early could be handed out again, and
// emplace would then keep the old entry and drop the new one.
void FreeRefNum(SInt16 refNum)
{
    UsedRefNums().erase(refNum);
}

OSErr ReadFork(const std::string& path, ForkKind kind, size_t maxBytes, std::vector<UInt8>& bytes)
{
    if (kind == ForkKind::Data)
        return AtomicFile::ReadAll(path, maxBytes, bytes);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    AppleDouble companion;
    if (OSErr err = companion.Load(path); err != noErr)
        return err;
    const std::vector<UInt8>* fork = companion.Find(AppleDouble::kResourceFork);
    if (fork && fork->size() > maxBytes)
        return ioErr;
    // An item without a resource fork reads as an empty one, not as an error.
    bytes = fork ? *fork : std::vector<UInt8>();
    return noErr;
}

// Puts bytes in place of the whole fork. For the resource fork the companion is loaded, changed in
// that one entry and stored again, so its other entries, such as a comment, survive.
OSErr ReplaceFork(const std::string& path, ForkKind kind, const std::vector<UInt8>& bytes)
{
    if (kind == ForkKind::Data)
        return AtomicFile::ReplaceAll(path, bytes);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    AppleDouble companion;
    if (OSErr err = companion.Load(path); err != noErr)
        return err; // a damaged companion is left as it is
    if (bytes.empty() && companion.IsEmpty())
        return noErr; // an empty fork needs no companion
    // An empty fork comes this far when the companion holds something, so that old resource bytes
    // do not stay behind.
    companion.Set(AppleDouble::kResourceFork, bytes);
    return companion.Store(path);
}

bool IsItemOpen(const std::string& path)
{
    return std::any_of(Forks().begin(), Forks().end(), [&](const auto& entry) { return entry.second.path == path; });
}

// Needed after a rename because a changed resource fork is written back by path; with the old one,
// a flush or close would look for the item where it no longer is. Open descriptors are not
// affected.
void ItemRenamed(const std::string& oldPath, const std::string& newPath)
{
    for (auto& [number, fork] : Forks()) {
        if (fork.path == oldPath)
            fork.path = newPath;
    }
}

bool IsForkOpenForWriting(const std::string& path, ForkKind kind)
{
    return std::any_of(Forks().begin(), Forks().end(), [&](const auto& entry) {
        return entry.second.path == path && entry.second.kind == kind && entry.second.canWrite;
    });
}

} // namespace FileSystemBridge

OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, SInt16* refNum)
{
    return OpenSpec(spec, ForkKind::Data, permission, refNum);
}

OSErr FSpOpenRF(const FSSpec* spec, SInt8 permission, SInt16* refNum)
{
    return OpenSpec(spec, ForkKind::Resource, permission, refNum);
}

OSErr FSGetDataForkName(HFSUniStr255* dataForkName)
{
    if (!dataForkName)
        return paramErr;
    MakeForkName("", dataForkName);
    return noErr;
}

OSErr FSGetResourceForkName(HFSUniStr255* resourceForkName)
{
    if (!resourceForkName)
        return paramErr;
    MakeForkName("RESOURCE_FORK", resourceForkName);
    return noErr;
}

OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                 SInt16* forkRefNum)
{
    if (!ref)
        return paramErr;
    std::string path;
    if (OSErr err = FileSystemBridge::PathForRef(*ref, path); err != noErr)
        return err;
    HFSUniStr255 resourceName;
    FSGetResourceForkName(&resourceName);
    // A length of 0 means the data fork, and forkName is not looked at.
    if (forkNameLength == 0)
        return OpenPath(path, ForkKind::Data, permissions, forkRefNum);
    if (SameName(resourceName, forkNameLength, forkName))
        return OpenPath(path, ForkKind::Resource, permissions, forkRefNum);
    return paramErr;
}

OSErr FSReadFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount, void* buffer,
                 ByteCount* actualCount)
{
    return TransferFork(forkRefNum, positionMode, positionOffset, requestCount, buffer, actualCount, ReadAt);
}

OSErr FSWriteFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount,
                  const void* buffer, ByteCount* actualCount)
{
    return TransferFork(forkRefNum, positionMode, positionOffset, requestCount, buffer, actualCount, WriteAt);
}

OSErr FSGetForkSize(SInt16 forkRefNum, SInt64* forkSize)
{
    OpenFork* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    if (!forkSize)
        return paramErr;
    UInt64 length = 0;
    if (OSErr err = ForkLength(*fork, length); err != noErr)
        return err;
    *forkSize = SInt64(length);
    return noErr;
}

// The new length is given like a position: fsFromLEOF with -10 cuts a 100-byte fork to 90. Growing
// adds zeros. A resource fork changes in memory only, until a flush or close.
OSErr FSSetForkSize(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset)
{
    OpenFork* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    if (!fork->canWrite)
        return wrPermErr;
    SInt64 length = 0;
    if (OSErr err = Position(*fork, positionMode, positionOffset, length); err != noErr)
        return err;
    if (fork->kind == ForkKind::Resource) {
        if (UInt64(length) > FileSystemBridge::kMaxResourceForkSize)
            return dskFulErr;
        fork->resource.resize(size_t(length));
        fork->resourceChanged = true;
    } else if (::ftruncate(fork->fd, off_t(length)) != 0) {
        return AtomicFile::ErrorFromErrno(errno);
    }
    // The mark may not lie past the new end: at 80 with a new length of 50 it becomes 50, while at
    // 30 it stays.
    fork->mark = std::min<UInt64>(fork->mark, UInt64(length));
    return noErr;
}

OSErr FSGetForkPosition(SInt16 forkRefNum, SInt64* position)
{
    OpenFork* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    if (!position)
        return paramErr;
    *position = SInt64(fork->mark);
    return noErr;
}

// Going past the end moves the mark all the same: asking for 120 in a 100-byte fork sets it to 100
// and returns eofErr. A position before the start gives posErr and leaves the mark where it was.
OSErr FSSetForkPosition(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset)
{
    OpenFork* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    SInt64 position = 0;
    if (OSErr err = Position(*fork, positionMode, positionOffset, position); err != noErr)
        return err;
    UInt64 length = 0;
    if (OSErr err = ForkLength(*fork, length); err != noErr)
        return err;
    if (UInt64(position) > length) {
        fork->mark = length;
        return eofErr;
    }
    fork->mark = UInt64(position);
    return noErr;
}

// The entry and number go even when writing back fails, so a second close cannot save the changes.
// A caller who must know beforehand can use PBFlushFileSync, which keeps the fork open.
OSErr FSCloseFork(SInt16 forkRefNum)
{
    OpenFork* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    OSErr err = noErr;
    if (fork->kind == ForkKind::Resource) {
        if (fork->resourceChanged)
            err = FileSystemBridge::ReplaceFork(fork->path, ForkKind::Resource, fork->resource);
    } else if (fork->replacement) {
        fork->replacement.reset(); // never committed: it goes, and the target stays as it was
    } else if (::close(fork->fd) != 0) {
        err = ioErr;
    }
    Forks().erase(forkRefNum);
    FileSystemBridge::FreeRefNum(forkRefNum);
    return err;
}

OSErr FSpOpenReplacement(const FSSpec* target, SInt16* refNum)
{
    if (!target || !refNum)
        return paramErr;
    std::string path;
    if (OSErr err = FileSystemBridge::PathForSpec(*target, path); err != noErr)
        return err;
    auto writer = std::make_unique<AtomicFile::Writer>();
    if (OSErr err = FileCatalog::OpenReplacement(path, *writer); err != noErr)
        return err;
    const SInt16 number = FileSystemBridge::NewRefNum();
    if (number == 0)
        return tmfoErr;
    OpenFork fork;
    fork.kind = ForkKind::Data;
    fork.canWrite = true;
    // Descriptor() is read before the move, which leaves writer null.
    fork.fd = writer->Descriptor();
    fork.replacement = std::move(writer);
    fork.replaces = path;
    Forks().emplace(number, std::move(fork));
    *refNum = number;
    return noErr;
}

// Uses up a replacement's number whatever the result, so after a failure the caller starts again
// with FSpOpenReplacement. An ordinary fork is refused with paramErr and stays open.
OSErr FSCommitReplacement(SInt16 refNum)
{
    OpenFork* fork = FindFork(refNum);
    if (!fork)
        return rfNumErr;
    if (!fork->replacement)
        return paramErr;
    // Taken out before the entry is erased, since fork dangles afterwards. writer now owns the new
    // file, and an early return drops it.
    const std::unique_ptr<AtomicFile::Writer> writer = std::move(fork->replacement);
    const std::string target = fork->replaces;
    const OSErr writeError = fork->writeError;
    Forks().erase(refNum);
    FileSystemBridge::FreeRefNum(refNum);
    // A write that failed (a full disk) never lets a cut file replace a whole one.
    if (writeError != noErr)
        return writeError;
    return FileCatalog::CommitReplacement(*writer, target);
}

OSErr FSRead(SInt16 refNum, long* count, void* buffer)
{
    if (!count || *count < 0)
        return paramErr;
    ByteCount done = 0;
    // One call moves at most 2,147,483,647 bytes; a larger request is cut to that, and *count then
    // tells how much was really read.
    const OSErr err = FSReadFork(refNum, fsAtMark, 0, ByteCount(std::min<long>(*count, 0x7FFFFFFF)), buffer, &done);
    if (err == noErr || err == eofErr)
        *count = long(done);
    return err;
}

OSErr FSWrite(SInt16 refNum, long* count, const void* buffer)
{
    if (!count || *count < 0)
        return paramErr;
    ByteCount done = 0;
    // Unlike in FSRead, the count goes back after every result of the transfer, being 0 when
    // nothing was written.
    const OSErr err = FSWriteFork(refNum, fsAtMark, 0, ByteCount(std::min<long>(*count, 0x7FFFFFFF)), buffer, &done);
    *count = long(done);
    return err;
}

OSErr GetFPos(SInt16 refNum, long* filePos)
{
    SInt64 position = 0;
    if (OSErr err = FSGetForkPosition(refNum, &position); err != noErr)
        return err;
    if (filePos)
        *filePos = long(position);
    return noErr;
}

OSErr SetFPos(SInt16 refNum, SInt16 posMode, long posOff)
{
    return FSSetForkPosition(refNum, UInt16(posMode), posOff);
}

OSErr GetEOF(SInt16 refNum, long* logEOF)
{
    SInt64 size = 0;
    if (OSErr err = FSGetForkSize(refNum, &size); err != noErr)
        return err;
    if (logEOF)
        *logEOF = long(size);
    return noErr;
}

OSErr SetEOF(SInt16 refNum, long logEOF)
{
    if (logEOF < 0)
        return posErr;
    return FSSetForkSize(refNum, fsFromStart, logEOF);
}

OSErr FSClose(SInt16 refNum)
{
    return FSCloseFork(refNum);
}

OSErr PBReadSync(ParmBlkPtr pb)
{
    return TransferSync(pb, FSReadFork);
}

OSErr PBWriteSync(ParmBlkPtr pb)
{
    return TransferSync(pb, FSWriteFork);
}

// A data fork is synced to the disk and a resource fork written into the companion; both stay
// open. For a replacement this syncs the new file but does not commit it.
OSErr PBFlushFileSync(ParmBlkPtr pb)
{
    if (!pb)
        return paramErr;
    OpenFork* fork = FindFork(pb->ioRefNum);
    if (!fork)
        return pb->ioResult = rfNumErr;
    OSErr err = noErr;
    if (fork->kind == ForkKind::Data) {
        if (fork->canWrite && ::fsync(fork->fd) != 0)
            err = ioErr;
    } else if (fork->resourceChanged) {
        // After a failure resourceChanged stays set, so the next flush or the close tries again.
        err = FileSystemBridge::ReplaceFork(fork->path, ForkKind::Resource, fork->resource);
        if (err == noErr)
            fork->resourceChanged = false;
    }
    return pb->ioResult = err;
}

OSErr PBHOpenSync(HParmBlkPtr pb)
{
    return OpenBlockFork(pb, ForkKind::Data);
}

OSErr PBHOpenDFSync(HParmBlkPtr pb)
{
    return PBHOpenSync(pb);
}

OSErr PBHOpenRFSync(HParmBlkPtr pb)
{
    return OpenBlockFork(pb, ForkKind::Resource);
}
