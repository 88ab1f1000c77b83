#include "model/SVCellList.h"
#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "model/SVTextList.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

SVCellData Cell(UInt16 row, UInt16 column, SInt32 text = 0, SInt32 style = 0)
{
    return {{0, style, text}, {row, column}, 0};
}

SVStoredValue Number(double inValue, SInt32 inFormat = 0)
{
    SVStoredValue value{};
    value.value.number = inValue;
    value.formatFlags = 0x10;
    value.formatIndex = inFormat;
    value.kind = kSVValueNumber;
    value.decimals = 2;
    return value;
}

TEST(SVCellList, InsertsInRowThenColumnOrder)
{
    SVCellList cells;
    cells.AddItem(Cell(2, 1));
    cells.AddItem(Cell(1, 5));
    cells.AddItem(Cell(1, 2));
    cells.AddItem(Cell(3, 1));
    cells.AddItem(Cell(1, 5, 9)); // before the stored (1,5)
    EXPECT_EQ(cells.GetCount(), 5u);
    const GridCell order[] = {{1, 2}, {1, 5}, {1, 5}, {2, 1}, {3, 1}};
    for (ArrayIndexT i = 1; i <= 5; ++i)
        EXPECT_EQ(cells[i].location, order[i - 1]);
    EXPECT_EQ(cells[2].content.textIndex, 9);
    EXPECT_EQ(cells.FindCellIndex({1, 5}), 2);
    EXPECT_EQ(cells.FindCellIndex({2, 2}), 0);
    EXPECT_EQ(cells.LowerBound({2, 2}), 5);
    EXPECT_EQ(cells.GetCellData(0).location, (GridCell{0, 0}));
    EXPECT_EQ(cells.GetCellData(6).content.textIndex, 0);
}

TEST(SVCellList, KeepsEachCellsValueAndLook)
{
    // Cells in order and out of order, with and without values: every cell reads back as it
    // was stored, in location order, the later of two at one location first.
    struct Case { UInt16 row; UInt16 column; SInt32 text; SInt32 style; UInt16 flags; bool value; };
    const Case cases[] = {
        {1, 1, 1, 0, 0, true}, {1, 2, 2, 3, 0, false}, {1, 256, 3, 3, 0x40, true}, {4, 7, 0, 0, 0, true},
        {2, 1, 4, 1, 0, true}, {1, 2, 5, 2, 0, true}, {9, 9, 6, 0, 0, false}, {2, 2, 7, 0, 0, true},
    };
    SVCellList cells;
    for (const Case& c : cases) {
        const SVStoredValue value = Number(c.text * 1.5, c.style);
        cells.AddItem({{c.style + 10, c.style, c.text}, {c.row, c.column}, c.flags}, c.value ? &value : nullptr);
    }
    const size_t expected[] = {0, 5, 1, 2, 4, 7, 3, 6}; // cases in location order
    ASSERT_EQ(cells.GetCount(), std::size(expected));
    // Backwards first, so no reader can lean on where the last one stopped.
    for (ArrayIndexT index = ArrayIndexT(cells.GetCount()); index >= 1; --index) {
        const Case& c = cases[expected[index - 1]];
        SCOPED_TRACE(index);
        const SVCellData cell = cells[index];
        EXPECT_EQ(cell.location, (GridCell{c.row, c.column}));
        EXPECT_EQ(cells.GetLocation(index), cell.location);
        EXPECT_EQ(cell.content.textIndex, c.text);
        EXPECT_EQ(cell.content.cellStyleIndex, c.style);
        EXPECT_EQ(cell.content.styleRunsIndex, c.style + 10);
        EXPECT_EQ(cell.flags, c.flags);
        EXPECT_EQ(cell.valueKind, c.value ? kSVValueNumber : kSVValueText);
        SVStoredValue value{};
        ASSERT_EQ(cells.GetValue(index, value), c.value);
        if (c.value) {
            EXPECT_EQ(value.value.number, c.text * 1.5);
            EXPECT_EQ(value.formatIndex, c.style);
            EXPECT_EQ(value.formatFlags, 0x10u);
            EXPECT_EQ(value.kind, kSVValueNumber);
            EXPECT_EQ(value.decimals, 2);
        }
    }
}

