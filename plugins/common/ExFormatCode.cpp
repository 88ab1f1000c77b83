// Format codes: ownership, sections, classification and the built-in codes.
#include "plugins/common/ExFormat.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "plugins/common/ExFormatRender.h"
#include "plugins/common/ExFormatTokens.h"
#include "plugins/common/ExUtils.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The built-in codes kept, by ID; the IDs past them up to ExFormat::kInternalFormatCount take the
// code of another (InternalSlot).
constexpr size_t kInternalCount = 50;
constexpr size_t kInternalSlot = 64;

// The built-in codes by format ID; empty means General.
const char* const kDefaultInternalFormats[kInternalCount] = {
    "", "0", "0.00", "#,##0", "#,##0.00", "$#,##0_);($#,##0)", "$#,##0_);[Red]($#,##0)",
    "$#,##0.00_);($#,##0.00)", "$#,##0.00_);[Red]($#,##0.00)", "0%", "0.00%", "0.00E+00", "# ?/?",
    "# ?\?/?\?", "m\\/d\\/yy", "d\\-mmm\\-yy", "d\\-mmm", "mmm\\-yy", "h\\:mm AM/PM", "h\\:mm\\:ss AM/PM",
    "h\\:mm", "h\\:mm\\:ss", "m\\/d\\/yy h\\:mm", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "#,##0_);(#,##0)", "#,##0_);[Red](#,##0)", "#,##0.00_);(#,##0.00)", "#,##0.00_);[Red](#,##0.00)",
    "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", "_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)",
    "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"?\?_);_(@_)", "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"?\?_);_(@_)",
    "mm\\:ss", "[h]\\:mm\\:ss", "mm\\:ss.0", "##0.0E+0", "@",
};

unsigned char sInternalFormats[kInternalCount][kInternalSlot];

// IDs 27 to 36 and 50 to 58 are East Asian dates and times that workbooks name without their
// code. Spreadsheet programs outside those locales show them in the locale's short date (14),
// 32 to 35 in its time with seconds (21): they follow those codes wherever the locale changes them.
size_t InternalSlot(UInt16 formatID)
{
    if ((formatID >= 27 && formatID <= 31) || formatID == 36 || (formatID >= 50 && formatID <= 58))
        return 14;
    if (formatID >= 32 && formatID <= 35)
        return 21;
    return formatID;
}

void SetInternalFormat(size_t id, const char* code)
{
    const size_t length = std::min(std::strlen(code), kInternalSlot - 1);
    sInternalFormats[id][0] = UInt8(length);
    std::memcpy(&sInternalFormats[id][1], code, length);
}

struct InternalFormatsLoader {
    InternalFormatsLoader()
    {
        for (size_t id = 0; id < kInternalCount; ++id)
            SetInternalFormat(id, kDefaultInternalFormats[id]);
    }
} sInternalFormatsLoader;

UInt8 Saturated(UInt8 count)
{
    return count == 255 ? count : UInt8(count + 1);
}

} // namespace

UInt8 ExFormat::s1904DateSystem = 0;
UniChar ExFormat::decimalPt = '.';
UniChar ExFormat::thousSep = ',';
UniChar ExFormat::dateSep = '/';
UniChar ExFormat::timeSep = ':';
UInt8 ExFormat::abbrLen = 3;

ExFormat::ExFormat() = default;

ExFormat::ExFormat(ExFormatPrefix* prefix, char** code, UInt32 encoding, UInt8 swap)
{
    SetFormat(prefix, code, encoding, swap);
}

ExFormat::ExFormat(std::u16string_view code)
{
    code = code.substr(0, size_t(kExMaxCodeLength));
    Handle characters = NewHandle(Size(code.size() * sizeof(UniChar)));
    ThrowIfMemFail_(characters);
    if (!code.empty())
        std::memcpy(*characters, code.data(), code.size() * sizeof(UniChar));
    mFormat = characters;
}

ExFormat::~ExFormat()
{
    DropCode();
}

void ExFormat::DropCode()
{
    if (mFormat)
        DisposeHandle(mFormat);
    mFormat = nullptr;
    mCode = nullptr;
    mCodeLength = 0;
    mCodeBytes = 0;
}

