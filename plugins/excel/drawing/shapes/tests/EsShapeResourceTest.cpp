// 'ShDf' resources into definition blocks: the layout, and damaged bytes.
#include "plugins/excel/drawing/shapes/EsShapeResource.h"

#include "framework/core/StHandleBlock.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Big-endian bytes of a resource.
struct ShDf {
    // Tests also change these bytes directly, to cut a resource short or overwrite a field.
    std::vector<UInt8> bytes;
    // The high byte goes first: 720 is 0x02D0 and is stored as 02 D0. Returning the object lets
    // the fields be chained in file order.
    ShDf& U16(UInt16 v)
    {
        bytes.push_back(UInt8(v >> 8));
        bytes.push_back(UInt8(v));
        return *this;
    }
    // The cast keeps the two's complement bits, so -20 is stored as 0xFFEC.
    ShDf& S16(SInt16 v) { return U16(UInt16(v)); }
    ShDf& U8(UInt8 v)
    {
        bytes.push_back(v);
        return *this;
    }
};

// W 720, H 480, insets T 10, L -20, B 30, R 40, value 9, then the sub-shapes.
ShDf Header(UInt16 count)
{
    ShDf r;
    // These eight 16-bit fields make a 16-byte header. The count is written as given, whatever
    // sub-shapes follow, so that a test can make the two disagree.
    r.U16(720).U16(480).S16(10).S16(-20).S16(30).S16(40).U16(9).U16(count);
    return r;
}

// Appends a 12-byte sub-shape header and 4 bytes per point. The point count comes from the list,
// so a test that wants a wrong one must write the header itself.
ShDf& SubShape(ShDf& r, UInt16 flags, const std::vector<std::pair<SInt16, SInt16>>& points)
{
    r.U8(0x80).U8(0x90).U8(0xA0).U8(0x10).S16(360).S16(-240).U16(flags).U16(UInt16(points.size()));
    for (auto [x, y] : points)
        r.S16(x).S16(y);
    return r;
}

} // namespace

TEST(EsShapeResource, ReadsTheBigEndianLayoutIntoDoubles)
{
    ShDf r = Header(2);
    // The second point holds both ends of the signed 16-bit range, which shows that coordinates
    // keep their sign when widened to doubles.
    SubShape(r, kEsPolygon | kEsFilled, {{0, 0}, {-32768, 32767}, {720, 480}});
    SubShape(r, kEsArc | kEsFramed, {{0, 0}, {720, 480}, {-900, 1800}});
    StHandleBlock block(EsShapeResource::Parse(r.bytes.data(), r.bytes.size()));
    ASSERT_TRUE(block.IsValid());
    EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*block.Get());
    EXPECT_EQ(def->width, 720);
    EXPECT_EQ(def->height, 480);
    EXPECT_EQ(def->textTop, 10);
    EXPECT_EQ(def->textLeft, -20);
    EXPECT_EQ(def->textBottom, 30);
    EXPECT_EQ(def->textRight, 40);
    EXPECT_EQ(def->value, 9);
    std::vector<EsOneShape*> shapes;
    // The block Parse builds has to satisfy the bounded walk for its actual size, as one from
    // EsNewShapeDef does.
    ASSERT_TRUE(EsIndexShapeDef(def, GetHandleSize(block), shapes));
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->modifier.red, 0x80);
    EXPECT_EQ(shapes[0]->modifier.green, 0x90);
    EXPECT_EQ(shapes[0]->modifier.blue, 0xA0);
    EXPECT_EQ(shapes[0]->modifier.tint, 0x10);
    EXPECT_EQ(shapes[0]->inside.x, 360);
    EXPECT_EQ(shapes[0]->inside.y, -240);
    EXPECT_EQ(shapes[0]->flags, kEsPolygon | kEsFilled);
    EXPECT_EQ(shapes[0]->Points()[1].x, -32768);
    EXPECT_EQ(shapes[0]->Points()[1].y, 32767);
    EXPECT_EQ(shapes[1]->Points()[2].x, -900);
    EXPECT_EQ(shapes[1]->Points()[2].y, 1800);
    // Width and height are unsigned.
    ShDf wide = Header(0);
    // Replacing the high byte of 720 makes the width 0xFFD0, which is 65488; read as signed it
    // would be -48. The block also shows that a definition without sub-shapes is accepted.
    wide.bytes[0] = 0xFF;
    StHandleBlock wideBlock(EsShapeResource::Parse(wide.bytes.data(), wide.bytes.size()));
    ASSERT_TRUE(wideBlock.IsValid());
    EXPECT_EQ(reinterpret_cast<EsShapeDef*>(*wideBlock.Get())->width, 0xFFD0);
}

