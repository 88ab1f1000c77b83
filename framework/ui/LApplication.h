// The application object: the top of the chain of command and the event
// loop. Run makes the menu bar, calls Initialize while the program is
// starting up, then processes events until a quit is agreed to by every
// commander. Apple events to the application arrive through its event
// table: open application 1001, open documents 1002, print documents 1003,
// quit 1004, reopen 1005, and what 'aedt' resources add.
#pragma once

#include "framework/core/LException.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LEventDispatcher.h"
#include "toolbox/events/AppleEvents.h"

#include <utility>
#include <vector>

enum class EProgramState : UInt8 {
    StartingUp, // until Initialize has ended
    ProcessingEvents,
    Quitting,
};

// Numbers of the application's Apple-event table.
constexpr SInt32 ae_OpenApp = 1001;
constexpr SInt32 ae_OpenDoc = 1002;
constexpr SInt32 ae_PrintDoc = 1003;
constexpr SInt32 ae_Quit = 1004;
constexpr SInt32 ae_ReopenApp = 1005;

class LApplication : public LCommander, public LEventDispatcher {
public:
    /// The one application: the top commander, the current dispatcher and the handler of its events.
    LApplication();
    ~LApplication() override;

    static LApplication* GetApplication() { return sApplication; }

    /// Starts up, then processes events until quitting. A failure while starting up leaves Run;
    /// failures while processing go to CatchException and the loop goes on.
    void Run();
    /// One turn of the loop: wait for an event (or until GetWakeDeadline), dispatch it, give the
    /// repeaters time.
    void ProcessNextEvent();
    EProgramState GetState() const { return mState; }
    /// The tick until which the next turn sleeps when no input comes: the earliest of the
    /// periodicals' deadlines (one that wants every turn: the sleep time from now), or
    /// LPeriodical::kNoDeadline at rest, when the loop waits for input alone.
    UInt32 GetWakeDeadline() const;

    /// Ticks the loop sleeps while a periodical wants every turn (6 unless set).
    void SetSleepTime(UInt32 inTicks) { mSleepTime = inTicks; }
    UInt32 GetSleepTime() const { return mSleepTime; }

    /// Quits when every commander agrees (inSaveOption: kAEAsk, kAEYes, kAENo). While a run pumps
    /// events the run is cancelled and the quit follows its end (see CommandAfterRun); while
    /// another command pumps events (a modal dialog) it is refused.
    virtual void DoQuit(SInt32 inSaveOption = kAEAsk);
    /// Ends the run under way (cancelled, or let finish when the run asks and the user says so,
    /// see LEventDispatcher::AskRunToEnd) and, once it has ended, has the target process the command
    /// (when the target still exists): how Close and Quit are obeyed during a run, which nothing
    /// may close or quit under. False when no run is under way.
    Boolean CommandAfterRun(CommandT inCommand, LCommander* inTarget);
    /// Whether a quit waits for the end of a run (files still to open are left alone then).
    Boolean IsQuitPending() const;

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;

    /// Handles an Apple event of the table; failures are thrown (errAEEventNotHandled for an unknown number).
    virtual void HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply, AEDesc& outResult,
        SInt32 inAENumber);

protected:
    /// The menu bar of 'MBAR' 128.
    virtual void MakeMenuBar();
    /// After the menu bar, before events are processed; nothing by default.
    virtual void Initialize();
    /// The open-application event; nothing by default.
    virtual void StartUp();
    /// The reopen event; nothing by default.
    virtual void DoReopenApp();
    virtual void ShowAboutBox();
    virtual void DoPreferences();
    /// A failure that reached the event loop; by default its code goes to CatchExceptionCode.
    virtual void CatchException(const LException& inException);
    /// By default a beep, except for a cancel (-128).
    virtual void CatchExceptionCode(ExceptionCode inError);

    /// Adds an event to the table under a number (for HandleAppleEvent).
    static void RegisterAppleEvent(AEEventClass inClass, AEEventID inID, SInt32 inAENumber);

private:
    void InstallAppleEventTable();
    static OSErr AppleEventHandler(const AppleEvent* inAppleEvent, AppleEvent* outReply, SRefCon inRefCon);

    /// The commands that wait for the end of a run.
    void ObeyCommandsAfterRun();

    EProgramState mState = EProgramState::StartingUp;
    UInt32 mSleepTime = 6;
    std::vector<std::pair<CommandT, LCommander*>> mAfterRun;
    static LApplication* sApplication;
};
