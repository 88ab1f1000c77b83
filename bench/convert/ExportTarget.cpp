#include "bench/convert/ExportTarget.h"

#include "protocol/XPluginProtocol.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/AtomicFolder.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/TreeRemoval.h"
#include "toolbox/files/WorkFile.h"
#include "toolbox/text/ScriptManager.h"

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
    TreeRemoval::Remove(reinterpret_cast<const char*>(path)); // what the disk keeps, the next run removes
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
        if (OSErr err = AtomicFolder::Place(item, place, true, displaced); err != noErr) {
            mLeftAside = displaced; // where the old one is when the disk did not let it back
            return err;
        }
        mExchanges.push_back({mSteps.size(), place, displaced});
        return noErr;
    }

    // Once everything is in place the folders replaced go (AtomicFolder::RemoveReplaced). Answers
    // what is left of those that could not all go: each one's place, and where that is.
    std::vector<ExportTarget::Replaced> Finish()
    {
        std::vector<ExportTarget::Replaced> kept;
        for (const Exchange& exchange : mExchanges) {
            const std::string left = AtomicFolder::RemoveReplaced(exchange.displaced, exchange.place);
            if (!left.empty())
                kept.push_back({exchange.place, left});
        }
        return kept;
    }

    // After a failed MoveInto of a folder: where the user's folder of that name is when the disk did
    // not let it back to its place; empty when it is there.
    const std::string& LeftAside() const { return mLeftAside; }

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
    std::string mLeftAside;
};

// A run's work folder: the prefix, the run's stamp (WorkFile::Stamp) and a number; the stamp is
// empty in one of a Grix version before stamps (".grix-convert-PID-N").
bool IsWorkFolderName(const std::string& inLeaf, std::string& outStamp)
{
    if (!inLeaf.starts_with(kWorkFolderPrefix))
        return false;
    const std::string rest = inLeaf.substr(sizeof kWorkFolderPrefix - 1);
    const size_t dash = rest.rfind('-');
    outStamp = dash == std::string::npos ? std::string() : rest.substr(0, dash);
    if (outStamp.find('.') == std::string::npos)
        outStamp.clear();
    return true;
}

// A run holds its work folder (a shared lock) while it lives. One nobody holds is a killed run's:
// this user's are removed, unless they hold files of the user's set aside (a run killed while it
// put things in place, or one that could not put them back). Where the disk keeps no locks, one
// whose run is known to be gone is removed; the others stay, and are answered.
std::vector<ExportTarget::Stale> RemoveStaleWorkFolders(const fs::path& inFolder)
{
    std::vector<ExportTarget::Stale> kept;
    std::error_code error;
    std::string stamp;
    for (const auto& entry : fs::directory_iterator(inFolder, error)) {
        const std::string leaf = entry.path().filename().string();
        if (!IsWorkFolderName(leaf, stamp))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info, named;
        const std::u16string undo(std::begin(kUndoName), std::end(kUndoName));
        // Held until it is gone, so that no new run can take it meanwhile; the name must still lead
        // to the folder held.
        const int locked = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid()
            ? (::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno)
            : EPERM;
        const WorkFile::Writer run = WorkFile::WriterOf(locked, stamp);
        const bool gone = run == WorkFile::Writer::kGone;
        const bool unknown = run == WorkFile::Writer::kUnknown;
        if ((gone || unknown) && fs::exists(fs::symlink_status(entry.path() / fs::path(undo), error)))
            kept.push_back({leaf, ExportTarget::Stale::Why::kHoldsUsersFile});
        else if (gone && ::lstat(entry.path().c_str(), &named) == 0 && named.st_ino == info.st_ino
            && named.st_dev == info.st_dev)
            TreeRemoval::Remove(entry.path().string());
        else if (unknown)
            kept.push_back({leaf, ExportTarget::Stale::Why::kRunUnknown});
        ::close(fd);
    }
    return kept;
}

