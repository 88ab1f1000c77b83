/*
 * Keeps recently opened files in a date-sorted list and rebuilds a menu from it, whose items lead
 * back to the files. The static functions forward to one shared menu object and have no effect
 * until that object is created. Adding a file replaces its earlier entry or, in a full list, the
 * oldest one, and then the menu is rebuilt from scratch. Choosing an item counts through the list
 * again to find its entry and resolves that entry's alias. The list belongs to the caller and
 * outlives the menu object, but the code here disposes of an entry's alias handle when it removes
 * the entry.
 */
#include "app/CSimpleOpenRecentMenu.h"

#include "app/CAlert.h"
#include "app/SVApp.h"
#include "framework/core/LException.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LMenu.h"
#include "framework/ui/LMenuBar.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/files/FileAlias.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr SInt16 kWindowTexts = 1501, kNoRecentFiles = 26;
constexpr SInt16 kNoteRecentFileGone = 5;
// A menu item's text holds this many bytes of a name.
constexpr size_t kLongestItemText = 256;
// The last second the clock's 32 bits can name.
constexpr UInt32 kLatestDate = 0xFFFFFFFF;

const RecentItem& ItemOf(const void* inItem)
{
    return *static_cast<const RecentItem*>(inItem);
}

// The name cut to the item's room without splitting a character.
std::string ItemText(std::string inName)
{
    if (inName.size() > kLongestItemText) {
        size_t end = kLongestItemText;
        // The byte at end is the first one dropped; while it is a UTF-8 continuation byte
        // (10xxxxxx), the cut would split a character. With a two-byte character at offsets 255
        // and 256, end steps from 256 to 255 and the whole character goes.
        while (end > 0 && (UInt8(inName[end]) & 0xC0) == 0x80)
            --end;
        inName.resize(end);
    }
    return inName;
}

} // namespace

// Ordering

CDatedAliasComp* CDatedAliasComp::sDatedComparator = nullptr;

CDatedAliasComp::~CDatedAliasComp()
{
    // Clones are destroyed too; only the shared comparator may clear the pointer.
    if (sDatedComparator == this)
        sDatedComparator = nullptr;
}

SInt32 CDatedAliasComp::Compare(const void* inItemOne, const void* inItemTwo, UInt32, UInt32) const
{
    const RecentItem& one = ItemOf(inItemOne);
    const RecentItem& two = ItemOf(inItemTwo);
    if (one.date != two.date)
        return one.date > two.date ? -1 : 1; // the newer first
    // Entries of the same second are ordered by name, so their order does not depend on when they
    // were added.
    return SInt32(grix::files::FileAliasName(one.alias).compare(grix::files::FileAliasName(two.alias)));
}

Boolean CDatedAliasComp::IsEqualTo(const void* inItemOne, const void* inItemTwo, UInt32, UInt32) const
{
    const RecentItem& one = ItemOf(inItemOne);
    const RecentItem& two = ItemOf(inItemTwo);
    // Stricter than Compare: two files with the same name and date compare as 0, yet are equal
    // only if their aliases match.
    return one.date == two.date && grix::files::FileAliasesMatch(one.alias, two.alias);
}

LComparator* CDatedAliasComp::Clone()
{
    return new CDatedAliasComp;
}

CDatedAliasComp* CDatedAliasComp::GetComparator()
{
    if (!sDatedComparator)
        sDatedComparator = new CDatedAliasComp;
    return sDatedComparator;
}

// The menu

CSimpleOpenRecentMenu* CSimpleOpenRecentMenu::sOpenRecentMenu = nullptr;

void CSimpleOpenRecentMenu::CreateOpenRecentMenu(TArray<RecentItem>* inList, UInt16 inMaximum)
{
    // A second call changes nothing, even with another list or maximum, until the menu object is
    // deleted.
    if (sOpenRecentMenu)
        return;
    sOpenRecentMenu = new CSimpleOpenRecentMenu(inList, inMaximum);
    // The menu must already be in the current menu bar, since BuildMenu throws without it.
    sOpenRecentMenu->BuildMenu();
}

