// What a file's name says of it: the extension that routing goes by, and the
// delimiters a delimited-text file's own extension names.
#pragma once

#include "app/CPreferences.h"
#include "toolbox/files/Files.h"

#include <string>

namespace SVFileKinds {

/// The name's extension in lower case: what follows its last '.' among its last 16 characters, a
/// '.' at the start not counting. Empty when there is none (or the name ends with the '.').
std::string ExtensionOf(const FSSpec& inFile);

/// Whether the name is a web page's: .html or .htm.
bool IsWebPageName(const FSSpec& inFile);

/// The column delimiter a text import starts from: the comma for .csv, the tab for .tsv and .tab,
/// else the settings' own, which are left as they are.
void ProposeColumnDelimiter(const FSSpec& inFile, SVDelimData& ioSettings);

} // namespace SVFileKinds
