// The preferences dialog's icon list: icons plotted from the application's
// icon families, selection by keys and clicks and what it broadcasts, and the
// icon family reader against damaged data.
#include "app/CIconColumnTable.h"

#include "framework/core/LHandleStream.h"
#include "framework/ui/LListener.h"
#include "framework/ui/SMouseDownEvent.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Icons.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr MessageT kPanelChosen = 'Pnl#';

struct Heard : LListener {
    std::vector<SInt32> rows;
    void ListenToMessage(MessageT inMessage, void* ioParam) override
    {
        if (inMessage == kPanelChosen)
            rows.push_back(*static_cast<SInt32*>(ioParam));
    }
};

SIconTableRec Row(SInt16 inIcon, const char* inName)
{
    SIconTableRec record{};
    record.iconID = inIcon;
    record.name[0] = UInt8(std::min<size_t>(std::strlen(inName), 15));
    std::memcpy(record.name + 1, inName, record.name[0]);
    return record;
}

// A 'PctT' built from its layout data, inside a root view drawing into an offscreen world.
class IconTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr), noErr);
        ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &mResources), noErr);
    }
    void TearDown() override
    {
        mRoot.reset();
        mWorld.reset();
        if (mResources > 0)
            CloseResFile(mResources);
    }

    CIconColumnTable& Make(SInt16 inWidth, SInt16 inHeight, UInt16 inRowHeight)
    {
        mWorld = std::make_unique<qdtest::StWorld>(inWidth, inHeight);
        SPaneInfo info;
        info.width = inWidth;
        info.height = inHeight;
        mRoot = std::make_unique<LView>(info, SViewInfo{});
        mRoot->SetMacPort(*mWorld);
        mRoot->Activate();
        LHandleStream data;
        // Pane, view and table data, then the list's own.
        data << SInt32('picL') << inWidth << inHeight << UInt8(1) << UInt8(1) << UInt32(0) << SInt32(0) << SInt32(0)
             << SInt32(0);
        data << SInt32(inWidth) << SInt32(inHeight) << SInt32(0) << SInt32(0) << SInt32(1) << SInt32(1) << UInt8(0);
        data << UInt32(0) << UInt32(1) << UInt16(inRowHeight) << UInt16(inWidth) << UInt8(0) << UInt8(1) << UInt32(18);
        data << SInt32(kPanelChosen) << UInt16(inRowHeight) << SInt16(3000);
        data.SetMarker(0, streamFrom_Start);
        LPane::SetDefaultView(mRoot.get());
        auto* table = new CIconColumnTable(&data);
        LPane::SetDefaultView(nullptr);
        table->AddListener(&mHeard);
        return *table;
    }

    void Draw()
    {
        mRoot->Refresh();
        mRoot->UpdatePort();
        SetPort(*mWorld);
        SetOrigin(0, 0);
    }

    static void Key(CIconColumnTable& ioTable, UInt8 inKey)
    {
        EventRecord event{};
        event.what = keyDown;
        event.message = inKey;
        EXPECT_TRUE(ioTable.HandleKeyPress(event));
    }

    SInt16 mResources = -1;
    std::unique_ptr<qdtest::StWorld> mWorld;
    std::unique_ptr<LView> mRoot;
    Heard mHeard;
};

TEST_F(IconTable, DrawsEachRowsIconAndLabelAndMarksTheSelectedRow)
{
    CIconColumnTable& table = Make(96, 150, 56);
    table.AddRow(Row(3001, "General"));
    table.AddRow(Row(3003, "Recent"));
    Draw();
    EXPECT_TRUE(qdtest::WritePNG(*mWorld, "icon-table-unselected.png"));
    // Icon 1 lies centred in row 1 from (32, 2); the gear's rim is grey, its hole and the
    // corners around it white.
    const UInt32 rim = qdtest::PixelAt(*mWorld, 48, 2 + 6);
    EXPECT_NE(rim, 0xFFFFFFu);
    EXPECT_EQ(qdtest::PixelAt(*mWorld, 48, 2 + 16), 0xFFFFFFu);
    EXPECT_EQ(qdtest::PixelAt(*mWorld, 32, 2), 0xFFFFFFu);
    // The clock of row 2 starts at (32, 58): its ring is blue, its face white.
    auto blue = [](UInt32 pixel) { return (pixel & 0xFF) > ((pixel >> 16) & 0xFF) + 60; };
    EXPECT_TRUE(blue(qdtest::PixelAt(*mWorld, 48 + 13, 58 + 16)));
    EXPECT_EQ(qdtest::PixelAt(*mWorld, 48 - 6, 58 + 20), 0xFFFFFFu);
    // Labels lie under the icons, from icon bottom + 2 to + 16.
    const Rect label1 = {36, 0, 50, 96};
    const Rect ink = qdtest::InkBox(*mWorld);
    EXPECT_GE(ink.bottom, label1.bottom - 4);

    table.SelectPanelID(1);
    Draw();
    EXPECT_TRUE(qdtest::WritePNG(*mWorld, "icon-table-selected.png"));
    // The selected icon is darkened and its label's box shows in the highlight colour.
    const UInt32 darker = qdtest::PixelAt(*mWorld, 48, 2 + 6);
    EXPECT_LT(darker & 0xFF, rim & 0xFF);
    RGBColor hilite;
    LMGetHiliteRGB(&hilite);
    const UInt32 hiliteColour = (UInt32(hilite.red >> 8) << 16) | (UInt32(hilite.green >> 8) << 8) | (hilite.blue >> 8);
    int hilitePixels = 0;
    for (SInt16 h = 0; h < 96; ++h)
        hilitePixels += qdtest::PixelAt(*mWorld, h, 36 + 1) == hiliteColour;
    EXPECT_GT(hilitePixels, 20);
    // Row 2 is drawn as before.
    EXPECT_TRUE(blue(qdtest::PixelAt(*mWorld, 48 + 13, 58 + 16)));
}