void ExFormat::ClearCache()
{
    mSectionsKnown = false;
    mShowsTextsAsTheyAre = -1;
    for (bool& known : mSectionKnown)
        known = false;
}

void ExFormat::SetFormat(ExFormatPrefix* prefix, char** code, UInt32 encoding, UInt8 swap)
{
    DropCode();
    ClearCache();
    mFormatID = prefix ? prefix->formatID : 0;
    if (!code)
        return;
    if (SVUtils::IsTwoByteUnicode(encoding)) {
        const Size units = GetHandleSize(code) / 2;
        if (swap && prefix) {
            UInt8* bytes = reinterpret_cast<UInt8*>(*code);
            const Size count = std::min<Size>(prefix->length, units);
            for (Size i = 0; i < count; ++i)
                std::swap(bytes[2 * i], bytes[2 * i + 1]);
        }
        SetHandleSize(code, units * 2); // an odd trailing byte is no character
    } else {
        try {
            ExUtils::U8ToU16(code, 0);
        } catch (...) {
            DisposeHandle(code);
            throw;
        }
    }
    mFormat = code;
}

void ExFormat::SetIndex(UInt16 formatID)
{
    if (formatID != mFormatID)
        DropCode();
    mFormatID = formatID;
    ClearCache();
}

const UniChar* ExFormat::PrepareCode(SInt16& length)
{
    if (mCode) {
        length = mCodeLength;
        return mCode;
    }
    if (!mFormat) {
        const unsigned char* builtIn = GetInternalFormat(mFormatID);
        if (!builtIn)
            return nullptr;
        Handle code = NewHandle(Size(builtIn[0]) * 2);
        ThrowIfMemFail_(code);
        UniChar* chars = reinterpret_cast<UniChar*>(*code);
        for (size_t i = 0; i < builtIn[0]; ++i)
            chars[i] = builtIn[i + 1];
        mFormat = code;
        ClearCache();
    }
    HLockHi(mFormat);
    mCodeBytes = UInt32(GetHandleSize(mFormat));
    mCodeLength = SInt16(std::min<Size>(mCodeBytes / 2, kExMaxCodeLength));
    mCode = reinterpret_cast<const UniChar*>(*mFormat);
    length = mCodeLength;
    return mCode;
}

const unsigned char* ExFormat::GetInternalFormat(UInt16 formatID)
{
    return formatID < kInternalFormatCount ? sInternalFormats[InternalSlot(formatID)] : nullptr;
}

void ExFormat::ChangeBuiltInDateFormat(SInt8 dateOrder, UInt8 shortDateFlags)
{
    static const char* const kAltDateFormats[6] = {"mdy", "dmy", "ymd", "myd", "dym", "ydm"};
    const char* order = kAltDateFormats[(dateOrder >= 0 && dateOrder < 6) ? dateOrder : 0];
    char code[kInternalSlot] = {};
    size_t at = 0;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            code[at++] = '\\';
            code[at++] = '/';
        }
        switch (order[part]) {
        case 'd':
            at += std::strlen(std::strcpy(code + at, (shortDateFlags & 0x20) ? "dd" : "d"));
            break;
        case 'm':
            at += std::strlen(std::strcpy(code + at, (shortDateFlags & 0x40) ? "mm" : "m"));
            break;
        default:
            at += std::strlen(std::strcpy(code + at, (shortDateFlags & 0x80) ? "yyyy" : "yy"));
            break;
        }
    }
    SetInternalFormat(14, code);
    std::strcpy(code + at, " h\\:mm");
    SetInternalFormat(22, code);
}

void ExFormat::AddLeadZeroToInternalTime()
{
    SetInternalFormat(18, "hh\\:mm AM/PM");
    SetInternalFormat(19, "hh\\:mm\\:ss AM/PM");
}

void ExFormat::ResetLocalSettings()
{
    for (size_t id = 0; id < kInternalCount; ++id)
        SetInternalFormat(id, kDefaultInternalFormats[id]);
    CleanUp();
    s1904DateSystem = 0;
    decimalPt = '.';
    thousSep = ',';
    dateSep = '/';
    timeSep = ':';
    abbrLen = 3;
}

bool ExFormat::PrepareSections()
{
    SInt16 length = 0;
    const UniChar* code = PrepareCode(length);
    if (!code)
        return false;
    mSections.Read(code, length);
    for (bool& known : mSectionKnown)
        known = false;
    mSectionsKnown = true;
    return true;
}

