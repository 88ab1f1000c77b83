// Every user setting of the application, kept in one resource file in the
// user's configuration folder. Read once at start-up; written on OK in the
// preferences dialog and when the application ends (the Resource Manager
// writes a complete new file and renames it over the old one). A damaged file
// is set aside under another name, the defaults are used and the user is told.
#pragma once

#include "foundation/SVFontPrefInfo.h"
#include "framework/core/LFile.h"
#include "framework/core/TArray.h"
#include "protocol/SVCallbackData.h"
#include "toolbox/resources/ResourceErrors.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#pragma pack(push, 2)

// One direction's delimiter settings, as the preferences file stores them.
struct SVDelimData {
    UInt16 columnKind;   // kSVDelimiterCustom, Tab, Comma, Space
    UInt16 rowKind;      // kSVDelimiterCustom, Return
    UInt32 columnIndex;  // 1-based in the custom column delimiters; 0 none
    UInt32 rowIndex;     // 1-based in the custom row delimiters; 0 none
    UInt8 askEachTime;   // 1: show the delimiter dialog before each run
    UInt8 sheetNames;    // 1: the exporter writes sheet names
    UInt8 reserved[2];
};

struct MyPrefs {
    UInt32 flags;
    UInt16 openRecentMax;
    UInt16 graphicBehavior; // pictures that cannot be shown: 0 ask, 1 show, 2 remove
};

struct SVPrintData {
    SInt16 top, left, bottom, right; // margins in points
    SInt16 unit;                     // 1 points, 2 inches, 3 centimetres
    UInt16 flags;                    // kSVPrintGrid, kSVPrintSheetName, kSVPrintPageNumber
};

#pragma pack(pop)

static_assert(sizeof(SVDelimData) == 16 && offsetof(SVDelimData, askEachTime) == 12);
static_assert(sizeof(MyPrefs) == 8 && sizeof(SVPrintData) == 12);

// A MIME type Grix took on the desktop and the desktop entry that opened it before (empty: none).
struct SVPreviousProgram {
    std::string type;
    std::string program;
    bool operator==(const SVPreviousProgram&) const = default;
};

// One Open Recent entry: when it was opened (seconds since 1904) and the file's alias record.
struct RecentItem {
    UInt32 date;
    Handle alias; // owned by the list
};

constexpr UInt16 kSVPrintGrid = 0x1, kSVPrintSheetName = 0x2, kSVPrintPageNumber = 0x4;
constexpr UInt32 kPrefsVersion = 0x00010000;
constexpr UInt32 kDefaultConverterTimeLimit = 120; // seconds
constexpr UInt16 kMaxOpenRecent = 999;             // what the Recent panel's field holds
constexpr UInt16 kDefaultOpenRecent = 10;
constexpr SVPrintData kDefaultPrintData{72, 72, 72, 72, 1, 0}; // an inch each side, in points
constexpr UInt32 kDefaultImportCodePage = 0x500;                 // Windows Latin 1
constexpr UInt32 kUTF8TextEncoding = 0x08000100;                 // Unicode in UTF-8

// Told when the preferences file could not be read and was set aside; the application
// shows it as an alert once alerts exist.
class SVPrefsDamageNotifier {
public:
    virtual ~SVPrefsDamageNotifier() = default;
    /// The damaged file now has the name given; the defaults are in use.
    virtual void PreferencesSetAside(ConstStr255Param inSetAsideName) = 0;
};

class CPreferences : public LFile {
public:
    /// Empty lists, no location yet, font settings and region choices zeroed.
    CPreferences();
    /// Deletes the custom delimiters, the Open Recent entries and the font-match lists.
    ~CPreferences() override;

    // Life cycle
    /// Finds or makes the preferences folder and names the file (string list 1500 items 9, 10).
    void Initialize();
    /// Every value to its default; the Open Recent list stays.
    void SetDefaults();
    /// The defaults, then what the file holds; a value out of its range keeps its default. A
    /// missing file is created empty; a damaged one is set aside. Throws the File Manager's error when the file cannot be opened otherwise.
    void ReadPrefs();
    /// Writes every value. Throws when the file cannot be opened or a value or the file
    /// cannot be written (the values that could be are written all the same).
    void SavePrefs();
    bool IsLocationValid() const { return mLocationValid; }
    void SetDamageNotifier(SVPrefsDamageNotifier* inNotifier) { mDamageNotifier = inNotifier; }

