// The application's plug-in host over the bundles of the build's application
// folder, as Grix runs them, for the tests of bundles through it: the
// application's resources current, an application core of the test's own
// whose delimiter settings ask nothing, files of a scratch folder imported
// into documents through the importer the host chooses.
#pragma once

#include "app/SVAppCore.h"
#include "app/SVDocument.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "pluginhost/tests/PluginHostTestSupport.h"

#include <memory>
#include <string>

namespace pluginhosttest {

class BundleHostFixture : public testing::Test {
protected:
    // The host's service entry the runs get (none by default).
    explicit BundleHostFixture(XCallBackProc inService = nullptr) : mService(inService) {}

    void SetUp() override
    {
        mAppResources = OpenResources(GRIX_APP_RSRC);
        ASSERT_NE(mAppResources, -1);
        UseResFile(mAppResources);
        SVCallbacks::InstallCallbacks(mService);
        mApp.GetPrefs().GetImportDelimData()->askEachTime = 0;
        mApp.GetPrefs().GetExportDelimData()->askEachTime = 0;
        FSSpec application = SpecIn(GRIX_APP_DIR, "grix");
        mHost.Initialize(application);
    }
    void TearDown() override
    {
        SVCallbacks::SetCurrentDocument(nullptr);
        CloseResFile(mAppResources);
    }

    // The scratch folder's file opened in a new document; the run's code (the document is kept
    // whatever it is).
    SInt32 ImportFile(const std::string& inName, std::unique_ptr<SVDocument>& outDocument)
    {
        outDocument = std::make_unique<SVDocument>(&mHost);
        const FSSpec file = SpecIn(mScratch.Path(), inName);
        try {
            return outDocument->ImportDocument(&file);
        } catch (const LException& e) {
            return e.GetErrorCode();
        }
    }

    SInt16 mAppResources = -1;
    SVAppCore mApp;
    SVPluginHost mHost;
    grixtest::ScratchDir mScratch;

private:
    XCallBackProc mService;
};

} // namespace pluginhosttest
