// How plug-ins reach the file of a run: open its data fork as a stream,
// create it with its Finder type, add a resource, delete it. The default
// goes through the File and Resource Managers; tests install their own.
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
    // Adds a copy of the data as a resource of the file's resource fork.
    virtual void AddResource(const FSSpec& spec, ResType type, SInt16 id, Handle data) = 0;
    // Deletes the file; errors are ignored (used while failing).
    virtual void Delete(const FSSpec& spec) noexcept = 0;
};

// The access in use: the one installed with SVSetFileAccess, else the default.
SVFileAccess& SVGetFileAccess();
// Installs an access (null: back to the default); the caller keeps it alive.
void SVSetFileAccess(SVFileAccess* access);
