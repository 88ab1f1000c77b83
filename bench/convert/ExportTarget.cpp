#include "bench/convert/ExportTarget.h"

#include "protocol/XPluginProtocol.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/AtomicFolder.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UnicodeConverter.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWorkFolderNameTries = 100;
constexpr UInt8 kMaxSpecName = 63;
constexpr char kWorkFolderPrefix[] = ".grix-convert-";
constexpr UniChar kUndoName[] = {'.', 'g', 'r', 'i', 'x', '-', 'u', 'n', 'd', 'o'};
constexpr char kOpenQuote[] = "\u201C", kCloseQuote[] = "\u201D";

std::string Quoted(const std::string& inName)
{
    return kOpenQuote + inName + kCloseQuote;
}

// The FSSpec of an existing item (its name may be a mangled form of the disk name).
OSErr SpecOfExisting(const fs::path& inPath, FSSpec& outSpec, bool& outIsFolder)
{
    FSRef ref;
    Boolean isFolder = false;
    if (OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(inPath.c_str()), &ref, &isFolder); err != noErr)
        return err;
    outIsFolder = isFolder;
    return FSGetCatalogInfo(&ref, 0, nullptr, nullptr, &outSpec, nullptr);
}

void SetName(Str63 outName, const std::string& inName)
{
    outName[0] = UInt8(std::min<size_t>(inName.size(), kMaxSpecName));
    std::memcpy(outName + 1, inName.data(), outName[0]);
}

// The target's name as an FSSpec holds it: Mac Roman, similar characters or '?' for the others.
void MacRomanName(const fs::path& inLeaf, Str63 outName)
{
    const std::u16string units = inLeaf.u16string();
    UnicodeToTextInfo info = nullptr;
    Str255 converted = {};
    if (CreateUnicodeToTextInfoByEncoding(kTextEncodingMacRoman, &info) == noErr) {
        ConvertFromUnicodeToPString(info, ByteCount(units.size() * sizeof(UniChar)),
                                    reinterpret_cast<const UniChar*>(units.data()), converted);
        DisposeUnicodeToTextInfo(&info);
    }
    std::string name(reinterpret_cast<const char*>(converted + 1), converted[0]);
    // A colon separates folders in a Mac name; a colon of a disk name is a slash there.
    std::replace(name.begin(), name.end(), ':', '/');
    SetName(outName, name.empty() ? std::string("Untitled") : name);
}

// The target's name (UTF-16) from the Mac form the exporter was given (inMacName): an item named
// after that form ("??.cwk[from Excel]" for "日本.cwk") takes the target's own name with what the
// exporter added; any other keeps its name.
std::u16string NameAfterTarget(const std::u16string& inItem, ConstStr255Param inMacName, const fs::path& inLeaf)
{
    TextToUnicodeInfo info = nullptr;
    UniChar units[256];
    ByteCount length = 0;
    if (CreateTextToUnicodeInfoByEncoding(kTextEncodingMacRoman, &info) != noErr)
        return inItem;
    const OSStatus converted = ConvertFromPStringToUnicode(info, inMacName, sizeof units, &length, units);
    DisposeTextToUnicodeInfo(&info);
    if (converted != noErr)
        return inItem;
    const std::u16string macForm(reinterpret_cast<const char16_t*>(units), length / sizeof(UniChar));
    const std::u16string target = inLeaf.u16string();
    std::u16string targetAsListed = target; // a disk name's colon is listed as a slash
    std::replace(targetAsListed.begin(), targetAsListed.end(), u':', u'/');
    if (macForm.empty() || macForm == targetAsListed || inItem.size() <= macForm.size()
        || inItem.compare(0, macForm.size(), macForm) != 0)
        return inItem;
    return target + inItem.substr(macForm.size());
}

