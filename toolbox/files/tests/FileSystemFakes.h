// The stand-ins of AtomicFileTest.cpp for open(), link(), rename(), renameat2(), flock() and fsync(), which
// the tests of toolbox_atomic_file_tests set to behave as other file systems do, to fail, or to let
// a test act at a given moment.
#pragma once

#include <string>
#include <vector>

// Hard links and unnamed files, or neither, or not even renameat2()'s flags (FAT, some network mounts).
enum class FileSystem { kLinks, kNoLinks, kNoLinksNorNoReplace };
extern FileSystem gFileSystem;
// fsync() of a file fails as on a network disk that lost the bytes.
extern bool gFileSyncFails;
// The folders fsync() was called on, in order.
extern std::vector<std::string> gSyncedFolders;
// The at-th rename() from now (1 the next) fails with error, or, with error 0, ends the process
// as a crash or a power cut would (SIGKILL); at 0 none.
struct RenameFault {
    int at = 0;
    int error = 0;
};
extern RenameFault gRenameFault;
// Called once, just before the next exchange of two names (renameat2 with RENAME_EXCHANGE), which
// then fails with gExchangeError when that is not 0.
extern void (*gBeforeExchange)();
extern int gExchangeError;
// flock() fails with this error when it is not 0.
extern int gLockError;
