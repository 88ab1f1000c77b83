// Any bytes through the PNG decoder: an image within the bounds (its natural
// size too) or a documented error, never a fault.
#include "toolbox/imaging/PNGDecoder.h"
#include "toolbox/imaging/tests/DecodedImageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImagePixels image;
    const OSErr result = DecodePNG(data, size, image);
    CheckDecoded(result, image);
    if (result == noErr && SInt64(image.naturalWidth) * image.naturalHeight > kMaxImagePixels)
        __builtin_trap();
    return 0;
}
