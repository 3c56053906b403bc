// A rule's due dates are one fixed series: whichever day a plan starts asking from, the dates it reaches
// after any later day are those a plan starting at that later day reaches. So no printout depends on
// where its period starts.

#include "DateHelpers.h"

#include "recurrence/Frequency.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Kind {
    const char* what;
    // Sets up the rule with an interval and a start day.
    std::function<void(Frequency&, int, Date)> make;
};

void Days(Frequency& rule, std::initializer_list<std::int32_t> days, int interval, Date start)
{
    rule.selected = 1;
    for (std::int32_t day = Monday; day <= Sunday; ++day)
        rule.weekly.active_weekdays[day] = false;
    for (std::int32_t day : days)
        rule.weekly.active_weekdays[day] = true;
    rule.weekly.every_n_weeks = interval;
    rule.weekly.start = start;
}

void MonthDay(Frequency& rule, int day, int interval, Date start)
{
    rule.selected = 2;
    rule.monthly.on_day_n = day;
    rule.monthly.every_nth_month = interval;
    rule.monthly.start = start;
}

void MonthWeekday(Frequency& rule, std::int32_t ordinal, std::int32_t weekday, int interval, Date start)
{
    MonthDay(rule, 1, interval, start);
    rule.monthly.time_mode = SpecificWeekday;
    rule.monthly.week_repeat = ordinal;
    rule.monthly.day_of_week = weekday;
}

const Kind kKinds[] = {
    {"daily",
     [](Frequency& rule, int interval, Date start) {
         rule.daily.every_n_days = interval;
         rule.daily.first_day = start;
     }},
    {"weekly on Monday",
     [](Frequency& rule, int interval, Date start) { Days(rule, {Monday}, interval, start); }},
    {"weekly on Wednesday and Sunday",
     [](Frequency& rule, int interval, Date start) {
         Days(rule, {Wednesday, Sunday}, interval, start);
     }},
    {"weekly on every day",
     [](Frequency& rule, int interval, Date start) {
         Days(rule, {Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday}, interval, start);
     }},
    {"monthly on the start's day",
     [](Frequency& rule, int interval, Date start) { MonthDay(rule, start.day(), interval, start); }},
    {"monthly on the 31st",
     [](Frequency& rule, int interval, Date start) { MonthDay(rule, 31, interval, start); }},
    {"monthly on the last Friday",
     [](Frequency& rule, int interval, Date start) {
         MonthWeekday(rule, LastWeek, Friday, interval, start);
     }},
    {"monthly on the second Tuesday",
     [](Frequency& rule, int interval, Date start) {
         MonthWeekday(rule, SecondWeek, Tuesday, interval, start);
     }},
    // A yearly rule has no interval: the table runs it once per interval all the same.
    {"yearly on the start's day",
     [](Frequency& rule, int, Date start) {
         rule.selected = 3;
         rule.yearly.every_month = static_cast<std::int32_t>(start.month()) - 1;
         rule.yearly.every_month_day = start.day();
     }},
    {"yearly on the fourth Sunday of the start's month",
     [](Frequency& rule, int, Date start) {
         rule.selected = 3;
         rule.yearly.timing_mode = SpecificWeekday;
         rule.yearly.week_repeater = FourthWeek;
         rule.yearly.weekday = Sunday;
         rule.yearly.month = static_cast<std::int32_t>(start.month()) - 1;
     }},
};

// Monday to Sunday, and month ends of long, short and February months.
const Date kStarts[]
    = {D(2024, 1, 1), D(2024, 1, 2),  D(2024, 1, 3),  D(2024, 1, 4),  D(2024, 1, 5),  D(2024, 1, 6),
       D(2024, 1, 7), D(2024, 1, 31), D(2024, 2, 29), D(2023, 2, 28), D(2024, 4, 30), D(2024, 12, 31)};

// The due dates after b: chained from `from` up to b, then the next `count`. Each step must advance.
std::vector<Date> DueAfter(const Frequency& rule, Date from, Date b, std::size_t count)
{
    std::vector<Date> dates;
    Date due = from;
    while (dates.size() < count) {
        const Date next = rule.NextAfter(due);
        if (!(next > due)) {
            ADD_FAILURE() << "no advance after " << due;
            break;
        }
        due = next;
        if (due > b)
            dates.push_back(due);
    }
    return dates;
}

} // namespace

TEST(DueDateChain, ChainingFromAnEarlierDayReachesTheSameDatesAfterALaterOne)
{
    // Days a before the start, around it and after it; b from a itself to more than a year later.
    const int aOffsets[] = {-400, -37, -1, 0, 3, 45};
    const int bOffsets[] = {0, 1, 6, 29, 95, 370};
    for (const Kind& kind : kKinds) {
        for (const int interval : {1, 2, 3, 4, 12}) {
            for (const Date start : kStarts) {
                Frequency rule;
                kind.make(rule, interval, start);
                SCOPED_TRACE(std::string(kind.what) + ", interval " + std::to_string(interval) + ", start "
                             + boost::gregorian::to_simple_string(start));
                for (const int aOffset : aOffsets) {
                    const Date a = start + boost::gregorian::days(aOffset);
                    for (const int bOffset : bOffsets) {
                        const Date b = a + boost::gregorian::days(bOffset);
                        ASSERT_EQ(DueAfter(rule, a, b, 6), DueAfter(rule, b, b, 6))
                            << "a " << a << ", b " << b;
                    }
                }
            }
        }
    }
}
