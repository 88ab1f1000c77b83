// Enhanced (32-bit) Windows metafiles played into QuickDraw pictures.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>

/// True when the bytes start with an enhanced metafile's header record.
bool IsEnhancedMetafile(const UInt8* data, size_t size);

/// Plays the metafile into a new picture framed by its bounds (in device units, scaled down to
/// fit 16-bit coordinates). outNatural (may be null) gets the size it is meant to show at, in
/// points, from its frame in hundredths of a millimetre. Lines, shapes, polygons, curves, text
/// (in Helvetica, as Mac Roman) and bitmaps are drawn; clipping, raster operations and the
/// records inside comments are not. Playback stops at the end record and at a record whose size
/// runs past the data. codecBadDataErr for a damaged header; the bytes are not changed.
OSErr PlayEnhancedMetafile(const UInt8* data, size_t size, PicHandle& outPicture, Rect* outNatural);
