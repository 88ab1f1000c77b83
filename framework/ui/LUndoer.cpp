/*
 * Owns at most one action and answers the messages about it. Execute carries out a posted action
 * at once, lets Undo switch it back and forth, and fills in the menu status; it returns false for
 * the messages it handles and true for the rest.
 */
#include "framework/ui/LUndoer.h"

#include "framework/ui/LAction.h"
#include "framework/ui/LCommander.h"

#include <cstring>

LUndoer::LUndoer()
    : LAttachment(msg_AnyMessage, true)
{
}

LUndoer::LUndoer(LStream*)
    : LUndoer()
{
}

LUndoer::~LUndoer()
{
    PostAction(nullptr);
}

Boolean LUndoer::Execute(MessageT inMessage, void* ioParam)
{
    switch (inMessage) {
    case msg_PostAction:
        PostAction(static_cast<LAction*>(ioParam));
        return false;
    case cmd_Undo:
        ToggleAction();
        return false;
    case msg_CommandStatus: {
        auto* status = static_cast<SCommandStatus*>(ioParam);
        if (status->command != cmd_Undo)
            return true;
        FindUndoStatus(*status);
        return false;
    }
    default:
        return true;
    }
}

void LUndoer::ExecuteSelf(MessageT, void*)
{
    // Everything happens in Execute, which decides whether the host goes on.
}

void LUndoer::PostAction(LAction* inAction)
{
    // The earlier action is finalized before the new one runs. Posting null, as the destructor
    // does, only clears.
    if (mAction) {
        mAction->Finalize();
        delete mAction;
        mAction = nullptr;
    }
    if (!inAction)
        return;
    // Redo also does the action the first time.
    inAction->Redo();
    if (inAction->IsPostable()) {
        mAction = inAction;
    } else {
        inAction->Finalize();
        delete inAction;
    }
}

void LUndoer::ToggleAction()
{
    if (!mAction)
        return;
    if (mAction->CanUndo())
        mAction->Undo();
    else if (mAction->CanRedo())
        mAction->Redo();
}

void LUndoer::FindUndoStatus(SCommandStatus& ioStatus) const
{
    *ioStatus.enabled = mAction && (mAction->CanUndo() || mAction->CanRedo());
    if (!mAction || !ioStatus.name)
        return;
    Str255 redoText;
    Str255 undoText;
    mAction->GetDescription(redoText, undoText);
    const unsigned char* text = mAction->CanUndo() ? undoText : redoText;
    // The first byte is the length: "Undo" copies 4 + 1 bytes. An empty text leaves the name
    // alone.
    if (text[0] > 0)
        std::memcpy(ioStatus.name, text, size_t(text[0]) + 1);
}
