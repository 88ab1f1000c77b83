#include "app/CProgress.h"

#include "app/CAlert.h"
#include "app/SVApp.h"
#include "app/SVDocument.h"
#include "framework/core/LException.h"
#include "framework/ui/LApplication.h"
#include "framework/ui/LAttachment.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LProgressBar.h"
#include "framework/ui/LWindow.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/Windows.h"

namespace {

constexpr SInt16 kTitleList = 1234;
// The window waits this long (ticks) for a run to end before it shows.
constexpr UInt32 kShowDelay = 60;
// Unknown amounts come once per cell: only every so many move the bar.
constexpr SInt32 kUnknownReportsPerStep = 512;
// A bar moves by more than this or not at all.
constexpr SInt32 kSmallestStep = 10;
// Between the bar's moves the clock is looked at every so many reports, and events are taken
// when this many ticks passed, so Cancel is heard while a bar stands still.
constexpr UInt32 kReportsPerClockLook = 256;
constexpr UInt32 kTicksBetweenPolls = 6;
// The most events one turn takes, so a flood of input cannot stall the run.
constexpr int kMostEventsPerTurn = 32;

// Restores the current port, also when the dispatched event throws.
class StPortSaver {
public:
    StPortSaver() { GetPort(&mSaved); }
    ~StPortSaver() { SetPort(mSaved); }
    StPortSaver(const StPortSaver&) = delete;
    StPortSaver& operator=(const StPortSaver&) = delete;

private:
    GrafPtr mSaved = nullptr;
};

void TellApplication(bool inRunning)
{
    if (SVApp* app = dynamic_cast<SVApp*>(LCommander::GetTopCommander()))
        app->SetDoNotDisturb(inRunning);
}

// Items of the saving texts.
constexpr SInt16 kSavingList = 1507, kStopSaving = 6, kStopSavingBeforeClose = 7, kStopSavingBeforeQuit = 8,
                 kStop = 9, kContinue = 10;

// Close or Quit during a save: stopping loses the file being written, so the user chooses.
ERunEnd AskToStopSaving(CommandT inCommand)
{
    const bool stop = CAlert::ConfirmAction(CAlert::ListText(kSavingList, kStopSaving, CAlert::GetSubject()),
        CAlert::ListText(kSavingList, inCommand == cmd_Quit ? kStopSavingBeforeQuit : kStopSavingBeforeClose),
        kSavingList, kStop, kContinue);
    return stop ? ERunEnd::Stop : ERunEnd::Finish;
}

// Close asked of the progress window (its window has no close box of its own) goes to the run.
class CloseEndsRun : public LAttachment {
public:
    explicit CloseEndsRun(CProgress& inProgress) : mProgress(inProgress) {}
    Boolean Execute(MessageT inMessage, void* ioParam) override
    {
        if (inMessage == msg_CommandStatus) {
            auto* status = static_cast<SCommandStatus*>(ioParam);
            if (status->command != cmd_Close)
                return true;
            *status->enabled = true;
            return false;
        }
        if (inMessage != cmd_Close)
            return true;
        mProgress.CloseAsked();
        return false;
    }

protected:
    void ExecuteSelf(MessageT, void*) override {}

private:
    CProgress& mProgress;
};

} // namespace

CProgress::CProgress(LCommander* inSuper, SInt16 inKind)
    : LCommander(inSuper)
    , mRun(inKind == kProgressExport ? std::function<ERunEnd(CommandT)>(AskToStopSaving) : nullptr)
    , mKind(inKind)
{
    ResetStartTime();
    TellApplication(true);
}

CProgress::~CProgress()
{
    TellApplication(false);
    delete mWindow;
}

void CProgress::ResetStartTime()
{
    mStartTime = TickCount();
}

void CProgress::ShowProgress()
{
    if (!mWindow)
        return;
    mWindow->Show();
    mWindow->Select();
    QDFlushPortBuffer(GetWindowPort(mWindow->GetMacWindow()), nullptr);
}

void CProgress::CreateProgressWindow()
{
    mWindow = LWindow::CreateWindow(kLayoutID, this);
    Str255 title;
    GetIndString(title, kTitleList, mKind);
    CAlert::SetTitleNamingSubject(*mWindow, title);
    if (auto* cancel = dynamic_cast<LControl*>(mWindow->FindPaneByID(kCancelID)))
        cancel->AddListener(this);
    mWindow->AddAttachment(new CloseEndsRun(*this));
}

