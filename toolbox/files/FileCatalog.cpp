/*
 * Does the catalog work of the File Manager on disk paths: it converts Mac dates and Finder
 * records, reads and lists items, and creates, deletes, renames and replaces them. What is known
 * of an item comes from two places, the file system and its AppleDouble companion ("._" and its
 * name), which ReadNodeInfo merges. Creating, renaming and replacing follow one order: check the
 * names and the companion's slot, change the item, and only then move or remove the companion, so
 * that a refused or failed change leaves the companions as they were. A file of the user's own at
 * a companion's name (Slot::Foreign) is neither overwritten nor removed.
 */
#include "toolbox/files/FileCatalog.h"

#include "toolbox/BigEndian.h"
#include "toolbox/files/AppleDouble.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/NameConversion.h"
#include "toolbox/files/NodeTable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileCatalog {
namespace {

constexpr SInt64 kMacEpochOffset = 2082844800; // 1904-01-01 to 1970-01-01
constexpr SInt64 kAppleDoubleEpochOffset = 946684800; // 2000-01-01 to 1970-01-01
constexpr size_t kMaxMacName = 63;
// Keeps a made-up name short: 20 characters, "#", up to 8 hex digits and an extension of up to 5
// bytes give at most 34, well within kMaxMacName.
constexpr size_t kMangledStem = 20;

bool IsCompanionName(const std::string& leaf)
{
    // "._" alone is not a companion's name, since no item name follows the prefix.
    return leaf.size() > 2 && leaf[0] == '.' && leaf[1] == '_';
}

// A name the File Manager makes: never a companion's (for a file), and short
// enough that the item's own companion, "._" and the name, fits beside it.
static_assert(kFSMaxNewNameBytes + 2 == NAME_MAX, "a new item's companion must fit beside it");
OSErr CheckNewName(const std::string& path, bool isFile)
{
    const std::string leaf = NodeTable::LeafOf(path);
    // With NAME_MAX at 255 the limit is 253 bytes: a name of 253 passes, one of 254 is refused.
    // Only files are refused a "._" name; a folder may have one.
    if ((isFile && IsCompanionName(leaf)) || leaf.size() > kFSMaxNewNameBytes)
        return bdNamErr;
    return noErr;
}

// After an item moved from `from` to `to`: its companion follows; without one,
// a stale companion left at `to` must not lend the item its type. Whatever is
// not a sound companion stays as it is.
void CarryCompanion(const std::string& from, AppleDouble::Slot fromSlot, const std::string& to,
                    AppleDouble::Slot toSlot)
{
    const std::string toCompanion = AppleDouble::CompanionPath(to);
    // The rename replaces a companion already at the new name, so nothing is left to remove there.
    // When it fails, control falls through and the stale companion at the new name still goes.
    // Both slots are those the caller read before the item moved.
    if (fromSlot == AppleDouble::Slot::Companion
        && ::rename(AppleDouble::CompanionPath(from).c_str(), toCompanion.c_str()) == 0)
        return;
    if (toSlot == AppleDouble::Slot::Companion)
        ::unlink(toCompanion.c_str());
}

// The companion of `from` can go to `to` unless `to`'s companion name holds the user's own file.
OSErr CheckCompanionCanMove(AppleDouble::Slot fromSlot, AppleDouble::Slot toSlot)
{
    return fromSlot == AppleDouble::Slot::Companion && toSlot == AppleDouble::Slot::Foreign ? dupFNErr : noErr;
}

// Seconds east of UTC in the local zone at that moment, daylight saving included; 0 when the time
// cannot be converted.
SInt64 LocalOffset(SInt64 unixSeconds)
{
    const time_t t = time_t(unixSeconds);
    struct tm local;
    if (!localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}

} // namespace

// Classic Mac dates count local seconds from 1904. The offset is looked up with the local reading
// taken as if it were UTC, because the true instant is not known yet. One hour east of UTC,
// 2082848400 gives approx 3600, and less the offset of 3600 that is Unix time 0.
SInt64 UnixFromMacLocal(UInt32 seconds)
{
    const SInt64 approx = SInt64(seconds) - kMacEpochOffset;
    return approx - LocalOffset(approx);
}

UInt32 MacLocalFromUnix(SInt64 seconds)
{
    const SInt64 mac = seconds + LocalOffset(seconds) + kMacEpochOffset;
    // Clamped rather than wrapped: an unsigned 32-bit count from 1904 ends in February 2040, and a
    // later date would otherwise come out near 1904.
    return mac < 0 ? 0 : mac > SInt64(0xFFFFFFFF) ? 0xFFFFFFFF : UInt32(mac);
}

// The 48-bit count of seconds from 1904 is split into its upper 16 and lower 32 bits, with no
// local offset. Unix time 2212122496 is 4294967296 from 1904, so highSeconds is 1 and lowSeconds
// 0. Dates before 1904 become 0.
UTCDateTime UTCFromUnix(SInt64 seconds)
{
    SInt64 mac = seconds + kMacEpochOffset;
    if (mac < 0)
        mac = 0;
    UTCDateTime date;
    date.highSeconds = UInt16(UInt64(mac) >> 32);
    date.lowSeconds = UInt32(mac);
    date.fraction = 0;
    return date;
}

// The inverse of UTCFromUnix for dates from 1904 on; the fraction of a second is dropped.
SInt64 UnixFromUTC(const UTCDateTime& date)
{
    return SInt64((UInt64(date.highSeconds) << 32) | date.lowSeconds) - kMacEpochOffset;
}

// Reads the 16 big-endian bytes field by field, so neither the host's byte order nor the struct's
// padding matters. A point is stored with v before h. EncodeFInfo must keep the same offsets.
FInfo DecodeFInfo(const UInt8* b)
{
    FInfo info;
    info.fdType = GetBigU32(b);
    info.fdCreator = GetBigU32(b + 4);
    info.fdFlags = GetBigU16(b + 8);
    info.fdLocation.v = SInt16(GetBigU16(b + 10));
    info.fdLocation.h = SInt16(GetBigU16(b + 12));
    info.fdFldr = SInt16(GetBigU16(b + 14));
    return info;
}

void EncodeFInfo(const FInfo& info, UInt8* b)
{
    PutBigU32(b, info.fdType);
    PutBigU32(b + 4, info.fdCreator);
    PutBigU16(b + 8, info.fdFlags);
    PutBigU16(b + 10, UInt16(info.fdLocation.v));
    PutBigU16(b + 12, UInt16(info.fdLocation.h));
    PutBigU16(b + 14, UInt16(info.fdFldr));
}

// The 16 bytes of extended information: the script and flags are single bytes at 8 and 9, between
// the 16-bit fields and the 32-bit fdPutAway at 12.
FXInfo DecodeFXInfo(const UInt8* b)
{
    FXInfo info;
    info.fdIconID = SInt16(GetBigU16(b));
    for (int i = 0; i < 3; ++i)
        info.fdReserved[i] = SInt16(GetBigU16(b + 2 + 2 * i));
    info.fdScript = SInt8(b[8]);
    info.fdXFlags = SInt8(b[9]);
    info.fdComment = SInt16(GetBigU16(b + 10));
    info.fdPutAway = SInt32(GetBigU32(b + 12));
    return info;
}

void EncodeFXInfo(const FXInfo& info, UInt8* b)
{
    PutBigU16(b, UInt16(info.fdIconID));
    for (int i = 0; i < 3; ++i)
        PutBigU16(b + 2 + 2 * i, UInt16(info.fdReserved[i]));
    b[8] = UInt8(info.fdScript);
    b[9] = UInt8(info.fdXFlags);
    PutBigU16(b + 10, UInt16(info.fdComment));
    PutBigU32(b + 12, UInt32(info.fdPutAway));
}

// The folder's counterpart of DecodeFInfo, also 16 bytes: the window rectangle takes the first 8,
// in the order top, left, bottom, right, where a file has its type and creator.
DInfo DecodeDInfo(const UInt8* b)
{
    DInfo info;
    info.frRect.top = SInt16(GetBigU16(b));
    info.frRect.left = SInt16(GetBigU16(b + 2));
    info.frRect.bottom = SInt16(GetBigU16(b + 4));
    info.frRect.right = SInt16(GetBigU16(b + 6));
    info.frFlags = GetBigU16(b + 8);
    info.frLocation.v = SInt16(GetBigU16(b + 10));
    info.frLocation.h = SInt16(GetBigU16(b + 12));
    info.frView = SInt16(GetBigU16(b + 14));
    return info;
}

void EncodeDInfo(const DInfo& info, UInt8* b)
{
    PutBigU16(b, UInt16(info.frRect.top));
    PutBigU16(b + 2, UInt16(info.frRect.left));
    PutBigU16(b + 4, UInt16(info.frRect.bottom));
    PutBigU16(b + 6, UInt16(info.frRect.right));
    PutBigU16(b + 8, info.frFlags);
    PutBigU16(b + 10, UInt16(info.frLocation.v));
    PutBigU16(b + 12, UInt16(info.frLocation.h));
    PutBigU16(b + 14, UInt16(info.frView));
}

// Accepts a single path component only, so joining it to a folder cannot lead elsewhere. The 255
// bytes are what a name on disk may have; names for new items are held to the shorter limit of
// CheckNewName.
bool IsValidLeaf(const std::string& leaf)
{
    return !leaf.empty() && leaf != "." && leaf != ".." && leaf.size() <= 255
        && leaf.find('/') == std::string::npos && leaf.find('\0') == std::string::npos;
}

// Builds the answer in a local and assigns it at the end, so info is untouched on failure.
// Symbolic links are followed here, unlike in DeleteItem and RenameItem, which look at the link
// itself.
OSErr ReadNodeInfo(const std::string& path, NodeInfo& info)
{
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    NodeInfo result;
    result.isDirectory = S_ISDIR(sx.stx_mode);
    result.dataSize = result.isDirectory ? 0 : sx.stx_size;
    result.modifyTime = sx.stx_mtime.tv_sec;
    result.accessTime = sx.stx_atime.tv_sec;
    // Without a birth time from the file system, the modification time stands in until a
    // companion's dates say otherwise.
    result.createTime = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    result.mode = sx.stx_mode;
    result.owner = sx.stx_uid;
    result.group = sx.stx_gid;
    if (!result.isDirectory)
        PutBigU32(result.finderBytes, kUnknownType), PutBigU32(result.finderBytes + 4, kUnknownType);

    // A damaged companion reads as none; writes refuse it, so it is never overwritten.
    AppleDouble companion;
    if (companion.Load(path) == noErr) {
        if (const auto* finder = companion.Find(AppleDouble::kFinderInfo)) {
            // Cleared first, so that an entry shorter than finderBytes leaves zeros behind it and
            // not the unknown type set above.
            std::fill(std::begin(result.finderBytes), std::end(result.finderBytes), 0);
            std::copy_n(finder->begin(), std::min(finder->size(), sizeof(result.finderBytes)), result.finderBytes);
        }
        if (const auto* fork = companion.Find(AppleDouble::kResourceFork))
            result.rsrcSize = fork->size();
        // The entry holds four signed 32-bit dates counted from 2000: creation at 0, modification
        // at 4, backup at 8, access at 12. A stored 60 is one minute into 2000, and -60 one minute
        // before it. Only creation and backup are taken; modification and access stay as the file
        // system tells them.
        if (const auto* dates = companion.Find(AppleDouble::kFileDates); dates && dates->size() >= 16) {
            result.createTime = SInt64(SInt32(GetBigU32(dates->data()))) + kAppleDoubleEpochOffset;
            result.backupTime = SInt64(SInt32(GetBigU32(dates->data() + 8))) + kAppleDoubleEpochOffset;
        }
    }
    info = result;
    return noErr;
}

OSErr ListFolder(const std::string& path, std::vector<std::string>& leaves)
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return errno == ENOTDIR ? errFSNotAFolder : AtomicFile::ErrorFromErrno(errno);
    std::vector<std::string> names;
    while (const struct dirent* entry = ::readdir(dir)) {
        const std::string leaf = entry->d_name;
        if (leaf == "." || leaf == "..")
            continue;
        // For "._a" the slot of "a" is asked, so the name is hidden only when it really is a
        // companion. A user's own file that merely starts with "._" stays in the list.
        if (IsCompanionName(leaf)
            && AppleDouble::CompanionSlot(NodeTable::Join(path, leaf.substr(2))) == AppleDouble::Slot::Companion)
            continue;
        names.push_back(leaf);
    }
    ::closedir(dir);
    // readdir gives no fixed order; sorting by bytes makes the list the same from call to call
    // while the folder is unchanged.
    std::sort(names.begin(), names.end());
    leaves.swap(names);
    return noErr;
}

