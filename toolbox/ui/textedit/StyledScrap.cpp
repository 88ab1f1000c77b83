#include "toolbox/ui/textedit/StyledScrap.h"

#include "toolbox/BigEndian.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/TextTranscode.h"

#include <algorithm>
#include <cstring>

namespace grix::textedit {

namespace {

// One run of 'styl': start (i32), line height, ascent, family (i16), face, filler,
// size (i16), colour (3 x u16).
constexpr size_t kRunSize = 20;

struct StyleRun {
    UInt32 start; // byte offset into the Mac Roman text
    TextAttributes attributes;
};

// The runs of a 'styl' record over a text of textSize bytes; false when it is damaged.
bool ParseRuns(const std::vector<UInt8>& style, size_t textSize, const TextAttributes& look,
               std::vector<StyleRun>& runs)
{
    if (style.size() < 2)
        return false;
    const SInt16 count = SInt16(GetBigU16(style.data()));
    if (count <= 0 || style.size() - 2 < size_t(count) * kRunSize)
        return false;
    runs.clear();
    runs.reserve(size_t(count));
    for (SInt16 i = 0; i < count; ++i) {
        const UInt8* p = style.data() + 2 + size_t(i) * kRunSize;
        const UInt32 start = GetBigU32(p);
        if (start > textSize || (i == 0 && start != 0) || (i > 0 && start < runs.back().start))
            return false;
        TextAttributes attributes;
        attributes.font = SInt16(GetBigU16(p + 8));
        attributes.face = Style(p[10]);
        const SInt16 size = SInt16(GetBigU16(p + 12));
        attributes.size = size > 0 ? Fixed(SInt32(size) << 16) : look.size;
        attributes.color = RGBColor{GetBigU16(p + 14), GetBigU16(p + 16), GetBigU16(p + 18)};
        runs.push_back({start, attributes});
    }
    return true;
}

// Where each character starts in the units (surrogate pairs are one character, as
// the Mac Roman form has one '?' for them); the units' length at the end.
std::vector<UInt32> CharacterStarts(const std::vector<UniChar>& units)
{
    std::vector<UInt32> starts;
    starts.reserve(units.size() + 1);
    for (size_t i = 0; i < units.size(); ++i) {
        starts.push_back(UInt32(i));
        if (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] <= 0xDFFF)
            ++i;
    }
    starts.push_back(UInt32(units.size()));
    return starts;
}

void AppendSpan(StyledText& out, UInt32 length, const TextAttributes& attributes)
{
    if (length == 0)
        return;
    if (!out.spans.empty() && out.spans.back().attributes == attributes)
        out.spans.back().length += length;
    else
        out.spans.push_back({length, attributes});
}

// Reads a flavor whole; false when the scrap does not hold it.
bool ReadFlavor(ScrapRef scrap, ScrapFlavorType type, std::vector<UInt8>& bytes)
{
    Size size = 0;
    if (GetScrapFlavorSize(scrap, type, &size) != noErr || size < 0)
        return false;
    bytes.resize(size_t(size));
    if (GetScrapFlavorData(scrap, type, &size, bytes.data()) != noErr)
        return false;
    bytes.resize(size_t(size));
    return true;
}

bool IsTranslated(ScrapRef scrap, ScrapFlavorType type)
{
    ScrapFlavorFlags flags = 0;
    return GetScrapFlavorFlags(scrap, type, &flags) == noErr && (flags & kScrapFlavorMaskTranslated);
}

} // namespace

MacStyledText EncodeMacStyled(const StyledText& text)
{
    MacStyledText mac;
    mac.style.assign(2, 0);
    UInt16 runs = 0;
    UInt32 position = 0;
    for (const StyledText::Span& span : text.spans) {
        const UInt32 byteStart = UInt32(mac.roman.size());
        grix::text::EncodeText(kTextEncodingMacRoman, text.text.data() + position, span.length, mac.roman);
        position += span.length;
        if (runs == 0x7FFF)
            continue; // the count is 16 bits: the last run takes the rest
        const TextAttributes& look = span.attributes;
        const UInt16 size = UInt16(std::clamp<SInt32>(look.size >> 16, 1, 0x7FFF));
        UInt8 record[kRunSize];
        PutBigU32(record, byteStart);
        PutBigU16(record + 4, size); // line height and ascent: only a guide to the reader
        PutBigU16(record + 6, size);
        PutBigU16(record + 8, UInt16(look.font));
        record[10] = look.face;
        record[11] = 0;
        PutBigU16(record + 12, size);
        PutBigU16(record + 14, look.color.red);
        PutBigU16(record + 16, look.color.green);
        PutBigU16(record + 18, look.color.blue);
        mac.style.insert(mac.style.end(), record, record + kRunSize);
        ++runs;
    }
    PutBigU16(mac.style.data(), runs);
    return mac;
}