// Renames an item the exporter made after the target (NameAfterTarget); a failed rename keeps its name.
void RenameAfterTarget(FSRef& ioItem, ConstStr255Param inMacName, const fs::path& inLeaf)
{
    HFSUniStr255 name {};
    if (FSGetCatalogInfo(&ioItem, 0, nullptr, &name, nullptr, nullptr) != noErr)
        return;
    const std::u16string current(reinterpret_cast<const char16_t*>(name.unicode), name.length);
    const std::u16string renamed = NameAfterTarget(current, inMacName, inLeaf);
    FSRef item;
    if (renamed != current
        && FSRenameUnicode(&ioItem, UniCharCount(renamed.size()), reinterpret_cast<const UniChar*>(renamed.data()),
                           kTextEncodingUnicodeDefault, &item) == noErr)
        ioItem = item;
}

bool IsFolder(const FSRef& inItem)
{
    FSCatalogInfo info {};
    return FSGetCatalogInfo(&inItem, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) == noErr
        && (info.nodeFlags & kFSNodeIsDirectoryMask);
}

OSErr Children(const FSRef& inFolder, std::vector<FSRef>& outItems)
{
    FSIterator iterator = nullptr;
    if (OSErr err = FSOpenIterator(&inFolder, kFSIterateFlat, &iterator); err != noErr)
        return err;
    OSErr err = noErr;
    while (err == noErr) {
        FSRef ref;
        ItemCount count = 0;
        err = FSGetCatalogInfoBulk(iterator, 1, &count, nullptr, 0, nullptr, &ref, nullptr, nullptr);
        if (count == 1)
            outItems.push_back(ref);
    }
    FSCloseIterator(iterator);
    return err == errFSNoMoreItems ? noErr : err;
}

// An item and, for a folder, everything in it. A link in it goes itself: what it points to
// (possibly the user's own folder) is never entered.
void DeleteTree(const FSRef& inItem)
{
    UInt8 path[PATH_MAX];
    if (FSRefMakePath(&inItem, path, sizeof path) != noErr)
        return;
    std::error_code ignored;
    fs::remove_all(fs::path(reinterpret_cast<const char*>(path)), ignored);
}

std::string NameOf(const FSRef& inItem)
{
    HFSUniStr255 name {};
    if (FSGetCatalogInfo(&inItem, 0, nullptr, &name, nullptr, nullptr) != noErr)
        return std::string();
    return fs::path(std::u16string(reinterpret_cast<const char16_t*>(name.unicode), name.length)).string();
}

bool IsLink(const FSRef& inItem)
{
    UInt8 path[PATH_MAX];
    std::error_code error;
    return FSRefMakePath(&inItem, path, sizeof path) == noErr
        && fs::is_symlink(fs::symlink_status(fs::path(reinterpret_cast<const char*>(path)), error));
}

// Moves the export's items beside the target and remembers each step, so that a failure part-way
// can put everything back: what was moved returns to the work folder, and a user's file that was
// set aside (into the work folder) returns to its place.
class Placement {
public:
    explicit Placement(const FSRef& inWork) : mWork(inWork) {}

    // Moves an item into a folder under its own name. An item of that name already there is kept
    // (dupFNErr; kErrExportFolderExists for a folder in place of a folder) unless replacing is
    // allowed: a file or a folder is then replaced whole (what the old folder held goes with it). A
    // link there is never replaced nor entered: it could lead the export anywhere.
    OSErr MoveInto(const FSRef& inItem, const FSRef& inFolder, bool inReplace)
    {
        HFSUniStr255 name {};
        FSRef origin;
        if (OSErr err = FSGetCatalogInfo(&inItem, 0, nullptr, &name, nullptr, &origin); err != noErr)
            return err;
        FSRef existing;
        if (FSMakeFSRefUnicode(&inFolder, name.length, name.unicode, kTextEncodingUnicodeDefault, &existing) != noErr)
            return Move(inItem, inFolder, origin);
        const bool folder = IsFolder(inItem);
        if (IsLink(existing) || folder != IsFolder(existing))
            return dupFNErr;
        if (!inReplace)
            return folder ? kErrExportFolderExists : dupFNErr;
        if (!folder) {
            if (OSErr err = SetAside(existing, inFolder); err != noErr)
                return err;
            return Move(inItem, inFolder, origin);
        }
        // The new folder takes the old one's place in one step (AtomicFolder); the old one is then
        // in the work folder, to come back on a rollback or go with the work folder.
        const std::string item = PathOf(inItem), place = PathOf(existing);
        std::string displaced;
        if (item.empty() || place.empty())
            return fnfErr;
        if (OSErr err = AtomicFolder::Place(item, place, true, displaced); err != noErr)
            return err;
        mExchanges.push_back({mSteps.size(), place, displaced});
        return noErr;
    }

