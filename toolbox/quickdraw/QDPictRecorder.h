// Recording of drawing calls into the port's open picture as PICT v2 opcodes.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <vector>

struct QDPlacedText;

enum class QDVerb : UInt8 { Frame = 0, Paint = 1, Erase = 2, Invert = 3, Fill = 4 };

// The geometry of one shape call, as the opcode families of PICT carry it.
struct QDShapeRecord {
    enum class Kind : UInt8 { Rect, RRect, Oval, Arc, Poly, Rgn } kind;
    Rect rect;
    Point ovalSize;   // RRect (width in h, height in v)
    SInt16 startAngle; // Arc
    SInt16 arcAngle;   // Arc
    PolyHandle poly;
    RgnHandle rgn;
};

void QDRecordLine(CGrafPtr port, Point from, Point to);
void QDRecordShape(CGrafPtr port, QDVerb verb, const QDShapeRecord& shape, const Pattern* fillPat);
void QDRecordOrigin(CGrafPtr port, SInt16 dh, SInt16 dv);
/// Records at most 255 bytes of text drawn at location (its baseline start) with the port's
/// text settings and colours.
void QDRecordText(CGrafPtr port, Point location, const UInt8* text, SInt16 count);
/// Records Unicode text placed character by character as its comment, with the port's clip and
/// colours before it.
void QDRecordPlacedText(CGrafPtr port, const QDPlacedText& text);
/// Records pixels as a (Pack/Direct)Bits(Rect/Rgn) opcode.
void QDRecordBits(CGrafPtr port, const BitMap* src, const Rect& srcRect, const Rect& dstRect, SInt16 mode,
                  RgnHandle maskRgn);
/// Drops a picture being recorded on a port that goes away.
void QDAbandonRecording(CGrafPtr port);
