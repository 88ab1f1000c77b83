// Any bytes through the PNG decoder: an image or an error, never a fault.
#include "toolbox/imaging/PNGDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImagePixels image;
    DecodePNG(data, size, image);
    return 0;
}
