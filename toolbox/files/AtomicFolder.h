// The one way Grix puts a folder of new files where another may be (the AppleWorks exporter's
// folder of documents): the folder is written apart, as a hidden work folder beside its place
// (WorkFile), its files and then the folder itself are flushed to disk, and it takes its place
// in one step. A folder it replaces stays in place until then (an exchange of the two, where the
// file system has one; elsewhere it waits beside its place under its own name, AsideFolder) and
// goes after; the new folder takes its permissions and, where allowed, its owner. Any failure
// leaves what is at the place as it was, and nothing of the new folder.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>

namespace AtomicFolder {

/// Puts the complete folder replacement at target: where nothing is, or, with replace, in place
/// of the folder there. dupFNErr when something is there without replace, or a file, a symbolic
/// link (never followed nor replaced) or anything else than a folder with it. The files of
/// replacement and the folder are synced first, target's folder after. A folder replaced is then
/// at outDisplaced (replacement's path where the file system allows; empty when none was
/// replaced), for the caller to remove or to put back (Place again, replacing). permErr (wPrErr on
/// a read-only disk) for a folder this user may not change, whose documents could not go; ioErr,
/// permErr, dskFulErr as the disk answers. After a failure outDisplaced is empty and the place as
/// it was, unless the folder there was set aside and the disk refused to move it back: then it is
/// where outDisplaced says (AsideFolder, given back by the next clean-up).
OSErr Place(const std::string& replacement, const std::string& target, bool replace, std::string& outDisplaced);

/// Removes the folder Place replaced, now at displaced (nothing when empty), as far as the disk lets
/// it (TreeRemoval). What cannot be removed of it (a file the disk or a folder's permissions keep)
/// is not left in a hidden work folder for a later clean-up: it moves beside target as
/// "NAME (replaced)", or the first free "NAME (replaced N)", for the user to find. Answers where it
/// is then (displaced when it could not move either); empty when it went, or when only folders
/// emptied stay (hidden, holding nothing, for the next clean-up).
std::string RemoveReplaced(const std::string& displaced, const std::string& target);

// A folder written file by file that takes its place only when committed; until then a work
// folder that goes, with all it holds, when the writer goes uncommitted.
class Writer {
public:
    Writer() = default;
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    /// Starts a new, empty folder for target: a work folder in target's folder (nothing is made at
    /// target yet). dirNFErr, permErr, dskFulErr, ioErr.
    OSErr Open(const std::string& target);
    /// The work folder, where the new files go (empty before Open).
    const std::string& Path() const { return mPath; }
    /// Gives the new folder the permissions and owner of the folder it replaces (without one, 0777
    /// under the umask), puts it at target (Place) and removes the folder it replaced
    /// (RemoveReplaced: see ReplacedKept). A failure leaves what is at target as it was (see
    /// LeftAside), and the writer as it was (Commit may be tried again).
    OSErr Commit(const std::string& target, bool replace);
    /// After a Commit that replaced a folder, where what could not be removed of it is; empty when
    /// it went.
    const std::string& ReplacedKept() const { return mReplacedKept; }
    /// After a failed Commit, where the folder it was to replace is when the disk refused to move it
    /// back to its place (Place); empty when it is at its place.
    const std::string& LeftAside() const { return mLeftAside; }

private:
    void Abandon();

    std::string mPath; // the work folder while it is one
    int mLock = -1;    // holds it against other writers' clean-up
    std::string mLeftAside;
    std::string mReplacedKept;
};

} // namespace AtomicFolder