    // Once everything is in place: a replaced folder still set aside beside its place (it could not
    // move into the work folder) goes, as the work folder does.
    void Finish()
    {
        const std::string work = PathOf(mWork) + "/";
        std::error_code ignored;
        for (const Exchange& exchange : mExchanges) {
            if (!exchange.displaced.starts_with(work))
                fs::remove_all(exchange.displaced, ignored);
        }
    }

    // Undoes every step, last first; false when one could not be undone.
    bool RollBack()
    {
        bool undone = true;
        for (size_t step = mSteps.size() + 1; step-- > 0;) {
            // The folders exchanged after this step go back first.
            while (!mExchanges.empty() && mExchanges.back().after == step) {
                const Exchange& exchange = mExchanges.back();
                std::string back;
                undone = AtomicFolder::Place(exchange.displaced, exchange.place, true, back) == noErr && undone;
                mExchanges.pop_back();
            }
            if (step > 0)
                undone = FSMoveObject(&mSteps[step - 1].item, &mSteps[step - 1].back, nullptr) == noErr && undone;
        }
        mSteps.clear();
        return undone;
    }

private:
    struct Step {
        FSRef item; // where the item is now
        FSRef back; // the folder it came from
    };

    OSErr Move(const FSRef& inItem, const FSRef& inFolder, const FSRef& inOrigin)
    {
        FSRef moved;
        const OSErr err = FSMoveObject(&inItem, &inFolder, &moved);
        if (err == noErr)
            mSteps.push_back({moved, inOrigin});
        return err;
    }

    // The user's file goes into a folder of its own in the work folder until the export is in place.
    OSErr SetAside(const FSRef& inItem, const FSRef& inFolder)
    {
        if (!mHasUndo) {
            if (OSErr err = FSCreateDirectoryUnicode(&mWork, std::size(kUndoName), kUndoName, kFSCatInfoNone,
                                                     nullptr, &mUndo, nullptr, nullptr);
                err != noErr)
                return err;
            mHasUndo = true;
        }
        const std::string number = std::to_string(mAsideCount++);
        const std::u16string name(number.begin(), number.end());
        FSRef aside;
        if (OSErr err = FSCreateDirectoryUnicode(&mUndo, UniCharCount(name.size()),
                                                 reinterpret_cast<const UniChar*>(name.data()), kFSCatInfoNone,
                                                 nullptr, &aside, nullptr, nullptr);
            err != noErr)
            return err;
        return Move(inItem, aside, inFolder);
    }

    // A folder replaced whole: the old one, now at displaced (in the work folder), comes back to place.
    struct Exchange {
        size_t after; // the number of moves made before it
        std::string place;
        std::string displaced;
    };

    static std::string PathOf(const FSRef& inItem)
    {
        UInt8 path[PATH_MAX];
        return FSRefMakePath(&inItem, path, sizeof path) == noErr ? std::string(reinterpret_cast<const char*>(path))
                                                                   : std::string();
    }

    FSRef mWork;
    FSRef mUndo {};
    bool mHasUndo = false;
    unsigned mAsideCount = 0;
    std::vector<Step> mSteps;
    std::vector<Exchange> mExchanges;
};

// A run holds its work folder (a shared lock) while it lives. One nobody holds is a killed run's:
// this user's are removed, unless they hold files of the user's set aside (a run killed while it
// put things in place, or one that could not put them back).
void RemoveStaleWorkFolders(const fs::path& inFolder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(inFolder, error)) {
        if (!entry.path().filename().string().starts_with(kWorkFolderPrefix))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info, named;
        const std::u16string undo(std::begin(kUndoName), std::end(kUndoName));
        // Held until it is gone, so that no new run can take it meanwhile; the name must still lead
        // to the folder held.
        if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(entry.path().c_str(), &named) == 0 && named.st_ino == info.st_ino && named.st_dev == info.st_dev
            && !fs::exists(fs::symlink_status(entry.path() / fs::path(undo), error)))
            fs::remove_all(entry.path(), error);
        ::close(fd);
    }
}

