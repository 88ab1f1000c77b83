/*
 * Records a filled box, its frame and both diagonals as QuickDraw commands between OpenCPicture
 * and ClosePicture, with a small offscreen world as the drawing target, and returns the recorded
 * picture.
 */
#include "plugins/xlsx/drawing/PlaceholderPicture.h"

#include "foundation/TOffScreen.h"
#include "framework/core/LException.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/QDShapes.h"

PicHandle GetPlaceHolder(const Rect& frame)
{
    constexpr RGBColor kFill = {0xEFFF, 0xEFFF, 0xEFFF};
    constexpr RGBColor kLines = {0xAFFF, 0xAFFF, 0xAFFF};
    try {
        // Drawing is recorded, not shown: a small world serves every frame size.
        const Rect scratch = {0, 0, 8, 8};
        TOffScreen world(&scratch);
        OpenCPicParams header {};
        header.srcRect = frame;
        header.hRes = 72 << 16;
        header.vRes = 72 << 16;
        header.version = -2;
        PicHandle picture = OpenCPicture(&header);
        if (!picture)
            return nullptr;
        RGBForeColor(&kFill);
        PaintRect(&frame);
        RGBForeColor(&kLines);
        PenSize(2, 2);
        // The pen draws below and to the right of its position, so a 2-pixel pen must stop 2 short
        // of the edge: in a frame 100 wide, the right-hand line at 98 covers pixels 98 and 99.
        const short right = short(frame.right - 2);
        const short bottom = short(frame.bottom - 2);
        MoveTo(frame.left, frame.top);
        LineTo(right, frame.top);
        LineTo(right, bottom);
        LineTo(frame.left, bottom);
        LineTo(frame.left, frame.top);
        LineTo(right, bottom);
        MoveTo(right, frame.top);
        LineTo(frame.left, bottom);
        ClosePicture();
        return picture;
    } catch (const LException&) {
        return nullptr;
    }
}
