/*
 * Moves an action between done and undone: Undo and Redo ask the virtual CanUndo or CanRedo, run
 * the subclass's step, then set the flag that the default checks read.
 */
#include "framework/ui/LAction.h"

#include "toolbox/resources/Resources.h"

LAction::LAction(ResIDT inStringListID, SInt16 inStringIndex, Boolean inAlreadyDone)
    : mStringListID(inStringListID)
    , mStringIndex(inStringIndex)
    , mIsDone(inAlreadyDone)
{
}

void LAction::Undo()
{
    if (!CanUndo())
        return;
    UndoSelf();
    // Reached only when UndoSelf returns, so an undo that throws leaves the action marked done.
    mIsDone = false;
}

void LAction::Redo()
{
    if (!CanRedo())
        return;
    RedoSelf();
    mIsDone = true;
}

void LAction::GetDescription(Str255 outRedoString, Str255 outUndoString) const
{
    outRedoString[0] = 0;
    outUndoString[0] = 0;
    if (mStringIndex <= 0)
        return;
    // GetIndString leaves an empty string for a missing list or item.
    GetIndString(outUndoString, mStringListID, mStringIndex);
    GetIndString(outRedoString, mStringListID, SInt16(mStringIndex + 1));
}
