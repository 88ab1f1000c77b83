// A private offscreen world, current for as long as the object lives, so that
// drawing (recording pictures, redrawing them) reaches no window.
#pragma once

#include "foundation/TBase.h"
#include "toolbox/quickdraw/QDTypes.h"

class TOffScreen : public TBase {
public:
    // A world the size of bounds with its top-left at (0, 0), or of the main screen for null.
    // Throws LException with the error when the world cannot be made; the current port is then unchanged.
    explicit TOffScreen(const Rect* bounds = nullptr);
    // Makes the port and device current at construction current again, and disposes of the world.
    ~TOffScreen() override;

    TOffScreen(const TOffScreen&) = delete;
    TOffScreen& operator=(const TOffScreen&) = delete;

    GWorldPtr GetWorld() const { return mWorld; }
    PixMapHandle GetPixMap() const { return mPixMap; }

private:
    PixMapHandle mPixMap = nullptr;
    GWorldPtr mWorld = nullptr;
    GDHandle mSavedDevice = nullptr;
    CGrafPtr mSavedPort = nullptr;
};
