#include "app/SVAppCore.h"

#include "app/SVEncodingTable.h"
#include "app/SVFileKinds.h"
#include "foundation/MatchFont.h"
#include "model/SVGlobal.h"
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextEncoding.h"

#include <algorithm>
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
    SVEncodingReason reason
        = ioRecord.direction == kSVDelimitersCopy ? SVEncodingReason::kNoFile : SVEncodingReason::kSettings;
    const UInt32 proposedEncoding
        = import ? ProposeImportEncoding(ioRecord.fileText, ioRecord.filePage, inFile, reason)
                 : mPrefs.GetExportEncoding();
    UInt32 encoding = proposedEncoding;
    // This run's delimiters: the settings, with the column delimiter the file gives (an export's by
    // its name alone).
    SVDelimData used = settings;
    if (inFile && mColumnDelimiterByName)
        SVFileKinds::ProposeColumnDelimiter(*inFile, import ? ioRecord.fileColumns : UInt8(0), used,
                                            mPrefs.GetColumnDelimList());
    const bool asked = used.askEachTime != 0;
    if (asked) {
        if (!mDelimiterAsker)
            return false; // the dialog cannot be made
        const SVDelimData before = settings;
        const UInt32 encodingBefore = mPrefs.GetImportEncoding();
        const SInt16 platformBefore = mPrefs.GetImportPlatform();
        SVDelimData choice = used;
        if (!mDelimiterAsker->AskDelimiters(ioRecord.direction, reason, ioRecord.fileStrayBytes, choice, encoding))
            return false;
        // The choice becomes the settings, but what was kept as proposed for the file stays that
        // file's: a .csv file's comma, accepted, is no choice for the next .txt file. The encoding
        // is the file's alone, chosen or kept: Macintosh for a Mac file would garble the next
        // Windows one, whose own bytes are the better guide.
        settings = choice;
        if (choice.columnKind == used.columnKind && choice.columnIndex == used.columnIndex) {
            settings.columnKind = before.columnKind;
            settings.columnIndex = before.columnIndex;
        }
        used = choice;
        if (import) {
            mPrefs.SetImportEncoding(encodingBefore);
            mPrefs.SetImportPlatform(platformBefore);
        }
    }
    mPrefs.FillSVDelimitersRecord(used, encoding, ioRecord);
    // What the user answered, or named to a tool, holds for the file whatever its bytes seem to be.
    if (import && (asked || mImportEncodingChosen))
        ioRecord.flags |= kSVDelimitersEncodingChosen;
    return true;
}

UInt32 SVAppCore::ProposeImportEncoding(UInt8 inFileText, UInt8 inFilePage, const FSSpec* inFile,
                                        SVEncodingReason& outReason)
{
    if (mImportEncodingChosen && inFileText != kSVFileTextUTF8Mark && inFileText != kSVFileTextUTF16Mark) {
        outReason = SVEncodingReason::kCodePage;
        return mPrefs.GetImportEncoding();
    }
    switch (inFileText) {
    case kSVFileTextUTF8Mark:
    case kSVFileTextUTF8:
        outReason = SVEncodingReason::kUTF8;
        return kUTF8TextEncoding;
    case kSVFileTextUTF8Mostly:
        outReason = SVEncodingReason::kUTF8Mostly;
        return kUTF8TextEncoding;
    case kSVFileTextUTF16Mark:
        outReason = SVEncodingReason::kUTF16;
        return mPrefs.GetImportEncoding(); // the mark decides
    case kSVFileTextASCII:
    case kSVFileTextOther:
        break;
    default:
        outReason = SVEncodingReason::kSettings;
        return mPrefs.GetImportEncoding();
    }
    const UInt32 stored = mPrefs.GetImportEncoding();
    // ASCII reads alike in every encoding; its cells keep a code page, the sheet's quickest text.
    if (inFileText == kSVFileTextASCII) {
        outReason = SVEncodingReason::kASCII;
        return stored == kUTF8TextEncoding ? kDefaultImportCodePage : stored;
    }
    // UTF-8 as the code page is a tool's setting (grix-convert --encoding utf8): every file is
    // read as UTF-8, each stray byte a U+FFFD.
    if (stored == kUTF8TextEncoding) {
        outReason = SVEncodingReason::kCodePage;
        return stored;
    }
    // Of the Western pages, the bytes tell Mac Roman from Windows Latin 1 (ISO Latin 1 is Windows
    // Latin 1 without its quotes and dashes); other pages keep their own letters elsewhere.
    const bool western = stored == kTextEncodingMacRoman || stored == kTextEncodingWindowsLatin1
        || stored == kTextEncodingISOLatin1;
    if (western && inFilePage == kSVFilePageMacRoman) {
        outReason = SVEncodingReason::kMacText;
        return kTextEncodingMacRoman;
    }
    if (western && inFilePage == kSVFilePageWindowsLatin1) {
        outReason = SVEncodingReason::kWindowsText;
        return kTextEncodingWindowsLatin1;
    }
    // Text from a Mac keeps its type in a companion; the Mac code page of the same language.
    if (inFile && SVFileKinds::HasMacFileType(*inFile)) {
        outReason = SVEncodingReason::kMacFile;
        return SVEncodingTable::EncodingFor(CPreferences::kMacPlatform,
                                            std::max(0, SVEncodingTable::SlotOf(mPrefs.GetImportPlatform(), stored)));
    }
    outReason = SVEncodingReason::kCodePage;
    return stored;
}
