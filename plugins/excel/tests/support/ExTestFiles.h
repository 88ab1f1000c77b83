// Small compound files and BIFF streams built in tests.
#pragma once

#include "toolbox/MacTypes.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace extest {

typedef std::vector<UInt8> Bytes;

// Little-endian bytes, appended piece by piece.
class LE {
public:
    LE& U8(UInt32 value);
    LE& U16(UInt32 value);
    LE& U32(UInt32 value);
    LE& F64(double value);
    LE& Raw(const Bytes& bytes);
    LE& Raw(const std::string& bytes);
    // UTF-16 little-endian units of an ASCII or UTF-8 text.
    LE& Utf16(const std::u16string& text);
    operator const Bytes&() const { return mBytes; }
    const Bytes& Get() const { return mBytes; }

private:
    Bytes mBytes;
};

void PutLE16(Bytes& bytes, size_t at, UInt32 value);
void PutLE32(Bytes& bytes, size_t at, UInt32 value);
UInt32 GetLE32At(const Bytes& bytes, size_t at);

// A BIFF record stream.
class Biff {
public:
    Biff& Record(UInt16 id, const Bytes& data);
    // BOF of a BIFF8 (version 0x0600, 16 bytes) or BIFF5 (0x0500, 8 bytes) substream.
    Biff& Bof(UInt16 type, UInt16 version = 0x0600, UInt16 build = 8000);
    Biff& Eof();
    size_t Size() const { return mBytes.size(); }
    const Bytes& Get() const { return mBytes; }
    Bytes& Get() { return mBytes; }

private:
    Bytes mBytes;
};

// BIFF8 string bodies: ShortXLUnicodeString (count byte) and XLUnicodeString (count word).
Bytes ShortString(const std::u16string& text, bool wide = false);
Bytes LongString(const std::u16string& text, bool wide = false);

// The globals a workbook needs for its sheets: fonts, 16 XFs (15 style + 1
// cell), BOUNDSHEETs pointing at the substreams that follow, EOF. Each sheet's
// records (without BOF/EOF) are given; offsets are patched in.
struct SheetSpec {
    std::u16string name;
    std::vector<std::pair<UInt16, Bytes>> records;
    UInt16 type = 0x0010;
};
Bytes Workbook(const std::vector<SheetSpec>& sheets, const std::vector<std::pair<UInt16, Bytes>>& extraGlobals = {});

// The same for an Excel 5 workbook: 8-bit names and strings (bytes as given),
// BIFF5 FONT and 16-byte XF records; codePage 0 writes no CODEPAGE record.
struct Sheet5Spec {
    std::string name;
    std::vector<std::pair<UInt16, Bytes>> records;
    UInt16 type = 0x0010;
};
Bytes Workbook5(const std::vector<Sheet5Spec>& sheets, UInt16 codePage,
    const std::vector<std::pair<UInt16, Bytes>>& extraGlobals = {});
// A BIFF5 FONT record's data.
Bytes Font5(UInt16 height, UInt16 options, UInt16 color, UInt16 weight, const std::string& name);

// A compound file: streams directly below the root, optionally one storage
// holding more streams.
struct StreamSpec {
    std::string name; // may start with a control character (\5SummaryInformation)
    Bytes bytes;
};

struct CompoundLayout {
    UInt32 directorySector = 0;
    std::vector<UInt32> fatSectors;
    std::vector<UInt32> difatSectors;
    UInt32 miniTableSector = 0xFFFFFFFE;
    std::vector<UInt32> streamStart; // first sector (mini or regular) of each stream, in order
};

struct CompoundOptions {
    // Extra FAT sectors (marking nothing) so that the FAT has more than 109
    // sectors and needs the extension chain.
    UInt32 extraFATSectors = 0;
    // Streams placed in a storage "Sub" below the root.
    std::vector<StreamSpec> storage;
};

Bytes CompoundFile(const std::vector<StreamSpec>& streams, CompoundLayout* layout = nullptr,
    const CompoundOptions& options = {});

// Offset of sector n in a 512-byte-sector compound file.
inline size_t SectorOffset(UInt32 sector) { return (size_t(sector) + 1) * 512; }

} // namespace extest
