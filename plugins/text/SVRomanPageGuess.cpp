#include "plugins/text/SVRomanPageGuess.h"

#include "plugins/text/SVUTF8Validator.h"
#include "protocol/SVCallbackData.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// What a character beyond ASCII is, read in a page.
enum Kind : UInt8 {
    kOther,       // the soft hyphen
    kLower,       // a letter
    kWordLower,   // à è é ó å, words of one letter
    kUpper,
    kWordCapital, // À È É
    kCaseless,    // ß, among capitals too
    kRare,        // a letter Western text hardly writes: Š š Ž ž Ÿ ÿ ﬁ ﬂ; Windows Latin 1's œ, where
                  // Mac Roman has ú, which Spanish and Portuguese write far more often
    kApostrophe,  // ’: beside a letter
    kAcute,       // ´, an apostrophe after a letter
    kJoiner,      // ·: between two l (Catalan l·l)
    kQuote,       // quotes, guillemets: at a word's edge
    kInverted,    // ¿ ¡ „ ‚: before a word, never after a letter or a digit
    kAfterWord,   // ™ ® © …
    kUnit,        // °: 20°, °C, n°
    kOrdinal,     // ª º: 1ª, Nº
    kDash,        // – —
    kNoBreakSpace,
    kSymbol,      // signs, accents alone, math; ƒ µ ı, which text writes as signs
    kUnused,      // no character in the page
    kKindCount
};

// What a character is to the one beside it.
enum Side : UInt8 {
    kSideOther,       // punctuation, signs
    kSideSpace,       // spaces, tabs, line ends, the no-break space, the text's edges
    kSideDigit,
    kSideAsciiLower,  // l and L apart: on both sides of the Catalan middle dot
    kSideAsciiUpper,
    kSideEll,
    kSideCapitalEll,
    kSideLower,       // a letter beyond ASCII
    kSideUpper,
    kSideCaseless,    // ß and the rare letters
    kSideCount
};

struct Reading {
    UInt8 kind;
    UInt8 side;
};

struct ByteReadings {
    Reading mac;
    Reading windows;
};

// The kinds of 0x80-0xFF in each page, 16 a row: l lower-case, w lower-case word, U capital,
// W capital word, c caseless, r rare letter, a apostrophe, k acute, j joiner, q quote, i inverted, t after a
// word, u unit, o ordinal, d dash, n no-break space, s symbol, x unused, . other.
constexpr std::string_view kMacRomanHigh = "UUUWUUUlwlllwlww"  // Ä Å Ç É Ñ Ö Ü á à â ä ã å ç é è
                                           "lllllllwllllllll"  // ê ë í ì î ï ñ ó ò ô ö õ ú ù û ü
                                           "susssssctttkssUU"  // † ° ¢ £ § • ¶ ß ® © ™ ´ ¨ ≠ Æ Ø
                                           "sssssssssssoosll"  // ∞ ± ≤ ≥ ¥ µ ∂ ∑ ∏ π ∫ ª º Ω æ ø
                                           "iisssssqqtnWUUUl"  // ¿ ¡ ¬ √ ƒ ≈ ∆ « » … nbsp À Ã Õ Œ œ
                                           "ddqqqassrrssqqrr"  // – — “ ” ‘ ’ ÷ ◊ ÿ Ÿ ⁄ € ‹ › ﬁ ﬂ
                                           "sjiisUUUUWUUUUUU"  // ‡ · ‚ „ ‰ Â Ê Á Ë È Í Î Ï Ì Ó Ô
                                           "sUUUUsssssssssss"; // Apple Ò Ú Û Ù ı ˆ ˜ ¯ ˘ ˙ ˚ ¸ ˝ ˛ ˇ
constexpr std::string_view kWindowsLatin1High = "sxisitssssrqUxrx"  // € ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž
                                                "xqaqqsddstrqrxrr"  // ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ
                                                "nissssssstoqs.ts"  // nbsp ¡ ¢ £ ¤ ¥ ¦ § ¨ © ª « ¬ shy ® ¯
                                                "ussskssjssoqsssi"  // ° ± ² ³ ´ µ ¶ · ¸ ¹ º » ¼ ½ ¾ ¿
                                                "WUUUUUUUWWUUUUUU"  // À-Ï
                                                "UUUUUUUsUUUUUUUc"  // Ð-Ö × Ø-Þ ß
                                                "wllllwllwwllllll"  // à-ï
                                                "lllwlllslllllllr"; // ð-ö ÷ ø-þ ÿ

