/*
 * Raises the error for damaged files and allocates cleared handles, throwing when that fails.
 */
#include "plugins/appleworks/document/CWBytes.h"

#include "framework/core/LException.h"

namespace CWBytes {

void Damaged()
{
    Throw_(kErrNotReadable);
}

Handle NewCleared(size_t size)
{
    Handle h = NewHandleClear(Size(size));
    if (!h)
        Throw_(err_NilPointer);
    return h;
}

} // namespace CWBytes