TEST(SVCellList, ChangesACellsStyleAndFlagsAlone)
{
    SVCellList cells;
    const SVStoredValue value = Number(7);
    for (UInt16 column = 1; column <= 3; ++column)
        cells.AddItem(Cell(1, column, column, 4), &value);
    cells.ChangeStyleAndFlags(2, 9, kSVMergeAnchor);
    EXPECT_EQ(cells[1].content.cellStyleIndex, 4);
    EXPECT_EQ(cells[2].content.cellStyleIndex, 9);
    EXPECT_EQ(cells[2].flags, kSVMergeAnchor);
    EXPECT_EQ(cells[2].content.textIndex, 2);
    EXPECT_EQ(cells[3].flags, 0);
    SVStoredValue read{};
    ASSERT_TRUE(cells.GetValue(2, read));
    EXPECT_EQ(read.value.number, 7.0);
}

TEST(SVCellList, RowsOfConsecutiveAlikeCellsAndRowsThatStopBeingSo)
{
    // A row keeps one place while its cells follow column by column with one look; a gap, another
    // look, a cell merged in out of order or a changed style gives it a place per cell. Every
    // cell reads back the same either way, also when those places cross a storage chunk.
    struct Expected { GridCell location; SInt32 text; SInt32 style; };
    std::vector<Expected> expected;
    SVCellList cells;
    SInt32 text = 1;
    const auto add = [&](UInt16 row, UInt16 column, SInt32 style) {
        cells.AddItem(Cell(row, column, text, style));
        expected.push_back({{row, column}, text++, style});
    };
    struct Row { UInt16 first; UInt16 last; UInt16 gapAt; UInt16 otherLookAt; };
    const Row rows[] = {
        {1, 256, 0, 0},     // every column, one look
        {200, 256, 0, 0},   // to the last column from the middle
        {1, 5, 3, 0},       // a gap: column 3 missing
        {1, 5, 0, 5},       // another look at the last cell
        {2, 2, 0, 0},       // a row of one cell
        {1, 4, 0, 1},       // another look at the first cell only
        {1, 7, 0, 0},
    };
    UInt16 row = 1;
    for (const Row& r : rows) {
        for (UInt16 column = r.first; column <= r.last; ++column)
            if (column != r.gapAt)
                add(row, column, column == r.otherLookAt ? 8 : 3);
        ++row;
    }
    // Enough rows that turn at their last cell for their places to fill a chunk and go on.
    for (int i = 0; i < 2200; ++i, ++row)
        for (UInt16 column = 1; column <= 250; ++column)
            add(row, column, column == 250 ? 5 : 2);
    add(row, 1, 3);
    add(row, 2, 3);
    add(row, 4, 3);
    cells.AddItem(Cell(row, 3, text, 3)); // out of order, merged into the row by the next read
    expected.insert(expected.end() - 1, {{row, 3}, text++, 3});
    ASSERT_EQ(cells.GetCount(), expected.size());

    const auto check = [&](ArrayIndexT index) {
        const Expected& e = expected[size_t(index - 1)];
        const SVCellData cell = cells[index];
        ASSERT_EQ(cell.location, e.location) << index;
        ASSERT_EQ(cell.content.textIndex, e.text) << index;
        ASSERT_EQ(cell.content.cellStyleIndex, e.style) << index;
        ASSERT_EQ(cells.FindCellIndex(e.location), index);
    };
    for (ArrayIndexT index = ArrayIndexT(expected.size()); index >= 1; --index)
        check(index);
    EXPECT_EQ(cells.LowerBound({3, 3}), cells.FindCellIndex({3, 4}));

    // The middle cell of the first row (one place until now) changes alone.
    const ArrayIndexT middle = cells.FindCellIndex({1, 128});
    cells.ChangeStyleAndFlags(middle, 9, kSVMergeMiddleColumn);
    expected[size_t(middle - 1)].style = 9;
    for (ArrayIndexT index = 1; index <= ArrayIndexT(expected.size()); ++index)
        check(index);
    EXPECT_EQ(cells[middle].flags, kSVMergeMiddleColumn);
    EXPECT_EQ(cells[middle + 1].flags, 0);
}

TEST(SVCellList, RefusesColumnsItCannotHold)
{
    SVCellList cells;
    EXPECT_THROW(cells.AddItem(Cell(1, 0)), LException);
    EXPECT_THROW(cells.AddItem(Cell(1, 257)), LException);
    EXPECT_EQ(cells.GetCount(), 0u);
}

