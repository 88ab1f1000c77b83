/*
 * Wraps a path in a reference-counted object. Both creators end in the same copy of the path's
 * bytes, which is not checked against the disk there, and CFURLPath lends that copy back.
 */
#include "toolbox/bundles/CFURL.h"

#include "toolbox/bundles/CFObject.h"

#include <cstring>
#include <new>
#include <string>

struct OpaqueCFURL final : CFObject {
    explicit OpaqueCFURL(std::string path) : mPath(std::move(path)) {}
    std::string mPath;
};

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* path, CFIndex length, Boolean)
{
    if (!path || length <= 0)
        return nullptr;
    std::string text(reinterpret_cast<const char*>(path), size_t(length));
    // The path is read back as a C string, which an inner NUL would cut short.
    if (text.find('\0') != std::string::npos)
        return nullptr;
    return new (std::nothrow) OpaqueCFURL(std::move(text));
}

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* fsRef)
{
    if (!fsRef)
        return nullptr;
    // Linux paths reach 4096 bytes.
    UInt8 path[4096];
    if (FSRefMakePath(fsRef, path, sizeof path) != noErr)
        return nullptr;
    return CFURLCreateFromFileSystemRepresentation(
        allocator, path, CFIndex(std::strlen(reinterpret_cast<const char*>(path))), false);
}

const char* CFURLPath(CFURLRef url)
{
    // The pointer is valid only while the URL object lives.
    return url ? url->mPath.c_str() : "";
}
