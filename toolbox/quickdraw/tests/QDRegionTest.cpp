// Region set operations, the handle format and damaged region data.
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDSpanRegion.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// A region handle that frees itself.
struct StRgn {
    // Created with the struct and disposed with it, so tests free their regions even when an
    // ASSERT returns early.
    RgnHandle rgn = NewRgn();
    ~StRgn() { DisposeRgn(rgn); }
    // Lets the struct stand in for a handle in calls; casts to Handle still name rgn directly,
    // since such a cast won't go through this conversion.
    operator RgnHandle() const { return rgn; }
};

// Takes left, top, right, bottom, whereas Rect lists top, left, bottom, right and Point lists v
// before h.
void MakeRect(RgnHandle rgn, short l, short t, short r, short b)
{
    SetRectRgn(rgn, l, t, r, b);
}

// An upright bar, x 0 to 3 and y 0 to 8, joined to a foot, x 0 to 8 and y 5 to 8. The union writes
// back into one of its own sources.
void MakeL(RgnHandle rgn)
{
    StRgn part;
    SetRectRgn(rgn, 0, 0, 3, 8);
    SetRectRgn(part, 0, 5, 8, 8);
    UnionRgn(rgn, part, rgn);
}

// The hole is off centre: the walls are 2 pixels thick at the top and left, 3 at the bottom and
// right.
void MakeRing(RgnHandle rgn)
{
    StRgn hole;
    SetRectRgn(rgn, 1, 1, 9, 9);
    SetRectRgn(hole, 3, 3, 6, 6);
    DiffRgn(rgn, hole, rgn);
}

// Runs the four operations on each ordered pair of shapes, a shape with itself included, and
// judges each pixel by a boolean rule applied to the decoded sources.
TEST(QDRegionOps, MatchPixelByPixelLogic)
{
    struct Shape {
        const char* name;
        std::function<void(RgnHandle)> make;
    };
    const Shape shapes[] = {
        {"rect", [](RgnHandle r) { MakeRect(r, 2, 2, 7, 6); }},
        {"L", MakeL},
        {"ring", MakeRing},
        {"far rect", [](RgnHandle r) { MakeRect(r, 20, 20, 22, 22); }},
        {"empty", [](RgnHandle r) { SetEmptyRgn(r); }},
    };
    struct Op {
        const char* name;
        void (*apply)(RgnHandle, RgnHandle, RgnHandle);
        bool (*expect)(bool, bool);
    };
    const Op ops[] = {
        {"union", UnionRgn, [](bool a, bool b) { return a || b; }},
        {"sect", SectRgn, [](bool a, bool b) { return a && b; }},
        {"diff", DiffRgn, [](bool a, bool b) { return a && !b; }},
        {"xor", XorRgn, [](bool a, bool b) { return a != b; }},
    };
    for (const Shape& sa : shapes) {
        for (const Shape& sb : shapes) {
            for (const Op& op : ops) {
                SCOPED_TRACE(std::string(sa.name) + " " + op.name + " " + sb.name);
                StRgn a, b, result;
                sa.make(a);
                sb.make(b);
                op.apply(a, b, result);
                // Decoded once: a point query per pixel on the handles would be slow under the sanitizers.
                QDSpanRegion ra, rb, rr;
                ASSERT_TRUE(QDSpanRegion::FromHandle(a, ra) && QDSpanRegion::FromHandle(b, rb)
                            && QDSpanRegion::FromHandle(result, rr));
                // Starts inside out, so the first wanted pixel sets all four edges through min and
                // max.
                Rect box{32767, 32767, -32767, -32767};
                bool any = false;
                // The scan must enclose all the shapes with a margin; the farthest ends at 22. A
                // larger shape needs wider loops.
                for (short v = -2; v < 24; ++v) {
                    for (short h = -2; h < 24; ++h) {
                        const bool want = op.expect(ra.Contains(h, v), rb.Contains(h, v));
                        ASSERT_EQ(rr.Contains(h, v), want) << "at " << h << "," << v;
                        if (want) {
                            any = true;
                            // Right and bottom edges are exclusive, hence the + 1: a lone pixel at
                            // h 2, v 3 gives top 3, left 2, bottom 4, right 3.
                            box = Rect{std::min(box.top, v), std::min(box.left, h), std::max<short>(box.bottom, v + 1),
                                       std::max<short>(box.right, h + 1)};
                        }
                    }
                }
                EXPECT_EQ(bool(EmptyRgn(result)), !any);
                // With no wanted pixel, box is still inside out and can't be compared.
                if (any) {
                    Rect bounds;
                    GetRegionBounds(result, &bounds);
                    EXPECT_TRUE(EqualRect(&bounds, &box));
                }
            }
        }
    }
}

