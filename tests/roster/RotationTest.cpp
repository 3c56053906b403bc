// Planning with the rotation settings: a rotation counted from a fixed date, staggered starts, longer
// turns, absences, swaps and balanced assignment, each with the four kinds of rule.

#include "roster/PlanSummary.h"
#include "roster/Schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Shorthand so the tables read as year, month, day.
Date D(int year, int month, int day)
{
    return Date(year, month, day);
}

// Copies each wide character into a char one by one, with no conversion, which is enough for the
// plain ASCII names these tests use.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The four kinds, each set up to fall due several times a month.
enum class Rule { Daily, Weekly, Monthly, Yearly };

// All four kinds keep the daily first day of 2023-Jan-02. `selected` picks the rule block: the
// daily block is the default, weekly is 1, monthly 2 and yearly 3. Daily is every second day, so
// 2024-Jan-01, 03 and 05 are due. Weekly is Mondays and Thursdays.
void SetRule(Frequency& frequency, Rule rule)
{
    frequency.daily.first_day = D(2023, 1, 2);
    switch (rule) {
    case Rule::Daily:
        frequency.daily.every_n_days = 2;
        break;
    case Rule::Weekly:
        frequency.selected = 1;
        frequency.weekly.active_weekdays[Monday] = true;
        frequency.weekly.active_weekdays[Thursday] = true;
        break;
    case Rule::Monthly:
        frequency.selected = 2;
        frequency.monthly.on_day_n = 31;
        break;
    case Rule::Yearly:
        frequency.selected = 3;
        frequency.yearly.every_month = 1;
        frequency.yearly.every_month_day = 29;
        break;
    }
}

// Indexes by the enum's underlying value, so this array must list the names in the order of Rule's
// enumerators.
const char* RuleName(Rule rule)
{
    const char* names[] = {"daily", "weekly", "monthly", "yearly"};
    return names[static_cast<int>(rule)];
}

// Holds one roster that the helpers fill. Table tests assign a fresh Roster before each case so
// that persons, tasks and settings from one case do not leak into the next.
class RotationTest : public testing::Test {
protected:
    void AddPersons(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names)
            roster.AddPerson(std::make_unique<Person>(name));
    }

    // The reference is taken before the unique_ptr is moved into the roster, because afterwards
    // `task` is empty. The roster owns the task from then on.
    Task& AddTask(const wchar_t* name, Rule rule = Rule::Daily, TurnLength length = TurnLength::DueDate)
    {
        auto task = std::make_unique<Task>(name);
        SetRule(task->GetFrequency(), rule);
        task->SetTurnLength(length);
        Task& added = *task;
        roster.AddTask(std::move(task));
        return added;
    }

    // Sets the interval to 1 after AddTask has set the every-second-day rule, so the task is due
    // on every day from 2023-Jan-02. An effort of 0 matches a task without minutes.
    Task& AddEveryDay(const wchar_t* name, int effort = 0)
    {
        Task& task = AddTask(name);
        task.GetFrequency().daily.every_n_days = 1;
        task.SetEffort(effort);
        return task;
    }

    // `at` throws on an index past the last person, so a wrong index fails the test instead of
    // reading out of range.
    void SetAway(std::size_t person, std::vector<AwayPeriod> periods)
    {
        roster.Persons().at(person)->SetAway(std::move(periods));
    }

    // Uses a new Schedule on each call, because Generate adds to what a schedule holds. A failed
    // Generate is recorded, and the entries are still returned.
    Schedule::EntryList Plan(Date from, Date until) const
    {
        Schedule schedule;
        EXPECT_TRUE(schedule.Generate(roster, from, until));
        return schedule.Entries();
    }

    // "2024-Jan-01 Ben (for Anna) Sweep" lines, in iteration order, from `shownFrom` on.
    Rows RowsOf(Date from, Date until, Date shownFrom = Date()) const
    {
        Rows rows;
        for (const ScheduleEntry& entry : Plan(from, until)) {
            // Without `shownFrom`, Date() is not-a-date and every row is kept. With it, rows
            // before `shownFrom` are dropped, but the plan still starts at `from`, so those
            // earlier due dates still move the rotation.
            if (shownFrom.is_special() || entry.date >= shownFrom)
                rows.push_back(boost::gregorian::to_simple_string(entry.date) + " "
                               + Narrow(EntryPersonText(entry)) + " " + Narrow(entry.task));
        }
        return rows;
    }

    // The persons of the rows only, for rules whose dates are not the point.
    std::string Persons(Date from, Date until) const
    {
        std::string persons;
        for (const ScheduleEntry& entry : Plan(from, until))
            persons += (persons.empty() ? "" : " ") + Narrow(EntryPersonText(entry));
        return persons;
    }

    Roster roster;
};

