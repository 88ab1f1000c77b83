#include "app/SVApp.h"

SVApp* SVApp::sApp = nullptr;

SVApp::SVApp()
{
    sApp = this;
    SVGlobal::sFontPrefs = mPrefs.GetFontPrefs();
}

SVApp::~SVApp()
{
    if (sApp == this) {
        sApp = nullptr;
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