TEST(QDRegionFormat, HandlesHoldClassicInversionPoints)
{
    StRgn rect, ring;
    MakeRect(rect, 1, 2, 5, 6);
    // A rectangle is only the 10-byte header, the size word and the bounding box, with no
    // inversion data.
    EXPECT_EQ(GetHandleSize(Handle(rect.rgn)), 10);
    EXPECT_TRUE(IsRegionRectangular(rect));
    MakeRing(ring);
    EXPECT_FALSE(IsRegionRectangular(ring));
    const std::vector<SInt16> expected{1, 1, 9, 0x7FFF, 3, 3, 6, 0x7FFF, 6, 3, 6, 0x7FFF, 9, 1, 9, 0x7FFF, 0x7FFF};
    ASSERT_EQ(GetHandleSize(Handle(ring.rgn)), Size(10 + expected.size() * 2));
    EXPECT_EQ((**ring.rgn).rgnSize, 10 + expected.size() * 2);
    std::vector<SInt16> data(expected.size());
    std::memcpy(data.data(), reinterpret_cast<char*>(*ring.rgn) + 10, data.size() * 2);
    EXPECT_EQ(data, expected);
    const Rect box = (**ring.rgn).rgnBBox;
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 9);
}

TEST(QDRegionFormat, DamagedDataIsRefused)
{
    struct Case {
        const char* fault;
        std::vector<SInt16> data;
    };
    // The first three cases toggle the same x positions twice, so their spans do close and the
    // named fault is what must be caught.
    const Case cases[] = {
        {"lines out of order", {5, 0, 4, 0x7FFF, 3, 0, 4, 0x7FFF, 0x7FFF}},
        {"odd number of toggles", {0, 1, 0x7FFF, 2, 1, 0x7FFF, 0x7FFF}},
        {"x not increasing", {0, 4, 0, 0x7FFF, 2, 0, 4, 0x7FFF, 0x7FFF}},
        {"line without terminator", {0, 0, 4}},
        {"spans never closed", {0, 0, 4, 0x7FFF, 0x7FFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QDSpanRegion region;
        EXPECT_FALSE(QDSpanRegion::FromInversionData(c.data.data(), c.data.size(), region));
    }
    // A damaged handle reads as empty, with the error kept.
    StRgn bad;
    const SInt16 garbage[] = {5, 0, 4, 0x7FFF, 3, 0, 4, 0x7FFF, 0x7FFF};
    // Resizing can move the block, so the master pointer is read only afterwards.
    SetHandleSize(Handle(bad.rgn), 10 + sizeof garbage);
    std::memcpy(reinterpret_cast<char*>(*bad.rgn) + 10, garbage, sizeof garbage);
    EXPECT_TRUE(EmptyRgn(bad));
    EXPECT_EQ(QDError(), rgnOverflowErr);
}

TEST(QDRegionOps, InsetOffsetAndQueries)
{
    StRgn rgn, other;
    MakeRect(rgn, 0, 0, 10, 6);
    InsetRgn(rgn, 2, 1);
    MakeRect(other, 2, 1, 8, 5);
    EXPECT_TRUE(EqualRgn(rgn, other));
    InsetRgn(rgn, -3, -2);
    MakeRect(other, -1, -1, 11, 7);
    EXPECT_TRUE(EqualRgn(rgn, other));
    // The region is 12 wide, and taking 7 from both sides would put left at 6 and right at 4, so
    // nothing remains.
    InsetRgn(rgn, 7, 0);
    EXPECT_TRUE(EmptyRgn(rgn));

    // An L less one pixel on each side keeps a thinner L.
    MakeL(rgn);
    InsetRgn(rgn, 1, 1);
    EXPECT_TRUE(PtInRgn(Point{1, 1}, rgn));
    EXPECT_TRUE(PtInRgn(Point{6, 6}, rgn));
    EXPECT_FALSE(PtInRgn(Point{0, 0}, rgn));
    // At v 4 the bar spans h 0 to 3, so only h 1 has a neighbour on both sides; h 2 is trimmed.
    EXPECT_FALSE(PtInRgn(Point{4, 2}, rgn));
    EXPECT_FALSE(PtInRgn(Point{6, 7}, rgn));

    MakeRing(rgn);
    // The ring now covers h 11 to 19 and v 0 to 8, with its hole at h 13 to 16 and v 2 to 5.
    OffsetRgn(rgn, 10, -1);
    EXPECT_TRUE(PtInRgn(Point{0, 11}, rgn));
    EXPECT_FALSE(PtInRgn(Point{3, 14}, rgn)); // the hole moved too
    // The second rectangle is one column wider and takes in h 16, the first column of the ring's
    // right wall.
    Rect inHole{3, 14, 5, 16}, touching{3, 14, 5, 17};
    EXPECT_FALSE(RectInRgn(&inHole, rgn));
    EXPECT_TRUE(RectInRgn(&touching, rgn));
    CopyRgn(rgn, other);
    EXPECT_TRUE(EqualRgn(rgn, other));
    XorRgn(rgn, other, other);
    EXPECT_TRUE(EmptyRgn(other));
}

} // namespace
