// Core Foundation file URLs: a path in the file system.
#pragma once

#include "toolbox/bundles/CFBase.h"
#include "toolbox/files/Files.h"

typedef const struct OpaqueCFURL* CFURLRef;

/// New file URL for a path of the given byte length (no terminator needed);
/// null for a null or empty path or one holding a NUL byte. Folders and files alike.
CFURLRef CFURLCreateFromFileSystemRepresentation(
    CFAllocatorRef allocator, const UInt8* path, CFIndex length, Boolean isDirectory);
/// New file URL for an existing file or folder; null when the reference names nothing.
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* fsRef);

// The URL's path, for the toolbox's own use; empty for null.
const char* CFURLPath(CFURLRef url);
