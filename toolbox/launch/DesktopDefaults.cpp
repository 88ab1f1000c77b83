#include "toolbox/launch/DesktopDefaults.h"

#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"
#include "toolbox/launch/Processes.h"
#include "toolbox/launch/UserMimeApps.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

namespace grix::launch {

namespace {

// The lists and entries are small; a larger file is not one of them.
constexpr size_t kMaxListFile = 4 * 1024 * 1024;
// The desktop's helpers get this long (ticks) before they count as hung.
constexpr UInt32 kHelperTimeLimit = 30 * 60;
const char kDefaults[] = "Default Applications";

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

std::vector<std::string> Lines(const std::string& inPath)
{
    std::vector<UInt8> bytes;
    if (AtomicFile::ReadAll(inPath, kMaxListFile, bytes) != noErr)
        return {};
    return LinesOf(bytes);
}

// A key file's groups: group name, then each key's value (the first one of a key counts).
using Groups = std::map<std::string, std::map<std::string, std::string>>;

Groups ReadKeyFile(const std::string& inPath)
{
    Groups groups;
    std::string group;
    for (const std::string& raw : Lines(inPath)) {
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
            const Groups entry = ReadKeyFile(folder + "/applications/" + place);
            const auto group = entry.find("Desktop Entry");
            if (group == entry.end())
                continue;
            const auto hidden = group->second.find("Hidden");
            if (hidden != group->second.end() && hidden->second == "true")
                return false;
            const auto name = group->second.find("Name");
            outProgram.id = inId;
            outProgram.name =
                name != group->second.end() && !name->second.empty() ? name->second : inId.substr(0, inId.size() - 8);
            return true;
        }
    }
    return false;
}

// The first installed program of the ids that is not taken out.
bool FirstInstalled(const std::vector<std::string>& inIds, const std::set<std::string>& inRemoved,
    DesktopProgram& outProgram)
{
    for (const std::string& id : inIds)
        if (!inRemoved.count(id) && FindEntry(id, outProgram))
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

DesktopProgram DefaultProgram(const std::string& inType)
{
    std::vector<Groups> lists;
    for (const std::string& file : ListFiles())
        lists.push_back(ReadKeyFile(file));
    DesktopProgram program;
    const std::set<std::string> none;
    for (const Groups& list : lists)
        if (FirstInstalled(Ids(Value(list, kDefaults, inType)), none, program))
            return program;
    // No default: the associations, then the programs that say they open the type.
    std::set<std::string> removed;
    for (const Groups& list : lists)
        for (const std::string& id : Ids(Value(list, "Removed Associations", inType)))
            removed.insert(id);
    for (const Groups& list : lists)
        if (FirstInstalled(Ids(Value(list, "Added Associations", inType)), removed, program))
            return program;
    for (const std::string& folder : DataFolders())
        if (FirstInstalled(Ids(Value(ReadKeyFile(folder + "/applications/mimeinfo.cache"), "MIME Cache", inType)),
                removed, program))
            return program;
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
