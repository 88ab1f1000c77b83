/*
 * Checks that a TOffScreen makes a drawing world current for as long as it lives and then puts
 * back the earlier port and device, and that the XMemory helpers create and release such worlds.
 * Port and device are global, so a test that changes them must restore them before it disposes of
 * its worlds.
 */
#include "foundation/TOffScreen.h"

#include "foundation/XMemory.h"
#include "framework/core/LException.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

namespace {

TEST(TOffScreen, WorldHasTheRectangleSizeAtTheOrigin)
{
    // The members are top, left, bottom, right: the height is 110 - 10 = 100 and the width 220 -
    // 20 = 200, moved to the origin.
    const Rect wanted{10, 20, 110, 220};
    TOffScreen offscreen(&wanted);
    CGrafPtr port;
    GetPort(&port);
    EXPECT_EQ(port, offscreen.GetWorld());
    Rect bounds;
    GetPortBounds(port, &bounds);
    const Rect expected{0, 0, 100, 200};
    EXPECT_TRUE(EqualRect(&bounds, &expected));
    EXPECT_EQ(GetPixDepth(offscreen.GetPixMap()), 32);
}

TEST(TOffScreen, NullCoversTheMainScreen)
{
    TOffScreen offscreen(nullptr);
    Rect bounds;
    GetPortBounds(offscreen.GetWorld(), &bounds);
    EXPECT_TRUE(EqualRect(&bounds, &(**GetMainDevice()).gdRect));
}

TEST(TOffScreen, RestoresPortAndDeviceEvenWhenDrawingChangedThem)
{
    const Rect small{0, 0, 4, 4};
    GWorldPtr outer = nullptr;
    ASSERT_EQ(NewGWorld(&outer, 32, &small, nullptr, nullptr, 0), noErr);
    // Makes a world other than the screen current, so that going back to a default would not pass
    // for a restore.
    SetGWorld(outer, nullptr);
    CGrafPtr before;
    GDHandle beforeDevice;
    GetGWorld(&before, &beforeDevice);
    GWorldPtr other = nullptr;
    ASSERT_EQ(NewGWorld(&other, 8, &small, nullptr, nullptr, 0), noErr);
    {
        TOffScreen offscreen(&small);
        {
            TOffScreen nested(&small);
        }
        CGrafPtr afterNested;
        GetGWorld(&afterNested, nullptr);
        EXPECT_EQ(afterNested, offscreen.GetWorld());
        SetGWorld(other, nullptr); // drawing code switches ports and does not switch back
    }
    CGrafPtr after;
    GDHandle afterDevice;
    GetGWorld(&after, &afterDevice);
    EXPECT_EQ(after, before);
    EXPECT_EQ(afterDevice, beforeDevice);
    // The port must leave the outer world before that world is disposed of.
    SetGWorld(nullptr, GetMainDevice());
    DisposeGWorld(other);
    DisposeGWorld(outer);
}

TEST(TOffScreen, FailureThrowsAndLeavesThePort)
{
    // The destructor does not run when a constructor throws, so the constructor itself has to
    // leave the port as it was.
    CGrafPtr before;
    GetGWorld(&before, nullptr);
    const Rect tooWide{0, 0, 10, 30000};
    try {
        TOffScreen offscreen(&tooWide);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), paramErr);
    }
    CGrafPtr after;
    GetGWorld(&after, nullptr);
    EXPECT_EQ(after, before);
}

TEST(XGWorld, NewDisposeAndDisposeIf)
{
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 2, 2}, empty{0, 0, 0, 0};
    // An empty rectangle is refused, and the pointer must still be null afterwards.
    EXPECT_EQ(XNewGWorld(world, 0, empty, nullptr, nullptr, 0, __LINE__, __FILE__), paramErr);
    EXPECT_EQ(world, nullptr);
    ASSERT_EQ(XNewGWorld(world, 8, bounds, nullptr, nullptr, 0, __LINE__, __FILE__), noErr);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(GetPixDepth(GetGWorldPixMap(world)), 8);
    // Clears the caller's pointer as well, which makes a second call harmless.
    disposeIf(world);
    EXPECT_EQ(world, nullptr);
    disposeIf(world); // null stays null
    EXPECT_EQ(world, nullptr);
}

} // namespace
