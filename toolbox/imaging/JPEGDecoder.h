// JPEG images to pixels, through libjpeg.
#pragma once

#include "toolbox/imaging/ImagePixels.h"

#include <cstddef>

/// Decodes a baseline or progressive JPEG: grey images as 8-bit indexes over a grey ramp, colour
/// (YCbCr, RGB, CMYK and YCCK) as 32-bit pixels. Data that ends early ends the image there.
/// When wantWidth and wantHeight are given (not 0), the image may be decoded at a half, a quarter
/// or an eighth of its size, never smaller than them; it is always decoded small enough to fit
/// kMaxDecodedSide. codecBadDataErr for damaged data, codecImageBufErr for images too large,
/// memFullErr when memory runs out.
OSErr DecodeJPEG(const UInt8* data, size_t size, SInt32 wantWidth, SInt32 wantHeight, ImagePixels& out);

/// True when the bytes start with a JPEG start-of-image marker.
bool IsJPEGData(const UInt8* data, size_t size);
