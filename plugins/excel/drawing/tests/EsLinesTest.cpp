// Lines: their settings from the properties, dashes, strokes with mitred
// joins, compound lines and arrowheads, drawn into small worlds and compared
// with pictures looked at once.
#include "plugins/excel/drawing/EsArrowhead.h"
#include "plugins/excel/drawing/EsParallelLines.h"
#include "plugins/excel/drawing/EsShapeProperties.h"
#include "plugins/excel/drawing/tests/EsCanvas.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace estest;

namespace {

// Both the bytes and the buffer over them end with this function, so the table has to take what it
// needs from them while it is being constructed at offset 0.
std::unique_ptr<EsShapeProperties> Table(const std::vector<std::pair<UInt16, UInt32>>& entries)
{
    const Bytes bytes = Properties(entries);
    StEsBuffer buffer(bytes.data(), bytes.size());
    return std::make_unique<EsShapeProperties>(0);
}

// Fields not named here keep their defaults. In `heads` the high four bits choose the start head
// and the low four the end head, so 0x12 is kind 1 at the start and kind 2 at the end. In a size
// byte the high four bits index the head's width and the low four its length; 0x11 is medium for
// both.
EsLineProperties Line(double width, SInt32 dashing = 0, SInt16 compound = 0, UInt8 heads = 0, UInt8 startSize = 0x11,
    UInt8 endSize = 0x11)
{
    EsLineProperties line;
    line.mWidth = width;
    line.mDashing = dashing;
    line.mCompoundStyle = compound;
    line.mArrowheadTypes = heads;
    line.mStartArrowSize = startSize;
    line.mEndArrowSize = endSize;
    return line;
}

// Strokes a path as a shape strokes one sub-shape: started with its closing
// point when closed (the last point equals the first), one point late.
void Stroke(EsParallelLines& stroker, const std::vector<tagDPOINT>& points, bool closed, tagDPOINT inside)
{
    // The stroker and the arrowheads find out which segment is being drawn through this shared
    // position, so it has to be set before the drawing calls. Sub-shapes and points both count
    // from 1.
    EsPrimitive::sCurrPtLoc.shape = 1;
    stroker.SetInsidePoint(inside, 1);
    // At least two points are needed. On a closed path the last point repeats the first, so the
    // neighbour before the start is the last but one; it gives the first corner its join. An open
    // path has no such neighbour and passes null.
    stroker.Init(closed ? &points[points.size() - 2] : nullptr, points[0], points[1]);
    for (size_t k = 2; k < points.size(); ++k) {
        // A segment can be drawn only once the point after it is known, because that point decides
        // the join at its end. For A, B, C the stroker starts with AB; here k is 2, C is handed
        // over, and AB is drawn as point 1.
        EsPrimitive::sCurrPtLoc.point = UInt16(k - 1);
        stroker.Next(points[k]);
        stroker.DrawCurrentLine();
    }
    EsPrimitive::sCurrPtLoc.point = UInt16(points.size() - 1);
    // The last segment has no following point to trigger it. End settles how it finishes, as a
    // join back to the start or as a plain end, and one more draw brings it out.
    stroker.End(closed);
    stroker.DrawCurrentLine();
}

// A straight line from `from` to `to` with the heads its settings ask for, placed as the shape places them.
void ArrowedLine(const EsLineProperties& line, tagDPOINT from, tagDPOINT to)
{
    std::unique_ptr<EsArrowhead> start = EsArrowhead::CreateArrow(&line, true);
    std::unique_ptr<EsArrowhead> end = EsArrowhead::CreateArrow(&line, false);
    // Used as a divisor below, so a line with a head needs two different end points.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // The point d units from a on the way to b. From (190, 30) towards (10, 30) the length is 180,
    // so d = 45 gives x = 190 - 180 * 45 / 180 = 145. A d greater than the length lands beyond b.
    const auto along = [&](tagDPOINT a, tagDPOINT b, double d) {
        return tagDPOINT {a.x + (b.x - a.x) * d / length, a.y + (b.y - a.y) * d / length};
    };
    // The head runs from its tip on the line's end to a base one cut length inwards. The flag
    // tells it whether the line is long enough to hold that base. The {1, 1} is sub-shape 1, point
    // 1, the position Stroke sets for the only segment of a two-point path.
    if (start)
        start->CalculateSelf(from, along(from, to, start->GetCutLen()), {1, 1}, start->GetCutLen() <= length, 1);
    if (end)
        end->CalculateSelf(to, along(to, from, end->GetCutLen()), {1, 1}, end->GetCutLen() <= length, 1);
    // The stroker reaches the heads through static slots and not through an argument, so they must
    // be filled after both heads are calculated and stay filled until the stroke is done.
    StArrowheadSlots slots(start.get(), end.get());
    EsParallelLines stroker(&line);
    if (start)
        start->DrawSelf();
    Stroke(stroker, {from, to}, false, {from.x, from.y - 100});
    if (end)
        end->DrawSelf();
}

} // namespace

