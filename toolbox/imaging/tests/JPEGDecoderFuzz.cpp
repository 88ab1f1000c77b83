// Any bytes through the JPEG decoder: an image within the bounds or a
// documented error, never a fault. An image decoded whole is decoded again
// for a third of its size, which it may shrink to but never below.
#include "toolbox/imaging/JPEGDecoder.h"
#include "toolbox/imaging/tests/DecodedImageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImagePixels whole;
    const OSErr result = DecodeJPEG(data, size, 0, 0, whole);
    CheckDecoded(result, whole);
    if (result != noErr || whole.width < 3 || whole.height < 3)
        return 0;
    ImagePixels small;
    const SInt32 wantWidth = whole.width / 3;
    const SInt32 wantHeight = whole.height / 3;
    const OSErr again = DecodeJPEG(data, size, wantWidth, wantHeight, small);
    CheckDecoded(again, small);
    if (again == noErr
        && (small.width < wantWidth || small.height < wantHeight || small.width > whole.width
            || small.height > whole.height || small.naturalWidth != whole.naturalWidth
            || small.naturalHeight != whole.naturalHeight))
        __builtin_trap();
    return 0;
}
