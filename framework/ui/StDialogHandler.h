// A modal loop over a dialog box made from a layout. Each DoDialog takes one
// event and dispatches it as the event loop would, except that a click in
// another window beeps; it returns the message a control of the dialog sent
// meanwhile. The handler is the dialog's super commander and the current
// event dispatcher while it lives, allows no command but the Apple menu (so
// the menus show everything else disabled), and deletes the dialog with
// itself.
//
// A headless script of input that has run out answers msg_Cancel, so no test
// can wait for ever.
#pragma once

#include "framework/ui/LCommander.h"
#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LListener.h"

class LWindow;

class StDialogHandler : public LEventDispatcher, public LCommander, public LListener {
public:
    /// Builds the dialog of 'PPob' inLayoutID; when it cannot be built, GetDialog is null.
    StDialogHandler(ResIDT inLayoutID, LCommander* inSuperCommander);
    ~StDialogHandler() override;

    LWindow* GetDialog() const { return mDialog; }
    /// One pass of the modal loop; the message heard meanwhile (msg_Nothing when none).
    MessageT DoDialog();
    /// How long (ticks) a pass waits for an event while a periodical wants every turn (else it
    /// waits until the periodicals' earliest deadline, or for input alone).
    void SetSleepTime(UInt32 inTicks) { mSleepTicks = inTicks; }

    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    /// The dialog asking to close ends the loop with msg_Cancel; it is deleted with the handler.
    Boolean AllowSubRemoval(LCommander* inSub) override;
    /// Every command disabled but the Apple menu as a whole.
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;

protected:
    /// The menu bar and the dialog take clicks; anywhere else beeps.
    void EventMouseDown(const EventRecord& inMacEvent) override;

private:

    LWindow* mDialog = nullptr;
    MessageT mMessage = msg_Nothing;
    UInt32 mSleepTicks = 6;
};
