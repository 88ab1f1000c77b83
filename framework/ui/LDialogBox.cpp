/*
 * Turns keys into button presses and relays what the panes inside broadcast. A key goes through
 * fixed stages (Tab, the focused control, the default or cancel button, LWindow), and the first
 * that takes it ends the path. FinishCreateSelf needs the subpanes in place, since it looks them
 * up to listen to them and to mark the default button.
 */
#include "framework/ui/LDialogBox.h"

#include "framework/core/LStream.h"
#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LPushButton.h"
#include "framework/ui/UKeyboardFocus.h"
#include "toolbox/events/Events.h"
#include "toolbox/ui/Controls.h"

namespace {

constexpr UInt8 kEnterKey = 0x03;
constexpr UInt8 kTabKey = 0x09;
constexpr UInt8 kReturnKey = 0x0D;
constexpr UInt8 kEscapeKey = 0x1B;

} // namespace

LDialogBox::LDialogBox(const SWindowInfo& inInfo, LCommander* inSuperCommander, PaneIDT inDefaultButtonID,
    PaneIDT inCancelButtonID)
    : LWindow(inInfo, inSuperCommander)
    , mDefaultButtonID(inDefaultButtonID)
    , mCancelButtonID(inCancelButtonID)
{
    SetAttribute(windAttr_Targetable);
}

LDialogBox::LDialogBox(LStream* inStream)
    : LWindow(inStream)
{
    *inStream >> mDefaultButtonID >> mCancelButtonID;
    SetAttribute(windAttr_Targetable);
}

void LDialogBox::FinishCreateSelf()
{
    LWindow::FinishCreateSelf();
    ListenToBroadcastersIn(this);
    SetDefaultButton(mDefaultButtonID);
}

void LDialogBox::ListenToBroadcastersIn(LView* inView)
{
    for (LPane* pane : inView->GetSubPanes()) {
        // The two casts are independent: a view that also broadcasts is both listened to and
        // searched.
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane))
            broadcaster->AddListener(this);
        if (auto* view = dynamic_cast<LView*>(pane))
            ListenToBroadcastersIn(view);
    }
}

void LDialogBox::SetDefaultButton(PaneIDT inButtonID)
{
    // With an unchanged ID there is no former button to unmark; that is the case when
    // FinishCreateSelf passes in the stored ID.
    if (mDefaultButtonID != inButtonID)
        if (auto* before = dynamic_cast<LPushButton*>(FindPaneByID(mDefaultButtonID)))
            before->SetDefaultButton(false);
    mDefaultButtonID = inButtonID;
    if (auto* button = dynamic_cast<LPushButton*>(FindPaneByID(inButtonID)))
        button->SetDefaultButton(true);
}

Boolean LDialogBox::PressButton(PaneIDT inButtonID)
{
    auto* button = dynamic_cast<LControl*>(FindPaneByID(inButtonID));
    // False here lets HandleKeyPress send the key on to LWindow, so Return is not swallowed by a
    // disabled default button.
    if (inButtonID == PaneIDT_Undefined || !button || !button->IsVisible() || !button->IsEnabled())
        return false;
    button->SimulateHotSpotClick(kControlButtonPart);
    return true;
}

Boolean LDialogBox::HandleKeyPress(const EventRecord& inKeyEvent)
{
    const auto key = UInt8(inKeyEvent.message & charCodeMask);
    const bool command = (inKeyEvent.modifiers & cmdKey) != 0;
    if (key == kTabKey && !(inKeyEvent.modifiers & (cmdKey | optionKey | controlKey))) {
        UKeyboardFocus::RotateFocus(*this, (inKeyEvent.modifiers & shiftKey) != 0);
        return true;
    }
    // Keys a field passed up are not the focused control's.
    if (IsTarget() && UKeyboardFocus::HandleFocusedControlKey(*this, inKeyEvent))
        return true;
    if (!command && (key == kReturnKey || key == kEnterKey)) {
        if (PressButton(mDefaultButtonID))
            return true;
    } else if ((!command && key == kEscapeKey) || (command && key == '.')) {
        if (PressButton(mCancelButtonID))
            return true;
    }
    return LWindow::HandleKeyPress(inKeyEvent);
}

void LDialogBox::ListenToMessage(MessageT inMessage, void* ioParam)
{
    // The chain ends here when the super commander is no listener; the message is then dropped.
    if (auto* listener = dynamic_cast<LListener*>(GetSuperCommander()))
        listener->ListenToMessage(inMessage, ioParam);
}

void LDialogBox::BeTarget()
{
    LWindow::BeTarget();
    const LControlPane* focus = mFocusWhileAway;
    mFocusWhileAway = nullptr;
    if (focus)
        UKeyboardFocus::SetFocusedControl(*this, focus);
}

void LDialogBox::DontBeTarget()
{
    // Read before the next line clears the focus; in the other order BeTarget would have no
    // control to give it back to.
    mFocusWhileAway = UKeyboardFocus::GetFocusedControl(*this);
    UKeyboardFocus::SetFocusedControl(*this, nullptr);
    LWindow::DontBeTarget();
}
