/*
 * Keeps the registry of menus and the calls that build, edit, draw and search them. Menus come
 * into being through Register, and the public calls test a menu against that registry, by Exists
 * or ItemOf, before reading it, so a null or disposed one is turned away. The bar and the
 * hierarchical list hold further pointers to the same menus without owning them, and FindMenu sees
 * only those two lists: a menu has to be inserted before its ID leads to it. Item edits touch only
 * the record, while changes to a title or to a whole menu's enabling also redraw the bar. Mouse
 * choices go to MenuTracker; key choices are found here by FindKey and returned as menu ID and
 * item number in one long.
 */
#include "toolbox/ui/Menus.h"

#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/MenuInternals.h"
#include "toolbox/ui/MenuTracker.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using namespace grix::ui;
using namespace grix::ui::menus;

namespace grix::ui::menus {

// Built on the first call, so it is ready even for code that runs during static initialisation.
MenuState& State()
{
    static MenuState state;
    return state;
}

// Compares pointer values without reading through the argument, which is why it may be asked about
// a null or already disposed menu.
bool Exists(MenuRef m)
{
    const auto& all = State().all;
    return m && std::find(all.begin(), all.end(), m) != all.end();
}

// The bar is searched before the hierarchical list, so with duplicate IDs the bar's menu wins, and
// within a list the first one. A menu that is registered but not inserted is not found.
MenuRef FindMenu(MenuID id)
{
    for (MenuRef m : State().bar)
        if (m->id == id)
            return m;
    for (MenuRef m : State().hierarchical)
        if (m->id == id)
            return m;
    return nullptr;
}

// The command modifier is stored inverted: Ctrl is shown unless kMenuNoCommandModifier is set.
// Command 'z' with only kMenuShiftModifier gives "Shift+Ctrl+Z". hMenuCmd in the command field
// announces a submenu and is no key, so it yields nothing.
std::string ShortcutText(const Item& item)
{
    if (!item.command || item.command == hMenuCmd)
        return {};
    std::string text;
    if (item.modifiers & kMenuShiftModifier)
        text += "Shift+";
    if (item.modifiers & kMenuOptionModifier)
        text += "Alt+";
    if (!(item.modifiers & kMenuNoCommandModifier))
        text += "Ctrl+";
    text += char(std::toupper(item.command));
    return text;
}

std::string MarkText(UInt8 mark)
{
    // These two marks get their Unicode characters directly as UTF-8 bytes; other marks go through
    // the Mac Roman conversion below.
    if (mark == checkMark)
        return "\xE2\x9C\x93";
    if (mark == diamondMark)
        return "\xE2\x97\x86";
    if (mark == noMark || mark == hMenuCmd)
        return {};
    return grix::text::MacRomanToUTF8(&mark, 1);
}

StScreenPort::StScreenPort()
{
    // The caller's port must be saved before SetPort replaces it. Pen and clip are set on the
    // screen port itself, and the destructor puts back only the current port, so they are set
    // afresh here each time.
    GetPort(&mSaved);
    SetPort(ScreenPort());
    PenNormal();
    const Rect all = grix::display::TheScreen().Bounds();
    ClipRect(&all);
}

StScreenPort::~StScreenPort()
{
    SetPort(mSaved);
}

// Centres the height of ascent plus descent, then steps down by the ascent. A line from 0 to 20
// with ascent 12 and descent 4 gives (20 - 16) / 2 + 12 = 14.
SInt16 Baseline(const Rect& r, SInt16 size)
{
    SInt16 ascent = 0, descent = 0;
    SystemFontMetrics(size, false, ascent, descent);
    return SInt16(r.top + (r.bottom - r.top - ascent - descent) / 2 + ascent);
}

// Adds up the widths of the titles to the left, starting at 8. Text widths of 30 and 40 give
// titles from 8 to 58 and from 58 to 118. The first title is measured bold because DrawTitle draws
// it bold; the two must agree. The bottom stops one row short to spare the bar's lower line, and
// an index past the bar gives an empty rectangle.
Rect TitleRect(size_t index)
{
    SInt16 left = 8;
    const auto& bar = State().bar;
    for (size_t i = 0; i < bar.size() && i <= index; ++i) {
        const SInt16 width = SInt16(UTF8Width(bar[i]->title, kSystemFontSize, i == 0) + 2 * kTitlePadding);
        if (i == index)
            return Rect{0, left, SInt16(kMenuBarHeight - 1), SInt16(left + width)};
        left = SInt16(left + width);
    }
    return Rect{0, 0, 0, 0};
}

SInt16 ItemHeight(const Item& item)
{
    return item.separator ? kSeparatorHeight : kItemHeight;
}

// A plain item needs 22 + 18 = 40, one with a submenu 52, and one with a shortcut 50 wide 22 + 24
// + 50 + 18 = 114. LayOutMenu adds this to the text width and later subtracts it again to find the
// room for the text.
SInt16 ItemChromeWidth(const Item& item)
{
    const std::string shortcut = ShortcutText(item);
    return SInt16(kMenuLeftMargin + (shortcut.empty() ? 0 : 24 + UTF8Width(shortcut, kSystemFontSize, false))
                  + kMenuRightMargin + (item.submenu ? 12 : 0));
}

// Reads the menu without asking Exists, so the caller must pass a live one. A disabled menu blocks
// its items while their own flags stay as they are.
bool Selectable(MenuRef menu, const Item& item)
{
    return item.enabled && menu->enabled && !item.separator;
}

} // namespace grix::ui::menus

