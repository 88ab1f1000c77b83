#include "app/SVApp.h"

#include "foundation/MatchFont.h"
#include "model/SVGlobal.h"

SVApp* SVApp::sApp = nullptr;

namespace {

const SVFontPrefInfo* ApplicationFontPrefs()
{
    return SVApp::GetApp() ? SVApp::GetApp()->GetFontPrefs() : nullptr;
}

static_assert(kSVFontSlotCount == kSVScriptSlots && kSVFontSlotSystem == kSVSlotSystem &&
              kSVFontSlotSymbol == kSVSlotSymbol);

} // namespace

SVApp::SVApp()
{
    sApp = this;
    SetFontPrefsSource(&ApplicationFontPrefs);
    SVGlobal::sFontPrefs = mPrefs.GetFontPrefs()->defaultStyles;
}

SVApp::~SVApp()
{
    if (sApp == this) {
        sApp = nullptr;
        SetFontPrefsSource(nullptr);
        SVGlobal::sFontPrefs = nullptr;
    }
}

bool SVApp::GetTextDelimiters(SVDelimiters& ioRecord)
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
