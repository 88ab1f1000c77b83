// Modal dialogs answered by posted keys and clicks: the dialog handler's
// messages, what keeps running behind a dialog, alerts with parameter
// texts, the one-number dialog, and every control worked from the keyboard.
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LDialogBox.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/LPopupButton.h"
#include "framework/ui/LPushButton.h"
#include "framework/ui/LRadioButton.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UAMModalDialogs.h"
#include "framework/ui/UControlRegistry.h"
#include "framework/ui/UKeyboardFocus.h"
#include "framework/ui/UModalAlerts.h"
#include "framework/ui/URegistrar.h"
#include "framework/ui/tests/TimedPeriodical.h"
#include "framework/ui/tests/UIScript.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Theme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace uiscript;

namespace {

constexpr UInt8 kReturn = 0x0D;
constexpr UInt8 kEnter = 0x03;
constexpr UInt8 kEscape = 0x1B;
constexpr UInt8 kTab = 0x09;

const unsigned char* P(const char* inText)
{
    static unsigned char buffer[256];
    buffer[0] = UInt8(std::strlen(inText));
    std::memcpy(buffer + 1, inText, buffer[0]);
    return buffer;
}

// A pane that counts its draws.
class CountingPane : public LPane {
public:
    using LPane::LPane;
    int draws = 0;

protected:
    void DrawSelf() override { ++draws; }
};

// A repeater that runs a step of the script on each pass.
class Script : public LPeriodical {
public:
    std::function<void(int)> step;
    int runs = 0;
    void SpendTime(const EventRecord&) override { step(runs++); }
};

Point CentreOf(LPane* inPane)
{
    Rect frame;
    inPane->CalcPortFrameRect(frame);
    Point p = { SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2) };
    LView* top = inPane->GetSuperView();
    while (top->GetSuperView())
        top = top->GetSuperView();
    static_cast<LWindow*>(top)->PortToGlobalPoint(p);
    return p;
}

// Passes until a message comes (the headless script running out gives msg_Cancel).
MessageT RunUntilMessage(StDialogHandler& inHandler)
{
    for (int guard = 0; guard < 10000; ++guard)
        if (const MessageT message = inHandler.DoDialog(); message != msg_Nothing)
            return message;
    return msg_Nothing;
}

class Dialogs : public Fixture {
protected:
    static void SetUpTestSuite()
    {
        UControlRegistry::RegisterClasses();
        URegistrar::RegisterClass<LDialogBox>();
    }
    void SetUp() override
    {
        Fixture::SetUp();
        grix::ui::ResetDialogs();
        LCommander::SetTopCommander(&mApp);
    }
    void TearDown() override
    {
        LCommander::SwitchTarget(nullptr);
        LCommander::SetTopCommander(nullptr);
        grix::ui::ResetDialogs();
        Fixture::TearDown();
    }

    LCommander mApp;
};

TEST_F(Dialogs, HandlerReturnsTheMessageOfWhatEndedTheDialog)
{
    struct Case {
        const char* what;
        std::function<void(LDialogBox*)> act;
        MessageT expected;
    } cases[] = {
        { "Return", [](LDialogBox*) { PostKey(kReturn); }, msg_OK },
        { "Enter", [](LDialogBox*) { PostKey(kEnter); }, msg_OK },
        { "Escape", [](LDialogBox*) { PostKey(kEscape); }, msg_Cancel },
        { "Command-period", [](LDialogBox*) { PostKey('.', cmdKey); }, msg_Cancel },
        { "a click on the third button", [](LDialogBox* d) { PostClick(CentreOf(d->FindPaneByID('Xtra'))); }, 'Xtra' },
        { "Return with OK disabled, then a click",
            [](LDialogBox* d) {
                d->FindPaneByID('OK  ')->Disable();
                PostKey(kReturn);
                PostClick(CentreOf(d->FindPaneByID('Xtra')));
            },
            'Xtra' },
        { "nothing at all", [](LDialogBox*) {}, msg_Cancel },
    };
    for (const Case& c : cases) {
        StDialogHandler handler(300, &mApp);
        auto* dialog = dynamic_cast<LDialogBox*>(handler.GetDialog());
        ASSERT_NE(dialog, nullptr) << c.what;
        EXPECT_EQ(dialog->GetSuperCommander(), &handler);
        auto* ok = dynamic_cast<LPushButton*>(dialog->FindPaneByID('OK  '));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->IsDefaultButton());
        dialog->Show();
        c.act(dialog);
        EXPECT_EQ(RunUntilMessage(handler), c.expected) << c.what;
        EXPECT_TRUE(dialog->IsTarget()) << c.what;
    }
    EXPECT_EQ(FrontWindow(), nullptr); // each dialog went with its handler
}

