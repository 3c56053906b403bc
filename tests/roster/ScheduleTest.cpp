/*
 * Tests how Schedule::Generate turns a roster's persons and tasks into dated entries over a
 * period. Each task rotates through the persons on its own due dates. Entries are ordered by date,
 * then by the roster's task order, and each entry copies the names at planning time. A second call
 * adds to the entries the schedule already holds. Other cases cover each kind of rule, week and
 * month counts taken from a rule's start, the first month and year of a period, and a period
 * ending on the calendar's last day.
 */
#include "recurrence/Today.h"
#include "roster/Schedule.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
Date D(int year, int month, int day)
{
    return Date(year, month, day);
}

class ScheduleTest : public testing::Test {
protected:
    void AddPersons(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names)
            roster.AddPerson(std::make_unique<Person>(name));
    }

    // Returns a reference to the frequency inside the task, taken before the task moves to the
    // roster. Callers then switch `selected` to another kind of rule, keeping the daily first day.
    Frequency& AddDaily(const wchar_t* name, int interval, Date first)
    {
        auto task = std::make_unique<Task>(name);
        Frequency& frequency = task->GetFrequency();
        frequency.daily.every_n_days = interval;
        frequency.daily.first_day = first;
        roster.AddTask(std::move(task));
        return frequency;
    }

    // "2024-Jan-01 John Clean sink" lines, in iteration order.
    std::vector<std::string> Rows(Date from, Date until) const
    {
        Schedule schedule;
        EXPECT_TRUE(schedule.Generate(roster, from, until));
        std::vector<std::string> rows;
        for (const ScheduleEntry& entry : schedule.Entries())
            rows.push_back(boost::gregorian::to_simple_string(entry.date) + " " + Narrow(entry.person) + " "
                           + Narrow(entry.task));
        return rows;
    }

    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    Roster roster;
};
} // namespace

TEST_F(ScheduleTest, RotatesEachTaskThroughThePersons)
{
    AddPersons({L"John", L"Linda"});
    AddDaily(L"Clean sink", 3, D(2024, 1, 1));
    AddDaily(L"Sweep floors", 3, D(2024, 1, 2));
    // Each task keeps its own rotation. Clean sink goes John, Linda, John, Linda on Jan-01, 04, 07
    // and 10, whatever Sweep floors does on the days between.
    EXPECT_EQ(Rows(D(2024, 1, 1), D(2024, 1, 10)),
              (std::vector<std::string>{
                  "2024-Jan-01 John Clean sink",
                  "2024-Jan-02 John Sweep floors",
                  "2024-Jan-04 Linda Clean sink",
                  "2024-Jan-05 Linda Sweep floors",
                  "2024-Jan-07 John Clean sink",
                  "2024-Jan-08 John Sweep floors",
                  "2024-Jan-10 Linda Clean sink",
              }));
}

TEST_F(ScheduleTest, OrdersOneDateByTheTasksOrder)
{
    AddPersons({L"A", L"B", L"C"});
    AddDaily(L"Y", 1, D(2024, 1, 3));
    AddDaily(L"X", 2, D(2024, 1, 1));
    AddDaily(L"Late", 1, D(2024, 2, 1));
    // On Jan-03 and Jan-05, Y comes before X because Y was added first, not because of their names
    // or rules. Late first falls due after the period and adds nothing.
    EXPECT_EQ(Rows(D(2024, 1, 1), D(2024, 1, 5)),
              (std::vector<std::string>{
                  "2024-Jan-01 A X",
                  "2024-Jan-03 A Y",
                  "2024-Jan-03 B X",
                  "2024-Jan-04 B Y",
                  "2024-Jan-05 C Y",
                  "2024-Jan-05 C X",
              }));
}

TEST_F(ScheduleTest, GivesASingleDayToTheFirstPerson)
{
    AddPersons({L"A", L"B"});
    AddDaily(L"X", 1, D(2024, 1, 1));
    AddDaily(L"Y", 2, D(2024, 1, 1));
    // A one-day period starts every task with the first person, whatever due dates came before it.
    EXPECT_EQ(Rows(D(2024, 1, 3), D(2024, 1, 3)),
              (std::vector<std::string>{"2024-Jan-03 A X", "2024-Jan-03 A Y"}));
}

