// Core Foundation file URLs: a path in the file system.
#pragma once

#include "toolbox/bundles/CFBase.h"

typedef const struct OpaqueCFURL* CFURLRef;

/// New file URL for a path of the given byte length (no terminator needed);
/// null for a null or empty path or one holding a NUL byte.
CFURLRef CFURLCreateFromFileSystemRepresentation(
    CFAllocatorRef allocator, const UInt8* path, CFIndex length, Boolean isDirectory);
/// Copies the URL's path with a terminator; false when it does not fit.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer, CFIndex maxBufLen);
/// True when the URL was made as a folder's.
Boolean CFURLHasDirectoryPath(CFURLRef url);

// The URL's path, for the toolbox's own use; empty for null.
const char* CFURLPath(CFURLRef url);
