// Cropped pictures: the part of a picture a workbook shows in the picture's
// frame, kept in the picture itself (drawn enlarged under a clip), so that
// every drawing of it, at any zoom, in print or copied, shows that part.
#pragma once

#include "toolbox/MacTypes.h"

// The shares of a picture's width and height cut off at each side; a share
// below 0 adds that much empty room there.
struct SVPictureCrop {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool IsNone() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

/// Replaces the picture by a new one of the same frame that shows the crop's part of it stretched
/// over that frame. A crop that is none, leaves nothing to show or is no number, and a picture that
/// cannot be recorded anew, leave the picture as it was.
void CropPicture(PicHandle& ioPicture, const SVPictureCrop& inCrop);