// Gives the name itself when it converts to Mac Roman and fits in 63 bytes, and otherwise builds
// one from a stem, the node id and the extension. Seventy letters "a" followed by ".txt", with
// node id 26, become twenty "a" and "#1A.txt".
std::string MacLeafName(const std::string& path)
{
    const std::string leaf = NodeTable::LeafOf(path);
    std::string macName;
    if (FileNames::DiskToMacRoman(leaf, macName) && !macName.empty() && macName.size() <= kMaxMacName)
        return macName;

    // Too long or not Mac Roman: a short name that carries the node id, which
    // the name resolution maps back to the item (as Mac systems do for HFS+ names).
    std::string stem, extension;
    const size_t dot = leaf.rfind('.');
    // The 5 bytes include the dot: ".jpeg" is kept as an extension, ".xhtml" is not. A dot at the
    // very start marks a hidden file and begins no extension.
    if (dot != std::string::npos && dot > 0 && leaf.size() - dot <= 5)
        extension = leaf.substr(dot);
    for (char c : leaf.substr(0, leaf.size() - extension.size())) {
        if (stem.size() == kMangledStem)
            break;
        // Only printable ASCII goes into the stem. ':' separates Mac path components and '#'
        // introduces the id, so both are left out. The stem may end up empty; the id still
        // identifies the item.
        if (c > 0x20 && c < 0x7F && c != ':' && c != '#')
            stem += c;
    }
    for (char c : extension) {
        if (c < 0x20 || c >= 0x7F) {
            extension.clear();
            break;
        }
    }
    char id[16];
    std::snprintf(id, sizeof(id), "#%X", unsigned(NodeTable::IdForPath(path)));
    return stem + id + extension;
}