TEST(EsLineProperties, ReadsTheLineSettings)
{
    struct Case {
        const char* what;
        std::vector<std::pair<UInt16, UInt32>> entries;
        UInt8 lineOn;
        SInt32 dashing;
        UInt8 heads;
        UInt8 startSize;
        UInt8 endSize;
    };
    // The line is on when bits 3 and 19 of entry 511 agree, both clear or both set, and off when
    // they differ. Without that entry it is on, unless entry 260 marked with 0x4000 is present.
    // Entry 471 with value 0 adds 0x10000 to dash style 2 but leaves style 1 as it is. A size is
    // taken up only along with a head, so 466 alone changes nothing.
    const Case cases[] = {
        {"defaults", {}, 1, 0, 0, 0x11, 0x11},
        {"a picture without line flags", {{0x4000 | 260, 1}}, 0, 0, 0, 0x11, 0x11},
        {"flags: bits 3 and 19 clear", {{511, 0}}, 1, 0, 0, 0x11, 0x11},
        {"flags: both set", {{511, 0x80008}}, 1, 0, 0, 0x11, 0x11},
        {"flags: only bit 3", {{511, 0x8}}, 0, 0, 0, 0x11, 0x11},
        {"flags: only bit 19", {{511, 0x80000}}, 0, 0, 0, 0x11, 0x11},
        {"a cap with dots", {{462, 2}, {471, 0}}, 1, 0x10002, 0, 0x11, 0x11},
        {"a cap with dashes", {{462, 1}, {471, 0}}, 1, 1, 0, 0x11, 0x11},
        {"dots without a cap", {{462, 5}}, 1, 5, 0, 0x11, 0x11},
        {"a start size without a start head", {{466, 2}}, 1, 0, 0, 0x11, 0x11},
        {"both heads and sizes", {{464, 0x13}, {465, 2}, {466, 0}, {467, 2}, {468, 2}, {469, 0}}, 1, 0, 0x32, 0x02,
            0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EsLineProperties line;
        // The table is a temporary that is gone after this statement; the checks below read values
        // held by the line itself.
        line.ReadLineProperties(Table(c.entries).get());
        EXPECT_EQ(line.mLineOn, c.lineOn);
        EXPECT_EQ(line.mDashing, c.dashing);
        EXPECT_EQ(line.mArrowheadTypes, c.heads);
        EXPECT_EQ(line.mStartArrowSize, c.startSize);
        EXPECT_EQ(line.mEndArrowSize, c.endSize);
    }
}

TEST(EsLineProperties, FitsTheWidthToTheResolution)
{
    struct Case {
        UInt32 emu;
        double factor;
        double width;
    };
    // A line unit is 1270 of the property's units, so 12700 gives 10 and 31750 gives 25. The
    // scaled width is kept at 1 or more: 1270 at factor 0.5 scales to 0.5, is raised to 1 and
    // divided back to 2. The largest 32-bit value ends at the upper limit and is not taken for a
    // negative width.
    const Case cases[] = {
        {12700, 1, 10.00001},   // a whole width is nudged
        {0, 1, 2},              // at least 2
        {1270, 0.5, 2.00001},   // 1 scaled is 0.5: 1 / 0.5, a whole width
        {6350, 1, 5.00001},
        {31750, 0.1, 25.00001}, // 25 scaled is 2.5: kept
        {0xFFFFFFFF, 1, 20000.00001}, // the widest line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emu);
        EsLineProperties line;
        line.ReadLineProperties(Table({{459, c.emu}}).get());
        // The factor lives in a shared scaler and is read by the adjustment, so it is set between
        // reading the width and fitting it.
        sResScaler.SetResolutionFactor(c.factor, c.factor);
        line.AdjustLineWidthForResolution();
        EXPECT_DOUBLE_EQ(line.mWidth, c.width);
    }
    // Back to unscaled for the tests that follow. A failed EXPECT does not leave the loop, so a
    // wrong width does not skip this.
    sResScaler.SetResolutionFactor(1, 1);
}

TEST(EsLineProperties, MakesTheLineColourTheForegroundColour)
{
    EsCanvas canvas(4, 4);
    RGBColor color;
    // This value stands for no colour at all, which is reported by returning false.
    EXPECT_FALSE(EsLineProperties::SetLineProperties(Table({{448, 0xFF000000}}).get()));
    ASSERT_TRUE(EsLineProperties::SetLineProperties(Table({{448, 0x00336699}}).get()));
    GetForeColor(&color);
    // The lowest byte is red and the third is blue. Multiplying by 257 repeats a byte in both
    // halves of a 16-bit QuickDraw component: 0x99 becomes 0x9999.
    EXPECT_EQ(color.red, 0x99 * 257);
    EXPECT_EQ(color.blue, 0x33 * 257);
    // A palette index: the palette's colour, or the bytes as they are without a palette.
    EsPalette palette;
    const EsPalette* saved = EsPalette::sPalette;
    EsPalette::sPalette = &palette;
    // The same value is read twice, with and without a palette: entry 10 has red 221, while
    // without a palette the low byte 0x0A is itself the red, 10.
    ASSERT_TRUE(EsLineProperties::SetLineProperties(Table({{448, 0x0800000A}}).get()));
    GetForeColor(&color);
    EXPECT_EQ(color.red, 221 * 257);
    EsPalette::sPalette = nullptr;
    ASSERT_TRUE(EsLineProperties::SetLineProperties(Table({{448, 0x0800000A}}).get()));
    GetForeColor(&color);
    EXPECT_EQ(color.red, 10 * 257);
    EsPalette::sPalette = saved;
    // A system colour index: the system's colour; an index that names no colour (the shape's own
    // colours, a modified colour), black. Never the index's bytes.
    const std::pair<UInt32, UInt8> system[] = {{0x10000011, 255}, {0x10000000, 192}, {0x10000001, 0},
        {0x10000013, 223}, {0x10000014, 0}, {0x100000F1, 0}, {0x10400211, 0}};
    // The expected levels differ from the low bytes, so copying the bytes would show: 0x10000011
    // must give 255, not 0x11, and 0x10000001 must give 0, not 1. Red and blue are both checked
    // because these colours are greys.
    for (const auto& [value, level] : system) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(EsLineProperties::SetLineProperties(Table({{448, value}}).get()));
        GetForeColor(&color);
        EXPECT_EQ(color.red, level * 257);
        EXPECT_EQ(color.blue, level * 257);
    }
    // No line colour: black.
    ASSERT_TRUE(EsLineProperties::SetLineProperties(nullptr));
    GetForeColor(&color);
    EXPECT_EQ(color.red, 0);
}

