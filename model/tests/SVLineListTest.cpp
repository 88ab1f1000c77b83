/*
 * Checks the lists that hold a sheet's row and column records and the iterators that walk them.
 * The lists store only lines that have a record, sorted by number and indexed from 1; other lines
 * take a default size, 14 for rows and 65 for columns in most of these tests. Hit tests and
 * placements turn pixels into lines and back at a given zoom, while the iterators step line by
 * line and merge stored with default lines. Sums kept of line starts are compared with such a
 * walk, which serves as the reference.
 */
#include "model/SVColumnIterator.h"
#include "model/SVColumnList.h"
#include "model/SVLineStarts.h"
#include "model/SVRowIterator.h"
#include "model/SVRowList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The record is filled by position: the height goes before the number, the reverse of the
// parameter order.
SVRowData Row(UInt16 number, SInt32 height, UInt16 flags = 0, SInt32 style = 0)
{
    return {{0, style, 0}, height, number, flags, {0, kSVCellPastEnd}};
}

SVColumnData Column(UInt16 number, SInt32 width, SInt32 style = 0)
{
    return {{0, style, 0}, width, number, 0, 10};
}

TEST(SVRowList, InsertsInOrderBeforeEqualNumbers)
{
    SVRowList rows;
    rows.AddItem(Row(5, 10));
    rows.AddItem(Row(2, 10));
    rows.AddItem(Row(9, 10));
    EXPECT_EQ(rows.AddItem(Row(5, 30)), 2); // before the stored row 5
    EXPECT_EQ(rows[2].height, 30);
    EXPECT_EQ(rows[3].height, 10);

    // When a row is not stored, below picks the neighbour. For row 3, with 2 and 5 stored, true
    // gives index 1 (row 2) and false gives index 2 (the first of the two rows 5). Index 0 means
    // there is no neighbour on that side, as before row 1 or after row 10.
    struct Case { UInt16 row; bool below; bool found; SInt32 index; };
    const Case cases[] = {
        {5, true, true, 2}, {2, false, true, 1},
        {3, true, false, 1}, {3, false, false, 2},
        {1, true, false, 0}, {10, false, false, 0},
        {10, true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Starting at -1 shows that the index is written even when the search fails.
        SInt32 index = -1;
        EXPECT_EQ(rows.FindRowIndex(c.row, index, c.below), c.found);
        EXPECT_EQ(index, c.index);
    }
    SVRowList empty;
    for (bool below : {true, false}) {
        SInt32 index = -1;
        EXPECT_FALSE(empty.FindRowIndex(7, index, below));
        EXPECT_EQ(index, 0);
    }
}

TEST(SVRowList, HitTests)
{
    double zoom = 1.0;
    SVRowGeometryInfo info;
    SVRowList empty;
    // At 14 pixels a row, row 3 spans 28 to 42 and so holds 30. The index is 0 because no record
    // is stored for it.
    EXPECT_EQ(empty.FetchRowHitBy(30, zoom, info, false), kSVHitInside);
    EXPECT_EQ(info.row, 3);
    EXPECT_EQ(info.top, 28);
    EXPECT_EQ(info.bottom, 42);
    EXPECT_EQ(info.index, 0);

    // The boundary between rows 3 and 4.
    EXPECT_EQ(empty.FetchRowHitBy(42, zoom, info, true), kSVHitEdge);
    EXPECT_EQ(info.row, 3);
    // Without the edge search a row's bottom belongs to the next row, so 42 is the first pixel of
    // row 4.
    EXPECT_EQ(empty.FetchRowHitBy(42, zoom, info, false), kSVHitInside);
    EXPECT_EQ(info.row, 4);
    EXPECT_EQ(empty.FetchRowHitBy(-5, zoom, info, true), kSVHitNothing);
    EXPECT_EQ(info.row, 0);

    // Rows 4 and 5 hidden after a visible row 3: the last hidden row is found for dragging open.
    SVRowList hidden;
    // Hidden rows take no height, so rows 4 and 5 both start and end at 42, where row 3 ends, and
    // 41 is close enough to that edge.
    hidden.AddItem(Row(4, 14, kSVHiddenNow));
    hidden.AddItem(Row(5, 14, kSVHiddenNow));
    EXPECT_EQ(hidden.FetchRowHitBy(41, zoom, info, true), kSVHitEdge);
    EXPECT_EQ(info.row, 5);
    EXPECT_EQ(info.index, 2);
    EXPECT_EQ(info.top, 42);
    EXPECT_EQ(info.bottom, 42);

    // At 25 % the row tolerance is 1 pixel: rows are 4 pixels high (3.5 rounds up).
    double quarter = 0.25;
    // Edges lie at 4 and 8, so with a tolerance of 1 only position 3 is near one. A tolerance of 2
    // would turn 2 and 6 into edges as well.
    EXPECT_EQ(empty.FetchRowHitBy(2, quarter, info, true), kSVHitInside);
    EXPECT_EQ(empty.FetchRowHitBy(6, quarter, info, true), kSVHitInside);
    EXPECT_EQ(empty.FetchRowHitBy(3, quarter, info, true), kSVHitEdge);

    // Past the last row there is nothing.
    EXPECT_EQ(empty.FetchRowHitBy(14 * 0xFFFE + 5, zoom, info, false), kSVHitNothing);
}

TEST(SVColumnList, HitTestToleranceAndPlacement)
{
    SVColumnList columns;
    SVColumnGeometryInfo info;
    struct Case { double zoom; SInt32 position; SInt16 result; };
    // Column 1 ends at round(65 z): tolerance 5 at 100 %, round(5 z) below.
    const Case cases[] = {
        {1.0, 60, kSVHitEdge}, {1.0, 59, kSVHitInside},
        {0.4, 24, kSVHitEdge}, {0.4, 23, kSVHitInside}, // round(2.0) = 2 around 26
        {0.25, 15, kSVHitEdge}, {0.25, 14, kSVHitInside}, // round(1.25) = 1 around 16
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.zoom);
        SCOPED_TRACE(c.position);
        EXPECT_EQ(columns.FetchColumnHitBy(c.position, c.zoom, info, true), c.result);
    }
    double zoom = 1.0;
    EXPECT_EQ(columns.FetchColumnHitBy(65 * 256 + 10, zoom, info, false), kSVHitNothing);

    SInt32 left, right;
    // Column 0xFFFF is put at the far end of the 32-bit range, one default width wide, while
    // column 257, just past the last one, gets an empty place at 0.
    columns.CalculateColumnPlacement(0xFFFF, zoom, left, right);
    EXPECT_EQ(right, 0x7FFFFFFF);
    EXPECT_EQ(left, 0x7FFFFFFF - 65);
    columns.CalculateColumnPlacement(257, zoom, left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    columns.AddItem(Column(2, 100));
    double half = 0.5;
    // Each width is rounded before it is added: 33 + 50 + 33 is 116, where rounding the sum 32.5 +
    // 50 + 32.5 would give 115.
    columns.CalculateColumnPlacement(3, half, left, right);
    EXPECT_EQ(left, 33 + 50); // round(32.5) = 33
    EXPECT_EQ(right, 83 + 33);

    SVRowList rows;
    SInt32 top, bottom;
    rows.CalculateRowPlacement(0, zoom, top, bottom);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 0);
    rows.CalculateRowPlacement(2, zoom, top, bottom);
    EXPECT_EQ(top, 14);
    EXPECT_EQ(bottom, 28);
}

