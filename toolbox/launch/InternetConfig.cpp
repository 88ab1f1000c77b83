#include "toolbox/launch/InternetConfig.h"

#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"
#include "toolbox/launch/Applications.h"
#include "toolbox/launch/DesktopDefaults.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct OpaqueICInstance {
    OSType signature = 0;
    ICPerm access = icNoPerm;
    bool inAccess = false;
};

namespace {

constexpr size_t kMaxGlobsFile = 16 * 1024 * 1024;
const unsigned char kMappingKey[] = {7, 'M', 'a', 'p', 'p', 'i', 'n', 'g'};

std::string Text(ConstStr255Param inCounted)
{
    return std::string(reinterpret_cast<const char*>(inCounted + 1), inCounted[0]);
}

void SetCounted(Str255 outCounted, const std::string& inText)
{
    const size_t length = std::min<size_t>(inText.size(), 255);
    outCounted[0] = UInt8(length);
    std::memcpy(outCounted + 1, inText.data(), length);
}

bool SameKey(ConstStr255Param inKey, ConstStr255Param inWanted)
{
    return inKey && inKey[0] == inWanted[0] && std::memcmp(inKey + 1, inWanted + 1, inKey[0]) == 0;
}

std::string DataHome()
{
    return grix::launch::DataFolders().front();
}

// Each "*.ext" glob of the MIME database once, from the most important folder and the
// heaviest line (globs2 lists each file's lines by weight).
std::vector<ICMapEntry> ReadDesktopMapping()
{
    std::vector<ICMapEntry> entries;
    std::set<std::string> seen;
    for (const std::string& folder : grix::launch::DataFolders()) {
        std::vector<UInt8> bytes;
        if (AtomicFile::ReadAll(folder + "/mime/globs2", kMaxGlobsFile, bytes) != noErr)
            continue;
        const std::string text(bytes.begin(), bytes.end());
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            // weight:type:glob[:flags]
            const size_t first = line.find(':');
            const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
            if (line.empty() || line[0] == '#' || second == std::string::npos)
                continue;
            const std::string type = line.substr(first + 1, second - first - 1);
            std::string glob = line.substr(second + 1);
            glob = glob.substr(0, glob.find(':'));
            if (glob.size() < 3 || glob.compare(0, 2, "*.") != 0 || glob.find_first_of("*?[", 1) != std::string::npos
                || glob.size() > 255 || type.empty() || type.size() > 255)
                continue;
            const std::string extension = glob.substr(1);
            if (!seen.insert(extension).second)
                continue;
            ICMapEntry entry{};
            entry.fixedLength = UInt16(sizeof(ICMapEntry));
            entry.totalLength = SInt16(sizeof(ICMapEntry));
            entry.fileType = entry.fileCreator = entry.postCreator = '????';
            SetCounted(entry.extension, extension);
            SetCounted(entry.MIMEType, type);
            SetCounted(entry.entryName, type);
            entries.push_back(entry);
        }
    }
    return entries;
}

OSStatus HandleToEntries(Handle inHandle, std::vector<ICMapEntry>& outEntries)
{
    if (!inHandle)
        return paramErr;
    const Size size = GetHandleSize(inHandle);
    if (size % Size(sizeof(ICMapEntry)) != 0)
        return icInternalErr;
    outEntries.resize(size_t(size) / sizeof(ICMapEntry));
    if (size > 0)
        std::memcpy(outEntries.data(), *inHandle, size_t(size));
    return noErr;
}

OSStatus EntriesToHandle(const std::vector<ICMapEntry>& inEntries, Handle ioHandle)
{
    const Size size = Size(inEntries.size() * sizeof(ICMapEntry));
    SetHandleSize(ioHandle, size);
    if (OSErr err = MemError(); err != noErr)
        return err;
    if (size > 0)
        std::memcpy(*ioHandle, inEntries.data(), size_t(size));
    return noErr;
}

