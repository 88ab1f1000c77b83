/*
 * Empties a menu, then appends strings by index until one comes back empty.
 */
#include "foundation/EncAndLangChoice.h"

#include "toolbox/resources/Resources.h"

void EncAndLangChoice::BuildMenuFromSTRListRes(MenuRef inMenu, SInt16 inListID)
{
    if (!inMenu)
        return;
    // Backwards, so deleting never shifts an item still to be deleted.
    for (UInt16 item = CountMenuItems(inMenu); item > 0; --item)
        DeleteMenuItem(inMenu, item);
    const unsigned char placeholder[] = {1, ' '};
    for (SInt16 index = 1;; ++index) {
        Str255 text;
        GetIndString(text, inListID, index);
        if (text[0] == 0)
            break;
        // InsertMenuItem interprets metacharacters, so the real text is set afterwards.
        InsertMenuItem(inMenu, placeholder, SInt16(index - 1));
        SetMenuItemText(inMenu, MenuItemIndex(index), text);
    }
}