    // Flags
    bool IsRunningForTheFirstTime() const { return mMainPrefs.flags & kFirstRun; }
    void SetDefaultAppStuffDone() { mMainPrefs.flags |= kDefaultAppStuffDone; }
    bool IsDefaultAppStuffDone() const { return mMainPrefs.flags & kDefaultAppStuffDone; }
    void SetHelpRegistered() { mMainPrefs.flags |= kHelpRegistered; }
    void SetDontShowUnknownDocAlert() { mMainPrefs.flags |= kDontShowUnknownDocAlert; }
    bool GetShowUnknownDocAlert() const { return !(mMainPrefs.flags & kDontShowUnknownDocAlert); }
    void SetUsePennixForWpDoc() { mMainPrefs.flags |= kUsePennixForWpDoc; }
    bool IsUsingPennixForWPDoc() const { return mMainPrefs.flags & kUsePennixForWpDoc; }
    void SetUseGrixForWpDoc() { mMainPrefs.flags |= kUseGrixForWpDoc; }
    bool GetShowWPDocAlert() const { return !(mMainPrefs.flags & (kUsePennixForWpDoc | kUseGrixForWpDoc)); }
    void SetDontShowFontWarning() { mMainPrefs.flags |= kDontShowFontWarning; }
    bool GetShowFontWarning() const { return !(mMainPrefs.flags & kDontShowFontWarning); }
    void SetUseQDInsteadOfATSUI() { mMainPrefs.flags |= kUseQuickDrawText; }
    void SetUseATSUIWhenAvailable() { mMainPrefs.flags &= ~kUseQuickDrawText; }
    bool GetUseQDInsteadOfATSUI() const { return mMainPrefs.flags & kUseQuickDrawText; }
    void SetDontShowBrowserAlert() { mMainPrefs.flags |= kDontShowBrowserAlert; }
    /// True while the alert for files that are really HTML is still to be shown.
    bool GetShowBrowserAlert() const { return !(mMainPrefs.flags & kDontShowBrowserAlert); }
    MyPrefs* GetMainPrefs() { return &mMainPrefs; }

    // Open Recent
    TArray<RecentItem>& GetOpenRecentList() { return mRecentItems; }
    UInt16 GetOpenRecentMaxCount() const { return mMainPrefs.openRecentMax; }
    void SetOpenRecentMaxCount(UInt16 inCount) { mMainPrefs.openRecentMax = inCount; }
    /// Removes every entry, last first, disposing of its alias.
    void DeleteRecentItems();

    // Pictures, export, printing
    UInt16 GetGraphicBehavior() const { return mMainPrefs.graphicBehavior; }
    void SetGraphicBehavior(UInt16 inBehavior) { mMainPrefs.graphicBehavior = inBehavior; }
    SInt16 GetLastExporter() const { return mLastExporter; }
    void SetLastExporter(SInt16 inFormat) { mLastExporter = inFormat; }
    SVPrintData* GetPrintPrefsPtr() { return &mPrintData; }

    // Fonts
    /// The default styles, substitution lists and region choices (the object's own, not a copy).
    SVFontPrefInfo* GetFontPrefs() { return &mFontPrefs; }
    /// Deletes the 12 lists; every slot is left without one.
    void DeleteFontMatches();

    // Other programs
    /// The command that opens word-processing documents ("%f": the file); empty: the desktop's opener.
    const std::string& GetWordProcessorCommand() const { return mWordProcessorCommand; }
    void SetWordProcessorCommand(const std::string& inCommand) { mWordProcessorCommand = inCommand; }
    /// The command that converts other programs' spreadsheets into a workbook ("%i": the file,
    /// "%o": the workbook to write); empty: Gnumeric's ssconvert.
    const std::string& GetConverterCommand() const { return mConverterCommand; }
    void SetConverterCommand(const std::string& inCommand) { mConverterCommand = inCommand; }
    /// Seconds a conversion may take before it is stopped (1 to 3600).
    UInt32 GetConverterTimeLimit() const { return mConverterTimeLimit; }
    void SetConverterTimeLimit(UInt32 inSeconds) { mConverterTimeLimit = std::clamp<UInt32>(inSeconds, 1, 3600); }

    // The desktop's programs for Grix's file types (kept through a reset of the settings: they are
    // the user's, to give back)
    /// Whether Grix is the desktop's program for its file types (Preferences › General).
    bool IsRegisteredWithDesktop() const { return mRegisteredWithDesktop; }
    /// The types Grix took, each with the program that opened it before (empty: none did).
    const std::vector<SVPreviousProgram>& GetPreviousPrograms() const { return mPreviousPrograms; }
    /// Registered with what it took; not registered: nothing to give back.
    void SetRegisteredWithDesktop(bool inRegistered, std::vector<SVPreviousProgram> inPrevious);

