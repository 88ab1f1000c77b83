// Custom geometry: the vertex and segment lists into sub-shapes.
#include "plugins/excel/drawing/shapes/EsCustomGeometry.h"

#include "framework/core/StHandleBlock.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A list block as the property table keeps it: count, two words, elements.
std::vector<UInt8> List(const std::vector<UInt16>& elements, UInt16 count, UInt16 elementSize)
{
    // The count is the caller's claim and may differ from the number of elements that follow. The
    // words are copied in the machine's own byte order.
    std::vector<UInt16> words = {count, count, elementSize};
    words.insert(words.end(), elements.begin(), elements.end());
    std::vector<UInt8> bytes(words.size() * 2);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

// A negative claim stands for the true count. Each vertex becomes two words, hence an element size
// of 4; negative coordinates keep their bits in the conversion to UInt16.
std::vector<UInt8> Vertices(const std::vector<std::pair<SInt16, SInt16>>& points, int claimed = -1)
{
    std::vector<UInt16> elements;
    for (auto [x, y] : points) {
        elements.push_back(UInt16(x));
        elements.push_back(UInt16(y));
    }
    return List(elements, UInt16(claimed < 0 ? points.size() : claimed), 4);
}

std::vector<UInt8> Segments(const std::vector<UInt16>& words, int claimed = -1)
{
    return List(words, UInt16(claimed < 0 ? words.size() : claimed), 2);
}

// The block owns the memory that shapes and def point into, so all three must be kept together.
struct Made {
    StHandleBlock block;
    std::vector<EsOneShape*> shapes;
    EsShapeDef* def = nullptr;
};

void Make(Made& made, const std::vector<UInt8>& vertices, const std::vector<UInt8>& segments)
{
    made.block.Adopt(EsCustomGeometry::Make(vertices.data(), vertices.size(), segments.data(), segments.size()));
    // Without a definition def stays null and shapes stays empty, so a test has to look at the
    // block or at the number of shapes before using either.
    if (!made.block.IsValid())
        return;
    made.def = reinterpret_cast<EsShapeDef*>(*made.block.Get());
    EXPECT_TRUE(EsIndexShapeDef(made.def, GetHandleSize(made.block), made.shapes));
}

const std::vector<std::pair<SInt16, SInt16>> kSquare = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};

} // namespace

TEST(EsCustomGeometry, AClosedPolygonRun)
{
    Made made;
    // The move takes one vertex and each of the two lines one more, so the run has three points.
    // The close adds none, and the square's fourth vertex stays unused.
    Make(made, Vertices(kSquare), Segments({0x4000, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x6001, 0x8000}));
    ASSERT_TRUE(made.block.IsValid());
    ASSERT_EQ(made.shapes.size(), 1u);
    const EsOneShape& run = *made.shapes[0];
    EXPECT_EQ(run.flags, kEsPolygon | kEsFilled | kEsFramed | kEsBeginsClosed | kEsEndsClosed);
    ASSERT_EQ(run.count, 3);
    EXPECT_EQ(run.Points()[0].x, 50);
    EXPECT_EQ(run.Points()[2].y, 100);
    EXPECT_EQ(run.modifier.tint, 0);
    EXPECT_EQ(run.modifier.red, 0xFF);
    // Halved, and the extent of the points wherever they lie.
    EXPECT_EQ(made.def->width, 100);
    // From 100 to 200 is 100, halved to 50. The points themselves aren't moved to the origin: the
    // first still lies at x = 50.
    EXPECT_EQ(made.def->height, 50);
    EXPECT_EQ(made.def->textLeft, 0);
}

TEST(EsCustomGeometry, AnOpenCurveRun)
{
    Made made;
    // One curve takes three vertices after the move's one, which makes four points. No close
    // follows, so the run is an open line, yet it is still filled.
    Make(made, Vertices(kSquare), Segments({0x4000, 0xAD00, 0x2001, 0xAD00, 0x8000}));
    ASSERT_TRUE(made.block.IsValid());
    ASSERT_EQ(made.shapes.size(), 1u);
    EXPECT_EQ(made.shapes[0]->flags, kEsBezier | kEsFilled | kEsFramed | kEsOpenLine);
    EXPECT_EQ(made.shapes[0]->count, 4);
}

