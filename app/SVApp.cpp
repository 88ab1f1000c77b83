/*
 * Brings the application up, routes its commands and takes it down. The constructor registers the
 * classes and makes this object the one that answers for damaged preferences, delimiter questions
 * and font warnings; Initialize then reads the preferences, adds the menus and opens the documents
 * asked for meanwhile. Until then OpenOrPrintDocList keeps copies of their lists in mDeferred.
 * FindCommandStatus and ObeyCommand treat the same few commands themselves and leave the rest to
 * LDocApplication. The destructor saves the preferences first and deletes the documents near the
 * end.
 */
#include "app/SVApp.h"

#include "app/CAlert.h"
#include "app/CFontMatchListView.h"
#include "app/CIconColumnTable.h"
#include "app/CHelpMenuAttachment.h"
#include "app/CPageNumText.h"
#include "app/CSimpleOpenRecentMenu.h"
#include "app/CStyleEditText.h"
#include "app/CTextTableView.h"
#include "app/CTxnEditField.h"
#include "app/CWindowMenu.h"
#include "app/LAboutBox.h"
#include "app/LHintAttachment.h"
#include "app/SVDocument.h"
#include "app/SVPrefPanelDelim.h"
#include "app/SVPrefPanelFont.h"
#include "app/SVPrefPanelGeneral.h"
#include "app/SVPrefPanelPrint.h"
#include "app/SVPrefPanelRecent.h"
#include "app/SVPrefPanelRegion.h"
#include "app/SVPrefsDialog.h"
#include "app/SVWindow.h"
#include "pluginhost/SVImportProbe.h"
#include "framework/core/LException.h"
#include "framework/ui/LDialogBox.h"
#include "framework/ui/LDocument.h"
#include "framework/ui/LMenuBar.h"
#include "framework/ui/LPlaceHolder.h"
#include "framework/ui/LPrintout.h"
#include "framework/ui/LUndoer.h"
#include "framework/ui/UControlRegistry.h"
#include "framework/ui/UDesktop.h"
#include "framework/ui/URegistrar.h"
#include "model/SVGlobal.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVRunDocument.h"
#include "pluginhost/TCallBack.h"
#include "toolbox/files/Files.h"
#include "toolbox/display/Display.h"
#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/launch/Applications.h"
#include "toolbox/launch/Gestalt.h"
#include "toolbox/launch/ProcessManager.h"
#include "toolbox/launch/Processes.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/MacTextEditor.h"
#include "views/CBroadcastingPlacard.h"
#include "views/SVCellView.h"
#include "views/SVFind.h"
#include "views/SVColumnView.h"
#include "views/SVRowView.h"
#include "views/SVScrollerView.h"
#include "views/SVTopLeftPlacard.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <memory>
#include <utility>
#include <utility>

namespace {

constexpr ResIDT kMenuBarClassic = 128, kMenuBarAqua = 129, kWindowMenuID = 132;
constexpr SInt16 kAppNameList = 1003, kScriptNameList = 1005, kQuestionList = 2017;
constexpr CommandT cmd_AppPreferences = 'pref', cmd_SubMenu = 'SubM', cmd_HelpBook = 'Help';
constexpr ResIDT kHelpMenuID = 301;

// Items of the alert lists.
constexpr SInt16 kStopSystemTooOld = 13, kStopHelpMissing = 23,
                 kStopHelpNotOpened = 24;
constexpr SInt16 kNoteDamagedPreferences = 2;
constexpr SInt16 kCautionOfferExtensions = 3;
constexpr SInt16 kErrorUncaught = 1, kErrorPrefsLost = 6;
// The font warning's texts in list 2017.
constexpr SInt16 kFontStop = 11, kFontOpenAnyway = 12, kFontTitle = 13, kFontMessageStart = 14,
                 kFontMessageEnd = 15, kDontAskAgain = 9;

// The word processor (newest first: the routing tries them in this order) and the translator.
constexpr OSType kPennixCreators[] = {'Pnx2', 'Pnx1', 'Pnx0'};
constexpr OSType kWuqCreator = 'WuqT';

} // namespace

