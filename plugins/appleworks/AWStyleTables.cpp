#include "plugins/appleworks/AWStyleTables.h"

#include "framework/core/LException.h"
#include "plugins/appleworks/AWTimeValues.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWTab.h"
#include "plugins/common/ExDurationCount.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatTokens.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

using namespace CWOffsets;

namespace {

constexpr ResType kPaletteType = 'pltt';
constexpr SInt16 kPaletteID = 500;
constexpr size_t kPaletteNextFree = 2;
constexpr size_t kUseCount = 10; // in a palette entry
constexpr size_t kFontMapFirst = 16;
constexpr UInt16 kNone = 0xFFFF;
constexpr UInt16 kFourthTable = 42;
constexpr UInt16 kFifthTable = 46;
constexpr size_t kStyleSheetField84 = 84;
constexpr size_t kStyleFifthFormat = 26;

constexpr UInt16 kSixStyleBits[22] = {0x1, 0x2, 0, 0x8, 0x10, 0x20, 0x40, 0x100, 0x200};
constexpr UInt16 kFiveStyleBits[22] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x100, 0x200, 0x4, 0x2000, 0x80,
    0x80, 0, 0x10, 0x10, 0, 0, 0, 0, 0x4, 0};

void PutHead(UInt8* format, size_t size)
{
    std::memset(format, 0, size);
    PutBigU16(format, kNone);
    PutBigU32(format + 2, 1);
}

// The font a Mac names each script's text by: its system font, numbered at the start of the script's
// range as the Font Manager numbers it (Osaka is 16384). The families installed here mean nothing to
// AppleWorks on a Mac, which takes the script from the number; libmwaw takes the page from the name
// (Osaka, " CY" and " CE" families). Every script SVScriptText writes has one: Hebrew goes under
// Raanana, Apple's Hebrew sans serif; no Mac Greek family is known to a reader by name, so Greek goes
// under "Geneva Greek", the script said as Windows says a family's Greek page ("Arial Greek"), a
// suffix LibreOffice drops to find the family it shows.
struct ScriptFont {
    ScriptCode script;
    const char* name;
    bool othersReadAsRoman; // LibreOffice and libmwaw take no page from the name
};
constexpr ScriptFont kScriptFonts[] = {
    {smJapanese, "Osaka", false}, {smTradChinese, "Taipei", true}, {smKorean, "Seoul", true},
    {smArabic, "Geeza", true}, {smHebrew, "Raanana", true}, {smGreek, "Geneva Greek", true},
    {smCyrillic, "Geneva CY", false}, {smThai, "Ayuthaya", true}, {smSimpChinese, "Beijing", true},
    {smCentralEuroRoman, "Geneva CE", false},
};

UInt32 ColorKey(const RGBColor& color)
{
    return UInt32(color.red >> 8) << 16 | UInt32(color.green >> 8) << 8 | UInt32(color.blue >> 8);
}

// The code's units, when the host gave it as UTF-16.
std::u16string_view CodeOf(const SVFCellAltData& number)
{
    if (!number.formatText || number.formatEncoding != kSVFirstUnicodeEncoding)
        return {};
    const auto* units = static_cast<const char16_t*>(number.formatText);
    return {units, std::min<size_t>(number.formatLength / 2, size_t(kExMaxCodeLength))};
}

// The section of code that shows value, as the number-format engine chooses it; empty where the
// number shows as General.
std::u16string_view SectionOf(std::u16string_view code, double value)
{
    ExFormatSections sections;
    sections.Read(reinterpret_cast<const UniChar*>(code.data()), SInt16(code.size()));
    const int index = sections.ForNumber(value);
    if (index < 0)
        return {};
    return code.substr(size_t(sections[size_t(index)].start), size_t(sections[size_t(index)].length));
}

