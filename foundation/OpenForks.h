// What CFile and TFile share over the data fork and resource file they keep open.
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/resources/Resources.h"

/// Closes the data fork, then the resource file, zeroing each ref once it is closed; the first
/// error (the fork's, or the Resource Manager's) stops and is returned.
OSErr CloseOpenForks(SInt16& dataRef, SInt16& resourceRef);

/// The Resource Manager's error after a lookup that found nothing; resNotFound when it reports none.
OSErr ResourceNotFound();

/// Runs a resource lookup with loading off, so only the handle comes back, then turns loading on.
template <typename Lookup>
Handle LookUpWithoutLoading(Lookup&& lookup)
{
    SetResLoad(false);
    Handle found = lookup();
    SetResLoad(true);
    return found;
}
