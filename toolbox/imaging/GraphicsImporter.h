// The graphics importer: image bytes of a known kind to a QuickDraw picture.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>

enum class ImageFormat { Unknown, JPEG, PNG, PICT, WMF, EMF, GIF, BMP, DIB, TIFF };

/// The format of the bytes: by their signature first; PICT (which has none) by the file type
/// ('PICT') or the name's suffix (.pict, .pct) and a valid picture header, and a bitmap without
/// its file header (DIB) by the file type 'DIB '. fileType 0 or '????' and a null name say nothing.
ImageFormat GuessImageFormat(const UInt8* data, size_t size, OSType fileType, const char* fileName);

/// Turns the bytes into a new picture owned by the caller: JPEG, PNG, GIF, TIFF and BMP images
/// (and bitmaps without their file header) are decoded and recorded at 72 dpi; PICT data (with or
/// without the 512-byte file header) is copied; Windows metafiles, 16-bit and enhanced, are
/// played. An image is read as what its bytes are, whatever the file type says. The picture is
/// framed by frame, or by the image's natural rectangle (top-left at 0, 0) when frame is null;
/// outNatural (may be null) gets the natural rectangle. cantFindHandler when the kind is unknown,
/// codecBadDataErr, codecImageBufErr or memFullErr from the decoders, memFullErr past the picture
/// budget (GIF and TIFF images whose decoding would take more than is left of it are not
/// decoded). The bytes are not changed.
OSErr ImportPicture(const UInt8* data, size_t size, OSType fileType, const char* fileName, const Rect* frame,
                    PicHandle* outPicture, Rect* outNatural);

/// While a budget is set, the pictures ImportPicture makes take their size from it, and one that
/// would take more than is left is not made (memFullErr): a run that reads a workbook of many
/// large images keeps the first ones, not the machine's memory. StartPictureBudget sets a budget of
/// bytes (replacing one that was set); EndPictureBudget removes it.
void StartPictureBudget(size_t bytes);
void EndPictureBudget();

/// Where the picture data starts in PICT bytes: 0, or 512 after a file header; -1 when neither
/// offset holds a version 1 or 2 picture header.
long PictDataOffset(const UInt8* data, size_t size);
