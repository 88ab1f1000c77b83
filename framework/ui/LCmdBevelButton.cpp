/*
 * Turns clicks and menu choices of a bevel button into commands for the target's chain; with
 * cmd_Nothing it sends none.
 */
#include "framework/ui/LCmdBevelButton.h"

#include "framework/core/LStream.h"
#include "framework/ui/LCommander.h"

LCmdBevelButton::LCmdBevelButton(
    const SPaneInfo& inPaneInfo, CommandT inCommand, ConstStr255Param inTitle, ResIDT inMenuResID)
    : LBevelButton(inPaneInfo, msg_Nothing, inTitle, inMenuResID)
    , mCommand(inCommand)
{
}

LCmdBevelButton::LCmdBevelButton(LStream* inStream)
    : LBevelButton(inStream)
{
    *inStream >> mCommand;
}

void LCmdBevelButton::MenuItemChosen(SInt32 inItem)
{
    // The pointer is to this call's own parameter, so a handler that needs the item number later
    // must copy it.
    if (mCommand != cmd_Nothing)
        LCommander::IssueCommand(mCommand, &inItem);
}

void LCmdBevelButton::ButtonClicked()
{
    if (mCommand != cmd_Nothing)
        LCommander::IssueCommand(mCommand);
}