// Takes kFinderInfoSize bytes from finderBytes. Without a companion nothing is written and the
// answer is still noErr: no companion is made just to hold Finder information. A companion that
// does not load is refused and left as it is.
OSErr WriteFinderBytes(const std::string& path, const UInt8* finderBytes)
{
    if (AppleDouble::CompanionSlot(path) != AppleDouble::Slot::Companion)
        return noErr;
    AppleDouble companion;
    if (OSErr err = companion.Load(path); err != noErr)
        return err;
    std::vector<UInt8> entry(AppleDouble::kFinderInfoSize, 0);
    if (const auto* old = companion.Find(AppleDouble::kFinderInfo); old && old->size() > entry.size())
        entry = *old; // Mac systems append extended attributes to this entry; keep them
    std::copy_n(finderBytes, AppleDouble::kFinderInfoSize, entry.begin());
    companion.Set(AppleDouble::kFinderInfo, std::move(entry));
    return companion.Store(path);
}

// A null createTime or backupTime keeps the present value, which is why ReadNodeInfo comes first:
// all four dates are written again, with modification and access refreshed from the file system.
// As with WriteFinderBytes, an item without a companion gives noErr and nothing is stored.
OSErr WriteDates(const std::string& path, const SInt64* createTime, const SInt64* backupTime)
{
    if (AppleDouble::CompanionSlot(path) != AppleDouble::Slot::Companion)
        return noErr;
    NodeInfo info;
    if (OSErr err = ReadNodeInfo(path, info); err != noErr)
        return err;
    AppleDouble companion;
    if (OSErr err = companion.Load(path); err != noErr)
        return err;
    std::vector<UInt8> dates(16, 0);
    PutBigU32(dates.data(), UInt32(SInt32((createTime ? *createTime : info.createTime) - kAppleDoubleEpochOffset)));
    PutBigU32(dates.data() + 4, UInt32(SInt32(info.modifyTime - kAppleDoubleEpochOffset)));
    PutBigU32(dates.data() + 8, UInt32(SInt32((backupTime ? *backupTime : info.backupTime) - kAppleDoubleEpochOffset)));
    PutBigU32(dates.data() + 12, UInt32(SInt32(info.accessTime - kAppleDoubleEpochOffset)));
    companion.Set(AppleDouble::kFileDates, std::move(dates));
    return companion.Store(path);
}

