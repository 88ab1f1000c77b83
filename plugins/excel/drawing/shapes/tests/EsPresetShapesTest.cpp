// The preset shapes' definitions as the bundles carry them: each reads,
// holds what its adjuster needs (counts, zeros where nothing scales them),
// chains and closes its outlines, is what its adjuster makes of it at the
// defaults, and survives any value.
#include "plugins/excel/drawing/shapes/EsShapeResource.h"
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

#include "framework/core/StHandleBlock.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace estest;

namespace {

// The compiled definitions, opened once for the whole run.
class PresetShapeResources : public testing::Environment {
public:
    // The resource map sits in the file's data fork, so the fork's name is fetched first and the
    // file opened through it, read-only. A failed ASSERT here is fatal to the global set-up, and
    // gtest then runs none of the tests.
    void SetUp() override
    {
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_PRESET_SHAPES_RSRC), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &sFile), noErr);
    }
    void TearDown() override { CloseResFile(sFile); }
    static SInt16 sFile;
};
SInt16 PresetShapeResources::sFile = -1;
// Registration happens while statics are initialised, before main runs the tests. The pointer
// exists only to trigger that call; gtest owns the environment and deletes it.
const testing::Environment* const kResources = testing::AddGlobalTestEnvironment(new PresetShapeResources);

// Yields 0, 1 to 135 and 176 to 202, which is 163 types. The gap from 136 to 175 is deliberate:
// the WordArt type 150 tried in the last test lies in it and has no definition to read.
std::vector<UInt16> AllTypes()
{
    std::vector<UInt16> types = {0};
    for (UInt16 t = 1; t <= 135; ++t)
        types.push_back(t);
    for (UInt16 t = 176; t <= 202; ++t)
        types.push_back(t);
    return types;
}

// A copy of a type's definition, read from its resource as the autoshape does.
struct ShapeCopy {
    // 8-byte aligned storage of the block.
    std::vector<double> storage;
    // The block's exact size in bytes, not that of the storage, which is rounded up to whole
    // doubles. Bounds checks must use this one.
    size_t size = 0;
    // Points into storage, so copying a ShapeCopy would leave the copy's def aimed at the
    // original's memory. Pass it by reference.
    EsShapeDef* def = nullptr;
};

// Returns false both when the type has no resource and when the parser rejects its bytes; loaded
// is untouched in either case.
bool Load(UInt16 type, ShapeCopy& loaded)
{
    // Get1Resource searches only the current resource file, so that file has to be selected first.
    UseResFile(PresetShapeResources::sFile);
    Handle resource = Get1Resource(kShapeDefType, SInt16(type));
    if (!resource)
        return false;
    // Parse receives a bare pointer into the handle's block, which must not move while Parse
    // allocates its own.
    HLock(resource);
    StHandleBlock block(EsShapeResource::Parse(reinterpret_cast<const UInt8*>(*resource),
        size_t(GetHandleSize(resource))));
    // Released before the validity check so that a rejected definition does not keep its resource
    // loaded.
    ReleaseResource(resource);
    if (!block.IsValid())
        return false;
    loaded.size = size_t(GetHandleSize(block));
    // Rounds up to whole doubles: a block of 20 bytes takes (20 + 7) / 8 = 3 doubles, or 24 bytes.
    loaded.storage.assign((loaded.size + sizeof(double) - 1) / sizeof(double), 0);
    std::memcpy(loaded.storage.data(), *block.Get(), loaded.size);
    loaded.def = reinterpret_cast<EsShapeDef*>(loaded.storage.data());
    return true;
}

// The pointers returned lead into the storage of loaded and are good only as long as it lives
// unchanged.
std::vector<EsOneShape*> Shapes(ShapeCopy& loaded)
{
    std::vector<EsOneShape*> shapes;
    EsIndexShapeDef(loaded.def, loaded.size, shapes);
    return shapes;
}

// The first and last outline points of a sub-shape (its box corners do not count).
tagDPOINT EndPoint(const EsOneShape& shape, bool first)
{
    const tagDPOINT* p = shape.Points();
    // An arc stores two box corners, then a start angle and a sweep in tenths of a degree,
    // clockwise from the top. With the box (0,0) to (100,100) and angles (900, 900), the first
    // point is at 90 degrees, (100, 50), and the last at 180 degrees, (50, 100).
    if (shape.Kind() == kEsArc) {
        const double angle = (p[2].x + (first ? 0 : p[2].y)) / 10 * kEsPi / 180;
        return {p[0].x + (p[1].x - p[0].x) / 2 * (1 + std::sin(angle)),
            p[0].y + (p[1].y - p[0].y) / 2 * (1 - std::cos(angle))};
    }
    return first ? p[0] : p[shape.count - 1];
}

