#include "toolbox/bundles/CFURL.h"

#include "toolbox/bundles/CFObject.h"

#include <cstring>
#include <new>
#include <string>

struct OpaqueCFURL final : CFObject {
    OpaqueCFURL(std::string path, bool isDirectory) : mPath(std::move(path)), mIsDirectory(isDirectory) {}
    std::string mPath;
    bool mIsDirectory;
};

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* path, CFIndex length, Boolean isDirectory)
{
    if (!path || length <= 0)
        return nullptr;
    std::string text(reinterpret_cast<const char*>(path), size_t(length));
    if (text.find('\0') != std::string::npos)
        return nullptr;
    return new (std::nothrow) OpaqueCFURL(std::move(text), isDirectory != 0);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen)
{
    if (!url || !buffer || maxBufLen <= 0 || CFIndex(url->mPath.size()) >= maxBufLen)
        return false;
    std::memcpy(buffer, url->mPath.c_str(), url->mPath.size() + 1);
    return true;
}

Boolean CFURLHasDirectoryPath(CFURLRef url)
{
    return url && url->mIsDirectory;
}

const char* CFURLPath(CFURLRef url)
{
    return url ? url->mPath.c_str() : "";
}
