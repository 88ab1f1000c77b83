#include "framework/ui/StDialogHandler.h"

#include "framework/core/LException.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/LWindow.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/ui/Dialogs.h"

StDialogHandler::StDialogHandler(ResIDT inLayoutID, LCommander* inSuperCommander)
    : LCommander(inSuperCommander)
{
    try {
        mDialog = LWindow::CreateWindow(inLayoutID, this);
    } catch (const LException&) {
        mDialog = nullptr; // callers treat a dialog that cannot be made as cancelled
    }
}

StDialogHandler::~StDialogHandler()
{
    delete mDialog;
}

MessageT StDialogHandler::DoDialog()
{
    mMessage = msg_Nothing;
    if (!mDialog)
        return msg_Cancel;
    EventRecord event {};
    // Apple events wait in the queue until the dialog is done.
    const bool got = WaitNextEvent(everyEvent & ~highLevelEventMask, &event, mSleepTicks, nullptr);
    if (got)
        DispatchEvent(event);
    else
        LPeriodical::DevoteTimeToIdlers(event);
    LPeriodical::DevoteTimeToRepeaters(event);
    if (!got && mMessage == msg_Nothing && grix::display::PendingInput().empty() && !grix::display::TheBackend().Live())
        mMessage = msg_Cancel;
    return mMessage;
}

void StDialogHandler::DispatchEvent(const EventRecord& inMacEvent)
{
    switch (inMacEvent.what) {
    case mouseDown: {
        WindowRef hit = nullptr;
        const WindowPartCode part = FindWindow(inMacEvent.where, &hit);
        if (hit && hit == mDialog->GetMacWindow())
            mDialog->HandleClick(inMacEvent, part);
        else
            SysBeep(1);
        break;
    }
    case keyDown:
    case autoKey: {
        LCommander* target = GetTarget();
        (target ? target : mDialog)->ProcessKeyPress(inMacEvent);
        break;
    }
    case updateEvt: {
        auto* window = reinterpret_cast<WindowRef>(inMacEvent.message);
        if (LWindow* object = LWindow::FetchWindowObject(window)) {
            object->UpdatePort();
        } else {
            BeginUpdate(window);
            EndUpdate(window);
        }
        break;
    }
    case activateEvt:
        if (LWindow* object = LWindow::FetchWindowObject(reinterpret_cast<WindowRef>(inMacEvent.message))) {
            if (inMacEvent.modifiers & activeFlag)
                object->Activate();
            else
                object->Deactivate();
        }
        break;
    default:
        break;
    }
}

void StDialogHandler::ListenToMessage(MessageT inMessage, void*)
{
    mMessage = inMessage;
}

Boolean StDialogHandler::AllowSubRemoval(LCommander* inSub)
{
    if (mDialog && inSub == mDialog) {
        mMessage = msg_Cancel;
        return false;
    }
    return LCommander::AllowSubRemoval(inSub);
}

void StDialogHandler::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean&, UInt16&, Str255)
{
    // The Apple menu itself stays usable.
    outEnabled = inCommand == SyntheticCommandForMenuItem(128, 0);
}
