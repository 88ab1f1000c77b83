// Pop-up menus filled from a string list.
#pragma once

#include "toolbox/ui/Menus.h"

class EncAndLangChoice {
public:
    /// Replaces the menu's items by the strings of 'STR#' inListID, up to the first empty or
    /// missing one, each shown as it is (menu metacharacters included).
    static void BuildMenuFromSTRListRes(MenuRef inMenu, SInt16 inListID);
};