// The section of a date or time code that shows a date or time: the first with letters of them. The host
// counts days from 1904, so a time of a 1900 workbook is negative there and its sign picks no section.
std::u16string_view DateSectionOf(std::u16string_view code)
{
    for (const double pick : {1.0, -1.0, 0.0}) {
        const std::u16string_view section = SectionOf(code, pick);
        SVFormatInfo info {};
        ExFormat::CheckFormat(reinterpret_cast<const UniChar*>(section.data()), SInt16(section.size()), &info);
        if (info.flags & (kSVFormatDate | kSVFormatTime))
            return section;
    }
    return SectionOf(code, 1.0);
}

double ValueOf(const SVFCellAltData& number)
{
    switch (number.kind) {
    case kSVValueInteger: return number.value.integer;
    case kSVValueShortInteger: return number.value.shortInteger;
    default: return number.value.number;
    }
}

// The AppleWorks date nearest a date format, as far as its flags tell.
UInt8 NearestDate(UInt32 flags)
{
    const UInt32 numeric = kSVFormatWroteDayNumber | kSVFormatWroteMonthNumber | kSVFormatWroteShortYear;
    if ((flags & numeric) == numeric)
        return 5;
    if (flags & kSVFormatWroteShortMonthName)
        return (flags & kSVFormatWroteShortDayName) ? 8 : 6;
    if (flags & kSVFormatWroteMonthName)
        return (flags & kSVFormatWroteDayName) ? 9 : 7;
    // Numbers in another order or with other parts ("yyyy-mm-dd", "mm/yy"): the short date.
    return 5;
}

// Whether a number under a date or time format shows a time without a date. A cell typed as a date gets
// the date flag whatever its format shows (SVFormatAsDate): the section's own letters tell, or without
// its code the parts of a date it showed.
bool ShowsTimeAlone(UInt32 flags, std::u16string_view section)
{
    if (section.empty()) {
        constexpr UInt32 kWroteDateParts = kSVFormatWroteDayNumber | kSVFormatWroteShortDayName
            | kSVFormatWroteDayName | kSVFormatWroteMonthNumber | kSVFormatWroteShortMonthName
            | kSVFormatWroteMonthName | kSVFormatWroteShortYear | kSVFormatWroteYear;
        return (flags & kSVFormatTime) && !(flags & kWroteDateParts);
    }
    SVFormatInfo info {};
    ExFormat::CheckFormat(reinterpret_cast<const UniChar*>(section.data()), SInt16(section.size()), &info);
    return (info.flags & kSVFormatTime) && !(info.flags & kSVFormatDate);
}

// A number under a time format without a date part: AppleWorks's times show its time of day with AM or
// PM (the only times libmwaw, and LibreOffice through it, show as times), from 1904 on as the moment,
// before it as its own count (AWTimeValues::WrittenTime); an elapsed time of a day or
// more, or less than none, never shows as a time of day: it keeps its days, under General. The days
// are those of the value in its own workbook's count, never read from the text it shows (which tells
// only day 59 from day 60 of a 1900 workbook, one count to the host).
void ResolveTime(const SVFCellAltData& number, std::u16string_view code, std::u16string_view section,
                 std::u16string_view shown, AWNumber& out)
{
    const UInt32 flags = number.formatFlags;
    // Without its code a time with the flag and no decimals of a second counts elapsed hours.
    const UInt32 unitsPerDay = !section.empty() ? AWTimeValues::ElapsedUnitsPerDay(section)
        : (flags & kSVFormatElapsedOrSubsecond) && number.decimals == 0 ? 24 : 0;
    // A count of elapsed seconds ("[s]") writes no seconds field, yet shows them.
    const bool seconds = (flags & kSVFormatWroteSeconds) || unitsPerDay == 86400;
    const double value = out.value;
    const double own = AWTimeValues::OwnDays(value, flags & kSVFormatCounts1904, code, shown);
    if (unitsPerDay > 0) {
        out.value = own;
        out.format = own >= 0 && own < 1 ? (seconds ? 15 : 14) : 0;
    } else if (own < 0) {
        // No time of day shows below none: the number keeps its own value, under General.
        out.value = own;
        out.format = 0;
    } else {
        out.value = AWTimeValues::WrittenTime(value, own);
        out.format = seconds ? 15 : 14;
        // A day of its own before 1904 (a time alone is day 0 of either count).
        out.hiddenDayMoved = value < 0 && own >= 1;
    }
    out.valueChanged = out.value != value;
}