bool DecodeMacStyled(const std::string& roman, const std::vector<UInt8>& style, const std::vector<UniChar>* units,
                     const TextAttributes& look, StyledText& out)
{
    std::vector<StyleRun> runs;
    if (!ParseRuns(style, roman.size(), look, runs))
        return false;
    StyledText styled;
    if (units) {
        // The Unicode text is the one to keep (it has what Mac Roman lacks); the runs
        // fit it only when its Mac Roman form is the text they were counted in.
        const std::vector<UInt32> starts = CharacterStarts(*units);
        std::string encoded;
        grix::text::EncodeText(kTextEncodingMacRoman, units->data(), units->size(), encoded);
        if (starts.size() != roman.size() + 1 || encoded != roman)
            return false;
        styled.text = *units;
        for (size_t i = 0; i < runs.size(); ++i) {
            const UInt32 end = i + 1 < runs.size() ? runs[i + 1].start : UInt32(roman.size());
            AppendSpan(styled, starts[end] - starts[runs[i].start], runs[i].attributes);
        }
    } else {
        grix::text::DecodeText(kTextEncodingMacRoman, roman.data(), roman.size(), styled.text);
        const bool oneUnitEach = styled.text.size() == roman.size();
        if (!oneUnitEach)
            styled.text.clear();
        for (size_t i = 0; i < runs.size(); ++i) {
            const UInt32 end = i + 1 < runs.size() ? runs[i + 1].start : UInt32(roman.size());
            UInt32 length = end - runs[i].start;
            if (!oneUnitEach) {
                const size_t before = styled.text.size();
                grix::text::DecodeText(kTextEncodingMacRoman, roman.data() + runs[i].start, length, styled.text);
                length = UInt32(styled.text.size() - before);
            }
            AppendSpan(styled, length, runs[i].attributes);
        }
    }
    out = std::move(styled);
    return true;
}

OSStatus WriteStyledScrap(const StyledText& text)
{
    const MacStyledText mac = EncodeMacStyled(text);
    OSStatus err = ClearCurrentScrap();
    ScrapRef scrap = nullptr;
    if (err == noErr)
        err = GetCurrentScrap(&scrap);
    if (err == noErr)
        err = PutScrapFlavor(scrap, kScrapFlavorTypeUnicode, kScrapFlavorMaskNone,
                             Size(text.text.size() * sizeof(UniChar)), text.text.data());
    if (err == noErr)
        err = PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, Size(mac.roman.size()),
                             mac.roman.data());
    if (err == noErr)
        err = PutScrapFlavor(scrap, kScrapFlavorTypeTextStyle, kScrapFlavorMaskNone, Size(mac.style.size()),
                             mac.style.data());
    return err;
}

OSStatus ReadStyledScrap(const TextAttributes& look, StyledText& out)
{
    ScrapRef scrap = nullptr;
    if (OSStatus err = GetCurrentScrap(&scrap); err != noErr)
        return err;
    std::vector<UInt8> bytes;
    if (!ReadFlavor(scrap, kScrapFlavorTypeUnicode, bytes))
        return noTypeErr;
    std::vector<UniChar> units(bytes.size() / sizeof(UniChar));
    if (!units.empty())
        std::memcpy(units.data(), bytes.data(), units.size() * sizeof(UniChar));

    std::vector<UInt8> style, roman;
    if (ReadFlavor(scrap, kScrapFlavorTypeTextStyle, style) && ReadFlavor(scrap, kScrapFlavorTypeText, roman)) {
        const std::string text(roman.begin(), roman.end());
        // 'utxt' made by the scrap from 'TEXT' is no better than the bytes themselves.
        const bool nativeUnicode = !IsTranslated(scrap, kScrapFlavorTypeUnicode);
        if (DecodeMacStyled(text, style, nativeUnicode ? &units : nullptr, look, out))
            return noErr;
    }
    out = StyledText::Plain(std::move(units), look);
    return noErr;
}

} // namespace grix::textedit
