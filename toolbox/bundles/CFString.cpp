/*
 * Builds reference-counted strings that hold UTF-8 bytes, by two routes. Created strings are
 * checked against their encoding first and belong to the caller, who releases them. Constants are
 * kept once per text in a table shared by the process and made immortal, so retaining or releasing
 * them changes nothing. CFStringUTF8 lends out the stored bytes of either kind.
 */
#include "toolbox/bundles/CFString.h"

#include "toolbox/bundles/CFObject.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

struct OpaqueCFString final : CFObject {
    explicit OpaqueCFString(std::string text) : mText(std::move(text)) {}
    std::string mText;
};

// Structural UTF-8 check: lead and continuation bytes, no overlong two-byte forms.
static bool IsUTF8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const UInt8 lead = UInt8(text[i]);
        size_t extra = 0;
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3;
        else
            return false;
        // Since i is below the size, the subtraction cannot wrap. A final 0xE2 needs two more
        // bytes but has none left, so it is refused before the loop would read past the end.
        if (text.size() - i - 1 < extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((UInt8(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

static bool IsASCII(const std::string& text)
{
    for (char c : text) {
        if (UInt8(c) >= 0x80)
            return false;
    }
    return true;
}

// Mac Roman is accepted where it coincides with ASCII.
static bool IsExpressible(const std::string& text, CFStringEncoding encoding)
{
    if (encoding == kCFStringEncodingUTF8)
        return IsUTF8(text);
    // Bytes below 0x80 mean the same in UTF-8, so accepted text is stored without conversion.
    if (encoding == kCFStringEncodingASCII || encoding == kCFStringEncodingMacRoman)
        return IsASCII(text);
    return false;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cString, CFStringEncoding encoding)
{
    if (!cString)
        return nullptr;
    std::string text(cString);
    if (!IsExpressible(text, encoding))
        return nullptr;
    return new (std::nothrow) OpaqueCFString(std::move(text));
}

CFStringRef CFStringMakeConstantString(const char* cString)
{
    static std::mutex sLock;
    static std::map<std::string, std::unique_ptr<OpaqueCFString>> sConstants;
    std::lock_guard<std::mutex> guard(sLock);
    auto& slot = sConstants[cString];
    if (!slot) {
        slot = std::make_unique<OpaqueCFString>(cString);
        // The table owns the object; a CFRelease that deleted it would leave the slot dangling.
        slot->MakeImmortal();
    }
    return slot.get();
}

const char* CFStringUTF8(CFStringRef string)
{
    return string ? string->mText.c_str() : "";
}
