// Menu buttons, progress bars, captions, group boxes, separators, placards,
// window headers and multi-panel views built from a layout in a headless
// window.
#include "ControlWindow.h"

#include "framework/ui/LBevelButton.h"
#include "framework/ui/LCaption.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LCmdBevelButton.h"
#include "framework/ui/LMultiPanelView.h"
#include "framework/ui/LPopupButton.h"
#include "framework/ui/LPopupGroupBox.h"
#include "framework/ui/LProgressBar.h"
#include "framework/ui/LTextGroupBox.h"
#include "framework/ui/LWindowHeader.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/ui/Menus.h"

#include <utility>

using namespace controltest;
using grix::ui::ThemeColour;

namespace {

// Takes the commands the buttons send, with their item numbers.
class CommandLog : public LCommander {
public:
    std::vector<std::pair<CommandT, SInt32>> commands;
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override
    {
        commands.emplace_back(inCommand, ioParam ? *static_cast<SInt32*>(ioParam) : -1);
        return true;
    }
};

class ControlKinds : public ControlWindow {
protected:
    void SetUp() override
    {
        ControlWindow::SetUp();
        LCommander::SetTopCommander(&log);
        LCommander::SwitchTarget(&log);
        Build(1210, &log);
    }
    void TearDown() override
    {
        delete root;
        root = nullptr;
        LCommander::SwitchTarget(nullptr);
        LCommander::SetTopCommander(nullptr);
        ControlWindow::TearDown();
        grix::ui::ResetMenus();
    }

    CommandLog log;
};

TEST_F(ControlKinds, PopupButtonsShowAndChooseAnItemOfTheirMenu)
{
    auto* unit = Find<LPopupButton>('meas');
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetValue(), 2);
    EXPECT_EQ(unit->GetMaxValue(), 3); // the menu's items
    Recorder recorder;
    unit->AddListener(&recorder);
    // The menu opens with item 2 over the button; one item down is item 3.
    Click({ 51, 100 }, { { 71, 100 } });
    EXPECT_EQ(unit->GetValue(), 3);
    EXPECT_EQ(recorder.heard, (std::vector<Heard> { { 'meas', 3, 0 } }));

    // Filled at run time: two more items widen the range; a smaller menu pins the value.
    MenuRef menu = unit->GetMacMenuH();
    AppendMenu(menu, reinterpret_cast<const UInt8*>("\x01-"));
    AppendMenu(menu, reinterpret_cast<const UInt8*>("\x04" "Pica"));
    unit->SetMenuMinMax();
    EXPECT_EQ(unit->GetMaxValue(), 5);
    unit->ReloadMenu();
    EXPECT_EQ(unit->GetMaxValue(), 3);
    EXPECT_EQ(GetControl32BitMaximum(unit->GetMacControl()), 3);
}

TEST_F(ControlKinds, APopupGroupBoxBroadcastsTheItemChosenInItsTitle)
{
    auto* box = Find<LPopupGroupBox>('shts'); // at (230, 210); its pop-up along the top, 8 in
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), 1);
    Recorder recorder;
    box->AddListener(&recorder);
    Click({ 220, 300 }, { { 240, 300 } }); // item 1 opens over the pop-up; one down is item 2
    EXPECT_EQ(box->GetValue(), 2);
    EXPECT_EQ(recorder.heard, (std::vector<Heard> { { 'shts', 2, 0 } }));
    box->SetValue(9); // pinned to the menu's three items
    EXPECT_EQ(box->GetValue(), 3);
    EXPECT_EQ(recorder.heard.back(), (Heard { 'shts', 3, 0 }));
}

TEST_F(ControlKinds, BevelButtonsBroadcastOrIssueTheirCommandWithTheItemChosen)
{
    auto* sheets = Find<LBevelButton>('PNum');
    auto* zoom = Find<LBevelButton>('ZmTo');
    auto* levels = Find<LCmdBevelButton>('ZmLv');
    ASSERT_TRUE(sheets && zoom && levels);
    EXPECT_EQ(sheets->GetCurrentMenuItem(), 1);
    EXPECT_EQ(zoom->GetMacMenuH(), nullptr);
    Recorder recorder;
    sheets->AddListener(&recorder);
    zoom->AddListener(&recorder);

    // A plain bevel button sends its message; a menu opens below the button, item 1 first.
    Click({ 16, 140 });
    // Item 2 of the sheet menu.
    Click({ 16, 50 }, { { 57, 50 } });
    EXPECT_EQ(recorder.heard, (std::vector<Heard> { { 'ZmTo', 0, 0 }, { 'PNum', 2, 0 } }));
    EXPECT_EQ(sheets->GetCurrentMenuItem(), 2);
    CharParameter mark = 0;
    GetItemMark(sheets->GetMacMenuH(), 2, &mark);
    EXPECT_EQ(mark, checkMark);
    GetItemMark(sheets->GetMacMenuH(), 1, &mark);
    EXPECT_EQ(mark, noMark);

    // The command button sends its command to the target, with a pointer to the item.
    Click({ 16, 200 }, { { 77, 200 } });
    ASSERT_EQ(log.commands.size(), 1u);
    EXPECT_EQ(log.commands[0], (std::pair<CommandT, SInt32>('ZmLv', 3)));
    EXPECT_EQ(levels->GetCurrentMenuItem(), 3);

    // A menu emptied and refilled at run time; the current item stays within it.
    MenuRef menu = sheets->GetMacMenuH();
    DeleteMenuItems(menu, 1, CountMenuItems(menu));
    AppendMenu(menu, reinterpret_cast<const UInt8*>("\x05" "Only1"));
    sheets->SetMenuMinMax();
    EXPECT_EQ(sheets->GetCurrentMenuItem(), 0);
    sheets->SetCurrentMenuItem(1);
    sheets->SetCurrentMenuItem(7); // past the end: ignored
    EXPECT_EQ(sheets->GetCurrentMenuItem(), 1);
}

