// Whole-file reads, and the one way Grix puts a file in place of another: the new file is written
// apart (WorkFile), flushed to disk and checked, and renamed over the old one in one step, taking
// its permissions, extended attributes (ACLs among them) and owner; a symbolic link at the place
// is followed (the file it leads to is replaced, the link stays). Any failure leaves the old file
// as it was and nothing beside it.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

namespace AtomicFile {

/// Reads a whole regular file of at most maxBytes; fnfErr when missing, ioErr when larger,
/// unreadable or not a regular file (a FIFO or device is never waited on).
OSErr ReadAll(const std::string& path, size_t maxBytes, std::vector<UInt8>& bytes);
/// Writes the bytes as a new file for path's place (Writer) and puts it there, replacing what is
/// there. ioErr, permErr, dskFulErr, notAFileErr.
OSErr ReplaceAll(const std::string& path, const std::vector<UInt8>& bytes);
/// What a save at path replaces: the file at the end of the chain of symbolic links at path
/// (path itself when it is no link, also when nothing is there). A link the kernel would not
/// follow for this process (protected_symlinks) gives its error, a loop kErrLinkLoop.
OSErr PlaceOf(const std::string& path, std::string& place);
/// Puts the complete named file replacement at target's place (PlaceOf) in one rename, after
/// giving it what Writer::Commit gives a replacement of the file it replaces and flushing it to
/// disk; the folders are synced after. notAFileErr when the place holds no regular file; ioErr,
/// permErr.
OSErr ReplaceWith(const std::string& replacement, const std::string& target);

// A file written in pieces that takes its place only when committed. Until then it has no name
// where the file system allows, and goes when the writer goes uncommitted.
class Writer {
public:
    Writer() = default;
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    /// Starts a new file in the folder of path's place (nothing is written at path yet).
    OSErr Open(const std::string& path);
    /// Appends bytes; the first failure is kept and returned by every later call.
    OSErr Write(const void* data, size_t size);
    /// The new file, open for reading and writing (-1 when none), for writes at positions.
    int Descriptor() const { return mFd; }
    /// Flushes the file to disk (fsync, and a checked close) and puts it at path: replacing the
    /// file at path's place, whose permissions (setuid and setgid aside), extended attributes (file
    /// capabilities aside) and owner it takes where allowed (a group it could not keep gets no
    /// permissions); or, with replace false, only where nothing is (dupFNErr otherwise, and the writer
    /// stays open to try another path), also on file systems without hard links. A new file gets
    /// the default mode under the umask. Any failure leaves what is at path as it was.
    OSErr Commit(const std::string& path, bool replace);

private:
    void Abandon();

    int mFd = -1;
    std::string mFolder; // the folder of the new file
    std::string mNamed;  // its path while it has one
    OSErr mError = noErr;
    bool mSynced = false;
};
/// Syncs the folder that holds path: a rename lasts through a power cut only once its folder is on
/// disk too. A file system that cannot sync a folder is no error.
void SyncFolderOf(const std::string& path);
/// The process's file-creation mask, read without changing it (other threads may create files).
UInt32 CurrentUmask();
/// File Manager error for an errno value (kErrNameTooLong, kErrLinkLoop among them).
OSErr ErrorFromErrno(int error);

} // namespace AtomicFile
