// Writes XML as UTF-8 into a buffer that goes to a stream in large pieces:
// tags and attributes in the order the caller gives, texts escaped so the
// output is always well-formed, whatever the texts hold.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class LStream;

class SVXMLWriter {
public:
    // Without a stream everything stays in the buffer (see Take).
    explicit SVXMLWriter(LStream* stream = nullptr) : mStream(stream) {}
    SVXMLWriter(const SVXMLWriter&) = delete;
    SVXMLWriter& operator=(const SVXMLWriter&) = delete;

    // The markup calls are written out here: a cell is a dozen of them, and
    // with the tag names known at the call the copies become plain stores.

    // "<name"; the tag stays open for attributes.
    void StartTag(std::string_view name)
    {
        mClosingBrackets = 0;
        char* out = Reserve(1 + name.size());
        *out++ = '<';
        std::memcpy(out, name.data(), name.size());
        mUsed += 1 + name.size();
    }
    // ' name="value"' with a value the caller knows needs no escaping (numbers, names).
    void Attribute(std::string_view name, std::string_view value)
    {
        const size_t length = name.size() + value.size() + 4;
        char* out = Reserve(length);
        *out++ = ' ';
        std::memcpy(out, name.data(), name.size());
        out += name.size();
        *out++ = '=';
        *out++ = '"';
        std::memcpy(out, value.data(), value.size());
        out[value.size()] = '"';
        mUsed += length;
    }
    // ' name="value"' with the value escaped.
    void AttributeText(std::string_view name, std::u16string_view value);
    // ">", after which content follows.
    void CloseStartTag()
    {
        *Reserve(1) = '>';
        ++mUsed;
        FlushIfFull();
    }
    // "/>": the element has no content.
    void CloseEmptyTag()
    {
        char* out = Reserve(2);
        out[0] = '/';
        out[1] = '>';
        mUsed += 2;
        FlushIfFull();
    }
    // "</name>".
    void EndTag(std::string_view name)
    {
        mClosingBrackets = 0;
        char* out = Reserve(name.size() + 3);
        out[0] = '<';
        out[1] = '/';
        std::memcpy(out + 2, name.data(), name.size());
        out[2 + name.size()] = '>';
        mUsed += name.size() + 3;
        FlushIfFull();
    }
    // Character data, escaped.
    void Text(std::u16string_view text)
    {
        Escaped(text, false);
        FlushIfFull();
    }
    // Bytes written as they are (markup the caller made).
    void Raw(std::string_view bytes)
    {
        mClosingBrackets = 0;
        if (bytes.empty())
            return;
        std::memcpy(Reserve(bytes.size()), bytes.data(), bytes.size());
        mUsed += bytes.size();
        FlushIfFull();
    }

    // Sends the buffer to the stream; write errors are thrown.
    void Flush();
    // The buffered bytes, taken out (for a writer without a stream).
    std::string Take();

    // Bytes written so far, in the stream and the buffer.
    UInt64 Length() const { return mFlushed + mUsed; }
    // Characters written as U+FFFD so far, since XML cannot hold them.
    UInt64 Replaced() const { return mReplaced; }

private:
    // Room for count more bytes at the end of the buffer (never a null pointer).
    char* Reserve(size_t count)
    {
        if (mCapacity - mUsed <= count)
            Grow(count);
        return mBuffer.get() + mUsed;
    }
    void Grow(size_t count);
    // UTF-16 to UTF-8; markup characters and characters XML cannot hold
    // become references or U+FFFD. Attribute values also keep their white space.
    void Escaped(std::u16string_view text, bool attribute);
    void FlushIfFull();

    LStream* mStream;
    std::unique_ptr<char[]> mBuffer;
    size_t mUsed = 0;
    size_t mCapacity = 0;
    UInt64 mFlushed = 0;
    UInt64 mReplaced = 0;
    int mClosingBrackets = 0; // ']' just written as text: "]]>" never appears
};
