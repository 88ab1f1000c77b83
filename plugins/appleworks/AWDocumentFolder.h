// The folder of documents the AppleWorks exporter makes beside the chosen file for several
// sheets. Its place is the folder name in the chosen file's folder, or, where a file or a link
// has that name (never replaced, never followed), the first numbered name that is free or a
// folder. The documents are written into a work folder apart and the folder takes its place
// whole (AtomicFolder): a folder there is replaced, with everything it held, only when that is
// allowed, and stays as it was until the new one is complete and on disk; a failure leaves
// nothing of the new one.
#pragma once

#include "toolbox/files/AtomicFolder.h"
#include "toolbox/files/Files.h"

#include <string>
#include <string_view>

class AWDocumentFolder {
public:
    /// Finds the place of the folder name (UTF-16, as AWFileNames makes it) in parent; errors are
    /// thrown, kErrNameTooLong where the name, or the numbered name a file there leaves it, does not
    /// fit the disk whole.
    AWDocumentFolder(const FSRef& parent, std::u16string_view name);

    /// The longest name, in UTF-8 bytes, a folder made in parent may have.
    static size_t LongestName(const FSRef& parent);

    /// The folder's name as the disk has it (UTF-8), for messages.
    const std::string& Name() const { return mName; }
    /// Whether a folder of that name is there now.
    bool Exists() const { return mExists; }

    /// Starts the new folder, apart; errors are thrown and leave nothing.
    void Open();
    /// Writes a document into the new folder under the name, or the first free numbered one.
    void Add(std::u16string_view name, Handle bytes);
    /// Puts the new folder in place, replacing a folder there only when allowed (dupFNErr
    /// otherwise, also for one made meanwhile); errors are thrown and leave the place as it was.
    void Commit(bool replace);
    /// After a failed Commit, the name (UTF-8) the folder it was to replace has now, set aside beside
    /// its place, when the disk refused to move it back; empty when it is at its place.
    std::string LeftAside() const;
    /// After a Commit that replaced a folder, the name (UTF-8, in the chosen file's folder) of what
    /// could not be removed of it; empty when it went.
    std::string ReplacedKept() const;

private:
    FSRef NewDocument(std::u16string_view name);

    std::string mPath; // the place
    std::string mName;
    bool mExists = false;
    AtomicFolder::Writer mWriter;
    FSRef mWork {};
};
