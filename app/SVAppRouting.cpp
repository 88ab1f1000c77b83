// File kinds and routing: every file that reaches the application is sorted
// by its Finder type, its name's extension and, for spreadsheets and text,
// its first bytes, then imported or handed to another program.
#include "app/SVApp.h"

#include "app/CAlert.h"
#include "app/CSimpleOpenRecentMenu.h"
#include "app/SVDocument.h"
#include "app/SVFileKinds.h"
#include "foundation/LaunchApp.h"
#include "foundation/StAEDesc.h"
#include "foundation/ULaunchApp.h"
#include "pluginhost/SVImportProbe.h"
#include "framework/core/LException.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/LWindow.h"
#include "toolbox/files/Folders.h"
#include "toolbox/launch/Applications.h"
#include "toolbox/launch/Processes.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/Cursors.h"
#include "toolbox/ui/Navigation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Word-processing and spreadsheet Finder types.
constexpr OSType sWPTypes[] = {'W8BN', 'W8TN', 'WDBN', 'RTF ', 'CWWP', 's8BN', 'sEXT', 'sTF ', 'stro', 'sDBN',
                               'W6BN', 's6BN'};
constexpr OSType sSSTypes[] = {'CWSS', 'XLS8', 'XLS5', 'XLS ', 'XLS3', 'XLS4', 'XLW8', 'XLW5', 'XLW3', 'XLC3',
                               'XLBN', 'XLW ', 'XLC ', 'sLC3', 'sLS3', 'sLS4', 'sLS5', 'sLS8'};

// Name extensions by kind, compared in lower case in this order. Today's word-processing
// documents go to the desktop's opener with the older ones, and web pages to the browser.
constexpr const char* kSpreadsheetExtensions[] = {"xls", "xl", "xlsx", "csv", "tsv", "tab", "txt", "text", "cwk",
                                                  "xml"};
constexpr const char* kWordProcessingExtensions[] = {"rtf", "doc", "dot", "mcw", "docx", "odt"};
constexpr const char* kOtherSpreadsheetExtensions[] = {"123", "fm3", "wk3", "wk4", "wks", "wb1", "wb3", "wq1", "slk"};
// The HTML test reads no more than this of a file: a disguised page begins with its tag.
constexpr long kHTMLPrefix = 4096;
const char kHTMLTag[] = "<html>";
constexpr long kHTMLTagLength = 6;

// The word processor's creators (newest first) and names; the translator's creator.
constexpr OSType kPennixCreators[] = {'Pnx2', 'Pnx1', 'Pnx0'};
constexpr const char* kPennixNames[] = {"Pennix 2.2", "Pennix 2.1", "Pennix 2.0"};
constexpr OSType kWuqCreator = 'WuqT';

// Items of the question list 2017 and of the alert lists.
constexpr SInt16 kQuestionList = 2017;
constexpr SInt16 kAskOpenInGrix = 1, kAskOpenInWordProcessor = 2, kAskCancel = 3, kAskOpen = 4, kAskTitle = 5,
                 kAskAlwaysForWP = 6, kAskUnknownMessage = 7, kAskWPMessage = 8, kAskDontAskAgain = 9,
                 kAskWPTitle = 10, kAskHTMLMessage = 16;
constexpr SInt16 kNoteNoImporter = 1;
constexpr SInt16 kStopCannotOpen = 2, kStopPluginNotLoaded = 3, kStopEncrypted = 4, kStopOutOfMemory = 5,
                 kStopTooOld = 6, kStopNoWordProcessor = 14, kStopNoBrowser = 17, kStopNoConverter = 18,
                 kStopConversionTimedOut = 19, kStopConversionFailed = 20, kStopFolder = 26;
constexpr SInt16 kCautionConvert = 4;
constexpr SInt16 kErrorCannotOpen = 2;

// Answers of AskWithCheckbox.
constexpr SInt16 kFirstButton = 0, kSecondButton = 1, kThirdButton = 2;