TEST(EsShapeResource, RefusesDamagedResources)
{
    const std::vector<std::pair<SInt16, SInt16>> two = {{0, 0}, {10, 10}};
    struct Case {
        const char* fault;
        ShDf bytes;
    };
    std::vector<Case> cases;
    // Four bytes cannot fill the 16-byte header.
    cases.push_back({"no header", ShDf{{0, 1, 0, 2}}});
    {
        ShDf r = Header(2);
        SubShape(r, kEsPolygon, two);
        cases.push_back({"one sub-shape fewer than counted", r});
    }
    {
        ShDf r = Header(1);
        SubShape(r, kEsPolygon, two);
        // Takes away the low byte of the last point's y.
        r.bytes.resize(r.bytes.size() - 1);
        cases.push_back({"points cut short", r});
    }
    {
        ShDf r = Header(1);
        // Two bytes stand where a 12-byte sub-shape header is due.
        r.U8(0).U8(0);
        cases.push_back({"sub-shape header cut short", r});
    }
    {
        // This case and the next three hold every byte they promise. Their point counts do not
        // suit their kinds, so a check of lengths alone would let them through.
        ShDf r = Header(1);
        SubShape(r, kEsPolygon, {{0, 0}});
        cases.push_back({"a polygon of one point", r});
    }
    {
        ShDf r = Header(1);
        SubShape(r, kEsArc, two);
        cases.push_back({"an arc without its angles", r});
    }
    {
        ShDf r = Header(1);
        SubShape(r, kEsBezier, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
        cases.push_back({"a curve of five points", r});
    }
    {
        ShDf r = Header(1);
        SubShape(r, kEsOval, {{0, 0}, {1, 1}, {2, 2}});
        cases.push_back({"an oval of three points", r});
    }
    {
        ShDf r = Header(1);
        // 65535 points would need 262140 bytes, and 4 follow.
        r.U8(0).U8(0).U8(0).U8(0).S16(0).S16(0).U16(kEsPolygon).U16(0xFFFF).S16(1).S16(1);
        cases.push_back({"a point count far past the end", r});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Damage anywhere gives null for the whole resource, not a block with the sub-shapes read
        // so far.
        EXPECT_EQ(EsShapeResource::Parse(c.bytes.bytes.data(), c.bytes.bytes.size()), nullptr);
    }
    EXPECT_EQ(EsShapeResource::Parse(nullptr, 100), nullptr);
}

TEST(EsShapeResource, TrailingBytesAreIgnored)
{
    ShDf r = Header(1);
    SubShape(r, kEsRectangle | kEsFilled, {{0, 0}, {720, 480}});
    r.U16(0xDEAD);
    StHandleBlock block(EsShapeResource::Parse(r.bytes.data(), r.bytes.size()));
    ASSERT_TRUE(block.IsValid());
    // The size is 56 + 24 + 2 * 16 = 112 bytes, so the two trailing bytes left no room of their
    // own in the block.
    EXPECT_EQ(size_t(GetHandleSize(block)), sizeof(EsShapeDef) + EsOneShape::SizeFor(2));
}