// Only these kinds have ends that EndPoint can work out; the chain check skips the distance test
// for the others.
bool HasOutlinePoints(const EsOneShape& shape)
{
    return shape.Kind() == kEsPolygon || shape.Kind() == kEsBezier || shape.Kind() == kEsArc;
}

// Types whose adjusters rebuild sub-shapes from a canonical layout (shifting
// an arc's box, fitting a picture, turning an arc into a line): from this
// sub-shape on the stored layout is not what the adjuster leaves.
size_t RebuiltFrom(UInt16 type)
{
    // 0 means that no sub-shape is compared with the stored definition.
    if (type == 19 || type == 38)
        return 0;
    // The first ten sub-shapes, indices 0 to 9, are still compared.
    if (type >= 190 && type <= 200)
        return 10;
    return SIZE_MAX;
}

void CheckReadsWithSoundSizesAndCounts(UInt16 type)
{
    ShapeCopy loaded;
    ASSERT_TRUE(Load(type, loaded)) << "no usable 'ShDf' " << type;
    EXPECT_GT(loaded.def->width, 0);
    EXPECT_GT(loaded.def->height, 0);
    const std::vector<EsOneShape*> shapes = Shapes(loaded);
    ASSERT_FALSE(shapes.empty());
    // The index built by walking the block must agree with the count the definition states.
    ASSERT_EQ(shapes.size(), loaded.def->count);
    for (const EsOneShape* shape : shapes) {
        EXPECT_NE(shape->Kind(), 0);
        EXPECT_GE(shape->count, EsShapeResource::LeastPoints(shape->flags));
        EXPECT_LE(shape->count, EsShapeResource::MostPoints(shape->flags));
        EXPECT_TRUE(shape->flags & (kEsFilled | kEsFramed)) << "a sub-shape nothing draws";
    }
}

void CheckChainsAndClosedOutlinesArePaired(UInt16 type)
{
    ShapeCopy loaded;
    ASSERT_TRUE(Load(type, loaded));
    const std::vector<EsOneShape*> shapes = Shapes(loaded);
    // A sub-shape's neighbour: 0x0080 here, 0x0040 on the next, and the next
    // begins where this one ends. Tolerance: two units of the definition
    // (points are whole numbers, arcs end on computed points).
    const double tolerance = 2.0;
    // The first piece of the path being walked. It is updated before the closing checks below, so
    // a closed outline made of a single piece is compared with itself, its last point against its
    // own first.
    const EsOneShape* pathStart = nullptr;
    for (size_t n = 0; n < shapes.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "sub-shape " << n + 1);
        const EsOneShape& shape = *shapes[n];
        const bool continues = shape.flags & kEsContinues;
        const bool continued = shape.flags & kEsContinued;
        if (n == 0)
            EXPECT_FALSE(continues);
        if (n + 1 == shapes.size())
            EXPECT_FALSE(continued) << "the last piece of a path is continued";
        else
            EXPECT_EQ(continued, bool(shapes[n + 1]->flags & kEsContinues));
        if (!continues)
            pathStart = &shape;
        // A filled path may jump: its polygon draws the edge. A stroke may not.
        if (continues && (shape.flags & kEsFramed) && HasOutlinePoints(shape) && HasOutlinePoints(*shapes[n - 1])) {
            const tagDPOINT a = EndPoint(*shapes[n - 1], false), b = EndPoint(shape, true);
            // Being off by one unit in both directions gives 1.41 and passes; two units by one
            // gives 2.24 and fails.
            EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), tolerance) << "a chained piece starts elsewhere";
        }
        if (shape.flags & kEsBeginsClosed)
            EXPECT_EQ(&shape, pathStart) << "a closed outline begins inside a path";
        if (shape.flags & kEsEndsClosed) {
            EXPECT_FALSE(continued);
            EXPECT_TRUE(pathStart && (pathStart->flags & kEsBeginsClosed)) << "a closed outline has no beginning";
            if (pathStart && HasOutlinePoints(shape) && HasOutlinePoints(*pathStart)) {
                const tagDPOINT a = EndPoint(shape, false), b = EndPoint(*pathStart, true);
                EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), tolerance) << "a closed outline ends elsewhere";
            }
        }
        // The reverse of the check above: a path that began closed must not stop at a piece
        // without the closing flag.
        if (!continued && pathStart && (pathStart->flags & kEsBeginsClosed))
            EXPECT_TRUE(shape.flags & kEsEndsClosed) << "a closed outline has no end";
    }
}

