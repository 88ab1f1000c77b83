// The menus that show a document's named areas as jump marks: the Jump Marks
// submenu of the menu bar (menu 203: the four moves, then the names) and the
// window's jump-mark pop-up (the names, or a text saying there are none).
#pragma once

#include "framework/ui/UMessages.h"
#include "model/SVNamedAreaList.h"

class LBevelButton;

constexpr ResIDT kJumpmarkSubmenuID = 203;
// The submenu's first name: after the four moves and a separator.
constexpr SInt16 kFirstJumpmarkItem = 6;

/// Rebuilds menu 203 of the current menu bar; 'nilP' when the bar has no such menu.
void BuildJumpmarkSubmenuMenu(const SVNamedAreaList& inList, bool inWithNames);
/// Rebuilds the button's menu; false when the button has none.
bool BuildJumpmarkButtonMenu(const SVNamedAreaList& inList, LBevelButton& inButton, bool inWithNames);
