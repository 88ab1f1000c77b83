/*
 * Finds windows by walking the toolbox's window list from the front, so the first match is the
 * topmost.
 */
#include "framework/ui/UDesktop.h"

#include "framework/ui/LWindow.h"

namespace {

LWindow* FetchTop(UInt32 inLayer)
{
    for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window)) {
        if (!IsWindowVisible(window))
            continue;
        // A window without an LWindow object is passed over, and the search goes on behind it.
        LWindow* object = LWindow::FetchWindowObject(window);
        if (object && object->HasAttribute(inLayer))
            return object;
    }
    return nullptr;
}

} // namespace

namespace UDesktop {

LWindow* FetchTopRegular()
{
    return FetchTop(windAttr_Regular);
}

LWindow* FetchTopModal()
{
    return FetchTop(windAttr_Modal);
}

Boolean FrontWindowIsModal()
{
    // Asks the toolbox for the window's class, not an LWindow for its attributes, so modal windows
    // without an object count too.
    WindowRef front = FrontWindow();
    WindowClass windowClass = 0;
    if (!front || GetWindowClass(front, &windowClass) != noErr)
        return false;
    return windowClass == kAlertWindowClass || windowClass == kMovableAlertWindowClass
        || windowClass == kModalWindowClass || windowClass == kMovableModalWindowClass;
}

void SelectDeskWindow(LWindow* inWindow)
{
    if (!inWindow)
        return;
    inWindow->Show();
    inWindow->Select();
}

} // namespace UDesktop
