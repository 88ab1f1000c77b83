/*
 * Checks that theme cursors, resource cursors and custom images reach the headless back end, and
 * that hiding nests. The single test is one sequence over shared cursor state, so each step starts
 * from the cursor the previous one left and the order matters.
 */
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/ui/Cursors.h"

#include <gtest/gtest.h>

#include <cstdlib>

using grix::display::SystemCursor;

TEST(Cursors, ThemeAndSystemCursorsReachTheBackEndAndHidingNests)
{
    // Set before the back end is first asked for, since the test needs the headless one.
    setenv("GRIX_DISPLAY", "headless", 1);
    grix::display::HeadlessBackend* backend = grix::display::Headless();
    ASSERT_NE(backend, nullptr);
    struct Case {
        ThemeCursor theme;
        SystemCursor shown;
    } cases[] = {
        {kThemeIBeamCursor, SystemCursor::kIBeam},
        {kThemeWatchCursor, SystemCursor::kWatch},
        {kThemeCrossCursor, SystemCursor::kCross},
        {kThemeResizeLeftRightCursor, SystemCursor::kResizeLeftRight},
        {kThemeArrowCursor, SystemCursor::kArrow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetThemeCursor(c.theme), noErr);
        EXPECT_EQ(backend->Cursor(), c.shown);
    }
    EXPECT_EQ(SetThemeCursor(999), paramErr);

    CursHandle watch = GetCursor(watchCursor);
    ASSERT_NE(watch, nullptr);
    SetCursor(*watch);
    EXPECT_TRUE(backend->HasCursorImage());
    EXPECT_EQ(backend->Image().data[0], 0x3F00);
    EXPECT_EQ(backend->Image().hotSpot.v, 8);
    DisposeHandle(reinterpret_cast<Handle>(watch));
    EXPECT_EQ(GetCursor(12345), nullptr);

    Cursor custom{};
    custom.data[0] = 0x8000;
    // Point takes v first, so the horizontal hot spot checked below is 4.
    custom.hotSpot = Point{3, 4};
    SetCursor(&custom);
    EXPECT_TRUE(backend->HasCursorImage());
    EXPECT_EQ(backend->Image().data[0], 0x8000);
    EXPECT_EQ(backend->Image().hotSpot.h, 4);

    // Two hides need two shows: after the first show the back end must still report no cursor.
    HideCursor();
    HideCursor();
    EXPECT_EQ(backend->Cursor(), SystemCursor::kNone);
    ShowCursor();
    EXPECT_EQ(backend->Cursor(), SystemCursor::kNone); // still hidden once
    ShowCursor();
    EXPECT_TRUE(backend->HasCursorImage());             // the custom cursor is back
    ShowCursor();                                      // one too many: nothing changes
    InitCursor();
    EXPECT_EQ(backend->Cursor(), SystemCursor::kArrow);
    // InitCursor must also drop the custom image, not just select the arrow.
    EXPECT_FALSE(backend->HasCursorImage());
}