void CProgress::SetProgress(SInt32 inValue)
{
    if (mWindowPending && !mWindow && TickCount() > mStartTime + kShowDelay) {
        mWindowPending = false;
        CreateProgressWindow();
        ShowProgress();
    }
    const bool unknown = inValue < 0;
    if (mIndeterminate && unknown && inValue != kSVProgressAlive) {
        if (++mLastValue % kUnknownReportsPerStep != 0)
            return;
    }
    if (!(mIndeterminate && unknown) && inValue <= mLastValue + kSmallestStep)
        inValue = mLastValue;
    if (!mWindow)
        return;
    if (inValue == mLastValue && inValue >= 0) {
        if (++mReportsSincePoll % kReportsPerClockLook == 0 && TickCount() - mLastPoll >= kTicksBetweenPolls)
            ProcessEvents();
        return;
    }
    auto* bar = dynamic_cast<LProgressBar*>(mWindow->FindPaneByID(kBarID));
    if (!bar)
        return;
    if (mIndeterminate && inValue > 0) {
        mIndeterminate = false;
        mLastValue = inValue;
        bar->SetIndeterminateFlag(false, false);
    } else if (!mIndeterminate && inValue < 0) {
        mIndeterminate = true;
        mLastValue = 0;
        bar->SetIndeterminateFlag(true, true);
    }
    if (mIndeterminate) {
        const EventRecord step{};
        bar->SpendTime(step);
    } else {
        mLastValue = inValue;
        bar->SetValue(mLastValue);
    }
    mWindow->UpdatePort();
    QDFlushPortBuffer(GetWindowPort(mWindow->GetMacWindow()), nullptr);
    ProcessEvents();
}

void CProgress::ListenToMessage(MessageT inMessage, void*)
{
    if (inMessage == msg_Cancel)
        Throw_(userCanceledErr);
}

void CProgress::CloseAsked()
{
    // An import's document goes with its run; a copy's or an export's stays open until then (and
    // an export may ask whether to finish first).
    LApplication* application = LApplication::GetApplication();
    if (mKind == kProgressImport || !application || !application->CommandAfterRun(cmd_Close, GetSuperCommander()))
        LEventDispatcher::CancelRun();
}

void CProgress::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean&, UInt16&, Str255)
{
    // The Apple menu itself stays usable, as in a modal dialog; Quit ends the run first.
    outEnabled = inCommand == SyntheticCommandForMenuItem(128, 0) || inCommand == cmd_Quit;
}

void CProgress::ProcessEvents()
{
    mLastPoll = TickCount();
    mReportsSincePoll = 0;
    LCommander::SetUpdateCommandStatus(false);
    LEventDispatcher* dispatcher = LEventDispatcher::GetCurrentEventDispatcher();
    if (!dispatcher)
        return;
    StPortSaver port;
    // Every event waiting, not one: a press and its release come as several, and reports that
    // move the bar may be few. No sleep: the run goes on at once when nothing waits.
    EventRecord event{};
    for (int taken = 0; taken < kMostEventsPerTurn && !LEventDispatcher::IsRunCancelled()
         && WaitNextEvent(everyEvent, &event, 0, nullptr);
         ++taken)
        dispatcher->DispatchEvent(event);
    // Close or Quit asked meanwhile: the run ends as by Cancel, and they follow.
    if (LEventDispatcher::IsRunCancelled())
        Throw_(userCanceledErr);
    if (IsOnDuty() && LCommander::GetUpdateCommandStatus())
        dispatcher->UpdateMenus();
}

StDocumentProgress::StDocumentProgress(SVDocument& inDocument, SInt16 inKind)
    : mDocument(inDocument)
{
    if (inDocument.GetSuperCommander()) {
        mProgress = new CProgress(&inDocument, inKind);
        inDocument.SetProgressReport(mProgress);
    }
}

StDocumentProgress::~StDocumentProgress()
{
    if (!mProgress)
        return;
    mDocument.SetProgressReport(nullptr);
    delete mProgress;
}
