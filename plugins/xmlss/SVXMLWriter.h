// Writes XML as UTF-8 into a buffer that goes to a stream in large pieces:
// tags and attributes in the order the caller gives, texts escaped so the
// output is always well-formed, whatever the texts hold.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <string_view>

class LStream;

class SVXMLWriter {
public:
    // Without a stream everything stays in the buffer (see Take).
    explicit SVXMLWriter(LStream* stream = nullptr) : mStream(stream) {}
    SVXMLWriter(const SVXMLWriter&) = delete;
    SVXMLWriter& operator=(const SVXMLWriter&) = delete;

    // "<name"; the tag stays open for attributes.
    void StartTag(std::string_view name);
    // ' name="value"' with a value the caller knows needs no escaping (numbers, names).
    void Attribute(std::string_view name, std::string_view value);
    // ' name="value"' with the value escaped.
    void AttributeText(std::string_view name, std::u16string_view value);
    // ">", after which content follows.
    void CloseStartTag();
    // "/>": the element has no content.
    void CloseEmptyTag();
    // "</name>".
    void EndTag(std::string_view name);
    // Character data, escaped.
    void Text(std::u16string_view text);
    // Bytes written as they are (markup the caller made).
    void Raw(std::string_view bytes);

    // Sends the buffer to the stream; write errors are thrown.
    void Flush();
    // The buffered bytes, taken out (for a writer without a stream).
    std::string Take();

    // Bytes written so far, in the stream and the buffer.
    UInt64 Length() const { return mFlushed + mBuffer.size(); }

private:
    // UTF-16 to UTF-8; markup characters and characters XML cannot hold
    // become references or U+FFFD. Attribute values also keep their white space.
    void Escaped(std::u16string_view text, bool attribute);
    void FlushIfFull();

    LStream* mStream;
    std::string mBuffer;
    UInt64 mFlushed = 0;
    int mClosingBrackets = 0; // ']' just written as text: "]]>" never appears
};
