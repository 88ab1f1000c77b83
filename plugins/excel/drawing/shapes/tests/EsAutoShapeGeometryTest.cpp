// The autoshape's geometry: which definition a shape gets and how it is
// fitted, placed and searched for its line ends.
#include "plugins/excel/drawing/shapes/EsAutoShapeGeometry.h"

#include "plugins/excel/drawing/EsShapeProperties.h"
#include "plugins/excel/drawing/shapes/EsShapeResource.h"
#include "plugins/excel/drawing/shapes/tests/EsPresetShapesFile.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"

#include "testing/Corpus.h"
#include "toolbox/math/FixMath.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace estest;

namespace {

// Set in a property's number when its value is the byte length of data that follows the table, not
// the value itself.
constexpr UInt16 kComplex = 0x8000;

std::unique_ptr<EsShapeProperties> Read(const Bytes& record)
{
    // The buffer isn't handed to the constructor, but it has to be alive while the properties are
    // built, so it is declared first. It ends with this function, while the properties live on
    // with the caller.
    StEsBuffer buffer(record.data(), record.size());
    return std::make_unique<EsShapeProperties>(0);
}

std::vector<EsOneShape*> SubShapes(const EsAutoShapeGeometry& geometry)
{
    // The pointers lead into the geometry's own definition block, so they hold only as long as the
    // geometry does. Writing through them changes the definition itself, which the placing test
    // relies on.
    std::vector<EsOneShape*> shapes;
    EsIndexShapeDef(geometry.Definition(), geometry.DefinitionSize(), shapes);
    return shapes;
}

// Sub-shapes drawn as point lists, with their flags.
class Drawn {
public:
    struct Piece {
        UInt16 flags;
        std::vector<tagDPOINT> points;
    };
    explicit Drawn(const std::vector<Piece>& pieces)
    {
        // The counts must be known before the block is made: sub-shapes lie one behind the other
        // with their points inside, so a later change of a count would move each sub-shape after
        // it.
        std::vector<UInt16> counts;
        for (const Piece& piece : pieces)
            counts.push_back(UInt16(piece.points.size()));
        mBlock.Adopt(EsNewShapeDef(counts));
        EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*mBlock.Get());
        // Indexed before flags and points are filled in, which works because finding the next
        // sub-shape needs the counts, and those are already set by the allocation.
        EXPECT_TRUE(EsIndexShapeDef(def, size_t(GetHandleSize(mBlock)), mShapes));
        for (size_t n = 0; n < pieces.size(); ++n) {
            mShapes[n]->flags = pieces[n].flags;
            std::copy(pieces[n].points.begin(), pieces[n].points.end(), mShapes[n]->Points());
        }
    }
    // The span refers to mShapes and through it to mBlock, so the Drawn object must outlive
    // whatever uses it.
    std::span<const EsOneShape* const> Shapes() const { return {mShapes.data(), mShapes.size()}; }

private:
    // Owns the memory that the pointers in mShapes lead into; they would dangle if the block were
    // resized or replaced.
    StHandleBlock mBlock;
    std::vector<EsOneShape*> mShapes;
};

// kEsOpenLine is what makes a piece count for the search for line ends. kOutline lacks it, so a
// drawing of outlines alone has no line end to find.
constexpr UInt16 kLine = kEsPolygon | kEsFramed | kEsOpenLine;
constexpr UInt16 kOutline = kEsPolygon | kEsFilled | kEsFramed;

} // namespace

