#include "plugins/xmlss/SVXMLWriter.h"

#include "framework/core/LStream.h"
#include "toolbox/text/UTF8Text.h"

#include <utility>

namespace {

// Sent to the stream in pieces of about this size.
constexpr size_t kFlushSize = 256 * 1024;

// Characters XML 1.0 allows besides tab, line feed and carriage return.
bool IsXMLChar(char32_t cp)
{
    return (cp >= 0x20 && cp < 0xD800) || (cp >= 0xE000 && cp < 0xFFFE) || cp >= 0x10000;
}

} // namespace

void SVXMLWriter::FlushIfFull()
{
    if (mStream && mBuffer.size() >= kFlushSize)
        Flush();
}

void SVXMLWriter::Flush()
{
    if (!mStream || mBuffer.empty())
        return;
    mStream->WriteBlock(mBuffer.data(), SInt32(mBuffer.size()));
    mFlushed += mBuffer.size();
    mBuffer.clear();
}

std::string SVXMLWriter::Take()
{
    mFlushed += mBuffer.size();
    return std::exchange(mBuffer, std::string());
}

void SVXMLWriter::Raw(std::string_view bytes)
{
    mClosingBrackets = 0;
    mBuffer.append(bytes);
    FlushIfFull();
}

void SVXMLWriter::StartTag(std::string_view name)
{
    mClosingBrackets = 0;
    mBuffer += '<';
    mBuffer.append(name);
}

void SVXMLWriter::Attribute(std::string_view name, std::string_view value)
{
    mBuffer += ' ';
    mBuffer.append(name);
    mBuffer.append("=\"");
    mBuffer.append(value);
    mBuffer += '"';
}

void SVXMLWriter::AttributeText(std::string_view name, std::u16string_view value)
{
    mBuffer += ' ';
    mBuffer.append(name);
    mBuffer.append("=\"");
    Escaped(value, true);
    mBuffer += '"';
}

void SVXMLWriter::CloseStartTag()
{
    mBuffer += '>';
    FlushIfFull();
}

void SVXMLWriter::CloseEmptyTag()
{
    mBuffer.append("/>");
    FlushIfFull();
}

void SVXMLWriter::EndTag(std::string_view name)
{
    mClosingBrackets = 0;
    mBuffer.append("</");
    mBuffer.append(name);
    mBuffer += '>';
    FlushIfFull();
}

void SVXMLWriter::Text(std::u16string_view text)
{
    Escaped(text, false);
    FlushIfFull();
}

void SVXMLWriter::Escaped(std::u16string_view text, bool attribute)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const int brackets = mClosingBrackets;
        mClosingBrackets = 0;
        switch (cp) {
        case '&':
            mBuffer.append("&amp;");
            continue;
        case '<':
            mBuffer.append("&lt;");
            continue;
        case '>':
            // Only "]]>" must not appear in text; the sign stays as it is elsewhere.
            mBuffer.append(!attribute && brackets >= 2 ? "&gt;" : ">");
            continue;
        case '"':
            mBuffer.append(attribute ? "&quot;" : "\"");
            continue;
        case ']':
            mClosingBrackets = attribute ? 0 : brackets + 1;
            mBuffer += ']';
            continue;
        case '\r':
            // A parser turns a raw carriage return into a line feed.
            mBuffer.append("&#13;");
            continue;
        case '\n':
        case '\t':
            // In attribute values a parser turns raw white space into spaces.
            if (attribute)
                mBuffer.append(cp == '\n' ? "&#10;" : "&#9;");
            else
                mBuffer += char(cp);
            continue;
        default:
            break;
        }
        // Characters XML cannot hold at all, even as references, and unpaired surrogates.
        grix::text::AppendUTF8(IsXMLChar(cp) ? UInt32(cp) : 0xFFFDu, mBuffer);
    }
}
