/*
 * Builds Excel files in memory, byte by byte, from the inside out. LE writes little-endian fields,
 * Biff frames them as records, and Workbook and Workbook5 join a globals part and the sheets into
 * one stream, filling in each sheet's position once it is known. CompoundFile packs named streams
 * into an OLE compound file, with its allocation tables, directory and header. Positions depend on
 * the order of writing throughout, so a step moved in these functions changes the numbers that
 * later steps store.
 */
#include "plugins/excel/tests/support/ExTestFiles.h"

#include <cstring>

namespace extest {

// Keeps the low 8 bits, so 300 is written as 44.
LE& LE::U8(UInt32 value)
{
    mBytes.push_back(UInt8(value));
    return *this;
}

// Low byte first: 0x1234 becomes 34 12. Higher bits are dropped.
LE& LE::U16(UInt32 value)
{
    mBytes.push_back(UInt8(value));
    mBytes.push_back(UInt8(value >> 8));
    return *this;
}

LE& LE::U32(UInt32 value)
{
    U16(value & 0xFFFF);
    return U16(value >> 16);
}

// The bits are copied with memcpy, as a pointer cast would break the aliasing rules. The low half
// goes first, so 1.0 ends in F0 3F.
LE& LE::F64(double value)
{
    UInt64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(UInt32(bits));
    return U32(UInt32(bits >> 32));
}

LE& LE::Raw(const Bytes& bytes)
{
    mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
    return *this;
}

LE& LE::Raw(const std::string& bytes)
{
    mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
    return *this;
}

// Writes the units alone; a count or flag byte is up to the caller.
LE& LE::Utf16(const std::u16string& text)
{
    for (const char16_t unit : text)
        U16(unit);
    return *this;
}

// Overwrites in place and never grows the vector, so both bytes must exist already.
void PutLE16(Bytes& bytes, size_t at, UInt32 value)
{
    bytes[at] = UInt8(value);
    bytes[at + 1] = UInt8(value >> 8);
}

void PutLE32(Bytes& bytes, size_t at, UInt32 value)
{
    PutLE16(bytes, at, value & 0xFFFF);
    PutLE16(bytes, at + 2, value >> 16);
}

UInt32 GetLE32At(const Bytes& bytes, size_t at)
{
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would
    // reach the sign bit.
    return UInt32(bytes[at]) | UInt32(bytes[at + 1]) << 8 | UInt32(bytes[at + 2]) << 16 | UInt32(bytes[at + 3]) << 24;
}

// A record is its id, the data length and the data, so the header takes 4 bytes. The length field
// has 16 bits and long data is not split here, so the data must fit.
Biff& Biff::Record(UInt16 id, const Bytes& data)
{
    LE header;
    header.U16(id).U16(UInt32(data.size()));
    mBytes.insert(mBytes.end(), header.Get().begin(), header.Get().end());
    mBytes.insert(mBytes.end(), data.begin(), data.end());
    return *this;
}

Biff& Biff::Bof(UInt16 type, UInt16 version, UInt16 build)
{
    LE data;
    data.U16(version).U16(type).U16(build).U16(1997);
    // BIFF8 has two more 32-bit fields here, which makes the data 16 bytes instead of 8.
    if (version == 0x0600)
        data.U32(0).U32(0x0106);
    return Record(0x0809, data);
}

Biff& Biff::Eof()
{
    return Record(0x000A, {});
}

// The count is one byte, so the text can have at most 255 units. The flag byte chooses 8 or 16
// bits for the whole text; narrow keeps the low byte of each unit. u"Ab" narrow gives 02 00 41 62.
Bytes ShortString(const std::u16string& text, bool wide)
{
    LE out;
    out.U8(UInt32(text.size())).U8(wide ? 1 : 0);
    for (const char16_t unit : text)
        wide ? out.U16(unit) : out.U8(unit);
    return out;
}

// Like ShortString but with a 16-bit count: u"Ab" wide gives 02 00 01 41 00 62 00.
Bytes LongString(const std::u16string& text, bool wide)
{
    LE out;
    out.U16(UInt32(text.size())).U8(wide ? 1 : 0);
    for (const char16_t unit : text)
        wide ? out.U16(unit) : out.U8(unit);
    return out;
}

// The sheet records in the globals need stream positions that are unknown until the globals are
// complete, so they are written as 0 and patched afterwards.
Bytes Workbook(const std::vector<SheetSpec>& sheets, const std::vector<std::pair<UInt16, Bytes>>& extraGlobals)
{
    Biff globals;
    globals.Bof(0x0005);
    globals.Record(0x0042, LE().U16(1200)); // CODEPAGE
    // Arial 10 as font 0, a bold font 1 and a red font 2.
    const Bytes arial = LE().U16(200).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(0).U8(0).U8(0).Raw(ShortString(u"Arial"));
    globals.Record(0x0031, arial);
    globals.Record(0x0031, LE().U16(200).U16(0).U16(0x7FFF).U16(700).U16(0).U8(0).U8(0).U8(0).U8(0).Raw(ShortString(u"Arial")));
    globals.Record(0x0031, LE().U16(240).U16(2).U16(10).U16(400).U16(0).U8(1).U8(0).U8(0).U8(0).Raw(ShortString(u"Times")));
    // This is font 3. BIFF leaves out font index 4, so the first font in extraGlobals is number 5.
    globals.Record(0x0031, arial);
    for (int i = 0; i < 15; ++i) // style XFs 0 to 14, parent none
        globals.Record(0x00E0, LE().U16(0).U16(0).U16(0xFFF5).U16(0x20).U16(0).U16(0).U16(0).U32(0).U16(0x20C0));
    // The cell format, number 15, with style 0 as its parent. The first XF in extraGlobals is
    // therefore number 16.
    globals.Record(0x00E0, LE().U16(0).U16(0).U16(0x0001).U16(0x20).U16(0).U16(0).U16(0).U32(0).U16(0x20C0));
    for (const auto& [id, data] : extraGlobals)
        globals.Record(id, data);
    std::vector<size_t> patches;
    for (const SheetSpec& sheet : sheets) {
        bool wide = false;
        // One unit above 0xFF makes the whole name wide, since a single flag covers the string.
        for (const char16_t unit : sheet.name)
            wide = wide || unit > 0xFF;
        // Taken before the record is added: the position field is the first of its data, right
        // after the 4-byte header.
        patches.push_back(globals.Size() + 4);
        globals.Record(0x0085, LE().U32(0).U16(0).Raw(ShortString(sheet.name, wide)));
    }
    globals.Eof();
    Bytes stream = globals.Get();
    for (size_t i = 0; i < sheets.size(); ++i) {
        // The sheet starts where the stream ends now, so this must come before the insert. After
        // 900 bytes of globals the first sheet is at 900; with no records of its own it takes 20 +
        // 4 bytes, and the next is at 924.
        PutLE32(stream, patches[i], UInt32(stream.size()));
        Biff sheet;
        sheet.Bof(sheets[i].type);
        for (const auto& [id, data] : sheets[i].records)
            sheet.Record(id, data);
        sheet.Eof();
        stream.insert(stream.end(), sheet.Get().begin(), sheet.Get().end());
    }
    return stream;
}

// The BIFF5 form has a length byte before the name but no flag byte, as its text is 8-bit. Heights
// are in twentieths of a point, so 200 is 10 points.
Bytes Font5(UInt16 height, UInt16 options, UInt16 color, UInt16 weight, const std::string& name)
{
    return LE().U16(height).U16(options).U16(color).U16(weight).U16(0).U8(0).U8(0).U8(0).U8(0)
        .U8(UInt32(name.size())).Raw(name);
}

// The same two passes as Workbook, with BIFF5 records and 8-bit names that are written as given.
Bytes Workbook5(const std::vector<Sheet5Spec>& sheets, UInt16 codePage,
    const std::vector<std::pair<UInt16, Bytes>>& extraGlobals)
{
    Biff globals;
    globals.Bof(0x0005, 0x0500);
    // A code page of 0 leaves the record out altogether.
    if (codePage)
        globals.Record(0x0042, LE().U16(codePage));
    globals.Record(0x0031, Font5(200, 0, 0x7FFF, 400, "Arial"));
    globals.Record(0x0031, Font5(200, 0, 0x7FFF, 700, "Arial"));
    globals.Record(0x0031, Font5(240, 0, 10, 400, "Symbol"));
    globals.Record(0x0031, Font5(200, 0, 0x7FFF, 400, "Arial"));
    // Style XFs 0 to 14 (parent none, every group), cell XF 15 (no group of its own).
    for (int i = 0; i < 15; ++i)
        globals.Record(0x00E0, LE().U16(0).U16(0).U16(0xFFF5).U16(0x0020).U32(0x000020C0).U32(0));
    // Number 15 again, so sheet records can use the same format index in both kinds of workbook.
    globals.Record(0x00E0, LE().U16(0).U16(0).U16(0x0001).U16(0x0020).U32(0x000020C0).U32(0));
    for (const auto& [id, data] : extraGlobals)
        globals.Record(id, data);
    std::vector<size_t> patches;
    for (const Sheet5Spec& sheet : sheets) {
        // The position field again follows the 4-byte record header.
        patches.push_back(globals.Size() + 4);
        globals.Record(0x0085, LE().U32(0).U16(0).U8(UInt32(sheet.name.size())).Raw(sheet.name));
    }
    globals.Eof();
    Bytes stream = globals.Get();
    for (size_t i = 0; i < sheets.size(); ++i) {
        PutLE32(stream, patches[i], UInt32(stream.size()));
        Biff sheet;
        sheet.Bof(sheets[i].type, 0x0500);
        for (const auto& [id, data] : sheets[i].records)
            sheet.Record(id, data);
        sheet.Eof();
        stream.insert(stream.end(), sheet.Get().begin(), sheet.Get().end());
    }
    return stream;
}

namespace {

// Special values of the allocation table: end of a chain, a free sector, a sector of the table
// itself and a sector of its extension list. kFree also stands for "no entry" in directory links.
constexpr UInt32 kEnd = 0xFFFFFFFE;
constexpr UInt32 kFree = 0xFFFFFFFF;
constexpr UInt32 kFATMark = 0xFFFFFFFD;
constexpr UInt32 kDIFATMark = 0xFFFFFFFC;

// data and fat run in parallel: fat[n] is the successor of sector n, so both must grow together.
struct Sectors {
    std::vector<Bytes> data;
    std::vector<UInt32> fat;

