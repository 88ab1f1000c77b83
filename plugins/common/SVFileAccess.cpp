#include "plugins/common/SVFileAccess.h"

#include "plugins/common/SVForkStream.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/ScriptManager.h"

namespace {

// The File and Resource Managers.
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
        ThrowIfOSErr_(FSpCreate(&spec, creator, fileType, smSystemScript));
        SInt16 refNum = 0;
        if (const OSErr err = FSpOpenDF(&spec, fsRdWrPerm, &refNum); err != noErr) {
            FSpDelete(&spec);
            Throw_(err);
        }
        return std::make_unique<SVForkStream>(refNum);
    }

    void AddResource(const FSSpec& spec, ResType type, SInt16 id, Handle data) override
    {
        const SInt16 saved = CurResFile();
        FSpCreateResFile(&spec, '????', '????', smSystemScript); // a map for the empty fork
        const SInt16 refNum = FSpOpenResFile(&spec, fsRdWrPerm);
        if (refNum == -1) {
            const OSErr err = ResError();
            Throw_(err != noErr ? err : resFNotFound);
        }
        UseResFile(refNum);
        Handle copy = data;
        OSErr err = HandToHand(&copy);
        if (err == noErr) {
            static const UInt8 kNoName[1] = {0};
            ::AddResource(copy, type, id, kNoName);
            err = ResError();
            if (err != noErr)
                DisposeHandle(copy);
        }
        if (err == noErr) {
            UpdateResFile(refNum);
            err = ResError();
        }
        CloseResFile(refNum);
        UseResFile(saved);
        ThrowIfOSErr_(err);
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
