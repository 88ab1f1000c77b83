// The stand-ins of AtomicFileTest.cpp for open(), link(), renameat2() and fsync(), which the tests
// of toolbox_atomic_file_tests set to behave as other file systems do.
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
