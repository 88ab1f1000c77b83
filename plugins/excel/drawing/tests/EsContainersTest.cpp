// Drawings, groups and shapes: what each answers by shape id, anchors, and
// the picture a shape refers to.
#include "plugins/excel/drawing/EsDrawingContainer.h"
#include "plugins/excel/drawing/EsPicture.h"
#include "plugins/excel/drawing/shapes/tests/EsPresetShapesFile.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"
#include "plugins/excel/records/ExRecordHeader.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

using namespace estest;

namespace {

// Builds nested drawing records as bytes, scans them into a shape, group or drawing, and checks
// what the object answers. Scan installs the buffer for its own duration, finds the first known
// record and has a T read itself from there, so the answers come from an object that has outlived
// its buffer. The caller's T has to suit the outermost record. Groups pass questions on to the
// shapes and groups inside them, by shape id or for the first one that has an answer. The last
// tests need no records: they turn rectangles and draw an object made for the purpose.
template <class T>
std::unique_ptr<T> Scan(const Bytes& bytes)
{
    StEsBuffer buffer(bytes.data(), bytes.size());
    long offset = 0;
    // The search may move the offset, so it has to run before T is constructed with it.
    EsObject::FindAnyKnownObject(&offset);
    auto object = std::make_unique<T>(offset);
    object->ScanSelf();
    return object;
}

// Returns the anchor as little-endian 16-bit fields, 18 bytes giving 9 of them. Without an anchor
// the list is empty, and an odd last byte is dropped.
std::vector<UInt16> AnchorOf(const EsObject& object)
{
    UInt32 length = 0;
    // No shape in these tests has id 0; asked with it, a group or drawing answers with the first
    // anchor it finds.
    const UInt8* bytes = object.GetClientAnchorByID(0, length);
    std::vector<UInt16> fields;
    for (UInt32 i = 0; bytes && i + 2 <= length; i += 2)
        fields.push_back(GetLE16(bytes + i));
    return fields;
}

} // namespace

TEST(EsContainers, AShapeAnswersForItself)
{
    // Property 4 holds the angle in 16.16 fixed point, so 45 << 16 is 45 degrees.
    const auto shape = Scan<EsShapeContainer>(Container(0xF004, {ShapeRecord(75, 1025, 0xA40),
        Properties({{0x4000 | 260, 3}, {4, 45 << 16}}), ClientAnchor({0, 2, 512, 3, 128, 4, 0, 6, 64})}));
    EXPECT_EQ(shape->GetFirstSPID(), 1025u);
    EXPECT_EQ(shape->GetShapeType(), 75);
    EXPECT_EQ(shape->GetShapeFlags(), 0xA40u);
    EXPECT_EQ(shape->GetBlipIndex(), 3u);
    // The shape's id is 1025, yet it answers for 99 too: a single shape does not compare the id.
    // Groups do.
    EXPECT_DOUBLE_EQ(shape->GetRotationAngleDegByID(99), 45.0);
    EXPECT_EQ(AnchorOf(*shape), (std::vector<UInt16> {0, 2, 512, 3, 128, 4, 0, 6, 64}));
    ASSERT_NE(shape->GetFirstShapeTextProperties(), nullptr);
    EXPECT_EQ(shape->GetFirstShapeTextProperties()->size(), 2u);
}

// Newer writers put a tertiary property table before a shape's anchors.
TEST(EsContainers, AnchorsAfterATertiaryPropertyTable)
{
    // A scan that gave up at either kind of table would lose both anchors, since they come after
    // it.
    for (const UInt16 table : {0xF121, 0xF122}) {
        SCOPED_TRACE(table);
        const auto group = Scan<EsShapeContainer>(Container(0xF004, {ShapeRecord(0, 3227, 0x201),
            Properties({{127, 0x1E50004}}), Record(table, 1, LE().U16(0x3BF).U32(0x20000).Get(), 3),
            ClientAnchor({0, 5, 16, 5, 128, 13, 272, 28, 13}), ChildAnchor(10, 20, 30, 40)}));
        EXPECT_EQ(AnchorOf(*group), (std::vector<UInt16> {0, 5, 16, 5, 128, 13, 272, 28, 13}));
        EXPECT_TRUE(group->HasChildAnchor());
    }
}