TEST(EsAutoShapeGeometry, ChoosesAndFitsTheDefinition)
{
    // Makes the presets' file the current one, where the Resource Manager starts looking; the
    // definitions by type number are found through it.
    UseResFile(PresetShapesFile());
    struct Case {
        UInt16 type;
        tagDPOINT size;
        bool hasDefinition;
        UInt16 drawnType;
        double width, height; // of the fitted definition
    };
    // A frame of no size leaves the definition unscaled, so the rectangle's own size is read here
    // instead of being written into the table as numbers.
    EsAutoShapeGeometry rectangle(1, nullptr, {0, 0});
    const double ownWidth = rectangle.Definition()->width, ownHeight = rectangle.Definition()->height;
    // Only type 250 changes its number, to the fallback's. Types without a definition keep theirs,
    // and their width and height are not looked at.
    const Case cases[] = {
        {1, {200, 100}, true, 1, 200, 100},
        {13, {300, 60}, true, 13, 300, 60},   // an adjusted type scales after its adjuster
        {5, {200, 100}, true, 5, 200, 100},   // a "done" adjuster sizes it itself
        {1, {0, 0}, true, 1, ownWidth, ownHeight}, // no frame: its own size
        {250, {200, 100}, true, kFallbackShapeType, 200, 100}, // no resource
        {136, {200, 100}, false, 136, 0, 0},  // WordArt has text, no geometry
        {175, {200, 100}, false, 175, 0, 0},
        {0, {200, 100}, false, 0, 0, 0},      // custom geometry without properties
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        EsAutoShapeGeometry geometry(c.type, nullptr, c.size);
        ASSERT_EQ(geometry.HasDefinition(), c.hasDefinition);
        EXPECT_EQ(geometry.Type(), c.drawnType);
        // Starts at 1 on each side so that the check for types without a definition can tell
        // margins set to zero from margins left alone.
        FixedRect margins{1, 1, 1, 1};
        geometry.GetDefaultTextMargins(margins);
        if (!c.hasDefinition) {
            EXPECT_EQ(geometry.Definition(), nullptr);
            EXPECT_EQ(margins.left | margins.top | margins.right | margins.bottom, 0);
            // Definition() is null here, so the checks below must not be reached.
            continue;
        }
        EXPECT_DOUBLE_EQ(geometry.Definition()->width, c.width);
        EXPECT_DOUBLE_EQ(geometry.Definition()->height, c.height);
        // The definition holds its insets as doubles and the margins are 16.16 fixed point, so the
        // expected value is converted before comparing.
        EXPECT_EQ(margins.left, X2Fix(geometry.Definition()->textLeft));
        EXPECT_EQ(margins.bottom, X2Fix(geometry.Definition()->textBottom));
    }
}

TEST(EsAutoShapeGeometry, TheAdjusterGetsTheShapesValuesAndRectangle)
{
    UseResFile(PresetShapesFile());
    struct Case {
        std::vector<std::pair<UInt16, UInt32>> entries;
        double apexX; // of the triangle on a frame of 200 x 100
    };
    // The apex lies at (value - left) / (right - left) of the frame's width, with 320 and 322 as
    // the rectangle's left and right. The last case gives (1750 - 1000) / (2000 - 1000) = 0.75,
    // and 0.75 of 200 is 150. 0xFFFFF000 is -4096 as a signed number and ends at 0.
    const Case cases[] = {
        {{}, 100},                                      // absent: the middle
        {{{327, 5400}}, 50},                            // a quarter of 21600
        {{{327, 0}}, 0},
        {{{327, 0xFFFFF000}}, 0},                       // negative, kept in the rectangle
        {{{320, 1000}, {322, 2000}, {327, 1750}}, 150}, // in the shape's own rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "apex " << c.apexX);
        const auto properties = Read(Properties(c.entries));
        // The case without entries passes no properties at all, so it covers a null pointer; an
        // existing but empty table is covered by the test of all presets.
        EsAutoShapeGeometry triangle(5, c.entries.empty() ? nullptr : properties.get(), {200, 100});
        const std::vector<EsOneShape*> shapes = SubShapes(triangle);
        ASSERT_FALSE(shapes.empty());
        // The apex is the second point, so a shorter first sub-shape must stop the test before it
        // is read.
        ASSERT_GE(shapes[0]->count, 2);
        EXPECT_DOUBLE_EQ(shapes[0]->Points()[1].x, c.apexX);
        EXPECT_DOUBLE_EQ(shapes[0]->Points()[1].y, 0);
    }
}

