/*
 * Opens, creates, replaces and deletes files through the File Manager, unless another access is
 * installed. Each open file is handed over as an SVForkStream, which owns the reference number and
 * closes it. SVGetFileAccess looks up the installed access on every call, so a change takes effect
 * at the next one.
 */
#include "plugins/common/SVFileAccess.h"

#include "plugins/common/SVForkStream.h"
#include "toolbox/files/Files.h"
#include "toolbox/text/ScriptManager.h"

namespace {

// The File Manager.
class SVToolboxFileAccess final : public SVFileAccess {
public:
    std::unique_ptr<LStream> OpenForReading(const FSSpec& spec) override
    {
        SInt16 refNum = 0;
        ThrowIfOSErr_(FSpOpenDF(&spec, fsRdPerm, &refNum));
        return std::make_unique<SVForkStream>(refNum);
    }

    std::unique_ptr<LStream> CreateForWriting(const FSSpec& spec, OSType fileType, OSType creator) override
    {
        // Fails when the file already exists, and throws before the FSpDelete below could touch
        // that file.
        ThrowIfOSErr_(FSpCreate(&spec, creator, fileType, smSystemScript));
        SInt16 refNum = 0;
        if (const OSErr err = FSpOpenDF(&spec, fsRdWrPerm, &refNum); err != noErr) {
            // The file was made by this call, so it is removed before the open error is thrown.
            FSpDelete(&spec);
            Throw_(err);
        }
        return std::make_unique<SVForkStream>(refNum);
    }

    std::unique_ptr<LStream> CreateReplacement(const FSSpec& target) override
    {
        SInt16 refNum = 0;
        ThrowIfOSErr_(FSpOpenReplacement(&target, &refNum));
        return std::make_unique<SVForkStream>(refNum);
    }

    void CommitReplacement(LStream& replacement) override
    {
        // The reference cast throws std::bad_cast for a stream of another class.
        dynamic_cast<SVForkStream&>(replacement).CommitReplacement();
    }

    void Delete(const FSSpec& spec) noexcept override { FSpDelete(&spec); }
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
