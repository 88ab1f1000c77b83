// Controls as panes in a headless window: built from a layout, drawn by the
// toolbox, clicked through posted mouse scripts, heard through listeners.
#include "ControlWindow.h"

#include "framework/core/LException.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LPushButton.h"
#include "framework/ui/LRadioButton.h"
#include "framework/ui/LRadioGroupView.h"
#include "framework/ui/LStaticText.h"

using namespace controltest;
using grix::ui::ThemeColour;

namespace {

using Controls = ControlWindow;

TEST_F(Controls, LayoutBuildsEachControlWithItsData)
{
    Build(1200);
    auto* ok = Find<LPushButton>('OK  ');
    auto* grid = Find<LCheckBox>('grid');
    auto* radios = Find<LRadioGroupView>('rgv ');
    auto* bar = Find<LScrollBar>('vScT');
    auto* caption = Find<LStaticText>('capt');
    ASSERT_TRUE(ok && grid && radios && bar && caption);

    EXPECT_TRUE(ok->IsDefaultButton());
    EXPECT_EQ(ok->GetValueMessage(), msg_OK);
    EXPECT_EQ(Pixel(16, 22), ThemePixel(ThemeColour::kHighlight)); // the default button is lit
    Str255 text;
    caption->GetDescriptor(text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "Margins");
    EXPECT_EQ(grid->GetMaxValue(), kControlCheckBoxMixedValue);
    EXPECT_TRUE(bar->IsLiveTracking());
    EXPECT_EQ(bar->GetMaxValue(), 100);

    // The toolbox controls sit where the panes are, in the panes' states.
    Rect bounds;
    GetControlBounds(bar->GetMacControl(), &bounds);
    EXPECT_EQ((std::vector<SInt16> { bounds.top, bounds.left, bounds.bottom, bounds.right }),
        (std::vector<SInt16> { 10, 300, 210, 316 }));
    EXPECT_EQ(GetControl32BitMaximum(bar->GetMacControl()), 100);

    // The view's initial radio turned "Show" on and "Warn" off; in the attachment's group the
    // later of two buttons that came on wins.
    EXPECT_EQ(radios->GetCurrentRadioID(), PaneIDT('Show'));
    EXPECT_EQ(Find<LRadioButton>('Warn')->GetValue(), 0);
    EXPECT_EQ(Find<LRadioButton>('cent')->GetValue(), 1);
    EXPECT_EQ(Find<LRadioButton>('inch')->GetValue(), 0);
    EXPECT_EQ(Find<LRadioButton>('cent')->GetRadioGroup()->GetCurrentRadioID(), PaneIDT('cent'));
}

TEST_F(Controls, ARadioGroupNamingAMissingButtonFailsTheLayout)
{
    try {
        UReanimator::ReadObjects(1201, root, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_AssertFailed);
    }
    EXPECT_TRUE(root->GetSubPanes().empty());
}

TEST_F(Controls, ClicksChangeValuesAndBroadcastThem)
{
    Build(1200);
    Recorder recorder;
    for (PaneIDT id : { 'OK  ', 'grid', 'Warn', 'Show', 'Ignr' })
        Find<LControl>(id)->AddListener(&recorder);

    struct Case {
        const char* what;
        Point press;
        std::vector<Point> moves;
        std::vector<Heard> heard;
    };
    const std::vector<Case> cases = {
        { "push button", { 20, 30 }, {}, { { msg_OK, 0, 0 } } },
        { "push button let go outside", { 20, 30 }, { { 200, 200 } }, {} },
        { "check box on", { 48, 20 }, {}, { { 'grid', 1, 0 } } },
        { "check box off", { 48, 20 }, {}, { { 'grid', 0, 0 } } },
        // The one that was on goes off first.
        { "radio", { 118, 20 }, {}, { { 'Show', 0, 0 }, { 'Ignr', 1, 0 } } },
        { "radio already on", { 118, 20 }, {}, {} },
        { "radio back", { 99, 20 }, {}, { { 'Ignr', 0, 0 }, { 'Show', 1, 0 } } },
    };
    for (const Case& c : cases) {
        recorder.heard.clear();
        Click(c.press, c.moves);
        EXPECT_EQ(recorder.heard, c.heard) << c.what;
    }
    EXPECT_EQ(Find<LRadioGroupView>('rgv ')->GetCurrentRadioID(), PaneIDT('Show'));

    // Disabled or hidden controls take no clicks; the toolbox control follows the pane's states.
    auto* grid = Find<LCheckBox>('grid');
    grid->Disable();
    EXPECT_FALSE(IsControlEnabled(grid->GetMacControl()));
    recorder.heard.clear();
    Click({ 48, 20 });
    EXPECT_TRUE(recorder.heard.empty());
    grid->Enable();
    grid->Hide();
    EXPECT_FALSE(IsControlVisible(grid->GetMacControl()));
    Click({ 48, 20 });
    EXPECT_TRUE(recorder.heard.empty());
    root->Deactivate();
    EXPECT_FALSE(IsControlActive(Find<LPushButton>('OK  ')->GetMacControl()));
}

TEST_F(Controls, SettingValuesInCodeKeepsOneRadioOnAndPinsToTheRange)
{
    Build(1200);
    auto* group = Find<LRadioGroupView>('rgv ');
    auto* warn = Find<LRadioButton>('Warn');
    auto* show = Find<LRadioButton>('Show');
    warn->SetValue(1);
    EXPECT_EQ(show->GetValue(), 0);
    EXPECT_EQ(group->GetCurrentRadioID(), PaneIDT('Warn'));
    warn->SetValue(0); // nothing on is allowed when the code says so
    EXPECT_EQ(group->GetCurrentRadioID(), LPane::PaneIDT_Undefined);
    EXPECT_FALSE(group->SetCurrentRadioID('none'));
    EXPECT_TRUE(group->SetCurrentRadioID('Ignr'));
    EXPECT_EQ(Find<LRadioButton>('Ignr')->GetValue(), 1);

    // A button deleted leaves its group.
    delete show;
    EXPECT_EQ(group->GetRadioGroup().GetRadios().size(), 2u);

    auto* bar = Find<LScrollBar>('vScT');
    bar->SetValue(500);
    EXPECT_EQ(bar->GetValue(), 100);
    EXPECT_EQ(GetControl32BitValue(bar->GetMacControl()), 100);
    bar->SetMaxValue(40);
    EXPECT_EQ(bar->GetValue(), 40);
    EXPECT_EQ(GetControl32BitMaximum(bar->GetMacControl()), 40);
}

TEST_F(Controls, ScrollBarTellsEachStepAndTheEndOfTracking)
{
    Build(1200);
    auto* bar = Find<LScrollBar>('vScT'); // 16 wide, 200 high at (300, 10): arrows 16 high
    Recorder recorder;
    recorder.stepBars = true;
    bar->AddListener(&recorder);
    bar->SetValueMessage('sVal');
    bar->SetScrollViewSize(20);

    // The down arrow held briefly over two moves: a step at the press (repeats wait for the
    // key repeat's delay), then the end.
    Click({ 200, 308 }, { { 201, 308 }, { 202, 308 } });
    EXPECT_EQ(recorder.heard,
        (std::vector<Heard> { { msg_ScrollAction, 0, kControlDownButtonPart }, { 'sVal', 1, 0 },
            { msg_ScrollDone, 1, 0 } }));

    // The page area below the thumb.
    recorder.heard.clear();
    Click({ 180, 308 });
    EXPECT_EQ(recorder.heard,
        (std::vector<Heard> { { msg_ScrollAction, 1, kControlPageDownPart }, { 'sVal', 11, 0 },
            { msg_ScrollDone, 11, 0 } }));

    // The thumb dragged down: with live tracking each move is a step with the thumb part and the
    // value it reached; the end tells the thumb let go at the final value.
    bar->SetValue(0);
    recorder.heard.clear();
    Click({ 30, 308 }, { { 60, 308 }, { 90, 308 } });
    ASSERT_GE(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard.back().message, msg_ThumbDone);
    const SInt32 reached = recorder.heard.back().value;
    EXPECT_GT(reached, 0);
    EXPECT_EQ(bar->GetValue(), reached);
    const Heard& lastStep = recorder.heard[recorder.heard.size() - 2];
    EXPECT_EQ(lastStep, (Heard { msg_ScrollAction, reached, kControlIndicatorPart }));

    // Without live tracking the thumb moves silently until it is let go.
    auto* still = new LScrollBar(
        [&] {
            SPaneInfo info;
            info.paneID = 'hScL';
            info.left = 10;
            info.top = 280;
            info.width = 200;
            info.height = 16;
            info.superView = root;
            return info;
        }(),
        'hVal', 0, 0, 100, false);
    still->AddListener(&recorder);
    root->Draw(nullptr);
    recorder.heard.clear();
    Click({ 288, 30 }, { { 288, 60 }, { 288, 90 } });
    ASSERT_EQ(recorder.heard.size(), 2u);
    EXPECT_EQ(recorder.heard[0].message, 'hVal');
    EXPECT_EQ(recorder.heard[1], (Heard { msg_ThumbDone, still->GetValue(), 0 }));
}

TEST_F(Controls, ControlsFollowTheirPanesWhenMovedOrScrolled)
{
    // A button in a view scrolled down by 40: it shows, and takes clicks, 40 pixels higher.
    SPaneInfo viewInfo;
    viewInfo.left = 20;
    viewInfo.top = 20;
    viewInfo.width = 200;
    viewInfo.height = 100;
    viewInfo.superView = root;
    SViewInfo image;
    image.imageSize = { 200, 400 };
    auto* view = new LView(viewInfo, image);
    SPaneInfo buttonInfo;
    buttonInfo.left = 10;
    buttonInfo.top = 60;
    buttonInfo.width = 80;
    buttonInfo.height = 20;
    buttonInfo.superView = view;
    auto* button = new LPushButton(buttonInfo, 'push', reinterpret_cast<const UInt8*>("\x02Go"));
    button->SetDefaultButton(true);
    view->ScrollImageTo(0, 40, false);
    root->Draw(nullptr);
    // Port (30, 40) is the button's top-left: view at (20, 20), image 10 right, 60 - 40 down.
    EXPECT_EQ(Pixel(36, 52), ThemePixel(ThemeColour::kHighlight));

    Recorder recorder;
    button->AddListener(&recorder);
    Click({ 50, 40 });
    EXPECT_EQ(recorder.heard, (std::vector<Heard> { { 'push', 0, 0 } }));

    // Resized and moved with its view, it draws at the new place.
    view->MoveBy(100, 0, false);
    root->Draw(nullptr);
    EXPECT_EQ(Pixel(136, 52), ThemePixel(ThemeColour::kHighlight));
    recorder.heard.clear();
    Click({ 50, 140 });
    EXPECT_EQ(recorder.heard.size(), 1u);
}

TEST(LControl, WithoutAWindowValuesAndSimulatedClicksStillWork)
{
    SPaneInfo info;
    info.width = 100;
    info.height = 20;
    LCheckBox box(info, 'chk ', 5, reinterpret_cast<const UInt8*>("\x04Grid"));
    EXPECT_EQ(box.GetValue(), kControlCheckBoxMixedValue); // pinned
    EXPECT_EQ(box.GetMacControl(), nullptr);
    Recorder recorder;
    box.AddListener(&recorder);
    box.SimulateHotSpotClick(kControlCheckBoxPart);
    box.SimulateHotSpotClick(kControlCheckBoxPart);
    EXPECT_EQ(recorder.heard, (std::vector<Heard> { { 'chk ', 0, 0 }, { 'chk ', 1, 0 } }));
    box.StopBroadcasting();
    box.SetValue(0);
    EXPECT_EQ(recorder.heard.size(), 2u);
    box.Disable();
    box.SimulateHotSpotClick(kControlCheckBoxPart);
    EXPECT_EQ(box.GetValue(), 0);
}

} // namespace
