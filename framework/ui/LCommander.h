// The chain of command. Commanders form a tree under the top commander (the
// application); one commander at a time is the target, and it and its super
// commanders up to the top are on duty. Menu commands, command status and
// key presses go to the target and travel up the chain until one answers.
//
// A commander owns its sub-commanders and deletes them with itself. A
// commander that is also a pane is deleted by its view before its super
// commander's destructor runs, and leaves the chain when it goes.
#pragma once

#include "framework/ui/LAttachable.h"

#include <vector>

struct EventRecord;
class LAction;

// What msg_CommandStatus hands to attachments.
struct SCommandStatus {
    CommandT command;
    Boolean* enabled;
    Boolean* usesMark;
    UInt16* mark;
    StringPtr name;
};

enum class ECommanderState : UInt8 {
    Off,
    Latent, // not on duty; becomes the target when its super commander is restored
    On,
};

class LCommander : public virtual LAttachable {
public:
    /// Joins inSuper's sub-commanders (none: a top commander).
    explicit LCommander(LCommander* inSuper = nullptr);
    ~LCommander() override;

    // The tree
    LCommander* GetSuperCommander() const { return mSuperCommander; }
    /// Moves the commander under another super commander (null: none).
    virtual void SetSuperCommander(LCommander* inSuper);
    const std::vector<LCommander*>& GetSubCommanders() const { return mSubCommanders; }
    /// The sub-commander that takes the target when this one is restored.
    void SetLatentSub(LCommander* inSub);
    LCommander* GetLatentSub() const { return mLatentSub; }
    /// Whether a sub-commander may leave (a modal dialog's handler ends its loop here).
    virtual Boolean AllowSubRemoval(LCommander* inSub);

    // Target and duty
    static LCommander* GetTarget() { return sTarget; }
    static LCommander* GetTopCommander() { return sTopCommander; }
    static void SetTopCommander(LCommander* inTop) { sTopCommander = inTop; }
    /// Default super commander for objects built from a layout.
    static LCommander* GetDefaultCommander() { return sDefaultCommander; }
    static void SetDefaultCommander(LCommander* inCommander) { sDefaultCommander = inCommander; }
    Boolean IsTarget() const { return sTarget == this; }
    Boolean IsOnDuty() const { return mOnDuty == ECommanderState::On; }
    ECommanderState GetOnDutyState() const { return mOnDuty; }
    /// Makes inNewTarget the target (null: none); false when the current target refuses to let go.
    static Boolean SwitchTarget(LCommander* inNewTarget);
    /// Makes the end of this commander's chain of latent sub-commanders the target.
    Boolean RestoreTarget();
    /// Whether this target lets inNewTarget take its place.
    virtual Boolean AllowDontBeTarget(LCommander* inNewTarget);

    // Commands
    /// Runs the attachments (message = the command), then ObeyCommand unless one stopped it.
    Boolean ProcessCommand(CommandT inCommand, void* ioParam = nullptr);
    /// Handles the command or passes it up; true when someone handled it.
    virtual Boolean ObeyCommand(CommandT inCommand, void* ioParam);
    /// Runs the attachments (msg_CommandStatus), then FindCommandStatus unless one answered.
    void ProcessCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName);
    /// Fills the status of a command or passes the question up; the top leaves it as it came.
    virtual void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName);
    /// The status the target's chain gives a command, starting from disabled, no mark, no name.
    static void GetCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName);
    /// Sends a command to the target (the top commander when there is none).
    static Boolean IssueCommand(CommandT inCommand, void* ioParam = nullptr);

    // Commands refused during a run: while a command pumps events (a run's progress window,
    // LEventDispatcher::IsReentered), commands that could replace a document or start a run on
    // one show disabled, and ProcessCommand refuses them with a beep, whoever asks: New, Open,
    // Save, Save As, Revert, Print, Print One, and what the application adds. (Close is refused
    // by the document itself: a dialog's close box still closes the dialog. Quit cancels the run
    // and follows its end: LApplication::DoQuit.)
    /// Adds a command of the application's to those refused during a run.
    static void RefuseDuringRun(CommandT inCommand);
    /// Whether the command is refused now.
    static Boolean IsRefusedNow(CommandT inCommand);

    // Quitting
    /// Asks every sub-commander, then this one, whether the application may quit (inSaveOption:
    /// kAEAsk, kAEYes or kAENo); stops at the first that refuses. A sub-commander may delete itself.
    Boolean AttemptQuit(SInt32 inSaveOption);
    /// This commander's own answer; the default agrees.
    virtual Boolean AttemptQuitSelf(SInt32 inSaveOption);

    /// Hands a new action to the undoer up the chain; without one it is done and deleted.
    void PostAction(LAction* inAction);

    // Key presses
    /// Runs the attachments (msg_KeyPress), then HandleKeyPress unless one took the key.
    Boolean ProcessKeyPress(const EventRecord& inKeyEvent);
    /// Handles the key or passes it up; true when someone handled it.
    virtual Boolean HandleKeyPress(const EventRecord& inKeyEvent);

    // Menu items: an item without a command of its own sends -(menu << 16 | item).
    static CommandT SyntheticCommandForMenuItem(ResIDT inMenuID, SInt16 inItem);
    /// Whether inCommand is the synthetic command of an item; its menu and item then.
    static Boolean IsSyntheticCommand(CommandT inCommand, ResIDT& outMenuID, SInt16& outItem);

    // Command status of the menus is recomputed when this is set.
    static void SetUpdateCommandStatus(Boolean inUpdate) { sUpdateCommandStatus = inUpdate; }
    static Boolean GetUpdateCommandStatus() { return sUpdateCommandStatus; }

protected:
    // Called as the target and duty move; the defaults do nothing.
    virtual void BeTarget() {}
    virtual void DontBeTarget() {}
    virtual void PutOnDuty(LCommander* inNewTarget);
    virtual void TakeOffDuty();

private:
    void AddSubCommander(LCommander* inSub);
    void RemoveSubCommander(LCommander* inSub);
    static void MoveTarget(LCommander* inNewTarget);

    LCommander* mSuperCommander = nullptr;
    std::vector<LCommander*> mSubCommanders;
    LCommander* mLatentSub = nullptr;
    ECommanderState mOnDuty = ECommanderState::Off;

    static LCommander* sTarget;
    static LCommander* sTopCommander;
    static LCommander* sDefaultCommander;
    static Boolean sUpdateCommandStatus;
};