TEST(EsAutoShapeGeometry, EveryPresetKeepsItsOwnGeometryWhateverItsValues)
{
    UseResFile(PresetShapesFile());
    // Adjust values as files may hold them, in the usual rectangle and in one of no width.
    const std::vector<std::pair<UInt16, UInt32>> extremes[] = {
        {},
        {{327, 0}, {328, 0}, {329, 0}, {330, 0}, {331, 0}, {332, 0}, {333, 0}, {334, 0}},
        {{327, 21600}, {328, 21600}, {329, 21600}, {330, 21600}, {331, 21600}, {332, 21600}, {333, 21600},
            {334, 21600}},
        {{327, 0x80000000}, {328, 0x7FFFFFFF}, {329, 0xFFFFFFFF}, {330, 0x7FFFFFFF}, {331, 0x80000000},
            {332, 12345678}, {333, 0xFFFF0000}, {334, 1}},
        {{320, 500}, {322, 500}, {327, 500}, {328, 7000}, {329, 0xFFFFFFFF}},
    };
    // Besides a plain frame: one of no size, one of a single unit, a very long flat one and one of
    // negative height. Each could bring a division by zero or an overflow into the scaling.
    const tagDPOINT frames[] = {{200, 100}, {0, 0}, {1, 1}, {32767, 1}, {100, -50}};
    std::vector<UInt16> types;
    // WordArt types have no definition, so Type() and the points would have nothing to show for
    // them.
    for (UInt16 t = 1; t <= 202; ++t)
        if (!EsAutoShapeGeometry::IsWordArt(t))
            types.push_back(t);
    for (const auto& entries : extremes) {
        // Read once for each set of values and shared by all frames and types. The first set gives
        // a table without entries, not a null pointer.
        const auto properties = Read(Properties(entries));
        for (const tagDPOINT& frame : frames)
            for (const UInt16 type : types) {
                EsAutoShapeGeometry geometry(type, properties.get(), frame);
                // A type that changed would mean the fallback was drawn, whose points are finite
                // too; without this check a rejected preset would pass unnoticed.
                ASSERT_EQ(geometry.Type(), type) << "frame " << frame.x << " x " << frame.y;
                // Gathered over all points, so that a broken preset reports once with its type and
                // not once for each coordinate.
                bool finite = true;
                for (const EsOneShape* shape : SubShapes(geometry))
                    for (UInt16 k = 0; k < shape->count; ++k)
                        finite = finite && std::isfinite(shape->Points()[k].x) && std::isfinite(shape->Points()[k].y);
                EXPECT_TRUE(finite) << "type " << type;
            }
    }
}

TEST(EsAutoShapeGeometry, ADefinitionTooShortForItsAdjusterIsReplacedByTheFallback)
{
    UseResFile(PresetShapesFile());
    grixtest::ScratchDir scratch;
    FSRef folder, made;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(scratch.Path().c_str()), &folder, nullptr), noErr);
    const UniChar name[] = {'s', '.', 'r'};
    ASSERT_EQ(FSCreateResourceFile(&folder, 3, name, kFSCatInfoNone, nullptr, 0, nullptr, &made, nullptr), noErr);
    SInt16 file = -1;
    // Opening the file also makes it current and puts it at the head of the resource chain.
    // AddResource therefore writes into it, and a lookup of type 13 meets its arrow before the
    // bundle's.
    ASSERT_EQ(FSOpenResourceFile(&made, 0, nullptr, fsRdWrPerm, &file), noErr);
    // An arrow of three points: its adjuster writes eight. Over the bundle's
    // own arrow, which is further down the chain.
    const std::vector<UInt8> arrow = {
        3, 1, 1, 126, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, // 769 x 382, no insets, one sub-shape
        0xFF, 0xFF, 0xFF, 0, 0, 10, 0, 10, 2, 3, 0, 3,   // a filled and framed polygon of three points
        0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1, 126};
    // Words in the resource are big-endian: 3, 1 is 3 * 256 + 1 = 769 and 1, 126 is 382. The
    // points are (0, 0), (769, 0) and (0, 382).
    Handle data = nullptr;
    ASSERT_EQ(PtrToHand(arrow.data(), &data, long(arrow.size())), noErr);
    // From here the handle belongs to the open resource file, so the test doesn't dispose of it;
    // closing the file does.
    AddResource(data, kShapeDefType, 13, reinterpret_cast<const unsigned char*>(""));
    // AddResource returns nothing, so its result has to be asked for before another Resource
    // Manager call replaces it.
    ASSERT_EQ(ResError(), noErr);

    EsAutoShapeGeometry geometry(13, nullptr, {300, 60});
    // The adjuster needs eight points and finds three, so the arrow is given up as a whole. The
    // fallback must still be fitted to the frame of 300 x 60, which the size and the bounds of its
    // points show.
    EXPECT_EQ(geometry.Type(), kFallbackShapeType);
    ASSERT_TRUE(geometry.HasDefinition());
    EXPECT_DOUBLE_EQ(geometry.Definition()->width, 300);
    EXPECT_DOUBLE_EQ(geometry.Definition()->height, 60);
    for (const EsOneShape* shape : SubShapes(geometry))
        for (UInt16 k = 0; k < shape->count; ++k) {
            EXPECT_TRUE(shape->Points()[k].x >= 0 && shape->Points()[k].x <= 300);
            EXPECT_TRUE(shape->Points()[k].y >= 0 && shape->Points()[k].y <= 60);
        }
    // Takes the short arrow out of the chain. Left open, it would hide the real definition of type
    // 13 from later tests, which also expect the presets' file to be current.
    CloseResFile(file);
    UseResFile(PresetShapesFile());
}

