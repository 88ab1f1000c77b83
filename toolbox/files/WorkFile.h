// Files and folders being written in a folder before they take their place there. Where the file
// system allows, a work file has no name at all (O_TMPFILE), so a process killed while writing
// leaves nothing behind. Elsewhere (FAT, network mounts), and for a work folder always, it is named
// ".grix-work-", a random part and its writer's stamp, and locked for as long as its writer has it
// open, so that the next writer in the folder knows a stale one (its process was killed) and
// removes it. Where the file system keeps no locks the stamp tells: a writer of this machine's
// present boot that is gone left a stale one; another's (another computer's) may be live, and
// stays, named to the caller.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace WorkFile {

inline constexpr char kPrefix[] = ".grix-work-";

/// Who writes: this machine's boot, the process's PID namespace, its PID and its start time
/// ("1f2e3d4c.4026531836.4711.98765"), for names of work items that must say whose they are.
const std::string& Stamp();
/// Whether the writer of a stamp still runs: kGone only for one of this boot and PID namespace
/// whose process is no more (or a later one has its PID); kUnknown for another's, or no stamp.
enum class Writer { kLive, kGone, kUnknown };
Writer WriterOf(std::string_view stamp);
/// The same for a work item from the answer to an exclusive lock taken on it (0 or an errno value)
/// and its stamp: kGone when the lock was taken, for no writer holds the item; where the file
/// system keeps no locks (NoLocks) what the stamp tells; else kLive: a writer holds it, or the
/// item is not to be touched.
Writer WriterOf(int lockError, std::string_view stamp);

/// A new work file in folder, open for reading and writing, mode 0600, locked: unnamed where the
/// file system allows (outPath empty), else named (outPath its path). The folder's stale work
/// files are removed first. dirNFErr, permErr, dskFulErr, ioErr.
OSErr Create(const std::string& folder, int& outFd, std::string& outPath);
/// Gives the unnamed work file fd the name path, never replacing anything there; 0 or an errno
/// value (EEXIST when path is taken).
int Link(int fd, const std::string& path);
/// Gives the unnamed work file fd a work file's name in folder (outPath); its lock keeps it from
/// the clean-up of others until it is closed.
OSErr Name(int fd, const std::string& folder, std::string& outPath);
/// A new work folder in folder (outPath), mode 0700, empty, locked for as long as outLock is open.
/// The folder's stale work files and folders are removed first. dirNFErr, permErr, dskFulErr, ioErr.
OSErr CreateFolder(const std::string& folder, std::string& outPath, int& outLock);
/// Removes the named work files and folders (with what they hold) of folder that no open writer
/// holds, the user's own only, each held until it is gone; first gives back the folders a killed
/// replace set aside there (AsideFolder::GiveBack). Where the file system keeps no locks, one whose
/// writer is gone goes; the names of those whose writer cannot be known stay and are answered.
std::vector<std::string> RemoveStale(const std::string& folder);
/// Whether a lock's error (flock, fcntl) says the file system keeps no such locks: no lock manager
/// (ENOLCK), none at all (EINVAL, EOPNOTSUPP), or none of that kind on the descriptor (EBADF: NFSv4
/// has no exclusive lock on one not open for writing, as a folder's never is). No live writer can be
/// told from a killed one there; it is no error.
bool NoLocks(int error);

} // namespace WorkFile
