#include "plugins/appleworks/AWStyleReading.h"

#include "foundation/CEncToUnicode.h"
#include "framework/core/LException.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWTab.h"
#include "plugins/common/SVImporter.h"
#include "protocol/XFont.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/UTF8Text.h"

#include <cstring>
#include <string>
#include <vector>

using namespace CWOffsets;

namespace AWStyleReading {

namespace {

constexpr UInt32 kSixStyleBits[14] = {0x1, 0x2, 0, 0x8, 0x10, 0x20, 0x40, 0, 0x80, 0x100, 0x80, 0x100, 0, 0};
constexpr UInt32 kFiveStyleBits[14] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x800, 0x80, 0x100, 0x80, 0x100, 0, 0x400};
constexpr UInt32 kUnderlines[11] = {0, 0x4, 0x400, 0x4, 0x4, 0x400, 0x4, 0x400, 0x4, 0x4, 0x4};
constexpr UInt32 kStrikes[11] = {0, 0x800, 0x1000, 0x800, 0x800, 0x1000, 0x800, 0x1000, 0x800, 0x800, 0x800};

constexpr size_t kFontMapFirst = 16;
constexpr size_t kFontNameField = 64; // a length byte and up to 63 characters

UInt32 ScriptEncoding(ScriptCode script, ConstStr255Param fontName)
{
    TextEncoding encoding = 0;
    if (UpgradeScriptInfoToTextEncoding(script, kTextLanguageDontCare, kTextRegionDontCare, fontName, &encoding)
        != noErr)
        encoding = 0;
    return encoding;
}

// A font name's bytes in the document's encoding, as UTF-8 for the host; Mac Roman where the
// encoding has no converter.
std::string NameUTF8(ConstStr255Param name, UInt32 encoding)
{
    std::vector<UInt8> units;
    try {
        CEncToUnicode(encoding).ConvertAppend(reinterpret_cast<const char*>(name + 1), name[0], units);
    } catch (const LException& e) {
        if (e.GetErrorCode() == memFullErr)
            throw;
        return grix::text::MacRomanToUTF8(name + 1, name[0]);
    }
    return grix::text::ToUTF8(reinterpret_cast<const UniChar*>(units.data()), units.size() / sizeof(UniChar));
}

bool IsInstalled(SInt16 font)
{
    Str255 name;
    GetFontName(font, name);
    return name[0] != 0;
}

} // namespace

UInt32 CW_WPStyleToBrenlowStyle(CWVersion version, UInt16 styleBits)
{
    const UInt32* table = version == CWVersion::kAppleWorks6 ? kSixStyleBits : kFiveStyleBits;
    UInt32 face = 0;
    for (int bit = 0; bit < 14; ++bit) {
        if (styleBits & (1u << bit))
            face |= table[bit];
    }
    return face;
}

void AWLineToBrenlowLine(UInt16 line, UInt32& face)
{
    // Kinds beyond the tables add nothing.
    const UInt16 underline = line & 0x1F;
    const UInt16 strike = (line & 0x3E0) >> 5;
    if (underline > 0 && underline < 11)
        face |= kUnderlines[underline];
    if (strike > 0 && strike < 11)
        face |= kStrikes[strike];
}

void BuildFontListFromCWFontMap(CWDocument& document, UInt8 headerFlag)
{
    Handle styles = document.StyleSheet();
    Handle map = styles ? document.SlotBlock(styles, kFontMap) : nullptr;
    if (!map)
        return;
    const UInt16 count = CWTab::Count(map);
    for (UInt32 i = 0; i < count; ++i) {
        const size_t element = kFontMapFirst + size_t(kFontMapEntrySize) * i;
        const SInt16 number = CWBytes::S16(map, element);
        const UInt16 second = CWBytes::U16(map, element + 2);
        Str255 name;
        // The name is cut at its field, whatever its length byte says.
        const UInt8* field = CWBytes::At(map, element + 4, kFontNameField);
        name[0] = std::min<UInt8>(field[0], kFontNameField - 1);
        std::memcpy(name + 1, field + 1, name[0]);

        UInt32 encoding = 0;
        bool matchByName = true;
        ScriptCode script = smRoman;
        if (headerFlag == 1) {
            short installed = 0;
            GetFNum(name, &installed);
            if (installed == number && number != 0) {
                encoding = ScriptEncoding(kTextScriptDontCare, name);
                matchByName = false;
            } else {
                script = number < 0x4000 ? 0 : ScriptCode((number - 0x3E00) >> 9);
                encoding = ScriptEncoding(script, nullptr);
            }
        } else {
            encoding = 0x500; // Windows Latin 1
        }
        // Told by the name's bytes: Symbol's own encoding would read its name as Greek letters.
        const std::string_view bytes(reinterpret_cast<const char*>(name + 1), name[0]);
        const bool symbol = grix::fonts::IsSymbolFontName(bytes);
        // A name asked for is in the document's encoding, a symbol font's too.
        const UInt32 nameEncoding = encoding;
        if (symbol)
            encoding = kSymbolEncoding;

        SInt16 font = number;
        if (matchByName) {
            XFont request {};
            request.fontNumber = number;
            request.fontIndex = SInt16(i);
            request.importerData[2] = '0'; // bytes 10 and 11 of the request
            request.importerData[3] = '1';
            SetXFontName(request, NameUTF8(name, nameEncoding));
            // Without a font service the host answers 0: the document's own number stays.
            if (const SInt32 matched = CallBackFont(gParamBlock, &request); matched != 0)
                font = SInt16(matched);
            // A Mac font of another script (Osaka, Geneva CY) is not installed here: the text is shown
            // in a family of its script.
            if (script != smRoman && !symbol && (FontToScript(font) != script || !IsInstalled(font))) {
                if (const SInt16 own = SInt16(GetScriptVariable(script, smScriptAppFond)); own != 0)
                    font = own;
            }
        }
        document.FontList().push_back({font, second, encoding});
    }
}

} // namespace AWStyleReading
