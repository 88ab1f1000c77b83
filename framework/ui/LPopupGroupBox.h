// A group box whose title is a pop-up button: the item chosen names what the
// controls inside show. Its value is the pop-up's item; a choice broadcasts
// the box's value message with a pointer to the item.
#pragma once

#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LControlView.h"
#include "framework/ui/LListener.h"

class LPopupButton;

class LPopupGroupBox : public LControlView, public LListener, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = 'pgbx';

    LPopupGroupBox(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, MessageT inValueMessage,
        ResIDT inMenuResID, SInt16 inInitialItem = 1);
    /// Layout data: the view's, then value message (int32), menu resource ID (int16) and the
    /// item shown first (int16).
    explicit LPopupGroupBox(LStream* inStream);

    SInt32 GetValue() const override;
    /// Shows the item (pinned to the menu) and broadcasts when it changed.
    void SetValue(SInt32 inItem) override;
    MessageT GetValueMessage() const { return mValueMessage; }
    LPopupButton* GetPopup() const { return mPopup; }

    void ListenToMessage(MessageT inMessage, void* ioParam) override;

private:
    void MakePopup(ResIDT inMenuResID, SInt16 inInitialItem);

    LPopupButton* mPopup = nullptr; // a subpane: the view deletes it
    MessageT mValueMessage = msg_Nothing;
};
