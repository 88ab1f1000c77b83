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

TEST_F(AWStyleTablesTest, SizesRoundAndClamp)
{
    for (const auto& [tenths, points] : {std::pair<SInt16, UInt8>{95, 10}, {94, 9}, {0, 12}, {3000, 255}}) {
        const UInt16 style = Style({3, tenths, 0, {0, 0, 0}, 0});
        const UInt16 format = CWBytes::U16(mDocument.StyleSheet(), mDocument.Layout().StyleOffset(style) + 18);
        Handle chars = Formats(kCharFormats);
        EXPECT_EQ(CWBytes::U8(chars, CWTab::ElementOffset(chars, format) + 18), points) << tenths;
    }
    EXPECT_EQ(mTables->ClampedSizes(), 1u);
}

TEST_F(AWStyleTablesTest, ColorsReuseExactEntriesAndFillFreeSlots)
{
    EXPECT_EQ(mTables->AddColor({0xFFFF, 0, 0}), 2) << "red is in the palette";
    // The same high bytes but other low bytes: a colour of its own, in the first
    // entry not in use (green's, which no cell uses yet).
    const UInt8 near = mTables->AddColor({0xFF00, 0, 0});
    EXPECT_EQ(near, 3);
    EXPECT_EQ(mTables->AddColor({0xFF00, 0, 0}), near);
    for (int i = 0; i < 300; ++i)
        mTables->AddColor({UInt16(i * 131), UInt16(0x1234 + i), 0x4321});
    EXPECT_GT(mTables->NearestColors(), 0u);
    // A full palette answers the nearest colour it holds, not entry 1.
    EXPECT_EQ(mTables->AddColor({0xFFFF, 0xFFFF, 0xFFFE}), 0);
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

// Every number keeps a number format: the one AppleWorks has, the same without the text the format
// adds, or the nearest one it has, read from the flags and, where the host gives it, the code.
TEST(AWStyleTables, NumbersGetTheNearestFormatAppleWorksHas)
{
    using Fit = AWFormatFit;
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
        Fit fit;
    } const cases[] = {
        {nullptr, kSVFormatGeneral, 0, 0, 2, Fit::kSame},
        {nullptr, kSVFormatFixed, 3, 4, 3, Fit::kSame},
        {nullptr, kSVFormatInteger, 0, 4, 0, Fit::kSame},
        {nullptr, kSVFormatPercent | kSVFormatFixed, 1, 2, 1, Fit::kSame},
        {nullptr, kSVFormatCurrency | kSVFormatPercent, 2, 1, 2, Fit::kSame},
        {nullptr, kSVFormatScientific, 2, 3, 2, Fit::kSame},
        {nullptr, kShortDate, 0, 5, 2, Fit::kSame},
        {nullptr, kLongDate | kSVFormatWroteDayName, 0, 9, 2, Fit::kSame},
        {nullptr, kSVFormatDate | kSVFormatGeneral, 0, 0, 2, Fit::kSame}, // "ddGeneral" shows the number
        {nullptr, kHourMinute | kSVFormatAmPm, 0, 14, 2, Fit::kSame},
        {nullptr, kHourMinute | kSVFormatAmPm | kSVFormatWroteSeconds, 0, 15, 2, Fit::kSame},
        // A colour shows in the cell's text colour; literal text is left out.
        {nullptr, kSVFormatFixed | kSVFormatColor, 2, 4, 2, Fit::kSame},
        {nullptr, kSVFormatFixed | kSVFormatColor | kSVFormatLiteral, 2, 4, 2, Fit::kTextLeftOut},
        {nullptr, kSVFormatInteger | kSVFormatThousands | kSVFormatCurrency | kSVFormatLiteral, 0, 1, 0,
            Fit::kTextLeftOut},
        {nullptr, kSVFormatTextPlaceholder | kSVFormatLiteral, 0, 0, 2, Fit::kTextLeftOut}, // '@' shows General
        {nullptr, kSVFormatLiteral | kSVFormatColor, 0, 0, 2, Fit::kTextLeftOut},           // '[Red]"none"'
        {nullptr, kLongDate | kSVFormatLiteral, 0, 7, 2, Fit::kTextLeftOut},
        // What AppleWorks has no format for: the nearest it has.
        {nullptr, kSVFormatFraction, 2, 4, 2, Fit::kNearest},           // without its code: two decimals
        {nullptr, kSVFormatFraction | kSVFormatPercent, 2, 2, 2, Fit::kNearest},
        {nullptr, kShortDate | kHourMinute, 0, 5, 2, Fit::kNearest},     // "m/d/yy h:mm"
        {nullptr, kDayMonthYear | kSVFormatWroteYear, 0, 5, 2, Fit::kNearest}, // "yyyy-mm-dd"
        {nullptr, kSVFormatDate | kSVFormatWroteShortMonthName | kSVFormatWroteShortYear, 0, 6, 2, Fit::kNearest},
        {nullptr, kSVFormatDate | kSVFormatWroteMonthName | kSVFormatWroteYear, 0, 7, 2, Fit::kNearest},
        {nullptr, kSVFormatDate | kSVFormatWroteYear, 0, 5, 2, Fit::kNearest}, // "yyyy"
        {nullptr, kHourMinute, 0, 14, 2, Fit::kNearest},                      // a 24-hour time with AM or PM
        {nullptr, kHourMinute | kSVFormatWroteSeconds | kSVFormatElapsedOrSubsecond, 2, 15, 2, Fit::kNearest},
        {nullptr, kSVFormatTime | kSVFormatWroteMinutes | kSVFormatWroteSeconds, 0, 15, 2, Fit::kNearest},
        {nullptr, kSVFormatTime | kSVFormatWroteHour | kSVFormatAmPm, 0, 14, 2, Fit::kNearest},  // "h AM/PM"
        // The code tells what the flags cannot: the order of a date's parts, its zeros, its separators.
        {u"m/d/yy", kShortDate, 0, 5, 2, Fit::kSame},
        {u"[$-409]M/D/YY", kShortDate, 0, 5, 2, Fit::kSame},
        {u"m\\/d\\/yy;[Red]m/d/yy", kShortDate, 0, 5, 2, Fit::kSame},
        {u"dd/mm/yy", kShortDate, 0, 5, 2, Fit::kNearest}, // day first, shown month first
        {u"mm/dd/yy", kShortDate, 0, 5, 2, Fit::kNearest}, // 05/07/07 shown 5/7/07
        {u"yy/mm/dd", kShortDate, 0, 5, 2, Fit::kNearest},
        {u"m-d-yy", kShortDate, 0, 5, 2, Fit::kNearest},
        {u"mmmm d, yyyy", kLongDate, 0, 7, 2, Fit::kSame},
        {u"d mmmm yyyy", kLongDate, 0, 7, 2, Fit::kNearest},
        {u"d-mmm h:mm", kSVFormatDate | kSVFormatWroteDayNumber | kSVFormatWroteShortMonthName | kHourMinute, 0, 6, 2,
            Fit::kNearest},
        {u"h:mm AM/PM", kHourMinute | kSVFormatAmPm, 0, 14, 2, Fit::kSame},
        {u"[$-409]h:mm:ss AM/PM", kHourMinute | kSVFormatAmPm | kSVFormatWroteSeconds, 0, 15, 2, Fit::kSame},
        {u"hh:mm AM/PM", kHourMinute | kSVFormatAmPm, 0, 14, 2, Fit::kNearest}, // 02:20 PM shown 2:20 PM
        {u"h:mm", kHourMinute, 0, 14, 2, Fit::kNearest},
        // The file's own code, its letters in either case: a time all the same.
        {u"HH:MM", kHourMinute, 0, 14, 2, Fit::kNearest},
        {u"HH:MM:SS", kHourMinute | kSVFormatWroteSeconds, 0, 15, 2, Fit::kNearest},
        {u"H:MM AM/PM", kHourMinute | kSVFormatAmPm, 0, 14, 2, Fit::kSame},
        {u"HHMM", kHourMinute, 0, 14, 2, Fit::kNearest},
        {u"M/D/YY", kShortDate, 0, 5, 2, Fit::kSame},
        // A cell typed as a date has the date flag whatever its format shows: its time goes as a time.
        {u"h:mm AM/PM", kSVFormatDate | kHourMinute | kSVFormatAmPm, 0, 14, 2, Fit::kSame},
        {u"h", kSVFormatDate | kSVFormatTime | kSVFormatWroteHour, 0, 14, 2, Fit::kNearest},
        // A format that scales by thousands shows the number AppleWorks shows unscaled.
        {u"#,##0,", kSVFormatInteger | kSVFormatThousands, 0, 4, 0, Fit::kNearest},
        {u"0.0,,\" M\"", kSVFormatFixed | kSVFormatLiteral, 1, 4, 1, Fit::kNearest},
        {u"#,##0", kSVFormatInteger | kSVFormatThousands, 0, 4, 0, Fit::kSame},
        // A condition chose a section of text alone: AppleWorks shows the number instead.
        {u"[=1]\"Yes\";[=0]\"No\";General", kSVFormatLiteral, 0, 0, 2, Fit::kTextLeftOut},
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
        ASSERT_TRUE(AWStyleTables::ResolveNumber(number, u"", out));
        EXPECT_EQ(out.fit, c.fit);
        EXPECT_EQ(out.format, c.format);
        EXPECT_EQ(out.decimals, c.decimalsOut);
        EXPECT_EQ(out.thousands, (c.flags & kSVFormatThousands) != 0);
    }
    SVFCellAltData text {};
    AWNumber out;
    EXPECT_FALSE(AWStyleTables::ResolveNumber(text, u"", out)) << "only numbers have formats";
}

