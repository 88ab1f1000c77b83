/*
 * Reads, edits in memory and writes the "._" companion of a file. Load fetches the companion's
 * bytes and hands them to Parse, which checks the header and table before copying the entries into
 * mEntries; Find, Set and Remove work on that list, and Store writes what Serialize builds from
 * it. CompanionSlot bypasses the list and judges what stands at the path from its header and table
 * alone. Both routes end in TableIsSound, so they apply the same rules.
 */
#include "toolbox/files/AppleDouble.h"

#include "toolbox/BigEndian.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kHeaderSize = 26;
constexpr size_t kDescriptorSize = 12;

// The header and entry table, held in the first `held` bytes, of a file of
// fileSize bytes: every entry inside the file, together no more than it holds.
bool TableIsSound(const UInt8* data, size_t held, size_t fileSize)
{
    if (held < kHeaderSize || GetBigU32(data) != AppleDouble::kMagic || GetBigU32(data + 4) != AppleDouble::kVersion)
        return false;
    const size_t count = GetBigU16(data + 24);
    // Dividing the room keeps the descriptor reads below within held: 50 bytes leave 24 after the
    // header, so a count of 2 passes and 3 is refused.
    if (count > (held - kHeaderSize) / kDescriptorSize)
        return false;
    size_t totalLength = 0;
    for (size_t i = 0; i < count; ++i) {
        const UInt8* descriptor = data + kHeaderSize + i * kDescriptorSize;
        const size_t offset = GetBigU32(descriptor + 4);
        const size_t length = GetBigU32(descriptor + 8);
        // The offset is tested first so the subtraction cannot wrap. In a 100-byte file, offset 90
        // with length 10 passes and length 11 does not.
        if (offset > fileSize || length > fileSize - offset)
            return false;
        // Entries may not overlap into more bytes than the file holds (each one is copied).
        totalLength += length;
        if (GetBigU32(descriptor) == 0 || totalLength > fileSize)
            return false;
    }
    return true;
}

bool ReadExactly(int fd, UInt8* buffer, size_t count, off_t offset)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, buffer + done, count - done, offset + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before count bytes came, for instance because it shrank after
        // its size was taken.
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}

bool IsSoundCompanion(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const size_t fileSize = size_t(info.st_size);
    std::vector<UInt8> table(kHeaderSize);
    if (fileSize < kHeaderSize || !ReadExactly(fd, table.data(), kHeaderSize, 0))
        return false;
    const size_t count = GetBigU16(table.data() + 24);
    // Checked against the file size before the table is sized, so a count the file cannot hold
    // costs no allocation or read.
    if (count > (fileSize - kHeaderSize) / kDescriptorSize)
        return false;
    table.resize(kHeaderSize + count * kDescriptorSize);
    if (!ReadExactly(fd, table.data() + kHeaderSize, count * kDescriptorSize, kHeaderSize))
        return false;
    return TableIsSound(table.data(), table.size(), fileSize);
}

} // namespace

std::string AppleDouble::CompanionPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "._" + path;
    return path.substr(0, slash + 1) + "._" + path.substr(slash + 1);
}

AppleDouble::Slot AppleDouble::CompanionSlot(const std::string& path)
{
    const std::string companion = CompanionPath(path);
    struct stat info;
    // lstat looks at a link itself, so a dangling link does not pass for an empty slot. An error
    // other than ENOENT leaves the contents unknown, hence Foreign.
    if (::lstat(companion.c_str(), &info) != 0)
        return errno == ENOENT ? Slot::Empty : Slot::Foreign;
    // Non-blocking: a FIFO or device here must not stop the caller.
    const int fd = ::open(companion.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Slot::Foreign;
    const bool sound = IsSoundCompanion(fd);
    ::close(fd);
    return sound ? Slot::Companion : Slot::Foreign;
}

bool AppleDouble::Parse(const UInt8* data, size_t size)
{
    if (!TableIsSound(data, size, size))
        return false;
    const size_t count = GetBigU16(data + 24);
    std::vector<Entry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const UInt8* descriptor = data + kHeaderSize + i * kDescriptorSize;
        const size_t offset = GetBigU32(descriptor + 4);
        const size_t length = GetBigU32(descriptor + 8);
        entries.push_back({GetBigU32(descriptor), std::vector<UInt8>(data + offset, data + offset + length)});
    }
    // Swapped in only once the whole list is built, so refused bytes leave the earlier entries as
    // they were.
    mEntries.swap(entries);
    return true;
}

OSErr AppleDouble::Load(const std::string& path)
{
    std::vector<UInt8> bytes;
    const OSErr err = AtomicFile::ReadAll(CompanionPath(path), kMaxSize, bytes);
    if (err == fnfErr) {
        // Entries from an earlier Load or Set must not pass for those of a file without a
        // companion.
        mEntries.clear();
        return noErr;
    }
    if (err != noErr)
        return err;
    return Parse(bytes.data(), bytes.size()) ? noErr : ioErr;
}

OSErr AppleDouble::Store(const std::string& path) const
{
    return AtomicFile::ReplaceAll(CompanionPath(path), Serialize());
}

std::vector<UInt8> AppleDouble::Serialize() const
{
    // Mac systems put the resource fork last so it can grow in place; do the same.
    std::vector<const Entry*> order;
    for (const Entry& entry : mEntries)
        order.push_back(&entry);
    // Only the pointers move, so mEntries keeps its order; ids 2, 9, 4 are written as 9, 4, 2.
    std::stable_partition(order.begin(), order.end(),
                          [](const Entry* entry) { return entry->id != kResourceFork; });
    size_t total = kHeaderSize + order.size() * kDescriptorSize;
    for (const Entry* entry : order)
        total += entry->bytes.size();
    std::vector<UInt8> out(kHeaderSize + order.size() * kDescriptorSize, 0);
    out.reserve(total);
    PutBigU32(out.data(), kMagic);
    PutBigU32(out.data() + 4, kVersion);
    PutBigU16(out.data() + 24, UInt16(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        UInt8* descriptor = out.data() + kHeaderSize + i * kDescriptorSize;
        PutBigU32(descriptor, order[i]->id);
        // The current size is where this entry's bytes will land, so it must be taken before the
        // insert. Two entries of 32 and 100 bytes get offsets 50 (26 + 2 * 12) and 82.
        PutBigU32(descriptor + 4, UInt32(out.size()));
        PutBigU32(descriptor + 8, UInt32(order[i]->bytes.size()));
        out.insert(out.end(), order[i]->bytes.begin(), order[i]->bytes.end());
    }
    return out;
}

// The pointer reaches into mEntries, so don't keep it across Set, Remove, Parse or Load. Parse
// accepts repeated ids; the first one wins here and in Set, while Remove drops them all.
const std::vector<UInt8>* AppleDouble::Find(UInt32 id) const
{
    for (const Entry& entry : mEntries) {
        if (entry.id == id)
            return &entry.bytes;
    }
    return nullptr;
}

void AppleDouble::Set(UInt32 id, std::vector<UInt8> bytes)
{
    for (Entry& entry : mEntries) {
        if (entry.id == id) {
            entry.bytes.swap(bytes);
            return;
        }
    }
    mEntries.push_back({id, std::move(bytes)});
}

void AppleDouble::Remove(UInt32 id)
{
    std::erase_if(mEntries, [id](const Entry& entry) { return entry.id == id; });
}
