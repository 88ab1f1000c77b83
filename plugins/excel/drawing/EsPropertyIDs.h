// The shape properties the drawing layer reads (MS-ODRAW 2.3), by id.
#pragma once

#include "toolbox/MacTypes.h"

namespace EsProp {
// 45 degrees is stored as 45 * 65536 = 2949120.
constexpr UInt16 kRotation = 4;            // 16.16 degrees
// A point is 12700 EMU, so a margin of 91440 is 7.2 points.
constexpr UInt16 kTextLeft = 129;          // text-box margins, EMU
constexpr UInt16 kTextTop = 130;
constexpr UInt16 kTextRight = 131;
constexpr UInt16 kTextBottom = 132;
// The flag ids here each end a block of 64: 191 is 3 * 64 - 1, and 255, 447, 511 and 575 follow
// the same rule.
constexpr UInt16 kTextFlags = 191;
constexpr UInt16 kGeoText = 192;           // WordArt text, complex, UTF-16
constexpr UInt16 kGeoTextSize = 195;       // 16.16 points
constexpr UInt16 kGeoTextFont = 197;       // complex, UTF-16
constexpr UInt16 kGeoTextFlags = 255;
// A value of 0x8000 cuts off half of the side.
constexpr UInt16 kCropFromTop = 256;       // 16.16 shares of the picture's height or width
constexpr UInt16 kCropFromBottom = 257;
constexpr UInt16 kCropFromLeft = 258;
constexpr UInt16 kCropFromRight = 259;
// Compare with Id(), not with the raw pid: with the blip bit set, the pid is 0x4104, which masks
// to 260.
constexpr UInt16 kPicture = 260;           // blip id
constexpr UInt16 kGeoLeft = 320;
constexpr UInt16 kGeoTop = 321;
constexpr UInt16 kGeoRight = 322;
constexpr UInt16 kGeoBottom = 323;
// As for each complex entry, op gives the length of the data block and not a value.
constexpr UInt16 kVertices = 325;          // complex array
constexpr UInt16 kSegments = 326;          // complex array
// Adjust value n has the id 327 + n - 1, so the eighth is 334.
constexpr UInt16 kAdjustValue = 327;       // to 334, adjust values 1 to 8
constexpr UInt16 kFillColor = 385;
constexpr UInt16 kFillFlags = 447;
constexpr UInt16 kLineColor = 448;
// 9525 EMU is 0.75 point, or 7.5 in the tenths of a point that shapes are drawn in.
constexpr UInt16 kLineWidth = 459;         // EMU
constexpr UInt16 kLineCompound = 461;
constexpr UInt16 kLineDashing = 462;
constexpr UInt16 kLineStartArrowhead = 464;
constexpr UInt16 kLineEndArrowhead = 465;
constexpr UInt16 kLineStartArrowWidth = 466;
constexpr UInt16 kLineStartArrowLength = 467;
constexpr UInt16 kLineEndArrowWidth = 468;
constexpr UInt16 kLineEndArrowLength = 469;
constexpr UInt16 kLineEndCap = 471;
constexpr UInt16 kLineFlags = 511;
constexpr UInt16 kShadowType = 512;
constexpr UInt16 kShadowColor = 513;
constexpr UInt16 kShadowHighlight = 514;
constexpr UInt16 kShadowOffsetX = 517;
constexpr UInt16 kShadowOffsetY = 518;
constexpr UInt16 kShadowSecondOffsetX = 519;
constexpr UInt16 kShadowSecondOffsetY = 520;
constexpr UInt16 kShadowScaleXToX = 521;
constexpr UInt16 kShadowScaleYToX = 522;
constexpr UInt16 kShadowScaleXToY = 523;
constexpr UInt16 kShadowScaleYToY = 524;
constexpr UInt16 kShadowPerspectiveX = 525;
constexpr UInt16 kShadowPerspectiveY = 526;
constexpr UInt16 kShadowOriginX = 528;
constexpr UInt16 kShadowOriginY = 529;
constexpr UInt16 kShadowFlags = 575;
} // namespace EsProp