// A number under a date format: the moment, under the nearest date format AppleWorks has. Below none
// a 1900 workbook shows no date but '#'s, and the moment would fall before 1900, which libmwaw and
// LibreOffice through it show as another day at midnight: the number keeps its own value, under General.
void ResolveDate(const SVFCellAltData& number, std::u16string_view code, std::u16string_view shown, AWNumber& out)
{
    const UInt32 flags = number.formatFlags;
    const bool counts1904 = flags & kSVFormatCounts1904;
    const double own = AWTimeValues::OwnDays(out.value, counts1904, code, shown);
    if (!counts1904 && own < 0) {
        out.value = own;
        out.format = 0;
        out.valueChanged = true;
        return;
    }
    out.format = NearestDate(flags);
    out.falseLeapDay = !counts1904 && ExShowsFalseLeapDay1900(out.value, code, shown);
}

} // namespace

size_t AWStyleTables::KeyHash::operator()(const Key& key) const
{
    UInt64 hash = 1469598103934665603ull;
    for (UInt8 byte : key.bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return size_t(hash);
}

AWStyleTables::AWStyleTables(CWDocument& document)
    : mDocument(document), mLayout(document.Layout()), mSheet(document.StyleSheet())
{
    if (!mSheet)
        Throw_(err_NilPointer);
    Handle fonts = document.SlotBlock(mSheet, kFontMap);
    if (!fonts)
        Throw_(err_NilPointer);
    const UInt16 fontCount = CWTab::Count(fonts);
    for (UInt16 i = 0; i < fontCount; ++i)
        mFontMapIndex.emplace(CWBytes::S16(fonts, kFontMapFirst + size_t(kFontMapEntrySize) * i), i);

    if (mLayout.IsSix()) {
        const UInt16 styles = CWTab::Count(mSheet);
        for (UInt16 i = 0; i < styles; ++i)
            CWBytes::Put16(mSheet, mLayout.StyleOffset(i) + kStyleFifthFormat, kNone);
        CWBytes::Put16(mSheet, kStyleSheetField84, kNone);
    }

    Handle resource = GetResource(kPaletteType, kPaletteID);
    if (!resource)
        Throw_(err_NilPointer);
    Handle copy = resource;
    if (HandToHand(&copy) != noErr)
        Throw_(err_NilPointer);
    mPalette = copy;
    if (CWBytes::U16(mPalette, 0) < kPaletteSize || !CWBytes::Holds(mPalette, PaletteEntry(kPaletteSize - 1), 16))
        Throw_(err_NilPointer);
    for (SInt32 i = kPaletteSize - 1; i >= 0; --i) {
        const size_t entry = PaletteEntry(UInt16(i));
        CWBytes::Put32(mPalette, entry + kUseCount, 0);
        const RGBColor color{CWBytes::U16(mPalette, entry), CWBytes::U16(mPalette, entry + 2),
            CWBytes::U16(mPalette, entry + 4)};
        mColorIndex.emplace(ColorKey(color), UInt8(i));
    }
    CWBytes::Put32(mPalette, PaletteEntry(0) + kUseCount, 1);
    CWBytes::Put32(mPalette, PaletteEntry(1) + kUseCount, 1);
    mNextFree = 2;
    CWBytes::Put16(mPalette, kPaletteNextFree, mNextFree);
}

AWStyleTables::~AWStyleTables()
{
    DisposeHandle(mPalette);
}

// ---------------------------------------------------------------- fonts and colours

SInt16 AWStyleTables::FontMapEntry(SInt16 fontNumber, Str255 name)
{
    name[0] = 0;
    const ScriptCode script = FontToScript(fontNumber);
    for (const ScriptFont& font : kScriptFonts) {
        if (font.script == script) {
            name[0] = UInt8(std::strlen(font.name));
            std::memcpy(name + 1, font.name, name[0]);
            return SInt16(0x3E00 + 0x200 * script);
        }
    }
    GetFontName(fontNumber, name);
    // A number no installed family has keeps the document readable under the application font's name.
    if (name[0] == 0)
        GetFontName(1, name);
    // A symbol font goes under its own spelling, in whatever capitals the workbook named it: readers
    // of the format (libmwaw) know symbol fonts by their exact names and read other fonts' bytes as
    // Mac Roman letters.
    if (const grix::fonts::SymbolFont* symbol
        = grix::fonts::FindSymbolFont({reinterpret_cast<const char*>(name + 1), name[0]})) {
        name[0] = UInt8(symbol->name.size());
        std::memcpy(name + 1, symbol->name.data(), name[0]);
    }
    name[0] = std::min<UInt8>(name[0], 63);
    return fontNumber;
}

bool AWStyleTables::OthersReadAsRoman(ScriptCode script)
{
    const auto font = std::find_if(std::begin(kScriptFonts), std::end(kScriptFonts),
        [script](const ScriptFont& font) { return font.script == script; });
    return font != std::end(kScriptFonts) && font->othersReadAsRoman;
}

std::string AWStyleTables::WrittenFontName(SInt16 fontNumber)
{
    Str255 name;
    FontMapEntry(fontNumber, name);
    return grix::text::MacRomanToUTF8(name + 1, name[0]);
}

UInt16 AWStyleTables::AddFont(SInt16 fontNumber)
{
    Str255 name;
    fontNumber = FontMapEntry(fontNumber, name);
    if (auto found = mFontMapIndex.find(fontNumber); found != mFontMapIndex.end())
        return found->second;
    UInt8 element[kFontMapEntrySize] = {};
    PutBigU16(element, UInt16(fontNumber));
    PutBigU16(element + 2, 2);
    element[4] = name[0];
    std::memcpy(element + 5, name + 1, element[4]);
    UInt16 index = kNone;
    if (!CWTab::InsertTab(mDocument.SlotBlock(mSheet, kFontMap), element, index))
        Throw_(err_NilPointer);
    mFontMapIndex.emplace(fontNumber, index);
    return index;
}

void AWStyleTables::CountUse(UInt8 index)
{
    const size_t entry = PaletteEntry(index);
    CWBytes::Put32(mPalette, entry + kUseCount, CWBytes::U32(mPalette, entry + kUseCount) + 1);
    while (mNextFree < kPaletteSize && CWBytes::U32(mPalette, PaletteEntry(mNextFree) + kUseCount) != 0)
        ++mNextFree;
}

UInt8 AWStyleTables::AddColor(const RGBColor& color, bool& moved)
{
    const UInt32 key = ColorKey(color);
    for (auto [it, end] = mColorIndex.equal_range(key); it != end; ++it) {
        const size_t entry = PaletteEntry(it->second);
        if (CWBytes::U16(mPalette, entry) == color.red && CWBytes::U16(mPalette, entry + 2) == color.green
            && CWBytes::U16(mPalette, entry + 4) == color.blue) {
            CountUse(it->second);
            return it->second;
        }
    }
    mPaletteChanged = true;
    if (mNextFree < kPaletteSize) {
        const UInt8 slot = UInt8(mNextFree);
        const size_t entry = PaletteEntry(slot);
        CWBytes::Put16(mPalette, entry, color.red);
        CWBytes::Put16(mPalette, entry + 2, color.green);
        CWBytes::Put16(mPalette, entry + 4, color.blue);
        CWBytes::Put32(mPalette, entry + kUseCount, 0);
        mColorIndex.emplace(key, slot);
        CountUse(slot);
        return slot;
    }
    // A full palette: the nearest colour it holds, not an arbitrary one.
    moved = true;
    UInt8 best = 1;
    double bestDistance = HUGE_VAL;
    for (UInt16 i = 0; i < kPaletteSize; ++i) {
        const size_t entry = PaletteEntry(i);
        const double dr = double(CWBytes::U16(mPalette, entry)) - color.red;
        const double dg = double(CWBytes::U16(mPalette, entry + 2)) - color.green;
        const double db = double(CWBytes::U16(mPalette, entry + 4)) - color.blue;
        const double distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = UInt8(i);
        }
    }
    return best;
}

