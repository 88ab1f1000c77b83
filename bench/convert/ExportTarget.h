// Where an export goes: the exporter writes into a new hidden work folder
// beside the target (beside the file a link there leads to), under the
// target's whole name, so whatever it derives from that name (the AppleWorks
// exporter's folder of documents, one per sheet) is named after the target
// too. Only once the export has succeeded does its file take the target's
// place and anything else it made move beside it; a failed export never costs
// the user an existing file, and nothing is left. The work folder is held
// while the run lives, and named with the run's stamp: the next run into the
// folder removes one a killed run left (where the disk keeps no locks, one
// whose run is known to be gone), and gives back the folders one set aside
// (AsideFolder); what it must leave it names.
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
    /// exporter is to create: the target's whole name in it.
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
    /// true of the user's items where that is about one: the folder Begin could not write in; the
    /// folder a failed commit left as it was, did not make, or left set aside, and the file it was
    /// to replace; after a failed run (inRunCode), the user's folder of the name the exporter gave
    /// its own (in the work folder), and the file, as it was or not made. After a commit, where
    /// what is left of a folder replaced is, when it could not all be removed. Then what the
    /// clean-up of Begin left, and why: work items of runs that did not finish, and folders they
    /// set aside.
    std::string Detail(const std::string& inRunMessage, SInt32 inRunCode) const;

    /// What is left of a folder replaced that could not all be removed: the folder's place, and
    /// where what is left of the old one is (AtomicFolder::RemoveReplaced).
    struct Replaced {
        std::string place;
        std::string left;
    };

    /// A work item the clean-up left: the run's own is gone but it holds a file of the user's set
    /// aside, or, on a disk without locks, nothing tells whether its run is gone.
    struct Stale {
        enum class Why { kHoldsUsersFile, kRunUnknown };
        std::string name;
        Why why;
    };

private:
    OSErr Start(FSSpec& outFile); // Begin's work
    void Release();               // lets go of the work folder's lock

    std::filesystem::path mTarget;
    bool mReplace = false;
    FSRef mFolder {};     // the target's folder
    FSSpec mWork {};      // the work folder
    FSSpec mTemporary {}; // the exporter's file in it
    bool mPending = false;
    int mWorkLock = -1;      // holds the work folder while the run lives
    bool mTargetExisted = false; // a file was at the target before the run
    OSErr mBeginError = noErr;
    OSErr mCommitError = noErr;
    std::string mFolderKept;     // the user's folder a failed commit speaks of
    bool mFolderExisted = false; // the user had a folder of that name
    OSErr mFolderKeptBy = noErr; // its own failure: kErrExportFolderExists (not replacing), permErr...
    std::string mFolderAside;    // where it is when the disk did not let it back to its place
    std::string mUndoKept;       // the work folder, kept with what could not be put back
    std::vector<Replaced> mReplacedKept;
    std::vector<Stale> mStaleKept;
    std::vector<AsideFolder::Kept> mAsidesKept;
};
