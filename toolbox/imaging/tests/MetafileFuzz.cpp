// Any bytes played as a Windows metafile: a picture or an error, never a fault; a picture has a
// natural size and plays back whole.
#include "toolbox/imaging/WindowsMetafile.h"
#include "toolbox/imaging/tests/PlayedPictureCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PicHandle picture = nullptr;
    Rect natural{};
    if (PlayWindowsMetafile(data, size, picture, &natural) == noErr)
        CheckPlayedPicture(picture, natural);
    return 0;
}
