// Pages of the cell pane: breaks between whole columns and rows, wide columns
// split across pages, hidden ones taking no room, the panel's scroll position
// and print frame, and a printed panel drawn at 100 % without the highlight.
#include "framework/core/LException.h"
#include "framework/ui/LAttachment.h"
#include "framework/ui/UPrinting.h"
#include "model/SVGlobal.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "views/SVCellView.h"
#include "views/SVPanelWalk.h"
#include "views/SVPicturePane.h"
#include "views/tests/TestSheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Extent {
    SInt64 start;
    SInt32 used;
    bool operator==(const Extent&) const = default;
};

// Each page's start and used size for the sizes against the frame, and the page count.
std::vector<Extent> Pages(SInt32 inFrame, const std::vector<SInt32>& inSizes, UInt32& outCount)
{
    SVPanelWalk count(inFrame, 0);
    for (SInt32 size : inSizes)
        count.Add(size);
    outCount = count.GetPage();
    std::vector<Extent> pages;
    for (UInt32 page = 1; page <= outCount + 1; ++page) {
        SVPanelWalk walk(inFrame, page);
        for (SInt32 size : inSizes)
            walk.Add(size);
        Extent extent{};
        if (walk.GetTarget(extent.start, extent.used))
            pages.push_back(extent);
    }
    return pages;
}

