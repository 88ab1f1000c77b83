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

#include <string>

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

TEST(LostCharacters, TheSentenceNamesTheFirstCellsAndTheirEncodings)
{
    SVLostCharacters lost;
    EXPECT_EQ(lost.Message(), "");
    SheetName data(u"Data");
    lost.BeginSheet(&data.name);
    lost.Add({2, 1}, smJapanese);
    EXPECT_EQ(lost.Message(), "Characters their encoding cannot hold were replaced in 1 cell: Data!A2 (Mac Japanese).");
    lost.Add({7, 2}, smRoman);
    EXPECT_EQ(lost.Message(),
              "Characters their encoding cannot hold were replaced in 2 cells: Data!A2 (Mac Japanese) and Data!B7 "
              "(Mac Roman).");
    SheetName other(u"\u0414\u0430\u043D\u043D\u044B\u0435");
    lost.BeginSheet(&other.name);
    lost.Add({9, 3}, smCyrillic);
    lost.Add({10, 3}, smCyrillic);
    lost.BeginSheet(nullptr);
    lost.Add({11, 3}, smGreek);
    EXPECT_EQ(lost.Count(), 5u);
    EXPECT_EQ(lost.Message(),
              "Characters their encoding cannot hold were replaced in 5 cells: Data!A2 (Mac Japanese), Data!B7 "
              "(Mac Roman), \xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5!C9 (Mac Cyrillic) and 2 more.");
}

TEST(NamedCells, LargeCountsAreGrouped)
{
    SVNamedCells cells;
    for (UInt16 row = 1; row <= 1234; ++row)
        cells.Add({row, 1}, "");
    EXPECT_EQ(cells.Sentence("Changed in"), "Changed in 1,234 cells: A1, A2, A3 and 1,231 more.");
    EXPECT_EQ(SVNamedCells::Grouped(65534), "65,534");
    EXPECT_EQ(SVNamedCells::Grouped(999), "999");
}

// Cells come row by row: each hidden row and column counts once per sheet, whichever of its cells
// are left out, and a cell in both counts for both.
TEST(TextExportNote, HiddenRowsAndColumnsAreCountedWithTheirCells)
{
    SVTextExportNote note;
    EXPECT_FALSE(note.Any());
    EXPECT_EQ(note.Message(), "");
    SheetName data(u"Data");
    note.BeginSheet(&data.name);
    note.HiddenCell({3, 1}, true, false);
    EXPECT_EQ(note.Message(), "Hidden rows and columns are not written: 1 cell of 1 row was left out.");
    note.HiddenCell({3, 2}, true, true);
    note.HiddenCell({4, 1}, true, false);
    note.HiddenCell({6, 2}, false, true);
    EXPECT_EQ(note.Message(), "Hidden rows and columns are not written: 4 cells of 2 rows and 1 column were left out.");
    // The same row and column numbers of another sheet are other rows and columns.
    SheetName other(u"Other");
    note.BeginSheet(&other.name);
    note.HiddenCell({1, 2}, false, true);
    note.HiddenCell({1, 3}, false, true);
    note.HiddenCell({3, 2}, true, true);
    EXPECT_TRUE(note.Any());
    EXPECT_EQ(note.Message(),
        "Hidden rows and columns are not written: 7 cells of 3 rows and 3 columns in 2 sheets were left out.");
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
        "and columns are not written: 1 cell of 1 column was left out. Dates and times before 1900 or after the year "
        "9999 show as \u201C#\u201D and were written so in 2 cells: 'Sales 2024'!A8 and D1.");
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