void AWStyleTables::FinishPalette()
{
    if (!mPalette)
        return;
    CWBytes::Put16(mPalette, kPaletteNextFree, 0);
    for (UInt16 i = 0; i < kPaletteSize; ++i)
        CWBytes::Put32(mPalette, PaletteEntry(i) + kUseCount, 0);
    if (mPaletteChanged) {
        Handle more = mDocument.MoreDocInfo();
        mDocument.DisposeSlot(more, kPalette);
        mDocument.SetSlot(more, kPalette, mPalette);
        mPalette = nullptr;
    }
}

// ---------------------------------------------------------------- hashes

SInt32 AWStyleTables::GetHashValue(const UInt8* bytes, size_t count)
{
    UInt32 sum = 0;
    const size_t words = count & ~size_t(3);
    for (size_t i = 0; i < words; i += 4)
        sum += GetBigU32(bytes + i);
    int shift = 0;
    for (size_t i = words; i < count; ++i, shift += 8)
        sum += UInt32(bytes[i]) << shift;
    return SInt32(sum);
}

size_t AWStyleTables::FindHash(Handle hashTable, SInt32 hash)
{
    if (!hashTable)
        Throw_(err_NilPointer);
    const SInt32 count = CWTab::Count(hashTable);
    SInt32 low = 0, high = count - 1, middle = 0;
    while (high >= low) {
        middle = (low + high) / 2;
        const SInt32 key = CWBytes::S32(hashTable, CWTab::ElementOffset(hashTable, UInt32(middle)));
        if (key == hash)
            break;
        if (key < hash)
            low = middle + 1;
        else
            high = middle - 1;
    }
    UInt16 position = 0;
    if (count > 0) {
        const SInt32 key = CWBytes::S32(hashTable, CWTab::ElementOffset(hashTable, UInt32(middle)));
        if (key == hash)
            return CWTab::ElementOffset(hashTable, UInt32(middle));
        position = UInt16(middle + (key < hash ? 1 : 0));
    }
    UInt8 bucket[6];
    PutBigU32(bucket, UInt32(hash));
    PutBigU16(bucket + 4, kNone);
    if (!CWTab::InsertTab(hashTable, bucket, position))
        Throw_(err_NilPointer);
    return CWTab::ElementOffset(hashTable, position);
}

