// Any bytes through the TIFF decoder: an image within the bounds (its natural
// size too) or a documented error, never a fault, within the memory it is given.
#include "toolbox/imaging/TIFFDecoder.h"
#include "toolbox/imaging/tests/DecodedImageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBoundedDecoder(&DecodeTIFF, data, size);
    return 0;
}
