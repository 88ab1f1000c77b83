// Any bytes played as an enhanced metafile: a picture or an error, never a fault; a picture has a
// natural size and plays back whole.
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/imaging/tests/PlayedPictureCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PicHandle picture = nullptr;
    Rect natural{};
    if (PlayEnhancedMetafile(data, size, picture, &natural) == noErr)
        CheckPlayedPicture(picture, natural);
    return 0;
}