// A converter that answers "no": it ended without writing a workbook.
constexpr OSStatus kConversionFailed = ioErr;

bool ListContainsItem(const OSType* inList, size_t inCount, OSType inValue)
{
    return std::find(inList, inList + inCount, inValue) != inList + inCount;
}

template <size_t N>
bool InList(const char* const (&inList)[N], const std::string& inExtension)
{
    return std::any_of(std::begin(inList), std::end(inList), [&](const char* e) { return inExtension == e; });
}

bool IsFolder(const FSSpec& inFile)
{
    FSRef ref;
    FSCatalogInfo info{};
    return FSpMakeFSRef(&inFile, &ref) == noErr
        && FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) == noErr
        && (info.nodeFlags & kFSNodeIsDirectoryMask);
}

std::string PathOf(const FSSpec& inFile)
{
    FSRef ref;
    UInt8 path[4096];
    if (FSpMakeFSRef(&inFile, &ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr)
        return {};
    return reinterpret_cast<const char*>(path);
}

OSErr SpecOfPath(const std::string& inPath, FSSpec& outSpec)
{
    FSRef ref;
    if (OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(inPath.c_str()), &ref, nullptr); err != noErr)
        return err;
    return FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &outSpec, nullptr);
}

// The private folder of this run's temporary items.
std::string TemporaryItemsPath()
{
    SInt16 volume = 0;
    long folder = 0;
    FSRef ref;
    FSSpec spec{};
    UInt8 path[4096];
    if (FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &volume, &folder) != noErr
        || FSMakeFSSpec(volume, folder, nullptr, &spec) != noErr || FSpMakeFSRef(&spec, &ref) != noErr
        || FSRefMakePath(&ref, path, sizeof path) != noErr)
        return {};
    return reinterpret_cast<const char*>(path);
}

// One of the questions of list 2017, by the items of its message, title, box and buttons (no third
// button: 0). The answer of AskWithCheckbox; outChecked tells whether the box was ticked.
SInt16 AskQuestion(LCommander* inSuper, SInt16 inMessage, SInt16 inTitle, SInt16 inBox, SInt16 inFirst,
    SInt16 inSecond, SInt16 inThird, Boolean& outChecked)
{
    Str255 message, title, box, first, second, third;
    GetIndString(message, kQuestionList, inMessage);
    GetIndString(title, kQuestionList, inTitle);
    GetIndString(box, kQuestionList, inBox);
    GetIndString(first, kQuestionList, inFirst);
    GetIndString(second, kQuestionList, inSecond);
    if (inThird)
        GetIndString(third, kQuestionList, inThird);
    outChecked = false;
    return CAlert::AskWithCheckbox(inSuper, message, title, box, outChecked, first, second, inThird ? third : nullptr,
        false);
}

// Keeps the windows drawn while another program works for us.
void KeepWindowsDrawn()
{
    for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window)) {
        LWindow* object = LWindow::FetchWindowObject(window);
        if (object && IsWindowVisible(window))
            object->UpdatePort();
    }
    EventRecord idle{};
    LPeriodical::DevoteTimeToRepeaters(idle);
}

// The watch while the application is busy, the arrow again afterwards.
class StWatchCursor {
public:
    StWatchCursor() { SetThemeCursor(kThemeWatchCursor); }
    ~StWatchCursor() { InitCursor(); }
    StWatchCursor(const StWatchCursor&) = delete;
    StWatchCursor& operator=(const StWatchCursor&) = delete;
};

} // namespace

