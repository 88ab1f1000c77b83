// How plug-ins reach the file of a run: open its data fork as a stream,
// create it, write a replacement of it, delete it. The default goes through
// the File Manager; tests install their own.
#pragma once

#include "framework/core/LStream.h"

#include <memory>

class SVFileAccess {
public:
    virtual ~SVFileAccess() = default;

    // The data fork, read-only; the File Manager's error is thrown.
    virtual std::unique_ptr<LStream> OpenForReading(const FSSpec& spec) = 0;
    // A new file (never replacing one) with both forks, its data fork open for
    // writing; the creation error is thrown and leaves nothing behind.
    virtual std::unique_ptr<LStream> CreateForWriting(const FSSpec& spec, OSType fileType, OSType creator) = 0;
    // A new file for target's place, open for reading and writing: nothing at
    // the target changes until CommitReplacement, and the file goes when the
    // stream is deleted uncommitted. What an export writes (SVReplacementFile).
    // The error is thrown.
    virtual std::unique_ptr<LStream> CreateReplacement(const FSSpec& target) = 0;
    // Puts a file from CreateReplacement in its target's place in one step, once
    // it is complete on disk; the stream is closed after. The error is thrown
    // and leaves the target as it was.
    virtual void CommitReplacement(LStream& replacement) = 0;
    // Deletes the file; errors are ignored (used while failing).
    virtual void Delete(const FSSpec& spec) noexcept = 0;
};

// The access in use: the one installed with SVSetFileAccess, else the default.
SVFileAccess& SVGetFileAccess();
// Installs an access (null: back to the default); the caller keeps it alive.
void SVSetFileAccess(SVFileAccess* access);
