// GIF images to pixels, through giflib.
#pragma once

#include "toolbox/imaging/ImagePixels.h"

#include <cstddef>

/// Decodes the first frame of a GIF (87a or 89a; of an animation, the frame it starts with) on
/// its logical screen as 32-bit pixels. The transparent colour of the frame's graphics control
/// extension, and the part of the screen the frame leaves, are white (transparency laid over
/// white, as for PNG); a frame larger than the screen takes the screen's place. A frame without a
/// colour table of its own or a global one is read as grey levels; an index past its table is
/// black. Interlaced rows are put in their place. Data that ends early keeps the rows that
/// decoded, the rest missing (an interlaced frame past its first pass is whole, a later pass's
/// rows taken from the row above). Screens with a side above kMaxDecodedSide are reduced, each
/// pixel the mean of its block. codecBadDataErr for damaged data, a frame its bytes cannot hold
/// or no frame; codecImageBufErr for sides above kMaxImageSide or more than kMaxImagePixels;
/// memFullErr when decoding would take more than maxBytes, or memory runs out.
OSErr DecodeGIF(const UInt8* data, size_t size, size_t maxBytes, ImagePixels& out);

/// True when the bytes start with a GIF signature.
bool IsGIFData(const UInt8* data, size_t size);
