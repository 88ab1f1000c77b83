// What the metafile players promise, for their fuzz targets: a documented error, or a picture with a natural size
// that plays back whole.
#pragma once

#include "toolbox/imaging/ImagePixels.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <cstdlib>

/// Aborts unless the picture has a natural size and plays back without damage; disposes of it.
inline void CheckPlayedPicture(PicHandle picture, const Rect& natural)
{
    if (!picture || natural.top != 0 || natural.left != 0)
        std::abort();
    if (natural.right < 1 || natural.bottom < 1)
        std::abort();
    qdtest::StWorld world(32, 32);
    const Rect frame{0, 0, 32, 32};
    DrawPicture(picture, &frame);
    if (QDError() != noErr)
        std::abort();
    KillPicture(picture);
}

/// A player's answer: a documented error and no picture, or a picture that keeps its promises.
inline void CheckPlayerResult(OSErr result, PicHandle picture, const Rect& natural)
{
    if (result != noErr) {
        if ((result != codecBadDataErr && result != memFullErr) || picture)
            std::abort();
        return;
    }
    CheckPlayedPicture(picture, natural);
}