// What a table case sets up beyond persons A, B and C and one task of the given rule.
struct Setting {
    const char* what;
    std::function<void(Roster&, Task&)> apply;
};

// Each setting is applied after the task is added and before any rotation date is set. The tests
// then compare plans of one period with plans split at a date.
const Setting kSettings[] = {
    {"plain", [](Roster&, Task&) {}},
    {"staggered second task",
     [](Roster& roster, Task&) {
         // Staggering shows only with a second task, which starts with the next person.
         roster.SetStaggered(true);
         auto second = std::make_unique<Task>(L"Second");
         SetRule(second->GetFrequency(), Rule::Daily);
         roster.AddTask(std::move(second));
     }},
    {"week turns", [](Roster&, Task& task) { task.SetTurnLength(TurnLength::Week); }},
    {"month turns", [](Roster&, Task& task) { task.SetTurnLength(TurnLength::Month); }},
    {"absences on both sides of the join",
     [](Roster& roster, Task&) {
         // A's absences cover the period's start and end on either side of Jan-31/Feb-1. B's
         // covers exactly those two days, so the split between the months falls inside absences.
         roster.Persons()[0]->SetAway({{D(2023, 12, 20), D(2024, 1, 3)}, {D(2024, 1, 28), D(2024, 2, 2)}});
         roster.Persons()[1]->SetAway({{D(2024, 1, 31), D(2024, 2, 1)}});
     }},
};

} // namespace

// Lets gtest print a share in a failed comparison as "A: 4 turns, 60 min".
void PrintTo(const PersonShare& share, std::ostream* out)
{
    *out << Narrow(share.person) << ": " << share.turns << " turns, " << share.minutes << " min";
}

// With a rotation date, January and February planned apart must equal both months planned at once.
// The long plan from the rotation date itself, cut to February, must equal February alone. So
// where a period starts never moves anyone's turn.
TEST_F(RotationTest, AnyPeriodContinuesTheRotationCountedFromItsDate)
{
    for (const Rule rule : {Rule::Daily, Rule::Weekly, Rule::Monthly, Rule::Yearly}) {
        for (const Setting& setting : kSettings) {
            SCOPED_TRACE(std::string(RuleName(rule)) + ", " + setting.what);
            roster = Roster();
            AddPersons({L"A", L"B", L"C"});
            setting.apply(roster, AddTask(L"Task", rule));
            // Set after the setting is applied, so the date is in force for every plan of this
            // case.
            roster.SetRotationFrom(D(2022, 11, 15));

            Rows joined = RowsOf(D(2024, 1, 1), D(2024, 1, 31));
            const Rows february = RowsOf(D(2024, 2, 1), D(2024, 2, 29));
            joined.insert(joined.end(), february.begin(), february.end());
            EXPECT_EQ(RowsOf(D(2024, 1, 1), D(2024, 2, 29)), joined);
            EXPECT_EQ(RowsOf(D(2022, 11, 15), D(2024, 2, 29), D(2024, 2, 1)), february);
        }
    }
}

