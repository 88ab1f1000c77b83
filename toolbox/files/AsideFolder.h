// A folder set aside while a new one takes its place, where the file system cannot exchange two
// names (NFS, many FUSE mounts): the old folder waits beside its place under the name it stands
// for and a mark ("Book[from Excel].grix-aside-N"), so that a user can find it, held (flock) for
// as long as its replace lives. A name with no room for the mark is cut, and its whole recorded in
// a small file beside the folder (".grix-aside-name-N"), made and on disk before the folder moves.
// A replace killed meanwhile (a crash, a power cut) leaves it unheld: the next clean-up in the
// folder gives it back under its name when nothing is there but the empty folder a killed replace
// made to claim the name; otherwise it stays, and the clean-up says why. Where the file system
// keeps no locks, a folder set aside counts as unheld: a give-back never replaces more than an
// empty claim, so at worst a replace running meanwhile fails and keeps its old folder.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

namespace AsideFolder {

// The folder set aside, held until this goes.
class SetAside {
public:
    SetAside() = default;
    /// Lets go of it; a record of its whole name goes once it is no longer aside.
    ~SetAside();
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;

    /// Moves the folder at target aside, beside it, and holds it there. fBsyErr while another
    /// holds it; ioErr, permErr, dskFulErr as the disk answers.
    OSErr Move(const std::string& target);
    /// Where it is now (empty before Move).
    const std::string& Path() const { return mPath; }
    /// The folder aside is the one replaced now, for the caller to remove: the record of its name
    /// goes, as it is no longer to be given back.
    void Forget() { DropRecord(); }

private:
    int Record(const std::string& path, const std::string& name);
    void DropRecord();

    std::string mPath;
    int mLock = -1;
    std::string mRecord; // the file that records a cut name's whole (empty for a whole name)
    int mRecordLock = -1;
};

/// A folder set aside that stays where it is: its name, the name it stands for (UTF-8, in the
/// folder they are in; only the start its own name carries when the whole is not known), and why.
struct Kept {
    enum class Why {
        kNameTaken,   // that name holds something else now
        kNameUnknown, // its name was cut, and the record of the whole is missing or damaged
        kNotMoved,    // the disk refused the move back
    };
    std::string aside;
    std::string name;
    Why why = Why::kNameTaken;
};

/// Gives back the folders set aside in folder that no replace holds, under the name they stand
/// for, when nothing is there or only the empty private folder of a killed replace's claim. One
/// that cannot go back stays, and is answered; one that is empty goes (nothing of the user's is
/// in it), as does a record of a name whose folder is no longer aside (only one a replace wrote).
std::vector<Kept> GiveBack(const std::string& folder);

/// Moves the folder at from to to where nothing is, never over anything that is there or appears
/// meanwhile, also where rename() has no flags: 0 or an errno value (EEXIST when to is taken).
int MoveWhereNothingIs(const std::string& from, const std::string& to);
/// Whether a rename's error says the file system has no such flag (RENAME_NOREPLACE,
/// RENAME_EXCHANGE).
bool NoSuchRename(int error);

} // namespace AsideFolder
