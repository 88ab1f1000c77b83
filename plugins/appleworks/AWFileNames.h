// Names of what the AppleWorks exporter makes beside the chosen file: a folder
// named after that file and one document per sheet named after the sheet. They
// are UTF-16, as the File Manager's Unicode calls take them, and bounded by
// what the disk takes (kFSMaxNewNameBytes of UTF-8).
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <string_view>

namespace AWFileNames {

/// A sheet's name made a file name: path separators, control characters and halves of
/// characters become '-', leading dots '_'; cut to fit; "Untitled" for an empty name.
std::u16string SafeName(std::u16string_view name);
/// The folder of the documents: the chosen file's whole name and "[from Excel]".
std::u16string FolderName(std::u16string_view chosen);
/// The UTF-8 length of a name, in bytes, as the disk counts it.
size_t DiskLength(std::u16string_view name);
/// How many characters the chosen name must lose, from the end of its part before an extension
/// (".cwk"), for its folder's name to take at most maxBytes; 0 when it fits already. A character
/// counts with the combining marks that follow it.
size_t CharactersOver(std::u16string_view chosen, size_t maxBytes);
/// The index-th name to try for a name already taken: the name cut to leave room for the index's
/// digits, then the digits ("Data1"); index 0 is the name itself, cut to fit.
std::u16string Numbered(std::u16string_view name, UInt32 index);
/// The longest start of a name, in whole characters, whose UTF-8 takes at most maxBytes; a
/// character keeps the combining marks that follow it, or goes with them.
std::u16string_view Cut(std::u16string_view name, size_t maxBytes);

} // namespace AWFileNames
