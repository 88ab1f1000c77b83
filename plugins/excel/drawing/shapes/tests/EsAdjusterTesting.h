// Definition blocks for the adjusters' tests: given point counts, every
// coordinate a recognisable loaded value, and a canary after the block's end
// that no adjuster may touch.
#pragma once

#include "plugins/excel/drawing/shapes/EsAdjusters.h"
#include "plugins/excel/drawing/shapes/EsShapeContract.h"
#include "plugins/excel/drawing/shapes/EsShapeGeometry.h"

#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace estest {

// What an untouched coordinate of sub-shape n, point k holds.
inline double Loaded(int n, int k, bool y)
{
    return 1000 * n + 10 * k + (y ? 5 : 0) + 0.25;
}

class TestDef {
public:
    static constexpr size_t kCanaryBytes = 64;
    static constexpr UInt8 kCanary = 0xA5;

    TestDef(std::initializer_list<UInt16> counts, double width, double height)
        : TestDef(std::vector<UInt16>(counts), width, height)
    {
    }
    TestDef(const std::vector<UInt16>& counts, double width, double height)
        : mSize(EsShapeDefBytes(counts))
    {
        mBlock = NewHandleClear(Size(mSize + kCanaryBytes));
        char* bytes = *mBlock;
        for (size_t i = mSize; i < mSize + kCanaryBytes; ++i)
            bytes[i] = char(kCanary);
        EsShapeDef* def = Def();
        def->width = width;
        def->height = height;
        def->count = UInt16(counts.size());
        def->textLeft = def->textTop = def->textRight = def->textBottom = -1;
        EsOneShape* shape = def->First();
        for (size_t n = 0; n < counts.size(); ++n, shape = shape->Next()) {
            shape->count = counts[n];
            shape->flags = kEsPolygon | kEsFilled | kEsFramed;
            shape->inside = {Loaded(int(n) + 1, -1, false), Loaded(int(n) + 1, -1, true)};
            for (UInt16 k = 0; k < counts[n]; ++k)
                shape->Points()[k] = {Loaded(int(n) + 1, k, false), Loaded(int(n) + 1, k, true)};
        }
    }
    ~TestDef() { DisposeHandle(mBlock); }
    TestDef(const TestDef&) = delete;
    TestDef& operator=(const TestDef&) = delete;

    EsShapeDef* Def() { return reinterpret_cast<EsShapeDef*>(*mBlock); }
    size_t Bytes() const { return mSize; }

    // Runs the adjuster; fails the test when it reached past the block.
    bool Run(EsAdjustFunction adjust, const EsAdjustValues& values = EsAdjustValues(), tagDPOINT size = {0, 0})
    {
        EsShapeDefAccess access(Def(), mSize);
        const bool scale = adjust(access, values, size);
        EXPECT_FALSE(access.Overran());
        return scale;
    }

    // Point k of sub-shape n (from 1), and its inside point.
    tagDPOINT& P(int n, int k) { return Shape(n)->Points()[k]; }
    tagDPOINT& I(int n) { return Shape(n)->inside; }
    EsOneShape* Shape(int n)
    {
        std::vector<EsOneShape*> shapes;
        EsIndexShapeDef(Def(), mSize, shapes);
        return shapes.at(size_t(n - 1));
    }

    bool CanaryIntact() const
    {
        const char* bytes = *mBlock;
        for (size_t i = mSize; i < mSize + kCanaryBytes; ++i)
            if (UInt8(bytes[i]) != kCanary)
                return false;
        return true;
    }
    bool AllFinite()
    {
        EsShapeDefAccess access(Def(), mSize);
        return access.AllFinite();
    }

private:
    size_t mSize;
    Handle mBlock;
};

inline EsAdjustValues Values(std::initializer_list<std::pair<int, SInt32>> set)
{
    EsAdjustValues values;
    for (const auto& [n, raw] : set)
        values.Set(n, raw);
    return values;
}

// A raw value at this share of the default geometry rectangle (21600 wide).
inline SInt32 Share(double fraction)
{
    return SInt32(std::lround(fraction * 21600));
}

// A 16.16 angle.
inline SInt32 Angle(double degrees)
{
    return SInt32(std::lround(degrees * 65536));
}

// The adjuster of a type, on a block of the least counts it needs at the
// given design size, over values absent, at the ends of their ranges, at
// random and inside and outside differently placed geometry rectangles:
// every coordinate stays finite and the block's end is never passed.
inline void ExpectSoundForAnyValues(UInt16 type, tagDPOINT design)
{
    SCOPED_TRACE(testing::Message() << "type " << type);
    const EsShapeContract contract = EsShapeContract::Extract(type, design);
    ASSERT_TRUE(contract.found);
    std::vector<UInt16> counts;
    for (const EsShapeContract::Shape& shape : contract.shapes)
        counts.push_back(UInt16(shape.points));
    std::vector<EsShapeContract::Run> runs = EsShapeContract::Runs();
    const tagDRECT rectangles[] = {{0, 0, 43200, 10800}, {-21600, 5000, 0, 5000}, {100, 100, 100, 200},
        {21600, 21600, 0, 0}};
    const SInt32 raws[] = {-50000, -21600, 0, 7000, 21600, 50000};
    for (const tagDRECT& rectangle : rectangles)
        for (SInt32 raw : raws) {
            EsAdjustValues values(rectangle);
            for (int n = 1; n <= EsAdjustValues::kCount; ++n)
                values.Set(n, raw + 1000 * n);
            runs.push_back({values, {250, 120}});
        }
    const EsAdjustFunction adjust = EsAdjusterFor(type);
    for (size_t i = 0; i < runs.size(); ++i) {
        TestDef def(counts, design.x, design.y);
        EsShapeDefAccess access(def.Def(), def.Bytes());
        adjust(access, runs[i].values, runs[i].size);
        ASSERT_FALSE(access.Overran()) << "run " << i;
        ASSERT_TRUE(access.AllFinite()) << "run " << i;
        ASSERT_TRUE(def.CanaryIntact()) << "run " << i;
    }
}

inline testing::AssertionResult IsAt(const tagDPOINT& point, double x, double y)
{
    if (std::fabs(point.x - x) <= 1e-6 && std::fabs(point.y - y) <= 1e-6)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << point.x << ", " << point.y << ") is not (" << x << ", " << y
                                       << ")";
}

#define EXPECT_POINT(point, ex, ey) EXPECT_TRUE(estest::IsAt((point), (ex), (ey)))

} // namespace estest
