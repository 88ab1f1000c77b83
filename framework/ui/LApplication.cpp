/*
 * Runs the event loop and turns Apple events and menu commands into calls on the application
 * object. Run sets up the menu bar, then calls ProcessNextEvent until the state becomes Quitting.
 * Apple events enter through the static AppleEventHandler, which finds the object through
 * sApplication and passes the event's number to HandleAppleEvent. Work that arrives while a
 * command is pumping events is refused or waits in one of two queues, mAfterRun for commands and
 * HeldEvents for documents; ProcessNextEvent serves them on a turn that is not reentered, commands
 * first.
 */
#include "framework/ui/LApplication.h"

#include "framework/ui/LMenuBar.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/LWindow.h"
#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

LApplication* LApplication::sApplication = nullptr;

namespace {

constexpr ResIDT kStandardMenuBar = 128;

struct SAppleEventEntry {
    AEEventClass eventClass;
    AEEventID eventID;
};

std::vector<SAppleEventEntry>& InstalledEvents()
{
    static std::vector<SAppleEventEntry> entries;
    return entries;
}

// Open and print events that came while a command pumped events: handled after the command.
struct SHeldEvent {
    // A copy made by AEDuplicateDesc, which the queue owns until ProcessNextEvent or
    // DisposeHeldEvents disposes of it.
    AppleEvent event;
    SInt32 number;
};

std::vector<SHeldEvent>& HeldEvents()
{
    static std::vector<SHeldEvent> held;
    return held;
}

void DisposeHeldEvents()
{
    for (SHeldEvent& held : HeldEvents())
        ::AEDisposeDesc(&held.event);
    HeldEvents().clear();
}

} // namespace

LApplication::LApplication()
{
    sApplication = this;
    SetTopCommander(this);
    SetDefaultCommander(this);
    InstallAppleEventTable();
    // A tooltip a menu hid leaves a part of a window to draw while the menu is open.
    grix::ui::SetMenuUncoverHandler(&LWindow::UpdateDueWindows);
}

LApplication::~LApplication()
{
    for (const SAppleEventEntry& entry : InstalledEvents())
        ::AERemoveEventHandler(entry.eventClass, entry.eventID, AppleEventHandler, false);
    InstalledEvents().clear();
    DisposeHeldEvents();
    // MakeMenuBar keeps no pointer to the bar it creates, so it is fetched from LMenuBar here;
    // deleting null does nothing.
    delete LMenuBar::GetCurrentMenuBar();
    // If a later application object has taken over sApplication, its pointer and its menu handler
    // must stay.
    if (sApplication == this) {
        grix::ui::SetMenuUncoverHandler(nullptr);
        sApplication = nullptr;
    }
}

void LApplication::InstallAppleEventTable()
{
    RegisterAppleEvent(kCoreEventClass, kAEOpenApplication, ae_OpenApp);
    RegisterAppleEvent(kCoreEventClass, kAEOpenDocuments, ae_OpenDoc);
    RegisterAppleEvent(kCoreEventClass, kAEPrintDocuments, ae_PrintDoc);
    RegisterAppleEvent(kCoreEventClass, kAEQuitApplication, ae_Quit);
    RegisterAppleEvent(kCoreEventClass, kAEReopenApplication, ae_ReopenApp);
    // 'aedt': entries of class, ID and number (32 bits each) to the end of the resource.
    const ResourceCount tables = ::CountResources('aedt');
    for (ResourceIndex index = 1; index <= tables; ++index) {
        Handle h = ::GetIndResource('aedt', index);
        if (!h || !*h)
            continue;
        const size_t size = size_t(::GetHandleSize(h));
        const UInt8* p = reinterpret_cast<const UInt8*>(*h);
        // An entry takes 12 bytes and only whole ones are read: a resource of 30 bytes gives
        // entries at 0 and 12, and the last 6 bytes are ignored.
        for (size_t at = 0; at + 12 <= size; at += 12)
            RegisterAppleEvent(GetBigU32(p + at), GetBigU32(p + at + 4), SInt32(GetBigU32(p + at + 8)));
        ::ReleaseResource(h);
    }
}

void LApplication::RegisterAppleEvent(AEEventClass inClass, AEEventID inID, SInt32 inAENumber)
{
    // The number travels in the refcon, which lets one handler serve every registered event. A
    // failed installation is not recorded, so the destructor removes only what was really
    // installed.
    if (::AEInstallEventHandler(inClass, inID, AppleEventHandler,
            reinterpret_cast<SRefCon>(static_cast<intptr_t>(inAENumber)), false) == noErr)
        InstalledEvents().push_back({ inClass, inID });
}

