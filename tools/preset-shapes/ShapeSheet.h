// A contact sheet of the preset shapes as SVG: each definition of the current
// resource file adjusted (values absent, all at the rectangle's near edge, all
// at its far edge) and scaled to a cell the way the autoshape does it, with
// its fills, strokes and text rectangle.
#pragma once

#include <ostream>

void WriteShapeSheet(std::ostream& out);
