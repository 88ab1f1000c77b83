// A modal loop over a dialog box made from a layout. Each DoDialog takes one
// event: clicks and keys go to the dialog (clicks elsewhere beep), update and
// activate events to whichever window they are for, idle time to the
// periodicals; it returns the message a control of the dialog sent
// meanwhile. The handler is the dialog's super commander, allows no command
// but the Apple menu, and deletes the dialog with itself.
//
// A headless script of input that has run out answers msg_Cancel, so no test
// can wait for ever.
#pragma once

#include "framework/ui/LCommander.h"
#include "framework/ui/LListener.h"

class LWindow;

class StDialogHandler : public LCommander, public LListener {
public:
    /// Builds the dialog of 'PPob' inLayoutID; when it cannot be built, GetDialog is null.
    StDialogHandler(ResIDT inLayoutID, LCommander* inSuperCommander);
    ~StDialogHandler() override;

    LWindow* GetDialog() const { return mDialog; }
    /// One pass of the modal loop; the message heard meanwhile (msg_Nothing when none).
    MessageT DoDialog();
    /// How long (ticks) a pass waits for an event.
    void SetSleepTime(UInt32 inTicks) { mSleepTicks = inTicks; }

    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    /// The dialog asking to close ends the loop with msg_Cancel; it is deleted with the handler.
    Boolean AllowSubRemoval(LCommander* inSub) override;
    /// Every command disabled but the Apple menu as a whole.
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;

private:
    void DispatchEvent(const EventRecord& inMacEvent);

    LWindow* mDialog = nullptr;
    MessageT mMessage = msg_Nothing;
    UInt32 mSleepTicks = 6;
};
