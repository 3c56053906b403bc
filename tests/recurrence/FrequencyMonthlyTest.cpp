/*
 * Tests the monthly rule, built either on a day of the month or on an ordinal weekday, each with
 * an interval of months and a start. NextAfter is asked for the first due date strictly after a
 * given day. GetDescription's text is checked, and the rule is round-tripped through SaveXml and
 * LoadXml, including how missing or out-of-range values are read. The start only decides which
 * months are due, before it as well as after it, and it is written only when the interval makes it
 * count.
 */
#include "DateHelpers.h"
#include "XmlFixture.h"

#include "recurrence/FrequencyMonthly.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Builds a day-of-month rule with time_mode left at its default, which the description test shows
// to be the fixed-day mode. Months are counted from January 2010 unless a start is given.
std::shared_ptr<FrequencyMonthly> OnDay(int day, int interval = 1, Date start = D(2010, 1, 1))
{
    auto rule = std::make_shared<FrequencyMonthly>();
    rule->on_day_n = day;
    rule->every_nth_month = interval;
    rule->start = start;
    return rule;
}

// Builds a weekday rule by switching time_mode to SpecificWeekday. ordinal and weekday take the
// vocabulary constants, such as ThirdWeek and Thursday.
std::shared_ptr<FrequencyMonthly> OnWeekday(std::int32_t ordinal, std::int32_t weekday, int interval = 1,
                                            Date start = D(2010, 1, 1))
{
    auto rule = std::make_shared<FrequencyMonthly>();
    rule->time_mode = SpecificWeekday;
    rule->week_repeat = ordinal;
    rule->day_of_week = weekday;
    rule->every_nth_month = interval;
    rule->start = start;
    return rule;
}
} // namespace

TEST(FrequencyMonthly, FallsDueLaterInADueMonthOrInTheNextDueMonth)
{
    // Each case expects NextAfter(after) to be due, which is strictly later: asking on the due day
    // itself, such as the 15th, moves on to the next due month.
    struct Case {
        std::shared_ptr<FrequencyMonthly> rule;
        Date after, due;
    } const cases[] = {
        {std::make_shared<FrequencyMonthly>(), D(2010, 1, 10), D(2010, 2, 1)},
        {OnDay(15), D(2010, 1, 10), D(2010, 1, 15)},
        {OnDay(15), D(2010, 1, 15), D(2010, 2, 15)},
        {OnDay(15), D(2010, 1, 20), D(2010, 2, 15)},
        {OnDay(15, 2), D(2010, 1, 10), D(2010, 1, 15)},
        {OnDay(15, 2), D(2010, 1, 15), D(2010, 3, 15)},
        {OnDay(15, 2), D(2010, 1, 20), D(2010, 3, 15)},
        // The start decides which months are due, before it as after it; the day asked about does not.
        {OnDay(15, 2, D(2010, 2, 28)), D(2010, 1, 10), D(2010, 2, 15)},
        {OnDay(15, 2, D(2010, 2, 28)), D(2009, 12, 1), D(2009, 12, 15)},
        {OnDay(15, 3, D(2024, 3, 1)), D(2023, 12, 20), D(2024, 3, 15)},
        {OnDay(15, 3, D(2024, 3, 1)), D(2010, 1, 10), D(2010, 3, 15)},
        {OnDay(15, 3, D(2024, 4, 30)), D(2010, 1, 10), D(2010, 1, 15)},
        {OnDay(15, 1, D(2024, 4, 30)), D(2010, 1, 20), D(2010, 2, 15)},
        {OnDay(10, 12, D(2010, 12, 31)), D(2010, 12, 31), D(2011, 12, 10)},
        {OnDay(10, 12, D(2010, 12, 31)), D(2010, 1, 10), D(2010, 12, 10)},
        {OnDay(10, 5, D(1600, 1, 1)), D(2010, 1, 10), D(2010, 6, 10)},
        {OnWeekday(FirstWeek, Monday), D(2010, 5, 31), D(2010, 6, 7)},
        {OnWeekday(SecondWeek, Monday), D(2010, 5, 31), D(2010, 6, 14)},
        {OnWeekday(FourthWeek, Monday), D(2010, 5, 31), D(2010, 6, 28)},
        {OnWeekday(LastWeek, Monday), D(2010, 5, 31), D(2010, 6, 28)},
        {OnWeekday(LastWeek, Friday), D(2010, 6, 15), D(2010, 6, 25)},
        {OnWeekday(LastWeek, Friday), D(2010, 6, 25), D(2010, 7, 30)},
        {OnWeekday(LastWeek, Tuesday), D(2010, 7, 1), D(2010, 7, 27)},
        {OnWeekday(ThirdWeek, Thursday, 3, D(2010, 11, 30)), D(2010, 11, 2), D(2010, 11, 18)},
        {OnWeekday(ThirdWeek, Thursday, 3, D(2010, 11, 30)), D(2010, 11, 18), D(2011, 2, 17)},
        {OnWeekday(SecondWeek, Monday, 2, D(2010, 6, 1)), D(2010, 6, 15), D(2010, 8, 9)},
        {OnWeekday(SecondWeek, Monday, 2, D(2010, 7, 1)), D(2010, 6, 15), D(2010, 7, 12)},
    };
    // Due months lie a multiple of the interval away from the start's month. For OnDay(15, 3,
    // D(2024, 3, 1)) asked after 10 January 2010, March 2010 is 168 months before March 2024, and
    // 168 is divisible by 3, so 15 March 2010 is expected.
    for (const auto& c : cases)
        EXPECT_EQ(c.rule->NextAfter(c.after), c.due) << c.rule->GetDescription() << " after " << c.after;
}

