#include "plugins/text/SVColumnGuess.h"

#include "protocol/SVCallbackData.h"

#include <array>
#include <string>

namespace SVColumnGuess {

namespace {

struct Candidate {
    char delimiter;
    UInt8 bit;
};

constexpr Candidate kCandidates[] = {
    {',', kSVFileColumnComma}, {';', kSVFileColumnSemicolon}, {'\t', kSVFileColumnTab}};

// UTF-16 after its mark as 8-bit text: the units beyond Latin-1 are letters here.
std::string Narrowed(const UInt8* inBlock, size_t inLength, UInt8 inFileText)
{
    if (inFileText != kSVFileTextUTF16Mark)
        return std::string(reinterpret_cast<const char*>(inBlock), inLength);
    const bool littleEndian = inBlock[0] == 0xFF;
    std::string text;
    for (size_t at = 2; at + 2 <= inLength; at += 2) {
        const UInt16 unit = littleEndian ? UInt16(inBlock[at] | inBlock[at + 1] << 8)
                                         : UInt16(inBlock[at] << 8 | inBlock[at + 1]);
        text += unit < 0x100 ? char(unit) : 'x';
    }
    return text;
}

// Whether every row counted splits into the same number of fields, more than one.
bool SplitsAlike(const std::string& inText, bool inWholeFile, char inDelimiter)
{
    int rows = 0;
    int fields = 1;
    int wanted = 0;
    bool quoted = false;
    bool fieldStart = true;
    bool rowEmpty = true;
    auto endRow = [&] {
        if (!rowEmpty) {
            if (wanted == 0)
                wanted = fields;
            if (fields != wanted)
                return false;
            ++rows;
        }
        fields = 1;
        fieldStart = rowEmpty = true;
        return true;
    };
    for (size_t at = 0; at < inText.size() && rows < kRows; ++at) {
        const char c = inText[at];
        if (quoted) {
            if (c == '"') {
                if (at + 1 < inText.size() && inText[at + 1] == '"')
                    ++at;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && at + 1 < inText.size() && inText[at + 1] == '\n')
                ++at;
            if (!endRow())
                return false;
            continue;
        }
        rowEmpty = false;
        if (c == inDelimiter) {
            ++fields;
            fieldStart = true;
        } else {
            quoted = c == '"' && fieldStart;
            fieldStart = false;
        }
    }
    if (inWholeFile && !quoted && rows < kRows && !endRow())
        return false;
    return rows > 0 && wanted > 1;
}

} // namespace

UInt8 Columns(const UInt8* inBlock, size_t inLength, bool inWholeFile, UInt8 inFileText)
{
    const std::string text = Narrowed(inBlock, inLength, inFileText);
    UInt8 columns = 0;
    for (const Candidate& candidate : kCandidates)
        if (SplitsAlike(text, inWholeFile, candidate.delimiter))
            columns |= candidate.bit;
    return columns;
}

} // namespace SVColumnGuess
