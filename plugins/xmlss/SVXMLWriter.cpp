#include "plugins/xmlss/SVXMLWriter.h"

#include "framework/core/LStream.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <array>

namespace {

// Sent to the stream in pieces of about this size.
constexpr size_t kFlushSize = 256 * 1024;
// The most one UTF-16 unit becomes: "&quot;".
constexpr size_t kMaxBytesPerUnit = 6;

// Characters XML 1.0 allows besides tab, line feed and carriage return.
bool IsXMLChar(char32_t cp)
{
    return (cp >= 0x20 && cp < 0xD800) || (cp >= 0xE000 && cp < 0xFFFE) || cp >= 0x10000;
}

// The ASCII characters that go out as they are in text and in attribute values.
constexpr std::array<bool, 0x80> kPlainASCII = [] {
    std::array<bool, 0x80> plain {};
    for (char32_t c = 0x20; c < 0x80; ++c)
        plain[c] = c != '&' && c != '<' && c != '>' && c != '"' && c != ']';
    return plain;
}();

} // namespace

void SVXMLWriter::Grow(size_t count)
{
    // A writer with a stream is flushed at kFlushSize, so its buffer settles at once.
    const size_t capacity = std::max({mUsed + count, mCapacity * 2, kFlushSize + 4096});
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (mUsed)
        std::memcpy(bigger.get(), mBuffer.get(), mUsed);
    mBuffer = std::move(bigger);
    mCapacity = capacity;
}

void SVXMLWriter::FlushIfFull()
{
    if (mStream && mUsed >= kFlushSize)
        Flush();
}

void SVXMLWriter::Flush()
{
    if (!mStream || mUsed == 0)
        return;
    mStream->WriteBlock(mBuffer.get(), SInt32(mUsed));
    mFlushed += mUsed;
    mUsed = 0;
}

std::string SVXMLWriter::Take()
{
    std::string bytes = mUsed ? std::string(mBuffer.get(), mUsed) : std::string();
    mFlushed += mUsed;
    mUsed = 0;
    return bytes;
}

void SVXMLWriter::AttributeText(std::string_view name, std::u16string_view value)
{
    char* out = Reserve(name.size() + 3);
    *out++ = ' ';
    std::memcpy(out, name.data(), name.size());
    out[name.size()] = '=';
    out[name.size() + 1] = '"';
    mUsed += name.size() + 3;
    Escaped(value, true);
    *Reserve(1) = '"';
    ++mUsed;
}

void SVXMLWriter::Escaped(std::u16string_view text, bool attribute)
{
    char* const start = Reserve(text.size() * kMaxBytesPerUnit);
    char* out = start;
    int brackets = mClosingBrackets;
    const auto put = [&out](std::string_view bytes) {
        std::memcpy(out, bytes.data(), bytes.size());
        out += bytes.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp < 0x80 && kPlainASCII[cp]) {
            *out++ = char(cp);
            brackets = 0;
            continue;
        }
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const int before = brackets;
        brackets = 0;
        switch (cp) {
        case '&':
            put("&amp;");
            continue;
        case '<':
            put("&lt;");
            continue;
        case '>':
            // Only "]]>" must not appear in text; the sign stays as it is elsewhere.
            put(!attribute && before >= 2 ? "&gt;" : ">");
            continue;
        case '"':
            put(attribute ? "&quot;" : "\"");
            continue;
        case ']':
            brackets = attribute ? 0 : before + 1;
            *out++ = ']';
            continue;
        case '\r':
            // A parser turns a raw carriage return into a line feed.
            put("&#13;");
            continue;
        case '\n':
        case '\t':
            // In attribute values a parser turns raw white space into spaces.
            if (attribute)
                put(cp == '\n' ? "&#10;" : "&#9;");
            else
                *out++ = char(cp);
            continue;
        default:
            break;
        }
        // Characters XML cannot hold at all, even as references, and unpaired surrogates.
        if (!IsXMLChar(cp)) {
            cp = 0xFFFD;
            ++mReplaced;
        }
        out += grix::text::EncodeUTF8(UInt32(cp), out);
    }
    mUsed += size_t(out - start);
    mClosingBrackets = brackets;
}
