// Styles, fonts and colours made for writing: shared when equal, colours
// placed into the palette, the AppleWorks number format nearest each number's.
#include "plugins/appleworks/AWStyleTables.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWTab.h"

#include "toolbox/files/Files.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace CWOffsets;

namespace {

// A template document of AppleWorks 6 with the bundle's resources current.
class AWStyleTablesTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = std::string(GRIX_AW_RESOURCES_DIR) + "/AppleWorks6.rsrc";
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &mResources), noErr);
        mSaved = CurResFile();
        UseResFile(mResources);
        mDocument.InitWriter();
        mTables = std::make_unique<AWStyleTables>(mDocument);
    }
    void TearDown() override
    {
        mTables.reset();
        UseResFile(mSaved);
        CloseResFile(mResources);
    }
    UInt16 Style(const SVFTextStyle& text, const SVFCellStyle& cell = {}) { return mTables->AddStyle(cell, text, nullptr); }
    Handle Formats(UInt16 slot) { return mDocument.SlotBlock(mDocument.StyleSheet(), slot); }

    CWDocument mDocument{CWVersion::kAppleWorks6};
    std::unique_ptr<AWStyleTables> mTables;
    SInt16 mResources = -1;
    SInt16 mSaved = 0;
};

} // namespace

TEST_F(AWStyleTablesTest, EqualStylesAreSharedAndCounted)
{
    const SVFTextStyle text{20, 120, kSVFaceBold, {0, 0, 0}, 0};
    const UInt16 first = Style(text);
    EXPECT_EQ(Style(text), first);
    const size_t style = mDocument.Layout().StyleOffset(first);
    EXPECT_EQ(CWBytes::U32(mDocument.StyleSheet(), style + 2), 2u);
    EXPECT_NE(Style({20, 120, 0, {0, 0, 0}, 0}), first);
    EXPECT_EQ(CWTab::Count(mDocument.StyleSheet()), 2);
    EXPECT_EQ(CWTab::Count(Formats(kCellFormats)), 1) << "the cell format is shared";
}

// A size above the 255 points a character format holds is 255, and the style says so each time it is
// asked for, made or shared.
TEST_F(AWStyleTablesTest, SizesRoundAndClamp)
{
    const struct {
        SInt16 tenths;
        UInt8 points;
    } cases[] = {{95, 10}, {94, 9}, {0, 12}, {2554, 255}, {2555, 255}, {3000, 255}, {3000, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tenths);
        AWStyleLoss loss;
        const UInt16 style = mTables->AddStyle({}, {3, c.tenths, 0, {0, 0, 0}, 0}, nullptr, &loss);
        const UInt16 format = CWBytes::U16(mDocument.StyleSheet(), mDocument.Layout().StyleOffset(style) + 18);
        Handle chars = Formats(kCharFormats);
        EXPECT_EQ(CWBytes::U8(chars, CWTab::ElementOffset(chars, format) + 18), c.points);
        EXPECT_EQ(loss.sizeClamped, c.tenths >= 2555);
        EXPECT_FALSE(loss.colorMoved);
    }
}

TEST_F(AWStyleTablesTest, ColorsReuseExactEntriesAndFillFreeSlots)
{
    bool moved = false;
    EXPECT_EQ(mTables->AddColor({0xFFFF, 0, 0}, moved), 2) << "red is in the palette";
    // The same high bytes but other low bytes: a colour of its own, in the first
    // entry not in use (green's, which no cell uses yet).
    const UInt8 near = mTables->AddColor({0xFF00, 0, 0}, moved);
    EXPECT_EQ(near, 3);
    EXPECT_EQ(mTables->AddColor({0xFF00, 0, 0}, moved), near);
    EXPECT_FALSE(moved);
    int firstMoved = -1;
    for (int i = 0; i < 300 && firstMoved < 0; ++i) {
        mTables->AddColor({UInt16(i * 131), UInt16(0x1234 + i), 0x4321}, moved);
        if (moved)
            firstMoved = i;
    }
    EXPECT_EQ(firstMoved, 252) << "the 255th new colour finds the palette full";
    // A full palette answers the nearest colour it holds, not entry 1.
    moved = false;
    EXPECT_EQ(mTables->AddColor({0xFFFF, 0xFFFF, 0xFFFE}, moved), 0);
    EXPECT_TRUE(moved);
    // A style of such a colour says so, made or shared.
    for (int i = 0; i < 2; ++i) {
        AWStyleLoss loss;
        mTables->AddStyle({}, {3, 90, 0, {0x1111, 0x2222, 0x3333}, 0}, nullptr, &loss);
        EXPECT_TRUE(loss.colorMoved) << i;
    }
}