TEST_F(RotationTest, WithoutARotationDateEveryPeriodStartsAfresh)
{
    AddPersons({L"A", L"B"});
    AddTask(L"Task");
    // The task is due on Jan-01, 03 and 05, and each period begins with A: Jan 1 to 5 gives A B A,
    // and Jan 3 to 5 gives A B.
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 5)), "A B A");
    EXPECT_EQ(Persons(D(2024, 1, 3), D(2024, 1, 5)), "A B");
    // A rotation date on the period's first day, or after its last, changes nothing; one inside it
    // starts the rotation afresh.
    for (const Date rotationFrom : {D(2024, 1, 3), D(2024, 1, 6)}) {
        roster.SetRotationFrom(rotationFrom);
        EXPECT_EQ(Persons(D(2024, 1, 3), D(2024, 1, 5)), "A B");
    }
    roster.SetRotationFrom(D(2024, 1, 4));
    // Jan-03 lies before the rotation date, so it is planned as without one and goes to A. The
    // rotation then starts afresh at Jan-04, and its first due date, Jan-05, also goes to A.
    EXPECT_EQ(Persons(D(2024, 1, 3), D(2024, 1, 5)), "A A");
    roster.SetRotationFrom(D(2024, 1, 1));
    // Counted from Jan-01: Jan-01 is A, Jan-03 is B and Jan-05 is A, so the period shows "B A".
    EXPECT_EQ(Persons(D(2024, 1, 3), D(2024, 1, 5)), "B A");
}

// From the rotation date on every printout gives every due date the same person; the due dates of a
// period before that date are planned as without one.
TEST_F(RotationTest, APeriodStartingBeforeTheRotationDateStartsTheRotationAfreshAtIt)
{
    AddPersons({L"A", L"B", L"C"});
    AddEveryDay(L"T");
    roster.SetRotationFrom(D(2024, 1, 1));
    // Dec-30 and Dec-31 are planned as without a rotation date (A, B). The rotation then restarts
    // at Jan-01 with A, giving A B C.
    EXPECT_EQ(Persons(D(2023, 12, 30), D(2024, 1, 3)), "A B A B C");
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 3)), "A B C");
    EXPECT_EQ(Persons(D(2023, 12, 30), D(2023, 12, 31)), "A B");

    const Date rotationFrom = D(2024, 1, 17);
    for (const Rule rule : {Rule::Daily, Rule::Weekly, Rule::Monthly, Rule::Yearly}) {
        for (const Setting& setting : kSettings) {
            SCOPED_TRACE(std::string(RuleName(rule)) + ", " + setting.what);
            roster = Roster();
            AddPersons({L"A", L"B", L"C"});
            setting.apply(roster, AddTask(L"Task", rule));
            // One period starts well before the rotation date and one starts the day before it.
            // Each expected plan takes the part before the rotation date, planned with no date
            // set, and appends the part planned from the rotation date.
            for (const Date from : {D(2023, 12, 20), D(2024, 1, 16)}) {
                Rows expected = RowsOf(from, rotationFrom - boost::gregorian::days(1));
                roster.SetRotationFrom(rotationFrom);
                const Rows after = RowsOf(rotationFrom, D(2024, 2, 29));
                expected.insert(expected.end(), after.begin(), after.end());
                EXPECT_EQ(RowsOf(from, D(2024, 2, 29)), expected) << from;
                // Clears the rotation date so that the next `from` computes its before-part
                // without one.
                roster.SetRotationFrom(Date());
            }
        }
    }
}

TEST_F(RotationTest, StaggeredTasksStartWithTheNextPerson)
{
    AddPersons({L"A", L"B", L"C"});
    for (const wchar_t* name : {L"T0", L"T1", L"T2", L"T3", L"T4"})
        AddEveryDay(name);
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 1)), "A A A A A");
    roster.SetStaggered(true);
    // Staggered, task i starts with person i modulo 3. A one-day period restarts this, so Jan-02
    // alone matches Jan-01.
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 1)), "A B C A B");
    EXPECT_EQ(Persons(D(2024, 1, 2), D(2024, 1, 2)), "A B C A B");
    // Across two days each task moves one person on: A B C A B becomes B C A B C.
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 2)), "A B C A B B C A B C");
}

