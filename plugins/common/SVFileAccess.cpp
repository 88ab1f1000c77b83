#include "plugins/common/SVFileAccess.h"

#include "plugins/common/SVForkStream.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/ScriptManager.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {

void AppendRandomLetters(UInt8* pascalName, int count)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 sGenerator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
    for (int i = 0; i < count; ++i)
        pascalName[++pascalName[0]] = UInt8(kLetters[pick(sGenerator)]);
}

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

    std::unique_ptr<LStream> CreateBeside(const FSSpec& target, OSType fileType, OSType creator,
                                          FSSpec& outSpec) override
    {
        // Hidden, derived from the target's name, with a random part; a taken
        // name only means another try.
        constexpr int kTries = 64;
        const size_t kept = std::min<size_t>(target.name[0], 63 - 1 - 7);
        OSErr err = dupFNErr;
        for (int attempt = 0; attempt < kTries && err == dupFNErr; ++attempt) {
            outSpec = target;
            UInt8* name = outSpec.name;
            name[0] = 0;
            name[++name[0]] = '.';
            std::memcpy(name + 2, target.name + 1, kept);
            name[0] = UInt8(name[0] + kept);
            name[++name[0]] = '-';
            AppendRandomLetters(name, 6);
            err = FSpCreate(&outSpec, creator, fileType, smSystemScript);
        }
        ThrowIfOSErr_(err);
        SInt16 refNum = 0;
        if (err = FSpOpenDF(&outSpec, fsRdWrPerm, &refNum); err != noErr) {
            FSpDelete(&outSpec);
            Throw_(err);
        }
        return std::make_unique<SVForkStream>(refNum);
    }

    void Replace(const FSSpec& replacement, const FSSpec& target) override
    {
        ThrowIfOSErr_(FSpReplaceFile(&replacement, &target));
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
