// Scripts for the framework's window tests on a small headless screen: input
// posted as the user would make it, events dispatched as the event loop
// would, pixels read back.
#pragma once

#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LWindow.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace uiscript {

using headless::PostClick;
using headless::PostKey;
using headless::PostMouse;
using headless::PostText;

/// A press at inFrom, moves in steps to inTo, a release there.
inline void PostDrag(Point inFrom, Point inTo, int inSteps = 4, UInt16 inModifiers = 0)
{
    using grix::display::InputKind;
    PostMouse(InputKind::kMouseDown, inFrom, inModifiers);
    for (int i = 1; i <= inSteps; ++i)
        PostMouse(InputKind::kMouseMove,
            Point { SInt16(inFrom.v + (inTo.v - inFrom.v) * i / inSteps), SInt16(inFrom.h + (inTo.h - inFrom.h) * i / inSteps) },
            inModifiers);
    PostMouse(InputKind::kMouseUp, inTo, inModifiers);
}

/// Dispatches every event waiting, as the event loop would.
inline void RouteEvents()
{
    LEventDispatcher dispatcher;
    EventRecord event {};
    for (int guard = 0; guard < 1000 && WaitNextEvent(everyEvent, &event, 0, nullptr); ++guard)
        dispatcher.DispatchEvent(event);
}

inline UInt32 Pixel(SInt16 inH, SInt16 inV)
{
    return grix::display::TheScreen().PixelAt(inH, inV);
}

/// A headless 640x480 screen with no windows; the test layouts' resource file open.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::StartScreen();
        grix::ui::RedrawScreen();
#ifdef GRIX_TEST_LAYOUTS
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_TEST_LAYOUTS), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &mLayouts), noErr);
#endif
    }
    void TearDown() override
    {
        if (mLayouts > 0)
            CloseResFile(mLayouts);
        headless::EndScreen();
    }

    SInt16 mLayouts = -1;
};

} // namespace uiscript
