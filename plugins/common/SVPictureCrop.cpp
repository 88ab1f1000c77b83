#include "plugins/common/SVPictureCrop.h"

#include "toolbox/imaging/PictureRecording.h"
#include "toolbox/math/FixMath.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>

namespace {

// A crop that enlarges its part is recorded finer, up to this many times 72 dpi, so the part keeps
// the detail it had; coordinates stay within this reach of 16 bits.
constexpr double kMostDetail = 16;
constexpr double kReach = 32000;

SInt16 Coordinate(double value)
{
    return SInt16(std::lround(std::clamp(value, -kReach, kReach)));
}

} // namespace

void CropPicture(PicHandle& ioPicture, const SVPictureCrop& inCrop)
{
    if (!ioPicture || !*ioPicture || inCrop.IsNone())
        return;
    const double shownWidth = 1 - inCrop.left - inCrop.right;
    const double shownHeight = 1 - inCrop.top - inCrop.bottom;
    if (!(shownWidth > 0 && shownHeight > 0 && std::isfinite(shownWidth) && std::isfinite(shownHeight)))
        return; // nothing left to show, or no number: damage, the whole picture stays
    Rect frame;
    QDGetPictureBounds(ioPicture, &frame);
    const double width = double(frame.right) - frame.left;
    const double height = double(frame.bottom) - frame.top;
    if (width <= 0 || height <= 0)
        return;
    // Where the whole picture goes for its shown part to cover the frame; the frame clips the rest.
    const double scaleX = 1 / shownWidth;
    const double scaleY = 1 / shownHeight;
    const double left = frame.left - inCrop.left * width * scaleX;
    const double top = frame.top - inCrop.top * height * scaleY;
    const double right = left + width * scaleX;
    const double bottom = top + height * scaleY;
    const double reach = std::max({std::abs(left), std::abs(top), std::abs(right), std::abs(bottom),
        std::abs(double(frame.left)), std::abs(double(frame.top)), std::abs(double(frame.right)),
        std::abs(double(frame.bottom)), 1.0});
    const double detail = std::min(std::clamp(std::max(scaleX, scaleY), 1.0, kMostDetail), kReach / reach);
    const auto at = [detail](double value) { return Coordinate(value * detail); };
    const Rect recorded {at(frame.top), at(frame.left), at(frame.bottom), at(frame.right)};
    const Rect whole {at(top), at(left), at(bottom), at(right)};
    if (EmptyRect(&recorded) || EmptyRect(&whole))
        return;
    const OpenCPicParams header {recorded, X2Fix(72 * detail), X2Fix(72 * detail), -2, 0, 0};
    PicHandle cropped = nullptr;
    const OSErr err = RecordPicture(
        header,
        [&] {
            DrawPicture(ioPicture, &whole);
            return noErr;
        },
        cropped);
    if (err != noErr)
        return;
    KillPicture(ioPicture);
    ioPicture = cropped;
}
