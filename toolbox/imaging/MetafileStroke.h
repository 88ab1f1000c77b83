// Lines drawn with a metafile's pen: its width centred on them, as Windows draws a pen, and
// dashed pens in dashes of the picture's natural size.
#pragma once

#include "toolbox/imaging/MetafileWork.h"
#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>
#include <vector>

enum class PenDash : UInt8 { Solid, Dash, Dot, DashDot, DashDotDot };

struct MetafilePen {
    RGBColor color{0, 0, 0};
    SInt32 width = 1; // the picture's units; 0 and 1 both draw one unit
    PenDash dash = PenDash::Solid;
    bool inUse = true;
    bool insideFrame = false; // frames of shapes lie inside their box
};

class MetafileStroke {
public:
    /// pixel: the picture's units in one pixel of its natural size, the unit of dashes; widest:
    /// the widest pen drawn (wider pens are drawn that wide); work: the playback's, which lines
    /// count into.
    MetafileStroke(double pixel, SInt32 widest, MetafileWork& work) : mPixel(pixel), mWidest(widest), mWork(work) {}

    /// The pen's width as drawn: at least one unit; a dashed pen is one unit wide, as Windows
    /// draws dashed pens of any width solid and wide ones solid.
    SInt16 Width(const MetafilePen& pen) const;
    /// Makes the port's pen the pen's colour and width, solid.
    void Apply(const MetafilePen& pen) const;
    /// Draws lines through the points, and back to the first when closed, unless the pen is not in
    /// use: a closed solid outline as one polygon frame. A polygon of more points than the picture
    /// holds is cut. Each dash and gap counts as a unit of the playback's work; once the work asks
    /// for plain lines, lines are one unit wide and solid.
    void Lines(const MetafilePen& pen, const std::vector<Point>& points, bool closed);
    /// Where a shape's frame is drawn for its box: the pen centred on the line a one-unit frame
    /// takes, or inside the box for an inside-frame pen.
    Rect FrameBox(const MetafilePen& pen, const Rect& box) const;

private:
    void ApplyWidth(const MetafilePen& pen, SInt16 width) const;
    void Solid(SInt16 width, const std::vector<Point>& points, bool closed);
    void Dashed(const MetafilePen& pen, const std::vector<Point>& points, bool closed);

    double mPixel;
    SInt32 mWidest;
    MetafileWork& mWork;
};
