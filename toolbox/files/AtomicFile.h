// Whole-file reads and replacements that never leave a half-written file.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

namespace AtomicFile {

/// Reads a whole regular file of at most maxBytes; fnfErr when missing, ioErr when larger,
/// unreadable or not a regular file (a FIFO or device is never waited on).
OSErr ReadAll(const std::string& path, size_t maxBytes, std::vector<UInt8>& bytes);
/// Writes the bytes to a new file beside path (exclusive creation) and renames it over path;
/// a file that already exists keeps its permission bits. ioErr, permErr, dskFulErr.
OSErr ReplaceAll(const std::string& path, const std::vector<UInt8>& bytes);

// A file written in pieces that takes its place only when committed: the bytes go to a new
// file beside the place, removed when the writer goes away uncommitted.
class Writer {
public:
    Writer() = default;
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    /// Starts a new file beside path (nothing is written at path yet).
    OSErr Open(const std::string& path);
    /// Appends bytes; the first failure is kept and returned by every later call.
    OSErr Write(const void* data, size_t size);
    /// Flushes the file to disk and puts it at path: over a file there (keeping its
    /// permission bits) or, with replace false, only where none is (dupFNErr otherwise, and
    /// the writer stays open to try another path), also on file systems without hard links.
    OSErr Commit(const std::string& path, bool replace);
    /// The file being written (empty when none).
    const std::string& TemporaryPath() const { return mTemporary; }

private:
    void Abandon();

    int mFd = -1;
    std::string mTemporary;
    OSErr mError = noErr;
    bool mSynced = false;
};
/// File Manager error for an errno value.
OSErr ErrorFromErrno(int error);

} // namespace AtomicFile