UInt16 AWStyleTables::AddFormatAndUpdateHashTable(UInt16 tableSlot, const UInt8* format, size_t size)
{
    Handle table = mDocument.SlotBlock(mSheet, tableSlot);
    if (!table || CWTab::ElementSize(table) != size)
        Throw_(err_NilPointer);
    Handle hashTable = mDocument.SlotBlock(table, kFormatHash);
    const size_t bucket = FindHash(hashTable, GetHashValue(format + 6, size - 6));
    const UInt16 first = CWBytes::U16(hashTable, bucket + 4);
    const UInt16 count = CWTab::Count(table);
    // The chain holds only formats of this hash; a damaged one ends after count steps.
    UInt16 index = first;
    for (UInt32 steps = 0; index != kNone && index < count && steps <= count; ++steps) {
        const size_t element = CWTab::ElementOffset(table, index);
        if (std::memcmp(CWBytes::At(table, element + 6, size - 6), format + 6, size - 6) == 0) {
            CWBytes::Put32(table, element + 2, CWBytes::U32(table, element + 2) + 1);
            return index;
        }
        index = CWBytes::U16(table, element);
    }
    index = kNone;
    if (!CWTab::InsertTab(table, format, index))
        Throw_(err_NilPointer);
    CWBytes::Put16(table, CWTab::ElementOffset(table, index), first);
    CWBytes::Put16(hashTable, bucket + 4, index);
    return index;
}

