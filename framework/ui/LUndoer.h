// An attachment that keeps the last posted action of its host commander and
// answers the Undo command and its status (enabled, Undo or Redo text).
#pragma once

#include "framework/ui/LAttachment.h"

class LAction;
struct SCommandStatus;

class LUndoer : public LAttachment {
public:
    static constexpr ClassIDT class_ID = 'undo';

    LUndoer();
    /// Layout data: none.
    explicit LUndoer(LStream* inStream);
    /// Finalizes and deletes the action it keeps.
    ~LUndoer() override;

    Boolean Execute(MessageT inMessage, void* ioParam) override;
    LAction* GetAction() const { return mAction; }

protected:
    void ExecuteSelf(MessageT inMessage, void* ioParam) override;

private:
    void PostAction(LAction* inAction);
    void ToggleAction();
    void FindUndoStatus(SCommandStatus& ioStatus) const;

    LAction* mAction = nullptr;
};
