// What an image decoder promises of its result, for the decoder fuzz targets:
// an image within the decoded bounds with its rows and palette filled in, or
// one of the documented errors.
#pragma once

#include "toolbox/imaging/ImagePixels.h"
#include "toolbox/memory/MacMemory.h"

inline void CheckDecoded(OSErr inResult, const ImagePixels& inImage)
{
    if (inResult != noErr) {
        if (inResult != codecBadDataErr && inResult != codecImageBufErr && inResult != memFullErr)
            __builtin_trap();
        return;
    }
    const bool indexed = inImage.depth <= 8;
    const bool sound = inImage.width >= 1 && inImage.width <= kMaxDecodedSide && inImage.height >= 1
        && inImage.height <= kMaxDecodedSide && inImage.naturalWidth >= inImage.width
        && inImage.naturalWidth <= kMaxImageSide && inImage.naturalHeight >= inImage.height
        && inImage.naturalHeight <= kMaxImageSide
        && SInt64(inImage.rowBytes) * 8 >= SInt64(inImage.width) * inImage.depth
        && inImage.pixels.size() == size_t(inImage.rowBytes) * size_t(inImage.height)
        && inImage.colors.size() == (indexed ? size_t(1) << inImage.depth : 0);
    if (!sound)
        __builtin_trap();
}
