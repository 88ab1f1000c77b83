/*
 * Guesses how a file should be treated from its name and Finder information. The lower-case
 * extension found in the name serves both the web page test and the proposal of a column
 * delimiter, which weighs it against the delimiters seen in the file's first rows. The outcome
 * goes into the caller's settings, and a semicolon may lengthen the caller's list of custom
 * delimiters. Nothing is kept here between calls.
 */
#include "app/SVFileKinds.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>

namespace SVFileKinds {

namespace {

// The extension is looked for among the last 16 characters of the name.
constexpr SInt16 kMaxExtensionSearch = 15;

// The 1-based index of the custom delimiter that is this one character, added when there is none.
UInt32 CustomIndex(TArray<Handle>& ioList, char inCharacter)
{
    // An entry that already holds the character is reused, so proposing ';' twice adds it once.
    for (UInt32 i = 1; i <= ioList.GetCount(); ++i) {
        Handle item = ioList[ArrayIndexT(i)];
        if (item && GetHandleSize(item) == 1 && **item == inCharacter)
            return i;
    }
    Handle item = NewHandle(1);
    if (!item)
        Throw_(memFullErr);
    **item = inCharacter;
    ioList.AddItem(item);
    return ioList.GetCount();
}

} // namespace

std::string ExtensionOf(const FSSpec& inFile)
{
    // The last '.' among the name's last 16 characters, not its first character.
    const SInt16 length = inFile.name[0];
    // A name of 20 characters is searched from position 20 down to 5; an empty one gives a limit
    // of -1 and no turn.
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

void ProposeColumnDelimiter(const FSSpec& inFile, UInt8 inFileColumns, SVDelimData& ioSettings,
                            TArray<Handle>& ioCustomColumns)
{
    const std::string extension = ExtensionOf(inFile);
    UInt8 named = 0;
    if (extension == "csv")
        named = kSVFileColumnComma;
    else if (extension == "tsv" || extension == "tab")
        named = kSVFileColumnTab;
    UInt8 proposed = named;
    if (inFileColumns != 0) {
        proposed = 0;
        // With tab and comma both possible, "a.csv" gets the comma and "a.txt" the tab; a named of
        // 0 matches no bit and is passed over.
        for (const UInt8 column : {named, kSVFileColumnTab, kSVFileColumnSemicolon, kSVFileColumnComma}) {
            if (column & inFileColumns) {
                proposed = column;
                break;
            }
        }
    }
    switch (proposed) {
    case kSVFileColumnComma:
        ioSettings.columnKind = kSVDelimiterComma;
        ioSettings.columnIndex = 0;
        break;
    case kSVFileColumnTab:
        ioSettings.columnKind = kSVDelimiterTab;
        ioSettings.columnIndex = 0;
        break;
    case kSVFileColumnSemicolon:
        ioSettings.columnKind = kSVDelimiterCustom;
        ioSettings.columnIndex = CustomIndex(ioCustomColumns, ';');
        break;
    default:
        break;
    }
}

bool HasMacFileType(const FSSpec& inFile)
{
    // A failed lookup counts as having no type.
    FInfo info {};
    return FSpGetFInfo(&inFile, &info) == noErr && info.fdType != kUnknownType;
}

} // namespace SVFileKinds
