// Where an export goes: the exporter writes into a new hidden work folder
// beside the target (beside the file a link there leads to), under the
// target's name, so whatever it derives from that name (the AppleWorks
// exporter's folder of documents, one per sheet) is named after the target
// too. Only once the export has succeeded does its file take the target's
// place and anything else it made move beside it; a failed export never costs
// the user an existing file, and nothing is left. The work folder is held
// while the run lives: the next run into the folder removes one a killed run
// left, and gives back the folders one set aside (AsideFolder).
#pragma once

#include "toolbox/files/AsideFolder.h"
#include "toolbox/files/Files.h"

#include <filesystem>
#include <string>
#include <vector>

class ExportTarget {
public:
    ExportTarget() = default;
    /// Removes a work folder that was neither committed nor discarded.
    ~ExportTarget();
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    /// Checks the target: a symbolic link leads to its file, which need not exist yet.
    /// dupFNErr when the file exists and may not be replaced; dirNFErr without its folder;
    /// bdNamErr for a target that is a folder or has no name; kErrLinkLoop for links in a loop.
    OSErr Prepare(const std::filesystem::path& inTarget, bool inReplace);
    /// Makes the work folder beside the target, after the folder's clean-up; outFile is the file the
    /// exporter is to create: the target's name (its Mac Roman form) in it.
    OSErr Begin(FSSpec& outFile);
    /// Moves what the export made out of the work folder: anything else than its file goes beside the
    /// target under its own name (in place of a folder of that name only when replacing is allowed,
    /// which replaces it whole, else kErrExportFolderExists; never into or over a link), then its file
    /// takes the target's name, replacing an existing target when allowed. On an error every step is
    /// undone, so the user's items are as they were. Then the work folder goes with what it still holds.
    OSErr Commit();
    /// Removes the work folder and what the exporter put into it; nothing when Begin made none.
    void Discard();
    /// What the run's report says beside its code (UTF-8): the exporter's run message, or what is
    /// true of the user's folder where that is about one: the folder a commit left as it was (not
    /// replacing, or one this user may not change), or, after a failed run, the user's folder of
    /// the name the exporter gave its own (in the work folder); then the folders set aside by a run
    /// that did not finish which the clean-up of Begin left where they are, and why.
    std::string Detail(const std::string& inRunMessage, bool inRunFailed) const;

private:
    void Release(); // lets go of the work folder's lock

    std::filesystem::path mTarget;
    bool mReplace = false;
    FSRef mFolder {};     // the target's folder
    FSSpec mWork {};      // the work folder
    FSSpec mTemporary {}; // the exporter's file in it
    bool mPending = false;
    int mWorkLock = -1;      // holds the work folder while the run lives
    std::string mFolderKept;     // the user's folder a commit stopped at
    OSErr mFolderKeptBy = noErr; // kErrExportFolderExists (not replacing), or permErr (it refused)
    std::vector<AsideFolder::Kept> mAsidesKept;
};