SInt32 AWStyleTables::GetStyleHash(const UInt8* style) const
{
    struct Reference {
        size_t field;
        UInt16 table;
    };
    const Reference references[] = {{18, kCharFormats}, {20, kCellFormats}, {22, kGraphicFormats},
        {24, kFourthTable}, {26, kFifthTable}};
    const size_t used = mLayout.IsSix() ? 5 : 4;
    UInt32 sum = 0;
    for (size_t i = 0; i < used; ++i) {
        const UInt16 index = GetBigU16(style + references[i].field);
        Handle table = mDocument.SlotBlock(mSheet, references[i].table);
        // Only formats that exist count.
        if (index == kNone || !table || index >= CWTab::Count(table))
            continue;
        const size_t size = CWTab::ElementSize(table);
        if (size < 6)
            continue;
        const size_t element = CWTab::ElementOffset(table, index);
        sum += UInt32(GetHashValue(CWBytes::At(table, element + 6, size - 6), size - 6));
    }
    return SInt32(sum);
}

UInt16 AWStyleTables::UpdateStyleSheetTable(UInt16 charIndex, UInt16 cellIndex, UInt16 graphicIndex)
{
    const size_t size = mLayout.styleSize;
    UInt8 style[30] = {};
    PutBigU16(style, kNone);
    PutBigU32(style + 2, 1);
    PutBigU16(style + 6, kNone);
    style[11] = 1;
    PutBigU16(style + 14, kNone);
    PutBigU16(style + 18, charIndex);
    PutBigU16(style + 20, cellIndex);
    PutBigU16(style + 22, graphicIndex);
    if (mLayout.IsSix())
        PutBigU16(style + 28, kNone);
    else
        PutBigU16(style + 26, kNone);

    Handle hashTable = mDocument.SlotBlock(mSheet, kStyleHash);
    const size_t bucket = FindHash(hashTable, GetStyleHash(style));
    const UInt16 first = CWBytes::U16(hashTable, bucket + 4);
    const UInt16 count = CWTab::Count(mSheet);
    UInt16 index = first;
    for (UInt32 steps = 0; index != kNone && index < count && steps <= count; ++steps) {
        const size_t element = mLayout.StyleOffset(index);
        const UInt8* stored = CWBytes::At(mSheet, element, size);
        if ((stored[11] & 1) == (style[11] & 1) && std::memcmp(stored + 12, style + 12, size - 12) == 0) {
            CWBytes::Put32(mSheet, element + 2, CWBytes::U32(mSheet, element + 2) + 1);
            return index;
        }
        index = CWBytes::U16(mSheet, element);
    }
    index = kNone;
    if (CWTab::ElementSize(mSheet) != size || !CWTab::InsertTab(mSheet, style, index))
        Throw_(err_NilPointer);
    const size_t element = mLayout.StyleOffset(index);
    CWBytes::Put16(mSheet, element, first);
    CWBytes::Put16(hashTable, bucket + 4, index);
    UInt8 mapEntry[2];
    PutBigU16(mapEntry, index);
    UInt16 position = kNone;
    if (!CWTab::InsertTab(mDocument.SlotBlock(mSheet, mLayout.styleNumberMap), mapEntry, position))
        Throw_(err_NilPointer);
    CWBytes::Put16(mSheet, element + 8, position);
    return index;
}

// ---------------------------------------------------------------- styles

UInt16 AWStyleTables::BrenlowStyleToCW_WPStyle(CWVersion version, UInt32 face)
{
    const UInt16* table = version == CWVersion::kAppleWorks6 ? kSixStyleBits : kFiveStyleBits;
    UInt16 bits = 0;
    for (int bit = 0; bit < 22; ++bit) {
        if (face & (UInt32(1) << bit))
            bits |= table[bit];
    }
    return bits;
}

UInt16 AWStyleTables::BrenlowLineToAWLine(UInt32 face)
{
    UInt16 line = 0;
    if (face & (0x4 | 0x200 | 0x100000))
        line |= 1;
    else if (face & 0x400)
        line |= 2;
    if (face & 0x800)
        line |= 0x20;
    else if (face & 0x1000)
        line |= 0x40;
    return line;
}