namespace {

// Item numbers start at 1; 0, negative numbers and numbers past the end give null. The pointer
// leads into the menu's vector, so it must not be kept across an insertion or deletion of items.
Item* ItemOf(MenuRef menu, long index)
{
    if (!Exists(menu) || index < 1 || size_t(index) > menu->items.size())
        return nullptr;
    return &menu->items[size_t(index) - 1];
}

// One field of an item, for the Set/GetMenuItem... calls: menuItemNotFoundErr without the item
// (or, getting, without a place for the value).
template <class Value>
OSStatus SetItemField(MenuRef menu, MenuItemIndex index, Value Item::*field, std::type_identity_t<Value> value)
{
    // The type_identity_t parameter takes no part in deduction: Value follows from the field alone
    // and the argument converts to it.
    Item* it = ItemOf(menu, index);
    if (!it)
        return menuItemNotFoundErr;
    it->*field = value;
    return noErr;
}

template <class Value>
OSStatus GetItemField(MenuRef menu, MenuItemIndex index, Value Item::*field, Value* out)
{
    const Item* it = ItemOf(menu, index);
    if (!it || !out)
        return menuItemNotFoundErr;
    *out = it->*field;
    return noErr;
}

std::string FromPascal(ConstStr255Param s)
{
    return s ? grix::text::MacRomanToUTF8(s + 1, s[0]) : std::string();
}

void ToPascal(const std::string& utf8, Str255 out)
{
    // Converted before it is cut: Mac Roman has one byte per character, so the cut at 255, the
    // most a length byte can hold, never splits a character. The buffer must have room for 256
    // bytes.
    const std::string roman = grix::text::UTF8ToMacRoman(utf8);
    const size_t n = std::min<size_t>(roman.size(), 255);
    out[0] = UInt8(n);
    std::memcpy(out + 1, roman.data(), n);
}

// The one place that creates menus. The registry owns the result until DisposeMenu or ResetMenus
// deletes it. IDs are not checked, so several menus may share one.
MenuRef Register(MenuID id, std::string title)
{
    auto* menu = new OpaqueMenuRef;
    menu->id = id;
    menu->title = std::move(title);
    State().all.push_back(menu);
    return menu;
}

// Declared ahead because EnsureBarDrawer needs its address before the definition.
void DrawBar();

void EnsureBarDrawer()
{
    SetMenuBarDrawer(DrawBar);
}

// Items from text with metacharacters.
std::vector<Item> ParseItems(const std::string& roman)
{
    // Works on Mac Roman bytes, so one byte is one character, and converts only the finished name.
    // "Open/O;(-;Quit/Q" gives Open with command 'O', a separator, and Quit with command 'Q'.
    std::vector<Item> items;
    size_t start = 0;
    // The last part sets end to the size and start to one past it, which ends the loop. An empty
    // string passes through once, with an empty part that is dropped below.
    while (start <= roman.size()) {
        size_t end = roman.find(';', start);
        if (end == std::string::npos)
            end = roman.size();
        const std::string part = roman.substr(start, end - start);
        Item item;
        std::string name;
        for (size_t i = 0; i < part.size(); ++i) {
            const char c = part[i];
            if (c == '(' ) {
                item.enabled = false;
            } else if ((c == '/' || c == '!' || c == '^' || c == '<') && i + 1 < part.size()) {
                const UInt8 arg = UInt8(part[++i]);
                if (c == '/')
                    item.command = arg;
                else if (c == '!')
                    item.mark = arg;
                else if (c == '<' && arg == 'B')
                    item.style |= bold;
                else if (c == '<' && arg == 'I')
                    item.style |= italic;
            } else {
                name.push_back(c);
            }
        }
        // Tested on the collected name, after metacharacters are removed, so "-" and "(-" both
        // make a separator.
        if (name == "-") {
            item.separator = true;
            item.enabled = false;
            name.clear();
        }
        item.text = grix::text::MacRomanToUTF8(reinterpret_cast<const UInt8*>(name.data()), name.size());
        // Empty parts make no item: "A;;B" gives two. The test is on the part and not the name, so
        // "(" alone still makes a disabled item without text.
        if (!part.empty())
            items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

void InsertItems(MenuRef menu, std::vector<Item> items, size_t after)
{
    if (!Exists(menu))
        return;
    // Here after is the number of items that stay in front: 0 inserts at the top, and a number
    // beyond the end appends. The bar needs no redraw, since it shows titles only.
    after = std::min(after, menu->items.size());
    menu->items.insert(menu->items.begin() + long(after), items.begin(), items.end());
}

// Expects the screen port to be current and the index to lie in the bar. Painting the background
// first lets the same call both light a title and clear it. While lit, a disabled title looks like
// an enabled one.
void DrawTitle(size_t index, bool hilited)
{
    MenuRef menu = State().bar[index];
    const Rect r = TitleRect(index);
    const RGBColor back = Colour(hilited ? ThemeColour::kHighlight : ThemeColour::kMenuBar);
    RGBForeColor(&back);
    PaintRect(&r);
    const bool enabled = menu->enabled;
    const RGBColor ink = Colour(hilited ? ThemeColour::kHighlightText
                                        : (enabled ? ThemeColour::kMenuText : ThemeColour::kMenuTextDisabled));
    DrawUTF8(menu->title, SInt16(r.left + kTitlePadding), Baseline(r, kSystemFontSize), kSystemFontSize, index == 0,
             ink);
}

void DrawBar()
{
    StScreenPort port;
    const Rect screen = grix::display::TheScreen().Bounds();
    const Rect bar{0, 0, kMenuBarHeight, screen.right};
    const RGBColor back = Colour(ThemeColour::kMenuBar);
    RGBForeColor(&back);
    PaintRect(&bar);
    const RGBColor line = Colour(ThemeColour::kFrameInactive);
    RGBForeColor(&line);
    MoveTo(0, SInt16(kMenuBarHeight - 1));
    LineTo(SInt16(screen.right - 1), SInt16(kMenuBarHeight - 1));
    // Titles come last, over the background; their rectangles end above the line just drawn, so it
    // stays visible.
    for (size_t i = 0; i < State().bar.size(); ++i)
        DrawTitle(i, State().bar[i]->id == State().hilited);
}

// Letter case is ignored but modifiers must be equal: an item with Shift is not found by the key
// without it. Items with a submenu have no key of their own.
bool KeyMatches(const Item& item, UInt8 ch, UInt8 modifiers)
{
    return item.command && item.command != hMenuCmd && !item.submenu
        && std::toupper(item.command) == std::toupper(ch) && item.modifiers == modifiers;
}

// Searches the bar's menus in order, then the submenus met on the way, so a bar item wins over a
// submenu item with the same key. Works on a copy of the bar, because submenus are added to the
// list during the search. Disabled menus are skipped, along with submenus reachable only through
// them.
long FindKey(UInt8 ch, UInt8 modifiers)
{
    std::vector<MenuRef> menus = State().bar;
    for (size_t i = 0; i < menus.size(); ++i) {
        // The pointer is copied out because push_back below may move the vector's storage; the
        // loop goes by index for the same reason.
        MenuRef menu = menus[i];
        if (!menu->enabled)
            continue;
        for (size_t k = 0; k < menu->items.size(); ++k) {
            const Item& item = menu->items[k];
            if (item.submenu) {
                MenuRef sub = FindMenu(item.submenu);
                // Adding a submenu only once also ends the search when submenus refer to each
                // other in a circle. Whether the submenu itself is enabled is tested when its turn
                // comes.
                if (sub && item.enabled && std::find(menus.begin(), menus.end(), sub) == menus.end())
                    menus.push_back(sub);
                continue;
            }
            // Menu ID in the high word, item number in the low one: menu 129, item 3 gives 129 *
            // 65536 + 3 = 8454147. Item numbers start at 1, so a hit is never 0.
            if (item.enabled && KeyMatches(item, ch, modifiers))
                return long(menu->id) << 16 | long(k + 1);
        }
    }
    return 0;
}

} // namespace

// The menu is only registered; InsertMenu puts it in the bar or among the submenus.
MenuRef NewMenu(MenuID menuID, ConstStr255Param menuTitle)
{
    return Register(menuID, FromPascal(menuTitle));
}

// The attributes are ignored and the title starts empty, to be set by one of the title calls.
OSStatus CreateNewMenu(MenuID inMenuID, MenuAttributes, MenuRef* outMenuRef)
{
    if (!outMenuRef)
        return paramErr;
    *outMenuRef = Register(inMenuID, std::string());
    return noErr;
}

// Builds and registers a new menu on each successful call, even for a resource read before. The
// menu's ID comes from the data and may differ from the resource ID.
MenuRef GetMenu(SInt16 resourceID)
{
    Handle h = GetResource('MENU', resourceID);
    if (!h || !*h)
        return nullptr;
    // id, width, height, procID, filler (2 bytes each), enable flags (4), title, items.
    const UInt8* p = reinterpret_cast<const UInt8*>(*h);
    const size_t size = size_t(GetHandleSize(h));
    // The title's length byte lies at offset 14, so 15 bytes must exist before it is read, and the
    // whole title must fit before anything is registered.
    if (size < 15 || size_t(15) + p[14] > size)
        return nullptr;
    // Resource numbers are big-endian, so they are put together byte by byte, whatever the
    // machine's own order.
    const MenuID id = MenuID(p[0] << 8 | p[1]);
    const UInt32 enableFlags = UInt32(p[10]) << 24 | UInt32(p[11]) << 16 | UInt32(p[12]) << 8 | p[13];
    MenuRef menu = Register(id, grix::text::MacRomanToUTF8(p + 15, p[14]));
    // Bit 0 enables the whole menu and bit n item n: with flags 0xFFFFFFFB bit 2 is clear, and
    // item 2 starts disabled.
    menu->enabled = enableFlags & 1;
    size_t at = 15 + size_t(p[14]);
    // A zero length byte ends the list of items.
    while (at < size && p[at] != 0) {
        const size_t length = p[at];
        // Each item is a length byte, its text and four more bytes, of which the first is not used
        // here.
        if (at + 1 + length + 4 > size)
            break; // a truncated item ends the list
        Item item;
        const std::string name(reinterpret_cast<const char*>(p + at + 1), length);
        item.separator = name == "-";
        item.text = item.separator ? std::string() : grix::text::MacRomanToUTF8(p + at + 1, length);
        const UInt8* tail = p + at + 1 + length;
        item.command = tail[1];
        item.mark = tail[2];
        item.style = tail[3];
        if (item.command == hMenuCmd) {
            // The mark byte of a hierarchical item holds its submenu's ID, not a mark to show.
            item.submenu = MenuID(item.mark);
            // Cleared only after the ID has been copied, or MarkText would show the ID as a
            // character.
            item.mark = noMark;
        }
        const size_t index = menu->items.size() + 1;
        // The flags have bits for items 1 to 31 only. Later items start enabled, and the test on
        // index also keeps the shift below the width of the type.
        item.enabled = !item.separator && (index > 31 || (enableFlags >> index) & 1);
        menu->items.push_back(std::move(item));
        at += 1 + length + 4;
    }
    return menu;
}

void DisposeMenu(MenuRef theMenu)
{
    if (!Exists(theMenu))
        return;
    MenuState& s = State();
    // Noted before the lists change. The redraw has to wait until the pointer has left the bar, or
    // DrawBar would read a deleted menu.
    const bool inBar = std::find(s.bar.begin(), s.bar.end(), theMenu) != s.bar.end();
    std::erase(s.bar, theMenu);
    std::erase(s.hierarchical, theMenu);
    std::erase(s.all, theMenu);
    delete theMenu;
    if (inBar)
        InvalMenuBar();
}

MenuID GetMenuID(MenuRef menu)
{
    return Exists(menu) ? menu->id : 0;
}

// Items that name this menu as their submenu keep the old ID; they need SetMenuItemHierarchicalID
// to follow it.
void SetMenuID(MenuRef menu, MenuID menuID)
{
    if (Exists(menu))
        menu->id = menuID;
}

MenuRef GetMenuHandle(MenuID menuID)
{
    return FindMenu(menuID);
}

OSStatus SetMenuTitleWithCFString(MenuRef menu, CFStringRef title)
{
    if (!Exists(menu))
        return paramErr;
    const char* utf8 = title ? CFStringUTF8(title) : "";
    menu->title = utf8 ? utf8 : "";
    // A new title width also moves the titles to its right, so the whole bar is drawn again.
    InvalMenuBar();
    return noErr;
}

void SetMenuTitle(MenuRef menu, ConstStr255Param title)
{
    if (!Exists(menu))
        return;
    menu->title = FromPascal(title);
    InvalMenuBar();
}

// Only changes the lists; DrawMenuBar makes a new title visible. A menu already in the chosen list
// keeps its place.
void InsertMenu(MenuRef theMenu, MenuID beforeID)
{
    if (!Exists(theMenu))
        return;
    MenuState& s = State();
    EnsureBarDrawer();
    if (beforeID == hierMenu) {
        if (std::find(s.hierarchical.begin(), s.hierarchical.end(), theMenu) == s.hierarchical.end())
            s.hierarchical.push_back(theMenu);
        return;
    }
    if (std::find(s.bar.begin(), s.bar.end(), theMenu) != s.bar.end())
        return;
    // An unknown ID leaves this at the end, so the menu is appended as with 0. The separate test
    // for 0 keeps a menu whose ID is 0 from being taken as the position.
    auto before = std::find_if(s.bar.begin(), s.bar.end(), [beforeID](MenuRef m) { return m->id == beforeID; });
    s.bar.insert(beforeID == 0 ? s.bar.end() : before, theMenu);
}

// Takes menus with the ID out of both lists but leaves them registered, so they can be inserted
// again or disposed. The bar is not redrawn.
void DeleteMenu(MenuID menuID)
{
    MenuState& s = State();
    std::erase_if(s.bar, [menuID](MenuRef m) { return m->id == menuID; });
    std::erase_if(s.hierarchical, [menuID](MenuRef m) { return m->id == menuID; });
}

// The menus stay registered and the screen is left as it is.
void ClearMenuBar()
{
    State().bar.clear();
    State().hierarchical.clear();
}

Handle GetNewMBar(SInt16 menuBarID)
{
    Handle mbar = GetResource('MBAR', menuBarID);
    if (!mbar || !*mbar || GetHandleSize(mbar) < 2)
        return nullptr;
    const UInt8* p = reinterpret_cast<const UInt8*>(*mbar);
    const size_t count = size_t(p[0] << 8 | p[1]);
    // The count comes from the resource, so the IDs it promises are checked against the real size
    // before they are read.
    if (2 + count * 2 > size_t(GetHandleSize(mbar)))
        return nullptr;
    std::vector<MenuRef> menus;
    for (size_t i = 0; i < count; ++i) {
        const SInt16 id = SInt16(p[2 + i * 2] << 8 | p[3 + i * 2]);
        // A menu already inserted is reused instead of being read a second time. IDs that give no
        // menu are skipped, so the list can be shorter than the count.
        MenuRef menu = FindMenu(id);
        if (!menu)
            menu = GetMenu(id);
        if (menu)
            menus.push_back(menu);
    }
    Handle list = nullptr;
    // The handle holds raw menu pointers, as GetMenuBar's does and SetMenuBar expects, not the
    // resource's IDs. The bar itself is unchanged until SetMenuBar gets the list.
    PtrToHand(menus.data(), &list, long(menus.size() * sizeof(MenuRef)));
    return list;
}

Handle GetMenuBar()
{
    Handle list = nullptr;
    PtrToHand(State().bar.data(), &list, long(State().bar.size() * sizeof(MenuRef)));
    return list;
}

void SetMenuBar(Handle menuList)
{
    if (!menuList)
        return;
    const size_t count = size_t(GetHandleSize(menuList)) / sizeof(MenuRef);
    std::vector<MenuRef> menus(count);
    if (count)
        std::memcpy(menus.data(), *menuList, count * sizeof(MenuRef));
    // Menus may have been disposed since the list was made; they are dropped here, before anything
    // reads them. The hierarchical list is not part of the handle and stays as it is.
    std::erase_if(menus, [](MenuRef m) { return !Exists(m); });
    State().bar = std::move(menus);
    EnsureBarDrawer();
}

void DrawMenuBar()
{
    EnsureBarDrawer();
    DrawBar();
}

// Draws at once rather than later. With an empty bar it does nothing, so titles can be set before
// any menu is inserted.
void InvalMenuBar()
{
    if (!State().bar.empty())
        DrawMenuBar();
}

short GetMBarHeight()
{
    return kMenuBarHeight;
}

void HiliteMenu(MenuID menuID)
{
    MenuState& s = State();
    if (s.hilited == menuID)
        return;
    s.hilited = menuID;
    StScreenPort port;
    // Drawing all titles clears the old highlight and sets the new one in one pass. An ID that no
    // bar menu has, such as a submenu's, leaves them all plain.
    for (size_t i = 0; i < s.bar.size(); ++i)
        DrawTitle(i, s.bar[i]->id == menuID);
}

// The text is parsed for metacharacters, unlike in AppendMenuItemText: "Save/Restore" becomes
// "Saveestore" with command 'R' here, but stays whole there.
void AppendMenu(MenuRef menu, ConstStr255Param data)
{
    if (!Exists(menu) || !data)
        return;
    InsertItems(menu, ParseItems(std::string(reinterpret_cast<const char*>(data + 1), data[0])), menu->items.size());
}

void InsertMenuItem(MenuRef theMenu, ConstStr255Param itemString, short afterItem)
{
    if (!Exists(theMenu) || !itemString)
        return;
    // A negative position is raised to 0 first; turned straight into size_t it would be huge and
    // append instead.
    InsertItems(theMenu, ParseItems(std::string(reinterpret_cast<const char*>(itemString + 1), itemString[0])),
                size_t(std::max<short>(afterItem, 0)));
}

OSStatus AppendMenuItemText(MenuRef menu, ConstStr255Param inString)
{
    if (!Exists(menu))
        return paramErr;
    Item item;
    item.text = FromPascal(inString);
    InsertItems(menu, {item}, menu->items.size());
    return noErr;
}

OSStatus InsertMenuItemText(MenuRef menu, ConstStr255Param inString, MenuItemIndex afterItem)
{
    if (!Exists(menu))
        return paramErr;
    Item item;
    item.text = FromPascal(inString);
    InsertItems(menu, {item}, afterItem);
    return noErr;
}

OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef inString, MenuItemIndex inAfterItem,
                                        MenuItemAttributes inAttributes, MenuCommand inCommandID)
{
    if (!Exists(menu))
        return paramErr;
    Item item;
    const char* utf8 = inString ? CFStringUTF8(inString) : "";
    item.text = utf8 ? utf8 : "";
    item.separator = inAttributes & kMenuItemAttrSeparator;
    // A separator is disabled whatever the attributes say, as in ParseItems and GetMenu.
    item.enabled = !(inAttributes & kMenuItemAttrDisabled) && !item.separator;
    item.commandID = inCommandID;
    InsertItems(menu, {item}, inAfterItem);
    return noErr;
}

OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef inString, MenuItemAttributes inAttributes,
                                        MenuCommand inCommandID, MenuItemIndex* outNewItem)
{
    if (!Exists(menu))
        return paramErr;
    const OSStatus err = InsertMenuItemTextWithCFString(menu, inString, MenuItemIndex(menu->items.size()),
                                                        inAttributes, inCommandID);
    // The item went to the end, so the new count is its number.
    if (err == noErr && outNewItem)
        *outNewItem = MenuItemIndex(menu->items.size());
    return err;
}