TEST_F(RotationTest, LongerTurnsKeepAWeekOrAMonthWithOnePersonAcrossTheYearEnd)
{
    struct Case {
        const char* what;
        Rule rule;
        TurnLength length;
        Rows rows;
    };
    // Weeks run Monday to Sunday, and a week's turn covers every due date in it. Sat Dec-28
    // belongs to A's week, and B holds Mon Dec-30 to Sun Jan-05 across the year end. Month turns
    // change only at Jan-01.
    const Case cases[] = {
        {"daily by the week",
         Rule::Daily,
         TurnLength::Week,
         {"2024-Dec-28 A T", "2024-Dec-30 B T", "2025-Jan-01 B T", "2025-Jan-03 B T", "2025-Jan-05 B T",
          "2025-Jan-07 A T", "2025-Jan-09 A T"}},
        {"weekly by the week",
         Rule::Weekly,
         TurnLength::Week,
         {"2024-Dec-30 A T", "2025-Jan-02 A T", "2025-Jan-06 B T", "2025-Jan-09 B T"}},
        {"daily by the month",
         Rule::Daily,
         TurnLength::Month,
         {"2024-Dec-28 A T", "2024-Dec-30 A T", "2025-Jan-01 B T", "2025-Jan-03 B T", "2025-Jan-05 B T",
          "2025-Jan-07 B T", "2025-Jan-09 B T"}},
        {"weekly by the month",
         Rule::Weekly,
         TurnLength::Month,
         {"2024-Dec-30 A T", "2025-Jan-02 B T", "2025-Jan-06 B T", "2025-Jan-09 B T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        roster = Roster();
        AddPersons({L"A", L"B"});
        AddTask(L"T", c.rule, c.length);
        EXPECT_EQ(RowsOf(D(2024, 12, 28), D(2025, 1, 9)), c.rows);
    }
}

TEST_F(RotationTest, AnAwayPersonsTurnGoesToTheNextOneWhoIsThere)
{
    struct Case {
        const char* what;
        std::vector<AwayPeriod> awayA, awayB;
        std::string persons;
    };
    const Case cases[] = {
        {"nobody away", {}, {}, "A B C A B"},
        {"A away on the first day only", {{D(2024, 1, 1), D(2024, 1, 1)}}, {}, "B (for A) C A B C"},
        {"A away from before the period into it",
         {{D(2023, 12, 1), D(2024, 1, 3)}},
         {},
         "B (for A) C B (for A) C A"},
        {"A and B away on the first day",
         {{D(2024, 1, 1), D(2024, 1, 1)}},
         {{D(2024, 1, 1), D(2024, 1, 1)}},
         "C (for A) A B C A"},
        {"B away on the last day and after", {}, {{D(2024, 1, 5), D(2024, 2, 1)}}, "A B C A C (for B)"},
        {"A's periods out of order, one inside a longer one",
         {{D(2024, 1, 2), D(2024, 1, 2)}, {D(2023, 12, 1), D(2024, 1, 3)}},
         {},
         "B (for A) C B (for A) C A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        roster = Roster();
        AddPersons({L"A", L"B", L"C"});
        AddEveryDay(L"T");
        SetAway(0, c.awayA);
        SetAway(1, c.awayB);
        EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 5)), c.persons);
    }
}

TEST_F(RotationTest, AWeekTurnPassesToTheNextPresentPersonWhenItsHolderIsAway)
{
    AddPersons({L"A", L"B", L"C"});
    AddEveryDay(L"T").SetTurnLength(TurnLength::Week);
    // A is away on the week's Monday: B takes the week; on B's own away day C stands in.
    SetAway(0, {{D(2024, 1, 1), D(2024, 1, 1)}});
    SetAway(1, {{D(2024, 1, 3), D(2024, 1, 3)}});
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 9)),
              "B (for A) B (for A) C (for A) B (for A) B (for A) B (for A) B (for A) C C");
}