TEST_F(ScheduleTest, YieldsNothingWithoutPersonsTasksOrPeriod)
{
    AddDaily(L"X", 1, D(2024, 1, 1));
    // No persons means no entries.
    EXPECT_TRUE(Rows(D(2024, 1, 1), D(2024, 1, 31)).empty());
    AddPersons({L"A"});
    // A period whose end is before its start plans nothing.
    EXPECT_TRUE(Rows(D(2024, 1, 31), D(2024, 1, 1)).empty());
    // A daily task over January gives one entry per day.
    EXPECT_EQ(Rows(D(2024, 1, 1), D(2024, 1, 31)).size(), 31u);
}

TEST_F(ScheduleTest, StartsAfreshAndKeepsTheNamesItCopied)
{
    AddPersons({L"A", L"B"});
    AddDaily(L"X", 1, D(2024, 1, 1));
    // Planning the same period twice gives the same rows, so no rotation state is kept between
    // calls.
    EXPECT_EQ(Rows(D(2024, 1, 1), D(2024, 1, 3)), Rows(D(2024, 1, 1), D(2024, 1, 3)));

    Schedule schedule;
    schedule.Generate(roster, D(2024, 1, 1), D(2024, 1, 1));
    roster.Persons().front()->SetName(L"Renamed");
    // The entry keeps the name copied at planning time, not the person's later name.
    EXPECT_EQ(schedule.Entries().front().person, L"A");
}

TEST_F(ScheduleTest, AddsToWhatTheScheduleHolds)
{
    AddPersons({L"A"});
    AddDaily(L"X", 1, D(2024, 1, 1));
    Schedule schedule;
    schedule.Generate(roster, D(2024, 1, 1), D(2024, 1, 2));
    roster.Persons().front()->SetName(L"B");
    schedule.Generate(roster, D(2024, 1, 1), D(2024, 1, 1));
    // By date, and on one date the earlier plan's entry first.
    std::vector<std::string> rows;
    for (const ScheduleEntry& entry : schedule.Entries())
        rows.push_back(boost::gregorian::to_simple_string(entry.date) + " " + Narrow(entry.person));
    // The second call appended "B" for Jan-01. The entries stay sorted by date, with the first
    // call's Jan-01 entry ahead of the second's.
    EXPECT_EQ(rows, (std::vector<std::string>{"2024-Jan-01 A", "2024-Jan-01 B", "2024-Jan-02 A"}));
}

TEST_F(ScheduleTest, FollowsEveryKindOfRule)
{
    AddPersons({L"A", L"B"});
    Frequency& weekly = AddDaily(L"W", 1, D(2010, 1, 1));
    weekly.selected = 1;
    weekly.weekly.active_weekdays[Monday] = true;
    weekly.weekly.every_n_weeks = 2;
    weekly.weekly.start = D(2010, 1, 11);
    Frequency& monthly = AddDaily(L"M", 1, D(2010, 1, 1));
    monthly.selected = 2;
    monthly.monthly.on_day_n = 31;
    // Mon 2010-Jan-11 starts the two-weekly count, so Jun-14, 22 weeks later, is due. Day 31 in
    // June's 30 days gives Jun-30. W and M rotate apart.
    EXPECT_EQ(Rows(D(2010, 6, 1), D(2010, 7, 31)),
              (std::vector<std::string>{
                  "2010-Jun-14 A W",
                  "2010-Jun-28 B W",
                  "2010-Jun-30 A M",
                  "2010-Jul-12 A W",
                  "2010-Jul-26 B W",
                  "2010-Jul-31 B M",
              }));
}

