#include "app/SVAppCore.h"

#include "app/SVFileKinds.h"
#include "foundation/MatchFont.h"
#include "model/SVGlobal.h"
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/text/ScriptManager.h"

#include <cstring>

SVAppCore* SVAppCore::sAppCore = nullptr;

namespace {

const SVFontPrefInfo* ApplicationFontPrefs()
{
    return SVAppCore::GetAppCore() ? SVAppCore::GetAppCore()->GetFontPrefs() : nullptr;
}

// Han characters go out in the script of the Region preference's East Asian language.
ScriptCode ApplicationHanScript()
{
    const SVFontPrefInfo* prefs = ApplicationFontPrefs();
    return prefs ? SVHanScript(*prefs) : smJapanese;
}

// A metafile's font through the application's font matching: its name, and its kind from its
// pitch and family (the same numbers), a symbol font's character set making it the symbol kind.
SInt16 MatchMetafileFont(const char* inName, UInt8 inCharSet, UInt8 inPitchAndFamily)
{
    constexpr UInt8 kSymbolCharSet = 2;
    constexpr SInt16 kSymbolKind = 6;
    XFont request{};
    request.family = inCharSet == kSymbolCharSet ? kSymbolKind : SInt16(inPitchAndFamily >> 4);
    request.charSet = inCharSet;
    std::strncpy(request.name, inName, sizeof request.name - 1);
    UInt16 script = 0;
    return MatchFont(&request, script);
}

static_assert(kSVFontSlotCount == kSVScriptSlots && kSVFontSlotSystem == kSVSlotSystem &&
              kSVFontSlotSymbol == kSVSlotSymbol);

} // namespace

SVAppCore::SVAppCore()
{
    sAppCore = this;
    SetFontPrefsSource(&ApplicationFontPrefs);
    SMSetHanScriptSource(&ApplicationHanScript);
    SetMetafileFontMatcher(&MatchMetafileFont);
    SVGlobal::sFontPrefs = mPrefs.GetFontPrefs()->defaultStyles;
}

SVAppCore::~SVAppCore()
{
    if (sAppCore == this) {
        sAppCore = nullptr;
        SetFontPrefsSource(nullptr);
        SMSetHanScriptSource(nullptr);
        SetMetafileFontMatcher(nullptr);
        SVGlobal::sFontPrefs = nullptr;
    }
}

bool SVAppCore::GetTextDelimiters(SVDelimiters& ioRecord, const FSSpec* inFile)
{
    const bool import = ioRecord.direction == kSVDelimitersImport;
    SVDelimData& settings = import ? *mPrefs.GetImportDelimData() : *mPrefs.GetExportDelimData();
    UInt32 encoding = import ? mPrefs.GetImportEncoding() : 0;
    // This run's delimiters: the settings, with the column delimiter the file's name gives.
    SVDelimData used = settings;
    if (import && inFile && mColumnDelimiterByName)
        SVFileKinds::ProposeColumnDelimiter(*inFile, used);
    if (used.askEachTime) {
        if (!mDelimiterAsker)
            return false; // the dialog cannot be made
        const SVDelimData before = settings;
        SVDelimData choice = used;
        if (!mDelimiterAsker->AskDelimiters(ioRecord.direction, choice, encoding))
            return false;
        // The choice becomes the settings, but a column delimiter kept as the name proposed it
        // stays that file's: a .csv file's comma, accepted, is no choice for the next .txt file.
        settings = choice;
        if (choice.columnKind == used.columnKind && choice.columnIndex == used.columnIndex) {
            settings.columnKind = before.columnKind;
            settings.columnIndex = before.columnIndex;
        }
        used = choice;
        if (import)
            mPrefs.SetImportEncoding(encoding);
        else
            encoding = 0;
    }
    mPrefs.FillSVDelimitersRecord(used, encoding, ioRecord);
    return true;
}
