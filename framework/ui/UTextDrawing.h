// Text justification as the framework's text drawing understands it.
#pragma once

#include "framework/ui/UTextTraits.h"

namespace UTextDrawing {

/// The justification to draw with: the default becomes flush left, as the system script runs
/// left to right here.
SInt16 GetActualJustification(SInt16 inJust);

} // namespace UTextDrawing
