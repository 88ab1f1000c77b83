// A folder set aside while a new one takes its place, where the file system cannot exchange two
// names (NFS, many FUSE mounts): the old folder waits beside its place under the name it stands
// for and a mark ("Book[from Excel].grix-aside-N"), so that a user can find it, held (flock) for
// as long as its replace lives. A replace killed meanwhile (a crash, a power cut) leaves it unheld:
// the next clean-up in the folder gives it back under its name when nothing is there but the empty
// folder a killed replace made to claim the name; otherwise it stays, and the clean-up says so.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

namespace AsideFolder {

// The folder set aside, held until this goes.
class SetAside {
public:
    SetAside() = default;
    ~SetAside();
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;

    /// Moves the folder at target aside, beside it, and holds it there. fBsyErr while another
    /// holds it; ioErr, permErr, dskFulErr as the disk answers.
    OSErr Move(const std::string& target);
    /// Where it is now (empty before Move).
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    int mLock = -1;
};

/// A folder set aside that stays where it is: its name, and the name it stands for (UTF-8, in
/// the folder they are in; the latter cut short when the former had no room for all of it).
struct Kept {
    std::string aside;
    std::string name;
};

/// Gives back the folders set aside in folder that no replace holds, under the name they stand
/// for, when nothing is there or only the empty private folder of a killed replace's claim. One
/// whose name holds anything else, or whose name was cut, stays, and is answered; one that is
/// empty goes (nothing of the user's is in it).
std::vector<Kept> GiveBack(const std::string& folder);

/// Moves the folder at from to to where nothing is, never over anything that is there or appears
/// meanwhile, also where rename() has no flags: 0 or an errno value (EEXIST when to is taken).
int MoveWhereNothingIs(const std::string& from, const std::string& to);
/// Whether a rename's error says the file system has no such flag (RENAME_NOREPLACE,
/// RENAME_EXCHANGE).
bool NoSuchRename(int error);

} // namespace AsideFolder