TEST(SVCellList, NextRowStartFromAnyCellOfARow)
{
    // Rows of many lengths, the last on the last row number: from every cell of a row the
    // search lands on the next row's first cell (count + 1 after the last row).
    const std::vector<std::pair<UInt16, UInt16>> rows = {
        {1, 1}, {2, 2}, {4, 3}, {5, 5}, {9, 100}, {10, 256}, {11, 1}, {0xFFFF, 7}};
    SVCellList cells;
    std::vector<ArrayIndexT> starts;
    for (const auto& [row, length] : rows) {
        starts.push_back(ArrayIndexT(cells.GetCount()) + 1);
        for (UInt16 column = 1; column <= length; ++column)
            cells.AddItem(Cell(row, column));
    }
    starts.push_back(ArrayIndexT(cells.GetCount()) + 1);
    for (size_t r = 0; r + 1 < starts.size(); ++r)
        for (ArrayIndexT index = starts[r]; index < starts[r + 1]; ++index)
            ASSERT_EQ(cells.NextRowStart(index), starts[r + 1]) << "row " << rows[r].first << " cell " << index;
}

class FindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char16_t* texts[] = {u"Alpha", u"beta", u"ALPHABET", u"Gamma \u00C9t\u00C9"};
        const GridCell places[] = {{1, 1}, {1, 2}, {2, 1}, {3, 2}};
        for (int i = 0; i < 4; ++i) {
            std::vector<UniChar> units(texts[i], texts[i] + std::char_traits<char16_t>::length(texts[i]));
            SVFCellText text{};
            text.text = units.data();
            text.textLength = UInt32(units.size() * 2);
            text.textEncoding = 0x100;
            mCells.AddItem(Cell(places[i].row, places[i].column, mTexts.AddText(text)));
        }
        mCells.AddItem(Cell(4, 1)); // no text
    }
    void TearDown() override
    {
        if (mFind)
            DisposeHandle(mFind);
    }
    Handle Find(const char16_t* lowered)
    {
        if (mFind)
            DisposeHandle(mFind);
        const size_t length = std::char_traits<char16_t>::length(lowered);
        mFind = NewHandle(Size(length * 2));
        std::memcpy(*mFind, lowered, length * 2);
        return mFind;
    }

    SVTextList mTexts;
    SVCellList mCells;
    Handle mFind = nullptr;
};

TEST_F(FindTest, FindsTheNextCellHoldingTheText)
{
    struct Case { const char16_t* find; SInt32 start; UInt16 column; UInt8 whole; bool hit; SInt32 index; };
    const Case cases[] = {
        {u"alpha", 0, 0, 0, true, 1},
        {u"alpha", 2, 0, 0, true, 3},
        {u"alpha", 0, 0, 1, true, 1},   // the whole text
        {u"alphabet", 1, 0, 1, true, 3},
        {u"alph", 1, 0, 1, false, 0},   // whole cells only
        {u"bet", 0, 2, 0, true, 2},     // column 2 only
        {u"alpha", 0, 2, 0, false, 0},
        {u"\u00E9t\u00E9", 0, 0, 0, true, 4},
        {u"a much longer text than any", 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::u16string(c.find).size());
        SInt32 index = c.start;
        GridCell cell = {7, 7};
        EXPECT_EQ(mCells.DoFind(mTexts, Find(c.find), 0, index, cell, c.column, c.whole), c.hit);
        if (c.hit) {
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(cell, mCells[c.index].location);
        } else {
            EXPECT_EQ(index, 0x7FFFFFFF);
            EXPECT_EQ(cell, (GridCell{0xFFFF, 0xFFFF}));
        }
    }
}

TEST(SVCellListFind, EightBitTexts)
{
    SVGlobal::sATSUIAvailable = false;
    SVTextList texts;
    SVGlobal::sATSUIAvailable = true;
    char bytes[] = "Gr\x80SSE ABC"; // Mac Roman A-umlaut
    SVFCellText text{};
    text.text = bytes;
    text.textLength = 10;
    SVCellList cells;
    cells.AddItem(Cell(3, 3, texts.AddText(text)));
    struct Case { const char* find; UInt8 whole; bool hit; };
    const Case cases[] = {{"abc", 0, true}, {"gr\x8Asse", 0, true}, {"gr\x8Asse abc", 1, true}, {"abd", 0, false}};
    for (const Case& c : cases) {
        Handle find = NewHandle(Size(std::strlen(c.find)));
        std::memcpy(*find, c.find, std::strlen(c.find));
        SInt32 index = 0;
        GridCell cell;
        EXPECT_EQ(cells.DoFind(texts, find, 0, index, cell, 0, c.whole), c.hit) << c.find;
        DisposeHandle(find);
    }
}

TEST_F(FindTest, WithoutAFindTextNothingIsFound)
{
    SInt32 index = 1;
    GridCell cell = {1, 1};
    EXPECT_FALSE(mCells.DoFind(mTexts, nullptr, 0, index, cell, 0, 0));
    EXPECT_EQ(index, 0x7FFFFFFF);
    EXPECT_EQ(cell, (GridCell{0xFFFF, 0xFFFF}));
}

} // namespace