UInt8 AWStyleTables::ResolvedDecimals(const SVFCellAltData& number)
{
    const UInt32 flags = number.formatFlags;
    if (!(flags & kSVFormatFraction) || SVFormatIsDate(flags))
        return number.decimals;
    // The host's record has no room for the denominators: they come from the code's first section.
    SVFormatInfo info {};
    if (const std::u16string_view code = CodeOf(number); !code.empty())
        ExFormat::CheckFormat(reinterpret_cast<const UniChar*>(code.data()), SInt16(code.size()), &info);
    if (!(info.flags & kSVFormatFraction))
        return 2;
    constexpr UInt8 kMost = 6;
    if (info.flags & kSVFormatFixedDenominator) {
        // A denominator of only twos and fives has a decimal that ends (/8 is 0.125); others get a
        // digit more than the denominator has.
        UInt32 rest = SVFixedDenominator(info);
        UInt8 twos = 0, fives = 0, digits = 0;
        for (UInt32 n = rest; n > 0; n /= 10)
            ++digits;
        for (; rest > 0 && rest % 2 == 0; rest /= 2)
            ++twos;
        for (; rest > 0 && rest % 5 == 0; rest /= 5)
            ++fives;
        return std::min<UInt8>(rest == 1 ? std::max(twos, fives) : UInt8(digits + 1), kMost);
    }
    return std::min<UInt8>(UInt8(info.scalingCount + 1), kMost);
}

bool AWStyleTables::ResolveNumber(const SVFCellAltData& number, std::u16string_view shown, AWNumber& out)
{
    if (number.kind != kSVValueNumber && number.kind != kSVValueInteger && number.kind != kSVValueShortInteger)
        return false;
    out = AWNumber {};
    out.value = ValueOf(number);
    const UInt32 flags = number.formatFlags;
    out.thousands = flags & kSVFormatThousands;
    out.parentheses = flags & kSVFormatParentheses;
    // A number stays a number under the nearest form AppleWorks has: a colour shows in the cell's text
    // colour; the export compares what the cell then shows with what it showed.
    const std::u16string_view code = CodeOf(number);
    const std::u16string_view section = SVFormatIsDate(flags) && !code.empty() ? DateSectionOf(code)
                                                                               : std::u16string_view();
    if (SVFormatIsDate(flags) && !ShowsTimeAlone(flags, section)) {
        ResolveDate(number, code, shown, out);
    } else if (SVFormatIsDate(flags)) {
        ResolveTime(number, code, section, shown, out);
    } else if (flags & kSVFormatFraction) {
        out.format = (flags & kSVFormatPercent) ? 2 : 4;
        out.decimals = ResolvedDecimals(number);
    } else if (flags & kSVFormatPercent) {
        out.format = 2;
        out.decimals = number.decimals;
    } else if (flags & kSVFormatGeneral) {
        out.format = 0;
    } else if (flags & kSVFormatScientific) {
        out.format = 3;
        out.decimals = number.decimals;
    } else if (flags & kSVFormatFixed) {
        out.format = 4;
        out.decimals = number.decimals;
    } else if (flags & kSVFormatInteger) {
        out.format = 4;
        out.decimals = 0;
    }
    // Otherwise ('@', a section of text alone) General, which shows the number.
    if (flags & kSVFormatCurrency)
        out.format = 1;
    return true;
}

