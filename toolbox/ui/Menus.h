// The Menu Manager: the menu bar at the top of the screen, pull-down, pop-up and
// hierarchical menus from 'MBAR'/'MENU' resources or built at run time, items
// enabled, disabled and marked, keyboard equivalents (the command key is Ctrl
// here and is shown so), MenuSelect and MenuKey.
#pragma once

#include "toolbox/bundles/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QDTypes.h"

#include <string>
#include <vector>

struct OpaqueMenuRef;
typedef OpaqueMenuRef* MenuRef;
typedef MenuRef MenuHandle;
typedef SInt16 MenuID;
typedef UInt16 MenuItemIndex;
typedef UInt32 MenuCommand;
typedef UInt32 MenuAttributes;
typedef UInt32 MenuItemAttributes;

constexpr SInt16 hierMenu = -1;
constexpr UInt8 noMark = 0;
constexpr UInt8 checkMark = 0x12;
constexpr UInt8 diamondMark = 0x13;
constexpr UInt8 hMenuCmd = 0x1B; // an item whose mark is the ID of its submenu

constexpr UInt8 kMenuNoModifiers = 0;
constexpr UInt8 kMenuShiftModifier = 1 << 0;
constexpr UInt8 kMenuOptionModifier = 1 << 1;
constexpr UInt8 kMenuControlModifier = 1 << 2;
constexpr UInt8 kMenuNoCommandModifier = 1 << 3;

constexpr MenuItemAttributes kMenuItemAttrDisabled = 1 << 0;
constexpr MenuItemAttributes kMenuItemAttrSeparator = 1 << 6;

constexpr OSStatus menuPropertyNotFoundErr = -5603;
constexpr OSStatus menuNotFoundErr = -5623;
constexpr OSStatus menuItemNotFoundErr = -5620;

// Menus
/// A new empty menu (Mac Roman title).
MenuRef NewMenu(MenuID menuID, ConstStr255Param menuTitle);
OSStatus CreateNewMenu(MenuID inMenuID, MenuAttributes inMenuAttributes, MenuRef* outMenuRef);
/// A menu from a 'MENU' resource (null when there is none or it is malformed).
MenuRef GetMenu(SInt16 resourceID);
/// Takes the menu out of the bar and frees it.
void DisposeMenu(MenuRef theMenu);
MenuID GetMenuID(MenuRef menu);
void SetMenuID(MenuRef menu, MenuID menuID);
/// The menu of the bar (or a submenu of it) with this ID, or null.
MenuRef GetMenuHandle(MenuID menuID);
OSStatus SetMenuTitleWithCFString(MenuRef menu, CFStringRef title);
void SetMenuTitle(MenuRef menu, ConstStr255Param title);

// The bar
/// Adds the menu before the one with beforeID (0 or unknown: at the end); hierMenu makes it a
/// submenu that items can open. A menu already in the bar stays where it is.
void InsertMenu(MenuRef theMenu, MenuID beforeID);
void DeleteMenu(MenuID menuID);
void ClearMenuBar();
/// A list of the menus of an 'MBAR' resource, loaded (a handle for SetMenuBar), or null.
Handle GetNewMBar(SInt16 menuBarID);
/// The current bar as such a list (the menus themselves are shared).
Handle GetMenuBar();
/// Makes a list from GetNewMBar or GetMenuBar the bar.
void SetMenuBar(Handle menuList);
void DrawMenuBar();
void InvalMenuBar();
short GetMBarHeight();
/// Highlights the title of a menu in the bar (0: none).
void HiliteMenu(MenuID menuID);

// Items (1-based; item 0 of Enable/Disable means the whole menu)
/// Appends items described with the metacharacters: ';' separates items, '(' disables, '-' alone
/// is a separator line, '/' and a character give the command key, '!' and a character the mark.
void AppendMenu(MenuRef menu, ConstStr255Param data);
void InsertMenuItem(MenuRef theMenu, ConstStr255Param itemString, short afterItem);
/// Appends one item whose text is taken literally.
OSStatus AppendMenuItemText(MenuRef menu, ConstStr255Param inString);
OSStatus InsertMenuItemText(MenuRef menu, ConstStr255Param inString, MenuItemIndex afterItem);
OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef inString, MenuItemAttributes inAttributes,
                                        MenuCommand inCommandID, MenuItemIndex* outNewItem);
OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef inString, MenuItemIndex inAfterItem,
                                        MenuItemAttributes inAttributes, MenuCommand inCommandID);
