#include "toolbox/scrap/Scrap.h"

#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/TextTranscode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Flavor {
    ScrapFlavorType type;
    ScrapFlavorFlags flags;
    std::vector<char> bytes;
};

struct ScrapState {
    // A scrap ref is the generation it was taken in; clearing or taking the
    // desktop's text starts a new one.
    uintptr_t generation = 1;
    std::vector<Flavor> flavors;
    ScrapClipboardHook* hook = nullptr;
    // The desktop clipboard's text as we last offered or took it, and the hook's change count then.
    std::string systemText;
    bool systemTextKnown = false;
    UInt32 changeCount = 0;
};

ScrapState& State()
{
    static ScrapState state;
    return state;
}

const TextEncoding kUTF8 = CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant, kUnicodeUTF8Format);

ScrapRef RefOf(uintptr_t generation)
{
    return reinterpret_cast<ScrapRef>(generation);
}

bool IsCurrent(ScrapRef scrap)
{
    return reinterpret_cast<uintptr_t>(scrap) == State().generation;
}

const Flavor* FindFlavor(ScrapFlavorType type)
{
    const auto& flavors = State().flavors;
    auto it = std::find_if(flavors.begin(), flavors.end(), [type](const Flavor& f) { return f.type == type; });
    return it == flavors.end() ? nullptr : &*it;
}

std::vector<UniChar> UnitsOf(const std::vector<char>& bytes)
{
    std::vector<UniChar> units(bytes.size() / sizeof(UniChar));
    std::memcpy(units.data(), bytes.data(), units.size() * sizeof(UniChar));
    return units;
}

// 'utxt' made from 'TEXT' or the other way round; false when neither is there.
bool Translate(ScrapFlavorType type, std::vector<char>& out)
{
    if (type == kScrapFlavorTypeUnicode) {
        const Flavor* text = FindFlavor(kScrapFlavorTypeText);
        if (!text)
            return false;
        std::vector<UniChar> units;
        grix::text::DecodeText(kTextEncodingMacRoman, text->bytes.data(), text->bytes.size(), units);
        out.resize(units.size() * sizeof(UniChar));
        std::memcpy(out.data(), units.data(), out.size());
        return true;
    }
    if (type == kScrapFlavorTypeText) {
        const Flavor* unicode = FindFlavor(kScrapFlavorTypeUnicode);
        if (!unicode)
            return false;
        const std::vector<UniChar> units = UnitsOf(unicode->bytes);
        std::string bytes;
        grix::text::EncodeText(kTextEncodingMacRoman, units.data(), units.size(), bytes);
        out.assign(bytes.begin(), bytes.end());
        return true;
    }
    return false;
}

// Mac text ends lines with CR; the desktop with LF.
std::string DesktopTextOf(const std::vector<UniChar>& units)
{
    std::vector<UniChar> lines;
    lines.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == '\r') {
            lines.push_back('\n');
            if (i + 1 < units.size() && units[i + 1] == '\n')
                ++i;
        } else {
            lines.push_back(units[i]);
        }
    }
    std::string utf8;
    grix::text::EncodeText(kUTF8, lines.data(), lines.size(), utf8);
    return utf8;
}

std::vector<UniChar> MacTextOf(const std::string& utf8)
{
    std::vector<UniChar> units;
    grix::text::DecodeText(kUTF8, utf8.data(), utf8.size(), units);
    std::vector<UniChar> lines;
    lines.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == '\r' && i + 1 < units.size() && units[i + 1] == '\n')
            ++i;
        lines.push_back(units[i] == '\n' ? UniChar('\r') : units[i]);
    }
    return lines;
}

void Offer(const std::string& utf8)
{
    ScrapState& state = State();
    state.systemText = utf8;
    state.systemTextKnown = true;
    if (state.hook) {
        state.hook->OfferText(utf8);
        state.changeCount = state.hook->ChangeCount(); // our own change
    }
}

// Another program's text on the desktop's clipboard becomes a new scrap. The text is read
// only when the desktop says its clipboard changed: a menu update asks for the scrap often.
void TakeDesktopText()
{
    ScrapState& state = State();
    if (!state.hook)
        return;
    const UInt32 changes = state.hook->ChangeCount();
    if (state.systemTextKnown && changes == state.changeCount)
        return;
    state.changeCount = changes;
    std::string text;
    if (!state.hook->ReadText(text))
        text.clear();
    if (state.systemTextKnown && text == state.systemText)
        return;
    ++state.generation;
    state.flavors.clear();
    state.systemText = text;
    state.systemTextKnown = true;
    if (text.empty())
        return;
    const std::vector<UniChar> units = MacTextOf(text);
    Flavor flavor{kScrapFlavorTypeUnicode, kScrapFlavorMaskNone, {}};
    flavor.bytes.resize(units.size() * sizeof(UniChar));
    std::memcpy(flavor.bytes.data(), units.data(), flavor.bytes.size());
    state.flavors.push_back(std::move(flavor));
}

} // namespace

