// The clipboard as the framework's classes use it: one flavor put or read at a time.
#pragma once

#include "toolbox/scrap/Scrap.h"

namespace UScrap {

/// Puts the data as the flavor, emptying the clipboard first when asked. Returns the Scrap
/// Manager's error.
OSStatus SetData(ScrapFlavorType inType, const void* inData, SInt32 inByteCount, Boolean inClearFirst = true);
/// The flavor's data in a new handle (the caller disposes it); null when the clipboard lacks it.
Handle GetData(ScrapFlavorType inType);

} // namespace UScrap