// Both types give the same list, the font families; other types leave the menu unchanged.
void AppendResMenu(MenuRef theMenu, ResType theType)
{
    if (!Exists(theMenu) || (theType != 'FONT' && theType != 'FOND'))
        return;
    std::vector<std::string> names;
    FMFontFamilyIterator iterator;
    if (FMCreateFontFamilyIterator(nullptr, nullptr, 0, &iterator) != noErr)
        return;
    FMFontFamily family;
    while (FMGetNextFontFamily(&iterator, &family) == noErr) {
        Str255 name;
        GetFontName(family, name);
        // Families whose names begin with '.' or '%' are left out of the menu.
        if (name[0] && name[1] != '.' && name[1] != '%')
            names.push_back(FromPascal(name));
    }
    FMDisposeFontFamilyIterator(&iterator);
    // std::unique removes only neighbours, so the names must be sorted first. The order is by
    // byte, with capitals before small letters.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<Item> items;
    // Items are built directly and not through ParseItems, so a '/' or '(' in a font name stays
    // part of it.
    for (std::string& name : names) {
        Item item;
        item.text = std::move(name);
        items.push_back(std::move(item));
    }
    InsertItems(theMenu, std::move(items), theMenu->items.size());
}

void DeleteMenuItem(MenuRef theMenu, MenuItemIndex item)
{
    if (ItemOf(theMenu, item))
        theMenu->items.erase(theMenu->items.begin() + (item - 1));
}