TEST(SVPanelWalk, BreaksBetweenWholeColumnsAndSplitsOnlyThoseWiderThanAPage)
{
    struct Case {
        const char* what;
        SInt32 frame;
        std::vector<SInt32> sizes;
        std::vector<Extent> pages;
    };
    const Case cases[] = {
        {"three that never share a page", 500, {300, 300, 300}, {{0, 300}, {300, 300}, {600, 300}}},
        {"two share the first page", 500, {200, 200, 200}, {{0, 400}, {400, 200}}},
        {"a column wider than two pages after a narrow one", 500, {100, 1200}, {{0, 500}, {500, 500}, {1000, 300}}},
        {"hidden columns take no room", 500, {300, 0, 0, 200, 0}, {{0, 500}}},
        {"exactly a page, then one more pixel", 500, {500, 1}, {{0, 500}, {500, 1}}},
        {"nothing at all is one empty page", 500, {}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UInt32 count = 0;
        EXPECT_EQ(Pages(c.frame, c.sizes, count), c.pages);
        EXPECT_EQ(count, c.pages.size());
    }
}

TEST(SVPanelWalk, AHugeRowOnATinyPageIsCountedNotStepped)
{
    SVPanelWalk walk(1, 1500000000);
    walk.Add(2000000000);
    EXPECT_EQ(walk.GetPage(), 2000000000u);
    SInt64 start = 0;
    SInt32 used = 0;
    ASSERT_TRUE(walk.GetTarget(start, used));
    EXPECT_EQ(start, 1499999999);
    EXPECT_EQ(used, 1);
}

class SVCellViewPrintingTest : public ::testing::Test {
protected:
    void SetUp() override { SVGlobal::CheckEnvironment(); }

    static SPaneInfo Info(SInt16 inWidth, SInt16 inHeight)
    {
        SPaneInfo info;
        info.width = inWidth;
        info.height = inHeight;
        return info;
    }
};

TEST_F(SVCellViewPrintingTest, CountsAndScrollsToPanelsOfTheUsedArea)
{
    // Columns A-C 300 wide, D hidden, E 1200; rows 1-40 of 20 pixels; the last used cell E40.
    // The columns are filled, so that every page has something to print.
    TestSheet built(64, 20);
    SVFCellStyle filled = PlainStyle();
    SetFill(filled, {0xFFFF, 0xFFFF, 0});
    for (UInt16 column : {1, 2, 3})
        built.Column(column, 300, 0, &filled);
    built.Column(4, 300, kSVHiddenNow);
    built.Column(5, 1200, 0, &filled);
    built.Text(40, 5, u"last");
    SVSheet& sheet = built.Done();
    SVCellView pane(Info(500, 300), SViewInfo{});
    UInt32 across = 9, down = 9;
    pane.CountPanels(across, down);
    EXPECT_EQ(across, 0u) << "no sheet, no pages";
    PanelSpec first;
    EXPECT_FALSE(pane.ScrollToPanel(first));

    pane.SetSheet(&sheet);
    pane.SetZoom(5000); // shown at 50 %: printed at 100 % all the same
    pane.CountPanels(across, down);
    // Across: A | B | C (+ hidden D) and the first 200 of E | 500 of E | the last 500 of E.
    EXPECT_EQ(across, 5u);
    EXPECT_EQ(down, 3u); // 800 pixels of rows: 300, 300, 200
    struct Case {
        UInt32 h, v;
        SInt32 scrollH, scrollV; // the panel's start less its margin
        SInt16 width, height;    // used size plus the margin
    };
    const Case cases[] = {
        {1, 1, -2, -2, 302, 302},
        {2, 1, 299, -2, 301, 302},
        {4, 2, 1099, 299, 501, 301},
        {5, 3, 1599, 599, 501, 301}, // the last panels print the whole frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + "," + std::to_string(c.v));
        PanelSpec panel;
        panel.horizIndex = c.h;
        panel.vertIndex = c.v;
        ASSERT_TRUE(pane.ScrollToPanel(panel));
        EXPECT_EQ(pane.GetScrollPosition(), (SPoint32{c.scrollH, c.scrollV}));
        EXPECT_EQ(pane.GetPrintFrameSize(), (SDimension16{c.width, c.height}));
    }
    PanelSpec beyond;
    beyond.horizIndex = 6;
    EXPECT_FALSE(pane.ScrollToPanel(beyond));
    beyond.horizIndex = 1;
    beyond.vertIndex = 4;
    EXPECT_FALSE(pane.ScrollToPanel(beyond));

    // A frame with no room has no pages (and never loops).
    pane.ResizeFrameTo(0, 300, false);
    pane.CountPanels(across, down);
    EXPECT_EQ(across, 0u);
}

TEST_F(SVCellViewPrintingTest, APrintedPanelIsDrawnAt100PercentWithoutTheHighlightAndTheStateComesBack)
{
    TestSheet built(100, 20);
    built.Text(1, 1, u"A1");
    built.Text(3, 2, u"B3");
    SVSheet& sheet = built.Done();
    sheet.SetSelection(SVCellArea{{1, 1}, {5, 3}}, false);
    qdtest::StWorld world(400, 200);
    SVCellView pane(Info(400, 200), SViewInfo{});
    pane.SetMacPort(world);
    pane.SetSheet(&sheet);
    pane.SetZoom(5000);
    pane.SetImageSize(SInt32(sheet.GetTotalWidth()), SInt32(sheet.GetTotalHeight()), false);
    pane.SetPrintGrid(true);
    UInt32 across = 0, down = 0;
    pane.CountPanels(across, down);
    ASSERT_EQ(across, 1u);
    PanelSpec panel;
    ASSERT_TRUE(pane.ScrollToPanel(panel));
    pane.SuperPrintPanel(panel, nullptr);
    SetGWorld(world, nullptr);
    SetOrigin(0, 0);
    EXPECT_EQ(pane.GetZoom(), 5000u);
    EXPECT_FALSE(pane.IsPrinting());
    EXPECT_EQ(pane.GetFrameSize(), (SDimension16{400, 200}));
    // At 100 % with the 2-pixel margin: column B starts at 102, row 3 at 42. The selection is not
    // filled: only white paper, black text and grey grid lines.
    std::vector<UInt32> colours;
    for (SInt16 v = 0; v < 200; ++v)
        for (SInt16 h = 0; h < 400; ++h) {
            const UInt32 c = qdtest::PixelAt(world, h, v);
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
            EXPECT_TRUE(std::abs(r - g) < 24 && std::abs(g - b) < 24) << std::hex << c << " at " << h << "," << v;
            if (std::abs(r - g) >= 24 || std::abs(g - b) >= 24)
                return;
        }
    // The outer top and left lines of the printed sheet, and text of B3 in its cell.
    EXPECT_NE(qdtest::PixelAt(world, 50, 1), 0xFFFFFFu);
    EXPECT_NE(qdtest::PixelAt(world, 1, 10), 0xFFFFFFu);
    bool inkInB3 = false;
    for (SInt16 v = 43; v < 62; ++v)
        for (SInt16 h = 103; h < 200; ++h)
            inkInB3 = inkInB3 || qdtest::PixelAt(world, h, v) < 0x808080u;
    EXPECT_TRUE(inkInB3);
    if (const char* folder = std::getenv("GRIX_QD_PNG_DIR"))
        qdtest::WritePNG(world, std::filesystem::path(folder) / "printed-panel.png");
}

// A red picture floating over the sheet at a rectangle of sheet pixels (a port must be current).
void AddRedPicture(TestSheet& ioSheet, const SVAnchorPixels& inPlace)
{
    const Rect frame = {0, 0, SInt16(inPlace.bottom - inPlace.top), SInt16(inPlace.right - inPlace.left)};
    OpenCPicParams header{frame, 72 << 16, 72 << 16, -2, 0, 0};
    PicHandle red = OpenCPicture(&header);
    const RGBColor redColour = {0xFFFF, 0, 0};
    RGBForeColor(&redColour);
    PaintRect(&frame);
    ClosePicture();
    SVAnchorRecord anchor{};
    anchor.anchor.flags = kSVAnchorAbsolute;
    anchor.anchor.place.pixels = inPlace;
    anchor.objectKind = 8;
    SVFPictureData record{};
    record.kind = kSVPictureQuickDraw;
    record.data.picture = red;
    record.anchor = &anchor;
    ioSheet.Sheet().AddPictureData(record);
}

TEST_F(SVCellViewPrintingTest, APrintedPictureIsPlacedAt100PercentAndGoesBackToTheScreensZoom)
{
    TestSheet built(100, 20);
    built.Text(5, 3, u"C5");
    qdtest::StWorld world(400, 200);
    // A red square, 40 by 30 pixels, floating at 130, 28 on the sheet.
    AddRedPicture(built, {130, 28, 170, 58});
    SVSheet& sheet = built.Done();
    SVCellView pane(Info(400, 200), SViewInfo{});
    pane.SetMacPort(world);
    pane.SetSheet(&sheet);
    pane.SetZoom(5000);
    pane.SetImageSize(SInt32(sheet.GetTotalWidth()), SInt32(sheet.GetTotalHeight()), false);
    auto* picture = dynamic_cast<SVPicturePane*>(pane.FindPaneByID(1));
    ASSERT_NE(picture, nullptr);
    picture->Select();
    UInt32 across = 0, down = 0;
    pane.CountPanels(across, down);
    PanelSpec panel;
    ASSERT_TRUE(pane.ScrollToPanel(panel));
    pane.SuperPrintPanel(panel, nullptr);
    SetGWorld(world, nullptr);
    SetOrigin(0, 0);
    // With the 2-pixel margin, the square covers 132..171 across and 30..59 down.
    EXPECT_EQ(qdtest::PixelAt(world, 170, 58), 0xFF0000u);
    EXPECT_NE(qdtest::PixelAt(world, 173, 45), 0xFF0000u);
    EXPECT_EQ(picture->GetZoom(), 5000u);
    EXPECT_TRUE(picture->IsSelected());
}

TEST_F(SVCellViewPrintingTest, PicturesReachingPastTheUsedCellsPrintWhole)
{
    // Cells up to B2 (columns 100 wide, rows 20 high); a photo from row 3 down to pixel 700 (row
    // 35) and one from column B right to pixel 1030 (column K).
    TestSheet built(100, 20);
    built.Text(2, 2, u"B2");
    qdtest::StWorld world(500, 300);
    AddRedPicture(built, {120, 50, 260, 700});
    AddRedPicture(built, {150, 10, 1030, 30});
    SVSheet& sheet = built.Done();
    SVCellView pane(Info(500, 300), SViewInfo{});
    pane.SetMacPort(world);
    pane.SetSheet(&sheet);
    pane.SetImageSize(SInt32(sheet.GetTotalWidth()), SInt32(sheet.GetTotalHeight()), false);
    UInt32 across = 0, down = 0;
    pane.CountPanels(across, down);
    EXPECT_EQ(across, 3u); // 1100 pixels of columns: 500, 500, 100
    EXPECT_EQ(down, 3u);   // 700 pixels of rows: 300, 300, 100
    // The third page down starts at row 31 (pixel 600, less a pixel of margin) and shows the
    // photo's last hundred pixels, down to its bottom edge at 700.
    PanelSpec panel;
    panel.vertIndex = 3;
    ASSERT_TRUE(pane.ScrollToPanel(panel));
    pane.SuperPrintPanel(panel, nullptr);
    SetGWorld(world, nullptr);
    SetOrigin(0, 0);
    EXPECT_EQ(qdtest::PixelAt(world, 190, 1), 0xFF0000u);
    EXPECT_EQ(qdtest::PixelAt(world, 190, 100), 0xFF0000u);
    EXPECT_NE(qdtest::PixelAt(world, 190, 102), 0xFF0000u);
}

TEST_F(SVCellViewPrintingTest, PrintedPicturesFollowHiddenColumns)
{
    // A photo over column C (200 to 300) and one inside column B alone; B is hidden.
    TestSheet built(100, 20);
    built.Text(5, 4, u"D5");
    qdtest::StWorld world(500, 300);
    AddRedPicture(built, {220, 30, 260, 60});
    AddRedPicture(built, {120, 70, 160, 90});
    SVSheet& sheet = built.Done();
    sheet.SetSelection(SVCellArea{{1, 2}, {0xFFFF, 2}}, false);
    sheet.HideSelectedColumns();
    SVCellView pane(Info(500, 300), SViewInfo{});
    pane.SetMacPort(world);
    pane.SetSheet(&sheet);
    pane.SetImageSize(SInt32(sheet.GetTotalWidth()), SInt32(sheet.GetTotalHeight()), false);
    UInt32 across = 0, down = 0;
    pane.CountPanels(across, down);
    PanelSpec panel;
    ASSERT_TRUE(pane.ScrollToPanel(panel));
    pane.SuperPrintPanel(panel, nullptr);
    SetGWorld(world, nullptr);
    SetOrigin(0, 0);
    // With the 2-pixel margin: the photo now covers 122..161 across; nothing is left of the other.
    EXPECT_EQ(qdtest::PixelAt(world, 140, 45), 0xFF0000u);
    EXPECT_NE(qdtest::PixelAt(world, 240, 45), 0xFF0000u);
    for (SInt16 h = 100; h < 200; h += 5)
        EXPECT_NE(qdtest::PixelAt(world, h, 80), 0xFF0000u) << h;
}

// Pages of 300 by 300 over columns 100 wide and rows 20 high: A-C and D-F across, rows 1-15 and
// 16-30 down, the sheet reaching F30 by a cell filled white (formatted far beyond its data, as
// real sheets are). A page with no value, no visible fill or border and no picture is left out.
TEST_F(SVCellViewPrintingTest, PagesWithNothingToPrintAreLeftOut)
{
    typedef std::pair<UInt32, UInt32> Page; // across, down
    qdtest::StWorld world(300, 300);
    const std::u16string kLong = u"A heading long enough to run on over the next columns";
    SVFCellStyle white = PlainStyle();
    SetFill(white, {0xFFFF, 0xFFFF, 0xFFFF});
    SVFCellStyle yellow = PlainStyle();
    SetFill(yellow, {0xFFFF, 0xFFFF, 0});
    SVFCellStyle bordered = PlainStyle();
    SetBorder(bordered, 'b', kSVLineThin);
    SVFCellStyle right = PlainStyle();
    SetAlignment(right, kSVAlignRight, kSVVAlignBottom);
    SVFCellStyle wrapped = PlainStyle();
    wrapped.textControl = kSVWrapText;
    struct Case {
        const char* what;
        std::function<void(TestSheet&)> fill;
        std::set<Page> printed;
    };
    const Case cases[] = {
        {"nothing but white fills: the first page alone", [](TestSheet&) {}, {{1, 1}}},
        {"a value", [&](TestSheet& t) { t.Text(20, 2, u"x"); }, {{1, 2}}},
        {"a coloured fill", [&](TestSheet& t) { t.Styled(20, 5, yellow); }, {{2, 2}}},
        {"a border", [&](TestSheet& t) { t.Styled(1, 4, bordered); }, {{2, 1}}},
        {"a picture", [&](TestSheet& t) { AddRedPicture(t, {20, 320, 60, 360}); }, {{1, 2}}},
        {"a text running on over the page's edge", [&](TestSheet& t) { t.Text(3, 3, kLong); }, {{1, 1}, {2, 1}}},
        {"a right-aligned text running back", [&](TestSheet& t) { t.Text(18, 4, kLong, &right); },
            {{1, 2}, {2, 2}}},
        {"a text stopped by its neighbour's", [&](TestSheet& t) {
             t.Text(3, 2, kLong);
             t.Text(3, 3, u"y");
         }, {{1, 1}}},
        {"a number never runs on", [&](TestSheet& t) {
             t.Number(3, 3, u"123456789012345678901234567890", 1.0, kSVFormatGeneral);
         }, {{1, 1}}},
        {"a wrapped text stays in its cell", [&](TestSheet& t) { t.Text(3, 3, kLong, &wrapped); }, {{1, 1}}},
        {"a merged area with a value", [&](TestSheet& t) {
             t.Text(17, 1, u"m");
             t.Merge(17, 1, 18, 5);
         }, {{1, 2}, {2, 2}}},
        {"a filled row", [&](TestSheet& t) { t.Row(20, 20, 0, &yellow); }, {{1, 2}, {2, 2}}},
        {"a bordered column", [&](TestSheet& t) { t.Column(5, 100, 0, &bordered); }, {{2, 1}, {2, 2}}},
        {"a value in a hidden column", [&](TestSheet& t) {
             t.Column(4, 100, kSVHiddenNow);
             t.Text(5, 4, u"hidden");
             t.Text(20, 1, u"x");
         }, {{1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSheet built(100, 20);
        c.fill(built);
        built.Styled(30, 6, white);
        SVSheet& sheet = built.Done();
        SVCellView pane(Info(300, 300), SViewInfo{});
        pane.SetSheet(&sheet);
        UInt32 across = 0, down = 0;
        pane.CountPanels(across, down);
        ASSERT_EQ(across, 2u);
        ASSERT_EQ(down, 2u);
        std::set<Page> printed;
        for (UInt32 v = 1; v <= down; ++v) {
            for (UInt32 h = 1; h <= across; ++h) {
                PanelSpec panel;
                panel.horizIndex = h;
                panel.vertIndex = v;
                if (pane.ScrollToPanel(panel))
                    printed.insert({h, v});
            }
        }
        EXPECT_EQ(printed, c.printed);
    }
}

// Fails the printing of a panel, as a text the engine cannot draw would.
class ThrowOnPrint : public LAttachment {
public:
    ThrowOnPrint() : LAttachment(msg_DrawOrPrint) {}

protected:
    void ExecuteSelf(MessageT, void*) override { Throw_(memFullErr); }
};

TEST_F(SVCellViewPrintingTest, APanelThatFailsToPrintGivesBackTheScreensFrameAndZoom)
{
    TestSheet built(100, 20);
    built.Text(3, 2, u"B3");
    SVSheet& sheet = built.Done();
    qdtest::StWorld world(400, 200);
    SVCellView pane(Info(400, 200), SViewInfo{});
    pane.SetMacPort(world);
    pane.SetSheet(&sheet);
    pane.SetZoom(5000);
    pane.SetImageSize(SInt32(sheet.GetTotalWidth()), SInt32(sheet.GetTotalHeight()), false);
    UInt32 across = 0, down = 0;
    pane.CountPanels(across, down);
    PanelSpec panel;
    ASSERT_TRUE(pane.ScrollToPanel(panel));
    ASSERT_NE(pane.GetPrintFrameSize(), (SDimension16{400, 200})); // printing resizes the frame
    pane.AddAttachment(new ThrowOnPrint);
    EXPECT_THROW(pane.SuperPrintPanel(panel, nullptr), LException);
    EXPECT_EQ(pane.GetFrameSize(), (SDimension16{400, 200}));
    EXPECT_EQ(pane.GetZoom(), 5000u);
    EXPECT_FALSE(pane.IsPrinting());
}

} // namespace