void CheckHoldsWhatItsAdjusterNeeds(UInt16 type)
{
    if (EsAdjusterFor(type) == AdjustNothing)
        return;
    ShapeCopy loaded;
    ASSERT_TRUE(Load(type, loaded));
    // The contract records which points the adjuster touches and writes, here taken at the
    // definition's own width and height.
    const EsShapeContract contract = EsShapeContract::Extract(type, {loaded.def->width, loaded.def->height});
    ASSERT_TRUE(contract.found);
    const std::vector<EsOneShape*> shapes = Shapes(loaded);
    // The definition may hold more sub-shapes than the adjuster touches, but never fewer, or the
    // adjuster would reach past them.
    ASSERT_GE(shapes.size(), contract.shapes.size());
    for (size_t n = 0; n < contract.shapes.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "sub-shape " << n + 1);
        const EsShapeContract::Shape& needed = contract.shapes[n];
        const EsOneShape& shape = *shapes[n];
        ASSERT_GE(shape.count, needed.points);
        if (!contract.done)
            continue;
        // Nothing scales what a "done" adjuster leaves: it must be 0.
        if (!(needed.insideAlways & EsShapeContract::kX))
            EXPECT_EQ(shape.inside.x, 0) << "inside point";
        if (!(needed.insideAlways & EsShapeContract::kY))
            EXPECT_EQ(shape.inside.y, 0) << "inside point";
        // An arc's last entry holds angles rather than a position, so the zero rule does not apply
        // to it. For other kinds -1 matches no index.
        const int angles = shape.Kind() == kEsArc ? shape.count - 1 : -1;
        for (int k = 0; k < shape.count; ++k) {
            if (k == angles)
                continue;
            // Points beyond those the contract lists count as never written, so both their
            // coordinates must be 0. The test also keeps the index inside the contract's list.
            const UInt8 written = k < needed.points ? needed.always[k] : 0;
            if (!(written & EsShapeContract::kX))
                EXPECT_EQ(shape.Points()[k].x, 0) << "point " << k;
            if (!(written & EsShapeContract::kY))
                EXPECT_EQ(shape.Points()[k].y, 0) << "point " << k;
        }
    }
}

void CheckItsAdjusterAtTheDefaultsLeavesItAsStored(UInt16 type)
{
    // One copy stays as the reference while the adjuster changes the other in place.
    ShapeCopy stored, adjusted;
    ASSERT_TRUE(Load(type, stored));
    ASSERT_TRUE(Load(type, adjusted));
    EsShapeDefAccess access(adjusted.def, adjusted.size);
    EsAdjusterFor(type)(access, EsAdjustValues(), {0, 0});
    ASSERT_FALSE(access.Overran());
    // Asked only after the overrun check, so that types 19 and 38 are still tested for staying
    // inside their block.
    const size_t rebuilt = RebuiltFrom(type);
    if (rebuilt == 0)
        return;
    // Stored values are whole numbers while an adjuster may compute fractions, so rounding can
    // differ by up to one half: 769.5 matches a stored 769 or 770. The tiny extra absorbs
    // floating-point error.
    const double half = 0.5 + 1e-9;
    const EsShapeDef& a = *stored.def;
    const EsShapeDef& b = *adjusted.def;
    for (auto [x, y] : {std::pair{a.width, b.width}, {a.height, b.height}, {a.textLeft, b.textLeft},
             {a.textTop, b.textTop}, {a.textRight, b.textRight}, {a.textBottom, b.textBottom}})
        EXPECT_NEAR(x, y, half);
    const std::vector<EsOneShape*> before = Shapes(stored), after = Shapes(adjusted);
    ASSERT_EQ(before.size(), after.size());
    for (size_t n = 0; n < before.size() && n < rebuilt; ++n) {
        SCOPED_TRACE(testing::Message() << "sub-shape " << n + 1);
        ASSERT_EQ(before[n]->flags, after[n]->flags);
        // Fatal, because the loop below indexes both point lists by the count of the first.
        ASSERT_EQ(before[n]->count, after[n]->count);
        EXPECT_NEAR(before[n]->inside.x, after[n]->inside.x, half);
        EXPECT_NEAR(before[n]->inside.y, after[n]->inside.y, half);
        for (int k = 0; k < before[n]->count; ++k) {
            EXPECT_NEAR(before[n]->Points()[k].x, after[n]->Points()[k].x, half) << "point " << k;
            EXPECT_NEAR(before[n]->Points()[k].y, after[n]->Points()[k].y, half) << "point " << k;
        }
    }
}