SInt16 SVApp::CheckTypeAndExtension(const FSSpec* inFile, OSType inFileType)
{
    SInt16 kind = inFileType == 'TEXT' ? kFileKindSpreadsheet : kFileKindUnknown;
    if (ListContainsItem(sWPTypes, std::size(sWPTypes), inFileType))
        return kFileKindWordProcessing;
    const std::string extension = SVFileKinds::ExtensionOf(*inFile);
    if (ListContainsItem(sSSTypes, std::size(sSSTypes), inFileType) || InList(kSpreadsheetExtensions, extension)) {
        kind = kFileKindSpreadsheet;
    } else if (InList(kWordProcessingExtensions, extension)) {
        kind = kFileKindWordProcessing;
    } else if (InList(kOtherSpreadsheetExtensions, extension)) {
        kind = kFileKindOtherSpreadsheet;
    } else if (SVFileKinds::IsWebPageName(*inFile)) {
        kind = kFileKindHTML;
    }
    if (kind != kFileKindSpreadsheet)
        return kind;

    // A web page saved under a spreadsheet's name: after leading blanks (bytes whose signed
    // value is at most 32), "<html>" before the file's last six bytes. Only the first bytes
    // are read; a file of six bytes or fewer is no page.
    SInt16 refNum = 0;
    ThrowIfOSErr_(FSpOpenDF(inFile, fsRdPerm, &refNum));
    long fileLength = 0;
    UInt8 prefix[kHTMLPrefix];
    long count = 0;
    OSErr err = GetEOF(refNum, &fileLength);
    if (err == noErr) {
        count = std::min(fileLength, kHTMLPrefix);
        err = FSRead(refNum, &count, prefix);
        if (err == eofErr)
            err = noErr;
    }
    FSClose(refNum);
    ThrowIfOSErr_(err);
    const long limit = std::min(fileLength - kHTMLTagLength, count - kHTMLTagLength);
    for (long i = 0; i < limit; ++i) {
        if (SInt8(prefix[i]) > 32) {
            if (std::equal(prefix + i, prefix + i + kHTMLTagLength, kHTMLTag))
                kind = kFileKindHTML;
            break;
        }
    }
    return kind;
}

