// The count of a 1900 workbook's duration, worked back from the host's count, which the readers move
// to 1904 (rounding away its last bits, and giving day 59 and the false 29 February one count).
#include "plugins/common/ExDurationCount.h"
#include "plugins/common/ExFormat.h"

#include <gtest/gtest.h>

namespace {

class DurationCount : public testing::Test {
protected:
    void SetUp() override { ExFormat::ReadINTLRecords(); }
    void TearDown() override { ExFormat::CleanUp(); }
};

} // namespace

TEST_F(DurationCount, GivesBackTheCountTheCellShowed)
{
    struct Case {
        double count; // as the workbook holds it
        const char16_t* code;
        const char16_t* shown;
        double expected;
    };
    const Case cases[] = {
        // Day 60 and day 59 move to one count: the shown text tells them apart, where it shows the day.
        {60.5, u"[h]:mm", u"1452:00", 60.5},
        {59.5, u"[h]:mm", u"1428:00", 59.5},
        {60.75, u"[mm]:ss;\"none\"", u"87480:00", 60.75},
        {60.25, u"h:mm:ss.00", u"6:00:00.00", 59.25}, // both show so: the count moved back
        {60.5, u"", u"1452:00", 59.5},                 // no code to tell by
        // A whole number of milliseconds, as typed times are, though shorter numbers move there too.
        {15.0 / 1440, u"[mm]:ss", u"15:00", 15.0 / 1440},
        {1.0 / 3, u"[h]:mm:ss", u"8:00:00", 1.0 / 3},
        {-1.70857, u"[h]:mm:ss", u"-41:00:20", -1.70857},
        // 10 days 15:10:10 as a file's 15 digits give it, a rounding of that time away.
        {10.6320601851852, u"[h]:mm:ss", u"255:10:10", 918610.0 / 86400},
        // Else the number of fewest digits: 14,412.034944 seconds, not 14,412.035. (The move leaves
        // about twelve digits: of numbers of thirteen, several move to one count.)
        {0.16680596, u"[h]:mm:ss.00", u"4:00:12.03", 0.16680596},
        {0.000123456789, u"[s].000", u"10.667", 0.000123456789},
        {-12.3456789, u"[h]:mm", u"-296:17", -12.3456789},
        {700.987654321, u"[h]", u"16823", 700.987654321},
        // Far from day 0 the move rounds nothing away.
        {3000.123456789, u"[h]", u"72002", 3000.123456789},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count));
        EXPECT_EQ(ExDurationCount1900(ExFormat::Serial1900To1904(c.count), c.code, c.shown), c.expected);
    }
}

// A date that showed Excel's false 29 February 1900 (day 60, the count of day 59 to the host) is told
// by the text it showed, where its code shows the day.
TEST_F(DurationCount, TellsTheFalseLeapDayByTheTextItShowed)
{
    const struct {
        double count; // as the workbook holds it
        const char16_t* code;
        const char16_t* shown;
        bool falseLeapDay;
    } cases[] = {
        {60, u"m/d/yy", u"2/29/00", true},
        {60.5, u"yyyy-mm-dd hh:mm", u"1900-02-29 12:00", true},
        {59, u"m/d/yy", u"2/28/00", false},
        {61, u"m/d/yy", u"3/1/00", false},
        {60, u"mmm yyyy", u"Feb 1900", false}, // the day is not shown
        {60.5, u"h:mm", u"12:00", false},
        {60, u"", u"2/29/00", false}, // no code to tell by
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ExShowsFalseLeapDay1900(ExFormat::Serial1900To1904(c.count), c.code, c.shown), c.falseLeapDay);
    }
}
