// The Help menu: its items stay in their own menu (no desktop Help menu on
// Linux), Grix Help opens the help book's first page through the desktop's
// opener, and the help book's pages link only to pages that exist.
#include "app/tests/AppTestSupport.h"

#include "app/CHelpMenuAttachment.h"
#include "framework/ui/LPeriodical.h"
#include "testing/RecordingLauncher.h"

#include <chrono>
#include <regex>
#include <thread>

using namespace apptest;

namespace {

const fs::path kHelpFolder = fs::path(GRIX_APP_DIR) / "Resources" / "Help";

class HelpMenuTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        mApp->MakeMenuBar();
        mApp->SetHelpFolder(kHelpFolder.string());
        mHelp = new CHelpMenuAttachment(301);
        mApp->AddAttachment(mHelp);
    }
    CHelpMenuAttachment* mHelp = nullptr;
};

TEST_F(HelpMenuTest, GrixHelpOpensTheHelpBookThroughTheDesktop)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    LCommander::SwitchTarget(mApp.get());
    EXPECT_EQ(mHelp->GetHelpItemOffset(), 0); // no desktop Help menu: menu 301 stays in the bar
    EXPECT_NE(GetMenuHandle(301), nullptr);
    // Chosen by its command and as the menu's first item.
    for (CommandT command : {CommandT('Help'), LCommander::SyntheticCommandForMenuItem(301, 1)})
        LCommander::IssueCommand(command);
    const auto calls = launcher.WaitForCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        ASSERT_FALSE(call.empty());
        EXPECT_EQ(fs::path(call.front()).filename(), "xdg-open");
        EXPECT_EQ(call.back(), (kHelpFolder / "index.html").string());
    }
    EXPECT_TRUE(mAlerts.empty());
    // Commands of other menus are not touched.
    CommandT other = LCommander::SyntheticCommandForMenuItem(200, 1);
    EXPECT_FALSE(mHelp->IsHelpCommand(other));
    EXPECT_EQ(other, LCommander::SyntheticCommandForMenuItem(200, 1));
    CommandT item = LCommander::SyntheticCommandForMenuItem(301, 3);
    EXPECT_TRUE(mHelp->IsHelpCommand(item));
    EXPECT_EQ(item, CommandT(cmd_About));
}

// Every item of the Help menu leads to something that exists: what it hands the desktop's opener
// is a file installed with Grix (no web or mail address Grix does not have), or it is the about box.
TEST_F(HelpMenuTest, EveryItemOpensSomethingThatExists)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    LCommander::SwitchTarget(mApp.get());
    MenuRef menu = GetMenuHandle(301);
    ASSERT_NE(menu, nullptr);
    size_t opened = 0;
    for (SInt16 item = 1; item <= SInt16(CountMenuItems(menu)); ++item) {
        CommandT command = LCommander::SyntheticCommandForMenuItem(301, item);
        ASSERT_TRUE(mHelp->IsHelpCommand(command));
        if (command == cmd_Nothing || command == cmd_About)
            continue; // a separator; the about box is Grix's own
        SCOPED_TRACE(item);
        LCommander::IssueCommand(command);
        const auto calls = launcher.WaitForCalls(++opened);
        ASSERT_EQ(calls.size(), opened);
        ASSERT_FALSE(calls.back().empty());
        EXPECT_TRUE(fs::is_regular_file(calls.back().back())) << calls.back().back();
    }
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(HelpMenuTest, MissingPagesAreSaid)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    mApp->SetHelpFolder((mScratch.Path() / "no help here").string());
    EXPECT_TRUE(LCommander::IssueCommand('Help'));
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kStopAlert);
    EXPECT_TRUE(launcher.Calls().empty());
}

// Help tells what it could not open: at once when the desktop has no opener, and once the opener
// has ended with a failure when it found no program (no browser).
TEST_F(HelpMenuTest, WhatTheDesktopCannotOpenIsNamed)
{
    // What each alert names (a long path gives up its middle).
    const std::pair<CommandT, std::string> items[] = {{'Help', "Help/index.html\xD3"}};
    LCommander::SwitchTarget(mApp.get());
    {
        grixtest::RecordingLauncher noBrowser(mScratch.Path(), 3); // xdg-open's "no method available"
        for (const auto& [command, link] : items)
            LCommander::IssueCommand(command);
        EXPECT_TRUE(mAlerts.empty()) << "the opener started";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (mAlerts.size() < std::size(items) && std::chrono::steady_clock::now() < deadline) {
            LPeriodical::DevoteTimeToRepeaters(EventRecord{});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ASSERT_EQ(mAlerts.size(), std::size(items));
    std::vector<std::string> named;
    for (const ShownAlert& alert : mAlerts) {
        EXPECT_EQ(alert.id, kStopAlert);
        for (const auto& [command, link] : items)
            if (alert.text.find(link) != std::string::npos)
                named.push_back(link);
    }
    EXPECT_EQ(named.size(), std::size(items)) << mAlerts[0].text;

    // No opener at all: said at once.
    mAlerts.clear();
    const std::string path = std::getenv("PATH");
    setenv("PATH", mScratch.Path().c_str(), 1);
    for (const auto& [command, link] : items)
        LCommander::IssueCommand(command);
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(mAlerts.size(), std::size(items));
    EXPECT_NE(mAlerts[0].text.find("Resources/Help/index.html"), std::string::npos) << mAlerts[0].text; // item 24
}

// Every page the book links to is in the book, and every page links back to the first.
TEST(HelpBook, EveryLinkLeadsToAPage)
{
    ASSERT_TRUE(fs::is_regular_file(kHelpFolder / "index.html"));
    const std::regex link("href=\"([^\"#:]+)\"");
    size_t pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kHelpFolder)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
            EXPECT_TRUE(fs::exists(kHelpFolder / (*it)[1].str())) << entry.path() << " -> " << (*it)[1];
        if (entry.path().filename() != "index.html") {
            EXPECT_NE(text.find("href=\"index.html\""), std::string::npos) << entry.path();
        }
        EXPECT_NE(text.find("<title>"), std::string::npos) << entry.path();
    }
    EXPECT_GT(pages, 1u);
}

} // namespace
