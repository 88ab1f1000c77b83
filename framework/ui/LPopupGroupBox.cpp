/*
 * Puts a pop-up button in a group box and lets it hold the box's value. GetValue and SetValue pass
 * straight to the pop-up, so the box keeps no copy that could differ. The pop-up's private message
 * comes back to ListenToMessage, which sends it on as the box's own value message.
 */
#include "framework/ui/LPopupGroupBox.h"

#include "framework/core/LStream.h"
#include "framework/ui/LPopupButton.h"

#include <algorithm>

namespace {

constexpr MessageT msg_PopupChosen = 'pgbx'; // from the pop-up to its box only
constexpr SInt16 kPopupHeight = 20;
constexpr SInt16 kPopupIndent = 8;

} // namespace

LPopupGroupBox::LPopupGroupBox(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, MessageT inValueMessage,
    ResIDT inMenuResID, SInt16 inInitialItem)
    : LControlView(inPaneInfo, inViewInfo, kControlGroupBoxTextTitleProc)
    , mValueMessage(inValueMessage)
{
    MakePopup(inMenuResID, inInitialItem);
}

LPopupGroupBox::LPopupGroupBox(LStream* inStream)
    : LControlView(inStream, kControlGroupBoxTextTitleProc)
{
    ResIDT menuResID = 0;
    SInt16 initialItem = 1;
    *inStream >> mValueMessage >> menuResID >> initialItem;
    // Waits until the stream is read, since the pop-up needs the menu ID and first item when it is
    // built.
    MakePopup(menuResID, initialItem);
}

void LPopupGroupBox::MakePopup(ResIDT inMenuResID, SInt16 inInitialItem)
{
    SPaneInfo info;
    info.paneID = PaneIDT_Undefined;
    info.left = kPopupIndent;
    info.top = 0;
    // Indented on both sides: a box 200 wide gives 184, and one narrower than 16 gives 0 rather
    // than a negative width.
    info.width = SInt16(std::max(0, mFrameSize.width - 2 * kPopupIndent));
    info.height = kPopupHeight;
    info.bindings = { true, true, true, false };
    info.superView = this;
    mPopup = new LPopupButton(info, msg_PopupChosen, reinterpret_cast<const UInt8*>(""), inMenuResID, 0, inInitialItem);
    mPopup->AddListener(this);
}

SInt32 LPopupGroupBox::GetValue() const
{
    return mPopup->GetValue();
}

void LPopupGroupBox::SetValue(SInt32 inItem)
{
    mPopup->SetValue(inItem);
}

void LPopupGroupBox::ListenToMessage(MessageT inMessage, void* ioParam)
{
    // A box whose value message is msg_Nothing stays silent; otherwise the pop-up's parameter goes
    // on unchanged.
    if (inMessage == msg_PopupChosen && mValueMessage != msg_Nothing)
        BroadcastMessage(mValueMessage, ioParam);
}