TEST_F(Dialogs, WindowsBehindAreUpdatedAndPeriodicalsRunWhileTheDialogIsUp)
{
    SWindowInfo info;
    info.bounds = Rect { 60, 20, 400, 600 };
    info.attributes = windAttr_Targetable;
    auto* document = new LWindow(info, &mApp);
    auto* pane = new CountingPane(SPaneInfo { 'cnt ', 500, 300, true, true, {}, 10, 10, 0, document });
    auto* grid = new LCommander(document); // what typing goes to in the window
    document->SetLatentSub(grid);
    document->Show();
    RouteEvents();
    ASSERT_EQ(pane->draws, 1);
    ASSERT_TRUE(grid->IsTarget());

    auto handler = std::make_unique<StDialogHandler>(300, &mApp);
    handler->GetDialog()->Show();
    // The script: refresh the pane behind and click on its window; once the pane is drawn
    // again, Return.
    int drawsSeen = 0;
    Script script;
    script.step = [&](int inRun) {
        if (inRun == 0) {
            pane->Refresh();
            PostClick(Point { 380, 30 }); // refused: the pane hears nothing
        } else if (drawsSeen == 0 && pane->draws == 2) {
            drawsSeen = pane->draws;
            PostKey(kReturn);
        }
    };
    script.StartRepeating();
    EXPECT_EQ(RunUntilMessage(*handler), msg_OK);
    EXPECT_EQ(drawsSeen, 2);
    EXPECT_TRUE(handler->GetDialog()->IsFront());
    EXPECT_TRUE(IsWindowActive(handler->GetDialog()->GetMacWindow()));
    EXPECT_FALSE(grid->IsOnDuty());
    script.StopRepeating();

    // With the dialog gone, the window behind is active again and typing goes where it went.
    handler.reset();
    RouteEvents();
    EXPECT_TRUE(document->IsActive());
    EXPECT_TRUE(grid->IsTarget());
    delete document;
}

// A pass of the modal loop sleeps as the event loop does: until the periodicals' earliest deadline
// (a blinking caret's), at rest until input alone; the handler's sleep time only when one wants every
// turn. A dialog left open does not wake the program ten times a second for nothing.
TEST_F(Dialogs, HandlerSleepsUntilTheNextDeadlineAndAtRestUntilInput)
{
    StDialogHandler handler(300, &mApp);
    handler.GetDialog()->Show();
    RouteEvents();
    grix::text::SetScriptedTickCount(5000);
    struct Case {
        const char* what;
        UInt32 deadline;
        UInt32 waitMillis;
    } cases[] = {
        { "nothing to do", LPeriodical::kNoDeadline, grix::display::kWaitForever },
        { "a caret due in three ticks", 5003, 50 },
        { "a deadline already past", 4990, 0 },
        { "every turn", LPeriodical::kEachTurn, 100 }, // the handler's six ticks
    };
    for (const Case& c : cases) {
        TimedPeriodical periodical(c.deadline);
        periodical.StartIdling();
        handler.DoDialog();
        EXPECT_EQ(grix::display::Headless()->LastWait(), c.waitMillis) << c.what;
    }
    grix::text::SetScriptedTickCount(0);
}

TEST_F(Dialogs, HandlerAllowsOnlyTheAppleMenuAndEndsWhenTheDialogAsksToClose)
{
    StDialogHandler handler(300, &mApp);
    LWindow* dialog = handler.GetDialog();
    dialog->Show();
    RouteEvents();
    ASSERT_TRUE(dialog->IsTarget());
    struct Case {
        CommandT command;
        bool enabled;
    } cases[] = { { cmd_Quit, false }, { cmd_Copy, false }, { cmd_Close, false },
        { LCommander::SyntheticCommandForMenuItem(128, 0), true }, { LCommander::SyntheticCommandForMenuItem(128, 1), false } };
    for (const Case& c : cases) {
        Boolean enabled = !c.enabled, usesMark = false;
        UInt16 mark = 0;
        Str255 name = { 0 };
        LCommander::GetCommandStatus(c.command, enabled, usesMark, mark, name);
        EXPECT_EQ(bool(enabled), c.enabled) << c.command;
        EXPECT_FALSE(usesMark);
        EXPECT_EQ(name[0], 0);
    }
    // A dialog asked to close stays until the handler goes; the loop hears msg_Cancel.
    dialog->AttemptClose();
    EXPECT_EQ(handler.DoDialog(), msg_Cancel);
    EXPECT_EQ(handler.GetDialog(), dialog);
    EXPECT_EQ(LWindow::FetchWindowObject(dialog->GetMacWindow()), dialog);

    // A layout that cannot be built: no dialog, and the loop answers Cancel at once.
    StDialogHandler missing(999, &mApp);
    EXPECT_EQ(missing.GetDialog(), nullptr);
    EXPECT_EQ(missing.DoDialog(), msg_Cancel);
}

