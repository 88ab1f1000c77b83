// The sentences that name the cells an export could not write whole (the
// encodings that could not hold their characters; the hidden cells a text
// export leaves out and the dates it writes as '#'), and how cells are named.
#include "plugins/common/ExFormat.h"
#include "plugins/common/SVLostCharacters.h"
#include "plugins/common/SVNamedCells.h"
#include "plugins/common/SVTextExportNote.h"
#include "protocol/SVCellRecords.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A sheet name as the host hands it over: UTF-16 in a handle.
struct SheetName {
    explicit SheetName(const std::u16string& text)
    {
        PtrToHand(text.data(), &name.name, long(text.size() * sizeof(char16_t)));
    }
    ~SheetName() { DisposeHandle(name.name); }
    SVSheetName name {};
};

} // namespace

TEST(NamedCells, CellsAreNamedAsASpreadsheetNamesThem)
{
    const struct {
        const char* sheet;
        GridCell cell;
        const char* reference;
    } cases[] = {
        {"", {1, 1}, "A1"},
        {"", {7, 26}, "Z7"},
        {"", {7, 27}, "AA7"},
        {"", {65534, 256}, "IV65534"},
        {"", {1, 702}, "ZZ1"},
        {"", {1, 703}, "AAA1"},
        {"", {1, 16384}, "XFD1"},
        {"Data", {2, 2}, "Data!B2"},
        {"\xD0\x9B\xD0\xB8\xD1\x81\xD1\x82" "1", {3, 1}, "\xD0\x9B\xD0\xB8\xD1\x81\xD1\x82" "1!A3"},
        {"Sales 2024", {7, 2}, "'Sales 2024'!B7"},
        {"Ann's", {1, 3}, "'Ann''s'!C1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SVNamedCells::CellReference(c.sheet, c.cell), c.reference);
}

TEST(LostCharacters, TheSentenceNamesEveryCellAndItsEncoding)
{
    SVLostCharacters lost;
    EXPECT_EQ(lost.Listing(), "");
    SheetName data(u"Data");
    lost.BeginSheet(&data.name);
    lost.Add({2, 1}, smJapanese);
    EXPECT_EQ(lost.Listing(), "Characters their encoding cannot hold were replaced in 1 cell: Data!A2 (Mac Japanese).");
    lost.Add({7, 2}, smRoman);
    SheetName other(u"\u0414\u0430\u043D\u043D\u044B\u0435");
    lost.BeginSheet(&other.name);
    lost.Add({9, 3}, smCyrillic);
    lost.Add({10, 3}, smCyrillic);
    lost.BeginSheet(nullptr);
    lost.Add({11, 3}, smGreek);
    EXPECT_EQ(lost.Count(), 5u);
    EXPECT_EQ(lost.Listing(),
              "Characters their encoding cannot hold were replaced in 5 cells: Data!A2 (Mac Japanese); Data!B7 "
              "(Mac Roman); \xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5!C9:C10 (Mac Cyrillic); C11 (Mac Greek).");
}

TEST(NamedCells, LargeCountsAreGrouped)
{
    SVNamedCells cells;
    for (UInt16 row = 1; row <= 1234; row += 2)
        cells.Add({row, 1}, "");
    EXPECT_TRUE(cells.Listing("Changed in").starts_with("Changed in 617 cells: A1, A3, ")) << cells.Listing("Changed in");
    EXPECT_EQ(SVNamedCells::Grouped(65534), "65,534");
    EXPECT_EQ(SVNamedCells::Grouped(1234567), "1,234,567");
    EXPECT_EQ(SVNamedCells::Grouped(999), "999");
}

// The hidden rows and columns whose cells were left out are named sheet by sheet, rows by number
// and columns by letter, neighbours as ranges; a cell in both names both. A Copy says "copied".
TEST(TextExportNote, HiddenRowsAndColumnsAreNamedWithTheirCells)
{
    struct Hidden {
        const char16_t* sheet; // null: a sheet without a name
        GridCell cell;
        bool row, column;
    };
    const struct {
        const char* what;
        std::vector<Hidden> cells;
        const char* sentence;
    } cases[] = {
        {"nothing", {}, ""},
        {"a cell of a hidden row", {{u"Data", {3, 1}, true, false}},
            "Hidden rows and columns are not written: 1 cell was left out (Data: row 3)."},
        {"rows and a column, in runs", {{u"Data", {3, 1}, true, false}, {u"Data", {3, 2}, true, true},
             {u"Data", {4, 1}, true, false}, {u"Data", {6, 2}, false, true}, {u"Data", {9, 1}, true, false},
             {u"Data", {12, 1}, true, false}},
            "Hidden rows and columns are not written: 6 cells were left out (Data: rows 3\u20134, 9 and 12, "
            "column B)."},
        {"columns only, out of order", {{u"Data", {1, 28}, false, true}, {u"Data", {1, 3}, false, true},
             {u"Data", {2, 27}, false, true}, {u"Data", {2, 5}, false, true}},
            "Hidden rows and columns are not written: 4 cells were left out (Data: columns C, E and AA\u2013AB)."},
        {"two sheets, the same numbers", {{u"Data", {1, 2}, false, true}, {u"Sales 2024", {1, 2}, false, true},
             {u"Sales 2024", {3, 2}, true, true}},
            "Hidden rows and columns are not written: 3 cells were left out (Data: column B; 'Sales 2024': row 3, "
            "column B)."},
        {"a sheet without a name", {{nullptr, {5, 1}, true, false}, {nullptr, {6, 1}, true, false}},
            "Hidden rows and columns are not written: 2 cells were left out (rows 5\u20136)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SVTextExportNote note;
        SVTextExportNote copy(SVTextExportNote::Output::kCopy);
        std::vector<std::unique_ptr<SheetName>> names;
        const char16_t* sheet = u"";
        for (const Hidden& hidden : c.cells) {
            if (names.empty() || (hidden.sheet ? std::u16string(hidden.sheet) : u"") != sheet) {
                sheet = hidden.sheet ? hidden.sheet : u"";
                names.push_back(std::make_unique<SheetName>(sheet));
                for (SVTextExportNote* each : {&note, &copy})
                    each->BeginSheet(hidden.sheet ? &names.back()->name : nullptr);
            }
            for (SVTextExportNote* each : {&note, &copy})
                each->HiddenCell(hidden.cell, hidden.row, hidden.column);
        }
        EXPECT_EQ(note.Any(), !c.cells.empty());
        EXPECT_EQ(note.Message(), c.sentence);
        std::string copied = c.sentence;
        if (const size_t at = copied.find("written"); at != std::string::npos)
            copied.replace(at, 7, "copied");
        EXPECT_EQ(copy.Message(), copied);
    }
}

// A selection's cells count from its top-left cell; the lines left out are named as the sheet
// numbers them, since they are not in what was written.
TEST(TextExportNote, ASelectionsHiddenLinesAreNamedAsTheSheetNumbersThem)
{
    SVTextExportNote note(SVTextExportNote::Output::kCopy);
    note.BeginSheet(nullptr, {5, 3}); // from C5
    note.HiddenCell({1, 1}, true, false);
    note.HiddenCell({2, 2}, false, true);
    EXPECT_EQ(note.Message(), "Hidden rows and columns are not copied: 2 cells were left out (row 5, column D).");
}

// However many rows were hidden, the sentence stays within the bound of a listing and counts the
// rows past it.
TEST(TextExportNote, TheHiddenRowsOfAHugeSheetAreCountedPastTheBound)
{
    SVTextExportNote note;
    SheetName data(u"Data");
    note.BeginSheet(&data.name);
    UInt32 rows = 0;
    for (UInt32 row = 1; row <= 65535; row += 2, ++rows)
        note.HiddenCell({UInt16(row), 1}, true, false);
    SheetName other(u"Other");
    note.BeginSheet(&other.name);
    note.HiddenCell({1, 1}, true, false);
    const std::string message = note.Message();
    EXPECT_LT(message.size(), SVNamedCells::kLongestListing + 100);
    EXPECT_TRUE(message.starts_with("Hidden rows and columns are not written: 32,769 cells were left out (Data: rows "
                                    "1, 3, 5, ")) << message.substr(0, 120);
    // "..., N and M more; 1 more sheet).": M is what the rows named leave.
    const size_t and_ = message.rfind(" and ");
    ASSERT_NE(and_, std::string::npos);
    const size_t listed = message.find("(Data: rows ");
    const size_t named = size_t(std::count(message.begin() + long(listed), message.begin() + long(and_), ',')) + 1;
    std::string more = message.substr(and_ + 5, message.find(" more;") - and_ - 5);
    more.erase(std::remove(more.begin(), more.end(), ','), more.end());
    EXPECT_EQ(named + std::stoul(more), rows);
    EXPECT_TRUE(message.ends_with(" more; 1 more sheet).")) << message.substr(message.size() - 80);
}

// Rows that fill the listing do not hide the sheet's hidden columns: the few columns are named
// whole after the rows counted past the bound, and the sheets after it are counted.
TEST(TextExportNote, TheHiddenColumnsOfASheetWhoseRowsFillTheListingAreNamed)
{
    SVTextExportNote note;
    SheetName data(u"Data");
    note.BeginSheet(&data.name);
    for (UInt32 row = 1; row <= 65535; ++row) {
        note.HiddenCell({UInt16(row), 1}, row % 2 == 0, false);
        note.HiddenCell({UInt16(row), 2}, row % 2 == 0, true);
        note.HiddenCell({UInt16(row), 4}, row % 2 == 0, true);
    }
    SheetName other(u"Other");
    note.BeginSheet(&other.name);
    note.HiddenCell({1, 3}, false, true);
    const std::string message = note.Message();
    EXPECT_LT(message.size(), SVNamedCells::kLongestListing + 100);
    EXPECT_TRUE(message.ends_with(" more, columns B and D; 1 more sheet).")) << message.substr(message.size() - 80);
}

TEST(TextExportNote, TheSentencesComeInTheirOrder)
{
    SVTextExportNote note;
    SheetName data(u"Sales 2024");
    note.BeginSheet(&data.name);
    note.FilledDate({8, 1});
    EXPECT_EQ(note.Message(), "Dates and times before 1900 or after the year 9999 show as \u201C#\u201D and were written "
                              "so in 1 cell: 'Sales 2024'!A8.");
    note.HiddenCell({9, 3}, false, true);
    note.LostCharacters({2, 1}, "Windows Latin 1");
    note.BeginSheet(nullptr);
    note.FilledDate({1, 4});
    EXPECT_EQ(note.Message(),
        "Characters their encoding cannot hold were replaced in 1 cell: 'Sales 2024'!A2 (Windows Latin 1). Hidden rows "
        "and columns are not written: 1 cell was left out ('Sales 2024': column C). Dates and times before 1900 or "
        "after the year 9999 show as \u201C#\u201D and were written so in 2 cells: 'Sales 2024'!A8, D1.");
}

// A sheet name written as a heading that lost characters is named by the name it has, with its
// encoding, after the cells that lost some.
TEST(TextExportNote, SheetNamesThatLostCharactersAreNamed)
{
    SVTextExportNote note;
    SheetName japanese(u"\u65E5\u672C");
    note.BeginSheet(&japanese.name);
    EXPECT_FALSE(note.Any());
    note.LostName("Windows Latin 1");
    EXPECT_TRUE(note.Any());
    EXPECT_EQ(note.Message(), "Characters their encoding cannot hold were replaced in the name of 1 sheet: "
                              "\u201C\u65E5\u672C\u201D (Windows Latin 1).");
    note.LostCharacters({2, 1}, "Windows Latin 1");
    SheetName sales(u"Sales \u03A9");
    note.BeginSheet(&sales.name);
    note.LostName("Windows Latin 1");
    EXPECT_EQ(note.Message(),
        "Characters their encoding cannot hold were replaced in 1 cell: \u65E5\u672C!A2 (Windows Latin 1). "
        "Characters their encoding cannot hold were replaced in the names of 2 sheets: \u201C\u65E5\u672C\u201D "
        "(Windows Latin 1), \u201CSales \u03A9\u201D (Windows Latin 1).");
}

// Every date written as '#' is named, blocks of neighbours as ranges, however many there are.
TEST(TextExportNote, EveryDateWrittenAsHashesIsNamed)
{
    SVTextExportNote note;
    SheetName data(u"Data");
    note.BeginSheet(&data.name);
    for (UInt16 row = 2; row <= 60; ++row)
        note.FilledDate({row, 2});
    note.FilledDate({70, 4});
    EXPECT_EQ(note.Message(), "Dates and times before 1900 or after the year 9999 show as \u201C#\u201D and were written "
                              "so in 60 cells: Data!B2:B60, Data!D70.");
}

// Only the text the importers write for a date or time no calendar holds is one: as many '#' as
// they write, of a number under a date or time format.
TEST(TextExportNote, AFilledDateIsKnownByItsTextAndItsFormat)
{
    struct Case {
        const char* what;
        std::u16string text;
        UInt8 kind;
        UInt32 flags;
        bool filled;
    };
    const std::u16string hashes(kExFilledCellLength, u'#');
    const Case cases[] = {
        {"a date", hashes, kSVValueNumber, kSVFormatDate, true},
        {"a time of a whole number", hashes, kSVValueInteger, kSVFormatTime | kSVFormatElapsedOrSubsecond, true},
        {"a text of as many '#'", hashes, kSVValueText, kSVFormatGeneral, false},
        {"a number under General", hashes, kSVValueNumber, kSVFormatGeneral, false},
        {"a number under a date code beside '@'", hashes, kSVValueNumber, kSVFormatDate | kSVFormatTextPlaceholder,
            false},
        {"one '#' less", std::u16string(kExFilledCellLength - 1, u'#'), kSVValueNumber, kSVFormatDate, false},
        {"one '#' more", std::u16string(kExFilledCellLength + 1, u'#'), kSVValueNumber, kSVFormatDate, false},
        {"another character among them", std::u16string(kExFilledCellLength - 1, u'#') + u"0", kSVValueNumber,
            kSVFormatDate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFCellAltData value {};
        value.kind = c.kind;
        value.formatFlags = c.flags;
        SVFCellText text {};
        text.text = const_cast<char16_t*>(c.text.data());
        text.textLength = UInt32(c.text.size() * sizeof(char16_t));
        text.altData = &value;
        EXPECT_EQ(SVTextExportNote::IsFilledDate(text), c.filled);
        text.altData = nullptr;
        EXPECT_FALSE(SVTextExportNote::IsFilledDate(text)) << "without its value";
    }
}

// A listing names every cell: a run down a column and runs of the same rows side by side as one
// range, cells apart on their own.
TEST(NamedCells, AListingNamesEveryCellWithBlocksOfNeighboursAsRanges)
{
    const struct {
        const char* what;
        std::vector<GridCell> cells; // {row, column}
        const char* listing;
    } cases[] = {
        {"one cell", {{2, 1}}, "Changed in 1 cell: A2."},
        {"a run down a column", {{2, 1}, {3, 1}, {4, 1}}, "Changed in 3 cells: A2:A4."},
        {"a run along a row", {{2, 1}, {2, 2}, {2, 3}}, "Changed in 3 cells: A2:C2."},
        {"a block, in any order", {{3, 2}, {2, 1}, {3, 1}, {2, 2}}, "Changed in 4 cells: A2:B3."},
        {"a gap", {{2, 1}, {4, 1}, {5, 1}}, "Changed in 3 cells: A2, A4:A5."},
        {"columns of other heights", {{2, 1}, {3, 1}, {2, 2}}, "Changed in 3 cells: A2:A3, B2."},
        {"ordered by row", {{9, 1}, {1, 3}, {1, 2}}, "Changed in 3 cells: B1:C1, A9."},
        {"the last row and column", {{65535, 256}, {65534, 256}}, "Changed in 2 cells: IV65534:IV65535."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SVNamedCells cells;
        EXPECT_EQ(cells.Listing("Changed in"), "");
        for (const GridCell cell : c.cells)
            cells.Add(cell, "");
        EXPECT_EQ(cells.Listing("Changed in"), c.listing);
    }
}

// Cells of each sheet with the same word go together, words in the order they first came.
TEST(NamedCells, AListingGroupsTheCellsOfASheetByTheirWord)
{
    SVNamedCells cells;
    SheetName data(u"Data");
    cells.BeginSheet(&data.name);
    for (UInt16 row = 2; row <= 40; ++row)
        cells.Add({row, 1}, "dd/mm/yy");
    cells.Add({2, 2}, "#,##0,");
    cells.Add({2, 3}, "dd/mm/yy");
    cells.Add({3, 3}, "dd/mm/yy");
    SheetName sales(u"Sales 2024");
    cells.BeginSheet(&sales.name);
    cells.Add({5, 4}, "dd/mm/yy");
    cells.Add({6, 4}, "");
    EXPECT_EQ(cells.Count(), 44u);
    EXPECT_EQ(cells.Listing("Changed in"),
        "Changed in 44 cells: Data!A2:A40, Data!C2:C3 (dd/mm/yy); Data!B2 (#,##0,); 'Sales 2024'!D5 (dd/mm/yy); "
        "'Sales 2024'!D6.");
}

// A listing of each sheet, made apart and joined in sheet order, names the cells as one listing of
// them all does: a sheet's cells with one word together, whichever listing they came in.
TEST(NamedCells, ListingsJoinedNameTheirCellsAsOneListing)
{
    SheetName data(u"Data");
    SheetName sales(u"Sales");
    const struct {
        const SVSheetName* sheet;
        GridCell cell;
        const char* word;
    } added[] = {
        {&data.name, {2, 1}, "h:mm"}, {&data.name, {3, 1}, ""}, {&sales.name, {4, 2}, "h:mm"},
        {&data.name, {4, 1}, "h:mm"}, {&sales.name, {5, 2}, "h:mm"},
    };
    SVNamedCells whole, joined, part;
    for (size_t i = 0; i < std::size(added); ++i) {
        whole.BeginSheet(added[i].sheet);
        whole.Add(added[i].cell, added[i].word);
        // A new part where the sheets change, as an export's notes of each sheet are made.
        if (i > 0 && added[i].sheet != added[i - 1].sheet) {
            joined.Append(part);
            part = SVNamedCells();
        }
        part.BeginSheet(added[i].sheet);
        part.Add(added[i].cell, added[i].word);
    }
    joined.Append(part);
    EXPECT_EQ(joined.Count(), 5u);
    EXPECT_EQ(joined.Listing("Changed in"), whole.Listing("Changed in"));
    EXPECT_EQ(joined.Listing("Changed in"), "Changed in 5 cells: Data!A2, Data!A4 (h:mm); Data!A3; Sales!B4:B5 (h:mm).");
}

// A listing stops a little past its bound and counts the cells it leaves out.
TEST(NamedCells, AListingOfTooManyRangesCountsTheRest)
{
    SVNamedCells cells;
    UInt32 added = 0;
    for (UInt16 row = 1; row < 20000; row += 2) {
        for (UInt16 column = 1; column <= 20; column += 2, ++added)
            cells.Add({row, column}, "");
    }
    const std::string listing = cells.Listing("Changed in");
    EXPECT_LT(listing.size(), SVNamedCells::kLongestListing + 100);
    EXPECT_TRUE(listing.starts_with("Changed in 100,000 cells: A1, C1, E1,")) << listing.substr(0, 80);
    // "..., X9999 and N more.": N is what the ranges before it leave.
    const size_t and_ = listing.rfind(" and ");
    ASSERT_NE(and_, std::string::npos);
    const std::string named = listing.substr(std::string("Changed in 100,000 cells: ").size(),
        and_ - std::string("Changed in 100,000 cells: ").size());
    const size_t ranges = size_t(std::count(named.begin(), named.end(), ',')) + 1;
    std::string more = listing.substr(and_ + 5, listing.size() - and_ - 5 - std::string(" more.").size());
    more.erase(std::remove(more.begin(), more.end(), ','), more.end());
    EXPECT_EQ(ranges + std::stoul(more), added);
}