SVApp::SVApp()
{
    SInt32 version = 0;
    // The system version is binary-coded decimal, so 0x1010 is 10.1.0. The user has been told by
    // the alert, hence userCanceledErr, the code for which CatchExceptionCode stays silent.
    if (Gestalt(gestaltSystemVersion, &version) != noErr || version < 0x1010) {
        CAlert::StopAlert(kStopSystemTooOld);
        Throw_(userCanceledErr);
    }
    RegisterClasses();
    SVDocument::RefuseCommandsDuringRuns();
    SInt32 menus = 0;
    // The Gestalt constant is a bit number, so it is shifted into a mask. When the call fails the
    // classic menu bar is used.
    mAquaLayout = Gestalt(gestaltMenuMgrAttr, &menus) == noErr && (menus & (1 << gestaltMenuMgrAquaLayoutBit));
    grix::launch::SetProcessIdentity(kGrixCreator, "Grix");
    SVGlobal::Init();
    SVCallbacks::InstallCallbacks(&TCallBack::CallBack);
    Str255 name;
    GetIndString(name, kAppNameList, 1);
    // The resource string is counted and in Mac Roman, so it is converted with its length byte,
    // not as a C string.
    grix::ui::SetProgramName(grix::text::MacRomanToUTF8(name + 1, name[0]));
    FSSpec application{};
    if (GetThisAppFileSpec(application) == noErr) {
        GetPluginHost().Initialize(application);
        FSRef ref;
        UInt8 path[4096];
        // Help and the icon are looked for in a Resources folder beside the program file: a
        // program at /opt/grix/grix has its help in /opt/grix/Resources/Help. Without a path
        // mHelpFolder is not set, a case ShowHelpBook tests for.
        if (FSpMakeFSRef(&application, &ref) == noErr && FSRefMakePath(&ref, path, sizeof path) == noErr) {
            const std::filesystem::path resources =
                std::filesystem::path(reinterpret_cast<const char*>(path)).parent_path() / "Resources";
            mHelpFolder = (resources / "Help").string();
            grix::display::SetProgramIcon((resources / "grix.png").string());
        }
    }
    mHintTracker.StartIdling();
    mOpenWatch.StartRepeating();
    // The notifier goes in before Initialize so that it is in place for whatever the preferences
    // report from then on.
    GetPrefs().SetDamageNotifier(this);
    GetPrefs().Initialize();
    SetDelimiterAsker(this);
    SVFind::InitializeFind(nullptr);
    TCallBack::SetFontWarningHost(this);
    // While a run pumps events, its settings and the documents it may close stay as they are.
    for (CommandT command : {cmd_Preferences, cmd_AppPreferences, cmd_CloseAll})
        LCommander::RefuseDuringRun(command);
}

SVApp::~SVApp()
{
    // An exception leaving a destructor ends the program on the spot, and the rest of the clean-up
    // would not happen. A failed save is therefore turned into an alert here.
    try {
        GetPrefs().SavePrefs();
    } catch (const LException& error) {
        // The file on disk stays as it was; the user learns that this session's settings are lost.
        CAlert::ErrorAlert(kErrorPrefsLost, error.GetErrorCode());
    }
    CSimpleOpenRecentMenu::DeleteOpenRecentMenu();
    GetPrefs().SetDamageNotifier(nullptr);
    TCallBack::SetFontWarningHost(nullptr);
    ReleaseConversions();
    // Lists that were never opened still own the descriptors that AEDuplicateDesc made for them.
    for (DeferredList& deferred : mDeferred)
        AEDisposeDesc(&deferred.list);
    if (SVGlobal::sMLTEAvailable)
        TerminateTextension();
    SVGlobal::CleanUp();
    // Documents (and their windows) go before the plug-in host they import through.
    while (!LDocument::GetDocumentList().empty())
        delete LDocument::GetDocumentList().back();
    SVFind::FinalizeFind();
}