TEST_F(Dialogs, AlertShowsItsParameterTextsAndKeepsTheWindowsBehindDrawn)
{
    SWindowInfo info;
    info.bounds = Rect { 60, 20, 400, 600 };
    auto* document = new LWindow(info, &mApp);
    auto* pane = new CountingPane(SPaneInfo { 'cnt ', 560, 330, true, true, {}, 0, 0, 0, document });
    document->Show();
    RouteEvents();

    ParamText(P("Book.xls"), nullptr, nullptr, nullptr);
    std::string text;
    int drawsSeen = 0;
    Script script;
    // The script reads the alert's text and refreshes the pane behind (with a key the alert
    // ignores, so the script goes on); once the pane is drawn again, Return.
    script.step = [&](int inRun) {
        if (inRun == 0) {
            DialogRef alert = GetDialogFromWindow(FrontWindow());
            Handle item = nullptr;
            GetDialogItem(alert, 3, nullptr, &item, nullptr);
            Str255 shown;
            GetDialogItemText(item, shown);
            text.assign(reinterpret_cast<char*>(shown + 1), shown[0]);
            pane->Refresh();
            PostKey('x');
        } else if (drawsSeen == 0 && pane->draws == 2) {
            drawsSeen = pane->draws;
            PostKey(kReturn);
        }
    };
    script.StartRepeating();
    EXPECT_EQ(UModalAlerts::StopAlert(310), 1);
    EXPECT_EQ(text, "Could not open Book.xls.");
    EXPECT_EQ(drawsSeen, 2);
    script.step = [](int inRun) {
        if (inRun == 0)
            PostKey(kEscape);
    };
    script.runs = 0;
    EXPECT_EQ(UModalAlerts::CautionAlert(310), 2);
    EXPECT_EQ(UModalAlerts::NoteAlert(999), -1);
    script.StopRepeating();
    delete document;
}

TEST_F(Dialogs, OneNumberDialogTakesWholeNumbersWithinRangeOnly)
{
    struct Case {
        const char* typed; // after the preset number, which starts selected
        bool confirmed;
        SInt32 number;
    } cases[] = {
        { "250\r", true, 250 },
        { "-5\r", true, -5 },
        { "12a3\r", true, 123 }, // the letter never reaches the field
        { "2147483647\r", true, INT32_MAX },
        { "-2147483648\r", true, INT32_MIN },
        { "2147483648\r\x1B", false, 42 }, // out of range: refused, then cancelled
        { "\x08\r\x1B", false, 42 }, // empty: refused
        { "-\r\x1B", false, 42 },
        { "\r", true, 42 }, // the preset number as it stands
        { "7\x1B", false, 42 },
    };
    for (const Case& c : cases) {
        SInt32 number = 42;
        Script script;
        script.step = [&](int inRun) {
            if (inRun != 0)
                return;
            for (const char* k = c.typed; *k; ++k)
                PostKey(UInt8(*k));
        };
        script.StartRepeating();
        EXPECT_EQ(bool(UAMModalDialogs::AskForOneNumber(&mApp, 301, 'EdtF', number)), c.confirmed) << c.typed;
        EXPECT_EQ(number, c.number) << c.typed;
    }
    SInt32 number = 42;
    EXPECT_FALSE(UAMModalDialogs::AskForOneNumber(&mApp, 300, 'EdtF', number)); // no such field
    EXPECT_FALSE(UAMModalDialogs::AskForOneNumber(&mApp, 999, 'EdtF', number)); // no such layout
    EXPECT_EQ(number, 42);
}

// Passes until the posted input has run out; the messages heard on the way, in order.
std::vector<MessageT> RunOut(StDialogHandler& inHandler)
{
    std::vector<MessageT> heard;
    for (int guard = 0; guard < 10000; ++guard) {
        const MessageT message = inHandler.DoDialog();
        if (message == msg_Cancel && grix::display::PendingInput().empty())
            break;
        if (message != msg_Nothing)
            heard.push_back(message);
    }
    return heard;
}

