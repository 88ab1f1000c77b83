// PackBits run-length coding (Apple Technical Note TN1023), as PICT rows use it.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>
#include <vector>

/// Expands packed bytes into exactly dstSize bytes of units (1 or 2 bytes); false when the
/// input runs out or a run overshoots the row. Input left over is ignored.
bool QDUnpackBits(const UInt8* src, size_t srcSize, UInt8* dst, size_t dstSize, size_t unitSize);
/// Appends the packed form of src (byte units) to out.
void QDPackBits(const UInt8* src, size_t size, std::vector<UInt8>& out);
