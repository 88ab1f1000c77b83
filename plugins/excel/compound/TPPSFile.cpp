/*
 * Opens a compound file and turns its sector chains into a directory and byte buffers. The
 * constructor's steps build on each other: the header gives the sector size and count, the FAT
 * lets chains be followed, and the mini table, directory and mini stream are then read through it.
 * The mini stream also needs the root entry that the directory step finds. After construction the
 * tables no longer change: searches walk the directory in memory, while stream reads go back to
 * the file for large entries and to the loaded mini stream for small ones. Damage found on the way
 * is thrown as an OSErr code.
 */
#include "plugins/excel/compound/TPPSFile.h"

#include "foundation/TUnicode.h"
#include "toolbox/files/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

namespace {

constexpr UInt8 kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr UInt32 kEndOfChain = 0xFFFFFFFE;
// Larger numbers are marks, such as end of chain or free, and not sectors. The file's sector count
// is capped here so that no mark can pass a check against it.
constexpr UInt32 kLastRegularSector = 0xFFFFFFFA;
constexpr UInt32 kMiniSectorSize = 64;
constexpr UInt32 kMiniStreamCutoff = 4096;
constexpr UInt32 kEntrySize = 128;
// The slots end exactly with the header: 76 + 109 * 4 = 512, so slot 108 is the last of the 128
// words in mHeader.
constexpr size_t kHeaderSlots = 109;

// Header words (byte offset / 4).
constexpr size_t kFATSectorCount = 44 / 4;
constexpr size_t kFirstDirectorySector = 48 / 4;
constexpr size_t kFirstMiniTableSector = 60 / 4;
constexpr size_t kFirstDIFATSector = 68 / 4;
constexpr size_t kFirstFATSlot = 76 / 4;

UInt32 GetLE32(const UInt8* p)
{
    // Built byte by byte, so the result depends neither on the machine's byte order nor on
    // alignment. The casts come before the shifts because a byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return UInt32(p[0]) | UInt32(p[1]) << 8 | UInt32(p[2]) << 16 | UInt32(p[3]) << 24;
}

UInt16 GetLE16(const UInt8* p)
{
    return UInt16(p[0] | p[1] << 8);
}

void AppendWords(const UInt8* bytes, size_t byteCount, std::vector<UInt32>& out)
{
    for (size_t i = 0; i + 4 <= byteCount; i += 4)
        out.push_back(GetLE32(bytes + i));
}

} // namespace

TPPSFile::TPPSFile(std::unique_ptr<LStream> data) : mData(std::move(data))
{
    if (!mData)
        Throw_(paramErr);
    // A negative length counts as an empty file, for which the first header read throws eofErr.
    const SInt32 length = mData->GetLength();
    mFileLength = length > 0 ? UInt64(length) : 0;
    ReadHeader();
    LoadFAT();
    LoadMiniTable();
    LoadDirectory();
    LoadMiniStream();
}

TPPSFile::~TPPSFile() = default;

void TPPSFile::ReadAt(UInt64 offset, void* buffer, size_t count, bool padAtEnd) const
{
    // Testing the offset first keeps the unsigned subtraction from wrapping. With a file of 1000
    // bytes, 512 bytes asked at offset 512 give 488 from the file and, with padAtEnd, 24 zeros.
    size_t available = offset < mFileLength ? size_t(std::min<UInt64>(count, mFileLength - offset)) : 0;
    if (available < count) {
        if (!padAtEnd)
            Throw_(eofErr);
        std::memset(static_cast<UInt8*>(buffer) + available, 0, count - available);
    }
    if (available == 0)
        return;
    // The marker is shared by all reads, const methods included, so each read sets it anew. Both
    // casts fit because offset and count lie within a length that came from an SInt32.
    mData->SetMarker(SInt32(offset), streamFrom_Start);
    mData->ReadBlock(buffer, SInt32(available));
}

