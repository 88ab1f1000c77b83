#include "plugins/appleworks/document/tests/CWAppleWorksFile.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace cwtest {

namespace {

using ByteList = std::vector<UInt8>;

void Set16(ByteList& bytes, size_t at, UInt16 value)
{
    bytes.at(at) = UInt8(value >> 8);
    bytes.at(at + 1) = UInt8(value);
}

void Set32(ByteList& bytes, size_t at, UInt32 value)
{
    Set16(bytes, at, UInt16(value >> 16));
    Set16(bytes, at + 2, UInt16(value));
}

void SetTag(ByteList& bytes, size_t at, const char* tag)
{
    std::memcpy(&bytes.at(at), tag, 4);
}

// The file as it grows.
struct Out {
    ByteList bytes;

    size_t Size() const { return bytes.size(); }
    void U8(UInt8 value) { bytes.push_back(value); }
    void U16(UInt16 value)
    {
        U8(UInt8(value >> 8));
        U8(UInt8(value));
    }
    void U32(UInt32 value)
    {
        U16(UInt16(value >> 16));
        U16(UInt16(value));
    }
    void Tag(const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }
    void Append(const ByteList& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
    // A block: its length, then its bytes; an empty block stands for an absent part.
    void Block(const ByteList& content)
    {
        U32(UInt32(content.size()));
        Append(content);
    }
    void Empty() { U32(0); }
};

// A tab: count, free-slot marker, spare, element size, extra header bytes, the value 1; the extra
// bytes start with the table's name where it has one, then come the elements.
ByteList Tab(UInt16 elementSize, UInt16 extra, const char* name, const std::vector<ByteList>& elements)
{
    ByteList tab(12 + extra);
    Set16(tab, 0, UInt16(elements.size()));
    Set16(tab, 2, 0xFFFF);
    Set16(tab, 6, elementSize);
    Set16(tab, 8, extra);
    Set16(tab, 10, 1);
    if (name && extra >= 4)
        SetTag(tab, 12, name);
    for (ByteList element : elements) {
        element.resize(elementSize);
        tab.insert(tab.end(), element.begin(), element.end());
    }
    return tab;
}

ByteList PascalString(const std::string& text, size_t field = 0)
{
    ByteList bytes(std::max(field, text.size() + 1));
    bytes[0] = UInt8(text.size());
    std::memcpy(bytes.data() + 1, text.data(), text.size());
    return bytes;
}

// A cell record: the length of what follows it, the type, flags 0, the style number, the data.
ByteList Cell(UInt8 type, UInt16 style, const ByteList& data)
{
    ByteList cell(6);
    Set16(cell, 0, UInt16(4 + data.size()));
    cell[2] = type;
    Set16(cell, 4, style);
    cell.insert(cell.end(), data.begin(), data.end());
    return cell;
}

ByteList TextCell(const std::string& text, UInt16 style)
{
    ByteList data = PascalString(text);
    if (text.size() % 2 == 0)
        data.push_back(0); // the data is padded to an even length
    return Cell(3, style, data);
}

// Chunk 0 of a column: rows 0 to 63, each cell at the offset its row's entry gives.
ByteList Chunk(const std::map<UInt16, ByteList>& cells)
{
    ByteList chunk(140);
    SetTag(chunk, 0, "CHNK");
    Set16(chunk, 4, UInt16(cells.size()));
    for (const auto& [row, cell] : cells) {
        Set16(chunk, 12 + 2 * row, UInt16(chunk.size()));
        chunk.insert(chunk.end(), cell.begin(), cell.end());
    }
    const size_t used = chunk.size();
    chunk.resize(1024);
    Set16(chunk, 6, 1024);
    Set16(chunk, 8, UInt16(1024 - used));
    Set16(chunk, 10, UInt16(1024 - used));
    return chunk;
}

// The Mac print record of a US Letter page at 72 dpi: version 3, the device's resolution and
// page, the paper around it.
ByteList PrintRecord()
{
    ByteList print(120);
    Set16(print, 0, 3);
    Set16(print, 4, 72);
    Set16(print, 6, 72);
    const SInt16 page[4] = {0, 0, 734, 576};
    const SInt16 paper[4] = {-30, -18, 762, 594};
    for (size_t i = 0; i < 4; ++i) {
        Set16(print, 8 + 2 * i, UInt16(page[i]));
        Set16(print, 16 + 2 * i, UInt16(paper[i]));
    }
    return print;
}

// White, black, red, green, blue, yellow, magenta, cyan: {red, green, blue} in 16 bits each,
// four bytes, a use count and two bytes.
ByteList Palette()
{
    const UInt16 colours[8][3] = {{0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}, {0xFFFF, 0, 0}, {0, 0xFFFF, 0},
        {0, 0, 0xFFFF}, {0xFFFF, 0xFFFF, 0}, {0xFFFF, 0, 0xFFFF}, {0, 0xFFFF, 0xFFFF}};
    std::vector<ByteList> entries;
    for (const auto& colour : colours) {
        ByteList entry(16);
        for (size_t i = 0; i < 3; ++i)
            Set16(entry, 2 * i, colour[i]);
        entries.push_back(entry);
    }
    return Tab(16, 4, nullptr, entries);
}

ByteList Format(size_t size, UInt32 given, bool wideMasks)
{
    ByteList format(size);
    Set16(format, 0, 0xFFFF); // the end of its hash chain
    Set32(format, 2, 1);      // used once
    if (wideMasks) {
        Set32(format, 6, given);
        Set32(format, 10, ~given);
    } else {
        Set16(format, 6, UInt16(given));
        Set16(format, 8, UInt16(~given));
    }
    return format;
}

} // namespace

std::vector<UInt8> AppleWorksFile(CWVersion version)
{
    const bool six = version == CWVersion::kAppleWorks6;
    Out file;

    // The file header: version, sub-version, 'BOBO', the version again.
    file.U8(six ? 6 : 5);
    file.U8(0xFF);
    file.U8(0x91);
    file.U8(0);
    file.Tag("BOBO");
    file.U8(six ? 6 : 5);
    file.U8(0xFF);
    file.U8(0x91);
    file.U8(0);
    file.U32(0);
    file.U32(0);

    // DocInfo: one window record, data set 1 is the main one, a spreadsheet document. AppleWorks 6
    // stores the block of offset 76 inside the record (here empty) and its page setup at 10.
    ByteList info(six ? 322 : 324);
    Set16(info, 0, 1);
    Set32(info, six ? 92 : 88, 1);
    info.at(six ? 258 : 248) = 2;
    if (six) {
        const UInt16 page[8] = {792, 612, 36, 36, 36, 36, 0, 0};
        for (size_t i = 0; i < 8; ++i)
            Set16(info, 10 + 2 * i, page[i]);
        file.Append(ByteList(info.begin(), info.begin() + 76));
        file.Empty();
        file.Append(ByteList(info.begin() + 80, info.end()));
        // DocumentPrefs: its size, the rest left as AppleWorks keeps it.
        ByteList prefs(1046);
        Set16(prefs, 0, 1046);
        file.Append(prefs);
    } else {
        file.Append(info);
    }

    // The summary: title, four empty texts in between, author; then the further block.
    const ByteList title = PascalString("Fruit 1999"), author = PascalString("Ann");
    const ByteList summary[6] = {title, {}, {}, author, {}, {}};
    for (const ByteList& text : summary)
        file.Block(text);
    file.Empty();

    // Reading goes on after the continuation offset; no LOM data; AppleWorks 5's word.
    file.U32(UInt32(file.Size() + 4));
    file.U32(0);
    if (!six)
        file.U16(0);

    // CWMoreDocInfo's tail: 28 bytes. Then DocInfo's print record, block 54, the palette, block 70.
    file.Append(ByteList(28));
    file.Block(PrintRecord());
    file.Empty();
    file.Block(Palette());
    file.Empty();

    // The window record with its 8 bytes: 1 x 1 pages, 3 columns and 4 rows.
    ByteList window(six ? 372 : 370);
    Set16(window, 30, 1);
    Set16(window, 32, 1);
    Set32(window, 70, 3);
    Set32(window, 74, 4);
    file.Append(window);

    // One data set, the spreadsheet.
    file.U16(2);
    ByteList sheet(six ? 436 : 414);
    Set16(sheet, 2, 0xFFFF);
    Set16(sheet, 6, 4);
    Set16(sheet, 8, UInt16(sheet.size() - 12));
    Set16(sheet, 10, 1);
    sheet[12] = 2;           // kind: spreadsheet
    Set16(sheet, 14, 1);     // its place in the list
    Set16(sheet, 16, 4);     // rows in use
    Set16(sheet, 18, 3);     // columns in use
    Set32(sheet, 20, 1);     // the column table follows
    Set16(sheet, six ? 48 : 52, 64); // default column width
    Set16(sheet, six ? 50 : 54, 14); // default row height
    for (size_t column = 0; column < 256; ++column)
        sheet[(six ? 64 : 68) + column] = 32; // half of 64 pixels
    file.Tag("DSET");
    file.Block(sheet);
    file.Empty(); // the two blocks of offset 40
    file.Empty();

    // The cells, by column and row (0-based). 2.5 and 35063 are 80-bit extended numbers: sign and
    // exponent (bias 16383), then the significand with its integer bit.
    const ByteList twoAndAHalf = {0x40, 0x00, 0xA0, 0, 0, 0, 0, 0, 0, 0};
    const ByteList date = {0x40, 0x0E, 0x88, 0xF7, 0, 0, 0, 0, 0, 0};
    const std::map<UInt16, ByteList> columns[3] = {
        {{0, TextCell("Fruit", 1)}, {1, TextCell("Apples", 0)}, {2, TextCell("Pears", 0)}, {3, TextCell("Bought", 0)}},
        {{0, TextCell("Amount", 1)}, {1, Cell(0, 0, {0x00, 0x2A})}, {2, Cell(2, 0, twoAndAHalf)}, {3, Cell(2, 2, date)}},
        {{1, Cell(1, 0, {0x00, 0x01, 0x86, 0xA0})}},
    };
    ByteList table(8 + 4 * 256);
    SetTag(table, 0, "CTAB");
    Set16(table, 4, 2); // the highest column
    Set16(table, 6, 3); // the highest row
    for (size_t column = 0; column < 3; ++column)
        Set32(table, 8 + 4 * column, 1); // its list follows
    Out cells;
    cells.Block(table);
    for (const auto& rows : columns) {
        ByteList list(12);
        SetTag(list, 0, "COLM");
        Set32(list, 8, 1); // chunk 0, the first and the last, follows
        cells.Block(list);
        cells.Block(Chunk(rows));
    }
    // The section: its own length, the word 1, the column table, the lists and chunks.
    file.U32(UInt32(4 + 2 + cells.Size()));
    file.U16(1);
    file.Append(cells.bytes);
    for (int slot = 0; slot < (six ? 9 : 8); ++slot)
        file.Empty(); // row heights, column and row styles, named ranges, the kept blocks

    // The tag information: no tag list.
    file.Empty();

    // The chunks, each at the place the extension table gives.
    std::vector<std::pair<std::string, UInt32>> chunks;
    auto begin = [&](const char* tag) {
        chunks.emplace_back(tag, UInt32(file.Size()));
        file.Tag(tag);
    };
    begin("DSUM");
    UInt32 summaryLength = 0;
    for (const ByteList& text : summary)
        summaryLength += UInt32(4 + text.size());
    file.U32(summaryLength);
    for (const ByteList& text : summary)
        file.Block(text);
    begin("HDNI");
    file.Empty();

    // The style sheet: the styles, their hash table, each format table with its hash table, the
    // style-number map, the names, a kept tab, the entry table, two kept tabs, the font map.
    Out styles;
    const UInt16 extra = six ? 74 : 68, styleSize = six ? 30 : 28;
    const size_t charSize = six ? 26 : 20;
    auto style = [&](UInt16 parent, UInt16 charFormat, UInt16 cellFormat) {
        ByteList element(styleSize, 0xFF); // the indexes of tables without a format: none
        Set16(element, 0, 0xFFFF);
        Set32(element, 2, 1);
        Set16(element, 8, 0);
        element[10] = 0;
        element[11] = 0;
        Set16(element, 12, 0);
        Set16(element, 14, parent);
        Set16(element, 18, charFormat);
        Set16(element, 20, cellFormat);
        return element;
    };
    // Style 0: Geneva 10 pt in black, General with 2 decimals; style 1: bold, right-aligned;
    // style 2: the date format.
    ByteList styleTab = Tab(styleSize, extra, "STYL",
        {style(0xFFFF, 0, 0), style(0, 1, 1), style(0, 0xFFFF, 2)});
    for (size_t i = 0; i < 3; ++i)
        Set16(styleTab, 12 + extra + styleSize * i + 8, UInt16(i));
    styles.Block(styleTab);
    const ByteList emptyHash = Tab(6, 4, nullptr, {});
    styles.Block(emptyHash);

    ByteList plain = Format(charSize, 0x1 | 0x4 | 0x8, true); // font, size, colour
    plain[18] = 10;
    plain[19] = 1; // black in the palette
    ByteList bold = Format(charSize, 0x2 | 0x10, true); // the style bits, of which bold
    Set16(bold, 16, 0x0001);
    ByteList general = Format(20, 0x7, false); // number format, decimals, alignment
    general[11] = 2;
    ByteList right = Format(20, 0x4, false);
    right[12] = 3;
    ByteList dated = Format(20, 0x1, false);
    dated[10] = 6; // "mmm d, yyyy"
    const std::vector<std::pair<size_t, std::vector<ByteList>>> formatTables = {
        {charSize, {plain, bold}}, {20, {general, right, dated}}, {28, {}}, {20, {}}, {20, {}}};
    const char* names[5] = {"CHAR", "CELL", "GRPH", nullptr, nullptr};
    for (size_t i = 0; i < (six ? 5u : 4u); ++i) {
        styles.Block(Tab(UInt16(formatTables[i].first), 10, names[i], formatTables[i].second));
        styles.Block(emptyHash);
    }
    styles.Block(Tab(2, 4, "LKUP", {{0, 0}, {0, 1}, {0, 2}}));
    styles.Empty(); // the style names
    styles.Empty(); // a kept tab
    styles.Empty(); // the entry table
    styles.Empty(); // two kept tabs
    styles.Empty();
    auto font = [](UInt16 number, const std::string& name) {
        ByteList entry(4);
        Set16(entry, 0, number);
        const ByteList field = PascalString(name, 64);
        entry.insert(entry.end(), field.begin(), field.end());
        return entry;
    };
    styles.Block(Tab(68, 4, "FNTM", {font(3, "Geneva"), font(20, "Times")}));
    begin("STYL");
    file.U32(UInt32(4 + styles.Size()));
    file.U32(0);
    file.Append(styles.bytes);

    // The chunks of fixed content, the password, and AppleWorks 6's two more.
    const std::pair<const char*, ByteList> fixed[] = {
        {"MCRO", {'M', 'C', 'R', 'O', 0, 0, 0, 0}},
        {"oBlN", {'o', 'B', 'l', 'N', 0, 0, 0, 0}},
        {"BBAR", {'B', 'B', 'A', 'R', 0, 1, 0xFF, 0xFF}},
        {"MARK", {'M', 'R', 'K', 'S', 0, 3, 0xFF, 0xFF}},
        {"WMBT", {0, 0, 0, 0}},
    };
    for (const auto& [tag, content] : fixed) {
        begin(tag);
        file.Block(content);
    }
    if (six) {
        begin("SNAP");
        file.Block({0, 0, 0, 0, 0});
        begin("TNAM");
        file.Empty();
    }
    begin("ETBL");
    file.U32(UInt32(8 * chunks.size() + 16));
    for (const auto& [tag, at] : chunks) {
        file.Tag(tag.c_str());
        file.U32(at);
    }
    for (UInt8 byte : {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7})
        file.U8(byte);
    return file.bytes;
}

} // namespace cwtest