TEST(EsAutoShapeGeometry, CustomGeometryComesFromTheShapesVertices)
{
    // Four vertices; a closed polygon through the first three.
    const Bytes vertices = LE().U16(4).U16(4).U16(4).U16(100).U16(100).U16(300).U16(100).U16(300).U16(200)
                               .U16(100).U16(200).Get();
    // Three header words (count, count again, element size in bytes) and then eight segment words:
    // a move, two lines and a close, with escapes between them and an end. The fourth vertex is
    // never reached.
    const Bytes segments = LE().U16(8).U16(8).U16(2).U16(0x4000).U16(0xAC00).U16(0x0001).U16(0xAC00).U16(0x0001)
                               .U16(0xAC00).U16(0x6001).U16(0x8000).Get();
    // Each value is the length of its list, 6 + 16 = 22 bytes for both, and the data follow in the
    // order of the entries. Joining them the other way round would give the segments as vertices.
    const auto properties = Read(Properties({{kComplex | 325, UInt32(vertices.size())},
        {kComplex | 326, UInt32(segments.size())}}, Join({vertices, segments})));
    EsAutoShapeGeometry geometry(0, properties.get(), {200, 100});
    ASSERT_TRUE(geometry.HasDefinition());
    EXPECT_EQ(geometry.Type(), 0);
    const std::vector<EsOneShape*> shapes = SubShapes(geometry);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0]->count, 3);
    EXPECT_EQ(shapes[0]->flags, kEsPolygon | kEsFilled | kEsFramed | kEsBeginsClosed | kEsEndsClosed);
    // Halved to (50, 50) ... (150, 100): W 100, H 50, then doubled to the frame.
    EXPECT_DOUBLE_EQ(shapes[0]->Points()[0].x, 100);
    // Points are scaled but not moved to the origin, so on a frame 200 wide they run from 100 to
    // 300: 150 * 2 = 300 across and 100 * 2 = 200 down.
    EXPECT_DOUBLE_EQ(shapes[0]->Points()[2].x, 300);
    EXPECT_DOUBLE_EQ(shapes[0]->Points()[2].y, 200);

    // A preset type with an outline of its own is drawn from that outline.
    EsAutoShapeGeometry preset(100, properties.get(), {200, 100});
    // The outline wins over the preset's number, and the type becomes 0 as for custom geometry.
    EXPECT_EQ(preset.Type(), 0);
    ASSERT_EQ(SubShapes(preset).size(), 1u);
    EXPECT_EQ(SubShapes(preset)[0]->count, 3);

    // Damaged lists (counts past the bytes held) give what the bytes hold, or nothing.
    const Bytes shortSegments = LE().U16(900).U16(0).U16(2).U16(0x4000).U16(0xAC00).Get();
    const auto damaged = Read(Properties({{kComplex | 325, UInt32(vertices.size())},
        {kComplex | 326, UInt32(shortSegments.size())}}, Join({vertices, shortSegments})));
    EsAutoShapeGeometry broken(0, damaged.get(), {200, 100});
    // Nothing is asked about the number of sub-shapes: none at all passes as well, as long as the
    // points that exist are finite.
    for (const EsOneShape* shape : SubShapes(broken))
        for (UInt16 k = 0; k < shape->count; ++k)
            EXPECT_TRUE(std::isfinite(shape->Points()[k].x) && std::isfinite(shape->Points()[k].y));
}

