/*
 * Clears the scrap, then stores one UTF-8 flavor, throwing at the first failure.
 */
#include "app/SVClipboard.h"

#include "framework/core/LException.h"
#include "toolbox/scrap/Scrap.h"

namespace SVClipboard {

void PutText(const void* inText, Size inLength)
{
    ThrowIfOSStatus_(ClearCurrentScrap());
    ScrapRef scrap = nullptr;
    // Fetched only after clearing, which makes older references invalid.
    ThrowIfOSStatus_(GetCurrentScrap(&scrap));
    ThrowIfOSStatus_(PutScrapFlavor(scrap, kScrapFlavorTypeUTF8, kScrapFlavorMaskNone, inLength, inText));
}

} // namespace SVClipboard
