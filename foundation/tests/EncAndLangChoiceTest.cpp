#include "foundation/EncAndLangChoice.h"

#include "toolbox/files/tests/FileTestSupport.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

using namespace filetest;

TEST(EncAndLangChoice, FillsAMenuFromAStringList)
{
    FSRef ref;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr), noErr);
    SInt16 resources = -1;
    ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &resources), noErr);
    MenuRef menu = NewMenu(300, PStr("Choices"));
    AppendMenu(menu, PStr("old;items(")); // two items, both replaced
    // 'STR#' 1502: the format names, one item each, shown as they are.
    EncAndLangChoice::BuildMenuFromSTRListRes(menu, 1502);
    ASSERT_GT(CountMenuItems(menu), 2);
    Str255 text;
    GetMenuItemText(menu, 1, text);
    EXPECT_EQ(Text(text), "Excel 5 Workbook");
    // 'STR#' 1500 begins with an empty string: no items at all.
    EncAndLangChoice::BuildMenuFromSTRListRes(menu, 1500);
    EXPECT_EQ(CountMenuItems(menu), 0);
    EncAndLangChoice::BuildMenuFromSTRListRes(nullptr, 1502);
    DisposeMenu(menu);
    CloseResFile(resources);
}
