// Fuzz target for the Open Recent entries the preferences file keeps. Input: the
// menu's maximum (one byte), then entries, each a date (big-endian 32 bits), a
// length (big-endian 16 bits) and that many bytes of the file's alias record.
// The target builds the menu from them as the application does, records a file
// as opened, changes the maximum, and resolves every entry; it checks that the
// menu shows no more than the maximum, the newest first, and that the file just
// opened heads the list.
#include "app/CSimpleOpenRecentMenu.h"
#include "framework/ui/LMenuBar.h"
#include "testing/Corpus.h"
#include "toolbox/BigEndian.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/files/FileAlias.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Windows.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr ResIDT kMenuBar = 128;

void Check(bool inHolds)
{
    if (!inHolds)
        __builtin_trap();
}

// A headless screen, the application's menus, and a file to open, once; the file's spec.
const FSSpec* SetUp()
{
    static FSSpec opened{};
    static const bool ready = [] {
        setenv("GRIX_DISPLAY", "headless", 1);
        static const grixtest::ScratchDir scratch; // removed when the process ends
        const std::string folder = scratch.Path().string();
        if (folder.empty())
            return false;
        const std::string path = folder + "/Opened.xls";
        std::ofstream(path) << "a workbook";
        FSRef ref;
        SInt16 resources = -1;
        if (FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr) != noErr
            || FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &resources) != noErr
            || FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) != noErr
            || FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &opened, nullptr) != noErr)
            return false;
        grix::ui::InitWindows();
        new LMenuBar(kMenuBar);
        return true;
    }();
    return ready ? &opened : nullptr;
}

// The items of the menu as UTF-8.
std::vector<std::string> Items()
{
    std::vector<std::string> items;
    MenuRef menu = GetMenuHandle(CSimpleOpenRecentMenu::kMenuID);
    for (MenuItemIndex i = 1; menu && i <= CountMenuItems(menu); ++i) {
        CFStringRef text = nullptr;
        if (CopyMenuItemTextAsCFString(menu, i, &text) == noErr && text) {
            items.push_back(CFStringUTF8(text));
            CFRelease(text);
        }
    }
    return items;
}

void CheckMenu(const TArray<RecentItem>& inList, UInt16 inMaximum)
{
    const size_t shown = std::min<size_t>(inList.GetCount(), inMaximum);
    Check(Items().size() <= std::max<size_t>(shown, 1));
    for (UInt32 i = 2; i <= inList.GetCount(); ++i)
        Check(inList[ArrayIndexT(i - 1)].date >= inList[ArrayIndexT(i)].date);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    const FSSpec* opened = SetUp();
    if (!opened || size < 1)
        return 0;
    const UInt16 maximum = data[0] % 32;
    TArray<RecentItem> list;
    for (size_t at = 1; at + 6 <= size;) {
        const UInt32 date = GetBigU32(data + at);
        const size_t length = std::min<size_t>(GetBigU16(data + at + 4), size - at - 6);
        at += 6;
        Handle alias = NewHandle(Size(length));
        if (length)
            std::memcpy(*alias, data + at, length);
        at += length;
        list.AddItem(RecentItem{date, alias});
    }
    // Entries other programs' files may name: what the application does with them.
    for (UInt32 i = 1; i <= list.GetCount(); ++i) {
        Handle alias = list[ArrayIndexT(i)].alias;
        FSSpec file{};
        bool moved = false;
        grix::files::ResolveFileAlias(alias, file, moved);
        grix::files::FileAliasPath(alias);
        if (i > 1)
            grix::files::FileAliasesMatch(alias, list[ArrayIndexT(i - 1)].alias);
    }
    CSimpleOpenRecentMenu::CreateOpenRecentMenu(&list, maximum);
    CheckMenu(list, maximum);
    CSimpleOpenRecentMenu::AddFileToOpenRecentMenu(opened);
    CheckMenu(list, maximum);
    if (maximum > 0)
        Check(list.GetCount() > 0 && grix::files::FileAliasIsOf(list[1].alias, *opened));
    const UInt16 fewer = maximum / 2;
    CSimpleOpenRecentMenu::SetMaximumCount(fewer);
    CheckMenu(list, fewer);
    CSimpleOpenRecentMenu::DeleteOpenRecentMenu();
    for (UInt32 i = 1; i <= list.GetCount(); ++i)
        DisposeHandle(list[ArrayIndexT(i)].alias);
    return 0;
}