// What stops writing in a folder: the disk (EROFS), the folder's permissions (EACCES), or nothing.
int FolderRefusal(const fs::path& inFolder)
{
    return ::faccessat(AT_FDCWD, inFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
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
    mTargetExisted = FSPathMakeRef(reinterpret_cast<const UInt8*>(place.c_str()), &existing, &isFolder) == noErr;
    if (mTargetExisted) {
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
    mFolderKept.clear();
    mFolderAside.clear();
    mUndoKept.clear();
    mReplacedKept.clear();
    mCommitError = noErr;
    mBeginError = Start(outFile);
    return mBeginError;
}

OSErr ExportTarget::Start(FSSpec& outFile)
{
    FSCatalogInfo info {};
    if (OSErr err = FSGetCatalogInfo(&mFolder, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr); err != noErr)
        return err;
    mStaleKept.clear();
    mAsidesKept.clear();
    UInt8 folder[PATH_MAX];
    if (FSRefMakePath(&mFolder, folder, sizeof folder) == noErr) {
        const fs::path path(reinterpret_cast<const char*>(folder));
        mStaleKept = RemoveStaleWorkFolders(path);
        for (const std::string& item : WorkFile::RemoveStale(path.string()))
            mStaleKept.push_back({item, Stale::Why::kRunUnknown});
        mAsidesKept = AsideFolder::GiveBack(path.string());
    }
    long workID = 0;
    OSErr err = dupFNErr;
    for (int attempt = 0; attempt < kWorkFolderNameTries && err == dupFNErr; ++attempt) {
        Str63 name;
        SetName(name, kWorkFolderPrefix + WorkFile::Stamp() + "-" + std::to_string(attempt));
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
    // The target's whole name, whatever Mac Roman holds of it: what the exporter derives from it (the
    // AppleWorks folder of documents) is named after it too, and a name too long for that is the
    // exporter's to refuse.
    std::string work;
    if ((err = FileSystemBridge::PathForSpec(mWork, work)) == noErr)
        err = FileSystemBridge::SpecForPath(work + "/" + mTarget.filename().string(), mTemporary);
    if (err != noErr) {
        Discard();
        return err;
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
        // The user's folder of the name is what a failure from here on speaks of.
        if (IsFolder(made[i])) {
            mFolderKept = NameOf(made[i]);
            std::error_code error;
            mFolderExisted = fs::is_directory(fs::symlink_status(mTarget.parent_path() / mFolderKept, error));
        }
        err = placement.MoveInto(made[i], mFolder, mReplace);
        mFolderKeptBy = err;
        mFolderAside = fs::path(placement.LeftAside()).filename().string();
    }
    if (err == noErr && wroteFile) {
        FSSpec existing;
        bool isFolder = false;
        // The file has the target's name already; without replacing, it moves beside it only where
        // nothing has that name.
        if (mReplace && SpecOfExisting(mTarget, existing, isFolder) == noErr)
            err = isFolder ? bdNamErr : FSpReplaceFile(&mTemporary, &existing);
        else
            err = FSMoveObject(&file, &mFolder, nullptr);
    }
    mCommitError = err;
    if (err == noErr) {
        mFolderKept.clear();
    } else if (!placement.RollBack()) {
        // A user's file that could not go back is still in the work folder: keep it, and say where.
        mUndoKept = NameOf(work);
        mPending = false;
        Release();
        return err;
    }
    if (err == noErr)
        mReplacedKept = placement.Finish();
    Discard();
    // What is left of a folder replaced that could not move out of the work folder may have gone with it.
    std::error_code error;
    std::erase_if(mReplacedKept,
        [&](const Replaced& inKept) { return !fs::exists(fs::symlink_status(inKept.left, error)); });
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

std::string ExportTarget::Detail(const std::string& inRunMessage, SInt32 inRunCode) const
{
    const std::string file = Quoted(mTarget.filename().string());
    // What became of the user's files comes first, the exporter's own account of its run after it.
    std::string detail;
    std::string account = inRunMessage;
    if (mBeginError != noErr) {
        // Nothing could be made beside the target: the folder is the cause, and nothing changed.
        const fs::path folder = mTarget.has_parent_path() ? mTarget.parent_path() : fs::path(".");
        const std::string name = Quoted(folder.has_filename() ? folder.filename().string() : folder.string());
        switch (FolderRefusal(folder)) {
        case EROFS: detail = "The folder " + name + " is on a disk that cannot be written to, so nothing was written."; break;
        case EACCES:
        case EPERM: detail = "You do not have permission to write in the folder " + name + ", so nothing was written."; break;
        default: detail = "Nothing could be written in the folder " + name + "."; break;
        }
        if (mTargetExisted)
            detail += " The file " + file + " there was left as it was.";
        account.clear();
    } else if (!mFolderKept.empty()) {
        const std::string name = Quoted(mFolderKept);
        detail = mFolderKeptBy == kErrExportFolderExists
            ? "The folder " + name + " was left as it was; --replace replaces it."
            : !mFolderAside.empty()
            ? "The folder " + name + " could not be moved back to its place, so it is beside it as "
                + Quoted(mFolderAside) + "; the next run in this folder gives it back. Nothing of the new one is left."
            : !mFolderExisted ? "No folder " + name + " was made; nothing of it is left."
            : mFolderKeptBy == permErr
            ? "You do not have permission to change the folder " + name
                + ", so it was left as it was; nothing of the new one is left."
            : "The folder " + name + " was left as it was; nothing of the new one is left.";
        if (mTargetExisted)
            detail += " The file " + file + " was left as it was.";
        account.clear();
    } else if (mCommitError != noErr) {
        detail = mTargetExisted ? "The file " + file + " was left as it was." : "No file " + file + " was made.";
        account.clear();
    } else if (inRunCode != noErr && inRunCode != kErrExportShortened && inRunCode != kErrNameTooLong) {
        // The exporter speaks of a folder of its own in the work folder: the user's of that name
        // beside the target is what stayed or was not made. (A name too long is the same name there.)
        const size_t open = inRunMessage.find(kOpenQuote);
        const size_t close = inRunMessage.find(kCloseQuote, open);
        if (open != std::string::npos && close != std::string::npos) {
            const size_t start = open + sizeof kOpenQuote - 1;
            const fs::path users = mTarget.parent_path() / inRunMessage.substr(start, close - start);
            const std::string name = Quoted(users.filename().string());
            std::error_code error;
            detail = fs::is_directory(fs::symlink_status(users, error))
                ? "The folder " + name + " was left as it was; nothing of the new one is left."
                : "No folder " + name + " was made; nothing of it is left.";
            account.clear();
        }
        // The run wrote only in the work folder, which is gone: the user's file stayed, or none was made.
        if (mTargetExisted)
            detail += std::string(detail.empty() ? "" : " ") + "The file " + file + " was left as it was.";
        else if (detail.empty() && account.empty())
            detail = "No file " + file + " was made.";
    }
    const auto add = [&detail](const std::string& inSentence) { detail += (detail.empty() ? "" : " ") + inSentence; };
    for (const Replaced& kept : mReplacedKept) {
        const fs::path place(kept.place);
        const fs::path left = fs::path(kept.left).lexically_relative(place.parent_path());
        add("The folder " + Quoted(place.filename().string())
            + " was saved, but not all of the old one could be removed: what is left of it "
            + (left.has_parent_path() || left.string().starts_with('.')
                    ? "is in the hidden folder " + Quoted(left.string()) + " beside it."
                    : "is beside it as " + Quoted(left.string()) + "."));
    }
    if (!mUndoKept.empty())
        add("Not everything could be put back: the hidden folder " + Quoted(mUndoKept)
            + " beside it holds the rest, and stays.");
    for (const Stale& stale : mStaleKept) {
        add(stale.why == Stale::Why::kHoldsUsersFile
                ? "The hidden folder " + Quoted(stale.name)
                    + " stays: it holds a file of yours that a run that did not finish had set aside."
                : "The hidden item " + Quoted(stale.name)
                    + " stays: a run that did not finish, or one still running on another computer, left it, and "
                      "this disk keeps no locks to tell which. Remove it once no run writes in this folder.");
    }
    for (const AsideFolder::Kept& aside : mAsidesKept) {
        std::string sentence = "The folder " + Quoted(aside.aside) + ", which a run that did not finish set aside, stays as it is: ";
        switch (aside.why) {
        case AsideFolder::Kept::Why::kNameTaken: sentence += Quoted(aside.name) + " holds something else now."; break;
        case AsideFolder::Kept::Why::kNameUnknown:
            sentence += "the record of its whole name is missing or damaged.";
            break;
        case AsideFolder::Kept::Why::kNotMoved:
            sentence += "the disk did not let it move back to " + Quoted(aside.name) + ".";
            break;
        }
        add(sentence);
    }
    if (!account.empty())
        add(account);
    return detail;
}
