// A compound file (the structured storage of Office documents) opened
// read-only: its allocation tables and directory are loaded once, entries
// are found by name and a stream's bytes are gathered into memory.
// Every sector number, chain, directory index and size is checked against
// what the file holds. See MS-CFB.
#pragma once

#include "framework/core/LStream.h"
#include "toolbox/memory/LargeBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Codes of a file that is not a compound file or whose structure is damaged.
constexpr OSErr kPPSNotCompoundFile = -15000;  // the signature is missing or the header is unusable
constexpr OSErr kPPSMiniChainDamaged = -14999; // the mini table's chain, or a mini-stream chain
constexpr OSErr kPPSChainDamaged = -14998;     // the FAT, its extension chain or a stream's chain
constexpr OSErr kPPSDirectoryDamaged = -14997; // the directory's chain
constexpr OSErr kPPSDirectoryEmpty = -14996;
constexpr OSErr kPPSNoRoot = -14995;

// One directory entry; the name as 8-bit text (control characters 1 to 31
// become the byte + 97, so "\5SummaryInformation" reads "fSummaryInformation").
struct PPS_BLOCK {
    char name[33];
    UInt8 type; // kPPSStorage, kPPSStream, kPPSRoot; 0 unused
    UInt32 left;
    UInt32 right;
    UInt32 child;
    UInt32 firstSector;
    UInt32 size; // low 32 bits
};

constexpr UInt8 kPPSStorage = 1;
constexpr UInt8 kPPSStream = 2;
constexpr UInt8 kPPSRoot = 5;
constexpr UInt32 kPPSNone = 0xFFFFFFFF;

class TPPSFile {
public:
    // Reads the header, tables and directory from the file's data (kept open,
    // owned). Throws one of the kPPS codes, the stream's read error or memFullErr.
    explicit TPPSFile(std::unique_ptr<LStream> data);
    ~TPPSFile();
    TPPSFile(const TPPSFile&) = delete;
    TPPSFile& operator=(const TPPSFile&) = delete;

    // With a null name, the root entry's index. Otherwise the first child of
    // the storage found by Search, or -1 (also for a stream).
    SInt32 Root(SInt32 start = -1, const char* name = nullptr) const;
    bool Find(SInt32 start, const char* name) const;
    // The entry of that name at or below start, the shallowest first (a stream
    // of the top storage wins over one of an embedded object); null when none.
    const PPS_BLOCK* Search(SInt32 start, const char* name) const;

    // The bytes of a stream entry, at most limit of them: from the mini stream
    // below 4096 bytes, from sectors otherwise. A chain that ends early gives
    // the bytes it holds.
    LargeBlock::FillBytes ReadStream(const PPS_BLOCK& entry, size_t limit = SIZE_MAX) const;

    // A listing of the tree from that entry (one line per entry), for diagnostics.
    std::string Verbose(SInt32 index, SInt32 depth) const;

    UInt32 GetEntryCount() const { return UInt32(mDirectory.size()); }
    const PPS_BLOCK* GetEntry(UInt32 index) const { return index < mDirectory.size() ? &mDirectory[index] : nullptr; }

private:
    void ReadHeader();
    void LoadFAT();
    void LoadMiniTable();
    void LoadDirectory();
    void LoadMiniStream();

    // The chain from start through the table, checked: every index below limit
    // and inside the table, no special value inside, no more links than limit.
    std::vector<UInt32> Chain(UInt32 start, const std::vector<UInt32>& table, UInt32 limit, OSErr damaged) const;
    // Sector bytes into out, contiguous runs read at once; the file's partial
    // last sector is padded with zeros.
    void ReadSectors(const std::vector<UInt32>& sectors, UInt8* out, size_t byteCount) const;
    void ReadAt(UInt64 offset, void* buffer, size_t count, bool padAtEnd) const;
    // The children of a storage in tree order, each entry once.
    std::vector<UInt32> Children(UInt32 storage, std::vector<bool>& visited) const;

    std::unique_ptr<LStream> mData;
    UInt64 mFileLength = 0;
    UInt32 mSectorShift = 9;
    UInt32 mSectorSize = 512;
    UInt32 mFileSectors = 0; // sectors the file holds, a partial last one included
    UInt32 mHeader[128] = {}; // the first 512 bytes as little-endian words
    std::vector<UInt32> mFAT;
    std::vector<UInt32> mMiniTable;
    std::vector<PPS_BLOCK> mDirectory;
    std::vector<UInt8> mMiniStream;
    SInt32 mRoot = -1;
};

// A stream of a compound file, copied into memory.
class TPPSStream {
public:
    // The stream of that name at or below the entry start; throws 'nilP' when none.
    TPPSStream(const TPPSFile& file, SInt32 start, const char* name);
    const LargeBlock::FillBytes& GetBytes() const { return mBytes; }
    LargeBlock::FillBytes& GetBytes() { return mBytes; }

private:
    LargeBlock::FillBytes mBytes;
};
