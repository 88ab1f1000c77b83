#include "app/SVAppCore.h"

#include "foundation/MatchFont.h"
#include "model/SVGlobal.h"
#include "toolbox/text/ScriptManager.h"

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

static_assert(kSVFontSlotCount == kSVScriptSlots && kSVFontSlotSystem == kSVSlotSystem &&
              kSVFontSlotSymbol == kSVSlotSymbol);

} // namespace

SVAppCore::SVAppCore()
{
    sAppCore = this;
    SetFontPrefsSource(&ApplicationFontPrefs);
    SMSetHanScriptSource(&ApplicationHanScript);
    SVGlobal::sFontPrefs = mPrefs.GetFontPrefs()->defaultStyles;
}

SVAppCore::~SVAppCore()
{
    if (sAppCore == this) {
        sAppCore = nullptr;
        SetFontPrefsSource(nullptr);
        SMSetHanScriptSource(nullptr);
        SVGlobal::sFontPrefs = nullptr;
    }
}

bool SVAppCore::GetTextDelimiters(SVDelimiters& ioRecord)
{
    const bool import = ioRecord.direction == kSVDelimitersImport;
    SVDelimData& settings = import ? *mPrefs.GetImportDelimData() : *mPrefs.GetExportDelimData();
    UInt32 encoding = import ? mPrefs.GetImportEncoding() : 0;
    if (settings.askEachTime) {
        if (!mDelimiterAsker)
            return false; // the dialog cannot be made
        SVDelimData choice = settings;
        if (!mDelimiterAsker->AskDelimiters(ioRecord.direction, choice, encoding))
            return false;
        settings = choice;
        if (import)
            mPrefs.SetImportEncoding(encoding);
        else
            encoding = 0;
    }
    mPrefs.FillSVDelimitersRecord(settings, encoding, ioRecord);
    return true;
}
