/*
 * Passes records to host callbacks and, as a separate step, turns an error left in a record into
 * an exception.
 */
#include "plugins/common/SVPluginGuard.h"

SVParamBlock* gParamBlock = nullptr;

void SVCallSlot(int slot, SVFCallbackData& ioData)
{
    if (!gParamBlock || slot < 0 || slot >= kSVCallbackSlots)
        return;
    if (SVCallbackProc proc = gParamBlock->callbacks[slot])
        proc(&ioData);
}

void SVThrowIfCallbackError(const SVFCallbackData& data)
{
    if (data.error != noErr)
        Throw_(data.error);
}
