// The record tree: finding where a record starts, walking a container's
// children, and staying inside the bytes held whatever the lengths say.
#include "plugins/excel/drawing/EsShapeGroupContainer.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"
#include "plugins/excel/records/ExRecordHeader.h"

#include <gtest/gtest.h>

using namespace estest;

TEST(EsObject, FindsKnownRecordsWithUpToTwoStrayBytes)
{
    const Bytes shape = Record(0xF00A, 1, Bytes(8, 0));
    struct Case {
        const char* what;
        Bytes bytes;
        UInt16 type;
        long offset;
    };
    const Case cases[] = {
        {"at the offset", shape, 0xF00A, 0},
        {"one stray byte", Join({Bytes {0x55}, shape}), 0xF00A, 1},
        {"two stray bytes", Join({Bytes {0x55, 0x66}, shape}), 0xF00A, 2},
        {"three stray bytes", Join({Bytes {1, 2, 3}, shape}), 0, 0},
        {"type 0 is no record", Record(0, 0, Bytes(8, 0)), 0, 0},
        {"an unknown type", Record(0x1234, 0, Bytes(8, 0)), 0, 0},
        {"a header cut short", Bytes {0, 0, 0x0A, 0xF0, 8, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StEsBuffer buffer(c.bytes.data(), c.bytes.size());
        long offset = 0;
        EXPECT_EQ(EsObject::FindAnyKnownObject(&offset), c.type);
        EXPECT_EQ(offset, c.offset);
    }
}

TEST(EsObject, KnowsItsTableOfRecordTypes)
{
    EXPECT_EQ(GetCodeIndex(0), 0);
    EXPECT_EQ(GetCodeIndex(1), 1);
    EXPECT_GT(GetCodeIndex(0xF000), 0);
    EXPECT_GT(GetCodeIndex(0xF120), 0);
    EXPECT_GT(GetCodeIndex(0xF122), 0);
    EXPECT_EQ(GetCodeIndex(0xF123), -1);
    EXPECT_EQ(GetCodeIndex(5), -1);
}

TEST(EsObject, HeadersOutsideTheBufferAreNoRecords)
{
    const Bytes bytes = Record(0xF00A, 1, Bytes(8, 0));
    StEsBuffer buffer(bytes.data(), bytes.size());
    EXPECT_EQ(EsObject::GetObjectLen(0), 8);
    EXPECT_EQ(EsObject::GetObjectLen(long(bytes.size()) - 7), -1);
    EXPECT_EQ(EsObject::GetObjectLen(-1), -1);
    RecordHeader header {0x1234, 0x5678, 9};
    EsObject outside(long(bytes.size()));
    outside.GetObjectHeader(header);
    EXPECT_EQ(header.type, 0x5678); // left alone
}

// A group's children, whatever their lengths claim, are read from its own bytes.
TEST(EsObject, WalksStayInsideTheBytesHeld)
{
    const Bytes shape = Container(0xF004, {ShapeRecord(1, 7), ClientAnchor({0, 1, 0, 2, 0, 3, 0, 4, 0})});
    const Bytes groupShape = Container(0xF004, {ShapeRecord(0, 5, 0x201)});
    struct Case {
        const char* what;
        Bytes bytes;
        size_t children;
    };
    Bytes longer = Container(0xF003, {groupShape, shape});
    extest::PutLE32(longer, 4, 100000); // the group claims far more than the buffer
    Bytes negative = Container(0xF003, {groupShape, shape, shape});
    extest::PutLE32(negative, 8 + groupShape.size() + 4, 0xFFFFFFF8); // the shape's length: -8
    Bytes cut = Container(0xF003, {groupShape, shape});
    cut.resize(cut.size() - 5); // the last record's header stands, its data is cut
    const Case cases[] = {
        {"as written", Container(0xF003, {groupShape, shape, shape}), 2},
        {"a container longer than the buffer", longer, 1},
        {"a length that would not move the walk", negative, 0},
        {"a record cut at the end", cut, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StEsBuffer buffer(c.bytes.data(), c.bytes.size());
        EsShapeGroupContainer group(0);
        group.ScanSelf();
        EXPECT_EQ(group.GetChildCount(), c.children);
        EXPECT_EQ(group.GetFirstSPID(), 5u);
    }
}

namespace {

// Groups nested levels deep, each holding its own shape and then the next;
// only the innermost group's shape has a client anchor. Written front to back
// so that a deep nest costs its size only.
Bytes Nest(size_t levels)
{
    const Bytes inner = Container(0xF003,
        {Container(0xF004, {ShapeRecord(0, 1000, 0x201), ClientAnchor({0, 7, 0, 7, 0, 8, 0, 8, 0})})});
    const Bytes groupShape = Container(0xF004, {ShapeRecord(0, 1, 0x201)});
    const size_t level = 8 + groupShape.size();
    extest::LE bytes;
    for (size_t outer = levels - 1; outer > 0; --outer) {
        bytes.U16(0xF).U16(0xF003).U32(UInt32(groupShape.size() + (outer - 1) * level + inner.size()));
        bytes.Raw(groupShape);
    }
    return bytes.Raw(inner).Get();
}

} // namespace

// Containers nested past the bound are not walked, however deep the file
// nests them: the innermost shape's anchor is then out of reach.
TEST(EsObject, DeepNestingStopsAtItsBound)
{
    struct Case {
        size_t levels;
        bool reached;
    };
    const Case cases[] = {{2, true}, {31, true}, {32, false}, {100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        const Bytes nested = Nest(c.levels);
        StEsBuffer buffer(nested.data(), nested.size());
        EsShapeGroupContainer group(0);
        group.ScanSelf();
        EXPECT_EQ(group.GetFirstSPID(), c.levels > 1 ? 1u : 1000u);
        UInt32 length = 0;
        const UInt8* anchor = group.GetClientAnchorByID(0, length);
        EXPECT_EQ(anchor != nullptr, c.reached);
        if (anchor) {
            ASSERT_EQ(length, 18u);
            EXPECT_EQ(GetLE16(anchor + 2), 7);
        }
    }
}