void SVApp::OpenDocument(FSSpec* inMacFSSpec)
{
    if (!inMacFSSpec)
        return;
    if (SVDocument* shown = SVDocument::FindByFileSpec(*inMacFSSpec)) {
        shown->MakeCurrent();
        return;
    }
    // Every question and alert from here on names the file (also a converted copy's).
    const CAlert::StSubject subject(SVDocument::DisplayName(*inMacFSSpec));
    // A folder (dropped, or named on the command line) is said to be one at once: no importer
    // reads it, and asking whether to open it anyway would be for nothing.
    if (IsFolder(*inMacFSSpec)) {
        CAlert::StopAlert(kStopFolder);
        return;
    }
    const FSSpec original = *inMacFSSpec;
    FInfo info{};
    if (FSpGetFInfo(inMacFSSpec, &info) != noErr)
        info.fdType = info.fdCreator = '????'; // route by the name and the contents alone

    if (info.fdCreator == kGrixCreator) {
        ResType resourceType = 0;
        switch (info.fdType) {
        case 'APPL': resourceType = 'Grix'; break;
        case 'SVim':
        case 'SVex': resourceType = 'FmTy'; break;
        case 'pref': resourceType = 'Pref'; break;
        default: break;
        }
        if (resourceType != 0) {
            const SInt16 saved = CurResFile();
            const SInt16 refNum = FSpOpenResFile(inMacFSSpec, fsRdPerm);
            if (refNum != -1) {
                const ResourceCount count = CountResources(resourceType);
                CloseResFile(refNum);
                UseResFile(saved);
                if (count > 0)
                    return; // one of the application's own files
            }
        }
    } else {
        SInt16 kind = kFileKindSpreadsheet;
        try {
            kind = CheckTypeAndExtension(inMacFSSpec, info.fdType);
        } catch (const LException& e) {
            // The file cannot be read: said here, so the other files of the same request still open.
            ReportOpenFailure(e.GetErrorCode());
            return;
        }
        CPreferences& prefs = GetPrefs();
        Boolean checked = false;
        switch (kind) {
        case kFileKindWordProcessing:
            if (!prefs.GetShowWPDocAlert()) {
                if (prefs.IsUsingPennixForWPDoc()) {
                    OpenWithPennix(inMacFSSpec);
                    return;
                }
                break;
            }
            switch (AskQuestion(this, kAskWPMessage, kAskWPTitle, kAskAlwaysForWP, kAskOpenInWordProcessor, kAskCancel,
                kAskOpenInGrix, checked)) {
            case kFirstButton:
                if (checked)
                    prefs.SetUsePennixForWpDoc();
                OpenWithPennix(inMacFSSpec);
                return;
            case kThirdButton:
                if (checked)
                    prefs.SetUseGrixForWpDoc();
                break;
            default: return;
            }
            break;
        case kFileKindUnknown: {
            // A file no importer takes is refused at once, with what it seems to be: asking whether
            // to open it would be for nothing.
            SInt16 format = 0;
            if (const SInt32 refusal = GetPluginHost().CheckImport(*inMacFSSpec, &format); refusal != noErr) {
                ReportOpenFailure(refusal);
                return;
            }
            // A workbook its reader recognises by its contents is a known kind whatever its name
            // (the sheets of an AppleWorks folder have none); only text, which the text importer
            // takes whatever it holds, is asked about.
            if (format != kSVTextFormatId || !prefs.GetShowUnknownDocAlert())
                break;
            if (AskQuestion(this, kAskUnknownMessage, kAskTitle, kAskDontAskAgain, kAskOpen, kAskCancel, 0, checked)
                == kSecondButton)
                return;
            if (checked)
                prefs.SetDontShowUnknownDocAlert();
            break;
        }
        case kFileKindOtherSpreadsheet:
            if (RedirectToWuq(inMacFSSpec) != noErr) {
                ReleaseConversions();
                return;
            }
            break;
        case kFileKindHTML:
            // The question is about a page under a spreadsheet's name; one named as a page just goes.
            if (prefs.GetShowBrowserAlert() && !SVFileKinds::IsWebPageName(*inMacFSSpec)) {
                if (AskQuestion(this, kAskHTMLMessage, kAskTitle, kAskDontAskAgain, kAskOpen, kAskCancel, 0, checked)
                    == kSecondButton)
                    return;
                if (checked)
                    prefs.SetDontShowBrowserAlert();
            }
            OpenWithBrowser(inMacFSSpec);
            return;
        default: break;
        }
    }
    if (ImportAndShow(*inMacFSSpec)) {
        try {
            // The file the user opened, also when a converted copy was imported.
            CSimpleOpenRecentMenu::AddFileToOpenRecentMenu(&original);
        } catch (const LException&) {
            // The document is open; only its place in Open Recent is missing.
        }
    }
    ReleaseConversions();
}

bool SVApp::ImportAndShow(FSSpec& inFile)
{
    std::unique_ptr<SVDocument> document;
    SInt32 result = noErr;
    try {
        StWatchCursor busy;
        document = std::make_unique<SVDocument>(this, &GetPluginHost());
        result = document->ImportDocument(&inFile);
        document->OpenWindow(inFile);
        document.release(); // the document is the application's sub-commander now
    } catch (const LException& e) {
        document.reset();
        ReportOpenFailure(e.GetErrorCode());
        return false;
    } catch (const std::bad_alloc&) {
        document.reset();
        CAlert::StopAlert(kStopOutOfMemory);
        return false;
    } catch (...) {
        document.reset();
        CAlert::StopAlert(kStopCannotOpen);
        return false;
    }
    if (result != noErr)
        CAlert::CodeNote(result); // opened, but cut at a sheet's limits
    return true;
}

void SVApp::ChooseDocument()
{
    // Without a file on record (none opened yet, or Open Recent keeps none) the dialog starts
    // where the last one was in this run, else at home.
    if (const std::string folder = CSimpleOpenRecentMenu::FolderOfNewestFile(); !folder.empty())
        grix::ui::SetNavigationFolder(folder);
    LDocApplication::ChooseDocument();
}

