// What a file's name says of it: the extension that routing goes by.
#pragma once

#include "toolbox/files/Files.h"

#include <string>

namespace SVFileKinds {

/// The name's extension in lower case: what follows its last '.' among its last 16 characters, a
/// '.' at the start not counting. Empty when there is none (or the name ends with the '.').
std::string ExtensionOf(const FSSpec& inFile);

/// Whether the name is a web page's: .html or .htm.
bool IsWebPageName(const FSSpec& inFile);

} // namespace SVFileKinds