void TPPSFile::ReadHeader()
{
    UInt8 bytes[512];
    // Only the signature is read at first, so a short file of another kind is reported as not a
    // compound file instead of failing with eofErr on the full header.
    ReadAt(0, bytes, sizeof kSignature, false);
    if (std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        Throw_(kPPSNotCompoundFile);
    if (mFileLength < sizeof bytes)
        Throw_(kPPSNotCompoundFile);
    ReadAt(0, bytes, sizeof bytes, false);
    for (size_t i = 0; i < 128; ++i)
        mHeader[i] = GetLE32(bytes + 4 * i);
    // Version 4 files use 4096-byte sectors; every other value means 512.
    if (GetLE16(bytes + 30) == 12) {
        mSectorShift = 12;
        mSectorSize = 4096;
    }
    // The header fills sector -1, so sector n starts at (n + 1) sectors.
    const UInt64 body = mFileLength > mSectorSize ? mFileLength - mSectorSize : 0;
    // Rounds up so that a partial last sector counts. A file of 1600 bytes with 512-byte sectors
    // has a body of 1088 bytes, hence 3 sectors, the last holding 64 bytes.
    mFileSectors = UInt32(std::min<UInt64>((body + mSectorSize - 1) >> mSectorShift, kLastRegularSector));
}

// Works in two passes: it gathers the numbers of the sectors that hold the table, then reads those
// sectors in that order. The order matters, because the position of a word in mFAT is the number
// of the sector whose successor it gives.
void TPPSFile::LoadFAT()
{
    // The count comes from the file, so it is checked before it sizes the reserve below.
    const UInt32 declared = mHeader[kFATSectorCount];
    if (declared > mFileSectors)
        Throw_(kPPSChainDamaged);
    std::vector<UInt32> fatSectors;
    fatSectors.reserve(declared);
    for (size_t i = 0; i < kHeaderSlots && fatSectors.size() < declared; ++i)
        fatSectors.push_back(mHeader[kFirstFATSlot + i]);

    // Large files list further FAT sectors in the extension (DIFAT) chain: each
    // of its sectors holds sector numbers and, last, the next sector's number.
    const UInt32 perSector = mSectorSize / 4 - 1;
    std::vector<UInt8> sector(mSectorSize);
    UInt32 next = mHeader[kFirstDIFATSector];
    std::vector<bool> seen;
    // Ends when enough numbers are gathered or when the link is a mark. With 512-byte sectors each
    // round adds up to 127 numbers, and word 127 is the link.
    while (fatSectors.size() < declared && next <= kLastRegularSector) {
        if (seen.empty())
            seen.resize(mFileSectors);
        // A sector met twice means the extension chain loops and would list the same FAT sectors
        // again.
        if (next >= mFileSectors || seen[next])
            Throw_(kPPSChainDamaged);
        seen[next] = true;
        ReadAt((UInt64(next) + 1) << mSectorShift, sector.data(), mSectorSize, true);
        for (UInt32 i = 0; i < perSector && fatSectors.size() < declared; ++i)
            fatSectors.push_back(GetLE32(sector.data() + 4 * i));
        next = GetLE32(sector.data() + 4 * perSector);
    }

    mFAT.reserve(size_t(fatSectors.size()) * (mSectorSize / 4));
    for (const UInt32 number : fatSectors) {
        // Writers fill unused slots with free marks: the table ends there.
        if (number > kLastRegularSector)
            break;
        if (number >= mFileSectors)
            Throw_(kPPSChainDamaged);
        ReadAt((UInt64(number) + 1) << mSectorShift, sector.data(), mSectorSize, true);
        AppendWords(sector.data(), mSectorSize, mFAT);
    }
}

std::vector<UInt32> TPPSFile::Chain(UInt32 start, const std::vector<UInt32>& table, UInt32 limit, OSErr damaged) const
{
    // A chain may only name sectors the file (or the mini stream) holds, each
    // once at most: a longer one loops.
    limit = UInt32(std::min<size_t>(limit, table.size()));
    std::vector<UInt32> chain;
    for (UInt32 at = start; at != kEndOfChain;) {
        // Since limit is at most the table's size, this check also guards the lookup below. With a
        // limit of 4, the loop 2, 3, 2, 3 is stopped at the fifth step. Free and other marks
        // exceed the limit and throw as well; a start equal to the end mark gives an empty chain.
        if (at >= limit || chain.size() >= limit)
            Throw_(damaged);
        chain.push_back(at);
        at = table[at];
    }
    return chain;
}

void TPPSFile::ReadSectors(const std::vector<UInt32>& sectors, UInt8* out, size_t byteCount) const
{
    size_t done = 0;
    for (size_t i = 0; i < sectors.size() && done < byteCount;) {
        size_t run = 1;
        // Neighbouring sectors are joined into one read. For sectors 5, 6, 7, 20 of 512 bytes, the
        // first read takes 1536 bytes at offset 3072 and the second takes sector 20 alone.
        while (i + run < sectors.size() && sectors[i + run] == sectors[i] + run)
            ++run;
        // The last run is cut to the space left in out. If the chain holds less than byteCount,
        // the rest of out stays untouched, so callers size it from the chain.
        const size_t count = std::min(byteCount - done, run << mSectorShift);
        ReadAt((UInt64(sectors[i]) + 1) << mSectorShift, out + done, count, true);
        done += count;
        i += run;
    }
}

void TPPSFile::LoadMiniTable()
{
    // The mini table is itself stored in regular sectors, so its chain runs through the FAT.
    // Without one, mMiniTable stays empty and reading a non-empty small stream throws
    // kPPSMiniChainDamaged.
    const UInt32 start = mHeader[kFirstMiniTableSector];
    if (start > kLastRegularSector) // no mini table
        return;
    const std::vector<UInt32> sectors = Chain(start, mFAT, mFileSectors, kPPSMiniChainDamaged);
    std::vector<UInt8> bytes(sectors.size() << mSectorShift);
    ReadSectors(sectors, bytes.data(), bytes.size());
    mMiniTable.reserve(bytes.size() / 4);
    AppendWords(bytes.data(), bytes.size(), mMiniTable);
}

void TPPSFile::LoadDirectory()
{
    const UInt32 start = mHeader[kFirstDirectorySector];
    if (start == kEndOfChain)
        Throw_(kPPSDirectoryEmpty);
    const std::vector<UInt32> sectors = Chain(start, mFAT, mFileSectors, kPPSDirectoryDamaged);
    std::vector<UInt8> bytes(sectors.size() << mSectorShift);
    ReadSectors(sectors, bytes.data(), bytes.size());

    TUnicode toRoman(0, 2); // Mac Roman, as the names are looked up
    const size_t count = bytes.size() / kEntrySize;
    // Unused entries are kept too, because the left, right and child links are positions in this
    // array.
    mDirectory.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const UInt8* raw = bytes.data() + i * kEntrySize;
        PPS_BLOCK& entry = mDirectory[i];
        // The length counts the terminating zero; a longer one than the field is cut.
        const size_t units = std::min<size_t>(GetLE16(raw + 64) / 2, 32);
        size_t length = 0;
        // The name has room for 32 characters and the terminator, and 32 units of two bytes end
        // just before the length field at byte 64.
        for (; length < units && length < sizeof entry.name - 1; ++length) {
            const UInt16 unit = GetLE16(raw + 2 * length);
            if (unit == 0)
                break;
            if (unit < 32)
                entry.name[length] = char(unit + 97);
            else if (unit < 128)
                entry.name[length] = char(unit);
            else
                entry.name[length] = char(toRoman.Translate(unit));
        }
        entry.name[length] = 0;
        entry.type = raw[66];
        entry.left = GetLE32(raw + 68);
        entry.right = GetLE32(raw + 72);
        entry.child = GetLE32(raw + 76);
        entry.firstSector = GetLE32(raw + 116);
        entry.size = GetLE32(raw + 120);
        if (entry.type == kPPSRoot)
            mRoot = SInt32(i);
    }
    // Later code indexes the directory with mRoot unchecked and relies on this test.
    if (mRoot < 0)
        Throw_(kPPSNoRoot);
}

