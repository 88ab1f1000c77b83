// A window with a default and a cancel button: Return and Enter press the
// default button, Escape and Command-period the cancel button (each only
// while enabled). Tab and Shift-Tab go through every control and field
// (UKeyboardFocus); a focused control takes Space and the arrows. It listens
// to the broadcasters inside it and passes what they say on to its super
// commander when that is a listener (a modal dialog handler).
#pragma once

#include "framework/ui/LListener.h"
#include "framework/ui/LWindow.h"

class LControlPane;

class LDialogBox : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = 'dlog';

    /// Dialogs take the target when activated.
    LDialogBox(const SWindowInfo& inInfo, LCommander* inSuperCommander, PaneIDT inDefaultButtonID = 0,
        PaneIDT inCancelButtonID = 0);
    /// Layout data: the window's, then the default and cancel button pane IDs (int32 each; 0: none).
    explicit LDialogBox(LStream* inStream);

    PaneIDT GetDefaultButtonID() const { return mDefaultButtonID; }
    PaneIDT GetCancelButtonID() const { return mCancelButtonID; }
    /// The default button also wears the default ring (and the one before loses it).
    void SetDefaultButton(PaneIDT inButtonID);
    void SetCancelButton(PaneIDT inButtonID) { mCancelButtonID = inButtonID; }

    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;

protected:
    /// Listens to every broadcaster inside and marks the default button.
    void FinishCreateSelf() override;
    /// A focused control shows its ring only while the dialog itself is the target: a field
    /// that takes the target takes the focus, and a dialog put back in front gets it back.
    void BeTarget() override;
    void DontBeTarget() override;
    /// Presses a button as a click would; false when there is none that can be pressed.
    Boolean PressButton(PaneIDT inButtonID);

private:
    void ListenToBroadcastersIn(LView* inView);

    PaneIDT mDefaultButtonID = 0;
    PaneIDT mCancelButtonID = 0;
    const LControlPane* mFocusWhileAway = nullptr; // compared only: it may be gone since
};