TEST_F(AWStyleTablesTest, FaceBitsBecomeStyleBitsAndLines)
{
    EXPECT_EQ(AWStyleTables::BrenlowStyleToCW_WPStyle(CWVersion::kAppleWorks6, kSVFaceUnderline), 0);
    EXPECT_EQ(AWStyleTables::BrenlowLineToAWLine(kSVFaceUnderline), 1);
    EXPECT_EQ(AWStyleTables::BrenlowStyleToCW_WPStyle(CWVersion::kAppleWorks5, kSVFaceUnderline), 0x4);
    EXPECT_EQ(AWStyleTables::BrenlowLineToAWLine(kSVFaceStrikeout | kSVFaceDoubleStrikeout), 0x20);
    EXPECT_EQ(AWStyleTables::BrenlowLineToAWLine(kSVFaceDoubleUnderline), 2);
}

// Text of another script goes under the Mac font of that script, numbered at the start of the script's
// range as a Mac numbers it (Osaka is 16384, the number libmwaw knows it by; libmwaw reads Mac Cyrillic
// from families named " CY"): AppleWorks and libmwaw know the script from it, Grix's reader from the
// number. Every script with a Mac page has one, whichever family of it is installed here; families of
// one script share the element; Roman families keep their own.
TEST_F(AWStyleTablesTest, FontsOfOtherScriptsGoUnderTheirMacFont)
{
    Handle map = mDocument.SlotBlock(mDocument.StyleSheet(), kFontMap);
    auto element = [&](UInt16 index) {
        const size_t at = CWTab::ElementOffset(map, index);
        const UInt8* name = CWBytes::At(map, at + 4, 64);
        return std::make_pair(CWBytes::U16(map, at), std::string(name + 1, name + 1 + name[0]));
    };
    const struct {
        ScriptCode script;
        UInt16 number;
        const char* name;
    } fonts[] = {
        {smJapanese, 16384, "Osaka"}, {smTradChinese, 0x4200, "Taipei"}, {smKorean, 0x4400, "Seoul"},
        {smArabic, 0x4600, "Geeza"}, {smHebrew, 0x4800, "Raanana"}, {smGreek, 0x4A00, "Geneva Greek"},
        {smCyrillic, 0x4C00, "Geneva CY"}, {smThai, 0x6800, "Ayuthaya"}, {smSimpChinese, 0x7000, "Beijing"},
        {smCentralEuroRoman, 0x7800, "Geneva CE"},
    };
    const UInt16 before = CWTab::Count(map);
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.name);
        const SInt16 first = SInt16(0x3E00 + 0x200 * font.script);
        const UInt16 index = mTables->AddFont(SInt16(first + 0x2A));
        EXPECT_EQ(element(index), std::make_pair(font.number, std::string(font.name)));
        EXPECT_EQ(mTables->AddFont(SInt16(first + 0x1FF)), index) << "another family of the script";
        EXPECT_EQ(mTables->AddFont(first), index) << "the Mac font itself";
    }
    EXPECT_EQ(CWTab::Count(map), before + std::size(fonts));
    // A family the catalog gave a Greek number (a Latin family that shows Greek) is named as a Mac does.
    if (const SInt16 greek = SInt16(GetScriptVariable(smGreek, smScriptAppFond)); greek != 0)
        EXPECT_EQ(element(mTables->AddFont(greek)), std::make_pair(UInt16(0x4A00), std::string("Geneva Greek")));
    constexpr SInt16 kTimes = 20;
    EXPECT_EQ(element(mTables->AddFont(kTimes)).first, UInt16(kTimes)) << "a Roman family keeps its own";
}

