/*
 * Scope guard for one port's drawing state. The destructor acts only if the port recorded at
 * construction is current again, because the calls here work on the current port.
 */
#include "framework/core/StColorPenState.h"

#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

} // namespace

StColorPenState::StColorPenState()
{
    GetPort(&mPort);
    if (!mPort)
        return;
    GetPenState(&mPen);
    GetForeColor(&mFore);
    GetBackColor(&mBack);
}

StColorPenState::~StColorPenState()
{
    // Another port's state is not this scope's to change.
    GrafPtr current = nullptr;
    GetPort(&current);
    if (!mPort || current != mPort)
        return;
    SetPenState(&mPen);
    RGBForeColor(&mFore);
    RGBBackColor(&mBack);
}

void StColorPenState::Normalize()
{
    // PenNormal leaves the colours alone, so they are set separately.
    PenNormal();
    RGBForeColor(&kBlack);
    RGBBackColor(&kWhite);
}
