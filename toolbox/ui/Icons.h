// Icon families: 32 x 32 colour icons with an 8-bit mask, kept as 'icns'
// resources in the icon family layout (a header, then tagged elements) and
// plotted into the current port through QuickDraw.
//
// 'icns' resource: 'icns', total length (u32), then elements: type (u32),
// length with its 8-byte header (u32), data. Read here: 'il32' (the 32 x 32
// red, green and blue planes one after the other, each run-length packed:
// a byte n < 0x80 is followed by n + 1 literal bytes, a byte n >= 0x80 by
// one byte repeated n - 125 times) and 'l8mk' (1024 mask bytes, 0
// transparent to 255 opaque). Without 'l8mk' the icon is opaque.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>
#include <vector>

typedef SInt16 IconAlignmentType;
typedef SInt16 IconTransformType;

constexpr IconAlignmentType kAlignNone = 0;
constexpr IconTransformType kTransformNone = 0;
constexpr IconTransformType kTransformSelected = 0x4000;

constexpr ResType kIconFamilyType = 'icns';
constexpr OSErr noSuchIconErr = -2582;
constexpr OSErr noIconDataAvailableErr = -2583;

/// Plots the icon family of the ID into the rectangle of the current port (scaled to it when it
/// is not 32 x 32), blended through its mask; kTransformSelected draws it darkened. noSuchIconErr
/// when there is no such resource, noIconDataAvailableErr when it holds no readable 32 x 32 icon.
OSErr PlotIconID(const Rect* theRect, IconAlignmentType align, IconTransformType transform, SInt16 theResID);

namespace grix::ui {

constexpr int kIconSize = 32;

/// One icon's pixels, row by row: 0xAARRGGBB.
struct IconPixels {
    std::vector<UInt32> argb;
};

/// The 32 x 32 icon of an icon family's data; false when the data holds none, or a damaged one
/// (an element running past the data, a plane packing into more or fewer than 1024 bytes).
bool DecodeIconFamily(const UInt8* inData, size_t inSize, IconPixels& outIcon);

} // namespace grix::ui
