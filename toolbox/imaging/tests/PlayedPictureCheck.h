// What the metafile players promise of a picture they made, for their fuzz targets: a natural size,
// and a picture that plays back whole.
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <cstdlib>

/// Aborts unless the picture has a natural size and plays back without damage; disposes of it.
inline void CheckPlayedPicture(PicHandle picture, const Rect& natural)
{
    if (natural.right < 1 || natural.bottom < 1)
        std::abort();
    qdtest::StWorld world(32, 32);
    const Rect frame{0, 0, 32, 32};
    DrawPicture(picture, &frame);
    if (QDError() != noErr)
        std::abort();
    KillPicture(picture);
}