TEST(EsContainers, OnlyABlipIdIsAPicture)
{
    struct Case {
        const char* what;
        Bytes properties;
        UInt32 blip;
    };
    // The first two rows differ in the 0x4000 bit alone: with it the value 2 is the blip's index,
    // without it the answer is 0, meaning no picture.
    const Case cases[] = {
        {"blip id", Properties({{0x4000 | 260, 2}}), 2},
        {"no blip-id bit", Properties({{260, 2}}), 0},
        {"complex", Properties({{0xC000 | 260, 0}}), 0},
        {"no entries: no table", Properties({}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shape = Scan<EsShapeContainer>(Container(0xF004, {ShapeRecord(75, 1), c.properties}));
        EXPECT_EQ(shape->GetBlipIndex(), c.blip);
    }
    // An empty property record leaves no table at all, so both getters give null and callers have
    // to check.
    const auto empty = Scan<EsShapeContainer>(Container(0xF004, {ShapeRecord(75, 1), Properties({})}));
    EXPECT_EQ(empty->GetProperties(), nullptr);
    EXPECT_EQ(empty->GetFirstShapeTextProperties(), nullptr);
}

TEST(EsContainers, AGroupMovesItsShapesToItsOrigin)
{
    const auto group = Scan<EsShapeGroupContainer>(Container(0xF003, {
        Container(0xF004, {GroupRect(0, 0, 100, 100), ShapeRecord(0, 10, 0x201)}),
        Container(0xF004, {ShapeRecord(1, 11), ChildAnchor(1000, 2000, 3000, 2500)}),
        Container(0xF004, {ShapeRecord(1, 12), ChildAnchor(2000, 2500, 5000, 3000)}),
    }));
    // The first shape record describes the group itself. It supplies the id 10 but is not counted,
    // so three records give two children.
    EXPECT_EQ(group->GetChildCount(), 2u);
    EXPECT_EQ(group->GetFirstSPID(), 10u);
    // Drawn from the corner of the shapes' union; placed in the group's space as read.
    const auto corners = [](const LRECT& r) { return std::vector<SInt32>({r.left, r.top, r.right, r.bottom}); };
    // The union of both child anchors starts at (1000, 2000), and that corner is subtracted: the
    // second shape's left is 2000 - 1000 = 1000 and its bottom 3000 - 2000 = 1000.
    EXPECT_EQ(corners(group->GetChild(0)->GetFrameAnchor()), std::vector<SInt32>({0, 0, 2000, 500}));
    EXPECT_EQ(corners(group->GetChild(1)->GetFrameAnchor()), std::vector<SInt32>({1000, 500, 4000, 1000}));
    EXPECT_EQ(corners(group->GetChild(0)->GetChildAnchor()), std::vector<SInt32>({1000, 2000, 3000, 2500}));
    LRECT space;
    ASSERT_TRUE(group->GetGroupShape()->GetGroupRect(space));
    // The group's rectangle stays as its record gives it, 100 wide, and is not widened to the
    // union of the shapes.
    EXPECT_EQ(space.right, 100);
}

TEST(EsContainers, AnchorsOfGroupsAndDrawings)
{
    // The two anchors share no nonzero field value, so the answer shows which shape it came from.
    const Bytes anchorA = ClientAnchor({0, 1, 0, 1, 0, 2, 0, 2, 0});
    const Bytes anchorB = ClientAnchor({0, 5, 0, 5, 0, 6, 0, 6, 0});
    const Bytes groupShape = Container(0xF004, {GroupRect(0, 0, 10, 10), ShapeRecord(0, 20, 0x201), anchorA});
    // The sheet's first record: the drawing with its outermost group and first shape.
    const auto drawing = Scan<EsDrawingContainer>(Container(0xF002, {Record(0xF008, 1, Bytes(8, 0)),
        Container(0xF003, {Container(0xF004, {GroupRect(0, 0, 0, 0), ShapeRecord(0, 1024, 5)}),
            Container(0xF004, {ShapeRecord(202, 1025), Properties({{0x4000 | 260, 4}}), anchorB})})}));
    // The id comes from the outermost group's own shape, 1024. That shape has neither anchor nor
    // blip, so those two answers come from shape 1025 inside.
    EXPECT_EQ(drawing->GetFirstSPID(), 1024u);
    EXPECT_EQ(AnchorOf(*drawing), (std::vector<UInt16> {0, 5, 0, 5, 0, 6, 0, 6, 0}));
    EXPECT_EQ(drawing->GetBlipIndex(), 4u);
    // A group whose shapes come in records of their own gives its own anchor.
    const auto alone = Scan<EsShapeGroupContainer>(Container(0xF003, {groupShape}));
    EXPECT_EQ(AnchorOf(*alone), (std::vector<UInt16> {0, 1, 0, 1, 0, 2, 0, 2, 0}));
    // With a shape inside, the first shape's anchor.
    const auto withShape = Scan<EsShapeGroupContainer>(
        Container(0xF003, {groupShape, Container(0xF004, {ShapeRecord(1, 21), anchorB})}));
    EXPECT_EQ(AnchorOf(*withShape), (std::vector<UInt16> {0, 5, 0, 5, 0, 6, 0, 6, 0}));
    // A drawing container without a group answers nothing.
    const auto bare = Scan<EsDrawingContainer>(Container(0xF002, {Record(0xF008, 1, Bytes(8, 0))}));
    EXPECT_EQ(bare->GetFirstSPID(), 0u);
    EXPECT_TRUE(AnchorOf(*bare).empty());
    EXPECT_EQ(bare->GetFirstShapeTextProperties(), nullptr);
}

TEST(EsContainers, TextPropertiesAndRotationByShapeId)
{
    // Each shape has a different angle, so an answer taken from the wrong one shows. Shape 41 lies
    // one group deeper and is reached by passing the id down.
    const auto group = Scan<EsShapeGroupContainer>(Container(0xF003, {
        Container(0xF004, {ShapeRecord(0, 30, 0x201), Properties({{4, 10 << 16}})}),
        Container(0xF004, {ShapeRecord(1, 31), Properties({{4, 20 << 16}, {129, 1}})}),
        Container(0xF003, {Container(0xF004, {ShapeRecord(0, 40, 0x201)}),
            Container(0xF004, {ShapeRecord(1, 41), Properties({{4, 30 << 16}})})}),
    }));
    EXPECT_DOUBLE_EQ(group->GetRotationAngleDegByID(30), 10.0);
    EXPECT_DOUBLE_EQ(group->GetRotationAngleDegByID(31), 20.0);
    EXPECT_DOUBLE_EQ(group->GetRotationAngleDegByID(41), 30.0);
    // An unknown id gives 0 degrees, the same as an unrotated shape; the text properties tell the
    // two apart no better than by being null.
    EXPECT_DOUBLE_EQ(group->GetRotationAngleDegByID(77), 0.0);
    ASSERT_NE(group->GetTextPropertiesByID(31), nullptr);
    EXPECT_EQ(group->GetTextPropertiesByID(31)->size(), 2u);
    EXPECT_EQ(group->GetTextPropertiesByID(77), nullptr);
    // One property means the table of the group's own shape, 30, was taken; shape 31 has two.
    EXPECT_EQ(group->GetFirstShapeTextProperties()->size(), 1u);
}

// A group holding two groups side by side answers for the shapes of each: by id, and, where the
// group itself has none, with the first anchor and text properties in file order.
TEST(EsContainers, EveryNestedGroupAnswersForItsShapes)
{
    // The current resource file is global Toolbox state, so the preset shapes' file is selected
    // before any shape is scanned or asked for its rectangle.
    UseResFile(PresetShapesFile());
    // The outer group's shape has no anchor or properties of its own, which forces the answers to
    // come from the nested groups.
    const auto group = Scan<EsShapeGroupContainer>(Container(0xF003, {
        Container(0xF004, {GroupRect(0, 0, 1000, 1000), ShapeRecord(0, 30, 0x201)}),
        Container(0xF003, {Container(0xF004, {GroupRect(0, 0, 100, 100), ShapeRecord(0, 40, 0x201),
                               ChildAnchor(0, 0, 500, 1000), ClientAnchor({0, 1, 0, 1, 0, 2, 0, 2, 0})}),
                              Container(0xF004, {ShapeRecord(1, 41), Properties({{4, 30 << 16}}),
                                  ChildAnchor(0, 0, 100, 100)})}),
        Container(0xF003, {Container(0xF004, {GroupRect(0, 0, 10, 10), ShapeRecord(0, 50, 0x201),
                               ChildAnchor(500, 0, 1000, 500), ClientAnchor({0, 5, 0, 5, 0, 6, 0, 6, 0})}),
                              Container(0xF004, {ShapeRecord(1, 51), Properties({{4, 50 << 16}, {129, 1}}),
                                  ChildAnchor(0, 0, 5, 10)})}),
    }));
    struct Case {
        UInt32 id;
        double rotation;
        size_t textProperties;
    };
    // Shape 51 is in the second nested group, which a search that stopped after the first would
    // miss. The property counts, 1 and 2, tell the shapes apart as well.
    const Case cases[] = {{41, 30.0, 1}, {51, 50.0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_DOUBLE_EQ(group->GetRotationAngleDegByID(c.id), c.rotation);
        const std::unique_ptr<EsPropertyList> properties = group->GetTextPropertiesByID(c.id);
        EXPECT_EQ(properties ? properties->size() : 0, c.textProperties);
        Rect rect {0, 0, 100, 100};
        FixedRect margins {};
        EXPECT_TRUE(group->GetSuggestedRect(rect, margins, c.id, nullptr));
        EXPECT_TRUE(group->IsDrawnByID(c.id));
    }
    EXPECT_FALSE(group->IsDrawnByID(77));
    // Both nested groups have a client anchor, and the earlier one in the file wins. Likewise the
    // single property below belongs to shape 41, not 51.
    EXPECT_EQ(AnchorOf(*group), (std::vector<UInt16> {0, 1, 0, 1, 0, 2, 0, 2, 0}));
    ASSERT_NE(group->GetFirstShapeTextProperties(), nullptr);
    EXPECT_EQ(group->GetFirstShapeTextProperties()->size(), 1u);
}

TEST(EsContainers, UnrotatedRectangles)
{
    struct Case {
        double angle;
        bool swapped;
    };
    // The sides swap from 45 up to but not including 135, and again from 225 up to 315. An angle
    // of -90 counts as 270 and so swaps.
    const Case cases[] = {{0, false}, {44.9, false}, {45, true}, {90, true}, {134.9, true}, {135, false},
        {225, true}, {315, false}, {-90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Rect rect {0, 0, 200, 500};
        EsPicture::GetOrigUnrotatedRect(rect, c.angle);
        // Swapping keeps the top left corner: 200 high by 500 wide becomes 500 by 200. A turn
        // about the centre would put both bottom and right at 350.
        EXPECT_EQ(rect.bottom, c.swapped ? 500 : 200);
        EXPECT_EQ(rect.right, c.swapped ? 200 : 500);
    }
}

namespace {

// A drawing object that reports the rectangle it is given to report and paints a box in it.
class ReportingObject : public EsObject {
public:
    // The offset 0 is a mere placeholder, as the object is never scanned and answers from
    // mReported.
    explicit ReportingObject(const Rect& reported) : EsObject(0), mReported(reported) {}
    bool GetSuggestedRect(Rect& rect, FixedRect&, UInt32, const EsPropertyList*) override
    {
        rect = mReported;
        return true;
    }
    void DrawShapeByID(UInt32) override { PaintRect(&mReported); }

private:
    Rect mReported;
};

} // namespace

// The picture covers what the object reports, in points, but reaches at most
// the object's own size (or an inch) past it on each side.
TEST(EsContainers, PicturesOfDrawnObjects)
{
    struct Case {
        const char* name;
        Rect reported; // tenths of a point, factors 1
        Rect expected; // points
    };
    // The object is 400 by 600 tenths, or 40 by 60 points. Both sides are under an inch, so the
    // last row may reach 72 points past each edge: from -72 to 40 + 72 = 112 down and 60 + 72 =
    // 132 across.
    const Case cases[] = {
        {"inside", {10, 20, 110, 220}, {1, 2, 11, 22}},
        {"a little past the object", {-50, -80, 450, 680}, {-5, -8, 45, 68}},
        {"far past it", {-30000, -30000, 30000, 30000}, {-72, -72, 112, 132}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportingObject object(c.reported);
        Rect rect {0, 0, 400, 600};
        // A FixedRect lists left, top, right, bottom, unlike Rect, so the width of 600 comes
        // before the height of 400.
        FixedRect wanted {0, 0, Fixed(600) << 16, Fixed(400) << 16};
        // The rectangle goes in as the object's frame in tenths and comes back as the picture's
        // frame in points, so each case needs a fresh one.
        PicHandle picture = EsPicture::DrawShape(&object, rect, wanted, nullptr);
        ASSERT_NE(picture, nullptr);
        // The picture belongs to the caller. The checks below need just the rectangle, so it can
        // be released first.
        KillPicture(picture);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
        EXPECT_EQ(rect.right, c.expected.right);
    }
    Rect none {};
    FixedRect noSize {};
    EXPECT_EQ(EsPicture::DrawShape(nullptr, none, noSize, nullptr), nullptr);
}
