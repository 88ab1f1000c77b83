#include "plugins/appleworks/AWDocumentFolder.h"

#include "framework/core/LException.h"
#include "plugins/appleworks/AWFileNames.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/NameConversion.h"
#include "toolbox/memory/MacMemory.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>

namespace {

constexpr UInt32 kMaxCandidates = 999;

} // namespace

AWDocumentFolder::AWDocumentFolder(const FSRef& parent, std::u16string_view name)
{
    UInt8 folder[PATH_MAX];
    ThrowIfOSErr_(FSRefMakePath(&parent, folder, sizeof folder));
    for (UInt32 index = 0; index <= kMaxCandidates; ++index) {
        const std::u16string candidate = AWFileNames::Numbered(name, index);
        std::string leaf;
        if (!FileNames::UnicodeToDisk(reinterpret_cast<const UniChar*>(candidate.data()), candidate.size(), leaf))
            Throw_(bdNamErr);
        const std::string path = reinterpret_cast<const char*>(folder) + std::string("/") + leaf;
        struct stat info;
        const bool free = ::lstat(path.c_str(), &info) != 0;
        if (free && errno != ENOENT)
            Throw_(AtomicFile::ErrorFromErrno(errno));
        if (free || S_ISDIR(info.st_mode)) {
            mPath = path;
            mName = leaf;
            mExists = !free;
            return;
        }
        // A file or a link of the name is the user's: the next numbered name.
    }
    Throw_(writErr);
}

void AWDocumentFolder::Open()
{
    ThrowIfOSErr_(mWriter.Open(mPath));
    ThrowIfOSErr_(FSPathMakeRef(reinterpret_cast<const UInt8*>(mWriter.Path().c_str()), &mWork, nullptr));
}

FSRef AWDocumentFolder::NewDocument(std::u16string_view name)
{
    for (UInt32 index = 0; index <= kMaxCandidates; ++index) {
        const std::u16string candidate = AWFileNames::Numbered(name, index);
        const auto* units = reinterpret_cast<const UniChar*>(candidate.data());
        FSRef created;
        const OSErr err = FSCreateFileUnicode(&mWork, candidate.size(), units, kFSCatInfoNone, nullptr, &created, nullptr);
        if (err == noErr)
            return created;
        if (err != dupFNErr) // two sheets of one name: the next name
            Throw_(err);
    }
    Throw_(writErr);
}

void AWDocumentFolder::Add(std::u16string_view name, Handle bytes)
{
    const FSRef file = NewDocument(name);
    HFSUniStr255 dataFork;
    FSGetDataForkName(&dataFork);
    SInt16 refNum = 0;
    OSErr err = FSOpenFork(&file, dataFork.length, dataFork.unicode, fsRdWrPerm, &refNum);
    if (err == noErr) {
        err = FSWriteFork(refNum, fsFromStart, 0, ByteCount(GetHandleSize(bytes)), *bytes, nullptr);
        const OSErr closed = FSCloseFork(refNum);
        if (err == noErr)
            err = closed;
    }
    ThrowIfOSErr_(err); // the work folder goes with what it holds
}

void AWDocumentFolder::Commit(bool replace)
{
    ThrowIfOSErr_(mWriter.Commit(mPath, replace));
}