void TPPSFile::LoadMiniStream()
{
    const PPS_BLOCK& root = mDirectory[size_t(mRoot)];
    if (root.size == 0 || root.firstSector == kEndOfChain)
        return;
    const std::vector<UInt32> sectors = Chain(root.firstSector, mFAT, mFileSectors, kPPSChainDamaged);
    // The root's size may promise more than its chain holds, so the smaller one counts. If 100
    // bytes are held, the buffer becomes 128 bytes, and the last 28 stay zero.
    const size_t held = std::min<size_t>(root.size, sectors.size() << mSectorShift);
    // Whole mini sectors, so every one that is named can be copied.
    mMiniStream.resize((held + kMiniSectorSize - 1) / kMiniSectorSize * kMiniSectorSize);
    ReadSectors(sectors, mMiniStream.data(), held);
}

LargeBlock::FillBytes TPPSFile::ReadStream(const PPS_BLOCK& entry, size_t limit) const
{
    // Every byte is written below (the file's partial last sector padded), so none is zeroed first.
    LargeBlock::FillBytes bytes;
    if (entry.size == 0 || entry.firstSector == kEndOfChain)
        return bytes;
    // The root entry goes through the FAT whatever its size, because its bytes are the mini stream
    // itself.
    if (entry.size >= kMiniStreamCutoff || entry.type == kPPSRoot) {
        const std::vector<UInt32> sectors = Chain(entry.firstSector, mFAT, mFileSectors, kPPSChainDamaged);
        // A size of 5000 with a chain of eight 512-byte sectors gives 4096 bytes. The whole chain
        // is checked even when limit asks for only its beginning.
        bytes.resize(std::min({size_t(entry.size), sectors.size() << mSectorShift, limit}));
        ReadSectors(sectors, bytes.data(), bytes.size());
        return bytes;
    }
    // The limit is the number of whole mini sectors loaded, so each number in the chain can be
    // copied below without another check.
    const std::vector<UInt32> sectors = Chain(entry.firstSector, mMiniTable, UInt32(mMiniStream.size() / kMiniSectorSize), kPPSMiniChainDamaged);
    bytes.resize(std::min({size_t(entry.size), sectors.size() * kMiniSectorSize, limit}));
    size_t done = 0;
    for (const UInt32 sector : sectors) {
        if (done >= bytes.size())
            break;
        const size_t at = size_t(sector) * kMiniSectorSize;
        // The last piece is shortened: 150 bytes are copied as 64, 64 and 22.
        const size_t count = std::min<size_t>(kMiniSectorSize, bytes.size() - done);
        std::memcpy(bytes.data() + done, mMiniStream.data() + at, count);
        done += count;
    }
    return bytes;
}

