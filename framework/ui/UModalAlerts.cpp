#include "framework/ui/UModalAlerts.h"

#include "framework/ui/LPeriodical.h"
#include "framework/ui/LWindow.h"
#include "toolbox/ui/Dialogs.h"

namespace {

// Sees every pass of the alert's loop: the framework's windows draw what is due (the alert
// leaves their update events in the queue) and the repeaters run. Never answers for the user.
Boolean KeepWindowsAlive(DialogRef, EventRecord* ioEvent, DialogItemIndex*)
{
    LWindow::UpdateDueWindows();
    LPeriodical::DevoteTimeToRepeaters(*ioEvent);
    return false;
}

} // namespace

namespace UModalAlerts {

SInt16 Alert(ResIDT inAlertID)
{
    return ::Alert(inAlertID, KeepWindowsAlive);
}

SInt16 StopAlert(ResIDT inAlertID)
{
    return ::StopAlert(inAlertID, KeepWindowsAlive);
}

SInt16 NoteAlert(ResIDT inAlertID)
{
    return ::NoteAlert(inAlertID, KeepWindowsAlive);
}

SInt16 CautionAlert(ResIDT inAlertID)
{
    return ::CautionAlert(inAlertID, KeepWindowsAlive);
}

SInt16 NoteAlert(const std::string& inMessage, const std::string& inExplanation, ConstStr255Param inThirdButton)
{
    AlertStdAlertParamRec params {};
    params.filterProc = KeepWindowsAlive;
    params.otherText = inThirdButton;
    SInt16 hit = -1;
    if (grix::ui::StandardAlertUTF8(kAlertNoteAlert, inMessage, inExplanation, &params, &hit) != noErr)
        return -1;
    return hit;
}

bool ConfirmAction(const std::string& inMessage, const std::string& inExplanation, ConstStr255Param inAction,
    ConstStr255Param inSafeAnswer)
{
    AlertStdAlertParamRec params {};
    params.filterProc = KeepWindowsAlive;
    params.defaultText = inAction;
    params.cancelText = inSafeAnswer;
    params.defaultButton = kAlertStdAlertCancelButton;
    params.cancelButton = kAlertStdAlertCancelButton;
    SInt16 hit = -1;
    return grix::ui::StandardAlertUTF8(kAlertCautionAlert, inMessage, inExplanation, &params, &hit) == noErr
        && hit == kAlertStdAlertOKButton;
}

} // namespace UModalAlerts