// Null when the running application is of another class or there is none.
SVApp* SVApp::GetApp()
{
    return dynamic_cast<SVApp*>(LApplication::GetApplication());
}

void SVApp::DoPreferences()
{
    SVPrefsDialog(this).HandlePrefsDialog();
}

bool SVApp::AskDelimiters(UInt8 inDirection, SVEncodingReason inReason, UInt32 inStrayBytes, SVDelimData& ioData,
                          UInt32& ioEncoding)
{
    return SVPrefPanelDelim::AskDelimiters(this, GetPrefs(), inDirection, inReason, inStrayBytes, ioData, ioEncoding);
}

// Makes the classes known to the registrar, which builds the objects of a layout by their class
// IDs. A new class used in a layout has to be added here, or that layout cannot create it.
void SVApp::RegisterClasses()
{
    URegistrar::RegisterClass<LWindow>();
    URegistrar::RegisterClass<LDialogBox>();
    URegistrar::RegisterClass<LAboutBox>();
    URegistrar::RegisterClass<LHintAttachment>();
    URegistrar::RegisterClass<LView>();
    URegistrar::RegisterClass<LUndoer>();
    UControlRegistry::RegisterClasses();
    URegistrar::RegisterClass<SVWindow>();
    URegistrar::RegisterClass<SVScrollerView>();
    URegistrar::RegisterClass<SVCellView>();
    URegistrar::RegisterClass<CTextTableView>();
    URegistrar::RegisterClass<CTwoColumnView>();
    URegistrar::RegisterClass<CIconColumnTable>();
    URegistrar::RegisterClass<CStyleEditText>();
    URegistrar::RegisterClass<CFontMatchListView>();
    URegistrar::RegisterClass<SVPrefPanelFont>();
    URegistrar::RegisterClass<SVPrefPanelRegion>();
    URegistrar::RegisterClass<SVColumnView>();
    URegistrar::RegisterClass<SVRowView>();
    URegistrar::RegisterClass<SVTopLeftPlacard>();
    URegistrar::RegisterClass<CBroadcastingPlacard>();
    // Without the text engine, code that looks for the field falls back to LEditText.
    if (SVGlobal::sMLTEAvailable)
        URegistrar::RegisterClass<CTxnEditField>();
    URegistrar::RegisterClass<LPrintout>();
    URegistrar::RegisterClass<LPlaceHolder>();
    URegistrar::RegisterClass<CPageNumText>();
    URegistrar::RegisterClass<SVPrefPanelGeneral>();
    URegistrar::RegisterClass<SVPrefPanelDelim>();
    URegistrar::RegisterClass<SVPrefPanelRecent>();
    URegistrar::RegisterClass<SVPrefPanelPrint>();
}

// An engine that is already running counts as success, so only a real failure reaches the caller.
OSStatus SVApp::InitializeTextension()
{
    const OSStatus err = TXNInitTextension(nullptr, 0, 7);
    return err == kTXNAlreadyInitializedErr ? noErr : err;
}

void SVApp::TerminateTextension()
{
    TXNTerminateTextension();
}

// The information record points at outSpec, so the process call writes the file straight into the
// caller's variable. The record's length has to be set before the call; its name pointer stays
// null because the name is not wanted.
OSErr SVApp::GetThisAppFileSpec(FSSpec& outSpec)
{
    ProcessSerialNumber process{};
    ProcessInfoRec info{};
    info.processInfoLength = sizeof info;
    info.processAppSpec = &outSpec;
    if (OSErr err = GetCurrentProcess(&process); err != noErr)
        return err;
    return GetProcessInformation(&process, &info);
}

void SVApp::MakeMenuBar()
{
    new LMenuBar(mAquaLayout ? kMenuBarAqua : kMenuBarClassic);
}