OSStatus DeleteMenuItems(MenuRef inMenu, MenuItemIndex inFirstItem, ItemCount inNumItems)
{
    if (!ItemOf(inMenu, inFirstItem))
        return menuItemNotFoundErr;
    const size_t first = size_t(inFirstItem - 1);
    // Cut to what is left: with 5 items, first item 4 and a count of 10, first is 3 and min(10, 2)
    // = 2 items go. ItemOf has shown that first lies inside, so the subtraction cannot wrap.
    const size_t count = std::min<size_t>(inNumItems, inMenu->items.size() - first);
    inMenu->items.erase(inMenu->items.begin() + long(first), inMenu->items.begin() + long(first + count));
    return noErr;
}

UInt16 CountMenuItems(MenuRef theMenu)
{
    return Exists(theMenu) ? UInt16(theMenu->items.size()) : 0;
}

void SetMenuItemText(MenuRef theMenu, MenuItemIndex item, ConstStr255Param itemString)
{
    if (Item* it = ItemOf(theMenu, item))
        it->text = FromPascal(itemString);
}

void GetMenuItemText(MenuRef theMenu, MenuItemIndex item, Str255 itemString)
{
    if (!itemString)
        return;
    // Set first, so a missing item gives an empty string and not the buffer's old content.
    itemString[0] = 0;
    if (const Item* it = ItemOf(theMenu, item))
        ToPascal(it->text, itemString);
}

