// Fuzzes the streaming reader the way the package feeds it: the first byte
// chooses a read size of 1 to 64 bytes, the rest is one part. Whatever the
// size, the reader must see what it sees when the whole part comes in one
// read: the same events, or a refusal both times; and the loose reader of
// the legacy drawing the same tags, looking at no more bytes than a few for
// each of the part's (its time is linear in the part's size). (The part
// seeds begin with the importer target's selector digit, which serves here
// as the size.)
#include "framework/core/LException.h"
#include "plugins/xlsx/tests/XmlEventText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// The events, or nothing when the reader refuses the part.
std::optional<std::string> EventsOrRefusal(const std::string& xml, size_t piece)
{
    try {
        return xlsxtest::XmlEventText(xml, piece);
    } catch (const LException&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = 1 + data[0] % 64;
    const std::string xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (EventsOrRefusal(xml, piece) != EventsOrRefusal(xml, xml.size() + 1))
        __builtin_trap();
    size_t examined = 0;
    if (xlsxtest::LooseTagText(xml, piece, 1 << 20, &examined) != xlsxtest::LooseTagText(xml, xml.size() + 1))
        __builtin_trap();
    if (examined > xlsxtest::kLooseWorkPerByte * xml.size())
        __builtin_trap();
    return 0;
}