    // Delimiters
    SVDelimData* GetImportDelimData() { return &mImportDelim; }
    SVDelimData* GetExportDelimData() { return &mExportDelim; }
    void SetImportDelimData(const SVDelimData& inData) { mImportDelim = inData; }
    void SetExportDelimData(const SVDelimData& inData) { mExportDelim = inData; }
    /// The encoding families: 1 Macintosh, 2 Windows, 3 DOS, 4 ISO and others, 5 Unicode (UTF-8).
    static constexpr SInt16 kMacPlatform = 1, kWindowsPlatform = 2, kUTF8Platform = 5;
    /// The code page of imported text that is not UTF-8 (a file that is UTF-8 is read as UTF-8),
    /// and its family (1 to 4). Windows Latin 1 until the user chooses another.
    UInt32 GetImportEncoding() const { return mImportEncoding; }
    void SetImportEncoding(UInt32 inEncoding) { mImportEncoding = inEncoding; }
    SInt16 GetImportPlatform() const { return mImportPlatform; }
    void SetImportPlatform(SInt16 inPlatform) { mImportPlatform = inPlatform; }
    /// The encoding of text exports to a file, and its family (1 to 5). UTF-8 until the user
    /// chooses another.
    UInt32 GetExportEncoding() const { return mExportEncoding; }
    void SetExportEncoding(UInt32 inEncoding) { mExportEncoding = inEncoding; }
    SInt16 GetExportPlatform() const { return mExportPlatform; }
    void SetExportPlatform(SInt16 inPlatform) { mExportPlatform = inPlatform; }
    /// The custom delimiters; the preferences own the handles.
    TArray<Handle>& GetColumnDelimList() { return mColumnDelims; }
    TArray<Handle>& GetRowDelimList() { return mRowDelims; }
    /// Removes and disposes every custom delimiter, last first.
    void DeleteCustomDelims();
    /// Fills a plug-in's record from the settings and the encoding; a custom kind
    /// without its delimiter falls back to tab or carriage return. The direction
    /// byte stays as the plug-in set it.
    void FillSVDelimitersRecord(const SVDelimData& inData, UInt32 inEncoding, SVDelimiters& ioRecord) const;

    // Flag bits of MyPrefs
    static constexpr UInt32 kFirstRun = 0x1;
    static constexpr UInt32 kDefaultAppStuffDone = 0x2;
    static constexpr UInt32 kHelpRegistered = 0x4;
    static constexpr UInt32 kDontShowUnknownDocAlert = 0x8;
    static constexpr UInt32 kUsePennixForWpDoc = 0x10;
    static constexpr UInt32 kUseGrixForWpDoc = 0x20;
    static constexpr UInt32 kDontShowFontWarning = 0x100;
    static constexpr UInt32 kUseQuickDrawText = 0x200;
    static constexpr UInt32 kDontShowBrowserAlert = 0x100000;

protected:
    /// The open resource file's reference, -1 without a location. A missing file is created; a
    /// damaged one (unreadable map, no resource fork) is set aside and a new one made.
    SInt16 OpenOrCreateResourceFork(SInt8 inPermission, OSType inCreator, OSType inType, ScriptCode inScript);

private:
    static bool CreateForder(SInt16 inVolume, long& ioDirID, ConstStr255Param inName);
    OSErr CreateOrUpdate1Res(ResType inType, ResID inID, const void* inData, Size inSize, ConstStr255Param inName);
    OSErr CreateOrUpdate1IndRes(ResType inType, ResourceIndex inIndex, const void* inData, Size inSize);
    OSErr WriteResource(ResType inType, ResID inID, const void* inData, Size inSize, ConstStr255Param inName);
    /// Keeps the first failure of the save under way; returns the error.
    OSErr NoteWriteError(OSErr inErr);
    /// Values outside what the settings can be are replaced by their defaults.
    void ReplaceValuesOutOfRange();
    static void ReadListOfHandles(ResType inType, TArray<Handle>& outList);
    static void DropEmptyDelims(TArray<Handle>& ioList, std::initializer_list<UInt32*> ioChoices);
    void SaveListOfHandles(ResType inType, TArray<Handle>& inList);
    void ReadRecentItems();
    void SaveRecentItems();
    void SetDefaultFontInfo();
    void ReadFontInfo();
    void ReadTextEncodings();
    void ReadHelperPrograms();
    void SaveHelperPrograms();
    void ReadDesktopRegistration();
    void SaveDesktopRegistration();
    void SaveFontInfo();
    void SetAsideDamagedFile();
    static void DeleteHandles(TArray<Handle>& ioList);

    SInt16 mVolume = 0;
    long mDirID = 0;
    bool mLocationValid = false;
    SInt16 mLastExporter = 0;
    UInt32 mVersion = kPrefsVersion;
    MyPrefs mMainPrefs{};
    SVFontPrefInfo mFontPrefs{};
    SVPrintData mPrintData{};
    TArray<Handle> mColumnDelims;
    TArray<Handle> mRowDelims;
    SVDelimData mImportDelim{};
    SVDelimData mExportDelim{};
    UInt32 mImportEncoding = kDefaultImportCodePage;
    SInt16 mImportPlatform = kWindowsPlatform;
    UInt32 mExportEncoding = kUTF8TextEncoding;
    SInt16 mExportPlatform = kUTF8Platform;
    TArray<RecentItem> mRecentItems;
    std::string mWordProcessorCommand;
    std::string mConverterCommand;
    UInt32 mConverterTimeLimit = kDefaultConverterTimeLimit;
    bool mRegisteredWithDesktop = false;
    std::vector<SVPreviousProgram> mPreviousPrograms;
    SVPrefsDamageNotifier* mDamageNotifier = nullptr;
    OSErr mWriteError = noErr; // the first failure of the save under way
};
