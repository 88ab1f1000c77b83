#include "plugins/common/tests/FormatTestSupport.h"

#include "plugins/common/ExFormatRender.h"
#include "toolbox/text/IntlResources.h"

#include <gtest/gtest.h>

using namespace formattest;

namespace {

class ExFormatDate : public ::testing::Test {
protected:
    void SetUp() override { ExFormat::ResetLocalSettings(); }
    void TearDown() override { ExFormat::ResetLocalSettings(); }
};

struct DateCase {
    const char* code;
    double value;
    UInt8 shift; // 1: a 1900-system serial number
    const char* expected;
};

// Under a Japanese locale 'g' writes the era (its initial, the first character of its name, the
// name) and 'e' the year of the era, 1 in its first year. Serial numbers from Python's datetime,
// the texts as LibreOffice shows these codes; each era's first day and the day before it.
TEST_F(ExFormatDate, JapaneseErasShowTheEraAndItsYear)
{
    const DateCase cases[] = {
        {"[$-411]ge.m.d", 100, 1, "M33.4.9"},
        {"[$-411]ge.m.d", 1, 1, "M33.1.1"}, // the 1900 system's own first days
        {"[$-411]gge", 4594, 1, "\u660E45"},
        {"[$-411]gge", 4595, 1, "\u59271"},
        {"[$-411]ggge", 9855, 1, "\u5927\u6B6315"},
        {"[$-411]ggge", 9856, 1, "\u662D\u548C1"},
        {"[$-411]gggee", 32515, 1, "\u662D\u548C64"},
        {"[$-411]gggee", 32516, 1, "\u5E73\u621001"},
        {"[$-411]ge", 43585, 1, "H31"},
        {"[$-411]ge", 43586, 1, "R1"},
        {"[$-411]ggge\"\u5E74\"m\"\u6708\"d\"\u65E5\";@", 44197, 1,
            "\u4EE4\u548C3\u5E741\u67081\u65E5"},
        {"[$-0411]yyyy e", 44197, 1, "2021 3"},
        {"[$-ja-JP]ge", 44197, 1, "R3"},
        {"[$-ja-JP-x-gannen]ge", 43586, 1, "R1"},
        {"[$\u00A5-411]ge", 44197, 1, "R3"}, // a currency symbol before the locale
        {"[$-411]ge", 2924, 0, "M45"}, // 1904 system: 3 January 1912
        // Without a Japanese locale 'g' writes nothing and 'e' is the year.
        {"ge yyyy", 44197, 1, "2021 2021"},
        {"[$-409]ge yyyy", 44197, 1, "2021 2021"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        EXPECT_EQ(Render(c.code, c.value, c.shift).text, c.expected);
    }
}

TEST_F(ExFormatDate, RendersDateAndTimeSections)
{
    const DateCase cases[] = {
        {"d\\/m\\/yyyy h:mm", 36526.5, 1, "1/1/2000 12:00"},
        {"yyyy\\-mm\\-dd hh:mm", 0, 0, "1904-01-01 00:00"},
        {"dd-mm-yy", 36526, 1, "01-01-00"}, // the dashes the code shows appear
        {"d-mmm-yy", 36526, 1, "1-Jan-00"},
        {"dddd, mmmm d, yyyy", 36526, 1, "Saturday, January 1, 2000"},
        {"ddd mmm", 36526, 1, "Sat Jan"},
        {"mmmmm", 305, 0, "N"},
        {"h:mm:ss", 0.99999999, 0, "0:00:00"},
        {"d h:mm:ss", 0.99999999, 0, "2 0:00:00"},
        {"mm:ss.0", 1.5 / 86400, 0, "00:01.5"},
        {"mm:ss.00", 61.25 / 86400, 0, "01:01.25"},
        {"hh:mm:ss.000", 0.5 + 0.123 / 86400, 0, "12:00:00.123"},
        {"[h]:mm", 1.5, 0, "36:00"},
        {"[h]:mm", 1.5, 1, "36:00"},
        {"[h]:mm:ss", 1462.25, 1, "35094:00:00"},
        {"h:mm AM/PM", 0.5 / 24, 0, "12:30 AM"},
        {"h:mm AM/PM", (13 + 5.0 / 60) / 24, 0, "1:05 PM"},
        {"h:mm am/pm", 0.75, 0, "6:00 pm"},
        {"h:mm A/P", 0.75, 0, "6:00 P"},
        {"hh:mm a/p", 0.25, 0, "06:00 a"},
        {"m/d/yy h:mm", 36526.75, 1, "1/1/00 18:00"},
        {"mm/dd/yyyy", 36526, 1, "01/01/2000"},
        {"yy", 36526, 1, "00"},
        {"\"Date: \"yyyy", 36526, 1, "Date: 2000"},
        {"m", 36526 + 31, 1, "2"}, // month
        {"h:m", 0.5 + 7.0 / 1440, 0, "12:7"}, // minutes after an hour
        {"m:ss", 7.0 / 1440, 0, "7:00"}, // minutes before seconds
        {"[$-409]h:mm AM/PM", 0.5, 0, "12:00 PM"},
        // Whole seconds round; only a shown fraction of a second changes that.
        {"[h]:mm:ss", 1234.567, 1, "29629:36:29"},
        {"mm:ss.0", 59.96 / 86400, 0, "01:00.0"},
        {"ss.00", 7.125 / 86400, 0, "07.13"},
        // Other programs write the letters in capitals (LibreOffice's LONumbers.xls): they read alike.
        {"YYYY", 36526, 1, "2000"},
        {"YY-MM-DD", 36526, 1, "00-01-01"},
        {"D MMM YYYY", 36526, 1, "1 Jan 2000"},
        {"DDDD", 36526, 1, "Saturday"},
        {"HH:MM:SS", 0.5 + 61.0 / 86400, 0, "12:01:01"},
        {"[H]:MM", 1.5, 0, "36:00"},
        {"[HH]", 1.2, 0, "28"}, // elapsed hours, two digits at least
        {"[hh]:mm", 0.25, 0, "06:00"},
        {"[hhh]", 1.5, 1, "036"},
        {"[m]:ss", 1.5 / 24, 0, "90:00"}, // elapsed minutes and seconds
        {"[MM]", 0.1 / 24, 0, "06"},
        {"[S]", 1.0 / 1440, 0, "60"},
        {"[ss].00", 2.5 / 86400, 0, "02.50"},
        {"H:MM AM/PM", 0.75, 0, "6:00 PM"},
        {"\"YMD \"YYYY", 36526, 1, "YMD 2000"}, // quoted text keeps its letters
        // A comma shows as it stands, after decimals of the seconds too.
        {"hh:mm:ss.00,", 0.75, 0, "18:00:00.00,"},
        {"hh:mm:ss,", 0.75, 0, "18:00:00,"},
        {"[h]:mm:ss.0,,", 1.75, 1, "42:00:00.0,,"},
        {"yyyy,mm,dd", 36526, 1, "2000,01,01"},
        // Month letters are the month before a day, minutes before seconds, each by what follows it.
        {"m d m:ss", 36526.75 + 425.0 / 86400, 1, "1 1 7:05"},
        {"m d m:ss.0", 36526.75 + 425.5 / 86400, 1, "1 1 7:05.5"},
        {"m m d m yy m:ss", 36526.75 + 425.0 / 86400, 1, "1 1 1 1 00 7:05"},
        // A skip is room of a space between two things shown, none at the ends of the text.
        {"h:mm_)\"h\"", 0.75, 0, "18:00 h"},
        {"\"at\"_(h:mm", 0.75, 0, "at 18:00"},
        {"\"at \"_(_(h:mm", 0.75, 0, "at   18:00"},
        {"h_)mm", 0.75, 0, "18 00"},
        {"yyyy_)mm_)dd", 36526, 1, "2000 01 01"},
        {"h:mm_)AM/PM", 0.75, 0, "6:00 PM"},
        {"[h]_)\"h\"", 1.5, 0, "36 h"},
        {"_(h:mm_)", 0.75, 0, "18:00"},
        {"_(\"\"_(h_)\"\"_)", 0.75, 0, "18"},
        {"h_)[$-409]_)mm", 0.75, 0, "18  00"},
        {"ss.0_)0", 7.125 / 86400, 0, "07.1 3"},
        {"[h]_)", -1.5, 0, "-36"},
        {"\"x\"_([h]", -1.5, 0, "-x 36"},
        // The spreadsheet program refuses an elapsed minute after the hour of the clock and shows
        // the number as General (its own CSVs of LibreOffice's LONumbers.xls).
        {"HH[M]", 1234.567, 1, "1234.567"},
        {"HH[MM]", -1234.5678, 1, "-1234.5678"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        EXPECT_EQ(Render(c.code, c.value, c.shift).text, c.expected);
    }
}

TEST_F(ExFormatDate, EarlySerialsFollowTheSpreadsheetCalendar)
{
    // Serial 1 is 1900-01-01 (a Sunday there), serial 60 the 29 February that
    // never was, serial 61 the real 1 March 1900.
    const DateCase cases[] = {
        {"yyyy-mm-dd ddd", 0, 1, "1900-01-00 Sat"},
        {"yyyy-mm-dd ddd", 1, 1, "1900-01-01 Sun"},
        {"yyyy-mm-dd ddd", 31, 1, "1900-01-31 Tue"},
        {"yyyy-mm-dd ddd", 32, 1, "1900-02-01 Wed"},
        {"yyyy-mm-dd ddd", 59, 1, "1900-02-28 Tue"},
        {"yyyy-mm-dd ddd", 60, 1, "1900-02-29 Wed"},
        {"yyyy-mm-dd ddd", 61, 1, "1900-03-01 Thu"},
        {"yyyy-mm-dd hh:mm", 59.9999999999, 1, "1900-02-29 00:00"},
        {"yyyy-mm-dd", 1, 0, "1904-01-02"}, // not moved: the 1904 system
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Render(c.code, c.value, c.shift).text, c.expected);
    }
}

TEST_F(ExFormatDate, The1900And1904CountsAgreeOnEverySerial)
{
    // 1904 counts and dates worked out with Python's datetime: the 1900 count is
    // one ahead of the calendar up to its false 29 February (serial 60, which
    // falls on 28 February), and negative serials count back from day 0, 31
    // December 1899, as a spreadsheet writing -1.2 as 1899-12-29T19:12 counts.
    // The 1900 system shows no date before day 0: '#' fills the cell (null here).
    struct Case {
        double serial1900;
        double value1904;
        double back1900; // the false leap day comes back as the day before it
        const char* shown;
    } const cases[] = {
        {-1234.5678, -2695.5678, -1234.5678, nullptr},
        {-12.34, -1473.34, -12.34, nullptr},
        {-1.2, -1462.2, -1.2, nullptr},
        {-0.5, -1461.5, -0.5, nullptr},
        {0, -1461, 0, "1900-01-00 00:00"},
        {0.5, -1460.5, 0.5, "1900-01-00 12:00"},
        {1, -1460, 1, "1900-01-01 00:00"},
        {59, -1402, 59, "1900-02-28 00:00"},
        {59.75, -1401.25, 59.75, "1900-02-28 18:00"},
        {60, -1402, 59, "1900-02-29 00:00"},
        {61, -1401, 61, "1900-03-01 00:00"},
        {36526, 35064, 36526, "2000-01-01 00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial1900);
        // Within a tenth of a millisecond: moving by 1461 days leaves binary noise, a wrong day does not pass.
        constexpr double kNoise = 1e-9;
        EXPECT_NEAR(ExFormat::Serial1900To1904(c.serial1900), c.value1904, kNoise);
        EXPECT_NEAR(ExFormat::Serial1904To1900(c.value1904), c.back1900, kNoise);
        // The engine moves the value the same way as it shows it: a date to the exporters.
        const Rendered r = Render("yyyy-mm-dd hh:mm", c.serial1900, 1);
        EXPECT_EQ(r.text, c.shown ? std::string(c.shown) : std::string(255, '#'));
        EXPECT_NEAR(r.value, c.value1904, kNoise);
    }
    // A 1904 workbook's serials are its own, never moved; a negative one shows the date of its
    // magnitude after a minus sign.
    const struct {
        double serial;
        const char* shown;
    } own[] = {{-1462.2, "-1908-01-02 04:48"}, {-1, "-1904-01-02 00:00"}, {0, "1904-01-01 00:00"},
        {1, "1904-01-02 00:00"}};
    for (const auto& c : own) {
        SCOPED_TRACE(c.serial);
        const Rendered r = Render("yyyy-mm-dd hh:mm", c.serial, 0);
        EXPECT_EQ(r.text, c.shown);
        EXPECT_EQ(r.value, c.serial);
    }
}

TEST_F(ExFormatDate, ShiftFlagMovesTheCallersValue)
{
    Rendered r = Render("d/m/yyyy", 36526.5, 1);
    EXPECT_EQ(r.shift, 1);
    EXPECT_DOUBLE_EQ(r.value, 35064.5);
    EXPECT_EQ(r.info.flags & (kSVFormatWroteDayNumber | kSVFormatWroteMonthNumber | kSVFormatWroteYear),
        kSVFormatWroteDayNumber | kSVFormatWroteMonthNumber | kSVFormatWroteYear);

    r = Render("d/m/yyyy", 0, 0);
    EXPECT_EQ(r.shift, 0);
    EXPECT_EQ(r.value, 0);

    ExFormat::s1904DateSystem = 1;
    r = Render("d/m/yyyy", 0, 1);
    EXPECT_EQ(r.text, "1/1/1904");
    EXPECT_EQ(r.shift, 0);
    EXPECT_EQ(r.value, 0);

    // Number sections never move the value.
    ExFormat::s1904DateSystem = 0;
    r = Render("0.00", 36526.5, 1);
    EXPECT_EQ(r.value, 36526.5);
}

TEST_F(ExFormatDate, NumToDateSplitsMilliseconds)
{
    struct Case { double value; UInt8 truncate; SInt16 second; SInt16 millis; } const cases[] = {
        {1.5 / 86400, 0, 2, -500},
        {1.5 / 86400, 1, 1, 500},
        {1.25 / 86400, 0, 1, 250},
        {0.998 / 86400, 1, 0, 998},
        {0.998 / 86400, 0, 1, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        double value = c.value;
        LongDateRec date;
        UInt8 shift = 0;
        ASSERT_TRUE(ExFormat::NumToDate(&value, date, shift, c.truncate));
        EXPECT_EQ(date.ld.second, c.second);
        EXPECT_EQ(date.ld.res1, c.millis);
    }
}

TEST_F(ExFormatDate, AnyTimeCharFollows)
{
    struct Case { const char* rest; bool expected; } const cases[] = {
        {":ss", true}, {"/d/yy", false}, {"\"s\" d", false}, {"[h]", true}, {"[s] y", false},
        {".0", true}, {";ss", false}, {"", false}, {"hh", false},
        // Letters in either case; the character after '\\', '*' or '_' is none.
        {":SS", true}, {" D", false}, {"\\;ss", true}, {"*;ss", true}, {"*dss", true}, {"_y:ss", true},
        {"\\s d", false}, {"*s", false},
    };
    for (const Case& c : cases) {
        const std::u16string text = FromUTF8(c.rest);
        EXPECT_EQ(ExFormatRender::AnyTimeTokenFollows(
                      ExFormatTokens(reinterpret_cast<const UniChar*>(text.data()), SInt16(text.size()))),
            c.expected)
            << c.rest;
    }
}

TEST_F(ExFormatDate, NamesComeFromTheSystemOrEnglish)
{
    const UniChar* name = nullptr;
    UInt8 length = 0;
    auto text = [&] { return ToUTF8(name, length); };

    ExFormat::GetDayName(1, name, length);
    EXPECT_EQ(text(), "Sunday");
    ExFormat::GetMonthShortName(9, name, length);
    EXPECT_EQ(text(), "Sep");
    ExFormat::GetMonthName(13, name, length);
    EXPECT_EQ(length, 0);
    ExFormat::GetDayName(0, name, length);
    EXPECT_EQ(length, 0);
    UniChar letter = 0;
    ExFormat::GetMonthFirstLetter(0, letter);
    EXPECT_EQ(letter, '?');

    // Without short names, full names are cut to abbrLen.
    ExFormat::abbrLen = 2;
    ExFormat::GetDayShortName(4, name, length);
    EXPECT_EQ(text(), "We");

    ExFormat::ReadINTLRecords();
    ExFormat::GetDayShortName(4, name, length);
    EXPECT_EQ(text(), "Wed");
    ExFormat::GetMonthName(12, name, length);
    EXPECT_EQ(text(), "December");
    EXPECT_EQ(ExFormat::abbrLen, 3);
    EXPECT_EQ(ExFormat::decimalPt, '.');
    EXPECT_EQ(ExFormat::dateSep, '/');
}

TEST_F(ExFormatDate, SystemDateOrderRewritesBuiltInCodesOnly)
{
    auto code = [](UInt16 id) {
        const unsigned char* p = ExFormat::GetInternalFormat(id);
        return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
    };
    ExFormat::ChangeBuiltInDateFormat(1, 0xE0);
    EXPECT_EQ(code(14), "dd\\/mm\\/yyyy");
    EXPECT_EQ(code(22), "dd\\/mm\\/yyyy h\\:mm");
    // East Asian dates named by ID alone take the locale's short date, 32 to 35 its time.
    for (const UInt16 id : {27, 31, 36, 50, 58})
        EXPECT_EQ(code(id), "dd\\/mm\\/yyyy") << id;
    for (const UInt16 id : {32, 35})
        EXPECT_EQ(code(id), "h\\:mm\\:ss") << id;
    EXPECT_EQ(ExFormat::GetInternalFormat(ExFormat::kInternalFormatCount), nullptr);
    ExFormat::ChangeBuiltInDateFormat(2, 0);
    EXPECT_EQ(code(14), "yy\\/m\\/d");
    EXPECT_EQ(code(58), "yy\\/m\\/d");
    ExFormat::AddLeadZeroToInternalTime();
    EXPECT_EQ(code(18), "hh\\:mm AM/PM");
    EXPECT_EQ(code(19), "hh\\:mm\\:ss AM/PM");

    ExFormat::ChangeBuiltInDateFormat(1, 0xE0);
    ExFormat builtIn;
    builtIn.SetIndex(14);
    EXPECT_EQ(Render(builtIn, 36526, 1).text, "01/01/2000");
    EXPECT_EQ(Render("m/d/yy", 36526, 1).text, "1/1/00"); // written codes keep their order
}

TEST_F(ExFormatDate, ReadINTLRecordsFollowsTheSystemResources)
{
    // A day-month-year system with a 12-hour clock and leading zeros.
    Handle itl0 = GetIntlResource(0);
    ASSERT_NE(itl0, nullptr);
    const std::string saved(*itl0, size_t(GetHandleSize(itl0)));
    (*itl0)[kIntl0DecimalPt] = ',';
    (*itl0)[kIntl0ThousSep] = '.';
    (*itl0)[kIntl0DateOrder] = char(dmy);
    (*itl0)[kIntl0ShrtDateFmt] = char(century | mntLdingZ | dayLdingZ);
    (*itl0)[kIntl0DateSep] = '.';
    (*itl0)[kIntl0TimeFmt] = char(hrLeadingZ | minLeadingZ);
    // Names and separators are in the system's script, Mac Roman.
    (*itl0)[kIntl0ThousSep] = char(0xCA); // no-break space
    Handle itl1 = GetIntlResource(1);
    ASSERT_NE(itl1, nullptr);
    const std::string savedNames(*itl1, size_t(GetHandleSize(itl1)));
    const char february[] = "\x07" "F\x8Evrier";
    std::memcpy(*itl1 + kIntl1Months + kIntl1NameSize, february, 8);
    ExFormat::ReadINTLRecords();
    std::memcpy(*itl0, saved.data(), saved.size());
    std::memcpy(*itl1, savedNames.data(), savedNames.size());

    EXPECT_EQ(Render("mmmm", 36526 + 31, 1).text, "F\xC3\xA9vrier");
    EXPECT_EQ(Render("#,##0", 1234).text, "1\xC2\xA0" "234");
    ExFormat::thousSep = '.';

    EXPECT_EQ(ExFormat::decimalPt, ',');
    EXPECT_EQ(ExFormat::thousSep, '.');
    ExFormat shortDate;
    shortDate.SetIndex(14);
    EXPECT_EQ(Render(shortDate, 36526, 1).text, "01.01.2000");
    ExFormat time;
    time.SetIndex(18);
    EXPECT_EQ(Render(time, 0.25, 0).text, "06:00 AM");
    EXPECT_EQ(Render("#,##0.00", 1234.5).text, "1.234,50");
}

TEST_F(ExFormatDate, InlineDateConversionMatchesTheToolbox)
{
    auto expectSame = [](SInt64 seconds) {
        LongDateRec expected;
        LongDateRec actual;
        LongSecondsToDate(&seconds, &expected);
        ExFormatRender::SecondsToDate(seconds, actual);
        for (int field = 0; field < 14; ++field)
            ASSERT_EQ(actual.list[field], expected.list[field]) << "seconds " << seconds << " field " << field;
    };
    // Both ends of the calendar, beyond them (clamped), and around the epochs and leap days.
    const SInt64 edges[] = {kMinLongDateTime - 1, kMinLongDateTime, kMinLongDateTime + 86399, kMaxLongDateTime,
        kMaxLongDateTime + 1, INT64_MIN, INT64_MAX, -1, 0, 86399, 86400, -86400, -86401,
        -1462LL * 86400, 4LL * 365 * 86400 + 59 * 86400};
    for (SInt64 seconds : edges)
        expectSame(seconds);
    // Every year of the calendar several times over, at odd seconds of the day.
    for (SInt64 seconds = kMinLongDateTime; seconds <= kMaxLongDateTime; seconds += 7919LL * 8641 + 13)
        expectSame(seconds);
    // Every day of the years around 1900, 1904 and 2000.
    for (SInt64 day = -1500; day < 36600; day += 1)
        expectSame(day * 86400 + (day % 86400 + 86400) % 86400);
}

} // namespace
