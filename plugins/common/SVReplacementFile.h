// The file an export writes: a new file beside the target that replaces the
// target only on Commit, so a failed or cancelled export leaves an existing
// target as it was and no partial file behind. One never committed serves as
// a work file beside the target that goes away with it.
#pragma once

#include "framework/core/LStream.h"

#include <memory>

class SVReplacementFile {
public:
    // Creates the new file (its creation error is thrown).
    SVReplacementFile(const FSSpec& target, OSType fileType, OSType creator);
    // Without Commit the new file is closed and deleted.
    ~SVReplacementFile();
    SVReplacementFile(const SVReplacementFile&) = delete;
    SVReplacementFile& operator=(const SVReplacementFile&) = delete;

    LStream& Stream() { return *mStream; }
    // The new file, for adding resources before Commit.
    const FSSpec& Spec() const { return mSpec; }

    // Closes the new file's data fork (so that resources can be added to it); Stream() is gone then.
    void CloseStream() { mStream.reset(); }
    // Closes the new file and renames it over the target; errors are thrown
    // and leave the target as it was.
    void Commit();

private:
    FSSpec mTarget;
    FSSpec mSpec {};
    std::unique_ptr<LStream> mStream;
    bool mCommitted = false;
};