TEST(SVScaleSize, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(SVScaleSize(5, 0.5), 3);
    EXPECT_EQ(SVScaleSize(-5, 0.5), -3);
    EXPECT_EQ(SVScaleSize(0, 2.0), 0);
    EXPECT_EQ(SVScaleSize(14, 1.0), 14);
}

TEST(SVScaleSize, StaysWithin32Bits)
{
    // The products, 3e9 and -3e9, do not fit 32 bits, so the result stops at the nearer limit.
    // Converting such a double, or a NaN, straight to an integer is undefined in C++.
    EXPECT_EQ(SVScaleSize(1500000000, 2.0), INT32_MAX);
    EXPECT_EQ(SVScaleSize(-1500000000, 2.0), INT32_MIN);
    EXPECT_EQ(SVScaleSize(INT32_MAX, 1.0), INT32_MAX);
    EXPECT_EQ(SVScaleSize(7, std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(SVRowList, HugeRowsKeepTheirPlacesAndHits)
{
    // A row of 1.5e9 pixels at 200 %: edges past 32 bits stay at its end, never wrap negative.
    SVRowList rows;
    rows.AddItem(Row(1, 1500000000, 0, 0));
    double zoom = 2.0;
    SVRowGeometryInfo info;
    // The scaled bottom, 3e9, is held at INT32_MAX, so row 1 still contains 100. Row 2 then starts
    // and ends at that same limit.
    ASSERT_EQ(rows.FetchRowHitBy(100, zoom, info, false), kSVHitInside);
    EXPECT_EQ(info.row, 1);
    EXPECT_EQ(info.top, 0);
    EXPECT_EQ(info.bottom, INT32_MAX);
    SInt32 top, bottom;
    rows.CalculateRowPlacement(2, zoom, top, bottom);
    EXPECT_EQ(top, INT32_MAX);
    EXPECT_EQ(bottom, INT32_MAX);
}

TEST(SVColumnIterator, WalksEveryColumnUpToTheLimit)
{
    SVColumnList empty;
    SVColumnIterator walk(&empty, 256);
    long width = 0;
    // The limit is included: column 256 is still delivered and only the call after it fails.
    // ASSERT stops at the first wrong column instead of reporting each one.
    for (int column = 1; column <= 256; ++column) {
        ASSERT_TRUE(walk.NextWidth(width));
        ASSERT_EQ(width, 65);
    }
    EXPECT_FALSE(walk.NextWidth(width));
}

TEST(SVRowIterator, ReportsStoredAndDefaultRows)
{
    SVRowList rows;
    // Row 1 and the rows from 4 on have no record, so the walk goes from default to stored lines
    // and back to default.
    rows.AddItem(Row(2, 20, kSVHiddenNow, 7));
    rows.AddItem(Row(3, 30, 0, 8));
    SVRowIterator walk(&rows, 10);
    long height;
    SVRow row;
    ASSERT_TRUE(walk.NextHeight(height));
    EXPECT_EQ(height, 14);
    walk.Current(row);
    EXPECT_FALSE(row.IsDataSet());
    EXPECT_EQ(row.GetNumber(), 1);
    ASSERT_TRUE(walk.NextHeight(height));
    EXPECT_EQ(height, 0); // hidden now
    walk.Current(row);
    EXPECT_TRUE(row.IsDataSet());
    EXPECT_EQ(row.GetNumber(), 2);
    EXPECT_EQ(row.GetCellStyleIndex(), 7);
    EXPECT_EQ(walk.GetCurrentIndex(), 1);
    UInt16 flags = 0;
    EXPECT_EQ(walk.PeekCurrentCellStyleIndex(flags), 7);
    EXPECT_EQ(flags, kSVHiddenNow);
    // Row 3 below is stored with style 8; row 1 above has no record, so its style reads as 0.
    EXPECT_EQ(walk.PeekLowerCellStyleIndex(), 8);
    EXPECT_EQ(walk.PeekUpperCellStyleIndex(), 0);

    // The sum takes in both the current row and the target: 0 for hidden row 2, 30 for row 3 and
    // the default 14 for row 4. A target above the current row gives 0.
    EXPECT_EQ(walk.GetHeightFromCurrentTo(4), 0 + 30 + 14);
    EXPECT_EQ(walk.GetCurrentNumber(), 2); // position kept
    EXPECT_EQ(walk.GetHeightFromCurrentTo(1), 0);

    // The state is saved on row 2. After two more steps, to row 4, restoring it makes the next
    // step deliver row 3 again.
    SVRowIteratorState state;
    walk.GetCurrentState(state);
    walk.NextHeight(height);
    walk.NextHeight(height);
    walk.SetState(state);
    walk.NextHeight(height);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(walk.GetCurrentNumber(), 3);
}

TEST(SVRowIterator, UpperPeekNeedsTheRowDirectlyAbove)
{
    // Each row's style equals its number, so the result tells which record was read: taking the
    // nearest stored row instead would give 6 in the second case.
    struct Case { UInt16 stored[2]; SInt32 expected; };
    const Case cases[] = {
        {{5, 7}, 7}, // row 7 is right above row 8
        {{5, 6}, 0}, // row 7 is not stored
    };
    for (const Case& c : cases) {
        SVRowList rows;
        for (UInt16 number : c.stored)
            rows.AddItem(Row(number, 14, 0, number));
        SVRowIterator walk(&rows, 20);
        long height;
        while (walk.GetCurrentNumber() < 8)
            walk.NextHeight(height);
        EXPECT_EQ(walk.PeekUpperCellStyleIndex(), c.expected);
    }
    SVRowList rows;
    rows.AddItem(Row(1, 14, 0, 4));
    SVRowIterator walk(&rows, 5);
    long height;
    walk.NextHeight(height);
    EXPECT_EQ(walk.PeekUpperCellStyleIndex(), 0); // nothing above row 1
}

TEST(SVRowIterator, DuplicateRowNumbersDoNotStallTheWalk)
{
    SVRowList rows;
    rows.AddItem(Row(2, 20));
    rows.AddItem(Row(2, 25));
    rows.AddItem(Row(4, 40));
    // A step has to pass both records of row 2, or the walk would deliver that row twice. The five
    // heights are 14, 25, 14, 40 and 14.
    SVRowIterator walk(&rows, 5);
    long heights[5];
    for (long& height : heights)
        ASSERT_TRUE(walk.NextHeight(height));
    EXPECT_EQ(heights[1], 25); // the record inserted last comes first
    EXPECT_EQ(heights[3], 40);
}

// Walks placed by search go on exactly as walks from the first row, and the sums kept from them
// follow the rows as records arrive: duplicates, hidden rows, the tail and the last number.
TEST(SVRowIterator, MovedToANumberWalksOnAsAWalkFromTheStart)
{
    SVRowList rows;
    rows.AddItem(Row(1, 11));
    rows.AddItem(Row(3, 30));
    rows.AddItem(Row(3, 33)); // the record inserted last counts
    rows.AddItem(Row(4, 40, kSVHiddenNow));
    rows.AddItem(Row(7, 70));
    rows.AddItem(Row(0xFFFF, 99));
    SVRowData tail = rows.GetDefaultRowData();
    tail.height = 5;
    rows.SetTail(9, tail);
    const UInt16 numbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 0xFFFE, 0xFFFF};
    // One step of a walk. The defaulted comparison lets whole walks be compared as vectors.
    struct Line {
        UInt16 number;
        SInt32 index;
        SInt32 extent;
        bool operator==(const Line&) const = default;
    };
    auto walkOn = [](SVRowIterator& walk, UInt16 count) {
        std::vector<Line> lines;
        SInt32 extent = 0;
        // The count is tested before Step, so the walk is not moved once enough lines are taken.
        // Near 0xFFFF Step fails first and the result is shorter.
        for (UInt16 n = 0; n < count && walk.Step(); ++n) {
            walk.CurrentExtent(extent);
            lines.push_back({walk.GetCurrentNumber(), walk.GetCurrentIndex(), extent});
        }
        return lines;
    };
    for (UInt16 number : numbers) {
        SCOPED_TRACE(number);
        // A new walk stands at number 0, before the first line, so for 0 no step is made and
        // MoveTo(0) has to match that.
        SVRowIterator walked(&rows, 0xFFFF);
        while (walked.GetCurrentNumber() != number)
            walked.Step();
        SVRowIterator moved(&rows, 0xFFFF);
        moved.MoveTo(number);
        EXPECT_EQ(moved.GetCurrentIndex(), walked.GetCurrentIndex());
        EXPECT_EQ(walkOn(moved, 6), walkOn(walked, 6));
    }

    SVLineStarts<SVRowTraits> starts;
    starts.SetList(&rows);
    auto expectWalked = [&](const char* inWhat) {
        SCOPED_TRACE(inWhat);
        // Far lines first: the sums grow from what they hold, then serve the lines before.
        for (UInt16 number : {UInt16(12), UInt16(0xFFFF), UInt16(1), UInt16(4), UInt16(8), UInt16(9)}) {
            // The loop stops on the wanted line with its height read but not added, so before sums
            // the lines above it and height is the line's own.
            SVRowIterator walk(&rows, number);
            SInt64 before = 0;
            long height = 0;
            while (walk.NextHeight(height) && walk.GetCurrentNumber() < number)
                before += height;
            SInt64 measuredBefore = -1;
            SInt32 measured = -1;
            starts.Measure(number, measuredBefore, measured);
            EXPECT_EQ(measuredBefore, before) << number;
            EXPECT_EQ(measured, height) << number;
        }
    };
    expectWalked("as stored");
    rows.AddItem(Row(8, 800));
    rows.AddItem(Row(2, 200, kSVHiddenNow));
    // Rows 8 and 2 were added, so forgetting from the lower number covers both. Sums kept from the
    // earlier pass would still count both rows at 14, not 800 for row 8 and 0 for hidden row 2.
    starts.Forget(2);
    expectWalked("rows added above what was summed");
    SInt64 before = -1;
    // Outputs left untouched would add up to -2, so the sum of 0 shows that they were written.
    SInt32 extent = -1;
    starts.Measure(0, before, extent);
    EXPECT_EQ(before + extent, 0); // line 0 has no place
}

} // namespace
