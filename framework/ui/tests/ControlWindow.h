// A headless window whose content is a framework view, for the tests of the
// controls: layouts built into it, mouse scripts and keys dispatched to it as
// a window would, pixels read off the screen, messages heard by a recorder.
#pragma once

#include "framework/ui/LCommander.h"
#include "framework/ui/LListener.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LView.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/UControlRegistry.h"
#include "framework/ui/URegistrar.h"
#include "framework/ui/UReanimator.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace controltest {

// Window content starts at (100, 100) on the screen, so local (h, v) is global (h + 100, v + 100).
constexpr SInt16 kOrigin = 100;

inline UInt32 Packed(const RGBColor& c)
{
    return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | UInt32(c.blue >> 8);
}

inline UInt32 ThemePixel(grix::ui::ThemeColour colour)
{
    return Packed(grix::ui::Colour(colour));
}

// A message heard, with the value it carried where there is one.
struct Heard {
    MessageT message;
    SInt32 value;
    SInt16 part; // msg_ScrollAction only
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h)
{
    return out << "{" << h.message << ", " << h.value << ", " << h.part << "}";
}

// Records what it hears. Values are read as SInt32 pointers unless the message says otherwise.
class Recorder : public LListener {
public:
    std::vector<Heard> heard;
    // Acts like a scroller: each arrow or page step moves the bar itself.
    bool stepBars = false;
    // Messages whose parameter is not an SInt32 (recorded with value -1).
    std::vector<MessageT> opaque;

    void ListenToMessage(MessageT inMessage, void* ioParam) override
    {
        if (inMessage == msg_ScrollAction) {
            const auto* scroll = static_cast<SScrollMessage*>(ioParam);
            heard.push_back({ inMessage, scroll->value, scroll->hotSpot });
            if (stepBars && scroll->hotSpot != kControlIndicatorPart)
                scroll->scrollBar->IncrementValue(StepOf(scroll->hotSpot));
        } else if (inMessage == msg_ScrollDone || inMessage == msg_ThumbDone) {
            heard.push_back({ inMessage, static_cast<LScrollBar*>(ioParam)->GetValue(), 0 });
        } else if (!ioParam || std::find(opaque.begin(), opaque.end(), inMessage) != opaque.end()) {
            heard.push_back({ inMessage, -1, 0 });
        } else {
            heard.push_back({ inMessage, *static_cast<SInt32*>(ioParam), 0 });
        }
    }

private:
    static SInt32 StepOf(SInt16 part)
    {
        switch (part) {
        case kControlUpButtonPart: return -1;
        case kControlDownButtonPart: return 1;
        case kControlPageUpPart: return -10;
        default: return 10;
        }
    }
};

class ControlWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        URegistrar::RegisterClass<LView>();
        UControlRegistry::RegisterClasses();
    }

    void SetUp() override
    {
        setenv("GRIX_DISPLAY", "headless", 1);
        setenv("GRIX_SCREEN", "640x480", 1);
        grix::ui::InitWindows();
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
        const Rect content { kOrigin, kOrigin, 400, 520 };
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content, &window), noErr);
        ShowWindow(window);

        SPaneInfo info;
        info.width = 420;
        info.height = 300;
        SViewInfo image;
        image.imageSize = { 420, 300 };
        root = new LView(info, image);
        root->SetMacPort(GetWindowPort(window));
        root->Activate(); // as a window does when it comes to the front

        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_TEST_LAYOUTS), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &file), noErr);
    }

    void TearDown() override
    {
        delete root;
        CloseResFile(file);
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
    }

    /// Builds a layout into the window's view (commanders under inCommander) and draws it.
    LView* Build(ResIDT inLayout, LCommander* inCommander = nullptr)
    {
        const SLayoutObject made = UReanimator::ReadObjects(inLayout, root, inCommander);
        root->Draw(nullptr);
        return dynamic_cast<LView*>(made.pane);
    }

    template <class T>
    T* Find(PaneIDT inID)
    {
        auto* pane = dynamic_cast<T*>(root->FindPaneByID(inID));
        EXPECT_NE(pane, nullptr) << std::string(reinterpret_cast<const char*>(&inID), 4);
        return pane;
    }

    static void Post(grix::display::InputKind kind, Point local)
    {
        grix::display::Input in;
        in.kind = kind;
        in.where = Point { SInt16(local.v + kOrigin), SInt16(local.h + kOrigin) };
        grix::display::PostInput(in);
    }

    /// A press at a window point (v, h), moves, a release at the last, dispatched to the
    /// window's view as the window would.
    void Click(Point at, std::initializer_list<Point> moves = {}) { Click(at, std::vector<Point>(moves)); }
    void Click(Point at, const std::vector<Point>& moves)
    {
        using grix::display::InputKind;
        Post(InputKind::kMouseDown, at);
        Point last = at;
        for (Point p : moves) {
            Post(InputKind::kMouseMove, p);
            last = p;
        }
        Post(InputKind::kMouseUp, last);
        SMouseDownEvent down;
        ASSERT_TRUE(WaitNextEvent(mDownMask, &down.macEvent, 0, nullptr));
        SetPortWindowPort(window);
        SetOrigin(0, 0);
        down.wherePort = down.macEvent.where;
        GlobalToLocal(&down.wherePort);
        root->Click(down);
        FlushEvents(everyEvent, 0);
    }

    /// Keys to the target, one key-down per character.
    static void Type(const char* inText, EventModifiers inModifiers = 0)
    {
        for (const char* c = inText; *c; ++c) {
            EventRecord key {};
            key.what = keyDown;
            key.message = UInt8(*c);
            key.modifiers = inModifiers;
            if (LCommander* target = LCommander::GetTarget())
                target->ProcessKeyPress(key);
        }
    }

    static UInt32 Pixel(SInt16 h, SInt16 v)
    {
        return grix::display::TheScreen().PixelAt(SInt16(h + kOrigin), SInt16(v + kOrigin));
    }

    WindowRef window = nullptr;
    LView* root = nullptr;
    SInt16 file = -1;
};

} // namespace controltest
