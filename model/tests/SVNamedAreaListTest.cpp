// Named areas in sheet and position order, and the jump-mark cursor.
#include "model/SVNamedAreaList.h"

#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Add(SVNamedAreaList& ioList, SInt32 inSheet, UInt16 inRow, UInt16 inColumn, const std::string& inName)
{
    // PtrToHand copies the characters into a new handle, which goes to the list and is not
    // disposed here. A failed ASSERT leaves only this helper, not the test that called it.
    Handle name = nullptr;
    ASSERT_EQ(PtrToHand(inName.data(), &name, long(inName.size())), noErr);
    ioList.AddNamedArea(inSheet, SVCellArea {{inRow, inColumn}, {inRow, inColumn}}, name);
}

std::string NameAt(const SVNamedAreaList& inList, SInt32 inIndex)
{
    SVNamedArea area {};
    if (!inList.GetNamedArea(inIndex, area))
        return {};
    // The handle holds bare characters without a terminator, so its size has to give the length.
    return std::string(*area.name, size_t(GetHandleSize(area.name)));
}

TEST(NamedAreaList, OrderBySheetThenTopLeftNotByName)
{
    SVNamedAreaList list;
    Add(list, 2, 1, 1, "Later");
    Add(list, 1, 5, 1, "Alpha");
    Add(list, 1, 1, 1, "Zeta");
    Add(list, 1, 1, 3, "Right");
    Add(list, 1, 1, 1, "Same"); // equal place: after the earlier one
    const char* expected[] = {"Zeta", "Same", "Right", "Alpha", "Later"};
    for (SInt32 i = 1; i <= 5; ++i)
        EXPECT_EQ(NameAt(list, i), expected[i - 1]);
}

TEST(NamedAreaList, JumpmarkCursor)
{
    SVNamedAreaList list;
    SVAreaReference area {};
    EXPECT_FALSE(list.GetFirstJumpmark(area));
    EXPECT_FALSE(list.GetLastJumpmark(area));
    EXPECT_FALSE(list.GetNextJumpmark(area));
    EXPECT_FALSE(list.GetPreviousJumpmark(area));
    // Failed moves leave the cursor where it is: at 1 on the empty list, and further down at 1
    // before the first mark and at 3 after the last.
    EXPECT_EQ(list.GetCursor(), 1);

    Add(list, 1, 1, 1, "a");
    Add(list, 1, 2, 1, "b");
    Add(list, 3, 1, 1, "c");
    ASSERT_TRUE(list.GetFirstJumpmark(area));
    EXPECT_FALSE(list.GetPreviousJumpmark(area));
    EXPECT_EQ(list.GetCursor(), 1);
    ASSERT_TRUE(list.GetNextJumpmark(area));
    EXPECT_EQ(area.area.topLeft.row, 2);
    ASSERT_TRUE(list.GetLastJumpmark(area));
    EXPECT_EQ(area.sheetIndex, 3);
    EXPECT_FALSE(list.GetNextJumpmark(area));
    EXPECT_EQ(list.GetCursor(), 3);
    ASSERT_TRUE(list.GetPreviousJumpmark(area));
    EXPECT_EQ(list.GetCursor(), 2);
    // Indexes 1 to 3 are valid here. A mark that is found also moves the cursor to it.
    EXPECT_FALSE(list.GetJumpmarkByIndex(0, area));
    EXPECT_FALSE(list.GetJumpmarkByIndex(4, area));
    ASSERT_TRUE(list.GetJumpmarkByIndex(1, area));
    EXPECT_EQ(list.GetCursor(), 1);
}

TEST(NamedAreaList, SharedComparatorClearsItselfWhenDeleted)
{
    // Deleting the shared object has to clear the stored pointer too, or the next call would
    // return freed memory and the second delete would free it twice. The two addresses are not
    // compared, as the allocator may reuse one.
    SVNamedAreaComparator* shared = SVNamedAreaComparator::GetComparator();
    EXPECT_EQ(SVNamedAreaComparator::GetComparator(), shared);
    delete shared;
    SVNamedAreaComparator* fresh = SVNamedAreaComparator::GetComparator();
    ASSERT_NE(fresh, nullptr);
    delete fresh;
}

} // namespace
