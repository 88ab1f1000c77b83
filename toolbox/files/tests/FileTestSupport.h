// Small helpers for the File Manager tests.
#pragma once

#include "toolbox/files/AppleDouble.h"
#include "toolbox/BigEndian.h"
#include "toolbox/files/Files.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace filetest {

// A Str255 from C text (Mac Roman bytes as given).
struct PStr {
    explicit PStr(const std::string& text)
    {
        bytes[0] = UInt8(text.size());
        text.copy(reinterpret_cast<char*>(bytes + 1), text.size());
    }
    operator const unsigned char*() const { return bytes; }
    operator unsigned char*() { return bytes; }
    Str255 bytes = {};
};

inline std::string Text(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

inline long DirIDOf(const std::filesystem::path& folder)
{
    FSRef ref;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, nullptr) != noErr)
        return 0;
    FSCatalogInfo info;
    if (FSGetCatalogInfo(&ref, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr)
        return 0;
    return long(info.nodeID);
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<UInt8>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<UInt8> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of a sound companion, as the File Manager writes it, giving a file this type.
inline std::vector<UInt8> CompanionOfType(OSType type)
{
    AppleDouble companion;
    std::vector<UInt8> finder(AppleDouble::kFinderInfoSize, 0);
    PutBigU32(finder.data(), type);
    companion.Set(AppleDouble::kFinderInfo, finder);
    return companion.Serialize();
}

} // namespace filetest
