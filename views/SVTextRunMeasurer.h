// What the cell text layout asks of the run measurer and drawer: CTextLayout
// draws for real; tests give the layout a measurer of their own.
#pragma once

#include "foundation/Fix.h"

class SVTextRunMeasurer {
public:
    virtual ~SVTextRunMeasurer() = default;

    /// The number of characters (UTF-16 units, or bytes for 8-bit text).
    virtual UInt32 GetTextLen() const = 0;
    virtual UInt16 GetCharAt(UInt32 inPosition) const = 0;
    virtual UInt32 GetRunCount() const = 0;
    virtual UInt32 GetLenListItem(UInt32 inRun) const = 0;
    /// A run's font size in points; throws LException on a text engine error.
    virtual fix GetRunFontSize(UInt32 inRun) const = 0;

    /// The angle is 16.16 degrees; -90 turns the lines a quarter clockwise.
    virtual void SetRotation(long inAngle) = 0;
    virtual void SetSoftLineBreak(UInt32 inPosition) = 0;
    virtual void EndLine() = 0;
    /// Any output may be null; all are 16.16. The width is right - left.
    virtual void MeasureText(UInt32 inStart, UInt32 inLength, long* outLeft, long* outRight, long* outAscent,
                             long* outDescent) = 0;
    /// Draws the range; (inX, inY) is the origin of the line that holds it.
    virtual void DrawText(UInt32 inStart, UInt32 inLength, long inX, long inY) = 0;
};
