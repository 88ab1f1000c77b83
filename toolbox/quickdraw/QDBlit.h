// The pixel copy behind CopyBits and picture playback.
#pragma once

#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDSpanRegion.h"

/// Copies srcRect of src onto dstRect of dst where clip allows (dst coordinates); fore and back
/// colourise, as in CopyBits. Enlarged copies take the nearest source pixel; copies (srcCopy,
/// notSrcCopy) made smaller along either side take the mean colour of the source pixels each
/// destination pixel covers.
void QDBlit(const QDPixels& src, const QDPixels& dst, const Rect& srcRect, const Rect& dstRect, SInt16 mode,
            const QDSpanRegion& clip, UInt32 fore, UInt32 back);
