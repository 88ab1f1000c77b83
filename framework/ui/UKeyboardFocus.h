// The keyboard focus of a window's controls, as the desktop's dialogs have it:
// Tab and Shift-Tab go through every control and field in reading order
// (rows top to bottom, left to right in a row; view by view), wrapping around.
// A field (a commander that answers msg_TabSelect: edit texts, tables)
// becomes the target; a control (a button, check box, radio button or pop-up)
// takes the toolbox's keyboard focus and its ring while the window itself is
// the target, and answers Space and the arrows.
#pragma once

#include "toolbox/MacTypes.h"

struct EventRecord;
class LControlPane;
class LWindow;

namespace UKeyboardFocus {

/// The control of the window that has the keyboard focus (null: none).
LControlPane* GetFocusedControl(LWindow& inWindow);
/// Gives a control of the window the focus and its ring (null: none). Looked for among the
/// window's controls that can take it, so a pane that is gone is refused safely; false then.
Boolean SetFocusedControl(LWindow& inWindow, const LControlPane* inControl);
/// Moves the focus to the next (inBackward: previous) control or field after the target or
/// the focused control; a control leaves the window as the target. False when none takes it.
Boolean RotateFocus(LWindow& inWindow, Boolean inBackward);
/// A key for the focused control: Space presses a button, check box or radio button, an arrow
/// turns on the next or previous button of a radio group, Space, Return, Enter and the Up and
/// Down arrows open a pop-up's menu. True when the control took the key.
Boolean HandleFocusedControlKey(LWindow& inWindow, const EventRecord& inKeyEvent);

} // namespace UKeyboardFocus