OSErr LApplication::AppleEventHandler(const AppleEvent* inAppleEvent, AppleEvent* outReply, SRefCon inRefCon)
{
    LApplication* app = sApplication;
    const SInt32 number = SInt32(reinterpret_cast<intptr_t>(inRefCon));
    if (!app || !inAppleEvent)
        return errAEEventNotHandled;
    // Opening, printing or quitting from inside a command that pumps events would pull its
    // documents from under it or start a second run over the first: documents to open or
    // print wait for the command's end, the others are refused.
    if (IsReentered() && (number == ae_OpenDoc || number == ae_PrintDoc)) {
        SHeldEvent held{ { typeNull, nullptr }, number };
        if (OSErr err = ::AEDuplicateDesc(inAppleEvent, &held.event); err != noErr)
            return err;
        // The queued element shares the data handle of the local descriptor, which is why the
        // local one is not disposed of here. The sender gets noErr now; a later failure in
        // handling the event does not reach it.
        HeldEvents().push_back(held);
        return noErr;
    }
    // Quitting (closing the program's window) during a run ends the run first.
    if (IsReentered() && number == ae_Quit && app->CommandAfterRun(cmd_Quit, app))
        return noErr;
    // Takes open application, reopen, and a quit for which CommandAfterRun found no run to end.
    // Numbers outside 1001 to 1005, such as those an 'aedt' resource may add, are handled even
    // while reentered.
    if (IsReentered() && number >= ae_OpenApp && number <= ae_ReopenApp) {
        ::SysBeep(1);
        return errAEEventNotHandled;
    }
    AppleEvent scratchReply{ typeNull, nullptr };
    AEDesc result{ typeNull, nullptr };
    OSErr err = noErr;
    // These failures become result codes, because the Apple Event Manager expects its callback to
    // return an OSErr. Both descriptors start as typeNull and are disposed of below on success and
    // on these failures alike.
    try {
        app->HandleAppleEvent(*inAppleEvent, outReply ? *outReply : scratchReply, result, number);
        if (outReply && result.descriptorType != typeNull)
            err = ::AEPutParamDesc(outReply, keyDirectObject, &result);
    } catch (const LException& e) {
        err = OSErr(e.GetErrorCode());
    } catch (const std::bad_alloc&) {
        err = memFullErr;
    }
    ::AEDisposeDesc(&result);
    ::AEDisposeDesc(&scratchReply);
    return err;
}

void LApplication::HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent&, AEDesc&, SInt32 inAENumber)
{
    switch (inAENumber) {
    case ae_OpenApp: StartUp(); break;
    case ae_ReopenApp: DoReopenApp(); break;
    case ae_Quit: {
        DescType saveOption = kAEAsk;
        DescType actualType = 0;
        Size actualSize = 0;
        if (::AEGetParamPtr(&inAppleEvent, keyAESaveOptions, typeEnumerated, &actualType, &saveOption,
                sizeof saveOption, &actualSize) != noErr)
            saveOption = kAEAsk;
        DoQuit(SInt32(saveOption));
        // DoQuit returns nothing, so the state shows whether the quit was agreed to; a refusal is
        // reported to the sender as a cancel.
        if (mState != EProgramState::Quitting)
            Throw_(userCanceledErr);
        break;
    }
    // Open and print documents land here too, so a program that takes documents must override this
    // method and handle those numbers.
    default: Throw_(errAEEventNotHandled);
    }
}

void LApplication::Run()
{
    try {
        SwitchTarget(this);
        MakeMenuBar();
        Initialize();
        UpdateMenus();
    } catch (...) {
        // Set before the rethrow, so that whoever catches the failure finds the program quitting
        // and not still starting up.
        mState = EProgramState::Quitting;
        throw;
    }
    mState = EProgramState::ProcessingEvents;
    while (mState != EProgramState::Quitting) {
        try {
            ProcessNextEvent();
        } catch (const LException& e) {
            CatchException(e);
        } catch (const std::bad_alloc&) {
            CatchExceptionCode(memFullErr);
        } catch (ExceptionCode code) {
            CatchExceptionCode(code);
        }
    }
}

void LApplication::ProcessNextEvent()
{
    // On a reentered turn the command that pumps events is still on the stack, so both queues are
    // left alone until it has returned.
    if (!IsReentered() && !mAfterRun.empty()) {
        ObeyCommandsAfterRun();
        if (mState == EProgramState::Quitting)
            return; // what else waited is left alone
    }
    if (!IsReentered() && !HeldEvents().empty()) {
        std::vector<SHeldEvent> held;
        // The swap gives this loop a list of its own: an event held while these are handled goes
        // into the emptied queue and waits for a later turn, without disturbing the iteration.
        held.swap(HeldEvents());
        for (SHeldEvent& each : held) {
            try {
                AppleEventHandler(&each.event, nullptr, reinterpret_cast<SRefCon>(static_cast<intptr_t>(each.number)));
            } catch (...) {
                // The handler reports what it can; the other documents still open.
            }
            ::AEDisposeDesc(&each.event);
        }
    }
    EventRecord macEvent{};
    // Asleep until input comes or a periodical's deadline: at rest, until input alone.
    ::WaitNextEvent(everyEvent, &macEvent, LPeriodical::SleepTicks(mSleepTime), nullptr);
    // Attachments see every event first; one may take it.
    if (ExecuteAttachments(msg_Event, &macEvent))
        DispatchEvent(macEvent);
    // Repeaters get their time even when an attachment took the event and DispatchEvent was
    // skipped.
    LPeriodical::DevoteTimeToRepeaters(macEvent);
    if (IsOnDuty() && GetUpdateCommandStatus())
        UpdateMenus();
}