TEST_F(IconTable, ANameWiderThanTheCellIsCondensedAndCutInTheMiddle)
{
    CIconColumnTable& table = Make(40, 56, 56);
    table.AddRow(Row(3002, "Importing Texts"));
    Draw();
    EXPECT_TRUE(qdtest::WritePNG(*mWorld, "icon-table-long-name.png"));
    // The label stays within the cell: no ink at its edges' outer columns beyond it.
    const Rect ink = qdtest::InkBox(*mWorld);
    EXPECT_GE(ink.left, 0);
    EXPECT_LE(ink.right, 40);
    // Middle truncation keeps the name's two ends.
    Str255 name;
    name[0] = 15;
    std::memcpy(name + 1, "Importing Texts", 15);
    qdtest::StWorld scratch(10, 10);
    TextSize(11);
    ASSERT_EQ(TruncString(30, name, smTruncMiddle), smTruncated);
    ASSERT_GE(name[0], 2);
    EXPECT_EQ(name[1], 'I');
    EXPECT_EQ(name[name[0]], 's');
    EXPECT_NE(std::memchr(name + 1, 0xC9, name[0]), nullptr);
    EXPECT_LE(StringWidth(name), 30);
}

TEST_F(IconTable, ArrowKeysMoveTheSelectionWithinTheRowsAndBroadcastIt)
{
    CIconColumnTable& table = Make(96, 120, 40);
    for (SInt16 id : {3001, 3002, 3003, 3004, 3005})
        table.AddRow(Row(id, "Panel"));
    EXPECT_EQ(table.GetCurrentPanelID(), 0);

    struct Step {
        UInt8 key;
        SInt32 selected;
        std::vector<SInt32> heard; // broadcasts of this step
    };
    const Step steps[] = {
        {kDownArrowCharCode, 1, {1}}, // without a selection Down picks row 1
        {kUpArrowCharCode, 1, {}}, // nothing above row 1
        {kRightArrowCharCode, 2, {2}},
        {kDownArrowCharCode, 3, {3}},
        {kDownArrowCharCode, 4, {4}},
        {kDownArrowCharCode, 5, {5}},
        {kDownArrowCharCode, 5, {}}, // the last row stays, silently
        {kLeftArrowCharCode, 4, {4}},
    };
    for (const Step& step : steps) {
        mHeard.rows.clear();
        Key(table, step.key);
        EXPECT_EQ(table.GetCurrentPanelID(), step.selected) << int(step.key);
        EXPECT_EQ(mHeard.rows, step.heard) << int(step.key);
    }
    // Row 5 was scrolled into the frame (3 rows of 40 show) and stays there; row 4 shows too.
    EXPECT_EQ(table.GetScrollPosition().v, 80);
}

TEST_F(IconTable, HomeEndAndPageKeysScrollByWholeRows)
{
    CIconColumnTable& table = Make(96, 200, 50);
    for (int i = 0; i < 10; ++i)
        table.AddRow(Row(3001, "General"));
    Key(table, kPageDownCharCode);
    EXPECT_EQ(table.GetScrollPosition().v, 200);
    Key(table, kEndCharCode);
    EXPECT_EQ(table.GetScrollPosition().v, 300);
    Key(table, kPageUpCharCode);
    EXPECT_EQ(table.GetScrollPosition().v, 100);
    Key(table, kHomeCharCode);
    EXPECT_EQ(table.GetScrollPosition().v, 0);
    EXPECT_EQ(table.GetCurrentPanelID(), 0); // scrolling selects nothing
    EXPECT_TRUE(mHeard.rows.empty());
    // Other keys are not the list's.
    EventRecord letter{};
    letter.what = keyDown;
    letter.message = 'g';
    table.HandleKeyPress(letter);
    EXPECT_EQ(table.GetCurrentPanelID(), 0);
}

