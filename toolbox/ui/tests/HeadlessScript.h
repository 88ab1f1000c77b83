// Input for user-interface tests on a small headless screen, posted as the
// user would make it.
#pragma once

#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/ui/Windows.h"

#include <cstdlib>

namespace headless {

/// A headless 640x480 screen with no windows and no events waiting.
inline void StartScreen()
{
    setenv("GRIX_DISPLAY", "headless", 1);
    setenv("GRIX_SCREEN", "640x480", 1);
    grix::ui::InitWindows();
    grix::ui::ResetWindows();
    grix::events::ResetEventState();
}

/// Closes every window and drops what is waiting.
inline void EndScreen()
{
    grix::ui::ResetWindows();
    grix::events::ResetEventState();
}

inline void PostMouse(grix::display::InputKind inKind, Point inWhere, UInt16 inModifiers = 0)
{
    grix::display::Input in;
    in.kind = inKind;
    in.where = inWhere;
    in.modifiers = inModifiers;
    grix::display::PostInput(in);
}

/// A press and a release at the same place.
inline void PostClick(Point inWhere, UInt16 inModifiers = 0)
{
    PostMouse(grix::display::InputKind::kMouseDown, inWhere, inModifiers);
    PostMouse(grix::display::InputKind::kMouseUp, inWhere, inModifiers);
}

inline void PostKey(UInt8 inCharCode, UInt16 inModifiers = 0)
{
    grix::display::Input in;
    in.kind = grix::display::InputKind::kKeyDown;
    in.charCode = inCharCode;
    in.modifiers = inModifiers;
    grix::display::PostInput(in);
}

inline void PostText(const char* inUTF8)
{
    grix::display::Input in;
    in.kind = grix::display::InputKind::kText;
    in.text = inUTF8;
    grix::display::PostInput(in);
}

} // namespace headless
