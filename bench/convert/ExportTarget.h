// Where an export goes: the exporter writes a new temporary file beside the
// target, which takes the target's name only once the export has succeeded,
// so a failed export never costs the user an existing file.
#pragma once

#include "toolbox/files/Files.h"

#include <filesystem>

class ExportTarget {
public:
    ExportTarget() = default;
    /// Deletes a temporary file that was neither committed nor discarded.
    ~ExportTarget();
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    /// Finds the target's folder and a free temporary name in it. dupFNErr when the
    /// target exists and may not be replaced; dirNFErr without the folder; bdNamErr for
    /// a target that is a folder or has no name.
    OSErr Prepare(const std::filesystem::path& inTarget, bool inReplace);
    /// The file the exporter is to create.
    const FSSpec& GetTemporarySpec() const { return mTemporary; }
    /// Gives the written file the target's name, replacing an existing target when
    /// allowed; on an error the temporary file is deleted and the target left as it was.
    OSErr Commit();
    /// Deletes the temporary file (what a failed export left).
    void Discard();

private:
    std::filesystem::path mTarget;
    bool mReplace = false;
    FSSpec mTemporary {};
    bool mPending = false;
};