OSErr WriteModifyTime(const std::string& path, SInt64 modifyTime)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time alone; without it the call would set that time to 1970.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(modifyTime);
    times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    return noErr;
}

OSErr CreateItem(const std::string& path, ItemKind kind)
{
    // Everything is checked before anything is made, so a refusal leaves nothing behind.
    if (OSErr err = CheckNewName(path, kind == ItemKind::File); err != noErr)
        return err;
    // Read before the item is made, but acted on only after: when the name is already taken, the
    // companion there belongs to the existing item and must stay.
    const AppleDouble::Slot slot = AppleDouble::CompanionSlot(path);
    if (kind == ItemKind::Folder) {
        if (::mkdir(path.c_str(), 0777) != 0)
            return AtomicFile::ErrorFromErrno(errno);
    } else {
        // O_EXCL makes the check and the creation one step, so an existing file is neither opened
        // nor emptied.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return AtomicFile::ErrorFromErrno(errno);
        ::close(fd);
    }
    // A stale companion of an earlier item of this name must not lend it a type.
    if (slot == AppleDouble::Slot::Companion)
        ::unlink(AppleDouble::CompanionPath(path).c_str());
    return noErr;
}

OSErr DeleteItem(const std::string& path)
{
    struct stat info;
    // lstat, so that a symbolic link is deleted itself and not judged by what it points to.
    if (::lstat(path.c_str(), &info) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    if (FileSystemBridge::IsItemOpen(path))
        return fBsyErr;
    if (S_ISDIR(info.st_mode)) {
        // rmdir refuses a folder that still holds entries, and the early return then keeps the
        // folder's companion too.
        if (::rmdir(path.c_str()) != 0)
            return AtomicFile::ErrorFromErrno(errno);
    } else if (::unlink(path.c_str()) != 0) {
        return AtomicFile::ErrorFromErrno(errno);
    }
    if (AppleDouble::CompanionSlot(path) == AppleDouble::Slot::Companion)
        ::unlink(AppleDouble::CompanionPath(path).c_str());
    return noErr;
}

OSErr RenameItem(const std::string& path, const std::string& newPath)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    // Comes after lstat, so that renaming a missing item to its own name is still an error.
    if (path == newPath)
        return noErr;
    if (OSErr err = CheckNewName(newPath, !S_ISDIR(info.st_mode)); err != noErr)
        return err;
    const AppleDouble::Slot oldSlot = AppleDouble::CompanionSlot(path);
    const AppleDouble::Slot newSlot = AppleDouble::CompanionSlot(newPath);
    // Must precede the rename: once the item had moved, its companion would have nowhere to go and
    // the item would lose its type and resource fork.
    if (OSErr err = CheckCompanionCanMove(oldSlot, newSlot); err != noErr)
        return err;
    // renameat2 with RENAME_NOREPLACE refuses an existing target without a race.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) != 0) {
        // EINVAL is how a file system says it does not know the flag; other errors, such as an
        // existing target, are final.
        if (errno != EINVAL)
            return AtomicFile::ErrorFromErrno(errno);
        // File systems without RENAME_NOREPLACE: check, then rename.
        if (::lstat(newPath.c_str(), &info) == 0)
            return dupFNErr;
        if (::rename(path.c_str(), newPath.c_str()) != 0)
            return AtomicFile::ErrorFromErrno(errno);
    }
    CarryCompanion(path, oldSlot, newPath, newSlot);
    // Told last, when the item is at its new path, and only after a rename that succeeded.
    FileSystemBridge::ItemRenamed(path, newPath);
    return noErr;
}