TEST(FrequencyMonthly, FallsDueOnTheLastDayOfAShorterMonth)
{
    // A day beyond the month's length falls on that month's last day, so day 31 gives 30 April
    // rather than skipping April.
    EXPECT_EQ(OnDay(31)->NextAfter(D(2010, 3, 15)), D(2010, 3, 31));
    EXPECT_EQ(OnDay(31)->NextAfter(D(2010, 3, 31)), D(2010, 4, 30));
    EXPECT_EQ(OnDay(31)->NextAfter(D(2010, 4, 20)), D(2010, 4, 30));
    EXPECT_EQ(OnDay(31)->NextAfter(D(2010, 4, 30)), D(2010, 5, 31));
    // Every 2 months from April makes April and June due. Asked on 30 April, April's clamped date
    // has already passed, so June's clamped 30th follows.
    EXPECT_EQ(OnDay(31, 2, D(2010, 4, 1))->NextAfter(D(2010, 4, 30)), D(2010, 6, 30));
    EXPECT_EQ(OnDay(31, 2, D(2010, 4, 1))->NextAfter(D(2010, 5, 1)), D(2010, 6, 30));
    EXPECT_EQ(OnDay(30)->NextAfter(D(2011, 1, 30)), D(2011, 2, 28));
    // The clamp follows leap years: 2012 has a 29 February.
    EXPECT_EQ(OnDay(29)->NextAfter(D(2012, 1, 30)), D(2012, 2, 29));
    // Day 45 acts as day 31, which is the value ReadsTolerantly expects it to be read as, so it
    // gives January's last day.
    EXPECT_EQ(OnDay(45)->NextAfter(D(2010, 1, 1)), D(2010, 1, 31));
    // Day 0 and negative days act as day 1: the 1st of January is not after itself, so 1 February
    // follows.
    EXPECT_EQ(OnDay(0)->NextAfter(D(2010, 1, 1)), D(2010, 2, 1));
    EXPECT_EQ(OnDay(-7)->NextAfter(D(2010, 1, 1)), D(2010, 2, 1));
}

TEST(FrequencyMonthly, AlwaysAdvances)
{
    // An interval of zero or below acts as every month.
    for (int interval : {0, -1, -100000})
        EXPECT_EQ(OnDay(1, interval)->NextAfter(D(2010, 1, 1)), D(2010, 2, 1)) << interval;
    // A due date past the calendar's last year raises std::out_of_range instead of wrapping or
    // returning an earlier date.
    EXPECT_THROW(OnDay(1)->NextAfter(D(9999, 12, 1)), std::out_of_range);
    // From a December 9999 start with interval 3, September and December 9999 are due, so after 1
    // October the answer is 1 December.
    EXPECT_EQ(OnDay(1, 3, D(9999, 12, 31))->NextAfter(D(9999, 10, 1)), D(9999, 12, 1));
    EXPECT_THROW(OnDay(1, 3, D(9999, 12, 31))->NextAfter(D(9999, 12, 1)), std::out_of_range);
    // After 1 December 9999 no due 1st is left, whether the start is in 9999 or in 1400, so both
    // calls throw.
    EXPECT_THROW(OnDay(1, 3, D(1400, 1, 31))->NextAfter(D(9999, 12, 1)), std::out_of_range);
}

TEST(FrequencyMonthly, DescribesItsMode)
{
    EXPECT_EQ(FrequencyMonthly{}.GetDescription(), L"Every month on the 1st day");
    EXPECT_EQ(OnDay(15)->GetDescription(), L"Every month on the 15th day");
    EXPECT_EQ(OnDay(22, 3)->GetDescription(), L"Every 3 months on the 22nd day");
    EXPECT_EQ(OnWeekday(ThirdWeek, Thursday)->GetDescription(), L"Every month on the third Thursday");
    EXPECT_EQ(OnWeekday(LastWeek, Friday, 2)->GetDescription(), L"Every 2 months on the last Friday");
}

