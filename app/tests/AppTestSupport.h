// The application object on a headless screen for the application's tests:
// its resources, a configuration and data folder of the test's own, the
// bundles of the build's application folder, and the alerts it shows (each
// answered by input the test queued, else cancelled).
#pragma once

#include "app/CAlert.h"
#include "app/SVApp.h"
#include "app/SVDocument.h"

#include "testing/Corpus.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

namespace fs = std::filesystem;

struct ShownAlert {
    ResIDT id;
    std::string text;    // as the string list holds it
    std::string subject; // the file it names (UTF-8), empty for none
};

inline std::string Text(ConstStr255Param inCounted)
{
    return std::string(reinterpret_cast<const char*>(inCounted + 1), inCounted[0]);
}

inline FSSpec SpecOf(const fs::path& inPath)
{
    FSRef ref;
    FSSpec spec{};
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(inPath.c_str()), &ref, nullptr), noErr) << inPath;
    FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr);
    return spec;
}

inline void WriteFile(const fs::path& inPath, const std::string& inBytes)
{
    std::ofstream(inPath, std::ios::binary) << inBytes;
}

inline std::string ReadFile(const fs::path& inPath)
{
    std::ifstream in(inPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The application with its start-up steps at hand.
class TestApp : public SVApp {
public:
    using SVApp::BeginChoosingDocuments;
    using SVApp::EndChoosingDocuments;
    using SVApp::Initialize;
    using SVApp::MakeMenuBar;
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("GRIX_DISPLAY", "headless", 1);
        setenv("GRIX_SCREEN", "1024x768", 1);
        setenv("XDG_CONFIG_HOME", (mScratch.Path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (mScratch.Path() / "data").c_str(), 1);
        grix::ui::InitWindows();
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr), noErr);
        ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &mResources), noErr);
        UseResFile(mResources);
        sFixture = this;
        CAlert::SetObserver(&Observe);
        mApp = std::make_unique<TestApp>();
        // The bundles of the build's application folder (the test program is not in it).
        FSSpec application = SpecOf(ApplicationFolder() / "Resources");
        mApp->GetPluginHost().Initialize(application);
    }
    void TearDown() override
    {
        mApp.reset();
        CAlert::SetObserver(nullptr);
        sFixture = nullptr;
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
        if (mResources > 0)
            CloseResFile(mResources);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            unsetenv(name);
    }

    /// The folder of the bundles the application uses.
    virtual fs::path ApplicationFolder() const { return GRIX_APP_DIR; }
    /// The next alert or question is answered by a key (Return: the default button, Escape: cancel).
    void AnswerNext(UInt8 inKey)
    {
        mAnswers.push_back([inKey] { headless::PostKey(inKey); });
    }
    /// The next alert or question is answered by the input the function posts.
    void AnswerNextBy(std::function<void()> inPost) { mAnswers.push_back(std::move(inPost)); }
    /// Opens a file as the Finder would and answers its document (null when none opened).
    SVDocument* Open(const fs::path& inPath)
    {
        FSSpec spec = SpecOf(inPath);
        mApp->OpenDocument(&spec);
        return SVDocument::FindByFileSpec(spec);
    }
    /// The export formats installed, in the Save dialog's order.
    std::vector<SVPluginNameAndFormat> ExportFormats()
    {
        std::vector<SVPluginNameAndFormat> formats;
        TArray<SVPluginNameAndFormat>& list = mApp->GetPluginHost().GetExportTypesList();
        for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i)
            formats.push_back(list[i]);
        return formats;
    }
    size_t DocumentCount() const { return LDocument::GetDocumentList().size(); }
    SVDocument* FrontDocument() const
    {
        const auto& documents = LDocument::GetDocumentList();
        return documents.empty() ? nullptr : dynamic_cast<SVDocument*>(documents.back());
    }
    fs::path Path(const std::string& inName) const { return mScratch.Path() / inName; }

    grixtest::ScratchDir mScratch;
    SInt16 mResources = -1;
    std::unique_ptr<TestApp> mApp;
    std::vector<ShownAlert> mAlerts;
    std::deque<std::function<void()>> mAnswers;
    /// Called as each alert or question is about to show (null: nothing).
    std::function<void()> mWhileShown;

private:
    static void Observe(ResIDT inAlertID, ConstStr255Param inMessage, const std::string& inSubject)
    {
        sFixture->mAlerts.push_back({inAlertID, Text(inMessage), inSubject});
        if (sFixture->mWhileShown)
            sFixture->mWhileShown();
        if (!sFixture->mAnswers.empty()) {
            const std::function<void()> post = std::move(sFixture->mAnswers.front());
            sFixture->mAnswers.pop_front();
            post();
        }
    }

    static inline AppFixture* sFixture = nullptr;
};

} // namespace apptest
