#include "pluginhost/SVImportProbe.h"

#include "pluginhost/SVPluginHost.h"
#include "pluginhost/SVPluginList.h"
#include "toolbox/resources/Resources.h"

namespace {

// The resource file that was current, current again at the end of the scope.
class StCurrentResFile {
public:
    StCurrentResFile() : mSaved(CurResFile()) {}
    ~StCurrentResFile() { UseResFile(mSaved); }
    StCurrentResFile(const StCurrentResFile&) = delete;
    StCurrentResFile& operator=(const StCurrentResFile&) = delete;

private:
    SInt16 mSaved;
};

} // namespace

SVImportProbe::SVImportProbe(const SVPluginList& inImporters)
{
    // Each loaded importer's resources are current only while it is asked.
    const StCurrentResFile current;
    for (ArrayIndexT index = 1; index <= ArrayIndexT(inImporters.GetCount()); ++index) {
        Importer importer {inImporters[index], {}};
        XBlock block;
        if (SVPluginHost::GetPluginDescription(importer.data, block, importer.describe, false)
            && SVPluginHost::LooksAtContents(importer.describe))
            mImporters.push_back(importer);
        else
            SVPluginHost::UnloadPlugin(importer.data);
    }
}

SVImportProbe::~SVImportProbe()
{
    for (Importer& importer : mImporters)
        SVPluginHost::UnloadPlugin(importer.data);
}

bool SVImportProbe::Recognises(const FSSpec& inFile)
{
    const FInfo info = SVPluginHost::FinderInfoForChoice(inFile);
    const StCurrentResFile current;
    for (Importer& importer : mImporters) {
        if (importer.data.resourceMap != -1)
            UseResFile(importer.data.resourceMap);
        XBlock block;
        try {
            if (SVPluginHost::Takes(importer.data, block, importer.describe, inFile, info))
                return true;
        } catch (...) {
            // An importer that fails on the file does not take it.
        }
    }
    return false;
}
