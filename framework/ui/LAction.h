// An undoable change. The commander that makes it posts it (LCommander::
// PostAction); an undoer up the chain keeps the last one for the Undo item.
#pragma once

#include "framework/ui/UMessages.h"

class LAction {
public:
    /// inStringListID/inStringIndex: the 'STR#' items of the Undo (index) and Redo (index + 1) menu texts.
    LAction(ResIDT inStringListID = 0, SInt16 inStringIndex = 0, Boolean inAlreadyDone = false);
    LAction(const LAction&) = delete;
    LAction& operator=(const LAction&) = delete;
    virtual ~LAction() = default;

    void Undo();
    void Redo();
    Boolean IsDone() const { return mIsDone; }
    virtual Boolean CanUndo() const { return mIsDone; }
    virtual Boolean CanRedo() const { return !mIsDone; }
    /// Whether the action can be kept for undoing; others are done and dropped when posted.
    virtual Boolean IsPostable() const { return true; }
    /// The action will never be undone or redone again (it is about to be deleted).
    virtual void Finalize() {}
    /// The menu texts; empty strings where the action has none.
    virtual void GetDescription(Str255 outRedoString, Str255 outUndoString) const;

protected:
    virtual void UndoSelf() = 0;
    virtual void RedoSelf() = 0;

private:
    ResIDT mStringListID;
    SInt16 mStringIndex;
    Boolean mIsDone;
};
