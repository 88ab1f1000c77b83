// The stop, note and caution alerts of 'ALRT' resources (with the texts
// ParamText set), run modally while the framework's windows behind them are
// kept drawn and the repeating periodicals keep running.
#pragma once

#include "framework/ui/UMessages.h"
#include "toolbox/ui/Dialogs.h"

#include <string>

namespace UModalAlerts {

/// The item the user chose (1 is OK), or -1 when the alert's resources are missing.
SInt16 Alert(ResIDT inAlertID);
SInt16 StopAlert(ResIDT inAlertID);
SInt16 NoteAlert(ResIDT inAlertID);
SInt16 CautionAlert(ResIDT inAlertID);
/// A note made from a message and, below it, an explanation, both UTF-8 as they stand; with a third
/// button (its title: null for none) at the left, which answers kAlertStdAlertOtherButton.
SInt16 NoteAlert(const std::string& inMessage, const std::string& inExplanation,
    ConstStr255Param inThirdButton = nullptr);
/// A caution alert made the same way whose two buttons are an action (on the right) and the
/// safe answer beside it, which Return and Escape give: the action takes a click (or Tab and
/// Space). True when the user chose the action.
bool ConfirmAction(const std::string& inMessage, const std::string& inExplanation, ConstStr255Param inAction,
    ConstStr255Param inSafeAnswer);

} // namespace UModalAlerts
