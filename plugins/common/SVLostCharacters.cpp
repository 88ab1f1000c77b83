#include "plugins/common/SVLostCharacters.h"

#include "toolbox/text/ScriptManager.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kLead = "Characters their encoding cannot hold were replaced in";

} // namespace

std::string SVLostCharacters::EncodingName(ScriptCode script)
{
    switch (script) {
    case smRoman: return "Mac Roman";
    case smJapanese: return "Mac Japanese";
    case smTradChinese: return "Mac Traditional Chinese";
    case smKorean: return "Mac Korean";
    case smArabic: return "Mac Arabic";
    case smHebrew: return "Mac Hebrew";
    case smGreek: return "Mac Greek";
    case smCyrillic: return "Mac Cyrillic";
    case smThai: return "Mac Thai";
    case smSimpChinese: return "Mac Simplified Chinese";
    case smCentralEuroRoman: return "Mac Central European";
    case smUninterp: return "symbol font";
    default: return "the Mac encoding of script " + std::to_string(script);
    }
}

std::string SVLostCharacters::TextEncodingName(UInt32 encoding)
{
    static const struct {
        UInt32 encoding;
        const char* name;
    } kNames[] = {
        {0x08000100, "UTF-8"}, {0x100, "UTF-16"},
        {0x201, "ISO Latin 1"}, {0x202, "ISO Latin 2"}, {0x205, "ISO Cyrillic"}, {0x206, "ISO Arabic"},
        {0x208, "ISO Hebrew"}, {0x410, "DOS Latin 1"}, {0x412, "DOS Latin 2"}, {0x419, "DOS Arabic"},
        {0x41B, "DOS Russian"}, {0x41D, "DOS Thai"}, {0x420, "DOS Japanese"}, {0x421, "DOS Simplified Chinese"},
        {0x423, "DOS Traditional Chinese"}, {0x500, "Windows Latin 1"}, {0x501, "Windows Latin 2"},
        {0x502, "Windows Cyrillic"}, {0x505, "Windows Hebrew"}, {0x506, "Windows Arabic"}, {0x820, "ISO-2022-JP"},
        {0x830, "ISO-2022-CN"}, {0x840, "ISO-2022-KR"}, {0x940, "EUC-KR"}, {0xA03, "Big5"},
    };
    for (const auto& named : kNames)
        if (named.encoding == encoding)
            return named.name;
    if (encoding < 0x100)
        return EncodingName(ScriptCode(encoding));
    char text[32];
    std::snprintf(text, sizeof text, "text encoding 0x%X", unsigned(encoding));
    return text;
}

std::string SVLostCharacters::Listing() const
{
    return mCells.Listing(kLead);
}
