// One QuickDraw polygon while it is recorded, painted and framed; killed
// when the scope ends.
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

class StPoly {
public:
    // Starts recording at once when open is not 0.
    explicit StPoly(unsigned char open = 0);
    virtual ~StPoly();
    StPoly(const StPoly&) = delete;
    StPoly& operator=(const StPoly&) = delete;

    // Kills any polygon held and starts recording a new one; QuickDraw's error is thrown.
    virtual void Open();
    virtual void Close();
    virtual void PaintSelf();
    virtual void FrameSelf();
    virtual void Offset(short horizontal, short vertical);

    PolyHandle Get() const { return mPoly; }

private:
    PolyHandle mPoly = nullptr;
    bool mOpen = false;
};