static_assert(kMacRomanHigh.size() == 128 && kWindowsLatin1High.size() == 128);

constexpr UInt8 KindOf(char inCode)
{
    switch (inCode) {
    case 'l': return kLower;
    case 'w': return kWordLower;
    case 'U': return kUpper;
    case 'W': return kWordCapital;
    case 'c': return kCaseless;
    case 'r': return kRare;
    case 'a': return kApostrophe;
    case 'k': return kAcute;
    case 'j': return kJoiner;
    case 'q': return kQuote;
    case 'i': return kInverted;
    case 't': return kAfterWord;
    case 'u': return kUnit;
    case 'o': return kOrdinal;
    case 'd': return kDash;
    case 'n': return kNoBreakSpace;
    case 's': return kSymbol;
    case 'x': return kUnused;
    default: return kOther;
    }
}

constexpr UInt8 SideOf(UInt8 inKind)
{
    switch (inKind) {
    case kLower:
    case kWordLower: return kSideLower;
    case kUpper:
    case kWordCapital: return kSideUpper;
    case kCaseless:
    case kRare: return kSideCaseless;
    case kNoBreakSpace: return kSideSpace;
    default: return kSideOther;
    }
}

constexpr UInt8 AsciiSideOf(unsigned inByte)
{
    if (inByte == 'l')
        return kSideEll;
    if (inByte == 'L')
        return kSideCapitalEll;
    if (inByte >= 'a' && inByte <= 'z')
        return kSideAsciiLower;
    if (inByte >= 'A' && inByte <= 'Z')
        return kSideAsciiUpper;
    if (inByte >= '0' && inByte <= '9')
        return kSideDigit;
    if (inByte == ' ' || (inByte >= '\t' && inByte <= '\r'))
        return kSideSpace;
    return kSideOther;
}

constexpr Reading ReadingOf(char inCode)
{
    return {KindOf(inCode), SideOf(KindOf(inCode))};
}

constexpr std::array<ByteReadings, 256> kReadings = [] {
    std::array<ByteReadings, 256> readings {};
    for (unsigned byte = 0; byte < 0x80; ++byte)
        readings[byte] = {{kOther, AsciiSideOf(byte)}, {kOther, AsciiSideOf(byte)}};
    for (unsigned byte = 0x80; byte < 0x100; ++byte)
        readings[byte] = {ReadingOf(kMacRomanHigh[byte - 0x80]), ReadingOf(kWindowsLatin1High[byte - 0x80])};
    return readings;
}();

constexpr bool IsEll(UInt8 inSide)
{
    return inSide == kSideEll || inSide == kSideCapitalEll;
}

constexpr bool IsAsciiLetter(UInt8 inSide)
{
    return inSide == kSideAsciiLower || inSide == kSideAsciiUpper || IsEll(inSide);
}

constexpr bool IsLowerCase(UInt8 inSide)
{
    return inSide == kSideAsciiLower || inSide == kSideEll || inSide == kSideLower;
}

constexpr bool IsUpperCase(UInt8 inSide)
{
    return inSide == kSideAsciiUpper || inSide == kSideCapitalEll || inSide == kSideUpper;
}

constexpr bool IsLetter(UInt8 inSide)
{
    return IsLowerCase(inSide) || IsUpperCase(inSide) || inSide == kSideCaseless;
}