void CSimpleOpenRecentMenu::DeleteOpenRecentMenu()
{
    delete sOpenRecentMenu;
    sOpenRecentMenu = nullptr;
}

void CSimpleOpenRecentMenu::AddFileToOpenRecentMenu(const FSSpec* inFile)
{
    if (sOpenRecentMenu)
        sOpenRecentMenu->AddFile(inFile);
}

void CSimpleOpenRecentMenu::BuildOpenRecentMenu()
{
    if (sOpenRecentMenu)
        sOpenRecentMenu->BuildMenu();
}

void CSimpleOpenRecentMenu::OpenFileFromOpenRecentMenu(SInt16 inItem)
{
    if (sOpenRecentMenu)
        sOpenRecentMenu->OpenFile(inItem);
}

void CSimpleOpenRecentMenu::SetMaximumCount(UInt16 inMaximum)
{
    if (sOpenRecentMenu)
        sOpenRecentMenu->ChangeMaxCount(inMaximum);
}

std::string CSimpleOpenRecentMenu::FolderOfNewestFile()
{
    return sOpenRecentMenu ? sOpenRecentMenu->NewestFolder() : std::string();
}

CSimpleOpenRecentMenu::CSimpleOpenRecentMenu(TArray<RecentItem>* inList, UInt16 inMaximum)
    : mList(inList)
    , mMaximum(inMaximum)
{
    if (!mList)
        Throw_(err_NilPointer);
    mList->SetComparator(CDatedAliasComp::GetComparator(), false);
    mList->SetKeepSorted(true);
}

CSimpleOpenRecentMenu::~CSimpleOpenRecentMenu()
{
    // The list outlives the menu; it no longer sorts by a comparator that may go.
    mList->SetKeepSorted(false);
    mList->SetComparator(nullptr, false);
}

void CSimpleOpenRecentMenu::AddFile(const FSSpec* inFile)
{
    if (!inFile || mMaximum == 0) {
        BuildMenu();
        return;
    }
    RecentItem entry{};
    GetDateTime(&entry.date);
    // Files opened within one second, and entries dated ahead of the clock, still list this one
    // first. Dates at the clock's very end (a damaged file) step back in their order to make room.
    if (mList->GetCount() > 0 && (*mList)[1].date >= entry.date) {
        // Three entries at 0xFFFFFFFF become ...FE, ...FD and ...FC, and the new one takes ...FF,
        // so adding 1 below cannot wrap to 0. Dates already lower stay, and the order holds, so
        // writing them in place keeps the list sorted.
        if ((*mList)[1].date == kLatestDate) {
            for (ArrayIndexT i = 1; i <= ArrayIndexT(mList->GetCount()); ++i)
                (*mList)[i].date = std::min<UInt32>((*mList)[i].date, kLatestDate - UInt32(i));
        }
        entry.date = (*mList)[1].date + 1;
    }
    // The alias is made before anything is removed, so a failure leaves the list and the menu as
    // they were.
    if (grix::files::NewFileAlias(*inFile, entry.alias) != noErr)
        return;
    const ArrayIndexT count = ArrayIndexT(mList->GetCount());
    ArrayIndexT replaced = 0;
    // A file opened again moves to the top instead of being listed twice.
    for (ArrayIndexT i = 1; i <= count && replaced == 0; ++i) {
        if (grix::files::FileAliasIsOf((*mList)[i].alias, *inFile))
            replaced = i;
    }
    if (replaced == 0 && count >= ArrayIndexT(mMaximum))
        replaced = count; // the oldest gives its place
    if (replaced != 0) {
        // The entry holds a bare handle, so its alias is disposed of while the entry can still be
        // reached.
        DisposeHandle((*mList)[replaced].alias);
        mList->RemoveItemsAt(1, replaced);
    }
    mList->AddItem(entry); // sorted: the newest comes first
    BuildMenu();
}

