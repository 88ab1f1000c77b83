// Hands each event to whoever handles its kind: clicks in the menu bar and
// command keys become commands of the target, other keys go to the target,
// window events to the window, null events to the idlers. The newest
// dispatcher is the current one (a modal loop's handler over the
// application's); the previous one is current again when it goes.
//
// Dispatching may be re-entered: a command that runs long pumps events
// (a progress window) through the current dispatcher. While it does, the
// dispatch depth is above 1, and nothing may close a document or quit from
// inside it;
// documents to open or print wait until the command ends, and Close or Quit
// end the run (cancelled, or finished first when the run asks and the user
// says so) and then take effect (see LApplication and LDocument).
#pragma once

#include "framework/ui/UMessages.h"
#include "toolbox/ui/Windows.h"

#include <functional>

struct EventRecord;

// How a run ends when Close or Quit come while it goes on: stopped as by its Cancel, or let
// finish first.
enum class ERunEnd { Stop, Finish };

class LEventDispatcher {
public:
    LEventDispatcher();
    virtual ~LEventDispatcher();
    LEventDispatcher(const LEventDispatcher&) = delete;
    LEventDispatcher& operator=(const LEventDispatcher&) = delete;

    static LEventDispatcher* GetCurrentEventDispatcher() { return sCurrentDispatcher; }
    /// How many dispatches are under way: 1 inside an ordinary event, more while a command pumps events.
    static UInt32 GetDispatchDepth() { return sDispatchDepth; }
    /// Whether events are being pumped from inside a command.
    static Boolean IsReentered() { return sDispatchDepth > 1 || sRunCount > 0; }
    /// Whether a run (StRun) is under way.
    static Boolean IsRunning() { return sRunCount > 0; }

    /// Marks a run that pumps events itself (a progress window) for as long as it lives, so that
    /// the events it pumps count as re-entered also when the run did not start from an event
    /// (documents opened while the program starts).
    class StRun {
    public:
        /// A run that Close and Quit stop, or, with inAskHowToEnd, one that asks (the user, told
        /// which command came) whether they stop it or wait for its end.
        explicit StRun(std::function<ERunEnd(CommandT)> inAskHowToEnd = {})
            : mAskHowToEnd(std::move(inAskHowToEnd))
            , mOuter(sInnermostRun)
        {
            ++sRunCount;
            sInnermostRun = this;
        }
        ~StRun()
        {
            sInnermostRun = mOuter;
            if (--sRunCount == 0)
                sRunCancelled = false;
        }
        StRun(const StRun&) = delete;
        StRun& operator=(const StRun&) = delete;

    private:
        friend class LEventDispatcher;
        std::function<ERunEnd(CommandT)> mAskHowToEnd;
        StRun* mOuter;
        bool mAsking = false;
    };
    /// Asks the run under way to end as its Cancel does: its progress notices when it next takes
    /// events. False when no run is under way.
    static Boolean CancelRun();
    /// A command (Close, Quit) came during the innermost run: it stops (CancelRun) unless it asks
    /// and the answer is to let it finish. A second request while the question shows waits for
    /// its answer. False when no run is under way.
    static Boolean AskRunToEnd(CommandT inCommand);
    /// Whether the run under way was asked to end (until the last run has ended).
    static Boolean IsRunCancelled() { return sRunCancelled; }

    /// Handles one event (a null event gives the idlers time). Exceptions pass to the caller.
    void DispatchEvent(const EventRecord& inMacEvent);
    /// Enables, marks and renames every menu item from the status the target gives its command.
    virtual void UpdateMenus();

protected:
    virtual void EventMouseDown(const EventRecord& inMacEvent);
    virtual void EventMouseUp(const EventRecord& inMacEvent);
    virtual void EventKeyDown(const EventRecord& inMacEvent);
    virtual void EventAutoKey(const EventRecord& inMacEvent);
    virtual void EventKeyUp(const EventRecord& inMacEvent);
    virtual void EventUpdate(const EventRecord& inMacEvent);
    virtual void EventActivate(const EventRecord& inMacEvent);
    virtual void EventOS(const EventRecord& inMacEvent);
    virtual void EventHighLevel(const EventRecord& inMacEvent);
    virtual void UseIdleTime(const EventRecord& inMacEvent);
    /// The pane under the mouse (in a framework window's content) sets the cursor; elsewhere the arrow.
    virtual void AdjustCursor(const EventRecord& inMacEvent);

    /// A press in the menu bar: menus brought up to date, then the chosen item's command.
    virtual void ClickMenuBar(const EventRecord& inMacEvent);
    /// A press in a window part (content, drag, grow, zoom, close box): to the window object, or
    /// the Window Manager's handling for a window without one.
    virtual void ClickInWindow(const EventRecord& inMacEvent, WindowPartCode inPart, WindowRef inWindow);

private:
    LEventDispatcher* mSaveDispatcher;
    static LEventDispatcher* sCurrentDispatcher;
    static UInt32 sDispatchDepth;
    static UInt32 sRunCount;
    static Boolean sRunCancelled;
    static StRun* sInnermostRun;
};
