// Gestalt: what the program asks of the system it runs on. Grix's toolbox is
// one fixed system: a Mac OS X 10.4 class system whose menu bar has no
// application menu of its own (Preferences and Quit stay in the program's
// menus), so the Aqua menu layout is absent.
#pragma once

#include "toolbox/MacTypes.h"

constexpr OSType gestaltSystemVersion = 'sysv';
constexpr OSType gestaltMenuMgrAttr = 'menu';
constexpr SInt32 gestaltMenuMgrAquaLayoutBit = 1;
constexpr OSErr gestaltUndefSelectorErr = -5551;

/// The answer to a selector; gestaltUndefSelectorErr for one this system does not know.
OSErr Gestalt(OSType selector, SInt32* response);
