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

size_t UnitBytes(char16_t unit)
{
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : IsHighSurrogate(unit) || IsLowSurrogate(unit) ? 2 : 3;
}

// Where an extension the user would keep starts (".cwk": a dot, then one to five letters or
// digits); the name's end when it has none.
size_t ExtensionStart(std::u16string_view name)
{
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || dot == 0 || name.size() - dot < 2 || name.size() - dot > 6)
        return name.size();
    for (size_t i = dot + 1; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return name.size();
    }
    return dot;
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
    std::u16string folder(chosen);
    folder.append(kFolderSuffix);
    return folder;
}

size_t DiskLength(std::u16string_view name)
{
    size_t bytes = 0;
    for (const char16_t unit : name)
        bytes += UnitBytes(unit); // a pair's two halves make its four bytes
    return bytes;
}

size_t CharactersOver(std::u16string_view chosen, size_t maxBytes)
{
    const size_t length = DiskLength(chosen) + kFolderSuffix.size();
    if (length <= maxBytes)
        return 0;
    // From the end of the part before the extension, then, where that is not enough, of the
    // extension too.
    const size_t over = length - maxBytes;
    const size_t stem = ExtensionStart(chosen);
    size_t taken = 0, characters = 0;
    for (const std::u16string_view part : {chosen.substr(0, stem), chosen.substr(stem)}) {
        for (size_t end = part.size(); taken < over && end > 0; ++characters) {
            size_t start = end - 1;
            for (;;) {
                if (start > 0 && IsPairAt(part, start - 1))
                    --start;
                if (start == 0 || !IsCombiningMark(part[start]))
                    break;
                --start;
            }
            taken += DiskLength(part.substr(start, end - start));
            end = start;
        }
    }
    return characters;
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