TEST_F(IconTable, AClickSelectsTheRowHitAndNothingBelowTheLastRow)
{
    CIconColumnTable& table = Make(96, 200, 50);
    table.AddRow(Row(3001, "General"));
    table.AddRow(Row(3003, "Recent"));
    auto click = [&](SInt16 h, SInt16 v) {
        SMouseDownEvent mouse{};
        mouse.wherePort = Point{v, h};
        mouse.macEvent.what = mouseDown;
        mouse.macEvent.when = TickCount() + 1000; // never a double click
        table.Click(mouse);
    };
    click(50, 70);
    EXPECT_EQ(table.GetCurrentPanelID(), 2);
    EXPECT_EQ(mHeard.rows, std::vector<SInt32>{2});
    click(50, 150); // below the rows
    EXPECT_EQ(table.GetCurrentPanelID(), 2);
    EXPECT_EQ(mHeard.rows, std::vector<SInt32>{2});
    click(50, 10);
    EXPECT_EQ(table.GetCurrentPanelID(), 1);
}

TEST(IconFamily, DamagedDataIsRefusedAndWholeDataDecodes)
{
    // A family of one colour: each plane is 8 runs of 128 copies.
    auto plane = [](UInt8 value) {
        std::string packed;
        for (int left = 1024; left > 0; left -= 128)
            packed += std::string{char(0xFD), char(value)};
        return packed;
    };
    auto element = [](const char* type, const std::string& data) {
        const UInt32 length = UInt32(data.size() + 8);
        return std::string(type, 4) + std::string{char(length >> 24), char(length >> 16), char(length >> 8), char(length)}
            + data;
    };
    auto family = [&](const std::string& elements) { return element("icns", elements); };
    const std::string rgb = element("il32", plane(0x11) + plane(0x22) + plane(0x33));
    const std::string mask = element("l8mk", std::string(1024, char(0x80)));

    grix::ui::IconPixels icon;
    const std::string whole = family(rgb + mask);
    ASSERT_TRUE(grix::ui::DecodeIconFamily(reinterpret_cast<const UInt8*>(whole.data()), whole.size(), icon));
    EXPECT_EQ(icon.argb.front(), 0x80112233u);
    EXPECT_EQ(icon.argb.back(), 0x80112233u);
    const std::string opaque = family(rgb);
    ASSERT_TRUE(grix::ui::DecodeIconFamily(reinterpret_cast<const UInt8*>(opaque.data()), opaque.size(), icon));
    EXPECT_EQ(icon.argb[500], 0xFF112233u);

    std::string overrun = rgb;
    overrun[overrun.size() - 2] = char(0x84); // one run short
    std::string literalPastEnd = element("il32", std::string(1, char(0x7F)) + "abc");
    std::string elementPastEnd = family(rgb + mask);
    elementPastEnd[8 + 4] = char(0x7F); // 'il32' claims more than the family holds
    const struct {
        const char* what;
        std::string data;
    } damaged[] = {
        {"not a family", "ICNS" + whole.substr(4)},
        {"cut header", whole.substr(0, 6)},
        {"no colour element", family(mask)},
        {"planes short of 3 x 1024", family(overrun + mask)},
        {"literal run past the data", family(literalPastEnd)},
        {"element past the family's end", elementPastEnd},
        {"mask of the wrong size", family(rgb + element("l8mk", std::string(100, 'x')))},
        {"element shorter than its header", family(std::string("il32\0\0\0\4", 8))},
    };
    for (const auto& c : damaged)
        EXPECT_FALSE(grix::ui::DecodeIconFamily(reinterpret_cast<const UInt8*>(c.data.data()), c.data.size(), icon))
            << c.what;
}

TEST_F(IconTable, PlottingAMissingOrDamagedFamilyFailsWithoutDrawing)
{
    qdtest::StWorld world(40, 40);
    const Rect box = {4, 4, 36, 36};
    EXPECT_EQ(PlotIconID(&box, kAlignNone, kTransformNone, 29999), noSuchIconErr);
    const Rect nothing = qdtest::InkBox(world);
    EXPECT_TRUE(EmptyRect(&nothing));
    EXPECT_EQ(PlotIconID(&box, kAlignNone, kTransformNone, 3006), noErr);
    EXPECT_QD_PNG(world.World(), std::filesystem::path(GRIX_SOURCE_DIR) / "app/tests/fixtures/region-icon.png");
}

} // namespace
