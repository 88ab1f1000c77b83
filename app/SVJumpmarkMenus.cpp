/*
 * Rebuilds two menus from a document's named areas, emptying each menu and filling it afresh
 * rather than patching it. Both take their texts for the names from one helper and end by asking
 * the commander for a status update, since the old items are gone. The submenu is filled through
 * the framework's menu object so that its items carry commands; the button's items get none and
 * are told apart by position.
 */
#include "app/SVJumpmarkMenus.h"

#include "framework/core/LException.h"
#include "framework/ui/LBevelButton.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LMenu.h"
#include "framework/ui/LMenuBar.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Menus.h"

#include <algorithm>

namespace {

constexpr SInt16 kStringsList = 1501, kNoJumpmarksItem = 5;
constexpr CommandT kMoves[] = {'1stJ', 'PrvJ', 'NxtJ', 'LstJ'};

// A name as a menu item's text: its bytes, at most 255 of them.
void NameText(const SVNamedAreaList& inList, SInt32 inIndex, Str255 outText)
{
    // Cleared first, so an index without an area, or an area without a name, gives an empty text.
    outText[0] = 0;
    SVNamedArea area{};
    if (!inList.GetNamedArea(inIndex, area) || !area.name)
        return;
    // A Str255 counts its bytes in one byte: a name of 300 bytes is cut to its first 255.
    const Size length = std::min<Size>(GetHandleSize(area.name), 255);
    outText[0] = UInt8(length);
    BlockMoveData(*area.name, outText + 1, length);
}

} // namespace

void BuildJumpmarkSubmenuMenu(const SVNamedAreaList& inList, bool inWithNames)
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    LMenu* menu = bar ? bar->FetchMenu(kJumpmarkSubmenuID) : nullptr;
    if (!menu)
        Throw_(err_NilPointer);
    MenuRef macMenu = menu->GetMacMenuH();
    // From the last item to the first, so removing one does not shift those still to go.
    for (SInt16 item = SInt16(CountMenuItems(macMenu)); item > 0; --item)
        menu->RemoveItem(item);
    Str255 text;
    for (size_t i = 0; i < std::size(kMoves); ++i) {
        // String lists count from 1 and insert positions from 0: string 1 goes in after position
        // 0, at the top.
        GetIndString(text, kStringsList, SInt16(i + 1));
        menu->InsertCommand(text, kMoves[i], SInt16(i));
    }
    if (inWithNames && inList.GetCount() > 0) {
        // The separator becomes item 5, after the four moves, so name 1 is item 6, as
        // kFirstJumpmarkItem expects.
        const unsigned char separator[] = {1, '-'};
        AppendMenu(macMenu, separator);
        menu->SetCommand(SInt16(CountMenuItems(macMenu)), cmd_Nothing);
        for (SInt32 index = 1; index <= SInt32(inList.GetCount()); ++index) {
            NameText(inList, index, text);
            // No command of its own: choosing it sends the synthetic command of its position.
            menu->InsertCommand(text, cmd_UseMenuItem, SInt16(CountMenuItems(macMenu)));
        }
    }
    LCommander::SetUpdateCommandStatus(true);
}

bool BuildJumpmarkButtonMenu(const SVNamedAreaList& inList, LBevelButton& inButton, bool inWithNames)
{
    MenuRef menu = inButton.GetMacMenuH();
    if (!menu)
        return false;
    for (UInt16 item = CountMenuItems(menu); item > 0; --item)
        DeleteMenuItem(menu, item);
    Str255 text;
    const unsigned char placeholder[] = {1, 'X'};
    const SInt32 count = inWithNames ? SInt32(inList.GetCount()) : 0;
    for (SInt32 index = 1; index <= count; ++index) {
        // Appended as a plain letter and then renamed: AppendMenu would read characters such as ;
        // or ( in a name as instructions.
        AppendMenu(menu, placeholder);
        NameText(inList, index, text);
        SetMenuItemText(menu, MenuItemIndex(index), text);
    }
    // Reached both for an empty list and when names are not wanted, so the menu has at least one
    // item.
    if (count == 0) {
        AppendMenu(menu, placeholder);
        GetIndString(text, kStringsList, kNoJumpmarksItem);
        SetMenuItemText(menu, 1, text);
    }
    inButton.SetMenuMinMax();
    LCommander::SetUpdateCommandStatus(true);
    return true;
}