UInt32 LApplication::GetWakeDeadline() const
{
    const UInt32 deadline = LPeriodical::NextDeadline();
    // kEachTurn is a marker and not a tick, so it is turned into a real time: at tick 1000 with
    // the default sleep time of 6 the answer is 1006.
    return deadline == LPeriodical::kEachTurn ? ::TickCount() + mSleepTime : deadline;
}

void LApplication::DoQuit(SInt32 inSaveOption)
{
    if (IsReentered()) {
        // Quit is queued with this object as target, so after the run it comes back through
        // ObeyCommand to DoQuit, which then asks the commanders. The save option is not queued:
        // the later call uses kAEAsk.
        if (!CommandAfterRun(cmd_Quit, this))
            ::SysBeep(1);
        return;
    }
    if (AttemptQuit(inSaveOption))
        mState = EProgramState::Quitting;
}

Boolean LApplication::CommandAfterRun(CommandT inCommand, LCommander* inTarget)
{
    if (!LEventDispatcher::AskRunToEnd(inCommand))
        return false;
    const std::pair<CommandT, LCommander*> waiting{inCommand, inTarget};
    // The same command for the same target waits only once, so choosing Quit twice during a run
    // asks to quit once. The repeated request still answers true, since it is taken care of.
    if (std::find(mAfterRun.begin(), mAfterRun.end(), waiting) == mAfterRun.end())
        mAfterRun.push_back(waiting);
    return true;
}

Boolean LApplication::IsQuitPending() const
{
    return std::any_of(mAfterRun.begin(), mAfterRun.end(), [](const auto& w) { return w.first == cmd_Quit; });
}

namespace {

// Whether the commander is still in the tree under the top one (it may have gone with the run).
bool InTree(const LCommander* inTop, const LCommander* inWanted)
{
    // Only addresses are compared. inWanted may point to a commander that has been deleted, so it
    // must not be dereferenced here.
    if (inTop == inWanted)
        return true;
    for (const LCommander* sub : inTop->GetSubCommanders())
        if (InTree(sub, inWanted))
            return true;
    return false;
}

} // namespace

void LApplication::ObeyCommandsAfterRun()
{
    std::vector<std::pair<CommandT, LCommander*>> waiting;
    // Emptying the member first keeps commands queued by the ones processed below out of this
    // loop; they wait for a later turn.
    waiting.swap(mAfterRun);
    for (const auto& [command, target] : waiting) {
        // The tree is searched again for each command, because an earlier one may have deleted a
        // later one's target.
        if (LCommander* top = GetTopCommander(); top && InTree(top, target))
            target->ProcessCommand(command, nullptr);
    }
}

Boolean LApplication::ObeyCommand(CommandT inCommand, void* ioParam)
{
    switch (inCommand) {
    case cmd_About: ShowAboutBox(); return true;
    case cmd_Quit: DoQuit(kAEAsk); return true;
    case cmd_Preferences: DoPreferences(); return true;
    default: return LCommander::ObeyCommand(inCommand, ioParam);
    }
}

void LApplication::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
    UInt16& outMark, Str255 outName)
{
    switch (inCommand) {
    case cmd_About:
    case cmd_Preferences: outEnabled = true; break;
    // Inside another command that pumps events (a modal dialog) there is nothing to cancel first.
    case cmd_Quit: outEnabled = !IsReentered() || IsRunning(); break;
    default: LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName); break;
    }
}

void LApplication::MakeMenuBar()
{
    new LMenuBar(kStandardMenuBar); // deleted with the application
}

void LApplication::Initialize()
{
}

void LApplication::StartUp()
{
}

void LApplication::DoReopenApp()
{
}

void LApplication::ShowAboutBox()
{
}

void LApplication::DoPreferences()
{
}

void LApplication::CatchException(const LException& inException)
{
    CatchExceptionCode(inException.GetErrorCode());
}

void LApplication::CatchExceptionCode(ExceptionCode inError)
{
    // A cancel is the user's own choice and passes silently.
    if (inError != userCanceledErr)
        ::SysBeep(1);
}
