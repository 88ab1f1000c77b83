/*
 * Shows the about box modally: DoAboutBox builds the dialog, fills in the version and pumps events
 * until a click or key makes AskToGo ask the supercommander to release the box.
 */
#include "app/LAboutBox.h"

#include "framework/ui/LCaption.h"
#include "framework/ui/StDialogHandler.h"

#include <cstring>

LAboutBox::LAboutBox(LStream* inStream)
    : LDialogBox(inStream)
{
}

void LAboutBox::DoAboutBox(ResIDT inLayoutID)
{
    StDialogHandler handler(inLayoutID, LCommander::GetTopCommander());
    LWindow* box = handler.GetDialog();
    if (!box)
        return;
    if (auto* version = dynamic_cast<LCaption*>(box->FindPaneByID(kVersionID))) {
        Str255 text;
        const char* words = "Version " GRIX_VERSION;
        // A Str255 keeps its length in byte 0 and its characters from byte 1, so the terminating
        // zero of words stays behind.
        text[0] = UInt8(std::strlen(words));
        std::memcpy(text + 1, words, text[0]);
        version->SetDescriptor(text);
    }
    box->Show();
    while (handler.DoDialog() == msg_Nothing) {
    }
}

void LAboutBox::HandleClick(const EventRecord&, WindowPartCode)
{
    AskToGo();
}

Boolean LAboutBox::HandleKeyPress(const EventRecord&)
{
    AskToGo();
    return true;
}

void LAboutBox::AskToGo()
{
    // The handler ends its loop when asked; it deletes the box itself.
    if (LCommander* super = GetSuperCommander())
        super->AllowSubRemoval(this);
}
