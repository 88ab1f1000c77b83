// A stand-in for close() in the test programs that link grix_close_stand_in: after closing, it
// tells a test what was closed, and the test may have close() fail then, as a network file system
// does when it reports there what it could not write.
#pragma once

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace grixtest {

struct Closed {
    std::string path; // where the descriptor led, as /proc/self/fd says
    struct stat info; // what it was open on
};

/// Called after each close() but those it makes itself; answers 0, or an errno value for close()
/// to fail with. Null: none.
extern int (*gAfterClose)(const Closed& inClosed);

/// For the length of a scope, a writer that takes the folder (opens it and locks it with flock,
/// inLock being LOCK_EX or LOCK_SH, as a writer holds one it has just made) as soon as a descriptor
/// open on it is closed and the lock is free: a clean-up must hold what it removes until it is gone.
class StFolderTaker {
public:
    StFolderTaker(const std::filesystem::path& inFolder, int inLock);
    ~StFolderTaker();
    StFolderTaker(const StFolderTaker&) = delete;
    StFolderTaker& operator=(const StFolderTaker&) = delete;
    /// Whether it took the folder.
    bool Took() const;
};

} // namespace grixtest
