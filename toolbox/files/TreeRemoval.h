// Removing a folder with all it holds, as far as the disk lets it: every item that can go goes,
// past those the disk refuses, links removed and never followed, and the caller learns whether
// anything of the user's is left or only folders emptied that the disk would not remove.
#pragma once

#include <string>

namespace TreeRemoval {

enum class Left {
    kNothing,      // it is gone (or never was)
    kEmptyFolders, // only folders stay, holding no file
    kItems,        // files, or folders that could not be looked into, stay
};

/// Removes what is at path (a folder with all it holds, or a file or link): each item the disk
/// refuses is tried once more (a passing error), the others go on. What is left.
Left Remove(const std::string& path);

} // namespace TreeRemoval