TEST(EsDasher, MovesAlongItsPattern)
{
    struct Step {
        double available;
        double step;
        UInt8 isDash;
        // True when the element ended before the available length did: 40 of 100 is finished,
        // while 10 of 10 is not, since the segment ends there too.
        bool finished;
        // True when the move entered another element, a gap as well as a dash. It stays false for
        // the first element of the pattern and for a move that carries on one begun earlier.
        bool newDash;
    };
    struct Case {
        const char* what;
        double width;
        SInt32 dashing;
        std::vector<Step> steps;
    };
    // With width 10, style 1 is a dash of 40 and a gap of 30. A segment of 100 takes 40, 30 and
    // then 30 of the next dash; the remaining 10 of that dash come first on the following segment,
    // so the pattern runs on around corners. Unknown styles and a zero width fall back to a solid
    // line that takes the whole length in one step.
    const Case cases[] = {
        {"solid", 10, 0, {{100, 100, 1, false, false}, {50, 50, 1, false, false}}},
        {"dash on a path of 100, then the next segment", 10, 1,
            {{100, 40, 1, true, false}, {60, 30, 0, true, true}, {30, 30, 1, false, true}, {100, 10, 1, true, false}}},
        {"an element ending where the segment ends", 10, 2, {{10, 10, 1, false, false}, {10, 10, 0, false, true}}},
        {"a style the table does not have", 10, 11, {{100, 100, 1, false, false}}},
        {"a negative style", 10, 0xFFFF, {{100, 100, 1, false, false}}},
        {"no width to measure in", 0, 1, {{100, 100, 1, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EsDasher dasher(c.width, c.dashing);
        for (const Step& expected : c.steps) {
            double step = 0;
            UInt8 isDash = 0;
            dasher.Move(expected.available, step, isDash);
            EXPECT_DOUBLE_EQ(step, expected.step);
            EXPECT_EQ(isDash, expected.isDash);
            EXPECT_EQ(dasher.IsFinished(), expected.finished);
            EXPECT_EQ(dasher.IsNewDashStarting(), expected.newDash);
        }
    }
    // Skipping the rest of a dash, then dashes again at the next dash element.
    EsDasher dots(20, 2 | EsLineProperties::kRoundDots);
    EXPECT_TRUE(dots.IsRound());
    double step = 0;
    UInt8 isDash = 0;
    dots.Move(5, step, isDash);
    // The dash is 20 long and 5 of it are used. Skipping turns the other 15 into a gap without
    // shifting the pattern, so the dashes after it stay where they would have been.
    dots.SetSkipModeTilTheEndOfDash();
    dots.Move(100, step, isDash);
    EXPECT_EQ(isDash, 0);
    EXPECT_DOUBLE_EQ(step, 15);
    dots.Move(100, step, isDash); // the gap
    dots.Move(100, step, isDash);
    EXPECT_EQ(isDash, 1);
    // A solid line has no element to end, so its remaining length is infinite and any finite
    // segment fits in it.
    EXPECT_TRUE(std::isinf(EsDasher(5, 0).GetRemainingLen()));
}

TEST(EsLiner, StrokesWithMitredJoins)
{
    struct Case {
        const char* name;
        std::vector<tagDPOINT> points;
        bool closed;
        double width;
    };
    const Case cases[] = {
        {"stroke-one-segment", {{10, 30}, {90, 30}}, false, 20},
        {"stroke-right-angle", {{10, 50}, {50, 50}, {50, 10}}, false, 10},
        {"stroke-collinear", {{10, 30}, {50, 30}, {90, 30}}, false, 10},
        {"stroke-closed-square", {{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}}, true, 12},
        {"stroke-acute-zigzag", {{10, 80}, {30, 10}, {50, 80}, {70, 10}, {90, 80}}, false, 6},
        {"stroke-thin", {{10, 10}, {90, 70}}, false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EsCanvas canvas(100, 100);
        const EsLineProperties line = Line(c.width);
        EsParallelLines stroker(&line);
        Stroke(stroker, c.points, c.closed, {50, 50});
        EXPECT_GOLDEN(canvas, c.name);
    }
    // A solid stroke of one segment is exactly its quadrilateral.
    EsCanvas canvas(100, 60);
    const EsLineProperties line = Line(20);
    EsParallelLines stroker(&line);
    Stroke(stroker, {{10, 30}, {90, 30}}, false, {50, 0});
    // Width 20 around y = 30 covers rows 20 to 39, and the columns run from 10 to 89. These two
    // pixels are opposite corners of that area. White at column 9 shows that the stroke has no cap
    // reaching past its end.
    EXPECT_FALSE(canvas.IsWhite(10, 20));
    EXPECT_FALSE(canvas.IsWhite(89, 39));
    EXPECT_TRUE(canvas.IsWhite(9, 30));
    EXPECT_TRUE(canvas.IsWhite(50, 19));
    EXPECT_TRUE(canvas.IsWhite(50, 41));
}

TEST(EsLiner, DashStylesAtSeveralWidths)
{
    for (const double width : {2.0, 6.0, 12.0}) {
        SCOPED_TRACE(width);
        // Eleven rows, styles 0 to 10, each as high as the line plus a gap of 8, and a margin of
        // 8. At width 6 that makes 11 * 14 + 8 = 162.
        EsCanvas canvas(240, SInt16(11 * (width + 8) + 8));
        for (SInt32 style = 0; style <= 10; ++style) {
            const double y = 8 + style * (width + 8) + width / 2;
            const EsLineProperties line = Line(width, style);
            EsParallelLines stroker(&line);
            Stroke(stroker, {{8, y}, {232, y}}, false, {0, 0});
        }
        EXPECT_GOLDEN(canvas, "dashes-width-" + std::to_string(int(width)));
    }
    // A dashed path with corners, and round dots.
    EsCanvas canvas(160, 100);
    const EsLineProperties dashed = Line(6, 3);
    EsParallelLines stroker(&dashed);
    // The path turns while the pattern is under way, so dashes have to be carried over the corners
    // and joined there.
    Stroke(stroker, {{10, 90}, {10, 10}, {80, 10}, {80, 90}, {150, 10}}, false, {45, 50});
    const EsLineProperties dots = Line(8, 2 | EsLineProperties::kRoundDots);
    EsParallelLines round(&dots);
    Stroke(round, {{20, 80}, {140, 80}}, false, {0, 0});
    EXPECT_GOLDEN(canvas, "dashes-corners-and-dots");
}

TEST(EsParallelLines, CompoundStyles)
{
    struct Case {
        SInt16 style;
        std::vector<std::pair<double, double>> strokes; // width, offset
    };
    // Offsets run from the centre of the first stroke to the centre of another, and the outer
    // edges always span the full 12. In style 2 the strokes cover -3.6 to 3.6 and 6 to 8.4, which
    // leaves a gap of 2.4. In style 4 the thick stroke covers -2 to 2 and the thin ones lie at 4
    // to 6 on both sides.
    const Case cases[] = {
        {0, {{12, 0}}},
        {1, {{4, 0}, {4, 8}}},
        {2, {{7.2, 0}, {2.4, 7.2}}},
        {3, {{2.4, 0}, {7.2, 7.2}}},
        {4, {{4, 0}, {2, 5}, {2, -5}}},
        {5, {{12, 0}}}, // a style the table does not have
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const EsLineProperties line = Line(12, 0, c.style);
        EsParallelLines stroker(&line);
        // Asserted, because the loop below asks for a stroke by index and must not go past the
        // count.
        ASSERT_EQ(size_t(stroker.GetCount()), c.strokes.size());
        for (size_t i = 0; i < c.strokes.size(); ++i)
            EXPECT_DOUBLE_EQ(stroker.GetLiner(int(i))->GetOffset(), c.strokes[i].second);
    }
    EsCanvas canvas(120, 150);
    for (SInt16 style = 0; style <= 4; ++style) {
        const double y = 16 + style * 26;
        const EsLineProperties line = Line(12, 0, style);
        EsParallelLines stroker(&line);
        // The inside point lies 50 below the line in each row, so the rows differ by their style
        // alone.
        Stroke(stroker, {{10, y}, {110, y}}, false, {60, y + 50});
    }
    EXPECT_GOLDEN(canvas, "compound-lines");
    // A closed square of each layout: mitred corners on every stroke.
    EsCanvas squares(220, 70);
    for (SInt16 style = 1; style <= 4; ++style) {
        const double left = 8 + (style - 1) * 52;
        const EsLineProperties line = Line(12, 0, style);
        EsParallelLines stroker(&line);
        const std::vector<tagDPOINT> square {{left, 10}, {left + 40, 10}, {left + 40, 60}, {left, 60}, {left, 10}};
        Stroke(stroker, square, true, {left + 20, 35});
    }
    EXPECT_GOLDEN(squares, "compound-squares");
}

TEST(EsArrowhead, SizesFromTheLineWidth)
{
    struct Case {
        UInt8 kind;
        double width;
        UInt8 size;
        double headWidth;
        double headLength;
    };
    // The size 0x02 tells the two halves apart: narrow and long gives 55 by 123. Width and length
    // do not simply grow with the line: kind 1 at medium size is 80 long at width 5 but 76.75 at
    // width 7.5.
    const Case cases[] = {
        {1, 5, 0x11, 80, 80},
        {1, 7.5, 0x11, 76.75, 76.75},
        {1, 10, 0x02, 55, 123},
        {4, 5, 0x11, 70, 70},
        {4, 7.5, 0x11, 69.75, 69.75},
        {1, 5, 0x99, 80, 80}, // indexes the tables do not have: medium
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind) * 1000 + c.width);
        const EsLineProperties line = Line(c.width, 0, 0, c.kind, 0x11, c.size);
        std::unique_ptr<EsArrowhead> head = EsArrowhead::CreateArrow(&line, false);
        ASSERT_NE(head, nullptr);
        EXPECT_DOUBLE_EQ(head->GetWidth(), c.headWidth);
        EXPECT_DOUBLE_EQ(head->GetLength(), c.headLength);
    }
    // Kind 6 at the start is outside the known kinds and kind 0 at the end means no head. Both
    // give null, which callers have to check for.
    const EsLineProperties none = Line(5, 0, 0, 0x60);
    EXPECT_EQ(EsArrowhead::CreateArrow(&none, true), nullptr);
    EXPECT_EQ(EsArrowhead::CreateArrow(&none, false), nullptr);
}

TEST(EsArrowhead, EachKindAndSizeAtBothEnds)
{
    // Each kind, narrow and short at the start, wide and long at the end.
    EsCanvas canvas(440, 800);
    for (UInt8 kind = 1; kind <= 5; ++kind) {
        const double y = 70 + (kind - 1) * 120;
        // The kind goes into both halves, so kind 3 gives 0x33.
        const EsLineProperties line = Line(4, 0, 0, UInt8(kind << 4 | kind), 0x00, 0x22);
        ArrowedLine(line, {60, y}, {380, y});
    }
    // A wider dashed line with medium heads, and heads at a slant.
    const EsLineProperties dashed = Line(8, 1, 0, 0x12, 0x11, 0x11);
    ArrowedLine(dashed, {60, 660}, {380, 660});
    const EsLineProperties slanted = Line(4, 0, 0, 0x34, 0x11, 0x11);
    ArrowedLine(slanted, {60, 700}, {380, 770});
    EXPECT_GOLDEN(canvas, "arrowheads");
}

TEST(EsArrowhead, CutsTheLineAtItsBase)
{
    // A plain head at the end: the line stops at its base, the triangle covers the rest.
    EsCanvas canvas(200, 60);
    const EsLineProperties line = Line(8, 0, 0, 0x01);
    ArrowedLine(line, {10, 30}, {190, 30});
    // ArrowedLine keeps its heads to itself, so the length is taken from another head built from
    // the same settings.
    const double length = EsArrowhead::CreateArrow(&line, false)->GetLength();
    const SInt16 base = SInt16(190 - length);
    EXPECT_FALSE(canvas.IsWhite(base - 2, 27)); // the line before the base
    EXPECT_FALSE(canvas.IsWhite(185, 30));      // the head near its tip
    // The line is 8 wide around y = 30, so row 26 is its topmost row. White here means that the
    // stroke was held back under the head, as near the tip the triangle is too narrow to reach
    // this row.
    EXPECT_TRUE(canvas.IsWhite(185, 26));       // beside the tip: no line under the head
    // Every piece is asked of both heads.
    const EsLineProperties both = Line(8, 0, 0, 0x11);
    std::unique_ptr<EsArrowhead> start = EsArrowhead::CreateArrow(&both, true);
    std::unique_ptr<EsArrowhead> end = EsArrowhead::CreateArrow(&both, false);
    start->CalculateSelf({0, 0}, {100, 0}, {1, 1}, true, 1);
    end->CalculateSelf({200, 0}, {100, 0}, {1, 1}, true, 1);
    StArrowheadSlots slots(start.get(), end.get());
    // Both heads were placed at this position, so they take the pieces below as belonging to their
    // segment.
    EsPrimitive::sCurrPtLoc = {1, 1};
    tagDPOINT q[2] = {{90, -2}, {90, 2}};
    tagDPOINT v[2] = {{110, -2}, {110, 2}};
    // The heads cover 0 to 100 and 100 to 200. This piece, from 90 to 110, reaches past the base
    // of both, so neither refuses it. The piece from 10 to 20 lies wholly under the start head,
    // and one refusal is enough.
    EXPECT_TRUE(EsArrowhead::ArrowAllowDrawing(q, v));
    tagDPOINT under[2] = {{10, -2}, {10, 2}};
    tagDPOINT alsoUnder[2] = {{20, -2}, {20, 2}};
    EXPECT_FALSE(EsArrowhead::ArrowAllowDrawing(under, alsoUnder));
}

TEST(EsArrowhead, SlotsAreClearedAfterTheirScope)
{
    const EsLineProperties line = Line(8, 0, 0, 0x11);
    std::unique_ptr<EsArrowhead> start = EsArrowhead::CreateArrow(&line, true);
    {
        StArrowheadSlots slots(start.get(), nullptr);
        EXPECT_EQ(EsArrowhead::sStartArrowhead, start.get());
    }
    EXPECT_EQ(EsArrowhead::sStartArrowhead, nullptr);
    try {
        StArrowheadSlots slots(start.get(), start.get());
        // Leaves the scope by an exception, so the slots can be cleared only by the destructor
        // during unwinding. A slot left set would point to a head that may be gone.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(EsArrowhead::sStartArrowhead, nullptr);
    EXPECT_EQ(EsArrowhead::sEndArrowhead, nullptr);
}

TEST(EsLiner, HugeDashedPathsStopAtTheBudget)
{
    // A dotted line millions of units long spends the pieces one pass of a shape may paint: a line
    // after it in the same pass paints nothing, and paints once the next pass resets the budget.
    EsCanvas canvas(50, 50);
    // In style 2 a dash and a gap are one line width each, so width 2 repeats every 4 units: about
    // a million dashes on each of the three segments.
    const EsLineProperties dotted = Line(2, 2);
    const EsLineProperties solid = Line(2);
    // The budget is shared by all strokers, so whatever earlier tests spent has to be cleared
    // first.
    EsLiner::ResetPieceBudget();
    // Pieces count against the budget even with drawing off, which spends it without painting on
    // the canvas.
    EsPrimitive::TurnDrawingOff();
    {
        EsParallelLines stroker(&dotted);
        Stroke(stroker, {{0, 10}, {4e6, 10}, {0, 20}, {4e6, 20}}, false, {0, 0});
    }
    EsPrimitive::TurnDrawingOn();
    // A new stroker is made at each call. That the first call still paints nothing shows that the
    // budget does not belong to a single stroker.
    const auto strokeAcross = [&] {
        EsParallelLines stroker(&solid);
        Stroke(stroker, {{5, 40}, {45, 40}}, false, {25, 0});
    };
    strokeAcross();
    EXPECT_TRUE(canvas.IsWhite(25, 40));
    EsLiner::ResetPieceBudget();
    strokeAcross();
    EXPECT_FALSE(canvas.IsWhite(25, 40));
}
