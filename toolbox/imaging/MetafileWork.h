// The line work one metafile playback makes beyond the metafile's own points, counted and
// bounded as its dashes are: the points of curves flattened, and each time they are stroked or
// filled, and each dash, together. A record of a few bytes can ask for thousands of them, and
// each costs its time again wherever the picture is drawn. The metafile's own points (of lines
// and polygons) are drawn as they come: each takes 4 bytes or more of the file.
#pragma once

#include <cstddef>

class MetafileWork {
public:
    /// How the next drawing is done: as the metafile says; plainly (lines one unit wide and
    /// solid, curves in a few steps); or, for curves and dashes, not at all.
    enum class Detail { kFull, kPlain, kNone };

    /// The work that leaves everything drawn as the metafile says.
    static constexpr size_t kFullWork = size_t(1) << 16;
    /// The most work of a playback: past kFullWork the rest is drawn plainly until this.
    static constexpr size_t kMostWork = 2 * kFullWork;
    /// Steps of a curve's outline when drawn plainly (a circle as an octagon).
    static constexpr size_t kPlainCurveSteps = 8;

    /// The most line work a picture played from a metafile of that many bytes holds (its lines
    /// and the points of its polygons): kMostWork, and the metafile's own points each filled and
    /// framed at most.
    static size_t MostPictureWork(size_t bytes) { return kMostWork + bytes / 2; }

    Detail Now() const { return mDone < kFullWork ? Detail::kFull : mDone < kMostWork ? Detail::kPlain : Detail::kNone; }
    /// The most steps a stretch of curve takes now: fullSteps, fewer when drawn plainly, 0 when
    /// not drawn.
    size_t CurveSteps(size_t fullSteps) const;
    /// Counts work about to be done; false, and nothing counted, when it would pass kMostWork.
    bool Take(size_t units);
    size_t Done() const { return mDone; }

private:
    size_t mDone = 0;
};
