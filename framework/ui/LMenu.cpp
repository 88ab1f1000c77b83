/*
 * Pairs a Menu Manager menu with a list of commands held by item position. The list may be shorter
 * than the menu: CommandFromIndex gives items past its end their synthetic command, and
 * IndexFromCommand searches through that same method. Inserting or removing an item changes the
 * Menu Manager's menu first and the list second, so positions in both keep matching.
 */
#include "framework/ui/LMenu.h"

#include "framework/core/LException.h"
#include "framework/ui/LCommander.h"
#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>

LMenu::LMenu(ResIDT inMenuID)
    : mMenuID(inMenuID)
{
    mMacMenuH = ::GetMenu(inMenuID);
    if (!mMacMenuH)
        Throw_(resNotFound);
    ReadCommands();
}

LMenu::LMenu(ResIDT inMenuID, ConstStr255Param inTitle)
    : mMenuID(inMenuID)
{
    mMacMenuH = ::NewMenu(inMenuID, inTitle);
    ThrowIfNil_(mMacMenuH);
}

LMenu::~LMenu()
{
    ::DisposeMenu(mMacMenuH);
}

void LMenu::ReadCommands()
{
    Handle h = ::GetResource('Mcmd', mMenuID);
    if (!h || !*h)
        return; // every item sends its synthetic command
    const size_t size = size_t(::GetHandleSize(h));
    const UInt8* p = reinterpret_cast<const UInt8*>(*h);
    // A 10-byte resource that claims 5 commands yields (10 - 2) / 4 = 2; one too short for the
    // count yields none.
    if (size >= 2) {
        // Only as many commands as the resource holds, whatever its count says.
        const size_t count = std::min<size_t>(GetBigU16(p), (size - 2) / 4);
        mCommands.reserve(count);
        for (size_t i = 0; i < count; ++i)
            mCommands.push_back(CommandT(GetBigU32(p + 2 + i * 4)));
    }
    ::ReleaseResource(h);
}

CommandT LMenu::CommandFromIndex(SInt16 inIndex) const
{
    if (inIndex < 1 || inIndex > SInt16(::CountMenuItems(mMacMenuH)))
        return cmd_Nothing;
    const size_t at = size_t(inIndex - 1);
    if (at < mCommands.size() && mCommands[at] != cmd_UseMenuItem)
        return mCommands[at];
    return LCommander::SyntheticCommandForMenuItem(mMenuID, inIndex);
}

SInt16 LMenu::IndexFromCommand(CommandT inCommand) const
{
    const SInt16 count = SInt16(::CountMenuItems(mMacMenuH));
    // Asking CommandFromIndex rather than searching mCommands lets synthetic commands match too.
    for (SInt16 item = 1; item <= count; ++item)
        if (CommandFromIndex(item) == inCommand)
            return item;
    return 0;
}

void LMenu::SetCommand(SInt16 inIndex, CommandT inCommand)
{
    if (inIndex < 1 || inIndex > SInt16(::CountMenuItems(mMacMenuH)))
        return;
    // Items skipped over get cmd_UseMenuItem, so they go on sending their synthetic commands.
    if (mCommands.size() < size_t(inIndex))
        mCommands.resize(size_t(inIndex), cmd_UseMenuItem);
    mCommands[size_t(inIndex - 1)] = inCommand;
}

void LMenu::InsertCommand(ConstStr255Param inItemText, CommandT inCommand, SInt16 inAfterItem)
{
    const SInt16 count = SInt16(::CountMenuItems(mMacMenuH));
    const SInt16 after = std::clamp<SInt16>(inAfterItem, 0, count);
    // On failure the command list is left alone, as the menu gained no item.
    if (::InsertMenuItemText(mMacMenuH, inItemText, MenuItemIndex(after)) != noErr)
        return;
    // The list must reach the insertion point first: with 1 entry and an insertion after item 3,
    // it grows to 3 and the new command lands at index 3, which is item 4.
    if (mCommands.size() < size_t(after))
        mCommands.resize(size_t(after), cmd_UseMenuItem);
    mCommands.insert(mCommands.begin() + after, inCommand);
}

void LMenu::RemoveCommand(CommandT inCommand)
{
    if (const SInt16 item = IndexFromCommand(inCommand))
        RemoveItem(item);
}

void LMenu::RemoveItem(SInt16 inIndex)
{
    if (inIndex < 1 || inIndex > SInt16(::CountMenuItems(mMacMenuH)))
        return;
    ::DeleteMenuItem(mMacMenuH, MenuItemIndex(inIndex));
    // An item past the end of the list has no entry to erase.
    if (size_t(inIndex) <= mCommands.size())
        mCommands.erase(mCommands.begin() + (inIndex - 1));
}