void ExFormat::PrepareSection(size_t index)
{
    const ExFormatSections::Section& section = mSections[index];
    CheckFormat(mCode + section.start, section.length, &mSectionInfo[index]);
    mSectionPlan[index].Compile(mCode + section.start, section.length, mSectionInfo[index]);
    mSectionKnown[index] = true;
}

UInt8 ExFormat::CheckColorName(const UniChar* name, SInt16 length)
{
    // Names in any case: other programs write "[RED]" and "[COLOR10]".
    const auto matchesFolded = [&](SInt16 at, const char* word) {
        for (SInt16 k = 0; word[k]; ++k) {
            const UniChar c = at + k < length ? name[at + k] : 0;
            if (UniChar(c >= 'A' && c <= 'Z' ? c + 32 : c) != UniChar(word[k]))
                return false;
        }
        return true;
    };
    static const char* const kColors[8] = {"black", "white", "red", "green", "blue", "yellow", "magenta", "cyan"};
    for (UInt8 index = 0; index < 8; ++index) {
        if (SInt16(std::strlen(kColors[index])) == length && matchesFolded(0, kColors[index]))
            return index;
    }
    // [Color n], n from 1 to 56: the palette's entry n + 7.
    if (!matchesFolded(0, "color"))
        return kSVFormatNoColor;
    SInt16 i = 5;
    while (i < length && name[i] == ' ')
        ++i;
    if (i == length || length - i > 2)
        return kSVFormatNoColor;
    UInt8 number = 0;
    for (; i < length; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return kSVFormatNoColor;
        number = UInt8(number * 10 + (name[i] - '0'));
    }
    if (number < 1 || number > kSVFormatPaletteColors)
        return kSVFormatNoColor;
    return UInt8(kSVFormatFirstPaletteColor + number - 1);
}

