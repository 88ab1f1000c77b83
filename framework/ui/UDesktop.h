// The framework's windows as the desktop layers them.
#pragma once

#include "toolbox/MacTypes.h"

class LWindow;

namespace UDesktop {

/// The frontmost visible regular (document) window object, or null.
LWindow* FetchTopRegular();
/// The frontmost visible modal window object, or null.
LWindow* FetchTopModal();
/// Whether the frontmost visible window is modal (an alert or a dialog of the toolbox counts).
Boolean FrontWindowIsModal();
/// Shows the window, brings it to the front of its layer and makes it active.
void SelectDeskWindow(LWindow* inWindow);

} // namespace UDesktop
