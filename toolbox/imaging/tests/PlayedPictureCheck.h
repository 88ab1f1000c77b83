// What the metafile players promise, for their fuzz targets: a documented error, or a picture with a natural size
// that plays back whole and holds no more line work than a metafile of its size may make.
#pragma once

#include "toolbox/imaging/ImagePixels.h"
#include "toolbox/imaging/MetafileWork.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDOutline.h"
#include "toolbox/quickdraw/QDProcs.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <cstdlib>

namespace playedcheck {

inline size_t sLineWork = 0;

inline void CountLine(Point) { ++sLineWork; }
inline void CountPolygon(GrafVerb, PolyHandle poly) { sLineWork += QDPolyPoints(poly).size(); }
inline void CountRegion(GrafVerb, RgnHandle) { ++sLineWork; }

} // namespace playedcheck

/// The line work the picture holds, as it plays at its own size: its lines and the points of its
/// polygons (a polygon the player draws as a region counts one).
inline size_t PictureLineWork(PicHandle picture)
{
    qdtest::StWorld world(1, 1);
    CQDProcs procs{};
    procs.lineProc = playedcheck::CountLine;
    procs.polyProc = playedcheck::CountPolygon;
    procs.rgnProc = playedcheck::CountRegion;
    SetPortGrafProcs(world.World(), &procs);
    playedcheck::sLineWork = 0;
    Rect own;
    QDGetPictureBounds(picture, &own);
    DrawPicture(picture, &own);
    SetPortGrafProcs(world.World(), nullptr);
    return playedcheck::sLineWork;
}

/// Aborts unless the picture has a natural size, plays back without damage and holds no more line
/// work than a metafile of that many bytes may make; disposes of it.
inline void CheckPlayedPicture(PicHandle picture, const Rect& natural, size_t bytes)
{
    if (!picture || natural.top != 0 || natural.left != 0)
        std::abort();
    if (natural.right < 1 || natural.bottom < 1)
        std::abort();
    if (PictureLineWork(picture) > MetafileWork::MostPictureWork(bytes))
        std::abort();
    qdtest::StWorld world(32, 32);
    const Rect frame{0, 0, 32, 32};
    DrawPicture(picture, &frame);
    if (QDError() != noErr)
        std::abort();
    KillPicture(picture);
}

/// A player's answer for a metafile of that many bytes: a documented error and no picture, or a
/// picture that keeps its promises.
inline void CheckPlayerResult(OSErr result, PicHandle picture, const Rect& natural, size_t bytes)
{
    if (result != noErr) {
        if ((result != codecBadDataErr && result != memFullErr) || picture)
            std::abort();
        return;
    }
    CheckPlayedPicture(picture, natural, bytes);
}