void CSimpleOpenRecentMenu::BuildMenu()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    LMenu* menu = bar ? bar->FetchMenu(kMenuID) : nullptr;
    if (!menu || !menu->GetMacMenuH())
        Throw_(err_NilPointer);
    // Goes from the last item to the first, because a removal renumbers the items after it.
    for (SInt16 item = SInt16(CountMenuItems(menu->GetMacMenuH())); item >= 1; --item)
        menu->RemoveItem(item);
    // The list can be longer than the maximum after the maximum was lowered; the surplus stays in
    // the list unseen.
    const UInt32 shown = std::min<UInt32>(mList->GetCount(), mMaximum);
    SInt16 items = 0;
    for (UInt32 i = 1; i <= shown; ++i) {
        const std::string name = ItemText(grix::files::FileAliasName((*mList)[ArrayIndexT(i)].alias));
        if (name.empty())
            continue; // a damaged record gets no item
        // A Pascal string of one space holds the place; the name follows as a CFString, since a
        // Pascal string ends at 255 bytes and cannot carry every UTF-8 name.
        const UInt8 placeholder[] = {1, ' '};
        menu->InsertCommand(placeholder, cmd_UseMenuItem, items);
        ++items;
        if (CFStringRef text = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8)) {
            SetMenuItemTextWithCFString(menu->GetMacMenuH(), MenuItemIndex(items), text);
            CFRelease(text);
        } else {
            // A name that is no UTF-8 shows its bytes as they are.
            Str255 bytes;
            // The length byte holds at most 255, so a name of 256 bytes loses its last one here.
            bytes[0] = UInt8(std::min<size_t>(name.size(), 255));
            std::memcpy(bytes + 1, name.data(), bytes[0]);
            SetMenuItemText(menu->GetMacMenuH(), MenuItemIndex(items), bytes);
        }
    }
    // Reached with an empty list, a maximum of 0, or when none of the entries to show has a name.
    if (items == 0) {
        Str255 none;
        GetIndString(none, kWindowTexts, kNoRecentFiles);
        menu->InsertCommand(none, cmd_Nothing, 0);
        DisableMenuItem(menu->GetMacMenuH(), 1); // no command: the menu updates leave it as set here
    }
    LCommander::SetUpdateCommandStatus(true);
}

void CSimpleOpenRecentMenu::OpenFile(SInt16 inItem)
{
    // Items stand for the entries that have a name, in order.
    ArrayIndexT index = 0;
    for (ArrayIndexT i = 1, named = 0; i <= ArrayIndexT(mList->GetCount()); ++i) {
        // The count rises only for entries with a name, matching the items BuildMenu made. With a
        // named, a nameless and a named entry, item 2 gives index 3. An item number without an
        // entry leaves index at 0.
        if (!grix::files::FileAliasName((*mList)[i].alias).empty() && ++named == inItem) {
            index = i;
            break;
        }
    }
    SVApp* app = SVApp::GetApp();
    if (index == 0 || !app)
        return;
    FSSpec file{};
    bool moved = false;
    if (grix::files::ResolveFileAlias((*mList)[index].alias, file, moved) != noErr) {
        // An entry that no longer resolves is dropped, and the menu is rebuilt before the alert,
        // so item numbers match the list again while the alert is up.
        DisposeHandle((*mList)[index].alias);
        mList->RemoveItemsAt(1, index);
        BuildMenu();
        CAlert::NoteAlert(kNoteRecentFileGone);
        return;
    }
    app->OpenDocument(&file);
}

std::string CSimpleOpenRecentMenu::NewestFolder() const
{
    // With a maximum of 0 the list may still hold older entries, but no folder is taken from them.
    if (mMaximum == 0)
        return std::string();
    // The list is kept newest first; a damaged record names nothing.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mList->GetCount()); ++i) {
        const std::string path = grix::files::FileAliasPath((*mList)[i].alias);
        if (!path.empty())
            return std::filesystem::path(path).parent_path().string();
    }
    return std::string();
}

void CSimpleOpenRecentMenu::ChangeMaxCount(UInt16 inMaximum)
{
    if (inMaximum == mMaximum)
        return;
    // No entries are deleted when the maximum falls: going from 10 to 5 hides the older five, and
    // raising it again brings them back.
    mMaximum = inMaximum;
    BuildMenu();
}
