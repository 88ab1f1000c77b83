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
    // A new file in the folder of target under a fresh name, made by exclusive
    // creation (no name is tested first), its data fork open for reading and
    // writing; its FSSpec goes to outSpec. What an export writes before it
    // replaces its target (SVReplacementFile).
    virtual std::unique_ptr<LStream> CreateBeside(const FSSpec& target, OSType fileType, OSType creator,
                                                  FSSpec& outSpec) = 0;
    // Renames a file made by CreateBeside over target in one step: an existing
    // target is replaced only now. The error is thrown.
    virtual void Replace(const FSSpec& replacement, const FSSpec& target) = 0;
    // Adds a copy of the data as a resource of the file's resource fork.
    virtual void AddResource(const FSSpec& spec, ResType type, SInt16 id, Handle data) = 0;
    // Deletes the file; errors are ignored (used while failing).
    virtual void Delete(const FSSpec& spec) noexcept = 0;
};

// The access in use: the one installed with SVSetFileAccess, else the default.
SVFileAccess& SVGetFileAccess();
// Installs an access (null: back to the default); the caller keeps it alive.
void SVSetFileAccess(SVFileAccess* access);
