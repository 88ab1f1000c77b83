// 16-bit Windows metafiles played into QuickDraw pictures.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>

/// True when the bytes start with a placeable header or a metafile header (in memory or on disk).
bool IsWindowsMetafile(const UInt8* data, size_t size);

/// Plays the metafile (with or without its placeable header) into a new picture framed by its
/// window, in its logical units. outNatural (may be null) gets the size the metafile is meant to
/// show at, top-left at 0,0: from the placeable header's bounds and units per inch, else the
/// window's extent. Playback stops at the end record, at a record whose size is 0 or runs past the
/// data, and when memory runs out (the picture keeps what was drawn). codecBadDataErr when the
/// headers are damaged or no window is known (or it lies wholly past 16-bit coordinates); the
/// bytes are not changed.
OSErr PlayWindowsMetafile(const UInt8* data, size_t size, PicHandle& outPicture, Rect* outNatural);
