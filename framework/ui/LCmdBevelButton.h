// A bevel button that sends its command to the target: a click on one
// without menu sends it with no parameter, a choice from its menu with a
// pointer to the item number.
#pragma once

#include "framework/ui/LBevelButton.h"

class LCmdBevelButton : public LBevelButton {
public:
    static constexpr ClassIDT class_ID = 'cbbt';

    LCmdBevelButton(const SPaneInfo& inPaneInfo, CommandT inCommand, ConstStr255Param inTitle, ResIDT inMenuResID = 0);
    /// Layout data: the bevel button's, then the command (int32).
    explicit LCmdBevelButton(LStream* inStream);

    CommandT GetCommand() const { return mCommand; }
    void SetCommand(CommandT inCommand) { mCommand = inCommand; }

protected:
    void MenuItemChosen(SInt32 inItem) override;
    void ButtonClicked() override;

private:
    CommandT mCommand = cmd_Nothing;
};
