#include "toolbox/scrap/Scrap.h"

#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/TextTranscode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::shared_ptr<const std::string>;

struct Flavor {
    ScrapFlavorType type;
    ScrapFlavorFlags flags;
    Bytes bytes; // shared with the desktop's clipboard when it is the desktop's text
};

struct ScrapState {
    // A scrap ref is the generation it was taken in; clearing or taking the
    // desktop's text starts a new one.
    uintptr_t generation = 1;
    std::vector<Flavor> flavors;
    ScrapClipboardHook* hook = nullptr;
    // The desktop clipboard's text as we last offered or took it, and the hook's change count then.
    Bytes systemText;
    UInt32 changeCount = 0;
    // The last flavor made from another (its size is asked before its data), until the next put.
    ScrapFlavorType translatedType = 0;
    Bytes translated;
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

bool IsText(ScrapFlavorType type)
{
    return type == kScrapFlavorTypeUTF8 || type == kScrapFlavorTypeUnicode || type == kScrapFlavorTypeText;
}

const Flavor* FindFlavor(ScrapFlavorType type)
{
    const auto& flavors = State().flavors;
    auto it = std::find_if(flavors.begin(), flavors.end(), [type](const Flavor& f) { return f.type == type; });
    return it == flavors.end() ? nullptr : &*it;
}

std::vector<UniChar> UnitsOf(const std::string& bytes)
{
    std::vector<UniChar> units(bytes.size() / sizeof(UniChar));
    std::memcpy(units.data(), bytes.data(), units.size() * sizeof(UniChar));
    return units;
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

// The scrap's text as Mac UTF-16 from the best text flavor put: 'utxt', else 'utf8', else 'TEXT'.
bool MacUnits(std::vector<UniChar>& units)
{
    if (const Flavor* unicode = FindFlavor(kScrapFlavorTypeUnicode)) {
        units = UnitsOf(*unicode->bytes);
    } else if (const Flavor* desktop = FindFlavor(kScrapFlavorTypeUTF8)) {
        units = MacTextOf(*desktop->bytes);
    } else if (const Flavor* text = FindFlavor(kScrapFlavorTypeText)) {
        units.clear();
        grix::text::DecodeText(kTextEncodingMacRoman, text->bytes->data(), text->bytes->size(), units);
    } else {
        return false;
    }
    return true;
}

// A text flavor made from another that was put; null when no text is there.
Bytes Translate(ScrapFlavorType type)
{
    if (!IsText(type))
        return nullptr;
    std::vector<UniChar> units;
    if (!MacUnits(units))
        return nullptr;
    if (type == kScrapFlavorTypeUTF8)
        return std::make_shared<const std::string>(DesktopTextOf(units));
    if (type == kScrapFlavorTypeUnicode)
        return std::make_shared<const std::string>(reinterpret_cast<const char*>(units.data()),
                                                   units.size() * sizeof(UniChar));
    std::string roman;
    grix::text::EncodeText(kTextEncodingMacRoman, units.data(), units.size(), roman);
    return std::make_shared<const std::string>(std::move(roman));
}

// The flavor's bytes as put or as made from another; null when it is not there.
Bytes BytesOf(ScrapFlavorType type)
{
    if (const Flavor* flavor = FindFlavor(type))
        return flavor->bytes;
    ScrapState& state = State();
    if (state.translatedType != type || !state.translated) {
        state.translatedType = type;
        state.translated = Translate(type);
    }
    return state.translated;
}

// The scrap's flavors change: what was made from them goes.
void ForgetTranslation()
{
    State().translated.reset();
}

void Offer(Bytes utf8)
{
    ScrapState& state = State();
    state.systemText = utf8;
    if (state.hook) {
        state.hook->OfferText(std::move(utf8));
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
    if (state.systemText && changes == state.changeCount)
        return;
    state.changeCount = changes;
    std::string text;
    switch (state.hook->ReadText(text)) {
    case ScrapClipboardHook::Read::kOurs: return; // the scrap offered it
    case ScrapClipboardHook::Read::kNoText: text.clear(); break;
    case ScrapClipboardHook::Read::kText: break;
    }
    if (state.systemText && text == *state.systemText)
        return;
    ++state.generation;
    state.flavors.clear();
    ForgetTranslation();
    state.systemText = std::make_shared<const std::string>(std::move(text));
    if (state.systemText->empty())
        return;
    const std::vector<UniChar> units = MacTextOf(*state.systemText);
    state.flavors.push_back(Flavor{kScrapFlavorTypeUnicode, kScrapFlavorMaskNone,
        std::make_shared<const std::string>(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(UniChar))});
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
    ForgetTranslation();
    if (state.hook)
        Offer(std::make_shared<const std::string>());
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
    auto bytes = std::make_shared<const std::string>(static_cast<const char*>(flavorData), size_t(flavorSize));
    State().flavors.push_back(Flavor{flavorType, flavorFlags, bytes});
    ForgetTranslation();
    // Text the rest of the process may only see stays off the desktop. The desktop gets the best
    // text put: its own form as it is, else 'utxt', else 'TEXT'.
    if (!State().hook || (flavorFlags & kScrapFlavorMaskSenderOnly) || !IsText(flavorType))
        return noErr;
    if (flavorType == kScrapFlavorTypeUTF8)
        Offer(std::move(bytes));
    else if (!FindFlavor(kScrapFlavorTypeUTF8) && (flavorType == kScrapFlavorTypeUnicode || !FindFlavor(kScrapFlavorTypeUnicode)))
        Offer(Translate(kScrapFlavorTypeUTF8));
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
    const bool anyText = FindFlavor(kScrapFlavorTypeUTF8) || FindFlavor(kScrapFlavorTypeUnicode)
        || FindFlavor(kScrapFlavorTypeText);
    if (!IsText(flavorType) || !anyText)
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
    const Bytes bytes = BytesOf(flavorType);
    if (!bytes)
        return noTypeErr;
    *byteCount = Size(bytes->size());
    return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination)
{
    if (!byteCount || *byteCount < 0 || (!destination && *byteCount > 0))
        return paramErr;
    if (!IsCurrent(scrap))
        return badScrapRefErr;
    const Bytes bytes = BytesOf(flavorType);
    if (!bytes)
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
    state.systemText.reset();
}
