// The screen shown in one resizable SDL2 window, scaled by a whole factor. A library of
// its own (libgrixsdl.so beside the toolbox's), so that programs that never show a window
// do not load SDL2, X11 and the fifty-odd libraries below them.
#pragma once

#include "toolbox/display/Display.h"

namespace grix::display {

/// The SDL back end, or null (with the reason) when no display can be opened.
std::unique_ptr<Backend> MakeSDLBackend(Screen& screen, std::string& whyNot);

} // namespace grix::display

/// The back end is built into libgrixsdl.so, which the display loads by this name when a
/// window is first wanted (see LoadSDLBackend in Display.cpp).
extern "C" void GrixMakeSDLBackend(grix::display::Screen* screen, std::unique_ptr<grix::display::Backend>* backend,
    std::string* whyNot);
