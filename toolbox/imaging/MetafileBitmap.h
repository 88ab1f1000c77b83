// Device-independent bitmaps of metafile records to pixels.
#pragma once

#include "toolbox/imaging/ImagePixels.h"

#include <cstddef>

/// Decodes a bitmap that starts with its header (core, 12 bytes, or information, 40, 108 or 124
/// bytes) and holds its colour table and rows: 1, 4 and 8 bits with a table (4 and 8 also run-length
/// encoded), 16, 24 and 32 bits direct (16 and 32 also with the header's channel masks); rows
/// bottom-up, or top-down for a negative height. The colour table holds the header's used-colour
/// count (all of the depth's when 0). The rows start at pixelsAt (from the header's start) when it is
/// not 0, else right after the table. codecBadDataErr for other headers, damaged sizes, a pixelsAt
/// inside the headers or past the data, and rows that are not all there (nothing is allocated
/// then): uncompressed, every row (the last one's padding may be missing); run-length encoded, two
/// bytes a row at least. noCodecErr for other depths and compressions, memFullErr when memory runs
/// out.
OSErr DecodeMetafileBitmap(const UInt8* data, size_t size, ImagePixels& out, size_t pixelsAt = 0);