// Puts the file replacement at target, its own companion going with it. When it has none, the old
// companion at the target is removed, so the new contents do not keep the old file's type or
// resource fork. The checks use the path PlaceOf answers, the same one that is then replaced.
OSErr ReplaceFile(const std::string& replacement, const std::string& target)
{
    struct stat info;
    if (::stat(replacement.c_str(), &info) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    if (S_ISDIR(info.st_mode))
        return notAFileErr;
    std::string place;
    if (OSErr err = AtomicFile::PlaceOf(target, place); err != noErr)
        return err;
    if (OSErr err = CheckNewName(place, true); err != noErr)
        return err;
    const AppleDouble::Slot fromSlot = AppleDouble::CompanionSlot(replacement);
    const AppleDouble::Slot toSlot = AppleDouble::CompanionSlot(place);
    if (OSErr err = CheckCompanionCanMove(fromSlot, toSlot); err != noErr)
        return err;
    if (OSErr err = AtomicFile::ReplaceWith(replacement, place); err != noErr)
        return err;
    CarryCompanion(replacement, fromSlot, place, toSlot);
    return noErr;
}

// First half of a replacement written through a writer; CommitReplacement is the second. The name
// and the kind of item are checked here, before any data is written. A place with nothing at it
// passes.
OSErr OpenReplacement(const std::string& target, AtomicFile::Writer& writer)
{
    std::string place;
    if (OSErr err = AtomicFile::PlaceOf(target, place); err != noErr)
        return err;
    if (OSErr err = CheckNewName(place, true); err != noErr)
        return err;
    // Only a file is replaced: never a folder, nor a device or FIFO by a file of that name.
    struct stat info;
    if (::stat(place.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return notAFileErr;
    return writer.Open(place);
}

// Makes what was written to a writer from OpenReplacement the file at target. The old companion
// goes only after the commit succeeded: a failed one leaves the old file with its Finder
// information and resource fork.
OSErr CommitReplacement(AtomicFile::Writer& writer, const std::string& target)
{
    std::string place;
    if (OSErr err = AtomicFile::PlaceOf(target, place); err != noErr)
        return err;
    const AppleDouble::Slot slot = AppleDouble::CompanionSlot(place);
    if (OSErr err = writer.Commit(place, true); err != noErr)
        return err;
    if (slot == AppleDouble::Slot::Companion)
        ::unlink(AppleDouble::CompanionPath(place).c_str());
    return noErr;
}

} // namespace FileCatalog