std::string XMLEscaped(const std::string& inText)
{
    std::string escaped;
    for (const char c : inText) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A value of a desktop entry: no line breaks, a backslash escaped.
std::string EntryValue(const std::string& inText)
{
    std::string value;
    for (const char c : inText) {
        if (c == '\\')
            value += '\\';
        value += c == '\n' || c == '\r' ? ' ' : c;
    }
    return value;
}

// A program path as one argument of a desktop entry's Exec key (quoted, with the escapes
// desktop entries take, and % doubled).
std::string ExecArgument(const std::string& inPath)
{
    std::string quoted = "\"";
    for (const char c : inPath) {
        // Escaped for the Exec rules, then once more for the file's string rules.
        if (c == '\\')
            quoted += "\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

OSErr WriteText(const std::string& inPath, const std::string& inText)
{
    std::error_code error;
    fs::create_directories(fs::path(inPath).parent_path(), error);
    if (error)
        return AtomicFile::ErrorFromErrno(error.value());
    return AtomicFile::ReplaceAll(inPath, std::vector<UInt8>(inText.begin(), inText.end()));
}

// The entries the application owns become its desktop registration.
OSStatus RegisterOwnEntries(OSType inSignature, const std::vector<ICMapEntry>& inEntries)
{
    std::string appName;
    std::vector<const ICMapEntry*> own;
    for (const ICMapEntry& entry : inEntries) {
        if (entry.fileCreator == inSignature && entry.extension[0] > 1) {
            own.push_back(&entry);
            if (appName.empty())
                appName = Text(entry.creatorAppName);
        }
    }
    if (own.empty())
        return noErr;
    if (appName.empty())
        appName = "Application";
    const std::string desktopId = grix::launch::DesktopEntryId(appName);
    const std::string id = desktopId.substr(0, desktopId.size() - 8);
    const std::string ownTypePrefix = "application/x-" + id + "-";

    // Types for the extensions the desktop had none for, declared in a package of our own.
    std::vector<std::string> types;
    std::string package = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    bool declares = false;
    for (const ICMapEntry* entry : own) {
        const std::string extension = Text(entry->extension);
        std::string type = Text(entry->MIMEType);
        if (type.empty())
            type = grix::launch::OwnMIMEType(appName, extension);
        if (type.compare(0, ownTypePrefix.size(), ownTypePrefix) == 0) {
            package += "  <mime-type type=\"" + XMLEscaped(type) + "\">\n    <comment>"
                + XMLEscaped(Text(entry->entryName)) + "</comment>\n    <glob pattern=\"*"
                + XMLEscaped(extension) + "\" case-sensitive=\"true\"/>\n  </mime-type>\n";
            declares = true;
        }
        if (std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    package += "</mime-info>\n";
    const std::string dataHome = DataHome();
    if (declares) {
        if (OSErr err = WriteText(dataHome + "/mime/packages/" + id + ".xml", package); err != noErr)
            return err;
        grix::launch::RunDesktopHelper({"update-mime-database", dataHome + "/mime"});
    }

    std::error_code error;
    const std::string program = fs::read_symlink("/proc/self/exe", error).string();
    if (error)
        return icInternalErr;
    std::string desktopEntry = "[Desktop Entry]\nType=Application\nName=" + EntryValue(appName)
        + "\nExec=" + ExecArgument(program) + " %F\n";
    // The application's icon, when its folder holds one: Resources/ID.png beside the program.
    const fs::path icon = fs::path(program).parent_path() / "Resources" / (id + ".png");
    if (fs::is_regular_file(icon, error))
        desktopEntry += "Icon=" + EntryValue(icon.string()) + "\n";
    desktopEntry += "Terminal=false\nCategories=Office;Spreadsheet;\nMimeType=";
    for (const std::string& type : types)
        desktopEntry += EntryValue(type) + ";";
    desktopEntry += "\n";
    const std::string applications = dataHome + "/applications";
    if (OSErr err = WriteText(applications + "/" + desktopId, desktopEntry); err != noErr)
        return err;
    grix::launch::RunDesktopHelper({"update-desktop-database", applications});

    return grix::launch::SetDefaultProgram(desktopId, types);
}

} // namespace

OSStatus ICStart(ICInstance* inst, OSType signature)
{
    if (!inst)
        return paramErr;
    *inst = new OpaqueICInstance{signature};
    return noErr;
}

OSStatus ICStop(ICInstance inst)
{
    delete inst;
    return noErr;
}

OSStatus ICLaunchURL(ICInstance inst, ConstStr255Param, const void* data, long len, long* selStart, long* selEnd)
{
    if (!inst || !data || !selStart || !selEnd)
        return paramErr;
    const long start = std::clamp(*selStart, 0L, len);
    const long end = std::clamp(*selEnd, start, len);
    std::string url(static_cast<const char*>(data) + start, size_t(end - start));
    url.erase(0, url.find_first_not_of(" \t\r\n<"));
    url.erase(url.find_last_not_of(" \t\r\n>") + 1);
    // A URL never starts with '-', so the opener cannot read it as an option.
    if (url.empty() || url[0] == '-')
        return icNoURLErr;
    return grix::launch::OpenWithDesktop(url);
}

OSStatus ICBegin(ICInstance inst, ICPerm perm)
{
    if (!inst)
        return paramErr;
    if (inst->inAccess)
        return icPermErr;
    inst->inAccess = true;
    inst->access = perm;
    return noErr;
}

OSStatus ICEnd(ICInstance inst)
{
    if (!inst)
        return paramErr;
    if (!inst->inAccess)
        return icPermErr;
    inst->inAccess = false;
    inst->access = icNoPerm;
    return noErr;
}

OSStatus ICFindPrefHandle(ICInstance inst, ConstStr255Param key, ICAttr* attr, Handle prefh)
{
    if (!inst || !prefh)
        return paramErr;
    if (!inst->inAccess)
        return icPermErr;
    if (!SameKey(key, kMappingKey))
        return icPrefNotFoundErr;
    if (attr)
        *attr = 0;
    return EntriesToHandle(ReadDesktopMapping(), prefh);
}

OSStatus ICSetPrefHandle(ICInstance inst, ConstStr255Param key, ICAttr, Handle prefh)
{
    if (!inst || !prefh)
        return paramErr;
    if (!inst->inAccess || inst->access != icReadWritePerm)
        return icPermErr;
    if (!SameKey(key, kMappingKey))
        return icPrefNotFoundErr;
    std::vector<ICMapEntry> entries;
    if (OSStatus err = HandleToEntries(prefh, entries); err != noErr)
        return err;
    return RegisterOwnEntries(inst->signature, entries);
}

OSStatus ICCountMapEntries(ICInstance inst, Handle entries, long* count)
{
    if (!inst || !entries || !count)
        return paramErr;
    *count = long(GetHandleSize(entries) / Size(sizeof(ICMapEntry)));
    return noErr;
}

OSStatus ICGetIndMapEntry(ICInstance inst, Handle entries, long index, long* pos, ICMapEntry* entry)
{
    long count = 0;
    if (OSStatus err = ICCountMapEntries(inst, entries, &count); err != noErr)
        return err;
    if (!entry)
        return paramErr;
    if (index < 1 || index > count)
        return icPrefNotFoundErr;
    std::memcpy(entry, *entries + (index - 1) * long(sizeof(ICMapEntry)), sizeof(ICMapEntry));
    if (pos)
        *pos = index;
    return noErr;
}

OSStatus ICSetMapEntry(ICInstance inst, Handle entries, long pos, const ICMapEntry* entry)
{
    long count = 0;
    if (OSStatus err = ICCountMapEntries(inst, entries, &count); err != noErr)
        return err;
    if (!entry)
        return paramErr;
    if (pos < 1 || pos > count)
        return icPrefNotFoundErr;
    std::memcpy(*entries + (pos - 1) * long(sizeof(ICMapEntry)), entry, sizeof(ICMapEntry));
    return noErr;
}

OSStatus ICAddMapEntry(ICInstance inst, Handle entries, const ICMapEntry* entry)
{
    long count = 0;
    if (OSStatus err = ICCountMapEntries(inst, entries, &count); err != noErr)
        return err;
    if (!entry)
        return paramErr;
    SetHandleSize(entries, Size(count + 1) * Size(sizeof(ICMapEntry)));
    if (OSErr err = MemError(); err != noErr)
        return err;
    std::memcpy(*entries + count * long(sizeof(ICMapEntry)), entry, sizeof(ICMapEntry));
    return noErr;
}
