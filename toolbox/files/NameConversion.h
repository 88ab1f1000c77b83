// File names between the API's encodings and UTF-8 on disk.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>

struct HFSUniStr255;

namespace FileNames {

/// Mac Roman bytes to a UTF-8 disk name ('/' becomes ':'); false when not convertible.
bool MacRomanToDisk(const unsigned char* text, size_t length, std::string& diskName);
/// UTF-8 disk name to Mac Roman ( ':' becomes '/'); false when a character has no Mac Roman form.
bool DiskToMacRoman(const std::string& diskName, std::string& macName);
/// UTF-16 units to a UTF-8 disk name; false when not convertible.
bool UnicodeToDisk(const UniChar* units, size_t count, std::string& diskName);
/// UTF-8 disk name to HFSUniStr255; false when invalid or longer than 255 units.
bool DiskToUnicode(const std::string& diskName, HFSUniStr255& name);

} // namespace FileNames
