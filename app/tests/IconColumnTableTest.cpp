// The preferences dialog's icon list: icons plotted from the application's
// icon families, selection by keys and clicks and what it broadcasts, its
// scroll bar and the wheel in the real dialog, and the icon family reader
// against damaged data.
#include "AppTestSupport.h"
#include "app/CIconColumnTable.h"

#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/ui/LListener.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UReanimator.h"
#include "toolbox/display/Display.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Icons.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

void Key(CIconColumnTable& ioTable, UInt8 inKey)
{
    EventRecord event{};
    event.what = keyDown;
    event.message = inKey;
    EXPECT_TRUE(ioTable.HandleKeyPress(event));
}

// A 'PctT' object's data: pane, view and table data, then the list's own.
void WriteTableData(LStream& ioData, SInt16 inWidth, SInt16 inHeight, UInt16 inRowHeight, PaneIDT inScrollBarID)
{
    ioData << SInt32('picL') << inWidth << inHeight << UInt8(1) << UInt8(1) << UInt32(0) << SInt32(0) << SInt32(0)
           << SInt32(0);
    ioData << SInt32(inWidth) << SInt32(inHeight) << SInt32(0) << SInt32(0) << SInt32(1) << SInt32(1) << UInt8(0);
    ioData << UInt32(0) << UInt32(1) << UInt16(inRowHeight) << UInt16(inWidth) << UInt8(0) << UInt8(1) << UInt32(18);
    ioData << SInt32(kPanelChosen) << UInt16(inRowHeight) << SInt16(3000) << SInt32(inScrollBarID);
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
        WriteTableData(data, inWidth, inHeight, inRowHeight, 0);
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

    // Writes the picture for a look where GRIX_QD_PNG_DIR asks for it.
    void Keep(const char* inName) const
    {
        if (const char* folder = std::getenv("GRIX_QD_PNG_DIR"))
            EXPECT_TRUE(qdtest::WritePNG(*mWorld, std::filesystem::path(folder) / inName));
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
    Keep("icon-table-unselected.png");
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
    Keep("icon-table-selected.png");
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
    Keep("icon-table-long-name.png");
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

TEST_F(IconTable, ALinkedScrollBarFollowsTheKeysAndMayGoFirst)
{
    // No window here: the bar keeps its values without a toolbox control.
    CIconColumnTable& table = Make(96, 200, 50);
    for (int i = 0; i < 10; ++i)
        table.AddRow(Row(3001, "General"));
    SPaneInfo info;
    info.width = 16;
    info.height = 200;
    info.superView = mRoot.get();
    auto* bar = new LScrollBar(info, 0, 3, 0, 99, true);
    table.SetScrollBar(bar);
    EXPECT_EQ(bar->GetMaxValue(), 6); // 10 rows of 50, 4 fit
    EXPECT_EQ(bar->GetValue(), 0);
    EXPECT_EQ(bar->GetScrollViewSize(), 4);
    EXPECT_TRUE(bar->IsEnabled());
    Key(table, kEndCharCode);
    EXPECT_EQ(bar->GetValue(), 6);
    Key(table, kPageUpCharCode);
    EXPECT_EQ(bar->GetValue(), 2);

    // The bar deleted first: the list scrolls on without it.
    delete bar;
    EXPECT_EQ(table.GetScrollBar(), nullptr);
    Key(table, kHomeCharCode);
    EXPECT_EQ(table.GetScrollPosition().v, 0);
}

TEST_F(IconTable, ALayoutNamingAMissingScrollBarFails)
{
    URegistrar::RegisterClass<CIconColumnTable>();
    LHandleStream object;
    object << SInt32(CIconColumnTable::class_ID);
    WriteTableData(object, 96, 200, 50, 'none');
    LHandleStream layout;
    layout << SInt16(kLayoutVersion) << SInt32('objd') << SInt32(object.GetLength());
    layout.WriteBlock(*object.GetDataHandle(), object.GetLength());
    layout << SInt32('end.');
    layout.SetMarker(0, streamFrom_Start);
    try {
        UReanimator::ReadObjects(layout, nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_AssertFailed);
    }
}

// The preferences dialog's own layout, its list filled with rows of distinct icons, driven by
// posted input through the dialog's loop.
class IconListInDialog : public apptest::AppFixture {
protected:
    void Open(int inRows)
    {
        mHandler = std::make_unique<StDialogHandler>(3000, mApp.get());
        mDialog = mHandler->GetDialog();
        ASSERT_NE(mDialog, nullptr);
        mList = dynamic_cast<CIconColumnTable*>(mDialog->FindPaneByID('picL'));
        mBar = dynamic_cast<LScrollBar*>(mDialog->FindPaneByID('picS'));
        ASSERT_TRUE(mList && mBar);
        ASSERT_EQ(mList->GetScrollBar(), mBar);
        const SInt16 icons[] = {3001, 3002, 3003, 3004, 3005, 3006, 3007, 3010, 3011, 3012, 3013, 3014};
        for (int i = 0; i < inRows; ++i)
            mList->AddRow(Row(icons[i % std::size(icons)], "Panel"));
        // As building the panels does, a pane inside leaves the port's origin moved when the
        // dialog shows.
        mDialog->FindPaneByID('Mult')->FocusDraw();
        mDialog->Show();
        Run();
    }
    void TearDown() override
    {
        mHandler.reset();
        AppFixture::TearDown();
    }

    // Passes of the loop until the input is used up and everything is drawn.
    void Run()
    {
        for (int pass = 0; pass < 100; ++pass)
            if (mHandler->DoDialog() == msg_Cancel && grix::display::PendingInput().empty())
                return;
        ADD_FAILURE() << "the dialog did not settle";
    }
    // A point of the pane in global coordinates: (h, v) from its frame's top left; negative
    // values count from its bottom right.
    Point Global(LPane* inPane, SInt16 inH, SInt16 inV) const
    {
        Rect frame;
        inPane->CalcPortFrameRect(frame);
        Point at{SInt16(inV < 0 ? frame.bottom + inV : frame.top + inV),
            SInt16(inH < 0 ? frame.right + inH : frame.left + inH)};
        mDialog->PortToGlobalPoint(at);
        return at;
    }
    void Press(Point inAt, std::initializer_list<Point> inMoves = {})
    {
        using grix::display::InputKind;
        headless::PostMouse(InputKind::kMouseDown, inAt);
        Point last = inAt;
        for (Point move : inMoves)
            headless::PostMouse(InputKind::kMouseMove, last = move);
        headless::PostMouse(InputKind::kMouseUp, last);
        Run();
    }
    void Wheel(Point inAt, SInt32 inDelta)
    {
        grix::display::Input in;
        in.kind = grix::display::InputKind::kWheel;
        in.where = inAt;
        in.wheelDelta = inDelta;
        grix::display::PostInput(in);
        Run();
    }
    // The screen's pixels of one row's height of the list, inV pixels below its top.
    std::vector<UInt32> Strip(SInt16 inV) const
    {
        std::vector<UInt32> pixels;
        const Point origin = Global(mList, 0, 0);
        for (SInt16 v = 0; v < 56; ++v)
            for (SInt16 h = 0; h < 124; ++h)
                pixels.push_back(grix::display::TheScreen().PixelAt(SInt16(origin.h + h), SInt16(origin.v + inV + v)));
        return pixels;
    }
    SInt32 Top() const { return mList->GetScrollPosition().v; }
    // Whether the bar's thumb shows at the point.
    bool ThumbAt(Point inGlobal) const
    {
        const RGBColor thumb = grix::ui::Colour(grix::ui::ThemeColour::kControlFrame);
        const UInt32 packed = UInt32(thumb.red >> 8) << 16 | UInt32(thumb.green >> 8) << 8 | UInt32(thumb.blue >> 8);
        return grix::display::TheScreen().PixelAt(inGlobal.h, inGlobal.v) == packed;
    }

    std::unique_ptr<StDialogHandler> mHandler;
    LWindow* mDialog = nullptr;
    CIconColumnTable* mList = nullptr;
    LScrollBar* mBar = nullptr;
};

TEST_F(IconListInDialog, TheScrollBarAndTheWheelScrollTheListAndFollowIt)
{
    Open(10); // 560 pixels of rows in 330: 5 rows fit, 5 do not
    EXPECT_TRUE(mBar->IsEnabled());
    EXPECT_EQ(mBar->GetMaxValue(), 5);
    EXPECT_EQ(mBar->GetValue(), 0);
    const std::vector<UInt32> secondRow = Strip(56);
    const std::vector<UInt32> thirdRow = Strip(112);
    ASSERT_TRUE(secondRow != thirdRow);

    const Point downArrow = Global(mBar, 8, -8), upArrow = Global(mBar, 8, 8);
    const Point trackBottom = Global(mBar, 8, -24), trackTop = Global(mBar, 8, 24);
    const Point overList = Global(mList, 60, 100), overPanel = Global(mList, 250, 100);
    const struct {
        const char* what;
        std::function<void()> act;
        SInt32 value; // the bar's value: rows above the frame
        SInt32 top; // pixels scrolled
    } steps[] = {
        {"down arrow", [&] { Press(downArrow); }, 1, 56},
        {"page below the thumb", [&] { Press(trackBottom); }, 5, 230},
        {"up arrow", [&] { Press(upArrow); }, 4, 224},
        {"page above the thumb", [&] { Press(trackTop); }, 0, 0},
        {"thumb dragged to the end", [&] { Press(Global(mBar, 8, 40), {Global(mBar, 8, 200), Global(mBar, 8, 400)}); },
            5, 230},
        {"thumb dragged back up", [&] { Press(Global(mBar, 8, -40), {Global(mBar, 8, 120), Global(mBar, 8, 0)}); },
            0, 0},
        {"wheel towards the user", [&] { Wheel(overList, -2); }, 2, 112},
        {"wheel away", [&] { Wheel(overList, 1); }, 1, 56},
        {"wheel beyond the top", [&] { Wheel(overList, 9); }, 0, 0},
        {"wheel over the panel", [&] { Wheel(overPanel, -3); }, 0, 0},
        {"wheel beyond the end", [&] { Wheel(overList, -9); }, 5, 230},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(mBar->GetValue(), step.value) << step.what;
        EXPECT_EQ(Top(), step.top) << step.what;
        // The thumb is drawn where the value puts it: at the track's ends for the first and
        // last row.
        if (step.value == 0 || step.value == 5) {
            EXPECT_EQ(ThumbAt(trackTop), step.value == 0) << step.what;
            EXPECT_EQ(ThumbAt(trackBottom), step.value == 5) << step.what;
        }
        // What shows at the top is the row the bar names, drawn whole.
        if (step.value == 1) {
            EXPECT_TRUE(Strip(0) == secondRow) << step.what;
        } else if (step.value == 2) {
            EXPECT_TRUE(Strip(0) == thirdRow) << step.what;
        }
    }

    // Keys move the bar too: Home, then the selection walked past the last row that fits.
    Key(*mList, kHomeCharCode);
    EXPECT_EQ(mBar->GetValue(), 0);
    SInt32 previous = 0;
    for (int row = 1; row <= 10; ++row) {
        Key(*mList, kDownArrowCharCode);
        EXPECT_GE(mBar->GetValue(), previous);
        previous = mBar->GetValue();
        if (row == 6) { // row 6 shown whole: 6 pixels scrolled, one row partly above
            EXPECT_EQ(std::make_pair(Top(), previous), std::make_pair(6, 1));
        }
    }
    EXPECT_EQ(mList->GetCurrentPanelID(), 10);
    EXPECT_EQ(std::make_pair(Top(), mBar->GetValue()), std::make_pair(230, 5));
}

TEST_F(IconListInDialog, WithEveryRowShownTheBarIsDisabledAndNothingScrolls)
{
    Open(5); // 280 pixels of rows in 330
    EXPECT_FALSE(mBar->IsEnabled());
    EXPECT_EQ(mBar->GetMaxValue(), 0);
    const std::vector<UInt32> firstRow = Strip(0);
    Press(Global(mBar, 8, -8));
    Press(Global(mBar, 8, 100));
    Wheel(Global(mList, 60, 100), -3);
    Key(*mList, kEndCharCode);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(mBar->GetValue(), 0);
    EXPECT_TRUE(Strip(0) == firstRow);

    // A sixth row does not fit: the bar comes on.
    mList->AddRow(Row(3001, "Panel"));
    EXPECT_TRUE(mBar->IsEnabled());
    EXPECT_EQ(mBar->GetMaxValue(), 1);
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