// The preferences are read first because the menus, the helper commands and the questions below
// depend on them. The optional parts have try blocks of their own, so that a failure there does
// not stop the start.
void SVApp::Initialize()
{
    CPreferences& prefs = GetPrefs();
    try {
        prefs.ReadPrefs();
    } catch (const LException&) {
        // An unreadable preferences file leaves the defaults in use for this run.
    }
    // The preference can only switch ATSUI off: where the system lacks it, the flag is already
    // false and stays so.
    if (prefs.GetUseQDInsteadOfATSUI() && SVGlobal::sATSUIAvailable)
        SVGlobal::sATSUIAvailable = false;
    try {
        CSimpleOpenRecentMenu::CreateOpenRecentMenu(&prefs.GetOpenRecentList(), prefs.GetOpenRecentMaxCount());
    } catch (const LException&) {
        // Without its menu the program runs on without Open Recent.
        CSimpleOpenRecentMenu::DeleteOpenRecentMenu();
    }
    try {
        // CWindowMenu throws resNotFound when its menu is not in the menu bar, so this must come
        // after the menu bar is made.
        AddAttachment(new CWindowMenu(kWindowMenuID));
        AddAttachment(new CHelpMenuAttachment(kHelpMenuID));
    } catch (const LException&) {
        // A menu bar without the Window or Help menu.
    }
    RegisterHelperApplications();
    CheckFonts();
    // Asked once: the flag is set whatever the answer, so a refusal is remembered too.
    if (!prefs.IsDefaultAppStuffDone()) {
        if (CAlert::CautionAlert(kCautionOfferExtensions))
            RegisterFileTypes();
        prefs.SetDefaultAppStuffDone();
    }
    RegisterMyHelpBookClassic();
    prefs.SetHelpRegistered();
    if (prefs.IsRunningForTheFirstTime())
        FirstRun();
    // Every list that came while starting, in the order it came.
    mOpeningDeferred = true;
    std::vector<DeferredList> deferred;
    // The loop works on a local vector, so nothing that happens while a document opens can change
    // it underneath. A list that comes in during the loop is opened at once, because
    // mOpeningDeferred is set, and does not end up in mDeferred, which is not read again here.
    deferred.swap(mDeferred);
    for (DeferredList& lists : deferred) {
        try {
            LDocApplication::OpenOrPrintDocList(lists.list, lists.mode);
        } catch (...) {
            // One list that fails leaves the others to open.
        }
        // The copy is disposed of whether its documents opened or not.
        AEDisposeDesc(&lists.list);
    }
    mOpeningDeferred = false;
    // The exchange empties mUnopened before the first alert, so a file noted while an alert is up
    // is not added to the list being walked.
    for (const grix::events::UnopenedFile& file : std::exchange(mUnopened, {})) {
        const CAlert::StSubject subject(file.path);
        ReportOpenFailure(file.error);
    }
}

// Ties each helper's creator code to a command line, taken from the preferences and split into
// words, or a default when that setting is empty. The word processor goes under the first creator
// of the array, the one the routing tries first.
void SVApp::RegisterHelperApplications()
{
    const CPreferences& prefs = GetPrefs();
    std::vector<std::string> opener = grix::launch::SplitCommand(prefs.GetWordProcessorCommand());
    if (opener.empty())
        opener = {"xdg-open", "%f"};
    grix::launch::RegisterApplication({kPennixCreators[0], "Pennix 2.2", opener});
    std::vector<std::string> converter = grix::launch::SplitCommand(prefs.GetConverterCommand());
    if (converter.empty())
        converter = {"ssconvert", "%i", "%o"};
    grix::launch::RegisterApplication({kWuqCreator, "Wuq", converter});
}

// Opens the list at once while events are processed and drops it when quitting. During the start
// it is kept for Initialize, since the preferences and menus may not be ready yet.
void SVApp::OpenOrPrintDocList(const AEDescList& inDocList, SInt32 inAENumber)
{
    switch (GetState()) {
    case EProgramState::ProcessingEvents: LDocApplication::OpenOrPrintDocList(inDocList, inAENumber); return;
    case EProgramState::Quitting: return;
    case EProgramState::StartingUp:
        if (mOpeningDeferred) {
            LDocApplication::OpenOrPrintDocList(inDocList, inAENumber);
            return;
        }
        AEDescList copy{typeNull, nullptr};
        // The caller keeps its own descriptor, which may be gone by the time Initialize gets to
        // the list, so a duplicate is stored. A failed duplicate throws before anything is added
        // to mDeferred.
        ThrowIfOSErr_(AEDuplicateDesc(&inDocList, &copy));
        mDeferred.push_back(DeferredList{copy, inAENumber});
        return;
    }
}