OSStatus SetMenuItemTextWithCFString(MenuRef inMenu, MenuItemIndex inItem, CFStringRef inString)
{
    Item* it = ItemOf(inMenu, inItem);
    if (!it)
        return menuItemNotFoundErr;
    const char* utf8 = inString ? CFStringUTF8(inString) : "";
    it->text = utf8 ? utf8 : "";
    return noErr;
}

// On success the caller owns the new string and must release it.
OSStatus CopyMenuItemTextAsCFString(MenuRef inMenu, MenuItemIndex inItem, CFStringRef* outString)
{
    const Item* it = ItemOf(inMenu, inItem);
    if (!it || !outString)
        return menuItemNotFoundErr;
    *outString = CFStringCreateWithCString(nullptr, it->text.c_str(), kCFStringEncodingUTF8);
    return *outString ? noErr : memFullErr;
}

// Item 0 means the whole menu, which changes the colour of its title and so redraws the bar.
// Separators stay disabled.
void EnableMenuItem(MenuRef theMenu, MenuItemIndex item)
{
    if (item == 0 && Exists(theMenu)) {
        theMenu->enabled = true;
        InvalMenuBar();
    } else if (Item* it = ItemOf(theMenu, item)) {
        it->enabled = !it->separator;
    }
}

// Disabling the whole menu leaves the items' own flags alone, so enabling it again restores their
// earlier states.
void DisableMenuItem(MenuRef theMenu, MenuItemIndex item)
{
    if (item == 0 && Exists(theMenu)) {
        theMenu->enabled = false;
        InvalMenuBar();
    } else if (Item* it = ItemOf(theMenu, item)) {
        it->enabled = false;
    }
}

Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item)
{
    if (item == 0)
        return Exists(menu) && menu->enabled;
    const Item* it = ItemOf(menu, item);
    return it && it->enabled && menu->enabled;
}

