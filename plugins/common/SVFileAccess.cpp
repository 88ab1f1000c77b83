#include "plugins/common/SVFileAccess.h"

namespace {

// Until the File and Resource Managers are part of the toolbox every call
// fails with unimpErr, so a run reports a clear error instead of guessing at
// paths.
class SVToolboxFileAccess final : public SVFileAccess {
public:
    std::unique_ptr<LStream> OpenForReading(const FSSpec&) override { Throw_(unimpErr); }
    std::unique_ptr<LStream> CreateForWriting(const FSSpec&, OSType, OSType) override { Throw_(unimpErr); }
    void AddResource(const FSSpec&, ResType, SInt16, Handle) override { Throw_(unimpErr); }
    void Delete(const FSSpec&) noexcept override {}
};

SVToolboxFileAccess sToolboxAccess;
SVFileAccess* sInstalled = nullptr;

} // namespace

SVFileAccess& SVGetFileAccess()
{
    return sInstalled ? *sInstalled : sToolboxAccess;
}

void SVSetFileAccess(SVFileAccess* access)
{
    sInstalled = access;
}
