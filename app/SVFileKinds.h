// What a file's name says of it: the extension that routing goes by, the
// column delimiter a delimited-text file's first rows or its extension name,
// and whether it carries a Mac file type.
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

/// The column delimiter a text import or export starts from. Among those that split the file's
/// first rows alike (inFileColumns, the importer's kSVFileColumn... bits; 0 for a file not read):
/// the one the name gives when it is one of them, else the tab, the semicolon, then the comma (the
/// rarer in ordinary text, the surer the sign). None does: the comma for .csv, the tab for .tsv
/// and .tab, else the settings' own, which are left as they are. The semicolon is a custom delimiter: it joins the custom
/// column delimiters when they do not hold it yet.
void ProposeColumnDelimiter(const FSSpec& inFile, UInt8 inFileColumns, SVDelimData& ioSettings,
                            TArray<Handle>& ioCustomColumns);

/// Whether the file has a Mac file type (a companion with Finder information).
bool HasMacFileType(const FSSpec& inFile);

} // namespace SVFileKinds
