// Any bytes played as an enhanced metafile: a picture or a documented error, never a fault;
// a picture has a natural size (top-left at 0,0), plays back whole and holds no more line work
// than the bound for its size.
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/imaging/tests/PlayedPictureCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PicHandle picture = nullptr;
    Rect natural{};
    const OSErr result = PlayEnhancedMetafile(data, size, picture, &natural);
    CheckPlayerResult(result, picture, natural, size);
    return 0;
}
