/*
 * Converts names between Mac Roman or UTF-16 and UTF-8 with iconv, exchanging the separators '/'
 * and ':' on the way. Each public function takes its direction's cached converter, and the
 * caller's output changes only when the whole name converts.
 */
#include "toolbox/files/NameConversion.h"

#include "toolbox/files/Files.h"

#include <cerrno>
#include <iconv.h>

namespace FileNames {
namespace {

// One cached converter per direction; names are short, so one call converts all.
class Converter {
public:
    // A failed iconv_open is kept as -1, which makes each Convert return false.
    Converter(const char* to, const char* from) : mHandle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (mHandle != iconv_t(-1))
            iconv_close(mHandle);
    }
    // A copy would close the same handle twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Convert(const char* in, size_t inLength, std::string& out)
    {
        if (mHandle == iconv_t(-1))
            return false;
        // Resets the conversion state, which an earlier failed call may have left midway.
        iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
        // Room for the worst growth, since one Mac Roman byte can take three in UTF-8: 31 bytes in
        // get 132 out.
        std::string result(inLength * 4 + 8, '\0');
        char* inPtr = const_cast<char*>(in);
        char* outPtr = result.data();
        size_t outLeft = result.size();
        if (iconv(mHandle, &inPtr, &inLength, &outPtr, &outLeft) == size_t(-1))
            return false;
        result.resize(result.size() - outLeft);
        out.swap(result);
        return true;
    }

private:
    iconv_t mHandle;
};

Converter& RomanToUtf8()
{
    // An iconv handle carries state and mustn't be used by two threads at once, so each thread has
    // its own.
    thread_local Converter converter("UTF-8", "MACINTOSH");
    return converter;
}

Converter& Utf8ToRoman()
{
    thread_local Converter converter("MACINTOSH", "UTF-8");
    return converter;
}

Converter& Utf16ToUtf8()
{
    thread_local Converter converter("UTF-8", "UTF-16LE");
    return converter;
}

Converter& Utf8ToUtf16()
{
    // Naming the byte order keeps iconv from putting a byte order mark before the name.
    thread_local Converter converter("UTF-16LE", "UTF-8");
    return converter;
}

void SwapSeparators(std::string& text, char from, char to)
{
    for (char& c : text) {
        if (c == from)
            c = to;
    }
}

} // namespace

bool MacRomanToDisk(const unsigned char* text, size_t length, std::string& diskName)
{
    std::string converted;
    if (!RomanToUtf8().Convert(reinterpret_cast<const char*>(text), length, converted))
        return false;
    SwapSeparators(converted, '/', ':');
    diskName.swap(converted);
    return true;
}

bool DiskToMacRoman(const std::string& diskName, std::string& macName)
{
    std::string converted;
    if (!Utf8ToRoman().Convert(diskName.data(), diskName.size(), converted))
        return false;
    SwapSeparators(converted, ':', '/');
    macName.swap(converted);
    return true;
}

bool UnicodeToDisk(const UniChar* units, size_t count, std::string& diskName)
{
    std::string converted;
    // count is in units but iconv wants bytes; the units' memory is read as little-endian.
    if (!Utf16ToUtf8().Convert(reinterpret_cast<const char*>(units), count * 2, converted))
        return false;
    SwapSeparators(converted, '/', ':');
    diskName.swap(converted);
    return true;
}

bool DiskToUnicode(const std::string& diskName, HFSUniStr255& name)
{
    std::string swapped = diskName;
    SwapSeparators(swapped, ':', '/');
    std::string converted;
    // The limit is 510 bytes, and a character outside the basic plane uses two of the 255 units.
    if (!Utf8ToUtf16().Convert(swapped.data(), swapped.size(), converted) || converted.size() > 2 * 255)
        return false;
    name.length = UInt16(converted.size() / 2);
    for (size_t i = 0; i < name.length; ++i)
        name.unicode[i] = UniChar(UInt8(converted[2 * i]) | (UInt8(converted[2 * i + 1]) << 8));
    return true;
}

} // namespace FileNames