void SVApp::BeginChoosingDocuments()
{
    // The importers stay loaded while the dialog lists folders.
    mOpenProbe = std::make_unique<SVImportProbe>(GetPluginHost().GetImporterList());
}

void SVApp::EndChoosingDocuments()
{
    mOpenProbe.reset();
}

bool SVApp::CanChooseDocument(const FSRef& inFile)
{
    FSSpec spec;
    if (FSGetCatalogInfo(&inFile, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) != noErr)
        return false;
    FInfo info{};
    if (FSpGetFInfo(&spec, &info) != noErr)
        info.fdType = '????';
    // The kinds known by type and name first: they cost no importer.
    switch (CheckTypeAndExtension(&spec, info.fdType)) {
    case kFileKindSpreadsheet:
    case kFileKindOtherSpreadsheet: return true;
    case kFileKindUnknown: return mOpenProbe && mOpenProbe->Recognises(spec);
    default: return false;
    }
}

void SVApp::ReportOpenFailure(SInt32 inCode)
{
    switch (inCode) {
    case kErrNoImporter: CAlert::NoteAlert(kNoteNoImporter); break;
    case kErrPluginNotLoaded: CAlert::StopAlert(kStopPluginNotLoaded); break;
    case kErrEncrypted: CAlert::StopAlert(kStopEncrypted); break;
    case kErrTooOld: CAlert::StopAlert(kStopTooOld); break;
    case memFullErr:
    case -41: CAlert::StopAlert(kStopOutOfMemory); break;
    case userCanceledErr: break;
    default: CAlert::CodeAlert(inCode, kErrorCannotOpen); break;
    }
}

void SVApp::PrintDocument(FSSpec* inMacFSSpec)
{
    if (!inMacFSSpec)
        return;
    const CAlert::StSubject subject(SVDocument::DisplayName(*inMacFSSpec));
    SVDocument* document = SVDocument::FindByFileSpec(*inMacFSSpec);
    if (document) {
        document->MakeCurrent();
    } else {
        auto fresh = std::make_unique<SVDocument>(this, &GetPluginHost());
        try {
            fresh->ImportDocument(inMacFSSpec);
            fresh->OpenWindow(*inMacFSSpec);
        } catch (const LException& e) {
            fresh.reset();
            CAlert::ErrorAlert(kErrorCannotOpen, e.GetErrorCode());
            return;
        } catch (...) {
            fresh.reset();
            CAlert::StopAlert(kStopCannotOpen);
            return;
        }
        document = fresh.release();
    }
    document->DoPrint();
}

LDocument* SVApp::MakeNewDocument()
{
    return nullptr;
}

void SVApp::OpenWithPennix(FSSpec* inFile)
{
    for (size_t i = 0; i < std::size(kPennixCreators); ++i) {
        Str255 name;
        name[0] = UInt8(std::strlen(kPennixNames[i]));
        std::memcpy(name + 1, kPennixNames[i], name[0]);
        if (ULaunchApp::OSXFindAndLaunchAppWithDoc(kPennixCreators[i], name, inFile) == noErr)
            return;
    }
    CAlert::StopAlert(kStopNoWordProcessor);
}

void SVApp::OpenWithBrowser(FSSpec* inFile)
{
    // A page named as one opens where it is, beside the pictures it links to.
    const std::string source = PathOf(*inFile);
    if (SVFileKinds::IsWebPageName(*inFile)) {
        if (source.empty() || grix::launch::OpenWithDesktop(source) != noErr)
            CAlert::StopAlert(kStopNoBrowser);
        return;
    }
    // The user's file keeps its name: the browser gets a copy named ".html" in this run's
    // private temporary folder (the desktop would hand the original back to Grix by its
    // extension).
    const std::string temporary = TemporaryItemsPath();
    std::string folder = temporary + "/page-XXXXXX";
    std::error_code error;
    bool copied = false;
    std::string copy;
    if (!source.empty() && !temporary.empty() && ::mkdtemp(folder.data())) {
        std::string stem = fs::path(source).stem().string();
        if (stem.empty() || stem[0] == '.')
            stem = "page" + stem;
        copy = folder + "/" + stem + ".html";
        copied = fs::copy_file(source, copy, error) && !error;
    }
    if (!copied || grix::launch::OpenWithDesktop(copy) != noErr)
        CAlert::StopAlert(kStopNoBrowser);
}

