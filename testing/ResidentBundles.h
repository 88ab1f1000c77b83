// Every bundle of an application folder held loaded while the object lives.
// The plug-in host loads a bundle for each run and unloads it after, and loads
// the importers before the one that takes a file to ask them; under the
// sanitizers each load costs tens of milliseconds of relocation. A test that
// runs a whole corpus through the host holds one more load of each, so no run
// loads a bundle again. (tools/corpus-run keeps its importers loaded for a
// batch in the driver, --keep-loaded, and loads them afresh for a file run alone.)
#pragma once

#include "toolbox/bundles/CFBundle.h"

#include <filesystem>
#include <string>
#include <vector>

namespace grixtest {

class ResidentBundles {
public:
    explicit ResidentBundles(const std::filesystem::path& appFolder)
    {
        for (const char* kind : {"Importers", "Exporters"}) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(appFolder / kind, ec)) {
                if (entry.path().extension() != ".bundle")
                    continue;
                const std::string path = entry.path().string();
                CFURLRef url = CFURLCreateFromFileSystemRepresentation(
                    nullptr, reinterpret_cast<const UInt8*>(path.data()), CFIndex(path.size()), true);
                if (!url)
                    continue;
                CFBundleRef bundle = CFBundleCreate(nullptr, url);
                CFRelease(url);
                if (bundle && CFBundleLoadExecutable(bundle))
                    mBundles.push_back(bundle);
                else if (bundle)
                    CFRelease(bundle);
            }
        }
    }
    ~ResidentBundles()
    {
        // Releasing a bundle unloads its executable.
        for (auto bundle = mBundles.rbegin(); bundle != mBundles.rend(); ++bundle)
            CFRelease(*bundle);
    }
    ResidentBundles(const ResidentBundles&) = delete;
    ResidentBundles& operator=(const ResidentBundles&) = delete;

private:
    std::vector<CFBundleRef> mBundles;
};

} // namespace grixtest
