/*
 * Closes a file's open forks, a zero ref meaning not open, and reports failed resource lookups.
 */
#include "foundation/OpenForks.h"

#include "toolbox/files/Files.h"
#include "toolbox/resources/ResourceErrors.h"

OSErr CloseOpenForks(SInt16& dataRef, SInt16& resourceRef)
{
    if (dataRef != 0) {
        if (OSErr err = FSCloseFork(dataRef); err != noErr)
            return err;
        dataRef = 0;
    }
    if (resourceRef != 0) {
        CloseResFile(resourceRef);
        // CloseResFile returns no error itself.
        if (OSErr err = ResError(); err != noErr)
            return err;
        resourceRef = 0;
    }
    return noErr;
}

OSErr ResourceNotFound()
{
    // Call this before another Resource Manager call replaces the error.
    const OSErr err = ResError();
    return err != noErr ? err : resNotFound;
}