void CheckMenuItem(MenuRef theMenu, short item, Boolean checked)
{
    if (Item* it = ItemOf(theMenu, item))
        it->mark = checked ? checkMark : noMark;
}

void SetItemMark(MenuRef theMenu, short item, CharParameter markChar)
{
    if (Item* it = ItemOf(theMenu, item))
        it->mark = UInt8(markChar);
}

void GetItemMark(MenuRef theMenu, short item, CharParameter* markChar)
{
    if (!markChar)
        return;
    // For an item with a submenu the mark reads as the submenu's ID, the way a 'MENU' resource
    // stores it, though the record keeps the two apart.
    const Item* it = ItemOf(theMenu, item);
    *markChar = CharParameter(it ? (it->submenu ? it->submenu : it->mark) : 0);
}

void SetItemCmd(MenuRef theMenu, short item, CharParameter cmdChar)
{
    if (Item* it = ItemOf(theMenu, item))
        it->command = UInt8(cmdChar);
}

void GetItemCmd(MenuRef theMenu, short item, CharParameter* cmdChar)
{
    if (!cmdChar)
        return;
    const Item* it = ItemOf(theMenu, item);
    *cmdChar = CharParameter(it ? (it->submenu ? hMenuCmd : it->command) : 0);
}

OSStatus SetMenuItemModifiers(MenuRef inMenu, MenuItemIndex inItem, UInt8 inModifiers)
{
    return SetItemField(inMenu, inItem, &Item::modifiers, inModifiers);
}

