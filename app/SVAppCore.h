// The application object's services that need no window: the plug-in host,
// the preferences, and the delimiter service of the text plug-ins. The
// application (SVApp) is one; tools and tests that run plug-ins without
// windows make one of their own.
#pragma once

#include "app/CPreferences.h"
#include "pluginhost/SVPluginHost.h"

// Asks the user for one direction's delimiters before a text run; the
// delimiter dialog implements it.
class SVDelimiterAsker {
public:
    virtual ~SVDelimiterAsker() = default;
    /// Shows the choice for the settings and the encoding; false when the user cancels.
    virtual bool AskDelimiters(UInt8 inDirection, SVDelimData& ioData, UInt32& ioEncoding) = 0;
};

class SVAppCore {
public:
    /// Becomes the core that GetAppCore answers.
    SVAppCore();
    virtual ~SVAppCore();
    SVAppCore(const SVAppCore&) = delete;
    SVAppCore& operator=(const SVAppCore&) = delete;

    /// The application's core, null when there is none.
    static SVAppCore* GetAppCore() { return sAppCore; }

    SVPluginHost& GetPluginHost() { return mPluginHost; }
    CPreferences& GetPrefs() { return mPrefs; }
    SVPrintData* GetPrintPrefsPtr() { return mPrefs.GetPrintPrefsPtr(); }
    /// The font part of the preferences, for font matching.
    SVFontPrefInfo* GetFontPrefs() { return mPrefs.GetFontPrefs(); }
    /// The dialog asked when the settings say ask each time (null: none; not owned).
    void SetDelimiterAsker(SVDelimiterAsker* inAsker) { mDelimiterAsker = inAsker; }

    /// Fills the record for its direction (kSVDelimitersImport, else export) from the
    /// preferences, asking the user first when they say so. An import of a file whose extension
    /// names its column delimiter (SVFileKinds::ProposeColumnDelimiter) starts from that one,
    /// unless SetColumnDelimiterByName turned that off. A choice made in the dialog is stored
    /// as the new settings, but a column delimiter taken as the name proposed it stays the
    /// file's own. False when the user cancels or no dialog can be shown.
    bool GetTextDelimiters(SVDelimiters& ioRecord, const FSSpec* inFile = nullptr);
    /// Whether imports take the column delimiter their file's extension names (the default);
    /// off, the settings' delimiter holds for every file.
    void SetColumnDelimiterByName(bool inOn) { mColumnDelimiterByName = inOn; }

private:
    static SVAppCore* sAppCore;

    SVPluginHost mPluginHost;
    CPreferences mPrefs;
    SVDelimiterAsker* mDelimiterAsker = nullptr;
    bool mColumnDelimiterByName = true;
};
