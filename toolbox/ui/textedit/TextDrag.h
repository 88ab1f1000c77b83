// Following the mouse after a press in an edit object's text: each move
// extends the selection, and while the mouse is held beyond the view the text
// goes on scrolling toward it, as a desktop field does, so a drag selects
// past what shows.
#pragma once

#include "toolbox/ui/textedit/TextEngine.h"

#include <functional>

namespace grix::textedit {

/// Ticks between the steps of a drag held beyond the view (each scrolls toward the mouse).
constexpr UInt32 kDragStepTicks = 4;

/// After engine.MouseDown at start: extends the selection to the mouse until its button comes up
/// (where it comes up counts). mouse() gives the mouse in the engine's port coordinates; shown()
/// follows every step (to draw an engine that has no port of its own).
void FollowDrag(TextEngine& engine, Point start, const std::function<Point()>& mouse,
                const std::function<void()>& shown);

} // namespace grix::textedit