void SVApp::StartUp()
{
    // Started without documents: no window.
}

// A new document is made only when no regular window and no modal dialog is up, so a dialog
// waiting for its answer does not get a document window beside it.
void SVApp::DoReopenApp()
{
    if (!UDesktop::FetchTopRegular() && !UDesktop::FetchTopModal())
        ProcessCommand(cmd_New, nullptr);
}

Boolean SVApp::ObeyCommand(CommandT inCommand, void* ioParam)
{
    ResIDT menu = 0;
    SInt16 item = 0;
    // A menu item without a command number of its own arrives as a synthetic command, from which
    // the menu and item are taken back. For the Open Recent menu the item tells which file to
    // open.
    if (IsSyntheticCommand(inCommand, menu, item) && menu == CSimpleOpenRecentMenu::kMenuID) {
        // Opening starts a run: not while one pumps events.
        if (LEventDispatcher::IsReentered())
            SysBeep(1);
        else
            CSimpleOpenRecentMenu::OpenFileFromOpenRecentMenu(item);
        return true;
    }
    switch (inCommand) {
    case cmd_HelpBook: ShowHelpBook(); return true;
    case cmd_CloseAll: SVDocument::CloseAllDocuments(); return true;
    // The system's own Preferences item sends 'pref'. Both this method and FindCommandStatus
    // translate it, so it is enabled and carried out exactly like cmd_Preferences.
    case cmd_AppPreferences: return ObeyCommand(cmd_Preferences, ioParam);
    // An item that only opens a submenu has nothing to do; answering true keeps the command from
    // going on to LDocApplication.
    case cmd_SubMenu: return true;
    default: return LDocApplication::ObeyCommand(inCommand, ioParam);
    }
}

void SVApp::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
    Str255 outName)
{
    ResIDT menu = 0;
    SInt16 item = 0;
    if (IsSyntheticCommand(inCommand, menu, item) && menu == CSimpleOpenRecentMenu::kMenuID) {
        // The same test as in ObeyCommand, which beeps if the command arrives during a run all the
        // same.
        outEnabled = !LEventDispatcher::IsReentered();
        return;
    }
    switch (inCommand) {
    case cmd_HelpBook:
    case cmd_SubMenu: outEnabled = true; break;
    case cmd_AppPreferences: FindCommandStatus(cmd_Preferences, outEnabled, outUsesMark, outMark, outName); break;
    case cmd_CloseAll: outEnabled = !LDocument::GetDocumentList().empty(); break;
    case cmd_Quit:
    case cmd_Preferences:
        // While a run reports progress, neither the settings it runs with nor the program go away.
        if (mDoNotDisturb)
            outEnabled = false;
        else
            LDocApplication::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
        break;
    default: LDocApplication::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName); break;
    }
}

void SVApp::CatchException(const LException& inException)
{
    CatchExceptionCode(inException.GetErrorCode());
}

// userCanceledErr means that the user called the action off or was already told, so there is
// nothing to report.
void SVApp::CatchExceptionCode(ExceptionCode inError)
{
    if (inError != userCanceledErr)
        CAlert::ErrorAlert(kErrorUncaught, inError);
}

void SVApp::ShowAboutBox()
{
    LAboutBox::DoAboutBox(LAboutBox::kLayoutID);
}

