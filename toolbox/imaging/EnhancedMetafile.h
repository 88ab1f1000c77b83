// Enhanced (32-bit) Windows metafiles played into QuickDraw pictures.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>

/// Finds the installed family for a font a metafile names: its face name in Mac Roman, its
/// character set and its pitch-and-family byte (the kind in the high half: 1 roman, 2 swiss, 3
/// modern, 4 script, 5 decorative); 0 when it finds none.
using MetafileFontMatcher = SInt16 (*)(const char* faceName, UInt8 charSet, UInt8 pitchAndFamily);

/// The font matching the players use (null: none). Without it, or when it finds none, a font is
/// the installed family of its name, else Times, Courier or Helvetica by its kind.
void SetMetafileFontMatcher(MetafileFontMatcher matcher);

/// True when the bytes start with an enhanced metafile's header record.
bool IsEnhancedMetafile(const UInt8* data, size_t size);

/// Plays the metafile into a new picture framed by its bounds (in device units, scaled down to
/// fit 16-bit coordinates). outNatural (may be null) gets the size it is meant to show at, in
/// points, from its frame in hundredths of a millimetre. Lines, shapes, polygons, curves, paths
/// (filled and stroked), bitmaps, brush blits and text are drawn: text from its Unicode in the
/// matched family, each character where the record's spacing puts it (text given as glyph
/// indexes is not drawn). Clipping other than clipped text, other raster operations and the
/// records inside comments are not played. Playback stops at the end record and at a record whose
/// size runs past the data. codecBadDataErr for a damaged header; the bytes are not changed.
OSErr PlayEnhancedMetafile(const UInt8* data, size_t size, PicHandle& outPicture, Rect* outNatural);
