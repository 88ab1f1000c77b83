// The file an export writes: a new file for the target's place that replaces the target only on
// Commit (FSpOpenReplacement), so a failed or cancelled export leaves an existing target as it was
// and nothing behind. One never committed serves as a work file that goes away with it.
#pragma once

#include "framework/core/LStream.h"

#include <memory>

class SVReplacementFile {
public:
    // Starts the new file (its error is thrown).
    explicit SVReplacementFile(const FSSpec& target);
    // Without Commit the new file goes.
    ~SVReplacementFile();
    SVReplacementFile(const SVReplacementFile&) = delete;
    SVReplacementFile& operator=(const SVReplacementFile&) = delete;

    LStream& Stream() { return *mStream; }

    // Puts the new file in the target's place, on disk, with the target's permissions; errors are
    // thrown and leave the target as it was. Stream() is gone after.
    void Commit();

private:
    std::unique_ptr<LStream> mStream;
};