UInt16 AWStyleTables::AddStyle(const SVFCellStyle& cellStyle, const SVFTextStyle& textStyle, const AWNumber* number,
    AWStyleLoss* loss)
{
    Key key {};
    std::memcpy(key.bytes.data(), &cellStyle, sizeof cellStyle);
    std::memcpy(key.bytes.data() + 58, &textStyle, sizeof textStyle);
    if (number) {
        key.bytes[74] = number->format;
        key.bytes[75] = number->decimals;
        key.bytes[76] = number->thousands;
        key.bytes[77] = number->parentheses;
        key.bytes[78] = 1;
    }
    if (auto made = mMade.find(key); made != mMade.end()) {
        // The same style again: it and its formats count one more use.
        const UInt16 tables[3] = {kCharFormats, kCellFormats, kGraphicFormats};
        for (int i = 0; i < 3; ++i) {
            Handle table = mDocument.SlotBlock(mSheet, tables[i]);
            const size_t element = CWTab::ElementOffset(table, made->second.formats[i]);
            CWBytes::Put32(table, element + 2, CWBytes::U32(table, element + 2) + 1);
        }
        const size_t style = mLayout.StyleOffset(made->second.style);
        CWBytes::Put32(mSheet, style + 2, CWBytes::U32(mSheet, style + 2) + 1);
        if (loss)
            *loss = made->second.loss;
        return made->second.style;
    }

    AWStyleLoss lost {};
    const bool six = mLayout.IsSix();
    UInt8 character[26];
    PutHead(character, mLayout.charFormatSize);
    PutBigU32(character + 6, six ? 0x00FFFFFF : 0x0001FFFF);
    PutBigU16(character + 14, AddFont(textStyle.font));
    PutBigU16(character + 16, BrenlowStyleToCW_WPStyle(mLayout.version, textStyle.face));
    // The host's 0 stands for 12 points; the size byte holds at most 255.
    SInt32 points = textStyle.size <= 0 ? 12 : SInt32(std::lround(textStyle.size / 10.0));
    if (points > 255) {
        points = 255;
        lost.sizeClamped = true;
    }
    character[18] = UInt8(points);
    character[19] = AddColor(textStyle.color, lost.colorMoved);
    if (six)
        PutBigU16(character + 20, BrenlowLineToAWLine(textStyle.face));

    UInt8 cell[kCellFormatSize];
    PutHead(cell, sizeof cell);
    PutBigU16(cell + 6, 0x1FFF);
    cell[11] = 2;
    const UInt8 horizontal = UInt8((cellStyle.alignment & kSVHorizontalMask) >> kSVHorizontalShift);
    cell[12] = horizontal <= kSVAlignRight ? horizontal : 0;
    RGBColor pen{0, 0, 0};
    const struct {
        UInt8 style;
        UInt8 bit;
        const RGBColor* color;
    } borders[4] = {
        {UInt8(cellStyle.leftRightLines >> 4), 1, &cellStyle.leftBorder},
        {UInt8(cellStyle.topBottomLines >> 4), 2, &cellStyle.topBorder},
        {UInt8(cellStyle.leftRightLines & 0xF), 4, &cellStyle.rightBorder},
        {UInt8(cellStyle.topBottomLines & 0xF), 8, &cellStyle.bottomBorder},
    };
    for (const auto& border : borders) {
        if (border.style != 0) {
            cell[13] |= border.bit;
            pen = *border.color;
        }
    }
    cell[16] = (cellStyle.textControl & kSVWrapText) ? 1 : 0;
    if (number) {
        cell[10] = number->format;
        cell[11] = number->decimals;
        cell[14] = number->thousands;
        cell[15] = number->parentheses;
    }

    UInt8 graphic[kGraphicFormatSize];
    PutHead(graphic, sizeof graphic);
    PutBigU16(graphic + 6, 0x1FF);
    PutBigU16(graphic + 10, 0x100);
    graphic[12] = AddColor(pen, lost.colorMoved);
    const bool filled = cellStyle.fillFlags & kSVStyleHasPattern;
    graphic[13] = AddColor(filled ? cellStyle.patternFore : RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, lost.colorMoved);
    PutBigU16(graphic + 14, 2);
    PutBigU16(graphic + 16, filled ? 2 : 1);

    Made made {};
    made.formats[0] = AddFormatAndUpdateHashTable(kCharFormats, character, mLayout.charFormatSize);
    made.formats[1] = AddFormatAndUpdateHashTable(kCellFormats, cell, sizeof cell);
    made.formats[2] = AddFormatAndUpdateHashTable(kGraphicFormats, graphic, sizeof graphic);
    made.style = UpdateStyleSheetTable(made.formats[0], made.formats[1], made.formats[2]);
    made.loss = lost;
    mMade.emplace(key, made);
    if (loss)
        *loss = lost;
    return made.style;
}