// A time of day goes out as a time of day of 1904, day 0 of AppleWorks, LibreOffice and libmwaw: a time of
// a 1900 workbook, which the host counts before 1904, as its fraction; an elapsed time as the days it
// counts, which the cell's text tells for a 1900 workbook, and under General from a day on or below none.
// Values are the host's (a 1900 workbook's moved by 1,462 days, 1,461 in its first two months).
TEST(AWStyleTables, TimesGoOutAsTimesOfDayAndLongElapsedTimesAsTheirDays)
{
    constexpr UInt32 kHourMinute = kSVFormatTime | kSVFormatWroteHour | kSVFormatWroteMinutes;
    constexpr UInt32 kElapsed = kHourMinute | kSVFormatWroteSeconds | kSVFormatElapsedOrSubsecond;
    const struct {
        const char* what;
        const char16_t* code;
        UInt32 flags;
        double value;
        const char16_t* shown;
        double written;
        UInt8 format;
        AWFormatFit fit;
    } cases[] = {
        {"a time of a 1904 workbook", u"h:mm AM/PM", kHourMinute | kSVFormatAmPm, 0.5972222222222222, u"2:20 PM",
            0.5972222222222222, 14, AWFormatFit::kSame},
        {"a time of a 1900 workbook", u"h:mm AM/PM", kHourMinute | kSVFormatAmPm, -1460.4027777777778, u"2:20 PM",
            0.5972222222222222, 14, AWFormatFit::kSame},
        {"a 24-hour time", u"h:mm", kHourMinute, -1460.5, u"12:00", 0.5, 14, AWFormatFit::kNearest},
        {"the last second of the day", u"h:mm:ss", kHourMinute | kSVFormatWroteSeconds, -1460.000011574074,
            u"23:59:59", 0.999988425925926, 15, AWFormatFit::kNearest},
        {"a date's time keeps its day", u"h:mm", kHourMinute, 43889.573, u"13:45", 43889.573, 14,
            AWFormatFit::kNearest},
        {"a bare hour", u"h", kSVFormatTime | kSVFormatWroteHour, -1460.25, u"18", 0.75, 14, AWFormatFit::kNearest},
        {"a 1900 time, negative to the host, under a code of two sections", u"h:mm;@", kHourMinute, -1460, u"0:00",
            0, 14, AWFormatFit::kNearest},
        {"elapsed hours likewise", u"[h]:mm:ss;@", kElapsed, -1459.25, u"42:00:00", 1.75, 0, AWFormatFit::kNearest},
        {"elapsed hours of a 1904 workbook", u"[h]:mm:ss", kElapsed, 1.75, u"42:00:00", 1.75, 0,
            AWFormatFit::kNearest},
        {"elapsed hours of a 1900 workbook", u"[h]:mm:ss", kElapsed, -1459.25, u"42:00:00", 1.75, 0,
            AWFormatFit::kNearest},
        {"elapsed hours past 1,462 days", u"[h]:mm:ss", kElapsed, 39.5, u"36036:00:00", 1501.5, 0,
            AWFormatFit::kNearest},
        {"less than a day", u"[h]:mm:ss", kElapsed, -1460.75, u"6:00:00", 0.25, 15, AWFormatFit::kNearest},
        {"elapsed hours in capitals, as a file may give them", u"[H]:MM:SS", kElapsed, -1459.25, u"42:00:00", 1.75,
            0, AWFormatFit::kNearest},
        {"elapsed minutes", u"[mm]:ss", kElapsed, -1460.99, u"14:24", 0.01, 15, AWFormatFit::kNearest},
        {"below none", u"[h]:mm", kElapsed, -0.25, u"-6:00", -0.25, 0, AWFormatFit::kNearest},
        {"below none in a 1900 workbook, which shows none", u"[h]:mm", kElapsed, -1461.25, u"######", -0.25, 0,
            AWFormatFit::kNearest},
        {"without its code", nullptr, kElapsed, 1.75, u"42:00:00", 1.75, 0, AWFormatFit::kNearest},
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
        ASSERT_TRUE(AWStyleTables::ResolveNumber(number, c.shown, out));
        EXPECT_DOUBLE_EQ(out.value, c.written) << "without the noise of the move from 1900";
        EXPECT_EQ(out.valueChanged, out.value != c.value);
        EXPECT_EQ(out.format, c.format);
        EXPECT_EQ(out.fit, c.fit);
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

// The engine's literal flag stands for every bracket and '@' too: only the section that shows the
// value, and only text it adds, counts as text left out.
TEST(AWStyleTables, OnlyTextAFormatAddsIsTextLeftOut)
{
    const struct {
        std::u16string code;
        double value;
        bool addsText;
    } cases[] = {
        {u"0.00;[Red]0.00", -1, false},
        {u"[Blue][<=100]0.0", 5, false},
        {u"0.00;@", -1, false},
        {u"[$-409]0.00", 1, false},
        {u"[$$-409]#,##0.00", 1, false},
        {u"_(* #,##0_);_(* (#,##0)", -1, false},
        {u"[h]:mm", 1.5, false},
        {u"h:mm:ss", 0.5, false},
        {u"yyyy\\-mm\\-dd", 1, false},
        {u"[Red]\\-0.00", -1, false},
        {u"General\\ ", 1, false},
        {u"0.00\" kg\"", 1, true},
        {u"[$\u20AC-407] #,##0.00", 1, true},
        {u"#,##0 \u20B9", 1, true},
        {u"0.00;\"minus\"", -1, true},
        {u"0.00;\"minus\"", 1, false},
        {u"0;0;\"zero\"", 0, true},
        // The section the engine shows: a quoted ';' separates none, a condition chooses.
        {u"\"x;y\"0", -5, true},
        {u"[>100]\"big \"0;0", 500, true},
        {u"[>100]\"big \"0;0", 5, false},
        {u"0\\k", 1, true},
    };
    for (const auto& c : cases) {
        SVFCellAltData number {};
        number.kind = kSVValueNumber;
        number.value.number = c.value;
        number.formatFlags = kSVFormatLiteral;
        number.formatText = const_cast<char16_t*>(c.code.data());
        number.formatLength = UInt32(c.code.size() * 2);
        number.formatEncoding = kSVFirstUnicodeEncoding;
        EXPECT_EQ(AWStyleTables::AddsText(number), c.addsText)
            << std::string(c.code.begin(), c.code.end()) << " with " << c.value;
    }
    SVFCellAltData bare {};
    bare.kind = kSVValueNumber;
    bare.formatFlags = kSVFormatLiteral;
    EXPECT_TRUE(AWStyleTables::AddsText(bare)) << "without its code the flag is all there is";
    bare.formatFlags = kSVFormatFixed;
    EXPECT_FALSE(AWStyleTables::AddsText(bare));
}
