// Controls in a framework window from a layout, driven by posted input routed
// as the event loop routes it: clicks reach buttons and fields through the
// window, keys reach the target, Tab moves between the fields.
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LListener.h"
#include "framework/ui/LPushButton.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UControlRegistry.h"
#include "framework/ui/URegistrar.h"
#include "framework/ui/UReanimator.h"
#include "framework/ui/tests/UIScript.h"
#include "toolbox/ui/Theme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace uiscript;

namespace {

class Heard : public LListener {
public:
    std::vector<MessageT> messages;
    void ListenToMessage(MessageT inMessage, void*) override { messages.push_back(inMessage); }
};

std::string TextOf(const LEditText& inField)
{
    Str255 text;
    inField.GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class ControlsInWindow : public Fixture {
protected:
    static void SetUpTestSuite()
    {
        URegistrar::RegisterClass<LWindow>();
        UControlRegistry::RegisterClasses();
    }
};

TEST_F(ControlsInWindow, ClicksAndKeysReachTheControlsThroughTheWindow)
{
    LCommander app;
    LCommander::SetTopCommander(&app);
    LWindow* window = LWindow::CreateWindow(1220, &app); // content at (100, 100) on the screen
    ASSERT_NE(window, nullptr);
    RouteEvents();
    ASSERT_TRUE(window->IsActive());
    auto* ok = dynamic_cast<LPushButton*>(window->FindPaneByID('OK  '));
    auto* grid = dynamic_cast<LCheckBox*>(window->FindPaneByID('grid'));
    auto* top = dynamic_cast<LEditText*>(window->FindPaneByID('topM'));
    auto* left = dynamic_cast<LEditText*>(window->FindPaneByID('lftM'));
    ASSERT_TRUE(ok && grid && top && left);
    // The update drew the default button lit.
    const RGBColor lit = grix::ui::Colour(grix::ui::ThemeColour::kHighlight);
    EXPECT_EQ(Pixel(100 + 206, 100 + 172), UInt32(lit.red >> 8) << 16 | UInt32(lit.green >> 8) << 8 | UInt32(lit.blue >> 8));

    Heard heard;
    ok->AddListener(&heard);
    grid->AddListener(&heard);
    PostClick(Point { 100 + 170, 100 + 240 });
    PostClick(Point { 100 + 89, 100 + 20 });
    RouteEvents();
    EXPECT_EQ(heard.messages, (std::vector<MessageT> { msg_OK, 'grid' }));
    EXPECT_EQ(grid->GetValue(), 1);

    // A click puts the target in the first field; typing and Tab go through the window's target.
    PostClick(Point { 100 + 20, 100 + 50 });
    RouteEvents();
    ASSERT_TRUE(top->IsTarget());
    top->SelectAll();
    for (UInt8 key : { UInt8('1'), UInt8('x'), UInt8('2'), UInt8('\t'), UInt8('9') })
        PostKey(key);
    RouteEvents();
    EXPECT_EQ(TextOf(*top), "12");
    EXPECT_TRUE(left->IsTarget());
    EXPECT_EQ(TextOf(*left), "9"); // tabbed in with all selected

    delete window;
    LCommander::SetTopCommander(nullptr);
}

TEST_F(ControlsInWindow, AListenerListLinksTheControlsItNames)
{
    LCommander app;
    LCommander::SetTopCommander(&app);
    LWindow* window = LWindow::CreateWindow(1220, &app);
    ASSERT_NE(window, nullptr);
    auto* ok = dynamic_cast<LPushButton*>(window->FindPaneByID('OK  '));
    auto* grid = dynamic_cast<LCheckBox*>(window->FindPaneByID('grid'));
    ASSERT_TRUE(ok && grid);
    const struct {
        ResIDT list;
        std::vector<MessageT> heard;
    } cases[] = {
        { 1220, { msg_OK, 'grid' } },
        { 1221, {} },
        { 1222, {} }, // no such list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Heard heard;
        UReanimator::LinkListenerToControls(&heard, window, c.list);
        ok->SimulateHotSpotClick(kControlButtonPart);
        grid->SetValue(1 - grid->GetValue());
        EXPECT_EQ(heard.messages, c.heard);
    }

    delete window;
    LCommander::SetTopCommander(nullptr);
}

} // namespace