// Holds a new work folder; false when a clean-up took it meanwhile (between its making and the
// lock). File systems without locks hold nothing, and their clean-up takes nothing either.
bool HoldWorkFolder(const FSSpec& inWork, int& outLock)
{
    FSRef ref;
    UInt8 path[PATH_MAX];
    if (FSpMakeFSRef(&inWork, &ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr)
        return false;
    const int fd = ::open(reinterpret_cast<const char*>(path), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat held, named;
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR);
    if (!locked || ::fstat(fd, &held) != 0 || ::lstat(reinterpret_cast<const char*>(path), &named) != 0
        || held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        ::close(fd);
        return false;
    }
    outLock = fd;
    return true;
}

} // namespace

ExportTarget::~ExportTarget()
{
    Discard();
}

OSErr ExportTarget::Prepare(const fs::path& inTarget, bool inReplace)
{
    mTarget = inTarget;
    mReplace = inReplace;
    if (!inTarget.has_filename())
        return bdNamErr;
    // A link is saved through: the file it leads to is replaced, or made where there is none yet, so
    // the work goes beside that file, on its file system. Links in a loop lead nowhere.
    std::string place;
    if (OSErr err = AtomicFile::PlaceOf(inTarget.string(), place); err != noErr)
        return err;
    mTarget = place;
    FSRef existing;
    Boolean isFolder = false;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(place.c_str()), &existing, &isFolder) == noErr) {
        if (isFolder)
            return bdNamErr;
        if (!inReplace)
            return dupFNErr;
    }
    const fs::path folder = mTarget.has_parent_path() ? mTarget.parent_path() : fs::path(".");
    Boolean isDirectory = false;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &mFolder, &isDirectory) != noErr
        || !isDirectory)
        return dirNFErr;
    return noErr;
}

OSErr ExportTarget::Begin(FSSpec& outFile)
{
    if (mPending)
        Discard();
    FSCatalogInfo info {};
    if (OSErr err = FSGetCatalogInfo(&mFolder, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr); err != noErr)
        return err;
    mFolderKept.clear();
    UInt8 folder[PATH_MAX];
    if (FSRefMakePath(&mFolder, folder, sizeof folder) == noErr) {
        RemoveStaleWorkFolders(fs::path(reinterpret_cast<const char*>(folder)));
        mAsidesKept = AsideFolder::GiveBack(reinterpret_cast<const char*>(folder));
    }
    long workID = 0;
    OSErr err = dupFNErr;
    for (int attempt = 0; attempt < kWorkFolderNameTries && err == dupFNErr; ++attempt) {
        Str63 name;
        SetName(name, kWorkFolderPrefix + std::to_string(::getpid()) + "-" + std::to_string(attempt));
        err = FSMakeFSSpec(kGrixVolumeRefNum, long(info.nodeID), name, &mWork);
        if (err == noErr)
            err = dupFNErr; // taken: try the next name
        else if (err == fnfErr)
            err = FSpDirCreate(&mWork, smSystemScript, &workID); // exclusive: dupFNErr when another got it first
        if (err == noErr && !HoldWorkFolder(mWork, mWorkLock))
            err = dupFNErr;
    }
    if (err != noErr)
        return err;
    mPending = true;
    Str63 name;
    MacRomanName(mTarget.filename(), name);
    err = FSMakeFSSpec(kGrixVolumeRefNum, workID, name, &mTemporary);
    if (err != fnfErr) {
        Discard();
        return err == noErr ? dupFNErr : err;
    }
    outFile = mTemporary;
    return noErr;
}

