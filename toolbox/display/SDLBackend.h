// The screen shown in one resizable SDL2 window, scaled by a whole factor.
#pragma once

#include "toolbox/display/Display.h"

namespace grix::display {

/// The SDL back end, or null (with the reason) when no display can be opened.
std::unique_ptr<Backend> MakeSDLBackend(Screen& screen, std::string& whyNot);

} // namespace grix::display