// Dialog 302: the field and the pop-up side by side, Grid and a disabled box, the radio buttons
// Points and Inches side by side, then Cancel and OK (OK first in the layout).
TEST_F(Dialogs, TabReachesEveryControlInReadingOrderAndTheKeysWorkThem)
{
    StDialogHandler handler(302, &mApp);
    auto* dialog = dynamic_cast<LDialogBox*>(handler.GetDialog());
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    auto& field = dynamic_cast<LEditText&>(*dialog->FindPaneByID('EdtF'));
    auto& unit = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('Unit'));
    auto& grid = dynamic_cast<LCheckBox&>(*dialog->FindPaneByID('Grid'));
    auto& points = dynamic_cast<LRadioButton&>(*dialog->FindPaneByID('Pnts'));
    auto& inches = dynamic_cast<LRadioButton&>(*dialog->FindPaneByID('Inch'));
    auto focused = [&] { return static_cast<LPane*>(UKeyboardFocus::GetFocusedControl(*dialog)); };

    // The field takes the target and the text; the pop-up's menu opens on Down.
    PostKey(kTab);
    PostText("Ledger");
    PostKey(kTab);
    PostKey(kDownArrowCharCode);
    PostKey(kDownArrowCharCode);
    PostKey(kReturn); // Inches, and Return does not go on to press OK
    PostKey(kTab);    // Grid: the disabled box is passed over
    std::vector<MessageT> heard = RunOut(handler);
    EXPECT_EQ(heard, (std::vector<MessageT> { 'EdtF', 'EdtF', 'EdtF', 'EdtF', 'EdtF', 'EdtF', 'Unit' }));
    EXPECT_EQ(unit.GetValue(), 2);
    EXPECT_TRUE(dialog->IsTarget());
    EXPECT_EQ(focused(), &grid);
    // Its ring is drawn just outside it, in the highlight colour; the field's is gone.
    dialog->UpdatePort();
    const RGBColor highlight = grix::ui::Colour(grix::ui::ThemeColour::kHighlight);
    const UInt32 lit = UInt32(highlight.red >> 8) << 16 | UInt32(highlight.green >> 8) << 8 | UInt32(highlight.blue >> 8);
    auto leftOf = [dialog](LPane& inPane, SInt16 inOutset) {
        Rect frame;
        inPane.CalcPortFrameRect(frame);
        Point p = { SInt16((frame.top + frame.bottom) / 2), SInt16(frame.left - inOutset) };
        dialog->PortToGlobalPoint(p);
        return Pixel(p.h, p.v);
    };
    EXPECT_EQ(leftOf(grid, 2), lit);
    EXPECT_NE(leftOf(field, 1), lit);

    // While the dialog is not the target (an alert in front) the focus waits, and comes back.
    LCommander::SwitchTarget(&handler);
    EXPECT_EQ(focused(), nullptr);
    dialog->RestoreTarget();
    EXPECT_EQ(focused(), &grid);

    // Shift-Tab goes back: two steps reach the field, which takes the target from the box.
    PostKey(kTab, shiftKey);
    PostKey(kTab, shiftKey);
    RunOut(handler);
    EXPECT_TRUE(field.IsTarget());
    EXPECT_EQ(focused(), nullptr);
    dialog->UpdatePort();
    EXPECT_NE(leftOf(grid, 2), lit);
    EXPECT_EQ(leftOf(field, 1), lit);

    // Space turns the box on; Right turns on Inches and takes the focus along; Tab reaches
    // Cancel before OK, as they read; Space on OK answers.
    PostKey(kTab);
    PostKey(kTab);
    PostKey(' ');
    PostKey(kTab);
    PostKey(kRightArrowCharCode);
    PostKey(kTab);
    heard = RunOut(handler);
    EXPECT_EQ(heard, (std::vector<MessageT> { 'Grid', 'Inch' })); // a pass reports its last message
    EXPECT_EQ(grid.GetValue(), 1);
    EXPECT_EQ(inches.GetValue(), 1);
    EXPECT_EQ(points.GetValue(), 0);
    EXPECT_EQ(focused(), dialog->FindPaneByID('Cncl'));
    PostKey(kTab);
    PostKey(' ');
    EXPECT_EQ(RunUntilMessage(handler), msg_OK);
    Str255 text;
    field.GetDescriptor(text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "Ledger");
}

} // namespace