OSErr ExportTarget::Commit()
{
    if (!mPending)
        return fnfErr;
    FSRef work;
    OSErr err = FSpMakeFSRef(&mWork, &work);
    std::vector<FSRef> made;
    if (err == noErr)
        err = Children(work, made);
    if (err == noErr && made.empty())
        err = fnfErr; // the export wrote nothing
    FSRef file;
    const bool wroteFile = err == noErr && FSpMakeFSRef(&mTemporary, &file) == noErr;
    // Whatever else the exporter made goes beside the target first: the target itself is replaced
    // only once all of it is in place, and a failure on the way puts everything back.
    Placement placement(work);
    for (size_t i = 0; err == noErr && i < made.size(); ++i) {
        if (wroteFile && FSCompareFSRefs(&made[i], &file) == noErr)
            continue;
        RenameAfterTarget(made[i], mTemporary.name, mTarget.filename());
        err = placement.MoveInto(made[i], mFolder, mReplace);
        if (err == kErrExportFolderExists || (err == permErr && IsFolder(made[i]))) {
            mFolderKept = NameOf(made[i]);
            mFolderKeptBy = err;
        }
    }
    if (err == noErr && wroteFile) {
        FSSpec existing;
        bool isFolder = false;
        if (mReplace && SpecOfExisting(mTarget, existing, isFolder) == noErr) {
            err = isFolder ? bdNamErr : FSpReplaceFile(&mTemporary, &existing);
        } else {
            // The target's own name (it may hold what Mac Roman lacks), then beside it; never replacing.
            const std::u16string name = mTarget.filename().u16string();
            FSRef renamed;
            err = FSRenameUnicode(&file, UniCharCount(name.size()), reinterpret_cast<const UniChar*>(name.data()),
                                  kTextEncodingUnicodeDefault, &renamed);
            if (err == noErr)
                err = FSMoveObject(&renamed, &mFolder, nullptr);
        }
    }
    if (err != noErr && !placement.RollBack()) {
        // A user's file that could not go back is still in the work folder: keep it.
        mPending = false;
        Release();
        return err;
    }
    if (err == noErr)
        placement.Finish();
    Discard();
    return err;
}

void ExportTarget::Discard()
{
    // Only a work folder this target made: before Begin mWork names the default folder, and
    // after a failed Begin it may name a folder another run made.
    if (!mPending)
        return;
    FSRef work;
    if (FSpMakeFSRef(&mWork, &work) == noErr)
        DeleteTree(work);
    mPending = false;
    Release();
}

void ExportTarget::Release()
{
    if (mWorkLock >= 0)
        ::close(mWorkLock);
    mWorkLock = -1;
}

std::string ExportTarget::Detail(const std::string& inRunMessage, bool inRunFailed) const
{
    std::string detail = inRunMessage;
    if (!mFolderKept.empty()) {
        detail = mFolderKeptBy == permErr
            ? "You do not have permission to change the folder " + Quoted(mFolderKept)
                + ", so it was left as it was; nothing of the new one is left."
            : "The folder " + Quoted(mFolderKept) + " was left as it was; --replace replaces it.";
    } else if (inRunFailed) {
        // The exporter speaks of a folder of its own in the work folder: the user's of that name
        // beside the target is what stayed or was not made.
        const size_t open = inRunMessage.find(kOpenQuote);
        const size_t close = inRunMessage.find(kCloseQuote, open);
        if (open != std::string::npos && close != std::string::npos) {
            const size_t start = open + sizeof kOpenQuote - 1;
            const std::u16string named = fs::path(inRunMessage.substr(start, close - start)).u16string();
            const fs::path users = mTarget.parent_path() / NameAfterTarget(named, mTemporary.name, mTarget.filename());
            const std::string name = Quoted(users.filename().string());
            std::error_code error;
            detail = fs::is_directory(fs::symlink_status(users, error))
                ? "The folder " + name + " was left as it was; nothing of the new one is left."
                : "No folder " + name + " was made; nothing of it is left.";
        }
    }
    for (const AsideFolder::Kept& aside : mAsidesKept) {
        detail += (detail.empty() ? "" : " ") + std::string("The folder ") + Quoted(aside.aside)
            + ", which a run that did not finish set aside, stays as it is: ";
        switch (aside.why) {
        case AsideFolder::Kept::Why::kNameTaken: detail += Quoted(aside.name) + " holds something else now."; break;
        case AsideFolder::Kept::Why::kNameUnknown:
            detail += "the record of its whole name is missing or damaged.";
            break;
        case AsideFolder::Kept::Why::kNotMoved:
            detail += "the disk did not let it move back to " + Quoted(aside.name) + ".";
            break;
        }
    }
    return detail;
}
