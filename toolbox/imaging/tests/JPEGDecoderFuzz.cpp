// Any bytes through the JPEG decoder: an image or an error, never a fault.
#include "toolbox/imaging/JPEGDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImagePixels image;
    DecodeJPEG(data, size, 0, 0, image);
    return 0;
}