// Fills the table behind IsScriptInstalled: a script counts as installed once one font family
// belongs to it. If the fonts cannot be counted or listed, all scripts stay marked as missing.
void SVApp::CheckFonts()
{
    std::fill(std::begin(mInstalledScripts), std::end(mInstalledScripts), false);
    ItemCount count = 0;
    if (ATSUFontCount(&count) != noErr || count == 0)
        return;
    std::unique_ptr<ATSUFontID[]> fonts(new ATSUFontID[count]);
    ItemCount got = 0;
    if (ATSUGetFontIDs(fonts.get(), count, &got) != noErr)
        return;
    // The second call may report another number of fonts than the first; the smaller one keeps the
    // loop inside the array.
    for (ItemCount i = 0; i < std::min(got, count); ++i) {
        short family = 0;
        Style style = 0;
        // A font without a QuickDraw family has no script to look up and is passed over.
        if (ATSUFontIDtoFOND(fonts[i], &family, &style) != noErr)
            continue;
        const short script = FontToScript(family);
        if (script >= 0 && script <= 32)
            mInstalledScripts[script] = true;
    }
}

OSErr SVApp::RegisterMyHelpBookClassic()
{
    // A Linux desktop has no help registry to join: the Help menu opens Grix's own help book
    // from the program's folder. Nothing in the user's folders is made or removed.
    std::error_code error;
    // With an error_code the test does not throw; a folder that cannot be examined counts as not
    // found.
    return std::filesystem::is_directory(mHelpFolder, error) ? OSErr(noErr) : OSErr(fnfErr);
}

void SVApp::ShowHelpBook()
{
    const std::filesystem::path first = std::filesystem::path(mHelpFolder) / "index.html";
    std::error_code error;
    // An empty mHelpFolder has to be tested separately: the path would then be just index.html and
    // be looked for in the working directory.
    if (mHelpFolder.empty() || !std::filesystem::is_regular_file(first, error)) {
        CAlert::StopAlert(kStopHelpMissing);
        return;
    }
    if (grix::launch::OpenWithDesktop(first.string()) != noErr)
        CAlert::StopAlert(kStopHelpNotOpened);
}

void SVApp::PreferencesSetAside(ConstStr255Param)
{
    CAlert::NoteAlert(kNoteDamagedPreferences);
}

bool SVApp::IsScriptInstalled(UInt16 inScript)
{
    // A script code beyond the table counts as not installed.
    return inScript < std::size(mInstalledScripts) && mInstalledScripts[inScript];
}

bool SVApp::WantsFontWarning()
{
    return GetPrefs().GetShowFontWarning();
}

// Puts the question together from a start, the script's name and an end. String lists count from 1
// and scripts from 0, so script 0 has its name in item 1.
SInt16 SVApp::AskFontWarning(UInt16 inScript, bool& outDontShowAgain)
{
    Str255 stop, openAnyway, title, box, message, part;
    GetIndString(stop, kQuestionList, kFontStop);
    GetIndString(openAnyway, kQuestionList, kFontOpenAnyway);
    GetIndString(title, kQuestionList, kFontTitle);
    GetIndString(box, kQuestionList, kDontAskAgain);
    GetIndString(message, kQuestionList, kFontMessageStart);
    for (auto [list, item] : {std::pair<SInt16, SInt16>{kScriptNameList, SInt16(inScript + 1)},
             std::pair<SInt16, SInt16>{kQuestionList, kFontMessageEnd}}) {
        GetIndString(part, list, item);
        // A Pascal string holds 255 bytes at most, so each part is cut to what is left: with 250
        // bytes in the message, a part of 20 adds only 5. The length byte is raised after the
        // copy, because the copy's target is worked out from the old length.
        const UInt8 room = UInt8(std::min<int>(part[0], 255 - message[0]));
        std::memcpy(message + 1 + message[0], part + 1, room);
        message[0] = UInt8(message[0] + room);
    }
    Boolean checked = false;
    const SInt16 answer =
        CAlert::AskWithCheckbox(this, message, title, box, checked, openAnyway, stop, nullptr, false);
    outDontShowAgain = checked;
    // The running import's progress window waits its second again from the answer.
    if (SVRunDocument* running = SVCallbacks::GetCurrentDocument())
        running->ResetProgressStartTime();
    return answer;
}

void SVApp::SetDontShowFontWarning()
{
    GetPrefs().SetDontShowFontWarning();
}