// Every number keeps a number format: the one AppleWorks has, or the nearest one it has, read from the
// flags and, where the host gives it, the code (whether it shows the same is for the export to see).
TEST(AWStyleTables, NumbersGetTheNearestFormatAppleWorksHas)
{
    constexpr UInt32 kDayMonthYear = kSVFormatDate | kSVFormatWroteDayNumber | kSVFormatWroteMonthNumber;
    constexpr UInt32 kShortDate = kDayMonthYear | kSVFormatWroteShortYear;
    constexpr UInt32 kLongDate = kSVFormatDate | kSVFormatWroteMonthName | kSVFormatWroteDayNumber | kSVFormatWroteYear;
    constexpr UInt32 kHourMinute = kSVFormatTime | kSVFormatWroteHour | kSVFormatWroteMinutes;
    struct Case {
        const char16_t* code; // none: the flags alone
        UInt32 flags;
        UInt8 decimals;
        UInt8 format;
        UInt8 decimalsOut;
    } const cases[] = {
        {nullptr, kSVFormatGeneral, 0, 0, 2},
        {nullptr, kSVFormatFixed, 3, 4, 3},
        {nullptr, kSVFormatInteger, 0, 4, 0},
        {nullptr, kSVFormatPercent | kSVFormatFixed, 1, 2, 1},
        {nullptr, kSVFormatCurrency | kSVFormatPercent, 2, 1, 2},
        {nullptr, kSVFormatScientific, 2, 3, 2},
        {nullptr, kShortDate, 0, 5, 2},
        {nullptr, kLongDate | kSVFormatWroteDayName, 0, 9, 2},
        {nullptr, kSVFormatDate | kSVFormatGeneral, 0, 0, 2}, // "ddGeneral" shows the number
        {nullptr, kHourMinute | kSVFormatAmPm, 0, 14, 2},
        {nullptr, kHourMinute | kSVFormatAmPm | kSVFormatWroteSeconds, 0, 15, 2},
        // A colour shows in the cell's text colour; literal text is left out.
        {nullptr, kSVFormatFixed | kSVFormatColor, 2, 4, 2},
        {nullptr, kSVFormatFixed | kSVFormatColor | kSVFormatLiteral, 2, 4, 2},
        {nullptr, kSVFormatInteger | kSVFormatThousands | kSVFormatCurrency | kSVFormatLiteral, 0, 1, 0},
        {nullptr, kSVFormatTextPlaceholder | kSVFormatLiteral, 0, 0, 2}, // '@' shows General
        {nullptr, kSVFormatLiteral | kSVFormatColor, 0, 0, 2},           // '[Red]"none"'
        {nullptr, kLongDate | kSVFormatLiteral, 0, 7, 2},
        // What AppleWorks has no format for: the nearest it has.
        {nullptr, kSVFormatFraction, 2, 4, 2},           // without its code: two decimals
        {nullptr, kSVFormatFraction | kSVFormatPercent, 2, 2, 2},
        {nullptr, kShortDate | kHourMinute, 0, 5, 2},     // "m/d/yy h:mm"
        {nullptr, kDayMonthYear | kSVFormatWroteYear, 0, 5, 2}, // "yyyy-mm-dd"
        {nullptr, kSVFormatDate | kSVFormatWroteShortMonthName | kSVFormatWroteShortYear, 0, 6, 2},
        {nullptr, kSVFormatDate | kSVFormatWroteMonthName | kSVFormatWroteYear, 0, 7, 2},
        {nullptr, kSVFormatDate | kSVFormatWroteYear, 0, 5, 2}, // "yyyy"
        {nullptr, kHourMinute, 0, 14, 2},                      // a 24-hour time with AM or PM
        {nullptr, kHourMinute | kSVFormatWroteSeconds | kSVFormatElapsedOrSubsecond, 2, 15, 2},
        {nullptr, kSVFormatTime | kSVFormatWroteMinutes | kSVFormatWroteSeconds, 0, 15, 2},
        {nullptr, kSVFormatTime | kSVFormatWroteHour | kSVFormatAmPm, 0, 14, 2},  // "h AM/PM"
        // The code tells what the flags cannot: the order of a date's parts, its zeros, its separators.
        {u"m/d/yy", kShortDate, 0, 5, 2},
        {u"[$-409]M/D/YY", kShortDate, 0, 5, 2},
        {u"m\\/d\\/yy;[Red]m/d/yy", kShortDate, 0, 5, 2},
        {u"dd/mm/yy", kShortDate, 0, 5, 2}, // day first, shown month first
        {u"mm/dd/yy", kShortDate, 0, 5, 2}, // 05/07/07 shown 5/7/07
        {u"yy/mm/dd", kShortDate, 0, 5, 2},
        {u"m-d-yy", kShortDate, 0, 5, 2},
        {u"mmmm d, yyyy", kLongDate, 0, 7, 2},
        {u"d mmmm yyyy", kLongDate, 0, 7, 2},
        {u"d-mmm h:mm", kSVFormatDate | kSVFormatWroteDayNumber | kSVFormatWroteShortMonthName | kHourMinute, 0, 6, 2},
        {u"h:mm AM/PM", kHourMinute | kSVFormatAmPm, 0, 14, 2},
        {u"[$-409]h:mm:ss AM/PM", kHourMinute | kSVFormatAmPm | kSVFormatWroteSeconds, 0, 15, 2},
        {u"hh:mm AM/PM", kHourMinute | kSVFormatAmPm, 0, 14, 2}, // 02:20 PM shown 2:20 PM
        {u"h:mm", kHourMinute, 0, 14, 2},
        // The file's own code, its letters in either case: a time all the same.
        {u"HH:MM", kHourMinute, 0, 14, 2},
        {u"HH:MM:SS", kHourMinute | kSVFormatWroteSeconds, 0, 15, 2},
        {u"H:MM AM/PM", kHourMinute | kSVFormatAmPm, 0, 14, 2},
        {u"HHMM", kHourMinute, 0, 14, 2},
        {u"M/D/YY", kShortDate, 0, 5, 2},
        // A cell typed as a date has the date flag whatever its format shows: its time goes as a time.
        {u"h:mm AM/PM", kSVFormatDate | kHourMinute | kSVFormatAmPm, 0, 14, 2},
        {u"h", kSVFormatDate | kSVFormatTime | kSVFormatWroteHour, 0, 14, 2},
        // A format that scales by thousands shows the number AppleWorks shows unscaled.
        {u"#,##0,", kSVFormatInteger | kSVFormatThousands, 0, 4, 0},
        {u"0.0,,\" M\"", kSVFormatFixed | kSVFormatLiteral, 1, 4, 1},
        {u"#,##0", kSVFormatInteger | kSVFormatThousands, 0, 4, 0},
        // A condition chose a section of text alone: AppleWorks shows the number instead.
        {u"[=1]\"Yes\";[=0]\"No\";General", kSVFormatLiteral, 0, 0, 2},
    };
    for (const Case& c : cases) {
        const std::u16string code = c.code ? c.code : u"";
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << std::string(code.begin(), code.end()));
        SVFCellAltData number {};
        number.kind = kSVValueNumber;
        number.value.number = 39209;
        number.formatFlags = c.flags;
        number.decimals = c.decimals;
        if (c.code) {
            number.formatText = const_cast<char16_t*>(code.data());
            number.formatLength = UInt32(code.size() * 2);
            number.formatEncoding = kSVFirstUnicodeEncoding;
        }
        AWNumber out;
        ASSERT_TRUE(AWStyleTables::ResolveNumber(number, {}, out));
        EXPECT_EQ(out.format, c.format);
        EXPECT_EQ(out.decimals, c.decimalsOut);
        EXPECT_EQ(out.thousands, (c.flags & kSVFormatThousands) != 0);
    }
    SVFCellAltData text {};
    AWNumber out;
    EXPECT_FALSE(AWStyleTables::ResolveNumber(text, {}, out)) << "only numbers have formats";
}