TEST_F(RotationTest, WhenEveryoneIsAwayNobodyIsPlannedAndTheTurnWaits)
{
    AddPersons({L"A", L"B"});
    AddEveryDay(L"T");
    SetAway(0, {{D(2024, 1, 2), D(2024, 1, 3)}});
    SetAway(1, {{D(2024, 1, 2), D(2024, 1, 2)}});
    // On Jan-02 both are away, so an entry with no person is planned. B's turn waits and B takes
    // Jan-03 while A is still away. A follows on Jan-04.
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 4)), "A (nobody available) B A");
    const Schedule::EntryList entries = Plan(D(2024, 1, 2), D(2024, 1, 2));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].reason, EntryReason::NobodyAvailable);
    EXPECT_EQ(entries[0].person, L"");
}

TEST_F(RotationTest, ASwapGivesOneTurnAwayWithoutMovingTheRotation)
{
    AddPersons({L"A", L"B", L"C"});
    AddEveryDay(L"Dishes");
    AddEveryDay(L"Bins");
    ASSERT_TRUE(roster.GiveTurn(L"Dishes", D(2024, 1, 2), L"C"));
    ASSERT_FALSE(roster.GiveTurn(L"Dishes", D(2024, 1, 2), L"Nobody"));
    ASSERT_FALSE(roster.GiveTurn(L"Nothing", D(2024, 1, 2), L"A"));
    const Rows swapped = {"2024-Jan-01 A Dishes", "2024-Jan-01 A Bins",   "2024-Jan-02 C (for B) Dishes",
                          "2024-Jan-02 B Bins",   "2024-Jan-03 C Dishes", "2024-Jan-03 C Bins"};
    // Only Dishes on Jan-02 changes hands: C stands in for B. Jan-03 Dishes still goes to C, as in
    // the unswapped rotation, and Bins is untouched.
    EXPECT_EQ(RowsOf(D(2024, 1, 1), D(2024, 1, 3)), swapped);
    EXPECT_EQ(Plan(D(2024, 1, 2), D(2024, 1, 2)).front().reason, EntryReason::Swapped);

    // Renaming any task or person keeps the swap; so does planning again.
    roster.Tasks()[1]->SetName(L"Recycling");
    roster.Tasks()[0]->SetName(L"Washing up");
    roster.Persons()[2]->SetName(L"Cy");
    // A one-day period restarts the rotation, so A would hold Jan-02 Dishes; the swap gives it to
    // Cy. Renamed tasks and persons are still matched, because the swap follows the task and
    // person rather than their names.
    EXPECT_EQ(Persons(D(2024, 1, 2), D(2024, 1, 2)), "Cy (for A) A");
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 2)), "A A Cy (for B) B");

    // The swap belongs to the task first named Dishes, now "Washing up", so undoing it under
    // "Recycling" finds nothing.
    EXPECT_FALSE(roster.UndoSwap(L"Recycling", D(2024, 1, 2)));
    EXPECT_TRUE(roster.UndoSwap(L"Washing up", D(2024, 1, 2)));
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 2)), "A A B B");
}

TEST_F(RotationTest, ASwapWhoseTaskOrPersonIsGoneIsDropped)
{
    AddPersons({L"A", L"B"});
    AddEveryDay(L"T");
    AddEveryDay(L"U");
    roster.GiveTurn(L"T", D(2024, 1, 1), L"B");
    roster.GiveTurn(L"U", D(2024, 1, 1), L"B");
    // The copy keeps both swaps after the original drops one, so copies hold their swaps apart.
    const Roster copy = roster;
    roster.RemoveTask(L"U");
    EXPECT_EQ(roster.Swaps().size(), 1u);
    EXPECT_EQ(copy.Swaps().size(), 2u);
    roster.RemovePerson(L"B");
    EXPECT_TRUE(roster.Swaps().empty());
    roster.AddPerson(std::make_unique<Person>(L"B"));
    // A new person with a removed person's name does not bring back the dropped swap.
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 1)), "A");
    // Giving a turn to the person who has it anyway reads as the ordinary turn.
    roster.GiveTurn(L"T", D(2024, 1, 1), L"A");
    EXPECT_EQ(Plan(D(2024, 1, 1), D(2024, 1, 1)).front().reason, EntryReason::InTurn);
}

