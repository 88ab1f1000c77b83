#include "app/SVFileKinds.h"

#include <algorithm>

namespace SVFileKinds {

namespace {

// The extension is looked for among the last 16 characters of the name.
constexpr SInt16 kMaxExtensionSearch = 15;

} // namespace

std::string ExtensionOf(const FSSpec& inFile)
{
    // The last '.' among the name's last 16 characters, not its first character.
    const SInt16 length = inFile.name[0];
    for (SInt16 j = 0; j <= std::min<SInt16>(length - 1, kMaxExtensionSearch); ++j) {
        const SInt16 position = SInt16(length - j);
        if (position < 2 || inFile.name[position] != '.')
            continue;
        std::string extension;
        for (SInt16 i = SInt16(position + 1); i <= length; ++i) {
            const UInt8 c = inFile.name[i];
            extension += char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
        return extension;
    }
    return {};
}

bool IsWebPageName(const FSSpec& inFile)
{
    const std::string extension = ExtensionOf(inFile);
    return extension == "html" || extension == "htm";
}

void ProposeColumnDelimiter(const FSSpec& inFile, SVDelimData& ioSettings)
{
    const std::string extension = ExtensionOf(inFile);
    if (extension == "csv")
        ioSettings.columnKind = kSVDelimiterComma;
    else if (extension == "tsv" || extension == "tab")
        ioSettings.columnKind = kSVDelimiterTab;
    else
        return;
    ioSettings.columnIndex = 0;
}

} // namespace SVFileKinds
