/*
 * Keeps QuickDraw's polygon recording and the disposal of its handle in step: what is drawn
 * between Open and Close goes into the polygon, and only after Close can it be moved, painted or
 * framed.
 */
#include "plugins/excel/drawing/StPoly.h"

#include "framework/core/LException.h"

StPoly::StPoly(unsigned char open)
{
    if (open)
        Open();
}

StPoly::~StPoly()
{
    if (mPoly) {
        Close();
        KillPoly(mPoly);
    }
}

void StPoly::Open()
{
    if (mPoly) {
        Close();
        KillPoly(mPoly);
        mPoly = nullptr;
    }
    mPoly = OpenPoly();
    // A failure leaves mPoly null and mOpen false, so the destructor has nothing to do.
    if (const OSErr err = QDError(); err != noErr || !mPoly) {
        if (mPoly)
            KillPoly(mPoly);
        mPoly = nullptr;
        Throw_(err != noErr ? err : err_NilPointer);
    }
    mOpen = true;
}

void StPoly::Close()
{
    if (mOpen) {
        ClosePoly();
        mOpen = false;
    }
}

void StPoly::PaintSelf()
{
    if (mPoly)
        PaintPoly(mPoly);
}

void StPoly::FrameSelf()
{
    if (mPoly)
        FramePoly(mPoly);
}

void StPoly::Offset(short horizontal, short vertical)
{
    if (mPoly)
        OffsetPoly(mPoly, horizontal, vertical);
}
