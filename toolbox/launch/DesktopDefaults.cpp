#include "toolbox/launch/DesktopDefaults.h"

#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"
#include "toolbox/launch/Processes.h"
#include "toolbox/launch/UserMimeApps.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace grix::launch {

namespace {

// The lists and entries are small; a larger file is not one of them.
constexpr size_t kMaxListFile = 4 * 1024 * 1024;
constexpr size_t kMaxEntryFile = 64 * 1024;
// The names an applications folder (with its subfolders) gives before the rest is not looked at.
constexpr size_t kMaxFolderNames = 8192;
// The desktop's helpers get this long (ticks) before they count as hung.
constexpr UInt32 kHelperTimeLimit = 30 * 60;
const char kDefaults[] = "Default Applications";
const char kEntry[] = "Desktop Entry";

std::string EnvironmentOr(const char* inName, const std::string& inFallback)
{
    const char* value = std::getenv(inName);
    return value && value[0] == '/' ? std::string(value) : inFallback;
}

std::string Trimmed(const std::string& inText)
{
    const size_t first = inText.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return inText.substr(first, inText.find_last_not_of(" \t\r") - first + 1);
}

// The parts of a list ("a.desktop;b.desktop;", "/usr/local/share:/usr/share"), trimmed, the empty ones left out.
std::vector<std::string> Split(const std::string& inList, char inSeparator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < inList.size()) {
        const size_t end = std::min(inList.find(inSeparator, start), inList.size());
        if (std::string part = Trimmed(inList.substr(start, end - start)); !part.empty())
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

// The absolute folders of a colon-separated list (its default when unset or empty).
std::vector<std::string> FolderList(const char* inName, const char* inDefault)
{
    const char* value = std::getenv(inName);
    std::vector<std::string> folders = Split(value && *value ? value : inDefault, ':');
    std::erase_if(folders, [](const std::string& folder) { return folder[0] != '/'; });
    return folders;
}

bool IsGroupHeader(const std::string& inTrimmed)
{
    return !inTrimmed.empty() && inTrimmed.front() == '[' && inTrimmed.back() == ']';
}

std::vector<std::string> Lines(const std::string& inPath, size_t inMaxBytes)
{
    std::vector<UInt8> bytes;
    if (AtomicFile::ReadAll(inPath, inMaxBytes, bytes) != noErr)
        return {};
    return LinesOf(bytes);
}

// A key file's groups: group name, then each key's value (the first one of a key counts).
using Keys = std::map<std::string, std::string>;
using Groups = std::map<std::string, Keys>;

// A file that cannot be read, or is larger than inMaxBytes, has none.
Groups ReadKeyFile(const std::string& inPath, size_t inMaxBytes)
{
    Groups groups;
    std::string group;
    for (const std::string& raw : Lines(inPath, inMaxBytes)) {
        const std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#')
            continue;
        if (IsGroupHeader(line)) {
            group = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || group.empty())
            continue;
        groups[group].emplace(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    }
    return groups;
}

// The ids of a list value ("a.desktop;b.desktop;").
std::vector<std::string> Ids(const std::string& inValue)
{
    return Split(inValue, ';');
}

// The desktops the session names, in lower case (XDG_CURRENT_DESKTOP, "GNOME:Unity").
std::vector<std::string> CurrentDesktops()
{
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    std::vector<std::string> desktops = Split(value ? value : "", ':');
    for (std::string& name : desktops)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return desktops;
}

// The mimeapps.list files, most important first.
std::vector<std::string> ListFiles()
{
    std::vector<std::string> folders{ConfigHome()};
    for (const std::string& folder : FolderList("XDG_CONFIG_DIRS", "/etc/xdg"))
        folders.push_back(folder);
    for (const std::string& folder : DataFolders())
        folders.push_back(folder + "/applications");
    const std::vector<std::string> desktops = CurrentDesktops();
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        for (const std::string& desktop : desktops)
            files.push_back(folder + "/" + desktop + "-mimeapps.list");
        files.push_back(folder + "/mimeapps.list");
    }
    return files;
}

bool IsHidden(const Keys& inEntry)
{
    const auto hidden = inEntry.find("Hidden");
    return hidden != inEntry.end() && hidden->second == "true";
}

DesktopProgram ProgramOf(const std::string& inId, const Keys& inEntry)
{
    const auto name = inEntry.find("Name");
    return {inId, name != inEntry.end() && !name->second.empty() ? name->second : inId.substr(0, inId.size() - 8)};
}

bool Declares(const Keys& inEntry, const std::string& inType)
{
    const auto types = inEntry.find("MimeType");
    if (types == inEntry.end())
        return false;
    const std::vector<std::string> declared = Split(types->second, ';');
    return std::find(declared.begin(), declared.end(), inType) != declared.end();
}

// The installed desktop entry of an id ("vendor-app.desktop" may live in applications/vendor/);
// false when there is none or it is hidden.
bool FindEntry(const std::string& inId, DesktopProgram& outProgram)
{
    if (inId.size() <= 8 || inId.compare(inId.size() - 8, 8, ".desktop") != 0 || inId.find('/') != std::string::npos
        || inId[0] == '.')
        return false;
    std::vector<std::string> places{inId};
    if (const size_t dash = inId.find('-'); dash != std::string::npos)
        places.push_back(inId.substr(0, dash) + "/" + inId.substr(dash + 1));
    for (const std::string& folder : DataFolders()) {
        for (const std::string& place : places) {
            const Groups file = ReadKeyFile(folder + "/applications/" + place, kMaxEntryFile);
            const auto entry = file.find(kEntry);
            if (entry == file.end())
                continue;
            if (IsHidden(entry->second))
                return false;
            outProgram = ProgramOf(inId, entry->second);
            return true;
        }
    }
    return false;
}

// The desktop entries of an applications folder and of its subfolders (not theirs, as FindEntry),
// as (id, path) in the order of their ids: "vendor/app.desktop" is "vendor-app.desktop". What is
// beyond the first kMaxFolderNames names, or cannot be read, is left out.
std::vector<std::pair<std::string, std::string>> EntriesIn(const std::string& inFolder)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> entries;
    std::error_code error;
    size_t names = 0;
    for (fs::recursive_directory_iterator it(inFolder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end && names++ < kMaxFolderNames; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it.depth() > 0 || name[0] == '.')
            it.disable_recursion_pending();
        std::error_code typeError;
        if (name.size() <= 8 || !name.ends_with(".desktop") || name[0] == '.' || !it->is_regular_file(typeError))
            continue;
        std::string id = it->path().lexically_relative(inFolder).string();
        std::replace(id.begin(), id.end(), '/', '-');
        entries.emplace_back(std::move(id), it->path().string());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The first installed program of the ids that is not passed over.
bool FirstInstalled(const std::vector<std::string>& inIds, const std::set<std::string>& inPassedOver,
    DesktopProgram& outProgram)
{
    for (const std::string& id : inIds)
        if (!inPassedOver.count(id) && FindEntry(id, outProgram))
            return true;
    return false;
}

std::string Value(const Groups& inGroups, const char* inGroup, const std::string& inKey)
{
    const auto group = inGroups.find(inGroup);
    if (group == inGroups.end())
        return {};
    const auto value = group->second.find(inKey);
    return value == group->second.end() ? std::string() : value->second;
}

} // namespace

std::vector<std::string> LinesOf(const std::vector<UInt8>& inBytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (const UInt8 byte : inBytes) {
        if (byte == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += char(byte);
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string ConfigHome()
{
    return EnvironmentOr("XDG_CONFIG_HOME", EnvironmentOr("HOME", "/") + "/.config");
}

std::vector<std::string> DataFolders()
{
    std::vector<std::string> folders{EnvironmentOr("XDG_DATA_HOME", EnvironmentOr("HOME", "/") + "/.local/share")};
    for (const std::string& folder : FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        folders.push_back(folder);
    return folders;
}

DesktopProgram DefaultProgram(const std::string& inType, const std::string& inOwnId)
{
    std::vector<Groups> lists;
    for (const std::string& file : ListFiles())
        lists.push_back(ReadKeyFile(file, kMaxListFile));
    DesktopProgram program;
    const std::set<std::string> none;
    for (const Groups& list : lists)
        if (FirstInstalled(Ids(Value(list, kDefaults, inType)), none, program))
            return program;
    // No default: the programs associated with the type, list by list; one a list removes does
    // not count in the lists after it.
    std::set<std::string> passedOver;
    for (const Groups& list : lists) {
        if (FirstInstalled(Ids(Value(list, "Added Associations", inType)), passedOver, program))
            return program;
        for (const std::string& id : Ids(Value(list, "Removed Associations", inType)))
            passedOver.insert(id);
    }
    // Then the programs whose entries declare the type, folder by folder: as the folders' caches
    // of them say, then as the entries themselves say (a cache is only made by
    // update-desktop-database, and may be older than they are, or missing), as xdg-mime looks. The
    // caller's own entry is not another program.
    if (!inOwnId.empty())
        passedOver.insert(inOwnId);
    const std::vector<std::string> folders = DataFolders();
    for (const std::string& folder : folders) {
        const Groups cache = ReadKeyFile(folder + "/applications/mimeinfo.cache", kMaxListFile);
        if (FirstInstalled(Ids(Value(cache, "MIME Cache", inType)), passedOver, program))
            return program;
    }
    std::set<std::string> seen; // an id's entry hides the entries of that id in the folders after
    for (const std::string& folder : folders) {
        for (const auto& [id, path] : EntriesIn(folder + "/applications")) {
            if (!seen.insert(id).second || passedOver.count(id))
                continue;
            const Groups file = ReadKeyFile(path, kMaxEntryFile);
            const auto entry = file.find(kEntry);
            if (entry != file.end() && !IsHidden(entry->second) && Declares(entry->second, inType))
                return ProgramOf(id, entry->second);
        }
    }
    return DesktopProgram{};
}

std::string DesktopToken(const std::string& inText)
{
    std::string token;
    for (const char c : inText) {
        const char lower = char(std::tolower(static_cast<unsigned char>(c)));
        const bool kept = std::isalnum(static_cast<unsigned char>(lower)) || lower == '.' || lower == '+' || lower == '-';
        token += kept ? lower : '-';
    }
    return token.empty() ? std::string("app") : token;
}

std::string DesktopEntryId(const std::string& inApplicationName)
{
    return DesktopToken(inApplicationName) + ".desktop";
}

std::string OwnMIMEType(const std::string& inApplicationName, const std::string& inExtension)
{
    const std::string extension = !inExtension.empty() && inExtension[0] == '.' ? inExtension.substr(1) : inExtension;
    return "application/x-" + DesktopToken(inApplicationName) + "-" + DesktopToken(extension);
}

OSErr SetDefaultProgram(const std::string& inId, const std::vector<std::string>& inTypes)
{
    if (inTypes.empty())
        return noErr;
    return EditUserMimeApps([&](std::vector<std::string>& ioLines) {
        std::vector<std::string> lines;
        std::set<std::string> named;
        std::string group;
        size_t groupEnd = std::string::npos; // after the first group's last line, in lines
        bool inFirstGroup = false;
        for (const std::string& line : ioLines) {
            const std::string trimmed = Trimmed(line);
            if (IsGroupHeader(trimmed)) {
                group = trimmed.substr(1, trimmed.size() - 2);
                inFirstGroup = group == kDefaults && groupEnd == std::string::npos;
            }
            const size_t equals = trimmed.find('=');
            const std::string type = equals == std::string::npos ? std::string() : Trimmed(trimmed.substr(0, equals));
            if (group == kDefaults && std::find(inTypes.begin(), inTypes.end(), type) != inTypes.end()) {
                // The type's first line names the program alone; another line of it goes.
                if (!named.insert(type).second)
                    continue;
                lines.push_back(type + "=" + inId + ";");
            } else {
                lines.push_back(line);
            }
            if (inFirstGroup && !trimmed.empty())
                groupEnd = lines.size();
        }
        std::vector<std::string> added;
        for (const std::string& type : inTypes)
            if (named.insert(type).second)
                added.push_back(type + "=" + inId + ";");
        if (groupEnd == std::string::npos) {
            if (!lines.empty() && !Trimmed(lines.back()).empty())
                lines.emplace_back();
            lines.push_back(std::string("[") + kDefaults + "]");
            groupEnd = lines.size();
        }
        lines.insert(lines.begin() + long(groupEnd), added.begin(), added.end());
        const bool changed = lines != ioLines;
        ioLines.swap(lines);
        return changed;
    });
}

OSErr ForgetDefaultProgram(const std::string& inId, const std::vector<std::string>& inTypes)
{
    return EditUserMimeApps([&](std::vector<std::string>& ioLines) {
        bool changed = false;
        std::string group;
        std::vector<std::string> kept;
        for (const std::string& line : ioLines) {
            const std::string trimmed = Trimmed(line);
            if (IsGroupHeader(trimmed))
                group = trimmed.substr(1, trimmed.size() - 2);
            const size_t equals = trimmed.find('=');
            if (group == kDefaults && equals != std::string::npos
                && std::find(inTypes.begin(), inTypes.end(), Trimmed(trimmed.substr(0, equals))) != inTypes.end()) {
                std::vector<std::string> ids = Ids(trimmed.substr(equals + 1));
                if (std::erase(ids, inId) > 0) {
                    changed = true;
                    if (ids.empty())
                        continue;
                    std::string rest = Trimmed(trimmed.substr(0, equals)) + "=";
                    for (const std::string& id : ids)
                        rest += id + ";";
                    kept.push_back(rest);
                    continue;
                }
            }
            kept.push_back(line);
        }
        ioLines.swap(kept);
        return changed;
    });
}

OSErr RunDesktopHelper(const std::vector<std::string>& inArguments)
{
    if (inArguments.empty() || !ProgramExists(inArguments[0]))
        return procNotFound;
    ProgramOutcome outcome;
    if (OSErr err = RunProgram(inArguments, kHelperTimeLimit, outcome); err != noErr)
        return err;
    return outcome.exitStatus == 0 ? noErr : ioErr;
}

} // namespace grix::launch
