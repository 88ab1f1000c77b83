/*
 * Finds out what an adjuster needs and writes by running it on blocks filled with a marker value
 * and looking at what changed. Extract first searches for the smallest number of sub-shapes, then
 * takes the point counts from the recorded touches, and confirms both with another trial. A last
 * pass over the same runs compares each coordinate with the marker to tell what is written always,
 * sometimes or not at all. Both passes share the list from Runs, which is built once.
 */
#include "plugins/excel/drawing/shapes/EsShapeContract.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleBlock.h"
#include "toolbox/memory/MacMemory.h"

#include <climits>
#include <random>

namespace {

// A coordinate no adjuster computes by chance.
constexpr double kSentinel = 7777.25;
constexpr int kMostShapes = 40;
constexpr UInt16 kMostPoints = 80;

// A definition of the given point counts, every coordinate the sentinel.
Handle SentinelBlock(const std::vector<UInt16>& counts, tagDPOINT designSize)
{
    Handle block = EsNewShapeDef(counts);
    ThrowIfNil_(block);
    EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*block);
    // The size is real, not the marker, because adjusters can read it through W and H and compute
    // from it.
    def->width = designSize.x;
    def->height = designSize.y;
    def->textLeft = def->textTop = def->textRight = def->textBottom = kSentinel;
    EsOneShape* shape = def->First();
    // Next() steps by the sub-shape's count, which EsNewShapeDef has already set.
    for (size_t n = 0; n < counts.size(); ++n, shape = shape->Next()) {
        shape->flags = kEsPolygon | kEsFilled | kEsFramed;
        shape->inside = {kSentinel, kSentinel};
        for (UInt16 k = 0; k < shape->count; ++k)
            shape->Points()[k] = {kSentinel, kSentinel};
    }
    return block;
}

// What a set of runs showed together: touches holds the highest indices over the runs made, and
// one run is enough to set done or overran.
struct Outcome {
    bool overran = false;
    bool done = false;
    EsShapeDefTouches touches;
};

// Runs the adjuster over every run on blocks of these counts; stops at the
// first run that reaches past the block.
Outcome TryCounts(EsAdjustFunction adjust, const std::vector<UInt16>& counts, tagDPOINT designSize)
{
    Outcome outcome;
    for (const EsShapeContract::Run& run : EsShapeContract::Runs()) {
        StHandleBlock block(SentinelBlock(counts, designSize));
        EsShapeDefAccess access(reinterpret_cast<EsShapeDef*>(*block.Get()), GetHandleSize(block));
        access.Record(&outcome.touches);
        // An adjuster reports "done" by returning false; true leaves done as it was.
        if (!adjust(access, run.values, run.size))
            outcome.done = true;
        if (access.Overran()) {
            outcome.overran = true;
            break;
        }
    }
    return outcome;
}

// Exact comparison works because 7777.25 has an exact binary form. A coordinate that was merely
// scaled in place also counts as written.
UInt8 Written(const tagDPOINT& p)
{
    return UInt8((p.x != kSentinel ? EsShapeContract::kX : 0) | (p.y != kSentinel ? EsShapeContract::kY : 0));
}

} // namespace

const std::vector<EsShapeContract::Run>& EsShapeContract::Runs()
{
    static const std::vector<Run> runs = [] {
        std::vector<Run> made;
        const tagDPOINT sizes[] = {{0, 0}, {400, 200}, {200, 400}};
        for (const tagDPOINT& size : sizes)
            made.push_back({EsAdjustValues(), size});
        const SInt32 ends[] = {INT32_MIN, -43200, -1, 0, 1, 5400, 10800, 16200, 21599, 21600, 43200, INT32_MAX,
            -180 * 65536, 90 * 65536, 270 * 65536};
        for (SInt32 value : ends) {
            for (int n = 1; n <= EsAdjustValues::kCount; ++n) {
                EsAdjustValues one;
                one.Set(n, value);
                made.push_back({one, {0, 0}});
                made.push_back({one, {400, 200}});
            }
            EsAdjustValues all;
            for (int n = 1; n <= EsAdjustValues::kCount; ++n)
                all.Set(n, value);
            made.push_back({all, {300, 300}});
        }
        // The fixed seed gives the same runs on each start, so a contract can be reproduced.
        std::mt19937 random(47);
        std::uniform_int_distribution<SInt32> inside(-43200, 64800);
        std::uniform_int_distribution<SInt32> angle(-360 * 65536, 360 * 65536);
        std::bernoulli_distribution present(0.7);
        // Where i is a multiple of 4 the values come from the wide angle range; those i are even,
        // so these 30 runs use the 500 x 300 size. Odd i run at size 0 x 0.
        for (int i = 0; i < 120; ++i) {
            EsAdjustValues some;
            for (int n = 1; n <= EsAdjustValues::kCount; ++n)
                if (present(random))
                    some.Set(n, i % 4 == 0 ? angle(random) : inside(random));
            made.push_back({some, i % 2 ? tagDPOINT{0, 0} : tagDPOINT{500, 300}});
        }
        return made;
    }();
    return runs;
}

