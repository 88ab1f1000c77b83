// The application object's services that a plug-in run reaches: the
// preferences and the delimiter service of the text plug-ins. Start-up,
// menus and windows come with the application itself.
#pragma once

#include "app/CPreferences.h"

// Asks the user for one direction's delimiters before a text run; the
// delimiter dialog implements it.
class SVDelimiterAsker {
public:
    virtual ~SVDelimiterAsker() = default;
    /// Shows the choice for the settings and the encoding; false when the user cancels.
    virtual bool AskDelimiters(UInt8 inDirection, SVDelimData& ioData, UInt32& ioEncoding) = 0;
};

class SVApp {
public:
    /// Becomes the application object that GetApp answers.
    SVApp();
    ~SVApp();
    SVApp(const SVApp&) = delete;
    SVApp& operator=(const SVApp&) = delete;

    /// The application object, null when there is none.
    static SVApp* GetApp() { return sApp; }

    CPreferences& GetPrefs() { return mPrefs; }
    /// The font part of the preferences, for font matching.
    SVFontPrefInfo* GetFontPrefs() { return mPrefs.GetFontPrefs(); }
    /// The dialog asked when the settings say ask each time (null: none; not owned).
    void SetDelimiterAsker(SVDelimiterAsker* inAsker) { mDelimiterAsker = inAsker; }

    /// Fills the record for its direction (kSVDelimitersImport, else export) from the
    /// preferences, asking the user first when they say so. A choice made there is
    /// stored as the new settings. False when the user cancels or no dialog can be shown.
    bool GetTextDelimiters(SVDelimiters& ioRecord);

private:
    static SVApp* sApp;

    CPreferences mPrefs;
    SVDelimiterAsker* mDelimiterAsker = nullptr;
};