std::vector<UInt32> TPPSFile::Children(UInt32 storage, std::vector<bool>& visited) const
{
    // The children form a binary tree through the sibling links; walk it in
    // order with a stack, each entry at most once, so that a damaged tree
    // with loops still ends.
    std::vector<UInt32> children;
    std::vector<UInt32> pending;
    UInt32 at = mDirectory[storage].child;
    while (true) {
        // Entries are marked when pushed, and visited belongs to the caller, so one already
        // reached from another storage is not listed again. A link outside the directory, such as
        // kPPSNone, ends the branch. If the child is B with left A and right C, B and A are pushed
        // and the result is A, B, C.
        while (at < mDirectory.size() && !visited[at]) {
            visited[at] = true;
            pending.push_back(at);
            at = mDirectory[at].left;
        }
        if (pending.empty())
            break;
        const UInt32 entry = pending.back();
        pending.pop_back();
        children.push_back(entry);
        at = mDirectory[entry].right;
    }
    return children;
}

// Searches breadth first: the children of a storage are compared before any of their own children.
// The name must match exactly, case included. The result points into mDirectory, so it is valid
// only while this object lives.
const PPS_BLOCK* TPPSFile::Search(SInt32 start, const char* name) const
{
    if (!name)
        return nullptr;
    const UInt32 first = start < 0 ? UInt32(mRoot) : UInt32(start);
    if (first >= mDirectory.size())
        return nullptr;
    if (std::strcmp(mDirectory[first].name, name) == 0)
        return &mDirectory[first];
    std::vector<bool> visited(mDirectory.size());
    // Marked in advance, so a damaged link back to the start cannot queue it again.
    visited[first] = true;
    std::deque<UInt32> storages {first};
    while (!storages.empty()) {
        const UInt32 storage = storages.front();
        storages.pop_front();
        if (mDirectory[storage].type == kPPSStream)
            continue;
        for (const UInt32 child : Children(storage, visited)) {
            if (std::strcmp(mDirectory[child].name, name) == 0)
                return &mDirectory[child];
            storages.push_back(child);
        }
    }
    return nullptr;
}

SInt32 TPPSFile::Root(SInt32 start, const char* name) const
{
    if (!name)
        return mRoot;
    const PPS_BLOCK* entry = Search(start, name);
    if (!entry || entry->type == kPPSStream || entry->child >= mDirectory.size())
        return -1;
    // This is the top of the sibling tree, not necessarily the first entry in tree order; its left
    // link may lead to earlier ones.
    return SInt32(entry->child);
}

bool TPPSFile::Find(SInt32 start, const char* name) const
{
    return Search(start, name) != nullptr;
}

std::string TPPSFile::Verbose(SInt32 index, SInt32 depth) const
{
    std::string listing;
    if (index < 0 || UInt32(index) >= mDirectory.size())
        return listing;
    std::vector<bool> visited(mDirectory.size());
    visited[size_t(index)] = true;
    // Entries with their depth, children right after their storage.
    std::vector<std::pair<UInt32, SInt32>> pending {{UInt32(index), depth}};
    while (!pending.empty()) {
        const auto [entry, level] = pending.back();
        pending.pop_back();
        const PPS_BLOCK& block = mDirectory[entry];
        char line[96];
        if (block.type == kPPSStream)
            std::snprintf(line, sizeof line, "FILE %02x %5u %s\n", unsigned(entry), unsigned(block.size), block.name);
        else
            std::snprintf(line, sizeof line, "DIR  %02x %s\n", unsigned(entry), block.name);
        listing.append(size_t(std::max<SInt32>(level, 0)) * 4, ' ');
        listing += line;
        if (block.type != kPPSStream) {
            const std::vector<UInt32> children = Children(entry, visited);
            // Pushed in reverse, because the last one pushed is taken first; the listing then
            // follows tree order.
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.emplace_back(*child, level + 1);
        }
    }
    return listing;
}

TPPSStream::TPPSStream(const TPPSFile& file, SInt32 start, const char* name)
{
    const PPS_BLOCK* entry = file.Search(start, name);
    if (!entry)
        Throw_(err_NilPointer);
    // The bytes are held here, so they stay usable after the file object is gone.
    mBytes = file.ReadStream(*entry);
}
