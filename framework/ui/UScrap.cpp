/*
 * Writes a flavor to the current scrap or copies one out into a new handle, reporting failure by a
 * status or null.
 */
#include "framework/ui/UScrap.h"

#include "toolbox/memory/MacMemory.h"

OSStatus UScrap::SetData(ScrapFlavorType inType, const void* inData, SInt32 inByteCount, Boolean inClearFirst)
{
    if (inClearFirst) {
        if (OSStatus err = ClearCurrentScrap(); err != noErr)
            return err;
    }
    // Fetched only after the clearing, which makes earlier scrap references invalid.
    ScrapRef scrap = nullptr;
    if (OSStatus err = GetCurrentScrap(&scrap); err != noErr)
        return err;
    return PutScrapFlavor(scrap, inType, kScrapFlavorMaskNone, inByteCount, inData);
}

Handle UScrap::GetData(ScrapFlavorType inType)
{
    ScrapRef scrap = nullptr;
    Size size = 0;
    if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, inType, &size) != noErr)
        return nullptr;
    Handle data = NewHandle(size);
    if (!data)
        return nullptr;
    // The call gets the bare pointer, so the block must not move meanwhile.
    HLock(data);
    const OSStatus err = GetScrapFlavorData(scrap, inType, &size, *data);
    HUnlock(data);
    if (err != noErr) {
        DisposeHandle(data);
        return nullptr;
    }
    return data;
}
