#include "plugins/appleworks/AWFileNames.h"

#include "toolbox/files/Files.h"
#include "toolbox/text/UnicodeTables.h"

using grix::text::IsCombiningMark;
using grix::text::IsHighSurrogate;
using grix::text::IsLowSurrogate;

namespace AWFileNames {
namespace {

constexpr std::u16string_view kFolderSuffix = u"[from Excel]";

bool IsPairAt(std::u16string_view text, size_t i)
{
    return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]);
}

// Code points the C0 and C1 control sets and DEL hold.
bool IsControl(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

} // namespace

std::u16string_view Cut(std::u16string_view name, size_t maxBytes)
{
    size_t bytes = 0;
    size_t end = 0;
    while (end < name.size()) {
        const bool pair = IsPairAt(name, end);
        const size_t width = pair ? 4 : name[end] < 0x80 ? 1 : name[end] < 0x800 ? 2 : 3;
        if (bytes + width > maxBytes)
            break;
        bytes += width;
        end += pair ? 2 : 1;
    }
    if (end == name.size())
        return name;
    // Cut before a combining mark, the character it belongs to goes too: a name loses a letter
    // rather than an accent.
    size_t whole = end;
    while (whole > 0 && IsCombiningMark(name[whole])) {
        --whole;
        if (whole > 0 && IsPairAt(name, whole - 1))
            --whole;
    }
    return name.substr(0, whole > 0 ? whole : end);
}

std::u16string SafeName(std::u16string_view name)
{
    std::u16string safe;
    safe.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (IsPairAt(name, i)) {
            safe.append(name.substr(i, 2));
            ++i;
            continue;
        }
        const char16_t unit = name[i];
        // Separators of Mac and POSIX paths never reach a file name; a lone surrogate has no
        // UTF-8 form the disk could take.
        if (unit == ':' || unit == '/' || IsControl(unit) || IsHighSurrogate(unit) || IsLowSurrogate(unit))
            safe += u'-';
        else
            safe += unit;
    }
    // A leading dot would hide the file, or name a folder ("..") or a companion ("._x").
    for (char16_t& unit : safe) {
        if (unit != '.')
            break;
        unit = '_';
    }
    safe = Cut(safe, kFSMaxNewNameBytes);
    if (safe.empty())
        safe = u"Untitled";
    return safe;
}

std::u16string FolderName(std::u16string_view chosen)
{
    std::u16string folder(Cut(chosen, kFSMaxNewNameBytes - kFolderSuffix.size()));
    folder.append(kFolderSuffix);
    return folder;
}

std::u16string Numbered(std::u16string_view name, UInt32 index)
{
    if (index == 0)
        return std::u16string(Cut(name, kFSMaxNewNameBytes));
    const std::string digits = std::to_string(index);
    std::u16string numbered(Cut(name, kFSMaxNewNameBytes - digits.size()));
    numbered.append(digits.begin(), digits.end());
    return numbered;
}

} // namespace AWFileNames