TEST(FrequencyMonthly, WritesAllFiveValuesWhateverTheMode)
{
    // on_day_n is set while the rule is in weekday mode, to show that the unused value is still
    // written and read back.
    auto rule = OnWeekday(LastWeek, Sunday, 4);
    rule->on_day_n = 12;
    const XmlNode parent = NewXmlRoot();
    ASSERT_TRUE(rule->SaveXml(parent));
    const XmlNode element = parent.FindChildElement(L"monthly", false);
    EXPECT_EQ(element.GetAttribute(L"every_nth_month"), L"4");
    EXPECT_EQ(element.GetAttribute(L"time_mode"), L"specific_weekday");
    EXPECT_EQ(element.GetAttribute(L"on_day_n"), L"12");
    EXPECT_EQ(element.GetAttribute(L"day_of_week"), L"sun");
    EXPECT_EQ(element.GetAttribute(L"week_repeat"), L"last");
    // The start is written as year, abbreviated month and day because an interval of 4 makes it
    // count.
    EXPECT_EQ(element.GetAttribute(L"start"), L"2010-Jan-01");

    FrequencyMonthly reread;
    ASSERT_TRUE(reread.LoadXml(element));
    EXPECT_EQ(reread.GetDescription(), rule->GetDescription());
    EXPECT_EQ(reread.on_day_n, 12);
    EXPECT_EQ(reread.start, D(2010, 1, 1));
}

// Every month is due whatever the start: a rule of every month is written as before rules had a
// start, and one without a start it can read counts from the day it is given.
TEST(FrequencyMonthly, WritesItsStartOnlyWhenItCounts)
{
    const XmlNode parent = NewXmlRoot();
    ASSERT_TRUE(OnDay(15, 1, D(2010, 6, 9))->SaveXml(parent));
    // An every-month rule is expected to give no start text.
    EXPECT_EQ(parent.FindChildElement(L"monthly", false).GetAttribute(L"start"), L"");

    struct Case {
        const char* xml;
        Date start;
    } const cases[] = {
        {R"(<monthly every_nth_month="3" start="2011-Feb-03"/>)", D(2011, 2, 3)},
        {R"(<monthly every_nth_month="3"/>)", D(2008, 5, 5)},
        {R"(<monthly every_nth_month="3" start="2011-Feb-30"/>)", D(2008, 5, 5)},
    };
    for (const auto& c : cases) {
        FrequencyMonthly rule;
        // The second argument to LoadXml is the start taken when the element has none, or one that
        // is not a real date, such as 30 February.
        ASSERT_TRUE(rule.LoadXml(ParseXml(c.xml), D(2008, 5, 5))) << c.xml;
        EXPECT_EQ(rule.start, c.start) << c.xml;
    }
    FrequencyMonthly rule;
    ASSERT_TRUE(rule.LoadXml(ParseXml(R"(<monthly every_nth_month="3"/>)")));
    // Without that argument, the start defaults to Monday 3 January 2000.
    EXPECT_EQ(rule.start, D(2000, 1, 3));
}

TEST(FrequencyMonthly, ReadsTolerantly)
{
    struct Case {
        const char* xml;
        // The columns are read back as interval, time_mode, on_day_n, day_of_week and week_repeat.
        // The first case shows that "fri" is read as 4 and "third" as 2, counting from zero.
        int interval, mode, day, weekday, ordinal;
    } const cases[] = {
        {R"(<monthly every_nth_month="3" time_mode="specific_weekday" on_day_n="9" day_of_week="fri" week_repeat="third"/>)",
         3, 1, 9, 4, 2},
        {R"(<monthly every_nth_month="13" time_mode="Fixed" on_day_n="45" day_of_week="Fri" week_repeat="5th"/>)",
         1, 0, 31, 0, 0},
        {R"(<monthly every_nth_month="0"/>)", 1, 0, 1, 0, 0},
        {R"(<monthly every_nth_month="-2" on_day_n="-2"/>)", 1, 0, 1, 0, 0},
        {R"(<monthly every_nth_month="12" on_day_n="31"/>)", 12, 0, 31, 0, 0},
        {R"(<monthly on_day_n="30"/>)", 1, 0, 30, 0, 0},
        {R"(<monthly/>)", 1, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        FrequencyMonthly rule;
        ASSERT_TRUE(rule.LoadXml(ParseXml(c.xml))) << c.xml;
        EXPECT_EQ(rule.every_nth_month, c.interval) << c.xml;
        EXPECT_EQ(rule.time_mode, c.mode) << c.xml;
        EXPECT_EQ(rule.on_day_n, c.day) << c.xml;
        EXPECT_EQ(rule.day_of_week, c.weekday) << c.xml;
        EXPECT_EQ(rule.week_repeat, c.ordinal) << c.xml;
        // Whatever was read, the rule still moves forward.
        EXPECT_GT(rule.NextAfter(D(2010, 1, 31)), D(2010, 1, 31)) << c.xml;
    }
    FrequencyMonthly rule;
    // An element of another name is refused, and the rule keeps its default interval of 1.
    EXPECT_FALSE(rule.LoadXml(ParseXml(R"(<yearly every_nth_month="5"/>)")));
    EXPECT_EQ(rule.every_nth_month, 1);
}