TEST(EsAutoShapeGeometry, PlacesTheDrawnPointsRotatedFlippedAndAtTheFrame)
{
    UseResFile(PresetShapesFile());
    struct Case {
        double angle;
        UInt32 flags;
        double left, top;
        tagDPOINT from, to;
        // Used as switches, not as coordinates: 1 means that the two insets on that axis change
        // places.
        double textLeft, textTop; // the insets after the flips
    };
    // On a 200 x 100 rectangle about (100, 50), insets (L, T, R, B) as stored.
    const Case cases[] = {
        {0, 0, 0, 0, {20, 10}, {20, 10}, 0, 0},
        {90, 0, 0, 0, {100, 0}, {150, 50}, 0, 0}, // clockwise on the page
        {-90, 0, 0, 0, {100, 0}, {50, 50}, 0, 0},
        {180, 0, 0, 0, {20, 10}, {180, 90}, 0, 0},
        {0, EsAutoShapeGeometry::kFlipHorizontally, 0, 0, {20, 10}, {180, 10}, 1, 0},
        {0, EsAutoShapeGeometry::kFlipVertically, 0, 0, {20, 10}, {20, 90}, 0, 1},
        {90, EsAutoShapeGeometry::kFlipHorizontally, 0, 0, {100, 0}, {50, 50}, 1, 0}, // turned, then flipped
        {0, 0, 1000, 500, {20, 10}, {1020, 510}, 0, 0},
        {NAN, 0, 0, 0, {20, 10}, {20, 10}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " flags " << c.flags);
        // Made anew for each case, because Place changes points and insets where they lie and a
        // second call would start from the first one's result.
        EsAutoShapeGeometry geometry(1, nullptr, {200, 100});
        EsShapeDef* def = geometry.Definition();
        // Four different values, so that a swap on the wrong axis shows. The insets follow flips
        // only; a turn of 90 or 180 degrees leaves them alone.
        def->textLeft = 10;
        def->textRight = 30;
        def->textTop = 5;
        def->textBottom = 15;
        std::vector<EsOneShape*> shapes = SubShapes(geometry);
        ASSERT_FALSE(shapes.empty());
        ASSERT_GE(shapes[0]->count, 1);
        shapes[0]->Points()[0] = c.from;
        shapes[0]->inside = c.from;
        // The order is turn, flip, then move. At 90 degrees (100, 0) turns to (150, 50) and flips
        // to (50, 50); flipped first it would stay at (100, 0) and end at (150, 50). An angle that
        // isn't a number counts as no turn.
        geometry.Place(shapes, {c.angle, c.flags, c.left, c.top});
        EXPECT_NEAR(shapes[0]->Points()[0].x, c.to.x, 1e-9);
        EXPECT_NEAR(shapes[0]->Points()[0].y, c.to.y, 1e-9);
        EXPECT_NEAR(shapes[0]->inside.x, c.to.x, 1e-9);
        EXPECT_DOUBLE_EQ(def->textLeft, c.textLeft ? 30 : 10);
        EXPECT_DOUBLE_EQ(def->textRight, c.textLeft ? 10 : 30);
        EXPECT_DOUBLE_EQ(def->textTop, c.textTop ? 15 : 5);
        EXPECT_DOUBLE_EQ(def->textBottom, c.textTop ? 5 : 15);
    }
}

