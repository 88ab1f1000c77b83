// The image of a picture's compressed-QuickTime opcode: where it goes and its
// pixels, for the JPEG, PNG and raw codecs.
#pragma once

#include "toolbox/imaging/ImagePixels.h"

#include <cstddef>

struct QuickTimeImage {
    Rect dstRect{};        // in the picture's coordinates, through the opcode's matrix
    SInt16 mode = srcCopy; // transfer mode
    ImagePixels pixels;
};

/// Reads the data of a compressed-QuickTime opcode (what follows its 32-bit length) and decodes
/// its image. noCodecErr for codecs other than 'jpeg', 'png ' and 'raw ' (24 or 32 bits), and for
/// images with a matte or a rotating matrix; codecBadDataErr for damaged data.
OSErr ReadQuickTimeImage(const UInt8* data, size_t size, QuickTimeImage& out);
