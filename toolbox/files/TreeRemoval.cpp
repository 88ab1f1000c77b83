#include "toolbox/files/TreeRemoval.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace TreeRemoval {
namespace {

// A removal tried once more where the disk refused it; gone counts as removed.
template <class Call>
bool Twice(Call&& call)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (call() == 0 || errno == ENOENT)
            return true;
    }
    return false;
}

// The names in the folder, read before anything of it goes: removing while reading may skip some.
bool Names(int folderFd, std::vector<std::string>& outNames)
{
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return false;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return false;
    }
    bool complete = true;
    for (;;) {
        errno = 0;
        const struct dirent* entry = ::readdir(dir);
        if (!entry) {
            complete = errno == 0;
            break;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            outNames.push_back(name);
    }
    ::closedir(dir);
    return complete;
}

bool RemoveIn(int folderFd, const char* name, bool& ioItems);

// Removes what the folder open as fd (-1: it could not be opened) holds; false when what it held
// is not known whole.
bool RemoveContents(int fd, bool& ioItems)
{
    std::vector<std::string> names;
    const bool listed = fd >= 0 && Names(fd, names);
    for (const std::string& each : names)
        RemoveIn(fd, each.c_str(), ioItems);
    return listed;
}

// Removes the item name of the folder open as folderFd; ioItems is set when a file, or a folder
// not looked into whole, stays. True when it is gone.
bool RemoveIn(int folderFd, const char* name, bool& ioItems)
{
    struct stat info;
    if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return true;
        ioItems = true;
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (Twice([&] { return ::unlinkat(folderFd, name, 0); }))
            return true;
        ioItems = true;
        return false;
    }
    // Opened without following a link: a folder swapped for one meanwhile is not entered.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool listed = RemoveContents(fd, ioItems);
    if (fd >= 0)
        ::close(fd);
    if (Twice([&] { return ::unlinkat(folderFd, name, AT_REMOVEDIR); }))
        return true;
    ioItems = ioItems || !listed;
    return false;
}

} // namespace

Left Remove(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? Left::kNothing : Left::kItems;
    if (!S_ISDIR(info.st_mode))
        return Twice([&] { return ::unlink(path.c_str()); }) ? Left::kNothing : Left::kItems;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool items = false;
    const bool listed = RemoveContents(fd, items);
    if (fd >= 0)
        ::close(fd);
    if (Twice([&] { return ::rmdir(path.c_str()); }))
        return Left::kNothing;
    return items || !listed ? Left::kItems : Left::kEmptyFolders;
}

} // namespace TreeRemoval