    // Puts the content into consecutive sectors and returns the first number. 1100 bytes in an
    // empty file take sectors 0 to 2, with the chain 1, 2, kEnd. Empty content takes no sector and
    // gives kEnd.
    UInt32 Allocate(const Bytes& content)
    {
        if (content.empty())
            return kEnd;
        const UInt32 first = UInt32(data.size());
        for (size_t at = 0; at < content.size(); at += 512) {
            Bytes sector(512, 0);
            std::memcpy(sector.data(), content.data() + at, std::min<size_t>(512, content.size() - at));
            data.push_back(sector);
            fat.push_back(UInt32(data.size()));
        }
        fat.back() = kEnd;
        return first;
    }
};

struct Entry {
    std::string name;
    UInt8 type;
    UInt32 child = kFree;
    UInt32 right = kFree;
    UInt32 start = kEnd;
    UInt32 size = 0;
};

// A directory entry is 128 bytes, the first 64 of them for the name in UTF-16 with its terminator,
// which limits names to 31 characters.
Bytes DirectoryEntry(const Entry& entry)
{
    Bytes bytes(128, 0);
    for (size_t i = 0; i < entry.name.size() && i < 31; ++i)
        PutLE16(bytes, 2 * i, UInt8(entry.name[i]));
    // The length is in bytes and counts the terminator: "Sub" gives 8.
    PutLE16(bytes, 64, UInt32(entry.name.empty() ? 0 : (entry.name.size() + 1) * 2));
    bytes[66] = entry.type;
    // Marks the node black in the directory's red-black tree. The left link below is always empty,
    // so siblings form a plain list to the right.
    bytes[67] = 1;
    PutLE32(bytes, 68, kFree);
    PutLE32(bytes, 72, entry.right);
    PutLE32(bytes, 76, entry.child);
    PutLE32(bytes, 116, entry.start);
    PutLE32(bytes, 120, entry.size);
    return bytes;
}

} // namespace

// Sectors are numbered in this order: large streams, mini stream, mini table, directory,
// allocation table, extension list. The header has no number, so sector n starts at byte 512 * (n
// + 1).
Bytes CompoundFile(const std::vector<StreamSpec>& streams, CompoundLayout* layout, const CompoundOptions& options)
{
    Sectors sectors;
    Bytes mini;
    std::vector<UInt32> miniFAT;
    std::vector<Entry> entries(1);
    entries[0] = {"Root Entry", 5};
    CompoundLayout local;

    // Adds the streams under the given parent and returns the index of the last one, or kFree for
    // an empty list, so that the caller can link a further sibling.
    auto addStreams = [&](const std::vector<StreamSpec>& list, UInt32 parent) {
        UInt32 previous = kFree;
        for (const StreamSpec& stream : list) {
            Entry entry {stream.name, 2};
            entry.size = UInt32(stream.bytes.size());
            // From 4096 bytes on a stream gets sectors of its own; a smaller one goes to the mini
            // stream. The limit must agree with the one in the header. An empty stream keeps kEnd
            // as its start.
            if (stream.bytes.size() >= 4096) {
                entry.start = sectors.Allocate(stream.bytes);
            } else if (!stream.bytes.empty()) {
                // Pieces are padded to 64 bytes, so this division is exact. With 128 bytes there
                // already, a 100-byte stream starts at mini sector 2 and its chain is 3, kEnd.
                entry.start = UInt32(mini.size() / 64);
                for (size_t at = 0; at < stream.bytes.size(); at += 64) {
                    Bytes piece(64, 0);
                    std::memcpy(piece.data(), stream.bytes.data() + at, std::min<size_t>(64, stream.bytes.size() - at));
                    mini.insert(mini.end(), piece.begin(), piece.end());
                    miniFAT.push_back(UInt32(mini.size() / 64));
                }
                miniFAT.back() = kEnd;
            }
            // For a small stream this is a mini sector number, not a sector of the file.
            local.streamStart.push_back(entry.start);
            const UInt32 index = UInt32(entries.size());
            entries.push_back(entry);
            if (previous == kFree)
                entries[parent].child = index;
            else
                entries[previous].right = index;
            previous = index;
        }
        return previous;
    };
    UInt32 last = addStreams(streams, 0);
    if (!options.storage.empty()) {
        const UInt32 storage = UInt32(entries.size());
        entries.push_back({"Sub", 1});
        if (last == kFree)
            entries[0].child = storage;
        else
            entries[last].right = storage;
        addStreams(options.storage, storage);
    }

    // The root entry holds the mini stream's size and start, so this waits until the nested
    // streams are in too, and must precede the directory.
    entries[0].size = UInt32(mini.size());
    entries[0].start = sectors.Allocate(mini);
    if (!miniFAT.empty()) {
        LE table;
        for (const UInt32 next : miniFAT)
            table.U32(next);
        local.miniTableSector = sectors.Allocate(table);
    }
    LE directory;
    for (const Entry& entry : entries)
        directory.Raw(DirectoryEntry(entry));
    local.directorySector = sectors.Allocate(directory);

    // FAT and extension sectors go last; each FAT sector covers 128 sectors.
    const UInt32 data = UInt32(sectors.data.size());
    // The table has to cover its own sectors and those of the extension list, so the counts are
    // repeated until they settle. With 127 data sectors one table sector is enough (128 in total);
    // with 128 the total is 129, which needs two, and 130 still fits.
    UInt32 fatCount = 1;
    UInt32 difatCount = 0;
    while (true) {
        const UInt32 total = data + fatCount + options.extraFATSectors + difatCount;
        const UInt32 neededFAT = (total + 127) / 128;
        const UInt32 all = neededFAT + options.extraFATSectors;
        // The header lists 109 table sectors and each extension sector 127 more: 110 need one, 237
        // need two.
        const UInt32 neededDIFAT = all > 109 ? (all - 109 + 126) / 127 : 0;
        if (neededFAT == fatCount && neededDIFAT == difatCount)
            break;
        fatCount = neededFAT;
        difatCount = neededDIFAT;
    }
    const UInt32 allFAT = fatCount + options.extraFATSectors;
    std::vector<UInt32> fat = sectors.fat;
    for (UInt32 i = 0; i < allFAT; ++i) {
        // The table has one entry per sector so far, so its size is the number of the next sector.
        local.fatSectors.push_back(UInt32(fat.size()));
        fat.push_back(kFATMark);
    }
    for (UInt32 i = 0; i < difatCount; ++i) {
        local.difatSectors.push_back(UInt32(fat.size()));
        fat.push_back(kDIFATMark);
    }
    // Fills up the last table sector, and the extra ones, with free entries.
    fat.resize(size_t(allFAT) * 128, kFree);

    Bytes header(512, 0);
    const UInt8 signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), signature, 8);
    PutLE16(header, 24, 0x3E);
    PutLE16(header, 26, 3);
    PutLE16(header, 28, 0xFFFE);
    // Sizes as powers of two: 2^9 = 512 for sectors, and 2^6 = 64 for mini sectors in the next
    // field.
    PutLE16(header, 30, 9);
    PutLE16(header, 32, 6);
    PutLE32(header, 44, allFAT);
    PutLE32(header, 48, local.directorySector);
    PutLE32(header, 56, 4096);
    PutLE32(header, 60, local.miniTableSector);
    PutLE32(header, 64, UInt32((miniFAT.size() * 4 + 511) / 512));
    PutLE32(header, 68, difatCount ? local.difatSectors[0] : kEnd);
    PutLE32(header, 72, difatCount);
    // 109 numbers from byte 76 on fill the header exactly to 512.
    for (UInt32 i = 0; i < 109; ++i)
        PutLE32(header, 76 + 4 * i, i < allFAT ? local.fatSectors[i] : kFree);

    Bytes file = header;
    for (const Bytes& sector : sectors.data)
        file.insert(file.end(), sector.begin(), sector.end());
    for (UInt32 i = 0; i < allFAT; ++i) {
        LE words;
        for (UInt32 j = 0; j < 128; ++j)
            words.U32(fat[size_t(i) * 128 + j]);
        file.insert(file.end(), words.Get().begin(), words.Get().end());
    }
    // Goes on after the numbers already in the header. The last word of each extension sector
    // links to the next, or ends the chain.
    UInt32 listed = std::min<UInt32>(allFAT, 109);
    for (UInt32 i = 0; i < difatCount; ++i) {
        LE words;
        for (UInt32 j = 0; j < 127; ++j)
            words.U32(listed < allFAT ? local.fatSectors[listed++] : kFree);
        words.U32(i + 1 < difatCount ? local.difatSectors[i + 1] : kEnd);
        file.insert(file.end(), words.Get().begin(), words.Get().end());
    }
    if (layout)
        *layout = local;
    return file;
}

} // namespace extest
