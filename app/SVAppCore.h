// The application object's services that need no window: the plug-in host,
// the preferences, and the delimiter service of the text plug-ins. The
// application (SVApp) is one; tools and tests that run plug-ins without
// windows make one of their own.
#pragma once

#include "app/CPreferences.h"
#include "pluginhost/SVPluginHost.h"

// Why a text run's encoding is the one proposed, which the question says under it.
enum class SVEncodingReason : UInt8 {
    kSettings, // nothing known of a file: the settings (an export, an importer that did not look)
    kNoFile,   // an export to memory (Copy): no encoding to choose
    kUTF8,     // the file is UTF-8 throughout, or after a mark: read as UTF-8
    kUTF8Mostly, // the file is UTF-8 but for a few stray bytes: read as UTF-8 unless a code page is chosen
    kASCII,    // the file is ASCII alone: every encoding reads it alike
    kUTF16,    // the file is UTF-16 after its mark
    kCodePage, // the file is not UTF-8: the code page for such files (or UTF-8, when chosen)
    kMacFile,  // the file is not UTF-8 and has a Mac file type: Macintosh
    kMacText,  // the file is not UTF-8 and its letters read as letters in Mac Roman
    kWindowsText, // the file is not UTF-8 and its letters read as letters in Windows Latin 1
};

// Asks the user for one direction's delimiters before a text run; the
// delimiter dialog implements it.
class SVDelimiterAsker {
public:
    virtual ~SVDelimiterAsker() = default;
    /// Shows the choice for the settings and the encoding, and why that encoding (for kUTF8Mostly
    /// with the number of stray bytes); false when the user cancels.
    virtual bool AskDelimiters(UInt8 inDirection, SVEncodingReason inReason, UInt32 inStrayBytes,
                               SVDelimData& ioData, UInt32& ioEncoding) = 0;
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
    /// preferences, asking the user first when they say so. An import starts from the column
    /// delimiter the file's first rows or its extension give (SVFileKinds::ProposeColumnDelimiter),
    /// an export to a file from the one its extension gives (a .csv is written with commas),
    /// unless SetColumnDelimiterByName turned that off; an import also from the encoding of what
    /// the importer found the file to be (ProposeImportEncoding). A choice made in the dialog is
    /// stored as the new settings, but a delimiter kept as proposed for the file stays the file's
    /// own, and the encoding answered is for the file alone: the next file is proposed its own.
    /// The encoding answered in the dialog, or chosen for every file (SetImportEncodingChosen), is
    /// marked the user's (kSVDelimitersEncodingChosen), so the importer reads the file in it. False
    /// when the user cancels or no dialog can be shown.
    bool GetTextDelimiters(SVDelimiters& ioRecord, const FSSpec* inFile = nullptr);
    /// Whether runs take the column delimiter their file shows (the default); off, the settings'
    /// delimiter holds for every file.
    void SetColumnDelimiterByName(bool inOn) { mColumnDelimiterByName = inOn; }
    /// Whether the import encoding stored in the preferences is the user's choice for every file
    /// (a tool's option) rather than a default that what a file is may overrule (off by default).
    void SetImportEncodingChosen(bool inChosen) { mImportEncodingChosen = inChosen; }
    /// The encoding an import of a file proposes, from what its bytes are (kSVFileText..., 0 not
    /// known) and which Western page reads them better (kSVFilePage..., 0 neither): UTF-8 for a
    /// file that is UTF-8, or UTF-8 but for a few stray bytes; for any other, the code page the
    /// preferences keep for such files, but Mac Roman or Windows Latin 1 where the bytes tell
    /// and that code page is one of those two or ISO Latin 1, else its Macintosh form when the
    /// file has a Mac file type; for ASCII alone that code page, which reads it as UTF-8 would.
    /// UTF-8 for a file that is not only when a tool set it as that code page (the preferences
    /// never keep it). The stored encoding for any file without a byte-order mark when it is
    /// chosen (SetImportEncodingChosen).
    UInt32 ProposeImportEncoding(UInt8 inFileText, UInt8 inFilePage, const FSSpec* inFile,
                                 SVEncodingReason& outReason);

private:
    static SVAppCore* sAppCore;

    SVPluginHost mPluginHost;
    CPreferences mPrefs;
    SVDelimiterAsker* mDelimiterAsker = nullptr;
    bool mColumnDelimiterByName = true;
    bool mImportEncodingChosen = false;
};