/// Appends the font families' names (theType 'FONT'), sorted.
void AppendResMenu(MenuRef theMenu, ResType theType);
void DeleteMenuItem(MenuRef theMenu, MenuItemIndex item);
OSStatus DeleteMenuItems(MenuRef inMenu, MenuItemIndex inFirstItem, ItemCount inNumItems);
UInt16 CountMenuItems(MenuRef theMenu);
void SetMenuItemText(MenuRef theMenu, MenuItemIndex item, ConstStr255Param itemString);
void GetMenuItemText(MenuRef theMenu, MenuItemIndex item, Str255 itemString);
OSStatus SetMenuItemTextWithCFString(MenuRef inMenu, MenuItemIndex inItem, CFStringRef inString);
OSStatus CopyMenuItemTextAsCFString(MenuRef inMenu, MenuItemIndex inItem, CFStringRef* outString);
void EnableMenuItem(MenuRef theMenu, MenuItemIndex item);
void DisableMenuItem(MenuRef theMenu, MenuItemIndex item);
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
void CheckMenuItem(MenuRef theMenu, short item, Boolean checked);
void SetItemMark(MenuRef theMenu, short item, CharParameter markChar);
void GetItemMark(MenuRef theMenu, short item, CharParameter* markChar);
/// The command key character (upper case kept as given; 0: none).
void SetItemCmd(MenuRef theMenu, short item, CharParameter cmdChar);
void GetItemCmd(MenuRef theMenu, short item, CharParameter* cmdChar);
OSStatus SetMenuItemModifiers(MenuRef inMenu, MenuItemIndex inItem, UInt8 inModifiers);
OSStatus GetMenuItemModifiers(MenuRef inMenu, MenuItemIndex inItem, UInt8* outModifiers);
void SetItemStyle(MenuRef theMenu, short item, StyleParameter chStyle);
OSStatus SetMenuItemHierarchicalID(MenuRef inMenu, MenuItemIndex inItem, MenuID inHierID);
OSStatus GetMenuItemHierarchicalID(MenuRef inMenu, MenuItemIndex inItem, MenuID* outHierID);
OSStatus SetMenuItemCommandID(MenuRef inMenu, MenuItemIndex inItem, MenuCommand inCommandID);
OSStatus GetMenuItemCommandID(MenuRef inMenu, MenuItemIndex inItem, MenuCommand* outCommandID);
OSStatus SetMenuItemRefCon(MenuRef inMenu, MenuItemIndex inItem, UInt32 inRefCon);
OSStatus GetMenuItemRefCon(MenuRef inMenu, MenuItemIndex inItem, UInt32* outRefCon);

// Choosing
/// Follows the mouse from a press in the bar: titles open their menus, submenus open from their
/// items; a release on an enabled item chooses it. A click that is released on its title keeps
/// the menu open until the next click, Escape or a choice by the keys (arrows move, Return,
/// Enter or Space choose). The choice as menuID << 16 | item (0: none); the chosen menu's title
/// stays highlighted until HiliteMenu(0).
long MenuSelect(Point startPt);
/// The enabled item whose command key is ch (without shift or option), as MenuSelect answers.
long MenuKey(CharParameter ch);
/// The item whose command key and modifiers match a key-down with the command key.
UInt32 MenuEvent(const EventRecord* inEvent);
/// Shows the menu with item popUpItem at (top, left) (global), opened by a press of the mouse.
/// The release chooses the item under it once the mouse has moved onto another item than the
/// one it was pressed on; otherwise (a click) the menu stays open until a click chooses or
/// closes it, or the keys do as in MenuSelect. The choice as MenuSelect gives it.
long PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem);

namespace grix::ui {

/// What opened a pop-up menu.
enum class MenuOpenedBy {
    kMouse,    // a press, which may go on to choose by its release
    kKeyboard, // a key: the menu opens with popUpItem lit and stays open for the keys and clicks
};

/// PopUpMenuSelect, from a press or from a key.
long PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem, MenuOpenedBy openedBy);

/// How a menu shows: its width (as its items ask, at least minWidth, at most the screen's) and its
/// items' texts, each wider than its room shortened in the middle between whole characters.
struct ShownMenu {
    SInt16 width = 0;
    std::vector<std::string> texts;
};
ShownMenu LayOutMenu(MenuRef menu, SInt16 minWidth);

/// Called when a menu opening hid the help tags, to draw the windows' parts they covered at once
/// (the application's windows draw themselves; null: nobody).
void SetMenuUncoverHandler(void (*drawUncovered)());

/// Where a menu's title lies in the bar (global); false when it is not in the bar.
bool MenuTitleBounds(MenuID menuID, Rect* bounds);
/// Disposes of every menu and empties the bar (tests).
void ResetMenus();

} // namespace grix::ui
