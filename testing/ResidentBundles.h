// Every bundle of an application folder held loaded while the object lives.
// The plug-in host loads a bundle for each run and unloads it after, and loads
// the importers before the one that takes a file to ask them; under the
// sanitizers each load costs tens of milliseconds of relocation. A test that
// runs a whole corpus through the host holds one more reference to each, so no
// run loads a bundle again. (tools/corpus-run still loads them afresh for
// every file, as the application does.)
#pragma once

#include <dlfcn.h>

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
                const std::filesystem::path& bundle = entry.path();
                if (bundle.extension() != ".bundle")
                    continue;
                const std::filesystem::path library
                    = bundle / "Contents" / "Linux" / (bundle.stem().string() + ".so");
                if (void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL))
                    mHandles.push_back(handle);
            }
        }
    }
    ~ResidentBundles()
    {
        for (auto handle = mHandles.rbegin(); handle != mHandles.rend(); ++handle)
            ::dlclose(*handle);
    }
    ResidentBundles(const ResidentBundles&) = delete;
    ResidentBundles& operator=(const ResidentBundles&) = delete;

private:
    std::vector<void*> mHandles;
};

} // namespace grixtest
