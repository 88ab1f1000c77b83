// A folder's items as a map, to lay out and compare whole trees in tests: a file's bytes, "/" for
// a folder, "-> X" for a symbolic link to X (never followed).
#pragma once

#include "testing/ProgramRun.h"

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace grixtest {

using Listing = std::map<std::string, std::string>;

/// Makes the items in the folder (paths relative to it; folders on the way are made).
inline void Lay(const std::filesystem::path& inFolder, const Listing& inItems)
{
    for (const auto& [name, what] : inItems) {
        const std::filesystem::path path = inFolder / name;
        std::filesystem::create_directories(path.parent_path());
        if (what == "/")
            std::filesystem::create_directories(path);
        else if (what.starts_with("-> "))
            std::filesystem::create_directory_symlink(what.substr(3), path);
        else
            WriteFile(path, what);
    }
}

/// Everything below the folder.
inline Listing List(const std::filesystem::path& inFolder)
{
    Listing items;
    for (auto entry = std::filesystem::recursive_directory_iterator(inFolder);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        const std::string name = entry->path().lexically_relative(inFolder).string();
        if (entry->is_symlink())
            items[name] = "-> " + std::filesystem::read_symlink(entry->path()).string();
        else if (entry->is_directory())
            items[name] = "/";
        else
            items[name] = ReadFile(entry->path());
    }
    return items;
}

/// The listing with more items (those of inMore win).
inline Listing With(Listing inListing, const Listing& inMore)
{
    inListing.insert(inMore.begin(), inMore.end());
    return inListing;
}

/// Everything below a folder saves write in, as tests compare it: the random number of a folder
/// set aside and of the record of its name as N, an AppleWorks document as "(document)".
inline Listing ListSaved(const std::filesystem::path& inFolder)
{
    static const std::regex kNumber(R"(\.grix-aside-(cut-|name-)?[0-9]+)");
    Listing seen;
    for (const auto& [name, what] : List(inFolder)) {
        const bool document = what.size() > 8 && what.compare(4, 4, "BOBO") == 0;
        seen[std::regex_replace(name, kNumber, ".grix-aside-$1N")] = document ? "(document)" : what;
    }
    return seen;
}

/// Whether a file (or a link) is anywhere below the folder.
inline bool HoldsAFile(const std::filesystem::path& inFolder)
{
    for (auto entry = std::filesystem::recursive_directory_iterator(inFolder);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        if (entry->is_symlink() || !entry->is_directory())
            return true;
    }
    return false;
}

/// The folders in the folder (hidden ones too) with no file anywhere below them.
inline std::vector<std::string> FoldersWithoutFiles(const std::filesystem::path& inFolder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(inFolder)) {
        if (!entry.is_symlink() && entry.is_directory() && !HoldsAFile(entry.path()))
            found.push_back(entry.path().filename().string());
    }
    return found;
}

/// The folders a save's message says something is left in: each quoted name after "is beside it
/// as " or "in the hidden folder ".
inline std::vector<std::string> NamedAsLeft(const std::string& inMessage)
{
    static const std::regex kLeft("(?:is beside it as|in the hidden folder) \u201C(.*?)\u201D");
    std::vector<std::string> names;
    for (auto match = std::sregex_iterator(inMessage.begin(), inMessage.end(), kLeft); match != std::sregex_iterator();
         ++match)
        names.push_back((*match)[1]);
    return names;
}

} // namespace grixtest
