#include "framework/ui/StColorPenState.h"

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
    PenNormal();
    RGBForeColor(&kBlack);
    RGBBackColor(&kWhite);
}

StTextState::StTextState()
{
    GetPort(&mPort);
    if (!mPort)
        return;
    mFont = mPort->txFont;
    mSize = mPort->txSize;
    mFace = mPort->txFace;
    mMode = mPort->txMode;
}

StTextState::~StTextState()
{
    if (!mPort)
        return;
    mPort->txFont = mFont;
    mPort->txSize = mSize;
    mPort->txFace = mFace;
    mPort->txMode = mMode;
}