OSStatus SVApp::RedirectToWuq(FSSpec* inFile)
{
    try {
        StAEDesc address;
        Boolean notRunning = 1;
        Str255 name;
        if (SInt32 found = FindApplication(kWuqCreator, address, notRunning, name); found != 0) {
            CAlert::StopAlert(kStopNoConverter);
            return found;
        }
        if (!CAlert::CautionAlert(kCautionConvert))
            return userCanceledErr;
        if (SInt32 launched = LaunchApplication(kWuqCreator, address, notRunning, nullptr); launched != 0)
            return launched;
        const OSStatus result = BuildAndSendTrns(address, inFile);
        switch (result) {
        case noErr: break;
        case procNotFound: CAlert::StopAlert(kStopNoConverter); break;
        case errAETimeout: CAlert::StopAlert(kStopConversionTimedOut); break;
        default: CAlert::StopAlert(kStopConversionFailed); break;
        }
        return result;
    } catch (const LException& e) {
        return e.GetErrorCode();
    } catch (...) {
        return -1;
    }
}

OSStatus SVApp::BuildAndSendTrns(const AEAddressDesc* inTranslator, FSSpec* inFile)
{
    OSType creator = kWuqCreator;
    if (inTranslator && inTranslator->descriptorType == typeApplSignature)
        AEGetDescData(inTranslator, &creator, sizeof creator);
    grix::launch::KnownApplication converter;
    if (!grix::launch::LookUpApplication(creator, converter))
        return procNotFound;
    const std::string source = PathOf(*inFile);
    const std::string temporary = TemporaryItemsPath();
    if (source.empty() || temporary.empty())
        return fnfErr;

    // A new folder named for the moment: ten digits of the tick count, then the day, month and year.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::string folder;
    for (UInt32 ticks = TickCount(), attempt = 0;; ++ticks, ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "%010u-%02d-%02d-%04d", ticks, local.tm_mday, local.tm_mon + 1,
            local.tm_year + 1900);
        folder = temporary + "/" + name;
        if (::mkdir(folder.c_str(), 0700) == 0)
            break;
        if (errno != EEXIST || attempt >= 100)
            return ioErr;
    }
    mConversionFolders.push_back(folder);

    // The workbook the converter writes: the file's name as an Excel workbook.
    std::string stem = fs::path(source).stem().string();
    if (stem.empty() || stem[0] == '.')
        stem = "converted" + stem;
    const std::string target = folder + "/" + stem + ".xls";
    const std::vector<std::string> command = grix::launch::FillCommand(
        grix::launch::FillCommand(converter.command, "%i", {source}), "%o", {target});
    grix::launch::ProgramOutcome outcome;
    const UInt32 limit = GetPrefs().GetConverterTimeLimit() * 60;
    if (OSErr err = grix::launch::RunProgram(command, limit, outcome, KeepWindowsDrawn); err != noErr)
        return err;
    // The converter's answer: the first workbook in the folder.
    std::vector<std::string> written;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && name.compare(0, 2, "._") != 0)
            written.push_back(entry.path().string());
    }
    if (outcome.exitStatus != 0 || written.empty())
        return kConversionFailed;
    std::sort(written.begin(), written.end());
    return SpecOfPath(written.front(), *inFile);
}

void SVApp::ReleaseConversions()
{
    for (const std::string& folder : mConversionFolders) {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    mConversionFolders.clear();
}