TEST(EsCustomGeometry, RunsShareTheirJoiningVertex)
{
    // A curve, then a line escape: a polygon run from the curve's last vertex.
    const std::vector<std::pair<SInt16, SInt16>> points = {{0, 0}, {20, 0}, {40, 20}, {40, 40}, {0, 80}};
    Made made;
    // The curve uses vertices 0 to 3. The line starts again from vertex 3 and goes to vertex 4,
    // whose y of 80 is halved to 40.
    Make(made, Vertices(points), Segments({0x4000, 0xAD00, 0x2001, 0xAD00, 0x0001, 0xAC00, 0x8000}));
    ASSERT_EQ(made.shapes.size(), 2u);
    EXPECT_EQ(made.shapes[0]->Kind(), kEsBezier);
    // Both flags are masked out together, so the check also fails if a run carries the wrong one
    // of the two: the first may only lead on, the last may only follow.
    EXPECT_EQ(made.shapes[0]->flags & (kEsContinued | kEsContinues), kEsContinued);
    EXPECT_EQ(made.shapes[1]->Kind(), kEsPolygon);
    EXPECT_EQ(made.shapes[1]->flags & (kEsContinued | kEsContinues), kEsContinues);
    ASSERT_EQ(made.shapes[1]->count, 2);
    EXPECT_EQ(made.shapes[1]->Points()[0].x, made.shapes[0]->Points()[3].x);
    EXPECT_EQ(made.shapes[1]->Points()[1].y, 40);
    // A line escape after a polygon run opens nothing new.
    Made lines;
    Make(lines, Vertices(points), Segments({0x4000, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x8000}));
    ASSERT_EQ(lines.shapes.size(), 1u);
    EXPECT_EQ(lines.shapes[0]->count, 3);
}

TEST(EsCustomGeometry, CurveRunsOfMoreThanOneCurveAreSplit)
{
    // Two curves with one escape between: seven points become two curves.
    std::vector<std::pair<SInt16, SInt16>> points;
    // Each vertex has an x of its own, so comparing x is enough to show which vertex a point came
    // from.
    for (SInt16 i = 0; i < 7; ++i)
        points.push_back({SInt16(10 * i), SInt16(i % 2 ? 20 : 0)});
    Made made;
    Make(made, Vertices(points), Segments({0x4000, 0xAD00, 0x2001, 0x2001, 0xAD00, 0x8000}));
    ASSERT_EQ(made.shapes.size(), 2u);
    EXPECT_EQ(made.shapes[0]->count, 4);
    EXPECT_EQ(made.shapes[1]->count, 3);
    EXPECT_EQ(made.shapes[1]->Points()[0].x, made.shapes[0]->Points()[3].x);
}

