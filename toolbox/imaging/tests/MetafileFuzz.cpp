// Any bytes played as a Windows metafile: a picture or an error, never a fault; a picture has a
// natural size and plays back whole.
#include "toolbox/imaging/WindowsMetafile.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PicHandle picture = nullptr;
    Rect natural{};
    if (PlayWindowsMetafile(data, size, picture, &natural) != noErr)
        return 0;
    if (natural.right < 1 || natural.bottom < 1)
        std::abort();
    qdtest::StWorld world(32, 32);
    const Rect frame{0, 0, 32, 32};
    DrawPicture(picture, &frame);
    if (QDError() != noErr)
        std::abort();
    KillPicture(picture);
    return 0;
}
