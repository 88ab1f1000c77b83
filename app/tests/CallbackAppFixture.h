// Documents imported by the real bundles of the build's application folder,
// with the host's callbacks (pictures, fonts) installed as the application
// installs them.
#pragma once

#include "app/SVDocument.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/TCallBack.h"
#include "pluginhost/tests/PluginHostTestSupport.h"

namespace pluginhosttest {

class CallbackAppFixture : public TestAppFixture {
protected:
    void SetUp() override
    {
        TestAppFixture::SetUp();
        SVCallbacks::InstallCallbacks(&TCallBack::CallBack);
    }
    void TearDown() override
    {
        SVCallbacks::InstallCallbacks(nullptr);
        TestAppFixture::TearDown();
    }
    /// The importers of the build's application folder.
    void LookForImporters()
    {
        FSSpec application = SpecIn(fs::path(GRIX_APP_DIR), "Grix");
        mHost.LookForPlugins(mHost.GetImporterList(), application, kSVPluginValidImporter);
    }
    /// Imports the file into the document with those importers.
    OSErr Import(SVDocument& ioDocument, const fs::path& inFile)
    {
        LookForImporters();
        const FSSpec spec = SpecIn(inFile.parent_path(), inFile.filename().string());
        return ioDocument.ImportDocument(&spec);
    }

    SVPluginHost mHost;
};

} // namespace pluginhosttest
