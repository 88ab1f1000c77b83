// Copying pixels between bitmaps and pixel maps of any depth.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// Copies srcRect of srcBits to dstRect of dstBits, scaled (nearest pixel), through the mode and
/// clipped to maskRgn (dst coordinates) and, when dstBits are the current port's, to its clip and
/// visible region. Colours map through the tables; srcCopy/srcOr/srcXor/srcBic and their not-forms
/// colourise with the port's fore and back colours; transparent skips pixels of the back colour.
/// While the current port records a picture, a copy to its bits is recorded instead of drawn.
void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, short mode,
              RgnHandle maskRgn);
/// Moves the pixels of r in the current port by (dh, dv), inside r and the port's clip and visible
/// region; updateRgn (when given) becomes the part of r the move left behind, which is erased.
void ScrollRect(const Rect* r, short dh, short dv, RgnHandle updateRgn);
