// The bounding box of everything drawn or measured.
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "toolbox/MacTypes.h"

struct tagSSPOINT {
    SInt16 x;
    SInt16 y;
};

struct LRECT {
    SInt32 left;
    SInt32 top;
    SInt32 right;
    SInt32 bottom;
};

class EsRectWatcher {
public:
    EsRectWatcher() { Init(); }
    virtual ~EsRectWatcher() = default;

    // Empty: the first point sets all four sides.
    void Init();
    void WatchDPoint(const tagDPOINT& point);
    void WatchDLine(const tagDPOINT* segment); // two points
    void WatchShortPoint(const tagSSPOINT& point);
    void WatchShortPoints(const tagSSPOINT* points, long count);
    void WatchRect(const Rect& rect);
    void WatchLRECT(const LRECT& rect);

    // The box rounded to whole coordinates (v + 0.5 above 0, v - 0.5 else,
    // towards zero) and kept to 16 bits; an empty watcher gives (0, 0, 0, 0).
    void GetRect(Rect& rect) const;
    // Minimum x, minimum y, maximum x, maximum y.
    const double* GetRectPtr() const { return mBox; }

private:
    double mBox[4];
};

// The drawing layer's shared watcher.
extern EsRectWatcher gRectWatcher;