// A time alone goes out as a time of day of 1904, day 0 of AppleWorks, LibreOffice and libmwaw: a time of
// a 1900 workbook, which the host counts before 1904, as its own count; a date and time as the moment it
// is from 1904 on, before it as its own count too (2 May 1900 10:48 is 123.45, not -1338.55, which other
// readers show as no time of day; 30 hours 1.25, not -1459.75); an elapsed time as the days it
// counts in its own workbook (the host's count marked as 1904's, or the 1900 system's), never read from
// the text it shows, and under General from a day on or below none. Values are the host's (a 1900
// workbook's moved by 1,462 days, 1,461 in its first two months).
TEST(AWStyleTables, TimesGoOutAsTimesOfDayAndLongElapsedTimesAsTheirDays)
{
    constexpr UInt32 kHourMinute = kSVFormatTime | kSVFormatWroteHour | kSVFormatWroteMinutes;
    constexpr UInt32 kElapsed = kHourMinute | kSVFormatWroteSeconds | kSVFormatElapsedOrSubsecond;
    constexpr UInt32 k1904 = kSVFormatCounts1904;
    const struct {
        const char* what;
        const char16_t* code;
        UInt32 flags;
        double value;
        double written;
        UInt8 format;
    } cases[] = {
        {"a time of a 1904 workbook", u"h:mm AM/PM", kHourMinute | kSVFormatAmPm | k1904, 0.5972222222222222,
            0.5972222222222222, 14},
        {"a time of a 1900 workbook", u"h:mm AM/PM", kHourMinute | kSVFormatAmPm, -1460.4027777777778,
            0.5972222222222222, 14},
        {"a 24-hour time", u"h:mm", kHourMinute, -1460.5, 0.5, 14},
        {"the last second of the day", u"h:mm:ss", kHourMinute | kSVFormatWroteSeconds, -1460.000011574074,
            0.999988425925926, 15},
        {"a date's time keeps its day", u"h:mm", kHourMinute, 43889.573, 43889.573, 14},
        {"a bare hour", u"h", kSVFormatTime | kSVFormatWroteHour, -1460.25, 0.75, 14},
        {"a date and time before 1904 as its own count", u"h:mm", kHourMinute, -1338.55, 123.45, 14},
        {"30 hours, a sum of times, likewise", u"h:mm", kHourMinute, -1459.75, 1.25, 14},
        {"the last hours before 1904", u"h:mm", kHourMinute, -0.25, 1461.75, 14},
        {"a 1900 time, negative to the host, under a code of two sections", u"h:mm;@", kHourMinute, -1460.25, 0.75,
            14},
        {"1 January 1900 at midnight, likewise", u"h:mm;@", kHourMinute, -1460, 1, 14},
        {"elapsed hours likewise", u"[h]:mm:ss;@", kElapsed, -1459.25, 1.75, 0},
        {"elapsed hours of a 1904 workbook", u"[h]:mm:ss", kElapsed | k1904, 1.75, 1.75, 0},
        {"elapsed hours of a 1900 workbook", u"[h]:mm:ss", kElapsed, -1459.25, 1.75, 0},
        {"elapsed hours past 1,462 days", u"[h]:mm:ss", kElapsed, 39.5, 1501.5, 0},
        {"a digit in a literal before the count", u"\"T1 \"[h]:mm", kElapsed, 1538, 3000, 0},
        {"the same in a 1904 workbook", u"\"T1 \"[h]:mm", kElapsed | k1904, 3000, 3000, 0},
        {"less than a day", u"[h]:mm:ss", kElapsed, -1460.75, 0.25, 15},
        {"elapsed hours in capitals, as a file may give them", u"[H]:MM:SS", kElapsed, -1459.25, 1.75, 0},
        {"elapsed minutes", u"[mm]:ss", kElapsed, -1460.99, 0.01, 15},
        {"elapsed seconds, which show as the time's seconds", u"[s]", kSVFormatTime | kSVFormatElapsedOrSubsecond,
            -1460.99, 0.01, 15},
        {"below none", u"[h]:mm", kElapsed | k1904, -0.25, -0.25, 0},
        {"below none in a 1900 workbook, which shows none", u"[h]:mm", kElapsed, -1461.25, -0.25, 0},
        {"without its code", nullptr, kElapsed | k1904, 1.75, 1.75, 0},
        {"without its code in a 1900 workbook", nullptr, kElapsed, -1459.25, 1.75, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string code = c.code ? c.code : u"";
        SVFCellAltData number {};
        number.kind = kSVValueNumber;
        number.value.number = c.value;
        number.formatFlags = c.flags;
        if (c.code) {
            number.formatText = const_cast<char16_t*>(code.data());
            number.formatLength = UInt32(code.size() * 2);
            number.formatEncoding = kSVFirstUnicodeEncoding;
        }
        AWNumber out;
        ASSERT_TRUE(AWStyleTables::ResolveNumber(number, {}, out));
        EXPECT_DOUBLE_EQ(out.value, c.written) << "without the noise of the move from 1900";
        EXPECT_EQ(out.valueChanged, out.value != c.value);
        EXPECT_EQ(out.format, c.format);
    }
}

// A fraction shows as fixed decimals enough for its denominators, read from its code: a digit more
// than they have, or the whole decimal of a fixed one that ends (1/8 is 0.125), at most 6.
TEST(AWStyleTables, FractionsShowTheDecimalsOfTheirDenominators)
{
    const struct {
        std::u16string code;
        UInt8 decimals;
    } cases[] = {
        {u"# ?/?", 2}, {u"# ??/??", 3}, {u"?/???", 4}, {u"# ?/2", 1}, {u"# ?/4", 2}, {u"# ??/16", 4},
        {u"# ?/100", 2}, {u"# ?/3", 2}, {u"# ?/1024", 6}, {u"# ????????/????????", 6}, {u"\"x\" # ?/8;0.0", 3},
        {u"0.0", 2}, // a code that is no fraction: two
    };
    for (const auto& c : cases) {
        SVFCellAltData number {};
        number.kind = kSVValueNumber;
        number.formatFlags = kSVFormatFraction;
        number.decimals = 7;
        number.formatText = const_cast<char16_t*>(c.code.data());
        number.formatLength = UInt32(c.code.size() * 2);
        number.formatEncoding = kSVFirstUnicodeEncoding;
        EXPECT_EQ(AWStyleTables::ResolvedDecimals(number), c.decimals) << std::string(c.code.begin(), c.code.end());
    }
}