OSStatus GetMenuItemModifiers(MenuRef inMenu, MenuItemIndex inItem, UInt8* outModifiers)
{
    return GetItemField(inMenu, inItem, &Item::modifiers, outModifiers);
}

void SetItemStyle(MenuRef theMenu, short item, StyleParameter chStyle)
{
    if (Item* it = ItemOf(theMenu, item))
        it->style = Style(chStyle);
}

// Sets only the submenu field; 0 makes it an ordinary item again. The submenu is found by ID when
// needed, so it may be inserted later.
OSStatus SetMenuItemHierarchicalID(MenuRef inMenu, MenuItemIndex inItem, MenuID inHierID)
{
    return SetItemField(inMenu, inItem, &Item::submenu, inHierID);
}

OSStatus GetMenuItemHierarchicalID(MenuRef inMenu, MenuItemIndex inItem, MenuID* outHierID)
{
    return GetItemField(inMenu, inItem, &Item::submenu, outHierID);
}

OSStatus SetMenuItemCommandID(MenuRef inMenu, MenuItemIndex inItem, MenuCommand inCommandID)
{
    return SetItemField(inMenu, inItem, &Item::commandID, inCommandID);
}

OSStatus GetMenuItemCommandID(MenuRef inMenu, MenuItemIndex inItem, MenuCommand* outCommandID)
{
    return GetItemField(inMenu, inItem, &Item::commandID, outCommandID);
}

