// TIFF images to pixels, through libtiff.
#pragma once

#include "toolbox/imaging/ImagePixels.h"

#include <cstddef>

/// Decodes the first image of a TIFF (classic or BigTIFF) through libtiff's RGBA reader: every
/// photometric, bit depth, compression and layout of strips or tiles it reads, oriented top-left,
/// as 32-bit pixels, alpha laid over white. Images with a side above kMaxDecodedSide are reduced,
/// each pixel the mean of its block. libtiff's warnings and errors are not printed. A damaged or
/// truncated image, or one larger than its bytes could hold, gives codecBadDataErr;
/// codecImageBufErr for sides above kMaxImageSide or more pixels than Grix decodes; memFullErr
/// when decoding would take more than maxBytes, or memory runs out.
OSErr DecodeTIFF(const UInt8* data, size_t size, size_t maxBytes, ImagePixels& out);

/// True when the bytes start with a TIFF header, either byte order, classic or BigTIFF.
bool IsTIFFData(const UInt8* data, size_t size);
