// The application object: the top of the chain of command. It owns the
// plug-in host and the preferences (SVAppCore), builds the menus, holds back
// documents that arrive while it starts, routes every file that is opened
// (SVAppRouting.cpp), answers the application's commands, and at the end
// saves the preferences.
#pragma once

#include "app/CDesktopOpenWatch.h"
#include "app/LHintAttachment.h"
#include "app/SVAppCore.h"
#include "framework/ui/LDocApplication.h"
#include "pluginhost/TCallBack.h"

#include "toolbox/events/AppleEvents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class LException;
class SVImportProbe;

// The kinds of files (CheckTypeAndExtension).
enum : SInt16 {
    kFileKindUnknown = 0,
    kFileKindWordProcessing = 1,
    kFileKindSpreadsheet = 2,
    kFileKindOtherSpreadsheet = 3,
    kFileKindHTML = 4,
};

class SVApp : public LDocApplication, public SVAppCore, public SVPrefsDamageNotifier, public SVFontWarningHost,
              public SVDelimiterAsker {
public:
    /// Registers the layouts' classes, finds the plug-ins beside the program and locates the
    /// preferences. Throws -128 on a system that is too old (after saying so).
    SVApp();
    /// Saves the preferences, then lets go of everything in order.
    ~SVApp() override;

    /// The application object, null when there is none.
    static SVApp* GetApp();

    // Preferences
    /// Runs the preferences dialog.
    void DoPreferences() override;
    // The desktop's program for Grix's files (SVAppDesktop.cpp)
    /// Registers Grix with the desktop as the program for its file types: those no program opens,
    /// and those other programs open when the user agrees (the question names them). The
    /// programs the types had are kept in the preferences. False after a stop alert.
    bool RegisterFileTypes();
    /// Gives the types back to the programs they had before registering (none: the desktop's own
    /// choice) and forgets them. False after a stop alert (still registered then).
    bool UnregisterFileTypes();
    /// The delimiter dialog of the direction, before a text import or export.
    bool AskDelimiters(UInt8 inDirection, SVEncodingReason inReason, UInt32 inStrayBytes, SVDelimData& ioData,
                       UInt32& ioEncoding) override;

    // Commands and Apple events
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;
    /// While starting up the lists are kept (every one, in order) and opened when Initialize ends.
    void OpenOrPrintDocList(const AEDescList& inDocList, SInt32 inAENumber) override;

    // Files (SVAppRouting.cpp)
    /// Routes one file by its kind: imported into a new document, handed to another program,
    /// or ignored; failures end in an alert.
    void OpenDocument(FSSpec* inMacFSSpec) override;
    /// Imports without the kind test and prints at once.
    void PrintDocument(FSSpec* inMacFSSpec) override;
    /// Grix has no untitled documents: null.
    LDocument* MakeNewDocument() override;
    /// The kind of a file by its type, its name's extension and, for spreadsheets and text, its
    /// first bytes. Throws when the file cannot be read for that test.
    static SInt16 CheckTypeAndExtension(const FSSpec* inFile, OSType inFileType);
    /// Hands a word-processing document to the word processor; stop alert 14 when none starts.
    void OpenWithPennix(FSSpec* inFile);
    /// Opens a file that is really HTML in the desktop's browser; stop alert 17 when it cannot.
    void OpenWithBrowser(FSSpec* inFile);
    /// Converts another program's spreadsheet into a workbook Grix reads, after asking: 0 with
    /// inFile naming the workbook (it lives in a private temporary folder until ReleaseConversions),
    /// -128 when the user declined, another code when nothing is to be imported (the user was told).
    OSStatus RedirectToWuq(FSSpec* inFile);
    /// Runs the converter on the file into a new private folder within the time limit: 0 with
    /// inFile replaced by the workbook it wrote; errAETimeout, procNotFound or the converter's failure.
    OSStatus BuildAndSendTrns(const AEAddressDesc* inTranslator, FSSpec* inFile);
    /// Removes the folders of the conversions made so far.
    void ReleaseConversions();
    /// Tells the user why a file could not be opened (nothing for a cancel).
    static void ReportOpenFailure(SInt32 inCode);
    /// What the Open dialog offers: the files of a kind the application knows by their type or
    /// name (spreadsheets, text, other programs' spreadsheets) and those an importer recognises by
    /// their first bytes.
    bool CanChooseDocument(const FSRef& inFile) override;
    /// The Open dialog, starting in the folder of the file opened last (Open Recent's newest;
    /// where that folder is gone, the home folder).
    void ChooseDocument() override;
    /// Files named on the command line that could not be opened: each gets an alert naming it once
    /// the application has started (a user who started Grix from a file manager sees no stderr).
    void SetUnopenedLaunchFiles(std::vector<grix::events::UnopenedFile> inFiles) { mUnopened = std::move(inFiles); }

    // Services
    /// Starts the text engine; having started it before counts as success.
    static OSStatus InitializeTextension();
    static void TerminateTextension();
    static OSErr GetThisAppFileSpec(FSSpec& outSpec);
    /// Marks the scripts that installed fonts belong to.
    void CheckFonts();
    const Boolean* GetInstalledScripts() const { return mInstalledScripts; }
    void SetDoNotDisturb(bool inDoNotDisturb) { mDoNotDisturb = inDoNotDisturb; }
    bool GetDoNotDisturb() const { return mDoNotDisturb; }
    /// The help book is opened from the program's folder (the Help menu): nothing is registered
    /// with the desktop, and nothing of the user's is removed. fnfErr without a help folder.
    OSErr RegisterMyHelpBookClassic();
    /// Opens the help book's first page in the desktop's browser; a stop alert when the pages
    /// are missing or no browser can be started (also when the opener finds none later).
    void ShowHelpBook();
    /// The folder of the help book (Resources/Help beside the program unless set).
    const std::string& GetHelpFolder() const { return mHelpFolder; }
    void SetHelpFolder(const std::string& inFolder) { mHelpFolder = inFolder; }
    /// The word processor and the converter of the preferences become the known applications
    /// (again after the preferences changed).
    void RegisterHelperApplications();

    /// The preferences file was damaged and set aside: the user is told.
    void PreferencesSetAside(ConstStr255Param inSetAsideName) override;

    // The font warning of imports (the plug-ins' font service asks)
    bool IsScriptInstalled(UInt16 inScript) override;
    bool WantsFontWarning() override;
    /// The question of string list 2017 (items 11 to 15) naming the script (list 1005): 0 goes
    /// on, 1 stops the import. The running document's progress window waits again afterwards.
    SInt16 AskFontWarning(UInt16 inScript, bool& outDontShowAgain) override;
    void SetDontShowFontWarning() override;

protected:
    void MakeMenuBar() override;
    void Initialize() override;
    void StartUp() override;
    void DoReopenApp() override;
    void CatchException(const LException& inException) override;
    void BeginChoosingDocuments() override;
    void EndChoosingDocuments() override;
    void CatchExceptionCode(ExceptionCode inError) override;
    /// The about box, layout 2007.
    void ShowAboutBox() override;
    /// Called on the first start (no preferences were found); nothing to do.
    virtual void FirstRun() {}

private:
    void RegisterClasses();
    /// Imports into a new document and shows it; a failure deletes the document and is reported.
    /// True when a document shows the file.
    bool ImportAndShow(FSSpec& inFile);

    struct DeferredList {
        AEDescList list;
        SInt32 mode;
    };
    LHintMouseTracker mHintTracker;
    CDesktopOpenWatch mOpenWatch;
    std::vector<DeferredList> mDeferred;
    bool mOpeningDeferred = false;
    bool mDoNotDisturb = false;
    bool mAquaLayout = false;
    Boolean mInstalledScripts[33] = {};
    std::vector<std::string> mConversionFolders;
    std::unique_ptr<SVImportProbe> mOpenProbe; // while the Open dialog runs
    std::vector<grix::events::UnopenedFile> mUnopened;
    std::string mHelpFolder;
};
