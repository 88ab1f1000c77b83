#include "app/SVSaveFailure.h"

#include "foundation/StrUtils.h"
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Theme.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace SVSaveFailure {
namespace {

// Items of 'STR#' 1023.
constexpr SInt16 kSaveFailures = 1023;
constexpr SInt16 kDiskFull = 1, kFolderNotWritable = 2, kDiskNotWritable = 3, kNameTooLong = 4, kNoPermission = 5,
                 kFailed = 6, kExistingFileKept = 7;
// A folder's name in the text takes at most this much of a line of the alert.
constexpr SInt16 kNameWidth = 280;

std::string Item(SInt16 inIndex)
{
    Str255 text;
    GetIndString(text, kSaveFailures, inIndex);
    return grix::text::MacRomanToUTF8(text + 1, text[0]);
}

// What stops writing in the folder: the disk (EROFS), the folder's permissions (EACCES), or nothing.
int FolderRefusal(const std::string& inFolder)
{
    return ::faccessat(AT_FDCWD, inFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool IsRefusal(SInt32 inCode)
{
    return inCode == permErr || inCode == wrPermErr || inCode == wPrErr || inCode == fLckdErr;
}

// The cause's item for the code; the folder's refusal decides between a folder and a file, or,
// where the exporter gave its account, what else it wrote (its folder of documents), which that says.
SInt16 Cause(SInt32 inCode, const std::string& inFolder, bool inReplacing, bool inExporterTells)
{
    if (inCode == dskFulErr)
        return kDiskFull;
    if (inCode == kErrNameTooLong)
        return inExporterTells ? kFailed : kNameTooLong;
    if (!IsRefusal(inCode))
        return kFailed;
    switch (FolderRefusal(inFolder)) {
    case EROFS: return kDiskNotWritable;
    case EACCES:
    case EPERM: return kFolderNotWritable;
    default: return inReplacing && !inExporterTells ? kNoPermission : kFailed;
    }
}

} // namespace

std::string PlaceOf(const FSSpec& inFile)
{
    std::string path, place;
    if (FileSystemBridge::PathForSpec(inFile, path) != noErr || AtomicFile::PlaceOf(path, place) != noErr)
        return std::string();
    return place;
}

bool HasFile(const std::string& inPlace)
{
    struct stat info;
    return !inPlace.empty() && ::stat(inPlace.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Text(SInt32 inCode, const std::string& inPlace, bool inReplacing, const std::string& inRunMessage)
{
    const std::filesystem::path folder = std::filesystem::path(inPlace).parent_path();
    // A permission refused for something else the exporter wrote, or a name too long for what it
    // makes of the file's (the AppleWorks folder): its account names it.
    const bool exporterTells = (inCode == permErr || inCode == kErrNameTooLong) && !inRunMessage.empty();
    const SInt16 cause = Cause(inCode, folder.empty() ? "." : folder.string(), inReplacing, exporterTells);
    std::string text = Item(cause);
    if (const size_t mark = text.find("^1"); mark != std::string::npos) {
        std::string name = folder.filename().string();
        if (name.empty())
            name = folder.string(); // the root
        text.replace(mark, 2, grix::ui::ShortenMiddleUTF8(name, kNameWidth, grix::ui::kSystemFontSize, false));
    }
    // A code without words of its own gets the system's text for it, which speaks of a file.
    if (cause == kFailed && !exporterTells) {
        unsigned char words[257];
        strErrCode(words, inCode);
        if (words[0] > 0)
            text += " " + grix::text::MacRomanToUTF8(words + 1, words[0]);
    }
    if (!inRunMessage.empty())
        text += " " + inRunMessage;
    else if (inReplacing)
        text += " " + Item(kExistingFileKept);
    return text;
}

} // namespace SVSaveFailure
