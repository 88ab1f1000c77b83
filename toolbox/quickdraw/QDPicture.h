// Pictures: recording drawing as PICT version 2 data, and playing PICT 1 and 2.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

struct OpenCPicParams {
    Rect srcRect;
    Fixed hRes;
    Fixed vRes;
    SInt16 version; // -2
    SInt16 reserved1;
    SInt32 reserved2;
};

/// Starts recording the current port's drawing into a new extended version 2 picture at the
/// resolution; drawing is recorded instead of shown until ClosePicture. Null without a port or memory.
PicHandle OpenCPicture(const OpenCPicParams* newHeader);
/// OpenCPicture at 72 dpi over picFrame.
PicHandle OpenPicture(const Rect* picFrame);
/// Ends recording; the picture handle then holds the complete PICT data.
void ClosePicture();
/// Frees the picture.
void KillPicture(PicHandle myPicture);
/// Plays a PICT version 1 or 2 picture (recorded, read from a file after its 512-byte header, or from
/// a workbook) scaled into dstRect of the current port. A damaged or truncated picture stops at the
/// bad opcode (QDError pictureDataErr); the port's pen, colours, patterns and clip are restored.
void DrawPicture(PicHandle myPicture, const Rect* dstRect);
/// The picture's frame (picFrame); (0,0,0,0) for a handle too short to hold one.
Rect* QDGetPictureBounds(PicHandle picH, Rect* outRect);
/// Records a picture comment into the open picture (short without data, long with it).
void PicComment(short kind, short dataSize, Handle dataHandle);
