// Small modal dialogs built on a layout and a modal dialog handler.
#pragma once

#include "framework/ui/UMessages.h"

class LCommander;

namespace UAMModalDialogs {

/// Runs dialog inLayoutID, whose edit field inEditFieldID starts with ioNumber selected and takes
/// only a whole number (a minus sign first allowed). OK with a number within the signed 32-bit
/// range ends it with true and the number; OK with an empty field or a number out of range
/// beeps and keeps the dialog up. Cancel, or a layout without such a field: false, ioNumber
/// unchanged.
Boolean AskForOneNumber(LCommander* inSuperCommander, ResIDT inLayoutID, PaneIDT inEditFieldID, SInt32& ioNumber);

} // namespace UAMModalDialogs