TEST_F(RotationTest, BalancedGivesEachDueDateToWhoeverHasDoneTheLeast)
{
    struct Case {
        const char* what;
        int cookEffort, binsEffort;
        std::string persons;
    };
    const Case cases[] = {
        // Without efforts the turns are counted: ties go to the earlier person.
        {"no efforts", 0, 0, "A B C A B C"},
        {"efforts", 60, 10, "A B C B B A"},
        // Counting no minutes for Bins would give B the cooking on the second day too.
        {"a task without effort counts a minute a turn", 60, 0, "A B C B B A"},
    };
    // With efforts, Jan-01 gives Cook to A (60) and Bins to B (10). Jan-02 gives Cook to C (0) and
    // Bins to B (20). Jan-03 gives Cook to B (20, the least), and Bins goes to A, who ties C at 60
    // and comes first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        roster = Roster();
        AddPersons({L"A", L"B", L"C"});
        roster.SetAssignment(Assignment::Balanced);
        AddEveryDay(L"Cook", c.cookEffort);
        AddEveryDay(L"Bins", c.binsEffort);
        EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 3)), c.persons);
    }
}

TEST_F(RotationTest, BalancedSkipsAbsentPersonsAndCountsSwapsAndWeekTurns)
{
    AddPersons({L"A", L"B"});
    roster.SetAssignment(Assignment::Balanced);
    AddEveryDay(L"Dishes", 10).SetTurnLength(TurnLength::Week);
    AddEveryDay(L"Cook", 30);
    SetAway(0, {{D(2024, 1, 2), D(2024, 1, 2)}});
    roster.GiveTurn(L"Cook", D(2024, 1, 3), L"B");
    // Dishes stay with A for the week but B stands in on A's day away; the swapped cooking counts for B.
    EXPECT_EQ(Persons(D(2024, 1, 1), D(2024, 1, 4)), "A B B (for A) B A B (for A) A A");
    const std::vector<PersonShare> summary = SummarizePlan(roster, Plan(D(2024, 1, 1), D(2024, 1, 4)));
    // The expected shares list A before B, as the roster does.
    EXPECT_EQ(summary, (std::vector<PersonShare>{{L"A", 4, 60}, {L"B", 4, 100}}));
}

TEST_F(RotationTest, TheSummaryListsEveryPersonAndOnlyThosePlanned)
{
    AddPersons({L"A", L"B", L"C"});
    AddEveryDay(L"T", 15);
    AddEveryDay(L"U");
    SetAway(0, {{D(2024, 1, 2), D(2024, 1, 2)}});
    SetAway(1, {{D(2024, 1, 2), D(2024, 1, 2)}});
    SetAway(2, {{D(2024, 1, 2), D(2024, 1, 2)}});
    // On Jan-02 everyone is away, so those entries count for nobody. A has T and U on Jan-01, and
    // B has both on Jan-03 when the turn waited. U's zero effort adds no minutes to the summary.
    const Schedule::EntryList entries = Plan(D(2024, 1, 1), D(2024, 1, 3));
    roster.Persons()[0]->SetName(L"Renamed");
    // The entries keep the planning-time name "A". Persons of the roster are listed first under
    // their current names, even with no turns, and the entry name that no roster person has is
    // appended.
    EXPECT_EQ(SummarizePlan(roster, entries),
              (std::vector<PersonShare>{{L"Renamed", 0, 0}, {L"B", 2, 15}, {L"C", 0, 0}, {L"A", 2, 15}}));
}