// How well a character of the kind fits between its neighbours: 1 where text puts it, -1 where it
// does not, 0 where that tells nothing.
constexpr SInt8 FitOf(UInt8 inBefore, UInt8 inKind, UInt8 inAfter)
{
    const int letters = IsLetter(inBefore) + IsLetter(inAfter);
    const bool digit = inBefore == kSideDigit || inAfter == kSideDigit;
    const bool spaced = inBefore == kSideSpace && inAfter == kSideSpace;
    switch (inKind) {
    case kLower:
    case kWordLower:
    case kUpper:
    case kWordCapital:
    case kCaseless:
        // A capital starts a word or stands among capitals: none follows a lower-case letter
        // (PrŽnom) or comes before one inside a word (BÈnin), and no lower-case letter comes
        // before a capital.
        if (SideOf(inKind) == kSideUpper
            && (IsLowerCase(inBefore) || (IsLetter(inBefore) && IsLowerCase(inAfter))))
            return -1;
        if (SideOf(inKind) == kSideLower && IsUpperCase(inAfter))
            return -1;
        // Two letters beyond ASCII alone make no word (« and a no-break space in Mac Roman read
        // as ÇÊ in Windows Latin 1).
        if (IsAsciiLetter(inBefore) || IsAsciiLetter(inAfter))
            return 1;
        if (letters > 0)
            return 0;
        if (digit)
            return -1;
        return spaced && (inKind == kWordLower || inKind == kWordCapital) ? 1 : 0;
    case kApostrophe: return letters > 0 ? 1 : 0;
    case kAcute: return IsLetter(inBefore) ? 1 : 0;
    case kJoiner: return IsEll(inBefore) && IsEll(inAfter) ? 1 : letters == 2 ? -1 : 0;
    case kQuote: // a digit is a word's edge too: «Disco 1»
        return letters == 2 ? -1 : letters + (inBefore == kSideDigit) + (inAfter == kSideDigit) == 1 || spaced ? 1 : 0;
    case kInverted:
        if (IsLetter(inBefore) || inBefore == kSideDigit)
            return -1;
        return IsLetter(inAfter) ? 1 : 0;
    case kAfterWord: return letters == 2 ? -1 : IsLetter(inBefore) || spaced ? 1 : 0;
    case kUnit: return letters == 2 ? -1 : letters == 1 || digit ? 1 : 0;
    case kOrdinal:
        if (letters == 2)
            return -1;
        return (IsLetter(inBefore) || inBefore == kSideDigit) && !IsLetter(inAfter) ? 1 : 0;
    case kDash: return spaced ? 1 : 0;
    case kNoBreakSpace: // between what it keeps on one line: 20 °C, « mot », mot :, z. B.
        return inBefore == kSideSpace || inAfter == kSideSpace ? 0 : 1;
    case kSymbol: return letters == 2 ? -1 : 0;
    case kUnused: return -2;
    default: return 0;
    }
}

// Looked up for every byte beyond ASCII: the character, the side before it, the side after it.
constexpr auto kFits = [] {
    std::array<std::array<std::array<SInt8, kSideCount>, kSideCount>, kKindCount> fits {};
    for (UInt8 kind = 0; kind < kKindCount; ++kind)
        for (UInt8 before = 0; before < kSideCount; ++before)
            for (UInt8 after = 0; after < kSideCount; ++after)
                fits[kind][before][after] = FitOf(before, kind, after);
    return fits;
}();

} // namespace

inline void SVRomanPageGuess::Judge(UInt8 inBefore, UInt8 inByte, UInt8 inAfter)
{
    const ByteReadings& before = kReadings[inBefore];
    const ByteReadings& byte = kReadings[inByte];
    const ByteReadings& after = kReadings[inAfter];
    mLead += kFits[byte.mac.kind][before.mac.side][after.mac.side]
        - kFits[byte.windows.kind][before.windows.side][after.windows.side];
    ++mJudged;
}

void SVRomanPageGuess::Feed(const UInt8* inBytes, size_t inLength)
{
    if (inLength == 0 || IsDone())
        return;
    if (mWaiting) {
        mWaiting = false;
        Judge(mWaitingBefore, mWaitingByte, inBytes[0]);
    }
    size_t at = 0;
    while (!IsDone()) {
        // Code-page text has a letter beyond ASCII every few bytes: a few bytes are looked at one
        // by one before the runs of ASCII are skipped a word at a time.
        const size_t nearEnd = std::min(inLength, at + 16);
        while (at < nearEnd && inBytes[at] < 0x80)
            ++at;
        if (at == nearEnd)
            at += SVUTF8Validator::FirstNonAscii(inBytes + at, inLength - at);
        if (at == inLength)
            break;
        const UInt8 before = at > 0 ? inBytes[at - 1] : mLast;
        if (at + 1 == inLength) { // judged once the next byte comes
            mWaiting = true;
            mWaitingBefore = before;
            mWaitingByte = inBytes[at];
            break;
        }
        Judge(before, inBytes[at], inBytes[at + 1]);
        ++at;
    }
    mLast = inBytes[inLength - 1];
}

void SVRomanPageGuess::Finish()
{
    if (mWaiting)
        Judge(mWaitingBefore, mWaitingByte, ' ');
    mWaiting = false;
}

UInt8 SVRomanPageGuess::Page() const
{
    if (mLead > 0)
        return kSVFilePageMacRoman;
    return mLead < 0 ? kSVFilePageWindowsLatin1 : 0;
}