TEST_F(ControlKinds, ProgressBarsCaptionsAndFramesDraw)
{
    auto* progress = Find<LProgressBar>('pBar'); // (10, 70), 200 wide
    ASSERT_NE(progress, nullptr);
    const UInt32 filled = ThemePixel(ThemeColour::kHighlight);
    EXPECT_EQ(Pixel(30, 78), filled);
    EXPECT_NE(Pixel(190, 78), filled);
    progress->SetValue(100);
    EXPECT_EQ(Pixel(190, 78), filled);
    // Indeterminate: the stripes move while the application idles, or when the owner says.
    progress->SetIndeterminateFlag(true);
    Boolean indeterminate = false;
    GetControlData(progress->GetMacControl(), 0, kControlProgressBarIndeterminateTag, sizeof indeterminate,
        &indeterminate, nullptr);
    EXPECT_TRUE(indeterminate);
    EXPECT_TRUE(progress->IsIdling());
    progress->SetIndeterminateFlag(true, false);
    EXPECT_FALSE(progress->IsIdling());
    progress->SetIndeterminateFlag(false);
    EXPECT_FALSE(progress->IsIdling());
    EXPECT_EQ(Pixel(190, 78), filled); // the value shows again

    // The caption's text leaves ink in its frame (220, 70)-(370, 86).
    auto inked = [&] {
        int count = 0;
        const UInt32 background = ThemePixel(ThemeColour::kContent);
        for (SInt16 v = 70; v < 86; ++v)
            for (SInt16 h = 220; h < 370; ++h)
                count += Pixel(h, v) != background;
        return count;
    };
    EXPECT_GT(inked(), 10);
    // A new text is drawn at the next update (the window erases what it updates).
    auto* caption = Find<LCaption>('sNam');
    auto update = [&] {
        SetPortWindowPort(window);
        SetOrigin(0, 0);
        const Rect all { 0, 0, 300, 420 };
        ClipRect(&all);
        const RGBColor content = grix::ui::Colour(ThemeColour::kContent);
        RGBBackColor(&content);
        RgnHandle pending = NewRgn();
        root->GetPendingUpdate(pending);
        EraseRgn(pending);
        DisposeRgn(pending);
        root->UpdatePort();
    };
    caption->SetDescriptor(reinterpret_cast<const UInt8*>(""));
    update();
    EXPECT_EQ(inked(), 0);
    caption->SetDescriptor(reinterpret_cast<const UInt8*>("\x07" "Sheet12"));
    update();
    EXPECT_GT(inked(), 10);

    // Group box, separator, placard and header are toolbox controls of their kinds.
    const std::pair<PaneIDT, ControlKind> kinds[] = {
        { 'grp ', kControlKindGroupBox }, { 'plac', kControlKindPlacard }, { 'Head', kControlKindPlacard } };
    for (const auto& [id, kind] : kinds) {
        auto* view = Find<LControlView>(id);
        ControlKind made = 0;
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(GetControlKind(view->GetMacControl(), &made), noErr);
        EXPECT_EQ(made, kind);
    }
    Str255 title;
    Find<LTextGroupBox>('grp ')->GetDescriptor(title);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Margins");

    // Hiding the header hides the buttons in it.
    Find<LWindowHeader>('Head')->Hide();
    EXPECT_FALSE(IsControlVisible(Find<LBevelButton>('PNum')->GetMacControl()));
}

TEST_F(ControlKinds, AMultiPanelViewBuildsEachPanelOnceAndShowsOneAtATime)
{
    auto* panels = Find<LMultiPanelView>('Mult');
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->GetPanelCount(), 2);
    EXPECT_EQ(panels->GetCurrentIndex(), 1);
    LView* first = panels->GetCurrentPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPaneID(), PaneIDT('pan1'));
    EXPECT_EQ(panels->GetPanel(2), nullptr); // not built until shown
    EXPECT_EQ(root->FindPaneByID('two '), nullptr);

    // A pop-up whose message is the switch message drives it.
    auto* unit = Find<LPopupButton>('meas');
    unit->SetValueMessage('pick');
    unit->AddListener(panels);
    unit->SetValue(1); // the panel shown already
    EXPECT_EQ(panels->GetCurrentIndex(), 1);
    unit->SetValue(2);
    EXPECT_EQ(panels->GetCurrentIndex(), 2);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(panels->GetCurrentPanel()->IsVisible());
    EXPECT_NE(root->FindPaneByID('two '), nullptr);
    auto* grid = Find<LCheckBox>('grid');
    EXPECT_FALSE(IsControlVisible(grid->GetMacControl()));

    unit->SetValue(1);
    EXPECT_EQ(panels->GetCurrentPanel(), first); // the same panel, not built again
    EXPECT_TRUE(IsControlVisible(grid->GetMacControl()));
    unit->SetValue(3); // no such panel
    EXPECT_EQ(panels->GetCurrentIndex(), 1);

    // Panels added and removed keep the current one in place.
    panels->AddPanel(1212, nullptr, 1);
    EXPECT_EQ(panels->GetCurrentIndex(), 2);
    EXPECT_EQ(panels->GetCurrentPanel(), first);
    panels->RemovePanel(2);
    EXPECT_EQ(panels->GetCurrentIndex(), 1);
    EXPECT_EQ(panels->GetCurrentPanel()->GetPaneID(), PaneIDT('pan2'));
}

} // namespace