SInt16 ExFormat::FindIntegerDigitsCount(const UniChar* text, SInt16 length, SInt16& signLength)
{
    signLength = (length > 0 && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    SInt16 count = 0;
    for (SInt16 i = signLength; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        ++count;
    return count;
}

void ExFormat::CheckFormat(const UniChar* s, SInt16 length, SVFormatInfo* info)
{
    *info = SVFormatInfo{0, 0, kSVFormatNoColor, 0, 0, 0, 0};
    if (length <= 0)
        return;
    using Kind = ExFormatTokenKind;

    enum class Part { integer, decimal, exponent, fraction, none };
    Part part = Part::integer;
    UInt8 runLength = 0;
    UInt8 runBeforeFill = 0; // the open run's placeholders before its last fill
    UInt8 runBeforeSkip = 0; // and before its last skip
    UInt8 runBeforeBar = 0;
    bool runOpen = true;
    int groupedAfter = -1; // the integer placeholders before the first comma that separates thousands
    bool pendingM = false;
    bool lastTimeToken = false; // the last time token was h or s
    bool japanese = false; // a Japanese locale: 'g' and 'e' are the era and its year
    UInt32 flags = 0; // the record is packed: work on a copy
    SInt16 lastPlaceholder = -1; // where the section's last digit placeholder starts, found when a comma asks
    ExFormatTokens tokens(s, length);
    const auto unitAfter = [&](const ExFormatToken& token) -> UniChar {
        return token.end < tokens.Length() ? s[token.end] : 0;
    };
    const auto noKindYet = [&] { return (flags & 0xFF) == 0; };
    // A fraction's bar, as the '/' of AM/PM and A/P before any date has always been read.
    const auto bar = [&] {
        if (!(flags & kSVFormatDate)) {
            flags |= kSVFormatFraction;
            flags &= ~kSVFormatInteger;
            part = Part::fraction;
            runBeforeBar = runLength;
            // A fill or a skip ends no run, but where the run before the bar holds every placeholder
            // there would be no whole number: its last skip separates it, else its last fill
            // ('#_)?/?', '0,000_)?*x?/?', '#*-?/?').
            const UInt8 gap = runBeforeSkip > 0 ? runBeforeSkip : runBeforeFill;
            if (gap > 0 && runLength == info->integerDigits)
                runBeforeBar = UInt8(runLength - gap);
        }
    };

    ExFormatToken previous; // a literal of no character before the first token
    ExFormatToken placedBefore;
    for (ExFormatToken t; tokens.NextInSection(t);
         previous = t.IsPassedOver() ? previous : t, placedBefore = t.IsRoom() ? placedBefore : t) {
        bool closesRun = true;
        switch (t.kind) {
        case Kind::semicolon:
            break;
        case Kind::escaped:
            if (t.c != ' ' && t.c != '/' && t.c != ':' && t.c != ',')
                flags |= kSVFormatLiteral;
            break;
        case Kind::fill:
        case Kind::skip:
            if (t.Is(Kind::fill) && t.c != ' ')
                flags |= kSVFormatLiteral;
            // Neither ends a run of placeholders: a numerator or a denominator reads as one number
            // through them ('# ?_)?/??' has a numerator of two places).
            if (part == Part::integer && runOpen)
                (t.Is(Kind::skip) ? runBeforeSkip : runBeforeFill) = runLength;
            closesRun = false;
            break;
        case Kind::quoted:
        case Kind::condition:
        case Kind::bracket:
            flags |= kSVFormatLiteral;
            break;
        case Kind::locale:
            flags |= kSVFormatLiteral;
            japanese = japanese || ExFormatRender::IsJapaneseLocale(t, s);
            break;
        case Kind::color:
            flags |= kSVFormatLiteral | kSVFormatColor;
            info->colorIndex = t.color;
            break;
        case Kind::elapsed:
            flags |= kSVFormatLiteral | kSVFormatTime | kSVFormatElapsedOrSubsecond;
            lastTimeToken = t.c != 'm';
            break;
        case Kind::placeholder:
            switch (part) {
            case Part::integer:
                info->integerDigits = Saturated(info->integerDigits);
                if (!runOpen)
                    runBeforeFill = runBeforeSkip = 0;
                runLength = runOpen ? Saturated(runLength) : 1;
                break;
            case Part::decimal:
                info->decimals = Saturated(info->decimals);
                break;
            case Part::exponent:
                info->exponentDigits = Saturated(info->exponentDigits);
                break;
            case Part::fraction:
                if (!(flags & kSVFormatFixedDenominator) && !(unitAfter(t) >= '1' && unitAfter(t) <= '9'))
                    info->scalingCount = Saturated(info->scalingCount);
                break;
            case Part::none:
                break;
            }
            if (noKindYet())
                flags |= kSVFormatInteger;
            pendingM = false;
            closesRun = false;
            if (part == Part::integer)
                runOpen = true;
            break;
        case Kind::point:
            if (flags & kSVFormatTime) {
                flags |= kSVFormatElapsedOrSubsecond;
            } else if (pendingM) {
                if (ExFormatRender::StartsSecondFraction(tokens))
                    flags |= kSVFormatTime | kSVFormatElapsedOrSubsecond;
            } else {
                flags |= kSVFormatFixed;
                flags &= ~kSVFormatInteger;
            }
            part = Part::decimal;
            pendingM = false;
            break;
        case Kind::comma: {
            // Its meaning comes from the tokens beside it: between two digit placeholders ('0', '#' or
            // '?'), fills and skips passed over, it separates thousands; a run of commas after the
            // digits, with none of them following, scales the number by a thousand each. A literal is
            // never a digit placeholder ('0,"0"' scales).
            closesRun = false;
            if (ExFormatRender::CommaGroups(placedBefore, tokens)) {
                if (part == Part::integer) {
                    flags |= kSVFormatThousands;
                    if (groupedAfter < 0)
                        groupedAfter = info->integerDigits;
                }
                break;
            }
            // Scaling commas follow the last placeholder directly: after a skip one shows as it stands.
            if (!previous.Is(Kind::placeholder))
                break;
            if (lastPlaceholder < 0) {
                lastPlaceholder = t.start;
                ExFormatTokens ahead = tokens;
                for (ExFormatToken rest; ahead.NextInSection(rest);) {
                    if (rest.Is(Kind::placeholder))
                        lastPlaceholder = rest.start;
                }
            }
            if (lastPlaceholder > t.start) {
                info->scalingCount = 0; // the commas were inside the number
                break;
            }
            for (SInt16 j = t.start; j < tokens.Length() && s[j] == ','; ++j)
                info->scalingCount = Saturated(info->scalingCount);
            break;
        }
        case Kind::textMark:
            flags |= kSVFormatTextPlaceholder | kSVFormatLiteral;
            break;
        case Kind::percent:
            flags |= kSVFormatPercent;
            break;
        case Kind::exponent:
            flags |= kSVFormatScientific;
            flags &= ~(kSVFormatInteger | kSVFormatFixed);
            part = Part::exponent;
            break;
        case Kind::slash:
            bar();
            break;
        case Kind::general:
            flags |= kSVFormatGeneral;
            break;
        case Kind::amPm:
        case Kind::amPmLetter:
            // Times of their own, before any hour too.
            flags |= kSVFormatTime | kSVFormatAmPm;
            bar();
            lastTimeToken = false;
            break;
        case Kind::dateTime:
            closesRun = false;
            switch (t.c) {
            case 'd':
            case 'y':
                flags |= kSVFormatDate;
                lastTimeToken = false;
                break;
            case 'h':
            case 's':
                flags |= kSVFormatTime;
                lastTimeToken = true;
                break;
            case 'm':
                if (t.count >= 3)
                    flags |= kSVFormatDate;
                else if (lastTimeToken)
                    flags |= kSVFormatTime;
                else
                    pendingM = true;
                lastTimeToken = false;
                break;
            case 'g': // the era
                flags |= japanese ? kSVFormatDate : kSVFormatLiteral;
                lastTimeToken = false;
                closesRun = !japanese;
                break;
            default: // 'e': the year of the era
                if (japanese) {
                    flags |= kSVFormatDate;
                    lastTimeToken = false;
                } else {
                    flags |= kSVFormatLiteral;
                }
                break;
            }
            break;
        case Kind::literal:
            switch (t.c) {
            case '$':
                flags |= kSVFormatCurrency;
                break;
            case '(':
            case ')':
                flags |= kSVFormatParentheses;
                break;
            case ' ':
            case 'G':
                break;
            case 'A':
            case 'a':
            case 'P':
            case 'p':
                // After a time a lone marker letter still asks for the hours of a 12-hour clock.
                flags |= (flags & kSVFormatTime) ? kSVFormatTime | kSVFormatAmPm : kSVFormatLiteral;
                lastTimeToken = false;
                closesRun = false;
                break;
            case 'E':
                flags |= kSVFormatLiteral;
                closesRun = false;
                break;
            case '+':
                if (!(flags & kSVFormatScientific))
                    flags |= kSVFormatLiteral;
                break;
            default:
                if (t.c >= '1' && t.c <= '9') {
                    closesRun = false;
                    if (part == Part::fraction && previous.Is(Kind::slash)) {
                        flags |= kSVFormatFixedDenominator;
                        UInt32 denominator = 0;
                        SInt16 j = t.start;
                        for (; j < tokens.Length() && s[j] >= '0' && s[j] <= '9'; ++j)
                            denominator = std::min<UInt32>(denominator * 10 + (s[j] - '0'), 0xFFFFFF);
                        SVSetFixedDenominator(*info, denominator);
                        part = Part::none;
                        tokens.SkipTo(j);
                        break;
                    }
                }
                flags |= kSVFormatLiteral;
                break;
            }
            break;
        }
        if (closesRun)
            runOpen = false;
    }

    if (noKindYet() && !(flags & kSVFormatTextPlaceholder)) {
        flags |= pendingM ? kSVFormatDate : kSVFormatLiteral;
    } else if (flags & kSVFormatFraction) {
        info->numeratorDigits = runBeforeBar;
        info->integerDigits = UInt8(info->integerDigits - runBeforeBar);
        // Only the whole number is grouped ('#,##0 ?/?'), not a numerator.
        if (groupedAfter < 0 || groupedAfter >= info->integerDigits)
            flags &= ~kSVFormatThousands;
    }
    // A date or time shows its commas as they stand: one after the decimals of the seconds
    // ("hh:mm:ss.00,") scales nothing. (A fixed denominator fills the count's byte.)
    if (SVFormatIsDate(flags) && !(flags & kSVFormatFixedDenominator))
        info->scalingCount = 0;
    info->flags = flags;
}