// Bins every 2 weeks on Monday and a quarterly task fall on the same dates in every printout, whatever
// day it starts on: their weeks and months are counted from their start.
TEST_F(ScheduleTest, EveryNWeeksAndMonthsFallOnTheSameDatesWhereverThePeriodStarts)
{
    AddPersons({L"A"});
    Frequency& bins = AddDaily(L"Bins", 1, D(2023, 5, 2));
    bins.selected = 1;
    bins.weekly.active_weekdays[Monday] = true;
    bins.weekly.every_n_weeks = 2;
    bins.weekly.start = D(2024, 1, 10);
    Frequency& gutters = AddDaily(L"Gutters", 1, D(2023, 5, 2));
    gutters.selected = 2;
    gutters.monthly.on_day_n = 15;
    gutters.monthly.every_nth_month = 3;
    gutters.monthly.start = D(2024, 3, 1);

    const std::vector<std::string> year = Rows(D(2024, 1, 1), D(2024, 12, 31));
    const auto dueIn = [&](const char* task, const char* month) {
        std::vector<std::string> rows;
        for (const std::string& row : year)
            if (row.find(task) != std::string::npos && row.find(month) != std::string::npos)
                rows.push_back(row);
        return rows;
    };
    // The count runs from the week that holds the start. Wednesday Jan-10's week begins Monday
    // Jan-08, so Jan-08 is due although it is before the start.
    EXPECT_EQ(dueIn("Bins", "Jan"), (std::vector<std::string>{"2024-Jan-08 A Bins", "2024-Jan-22 A Bins"}));
    EXPECT_EQ(dueIn("Bins", "Feb"), (std::vector<std::string>{"2024-Feb-05 A Bins", "2024-Feb-19 A Bins"}));
    // Counting three months from March gives the 15th of March, June, September and December.
    EXPECT_EQ(dueIn("Gutters", "-"),
              (std::vector<std::string>{"2024-Mar-15 A Gutters", "2024-Jun-15 A Gutters",
                                        "2024-Sep-15 A Gutters", "2024-Dec-15 A Gutters"}));
    // Every period of the year, starting on any day of it, shows those of the year's dates it holds.
    for (Date from = D(2024, 1, 1); from <= D(2024, 12, 31); from += boost::gregorian::days(1)) {
        std::vector<std::string> held;
        for (const std::string& row : year)
            if (boost::gregorian::from_simple_string(row.substr(0, 11)) >= from)
                held.push_back(row);
        ASSERT_EQ(Rows(from, D(2024, 12, 31)), held) << from;
    }
}

TEST_F(ScheduleTest, HoldsTheDueDatesOfTheFirstMonthAndYearOfThePeriod)
{
    // The default period runs from today to a month later.
    const TodayPin pin(D(2010, 3, 10));
    // TodayPin fixes Today() at 2010-Mar-10 for this scope, so the period ends on Apr-10 and
    // Mid-month falls only on Mar-15.
    const Date until = Today() + boost::gregorian::months(1);
    AddPersons({L"A", L"B"});
    Frequency& monthly = AddDaily(L"Mid-month", 1, D(2010, 1, 1));
    monthly.selected = 2;
    monthly.monthly.on_day_n = 15;
    Frequency& yearly = AddDaily(L"Windows", 1, D(2010, 1, 1));
    yearly.selected = 3;
    yearly.yearly.timing_mode = SpecificWeekday;
    yearly.yearly.weekday = Friday;
    yearly.yearly.month = 3;
    Frequency& spring = AddDaily(L"Spring", 1, D(2010, 1, 1));
    spring.selected = 3;
    spring.yearly.every_month = 2;
    spring.yearly.every_month_day = 20;
    // The expected dates put `every_month` 2 in March and `month` 3 in April: Spring falls on
    // Mar-20, and Windows on Friday Apr-02.
    EXPECT_EQ(Rows(Today(), until),
              (std::vector<std::string>{
                  "2010-Mar-15 A Mid-month",
                  "2010-Mar-20 A Spring",
                  "2010-Apr-02 A Windows",
              }));
    // A yearly date inside a period that stays within one year.
    spring.yearly.every_month = 11;
    spring.yearly.every_month_day = 15;
    // A December-only period still finds the yearly date set for Dec-15, alongside the monthly
    // one.
    EXPECT_EQ(Rows(D(2010, 12, 1), D(2010, 12, 31)),
              (std::vector<std::string>{
                  "2010-Dec-15 A Mid-month",
                  "2010-Dec-15 A Spring",
              }));
}

// The calendar has no day after its last, so no rule can say what follows it: the period still ends
// there, and so does the plan.
TEST_F(ScheduleTest, PlansUpToTheCalendarsLastDay)
{
    AddPersons({L"A"});
    AddDaily(L"X", 1, D(9999, 12, 30));
    AddDaily(L"Y", 1, D(9999, 12, 30));
    Schedule schedule;
    // Generate succeeds for a period ending on 9999-Dec-31.
    ASSERT_TRUE(schedule.Generate(roster, D(9999, 12, 30), D(9999, 12, 31)));
    // Two daily tasks over the last two days of the calendar give four entries, with the last on
    // Dec-31.
    EXPECT_EQ(schedule.Entries().size(), 4u);
    EXPECT_EQ(schedule.Entries().back().date, D(9999, 12, 31));
}
