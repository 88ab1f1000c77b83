// Any bytes played as an enhanced metafile: a picture with the size it is
// meant to show at (top-left at 0,0, each side 1 to 32,767), or a documented
// error; never a fault.
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/imaging/ImagePixels.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PicHandle picture = nullptr;
    Rect natural {-1, -1, -1, -1};
    const OSErr result = PlayEnhancedMetafile(data, size, picture, &natural);
    if (result != noErr) {
        if ((result != codecBadDataErr && result != memFullErr) || picture)
            __builtin_trap();
        return 0;
    }
    if (!picture || natural.top != 0 || natural.left != 0 || natural.bottom < 1 || natural.right < 1)
        __builtin_trap();
    KillPicture(picture);
    return 0;
}
