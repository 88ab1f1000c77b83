// Fuzz target for 'styl' records laid over text. Input: an option byte (0: the
// Mac Roman text alone; 1: with its own Unicode form; 2: with Unicode that differs),
// a big-endian 16-bit length, that many bytes of Mac Roman text, then the 'styl' record.
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/TextTranscode.h"
#include "toolbox/ui/textedit/StyledScrap.h"

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    if (size < 3)
        return 0;
    const UInt8 option = data[0];
    const size_t textSize = std::min<size_t>(size - 3, size_t(data[1]) << 8 | data[2]);
    const std::string roman(reinterpret_cast<const char*>(data + 3), textSize);
    const std::vector<UInt8> style(data + 3 + textSize, data + size);
    std::vector<UniChar> units;
    grix::text::DecodeText(kTextEncodingMacRoman, roman.data(), roman.size(), units);
    if (option == 2 && !units.empty())
        units.pop_back();
    grix::textedit::StyledText out;
    grix::textedit::TextAttributes look;
    if (grix::textedit::DecodeMacStyled(roman, style, option ? &units : nullptr, look, out)) {
        // What comes out holds the whole text, its runs adding up to it.
        size_t covered = 0;
        for (const auto& span : out.spans)
            covered += span.length;
        if (covered != out.text.size())
            __builtin_trap();
    }
    return 0;
}