OSStatus SetMenuItemRefCon(MenuRef inMenu, MenuItemIndex inItem, UInt32 inRefCon)
{
    return SetItemField(inMenu, inItem, &Item::refCon, inRefCon);
}

OSStatus GetMenuItemRefCon(MenuRef inMenu, MenuItemIndex inItem, UInt32* outRefCon)
{
    return GetItemField(inMenu, inItem, &Item::refCon, outRefCon);
}

long MenuSelect(Point startPt)
{
    InitWindows();
    MenuTracker tracker;
    return tracker.RunFromBar(startPt);
}

// Finds only items with the default modifiers; shortcuts with Shift or Option need MenuEvent. The
// title stays lit until the caller calls HiliteMenu with another ID, such as 0.
long MenuKey(CharParameter ch)
{
    const long choice = FindKey(UInt8(ch), kMenuNoModifiers);
    if (choice)
        HiliteMenu(MenuID(choice >> 16));
    return choice;
}

UInt32 MenuEvent(const EventRecord* inEvent)
{
    if (!inEvent || (inEvent->what != keyDown && inEvent->what != autoKey) || !(inEvent->modifiers & cmdKey))
        return 0;
    // Only Shift and Option are carried over. As KeyMatches wants equal modifiers, an item with
    // kMenuNoCommandModifier is not found here.
    UInt8 modifiers = kMenuNoModifiers;
    if (inEvent->modifiers & shiftKey)
        modifiers |= kMenuShiftModifier;
    if (inEvent->modifiers & optionKey)
        modifiers |= kMenuOptionModifier;
    const long choice = FindKey(UInt8(inEvent->message & charCodeMask), modifiers);
    if (choice)
        HiliteMenu(MenuID(choice >> 16));
    return UInt32(choice);
}

long PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem)
{
    return grix::ui::PopUpMenuSelect(menu, top, left, popUpItem, grix::ui::MenuOpenedBy::kMouse);
}

namespace grix::ui {

ShownMenu LayOutMenu(MenuRef menu, SInt16 minWidth)
{
    ShownMenu shown;
    if (!Exists(menu))
        return shown;
    // Two passes: the width must be final, at least 120 and at most the screen's, before the texts
    // can be shortened to fit it. With no shortcut or submenu, a text 150 wide gives 150 + 40 =
    // 190. Bold is passed alike in both passes, so measure and cut agree.
    int width = std::max<int>(120, minWidth);
    for (const Item& item : menu->items)
        width = std::max(width, ItemChromeWidth(item) + UTF8Width(item.text, kSystemFontSize, item.style & bold));
    const Rect screen = grix::display::TheScreen().Bounds();
    shown.width = SInt16(std::min<int>(width, screen.right - screen.left));
    for (const Item& item : menu->items) {
        const SInt16 room = SInt16(shown.width - ItemChromeWidth(item));
        shown.texts.push_back(ShortenMiddleUTF8(item.text, room, kSystemFontSize, item.style & bold));
    }
    return shown;
}

// A null bounds is allowed and just asks whether the menu is in the bar; submenus are not looked
// for.
bool MenuTitleBounds(MenuID menuID, Rect* bounds)
{
    const auto& bar = State().bar;
    for (size_t i = 0; i < bar.size(); ++i) {
        if (bar[i]->id == menuID) {
            if (bounds)
                *bounds = TitleRect(i);
            return true;
        }
    }
    return false;
}

long PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem, MenuOpenedBy openedBy)
{
    if (!Exists(menu) || menu->items.empty())
        return 0;
    InitWindows();
    // The current item lies over the point where the pop-up was.
    int offset = kMenuPadding;
    // Adds the heights of the items above the current one. For item 3 below two plain items the
    // offset is 4 + 20 + 20 = 44, so with top 200 the menu starts at 156 and item 3 lies at 200. A
    // popUpItem below 1 skips the loop and is passed on as 1.
    for (short i = 1; i < popUpItem && size_t(i) <= menu->items.size(); ++i)
        offset += ItemHeight(menu->items[size_t(i - 1)]);
    MenuTracker tracker;
    return tracker.RunPopUp(menu, top - offset, left, openedBy, std::max<short>(popUpItem, 1));
}

void SetMenuUncoverHandler(void (*drawUncovered)())
{
    State().drawUncovered = drawUncovered;
}

// Deletes the menus through the registry, where each is listed once; the other lists share the
// pointers and are only cleared. The uncover handler stays set, and nothing is drawn.
void ResetMenus()
{
    MenuState& s = State();
    for (MenuRef m : s.all)
        delete m;
    s.all.clear();
    s.bar.clear();
    s.hierarchical.clear();
    s.hilited = 0;
}

} // namespace grix::ui