TEST(EsAutoShapeGeometry, FindsTheLinesEndsForArrowheads)
{
    struct Case {
        const char* what;
        std::vector<Drawn::Piece> pieces;
        double d;
        bool fromStart;
        EsLineEnd expected;
    };
    const std::vector<Drawn::Piece> bent = {{kLine, {{0, 0}, {100, 0}, {100, 100}}}};
    // The outline in front isn't part of the line but is still counted, so the line's pieces are
    // numbers 2 and 3. They form one line because of kEsContinued and kEsContinues.
    const std::vector<Drawn::Piece> chained = {{kOutline, {{0, 0}, {5, 5}}},
        {kLine | kEsContinued, {{0, 0}, {30, 0}}}, {kLine | kEsContinues, {{30, 0}, {30, 40}, {30, 90}}}};
    // After tip and base come the piece and the segment where the base lies, then the piece that
    // holds the tip, all counted from 1 with 0 for none. The distance is straight from the tip,
    // not along the line: 125 from (0, 0) meets the second segment at (100, 75), since 100² + 75²
    // = 125². The far corner is only about 141 away, so 150 isn't found.
    const Case cases[] = {
        {"within the first segment", bent, 50, true, {{0, 0}, {50, 0}, 1, 1, 1, true}},
        {"on a point", bent, 100, true, {{0, 0}, {100, 0}, 1, 1, 1, true}},
        {"along the second segment", bent, 125, true, {{0, 0}, {100, 75}, 1, 2, 1, true}},
        // No point of the last segment is that far: its end.
        {"past the line's reach", bent, 150, true, {{0, 0}, {100, 100}, 1, 2, 1, false}},
        {"no distance", bent, 0, true, {{0, 0}, {0, 0}, 0, 0, 1, true}},
        {"no distance, end", bent, 0, false, {{100, 100}, {100, 100}, 0, 0, 1, true}},
        {"from the end", bent, 50, false, {{100, 100}, {100, 50}, 1, 2, 1, true}},
        {"from the end, first segment", bent, 125, false, {{100, 100}, {25, 0}, 1, 1, 1, true}},
        {"over chained pieces", chained, 50, true, {{0, 0}, {30, 40}, 3, 1, 2, true}},
        {"back within the last piece", chained, 80, false, {{30, 90}, {30, 10}, 3, 1, 3, true}},
        {"back over chained pieces", chained, 92, false, {{30, 90}, {30 - std::sqrt(92.0 * 92 - 90 * 90), 0}, 2, 1,
            3, true}},
        {"no open line", {{kOutline, {{0, 0}, {10, 0}}}}, 5, true, {{0, 0}, {0, 0}, 0, 0, 0, false}},
        {"no open line, end", {{kOutline, {{0, 0}, {10, 0}}}}, 5, false, {{0, 0}, {0, 0}, 0, 0, 0, false}},
        {"an open line of no points", {{kLine, {}}}, 5, false, {{0, 0}, {0, 0}, 0, 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn drawn(c.pieces);
        // The pieces are the same for both directions; only the end that serves as the tip
        // differs.
        const EsLineEnd end = c.fromStart ? EsAutoShapeGeometry::FindLineStart(drawn.Shapes(), c.d)
                                          : EsAutoShapeGeometry::FindLineEnd(drawn.Shapes(), c.d);
        EXPECT_EQ(end.index, c.expected.index);
        EXPECT_EQ(end.found, c.expected.found);
        EXPECT_EQ(end.shape, c.expected.shape);
        EXPECT_EQ(end.point, c.expected.point);
        EXPECT_NEAR(end.tip.x, c.expected.tip.x, 1e-9);
        EXPECT_NEAR(end.tip.y, c.expected.tip.y, 1e-9);
        EXPECT_NEAR(end.base.x, c.expected.base.x, 1e-9);
        EXPECT_NEAR(end.base.y, c.expected.base.y, 1e-9);
    }
}

TEST(EsAutoShapeGeometry, FindsTheClosingPointOfAnOutline)
{
    const Drawn drawn({{kOutline | kEsBeginsClosed | kEsContinued, {{0, 0}, {10, 0}}},
        {kOutline | kEsContinues | kEsEndsClosed, {{10, 0}, {10, 10}, {0, 0}}}, {kLine, {{5, 5}, {6, 6}}},
        {kOutline | kEsEndsClosed, {{1, 1}}}});
    // The search goes on from the first piece to the one with kEsEndsClosed. Its last point
    // repeats the outline's start at (0, 0), so the point before it, (10, 10), is the answer.
    const tagDPOINT* closing = EsAutoShapeGeometry::FindClosingPoints(drawn.Shapes(), 1);
    ASSERT_NE(closing, nullptr);
    EXPECT_DOUBLE_EQ(closing->x, 10);
    EXPECT_DOUBLE_EQ(closing->y, 10);
    // The next outline's last piece holds a single point: nothing comes before its closing point.
    EXPECT_EQ(EsAutoShapeGeometry::FindClosingPoints(drawn.Shapes(), 3), nullptr);
    // Starts past the four pieces, so there is nothing to search.
    EXPECT_EQ(EsAutoShapeGeometry::FindClosingPoints(drawn.Shapes(), 5), nullptr);
}