// Lists without escapes: moves, lines and curves with their counts, a close
// and an end.
TEST(EsCustomGeometry, PlainListsOfMovesLinesAndCurves)
{
    const std::vector<std::pair<SInt16, SInt16>> points = {{0, 0}, {20, 0}, {40, 20}, {40, 40}, {0, 80}, {0, 40}};
    struct Case {
        const char* what;
        std::vector<UInt16> segments;
        std::vector<UInt16> kinds, counts;
        bool closed;
    };
    // The low bits of a word are a count, so 0x0003 draws the same as three times 0x0001. Without
    // a move the first vertex is the start, giving 1 + 2 = 3 points for 0x0002. 0x0009 asks for
    // nine lines, but the six vertices allow only six points. Of two separate paths just the first
    // is kept.
    const Case cases[] = {
        {"a closed polygon, one line at a time", {0x4000, 0x0001, 0x0001, 0x0001, 0x6001, 0x8000}, {kEsPolygon},
            {4}, true},
        {"lines counted in one word", {0x4000, 0x0003, 0x6001, 0x8000}, {kEsPolygon}, {4}, true},
        {"a curve, then a line from its end", {0x4000, 0x2001, 0x0001, 0x8000}, {kEsBezier, kEsPolygon}, {4, 2},
            false},
        {"no move first: from the first vertex", {0x0002, 0x8000}, {kEsPolygon}, {3}, false},
        {"a second path is not joined to the first", {0x4000, 0x0001, 0x4000, 0x0001, 0x8000}, {kEsPolygon}, {2},
            false},
        {"more than there are: the path ends at the last vertex", {0x4000, 0x0009, 0x8000}, {kEsPolygon}, {6},
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Made made;
        Make(made, Vertices(points), Segments(c.segments));
        ASSERT_TRUE(made.block.IsValid());
        ASSERT_EQ(made.shapes.size(), c.kinds.size());
        for (size_t n = 0; n < c.kinds.size(); ++n) {
            EXPECT_EQ(made.shapes[n]->Kind(), c.kinds[n]);
            EXPECT_EQ(made.shapes[n]->count, c.counts[n]);
        }
        // A path is marked at its two ends, so the closed flag is looked for on the first
        // sub-shape and the open one on the last; with a curve and a line these are different
        // sub-shapes.
        EXPECT_EQ(bool(made.shapes[0]->flags & kEsBeginsClosed), c.closed);
        EXPECT_EQ(bool(made.shapes.back()->flags & kEsOpenLine), !c.closed);
    }
    // Runs share their joining vertex.
    Made joined;
    Make(joined, Vertices(points), Segments({0x4000, 0x2001, 0x0001, 0x8000}));
    ASSERT_EQ(joined.shapes.size(), 2u);
    EXPECT_EQ(joined.shapes[1]->Points()[0].x, joined.shapes[0]->Points()[3].x);
    EXPECT_EQ(joined.shapes[1]->Points()[1].y, 40);
}

TEST(EsCustomGeometry, DamagedListsEndThePathOrGiveNothing)
{
    struct Case {
        const char* fault;
        std::vector<UInt8> vertices, segments;
        size_t shapes;    // 0: no definition
        UInt16 lastCount; // points of the last sub-shape
    };
    // Counts are cut to what the bytes hold: five lines over three vertices give 3 points, a claim
    // of 500 vertices gives the 4 present, and a claim of 900 words ends after a move and one line
    // with 2. A path that can't reach two points gives no definition.
    const Case cases[] = {
        {"the segments ask for more vertices than there are", Vertices({{0, 0}, {10, 0}, {10, 10}}),
            Segments({0x4000, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x8000}), 1, 3},
        {"a vertex count past the bytes", Vertices(kSquare, 500),
            Segments({0x4000, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x8000}), 1, 4},
        {"a word count past the bytes", Vertices(kSquare), Segments({0x4000, 0xAC00, 0x0001, 0xAC00}, 900), 1, 2},
        {"a run of one vertex only", Vertices({{5, 5}}), Segments({0xAC00, 0x0001, 0xAC00, 0x8000}), 0, 0},
        {"no vertices", Vertices({}), Segments({0xAC00, 0x0001, 0xAC00}), 0, 0},
        {"an escape as the last word", Vertices(kSquare), Segments({0xAC00}), 0, 0},
        {"lists shorter than their headers", {1, 0}, {2, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Made made;
        Make(made, c.vertices, c.segments);
        EXPECT_EQ(made.block.IsValid(), c.shapes > 0);
        EXPECT_EQ(made.shapes.size(), c.shapes);
        if (!made.shapes.empty()) {
            EXPECT_EQ(made.shapes.back()->count, c.lastCount);
            // When a path ends early, its last sub-shape must not promise a following one, or a
            // reader of the chain would look for a piece that isn't there.
            EXPECT_FALSE(made.shapes.back()->flags & kEsContinued);
        }
    }
    // Null pointers with zero lengths are allowed and count as lists without a header.
    EXPECT_EQ(EsCustomGeometry::Make(nullptr, 0, nullptr, 0), nullptr);
}
