// PNG images to pixels, through libpng.
#pragma once

#include "toolbox/imaging/ImagePixels.h"

#include <cstddef>

/// Decodes a PNG. Palette and grey images without transparency keep their indexes (a grey ramp
/// for grey); the others become 32-bit pixels, transparent parts laid over white. Samples are
/// corrected from the file's gamma to the screen's (sRGB); 16-bit samples are cut to 8.
/// Warnings of libpng leave the image; its errors give codecBadDataErr, sides above kMaxImageSide
/// or more than kMaxImagePixels give codecImageBufErr; memFullErr when memory runs out.
OSErr DecodePNG(const UInt8* data, size_t size, ImagePixels& out);

/// True when the bytes start with the PNG signature.
bool IsPNGData(const UInt8* data, size_t size);
