// Small wrappers that run the converters on strings, for the tests.
#pragma once

#include "toolbox/text/UnicodeConverter.h"

#include <string>
#include <vector>

namespace grixtest {

using Bytes = std::vector<UInt8>;

// Copies by the string's own length, so zero bytes inside it are kept.
inline Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

struct Encoded {
    OSStatus status;
    Bytes bytes;
    ByteCount read;
};

struct Decoded {
    OSStatus status;
    std::u16string text;
    ByteCount read;
};

// Runs one conversion with a fresh converter. room is the output size in bytes that the converter
// is told; byteLength replaces the text's full length when a test wants another one, such as an
// odd count or a cut surrogate pair. If the converter can't be created, its error comes back with
// no bytes and read 0.
inline Encoded EncodeText(TextEncoding encoding, const std::u16string& text, OptionBits flags,
                          size_t room = 4096, ByteCount byteLength = ByteCount(-1))
{
    UnicodeToTextInfo info = nullptr;
    if (OSStatus err = CreateUnicodeToTextInfoByEncoding(encoding, &info); err != noErr)
        return {err, {}, 0};
    // One byte more than the converter is told of, so that data() points to real storage even when
    // room is 0.
    Bytes out(room + 1);
    ByteCount read = 0;
    ByteCount written = 0;
    // ByteCount(-1) stands for the whole text: two characters make 4 bytes.
    const ByteCount length = byteLength == ByteCount(-1) ? ByteCount(text.size() * 2) : byteLength;
    const OSStatus status = ConvertFromUnicodeToText(info, length, reinterpret_cast<const UniChar*>(text.data()),
                                                     flags, 0, nullptr, nullptr, nullptr, ByteCount(room), &read,
                                                     &written, out.data());
    DisposeUnicodeToTextInfo(&info);
    out.resize(written);
    return {status, out, read};
}

// The counterpart of EncodeText, with room counted in UTF-16 units while the converter counts
// bytes: 4096 units are passed as 8192.
inline Decoded DecodeText(TextEncoding encoding, const Bytes& bytes, OptionBits flags, size_t roomUnits = 4096)
{
    TextToUnicodeInfo info = nullptr;
    if (OSStatus err = CreateTextToUnicodeInfoByEncoding(encoding, &info); err != noErr)
        return {err, {}, 0};
    std::u16string out(roomUnits + 1, u'\0');
    ByteCount read = 0;
    ByteCount written = 0;
    const OSStatus status = ConvertFromTextToUnicode(info, ByteCount(bytes.size()), bytes.data(), flags, 0,
                                                     nullptr, nullptr, nullptr, ByteCount(roomUnits * 2), &read,
                                                     &written, reinterpret_cast<UniChar*>(out.data()));
    DisposeTextToUnicodeInfo(&info);
    // written is in bytes, so 6 bytes leave a string of 3 units.
    out.resize(written / 2);
    return {status, out, read};
}

} // namespace grixtest
