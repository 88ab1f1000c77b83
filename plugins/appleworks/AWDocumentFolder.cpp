/*
 * Finds a place for a folder of exported documents, fills a work folder and lets the writer swap
 * it in. The constructor fixes the place once; then Open must come before Add, since documents are
 * created through the reference Open sets, and Commit comes last. Failures travel as exceptions.
 */
#include "plugins/appleworks/AWDocumentFolder.h"

#include "framework/core/LException.h"
#include "plugins/appleworks/AWFileNames.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/NameConversion.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr UInt32 kMaxCandidates = 999;

} // namespace

AWDocumentFolder::AWDocumentFolder(const FSRef& parent, std::u16string_view name)
{
    UInt8 folder[PATH_MAX];
    ThrowIfOSErr_(FSRefMakePath(&parent, folder, sizeof folder));
    const size_t longest = LongestName(parent);
    for (UInt32 index = 0; index <= kMaxCandidates; ++index) {
        // Numbering may shorten a long name to make room for the number, which the comparison with
        // the whole name catches.
        const std::u16string candidate = AWFileNames::Numbered(name, index);
        // Only the name itself, or it and a number: never a name cut short, which may be another
        // folder of the user's.
        if (candidate.compare(0, name.size(), name) != 0 || AWFileNames::DiskLength(candidate) > longest)
            Throw_(kErrNameTooLong);
        std::string leaf;
        if (!FileNames::UnicodeToDisk(reinterpret_cast<const UniChar*>(candidate.data()), candidate.size(), leaf))
            Throw_(bdNamErr);
        const std::string path = reinterpret_cast<const char*>(folder) + std::string("/") + leaf;
        struct stat info;
        // lstat looks at a link itself, so even a link to a folder counts as taken. On failure
        // info is not filled in, and only ENOENT means that the name is free; other errors end the
        // search.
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

size_t AWDocumentFolder::LongestName(const FSRef& parent)
{
    UInt8 folder[PATH_MAX];
    const long limit = FSRefMakePath(&parent, folder, sizeof folder) == noErr
        ? ::pathconf(reinterpret_cast<const char*>(folder), _PC_NAME_MAX)
        : -1;
    // pathconf gives -1 for an error as well as for no limit, and both fall back to the toolbox's
    // own maximum.
    return limit > 0 ? std::min(size_t(limit), kFSMaxNewNameBytes) : kFSMaxNewNameBytes;
}

void AWDocumentFolder::Open()
{
    ThrowIfOSErr_(mWriter.Open(mPath));
    // The work folder exists only once the writer has opened it, so its reference is made second.
    ThrowIfOSErr_(FSPathMakeRef(reinterpret_cast<const UInt8*>(mWriter.Path().c_str()), &mWork, nullptr));
}

FSRef AWDocumentFolder::NewDocument(std::u16string_view name)
{
    for (UInt32 index = 0; index <= kMaxCandidates; ++index) {
        const std::u16string candidate = AWFileNames::Numbered(name, index);
        const auto* units = reinterpret_cast<const UniChar*>(candidate.data());
        FSRef created;
        // Creating the file is itself the test for a free name, so nothing can take the name
        // between a check and the creation. Unlike the constructor, this accepts a candidate that
        // numbering has shortened.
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
        // The fork is closed even when writing failed. The write's error is the one reported, and
        // a failing close counts only after a good write.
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

std::string AWDocumentFolder::LeftAside() const
{
    const std::string& path = mWriter.LeftAside();
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so an empty path stays empty.
    return path.substr(path.rfind('/') + 1);
}

std::string AWDocumentFolder::ReplacedKept() const
{
    const std::string& path = mWriter.ReplacedKept();
    return path.substr(path.rfind('/') + 1);
}
