/*
 * Turns a folder type into a real directory on the Linux desktop and hands it back as a directory
 * id or an FSRef. FindFolder and FSFindFolder both check the volume, then let FolderPath pick a
 * path from the environment, test it and, when asked, create it. The chosen path then goes to
 * NodeTable or FileSystemBridge, which give the caller's form of it. Only the temporary folder has
 * state of its own, kept between calls in TemporaryItems.
 */
#include "toolbox/files/Folders.h"

#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/NodeTable.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Only an absolute value counts: unset, empty or relative settings give the fallback, so
// TMPDIR="tmp" still leads to "/tmp".
std::string EnvironmentOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : fallback;
}

std::string HomeFolder()
{
    return EnvironmentOr("HOME", "/");
}

// The documents folder the desktop's user-dirs.dirs names ("$HOME/..." or an absolute path, in
// shell quotes), else ~/Documents.
std::string DocumentsFolder(const std::string& configHome)
{
    constexpr size_t kMaxUserDirsBytes = 64 * 1024;
    std::vector<UInt8> bytes;
    if (AtomicFile::ReadAll(NodeTable::Join(configHome, "user-dirs.dirs"), kMaxUserDirsBytes, bytes) == noErr) {
        const std::string text(bytes.begin(), bytes.end());
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            const size_t start = text.find_first_not_of(" \t", at);
            // Stepping on before the tests lets each "continue" move to the next line; after a
            // last line without a newline this passes text.size() and ends the loop.
            at = end + 1;
            if (start >= end || text.compare(start, key.size(), key) != 0)
                continue;
            std::string value;
            size_t i = start + key.size();
            for (; i < end && text[i] != '"'; ++i) {
                // A backslash makes the next character literal, so \" adds a quote to the value
                // instead of ending it.
                if (text[i] == '\\' && i + 1 < end)
                    ++i;
                value += text[i];
            }
            if (i == end)
                continue; // unquoted to the end of its line
            // With HOME=/home/u, "$HOME/Docs" gives "/home/u/Docs", while "$HOMEX" is refused. A
            // value of neither form is skipped and the search goes on.
            if (value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/'))
                return HomeFolder() + value.substr(5);
            if (value.starts_with("/"))
                return value;
        }
    }
    return NodeTable::Join(HomeFolder(), "Documents");
}

struct TemporaryFolder {
    std::string base;
    std::string path;

    // Runs at normal process exit, because the one instance is a function static. An empty path
    // means no folder was made.
    ~TemporaryFolder()
    {
        // The folder is this process's alone: what is left in it is trash.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

// A private Temporary Items folder, made once per $TMPDIR with mkdtemp (mode 0700).
OSErr TemporaryItems(bool create, std::string& path)
{
    static TemporaryFolder folder;
    const std::string base = NodeTable::Normalize(EnvironmentOr("TMPDIR", "/tmp"));
    struct stat info;
    // The folder is reused only while $TMPDIR is the same and the directory still exists; if
    // something removed it, a new one is made.
    if (folder.base == base && !folder.path.empty() && ::stat(folder.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        path = folder.path;
        return noErr;
    }
    if (!create)
        return fnfErr;
    std::string pattern = NodeTable::Join(base, "grix-XXXXXX");
    // mkdtemp writes the real name over the X's in place, so pattern is the finished path
    // afterwards. It doesn't create a missing base.
    if (!::mkdtemp(pattern.data()))
        return AtomicFile::ErrorFromErrno(errno);
    folder.base = base;
    folder.path = pattern;
    path = pattern;
    return noErr;
}

OSErr FolderPath(OSType folderType, bool create, std::string& path)
{
    const std::string dataHome = EnvironmentOr("XDG_DATA_HOME", NodeTable::Join(HomeFolder(), ".local/share"));
    const std::string configHome = EnvironmentOr("XDG_CONFIG_HOME", NodeTable::Join(HomeFolder(), ".config"));
    std::string wanted;
    switch (folderType) {
    case kTemporaryFolderType:
    case kChewableItemsFolderType:
        // Returns here because TemporaryItems does its own existence check and creation.
        return TemporaryItems(create, path);
    case kPreferencesFolderType:
        wanted = configHome;
        break;
    case kHelpFolderType:
        wanted = NodeTable::Join(dataHome, "help");
        break;
    case kApplicationSupportFolderType:
        wanted = dataHome;
        break;
    case kDocumentsFolderType:
        wanted = DocumentsFolder(configHome);
        break;
    case kCurrentUserFolderType:
        wanted = HomeFolder();
        break;
    case kDesktopFolderType:
        wanted = NodeTable::Join(HomeFolder(), "Desktop");
        break;
    default:
        return paramErr;
    }
    // Ids go by spelling, so "/home/u/" must become "/home/u" to share one id.
    wanted = NodeTable::Normalize(wanted);
    struct stat info;
    // stat follows symbolic links, so a link to a directory is accepted.
    if (::stat(wanted.c_str(), &info) != 0) {
        if (!create)
            return fnfErr;
        std::error_code ec;
        // Missing parents are made too, such as ~/.local on the way to ~/.local/share.
        std::filesystem::create_directories(wanted, ec);
        if (ec)
            return AtomicFile::ErrorFromErrno(ec.value());
    } else if (!S_ISDIR(info.st_mode)) {
        return dirNFErr;
    }
    path = wanted;
    return noErr;
}

// The number is only checked: every accepted value, domains included, leads to the same folders.
bool KnownVolume(SInt16 vRefNum)
{
    return vRefNum == 0 || vRefNum == kGrixVolumeRefNum || vRefNum == kOnSystemDisk || vRefNum == kUserDomain
        || vRefNum == kLocalDomain || vRefNum == kOnAppropriateDisk;
}

} // namespace

OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, long* foundDirID)
{
    if (!KnownVolume(vRefNum))
        return nsvErr;
    std::string path;
    if (OSErr err = FolderPath(folderType, createFolder, path); err != noErr)
        return err;
    if (foundVRefNum)
        *foundVRefNum = kGrixVolumeRefNum;
    if (foundDirID)
        *foundDirID = long(NodeTable::IdForPath(path));
    return noErr;
}

OSErr FSFindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, FSRef* foundRef)
{
    if (!KnownVolume(vRefNum))
        return nsvErr;
    // Unlike FindFolder, whose out-parameters may both be null, this call has no other result to
    // give.
    if (!foundRef)
        return paramErr;
    std::string path;
    if (OSErr err = FolderPath(folderType, createFolder, path); err != noErr)
        return err;
    FileSystemBridge::RefForPath(path, *foundRef);
    return noErr;
}