OSStatus GetCurrentScrap(ScrapRef* scrap)
{
    if (!scrap)
        return paramErr;
    TakeDesktopText();
    *scrap = RefOf(State().generation);
    return noErr;
}

OSStatus ClearCurrentScrap()
{
    ScrapState& state = State();
    ++state.generation;
    state.flavors.clear();
    if (state.hook)
        Offer(std::string());
    return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flavorFlags, Size flavorSize,
                        const void* flavorData)
{
    if (!IsCurrent(scrap))
        return badScrapRefErr;
    if (flavorType == 0)
        return illegalScrapFlavorTypeErr;
    if (flavorFlags & ~(kScrapFlavorMaskSenderOnly | kScrapFlavorMaskTranslated))
        return illegalScrapFlavorFlagsErr;
    if (flavorSize < 0)
        return illegalScrapFlavorSizeErr;
    if (!flavorData && flavorSize > 0)
        return noScrapPromiseKeeperErr;
    if (flavorType == kScrapFlavorTypeUnicode && flavorSize % sizeof(UniChar) != 0)
        return illegalScrapFlavorSizeErr;
    if (FindFlavor(flavorType))
        return duplicateScrapFlavorErr;
    Flavor flavor{flavorType, flavorFlags, {}};
    if (flavorSize > 0) {
        const char* bytes = static_cast<const char*>(flavorData);
        flavor.bytes.assign(bytes, bytes + flavorSize);
    }
    State().flavors.push_back(std::move(flavor));
    // Text the rest of the process may only see stays off the desktop.
    if (!State().hook || (flavorFlags & kScrapFlavorMaskSenderOnly))
        return noErr;
    if (flavorType == kScrapFlavorTypeUnicode) {
        Offer(DesktopTextOf(UnitsOf(FindFlavor(flavorType)->bytes)));
    } else if (flavorType == kScrapFlavorTypeText && !FindFlavor(kScrapFlavorTypeUnicode)) {
        std::vector<char> unicode;
        Translate(kScrapFlavorTypeUnicode, unicode);
        Offer(DesktopTextOf(UnitsOf(unicode)));
    }
    return noErr;
}

OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags* flavorFlags)
{
    if (!flavorFlags)
        return paramErr;
    if (!IsCurrent(scrap))
        return badScrapRefErr;
    if (const Flavor* flavor = FindFlavor(flavorType)) {
        *flavorFlags = flavor->flags;
        return noErr;
    }
    const ScrapFlavorType other = flavorType == kScrapFlavorTypeUnicode ? kScrapFlavorTypeText
        : flavorType == kScrapFlavorTypeText                         ? kScrapFlavorTypeUnicode
                                                                     : 0;
    if (!other || !FindFlavor(other))
        return noTypeErr;
    *flavorFlags = kScrapFlavorMaskTranslated;
    return noErr;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount)
{
    if (!byteCount)
        return paramErr;
    if (!IsCurrent(scrap))
        return badScrapRefErr;
    if (const Flavor* flavor = FindFlavor(flavorType)) {
        *byteCount = Size(flavor->bytes.size());
        return noErr;
    }
    std::vector<char> translated;
    if (!Translate(flavorType, translated))
        return noTypeErr;
    *byteCount = Size(translated.size());
    return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination)
{
    if (!byteCount || *byteCount < 0 || (!destination && *byteCount > 0))
        return paramErr;
    if (!IsCurrent(scrap))
        return badScrapRefErr;
    std::vector<char> translated;
    const std::vector<char>* bytes = nullptr;
    if (const Flavor* flavor = FindFlavor(flavorType))
        bytes = &flavor->bytes;
    else if (Translate(flavorType, translated))
        bytes = &translated;
    else
        return noTypeErr;
    const Size count = std::min<Size>(*byteCount, Size(bytes->size()));
    if (count > 0)
        std::memcpy(destination, bytes->data(), size_t(count));
    *byteCount = count;
    return noErr;
}

void SetScrapClipboardHook(ScrapClipboardHook* hook)
{
    ScrapState& state = State();
    state.hook = hook;
    state.systemTextKnown = false;
}
