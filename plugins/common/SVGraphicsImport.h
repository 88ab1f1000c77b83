// Picture bytes to a QuickDraw picture through the platform's graphics importer.
#pragma once

#include "toolbox/MacTypes.h"

/// The picture of the image bytes in the handle, whose file type ('JPEG', 'PNGf', 'PICT', ...)
/// names the importer (the bytes' own signature wins when they say otherwise), framed by
/// destination or by the image's own size when destination is null. Null when no importer
/// reads them or any step fails; never throws. The picture is the caller's; the bytes stay
/// the caller's and are not changed.
PicHandle ConvertPictureWithQT(Handle inBytes, OSType inFileType, const Rect* inDestination);