void CheckAnyValueStaysInsideItAndFinite(UInt16 type)
{
    if (EsAdjusterFor(type) == AdjustNothing)
        return;
    ShapeCopy loaded;
    ASSERT_TRUE(Load(type, loaded));
    std::vector<EsShapeContract::Run> runs = EsShapeContract::Runs();
    const SInt32 raws[] = {-50000, -21600, 0, 7000, 21600, 50000};
    // Two rectangles by six raw values add 12 runs to the contract's own. The second rectangle has
    // no extent in one direction, which would expose a division by it as a value that is not
    // finite.
    for (const tagDRECT& rectangle : {tagDRECT{0, 0, 43200, 10800}, tagDRECT{100, 100, 100, 200}})
        for (SInt32 raw : raws) {
            EsAdjustValues values(rectangle);
            // Adjust values are numbered from 1 and each gets a different number: a raw 7000 sets
            // 8000, 9000, 10000 and so on.
            for (int n = 1; n <= EsAdjustValues::kCount; ++n)
                values.Set(n, raw + 1000 * n);
            runs.push_back({values, {250, 120}});
        }
    // The definition in a block with a canary after its end.
    std::vector<char> block(loaded.size + 64, char(0xA5));
    std::vector<double> aligned((block.size() + 7) / 8);
    for (size_t i = 0; i < runs.size(); ++i) {
        // Canary and definition are both laid down afresh for every run, so no run starts from
        // what the previous one left.
        std::memset(aligned.data(), 0xA5, aligned.size() * 8);
        std::memcpy(aligned.data(), loaded.def, loaded.size);
        EsShapeDef* def = reinterpret_cast<EsShapeDef*>(aligned.data());
        // The access is given the definition's true size, not the larger buffer's, so that it
        // reports an overrun at the real end.
        EsShapeDefAccess access(def, loaded.size);
        EsAdjusterFor(type)(access, runs[i].values, runs[i].size);
        ASSERT_FALSE(access.Overran()) << "run " << i;
        ASSERT_TRUE(access.AllFinite()) << "run " << i;
        // Catches writes past the end that the access object did not notice itself. For a block of
        // 100 bytes, bytes 100 to 163 must still hold the pattern.
        const UInt8* canary = reinterpret_cast<const UInt8*>(aligned.data()) + loaded.size;
        for (size_t k = 0; k < 64; ++k)
            ASSERT_EQ(canary[k], 0xA5) << "run " << i;
    }
}

} // namespace

TEST(PresetShapes, ReadsWithSoundSizesAndCounts)
{
    for (UInt16 type : AllTypes()) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        // The checks are void functions because ASSERT macros return from the function they stand
        // in. A fatal failure therefore ends only this type's check, and the loop goes on to the
        // next type.
        CheckReadsWithSoundSizesAndCounts(type);
    }
}

TEST(PresetShapes, ChainsAndClosedOutlinesArePaired)
{
    for (UInt16 type : AllTypes()) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        CheckChainsAndClosedOutlinesArePaired(type);
    }
}

TEST(PresetShapes, HoldsWhatItsAdjusterNeeds)
{
    for (UInt16 type : AllTypes()) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        CheckHoldsWhatItsAdjusterNeeds(type);
    }
}

TEST(PresetShapes, ItsAdjusterAtTheDefaultsLeavesItAsStored)
{
    for (UInt16 type : AllTypes()) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        CheckItsAdjusterAtTheDefaultsLeavesItAsStored(type);
    }
}

TEST(PresetShapes, AnyValueStaysInsideItAndFinite)
{
    for (UInt16 type : AllTypes()) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        CheckAnyValueStaysInsideItAndFinite(type);
    }
}

TEST(PresetShapeResource, AMissingTypeFallsBackToTheRectangle)
{
    UseResFile(PresetShapeResources::sFile);
    UInt16 type = 150; // WordArt types have no definition
    StHandleBlock block(EsShapeResource::Load(type));
    ASSERT_TRUE(block.IsValid());
    // Load changes the type passed to it, which is how a caller learns that it received the
    // fallback's definition.
    EXPECT_EQ(type, kFallbackShapeType);
    UInt16 arrow = 13;
    StHandleBlock arrowBlock(EsShapeResource::Load(arrow));
    ASSERT_TRUE(arrowBlock.IsValid());
    // A type that has a definition keeps its number, and the width below shows that the block is
    // really that type's.
    EXPECT_EQ(arrow, 13);
    EXPECT_EQ(reinterpret_cast<EsShapeDef*>(*arrowBlock.Get())->width, 769);
}