EsShapeContract EsShapeContract::Extract(UInt16 type, tagDPOINT designSize)
{
    EsShapeContract contract;
    contract.type = type;
    const EsAdjustFunction adjust = EsAdjusterFor(type);

    // The least sub-shape count: more sub-shapes never make an adjuster reach
    // further, so search between 0 and the most it touches on a large block.
    const Outcome large = TryCounts(adjust, std::vector<UInt16>(kMostShapes, kMostPoints), designSize);
    // An adjuster that reaches past even 40 sub-shapes of 80 points gets no contract: found stays
    // false.
    if (large.overran)
        return contract;
    // Binary search in which high moves only to counts that sufficed and low only past counts that
    // overran. With 4 needed and 5 touched: 2 overruns (low 3), 4 suffices (high 4), 3 overruns
    // (low 4), and the loop ends at 4.
    int low = 0, high = large.touches.highestShape;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (TryCounts(adjust, std::vector<UInt16>(middle, kMostPoints), designSize).overran)
            low = middle + 1;
        else
            high = middle;
    }
    // Touches are taken again at the final count, since an adjuster can see the count and act on
    // it. A highest point of 3 gives 4 points; -1, a sub-shape touched without its points, gives
    // 0.
    const Outcome enough = TryCounts(adjust, std::vector<UInt16>(high, kMostPoints), designSize);
    std::vector<UInt16> counts(high, 0);
    for (int n = 0; n < high && n < int(enough.touches.highestPoint.size()); ++n)
        counts[n] = UInt16(enough.touches.highestPoint[n] + 1);
    // The trimmed counts are tried once more, because the trial before still had 80 points in each
    // sub-shape.
    const Outcome exact = TryCounts(adjust, counts, designSize);
    if (exact.overran)
        return contract;
    contract.found = true;
    contract.done = exact.done;

    contract.shapes.resize(counts.size());
    for (size_t n = 0; n < counts.size(); ++n) {
        Shape& shape = contract.shapes[n];
        shape.points = counts[n];
        // The "always" masks start full and lose bits by AND, the "ever" masks start empty and
        // gain them by OR. If one run writes x and y (3) and another only x (1), always ends as 1
        // and ever as 3.
        shape.insideAlways = kX | kY;
        shape.always.assign(counts[n], kX | kY);
        shape.ever.assign(counts[n], 0);
    }
    for (const Run& run : Runs()) {
        // Each run gets a fresh block, so that what one run wrote is not credited to the next.
        StHandleBlock block(SentinelBlock(counts, designSize));
        EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*block.Get());
        std::vector<EsOneShape*> shapes;
        // Indexed before the adjuster runs: Truncate lowers the header's count, and sub-shapes
        // dropped that way must still be examined.
        EsIndexShapeDef(def, GetHandleSize(block), shapes);
        EsShapeDefAccess access(def, GetHandleSize(block));
        adjust(access, run.values, run.size);
        for (size_t n = 0; n < shapes.size(); ++n) {
            Shape& shape = contract.shapes[n];
            const UInt8 inside = Written(shapes[n]->inside);
            shape.insideAlways &= inside;
            shape.insideEver |= inside;
            for (int k = 0; k < shape.points; ++k) {
                const UInt8 point = Written(shapes[n]->Points()[k]);
                shape.always[k] &= point;
                shape.ever[k] |= point;
            }
        }
    }
    return contract;
}
