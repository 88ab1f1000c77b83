// What an image decoder promises of its result, for the decoder fuzz targets:
// an image within the decoded bounds with its rows and palette filled in, or
// one of the documented errors; a decoder given a bound on its memory keeps to it.
#pragma once

#include "toolbox/imaging/ImagePixels.h"
#include "toolbox/memory/MacMemory.h"

#include <cstdint>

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

// A decoder of the bytes that takes at most maxBytes (DecodeGIF, DecodeTIFF).
using BoundedDecoder = OSErr (*)(const UInt8* data, size_t size, size_t maxBytes, ImagePixels& out);

// Decodes the bytes as they are and, when they make an image, again with less memory than its
// pixels take: that is refused with memFullErr and no pixels.
inline void CheckBoundedDecoder(BoundedDecoder inDecode, const UInt8* inData, size_t inSize)
{
    ImagePixels image;
    const OSErr result = inDecode(inData, inSize, SIZE_MAX, image);
    CheckDecoded(result, image);
    if (result != noErr)
        return;
    if (SInt64(image.naturalWidth) * image.naturalHeight > kMaxImagePixels || image.missingRows < 0
        || image.missingRows >= image.height)
        __builtin_trap();
    ImagePixels bounded;
    if (inDecode(inData, inSize, image.pixels.size() - 1, bounded) != memFullErr || !bounded.pixels.empty())
        __builtin_trap();
}
