// The sentence that names the cells an export could not write whole and the
// encodings that could not hold their characters, and how cells are named.
#include "plugins/common/SVLostCharacters.h"
#include "plugins/common/SVNamedCells.h"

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
