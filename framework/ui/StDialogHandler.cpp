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
    // Apple events wait in the queue until the dialog is done. Asleep until input or a
    // periodical's deadline, as the event loop is: a blinking caret wakes it twice a second.
    const bool got
        = WaitNextEvent(everyEvent & ~highLevelEventMask, &event, LPeriodical::SleepTicks(mSleepTicks), nullptr);
    DispatchEvent(event); // a null event gives the idlers time
    LPeriodical::DevoteTimeToRepeaters(event);
    if (!got && mMessage == msg_Nothing && grix::display::PendingInput().empty() && !grix::display::TheBackend().Live())
        mMessage = msg_Cancel;
    return mMessage;
}

void StDialogHandler::EventMouseDown(const EventRecord& inMacEvent)
{
    WindowRef hit = nullptr;
    const WindowPartCode part = FindWindow(inMacEvent.where, &hit);
    if (part == inMenuBar || (hit && hit == mDialog->GetMacWindow()))
        LEventDispatcher::EventMouseDown(inMacEvent);
    else
        SysBeep(1);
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
