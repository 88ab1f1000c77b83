// Any bytes played as an enhanced metafile: a picture or an error, never a fault.
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/quickdraw/QuickDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PicHandle picture = nullptr;
    if (PlayEnhancedMetafile(data, size, picture, nullptr) == noErr)
        KillPicture(picture);
    return 0;
}
