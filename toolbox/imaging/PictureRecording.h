// Recording drawing into a new picture away from any window: a small world is
// current while the picture is open, and the caller's port comes back after.
#pragma once

#include "toolbox/quickdraw/QDPicture.h"

#include <functional>

/// Opens a 72-dpi picture framed by frame, clipped to it, runs draw (which answers noErr or why it
/// could not draw) and closes the picture. paramErr for an empty frame, memFullErr when memory runs
/// out; on any error no picture is made and outPicture is left as it was.
OSErr RecordPicture(const Rect& frame, const std::function<OSErr()>& draw, PicHandle& outPicture);
/// The same for an extended version 2 picture of the header's source rectangle and resolution.
OSErr RecordPicture(const OpenCPicParams& header, const std::function<OSErr()>& draw, PicHandle& outPicture);

/// A new picture framed by frame that shows the source picture drawn over it, recorded at up to the
/// source's own detail (a higher resolution when the source's frame is larger than frame).
OSErr RedrawPicture(PicHandle source, const Rect& frame, PicHandle& outPicture);
