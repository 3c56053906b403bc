/*
 * Tests rosters, tasks, the collection in memory and roster snapshots. They check exact name
 * matching, removal of every entry of a name, and that copies share their persons, tasks and
 * frequencies. They also check the order of RosterAdded handlers, the current-roster bounds and
 * the program-wide instance. A snapshot must restore its roster with records of its own, swaps
 * included.
 */
#include "roster/RosterCollection.h"
#include "roster/RosterSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Named Kitchen, with one person per name in the given order; duplicate names are kept.
Roster WithPersons(std::initializer_list<const wchar_t*> names)
{
    Roster roster(L"Kitchen");
    for (const wchar_t* name : names)
        roster.AddPerson(std::make_unique<Person>(name));
    return roster;
}

std::vector<std::wstring> PersonNames(const Roster& roster)
{
    std::vector<std::wstring> names;
    for (const auto& person : roster.Persons())
        names.push_back(person->GetName());
    return names;
}
} // namespace

TEST(Roster, RemovesEveryPersonOfTheName)
{
    // Both entries named Ann go in one call, which returns true; the next call finds none and
    // returns false, and "bob" matches nothing because case counts.
    Roster roster = WithPersons({L"Ann", L"Bob", L"Ann", L"Cy"});
    EXPECT_TRUE(roster.RemovePerson(L"Ann"));
    EXPECT_EQ(PersonNames(roster), (std::vector<std::wstring>{L"Bob", L"Cy"}));
    EXPECT_FALSE(roster.RemovePerson(L"Ann"));
    EXPECT_FALSE(roster.RemovePerson(L"bob"));
    EXPECT_EQ(roster.PersonCount(), 2u);
}

TEST(Roster, ComparesNamesExactly)
{
    // Case, a trailing space and an accent each make a name different.
    const Roster roster = WithPersons({L"John", L"Zo\u00eb"});
    EXPECT_TRUE(roster.HasPerson(L"John"));
    EXPECT_FALSE(roster.HasPerson(L"john"));
    EXPECT_FALSE(roster.HasPerson(L"John "));
    EXPECT_FALSE(roster.HasPerson(L"Zoe"));
    EXPECT_TRUE(roster.HasPerson(L"Zo\u00eb"));
}

TEST(Roster, RemovesEveryTaskOfTheName)
{
    Roster roster;
    for (const wchar_t* name : {L"Sweep", L"Mop", L"Sweep"})
        roster.AddTask(std::make_unique<Task>(name));
    EXPECT_TRUE(roster.HasTask(L"Mop"));
    EXPECT_TRUE(roster.RemoveTask(L"Sweep"));
    ASSERT_EQ(roster.TaskCount(), 1u);
    EXPECT_EQ(roster.Tasks().front()->GetName(), L"Mop");
    EXPECT_FALSE(roster.RemoveTask(L"sweep"));
}

TEST(Roster, CopiesShareTheirPersonsAndTasks)
{
    Roster source = WithPersons({L"Ann"});
    source.AddTask(std::make_unique<Task>(L"Sweep"));
    // The copy gets its own lists but holds the same Person and Task objects: adding a task
    // touches one list, while renaming a person shows through both.
    Roster copy = source;

    copy.AddTask(std::make_unique<Task>(L"Mop"));
    EXPECT_EQ(source.TaskCount(), 1u);
    EXPECT_EQ(copy.TaskCount(), 2u);

    copy.Persons().front()->SetName(L"Anna");
    EXPECT_EQ(source.Persons().front()->GetName(), L"Anna");
    EXPECT_EQ(&copy.Tasks().front()->GetFrequency(), &source.Tasks().front()->GetFrequency());
}

TEST(Task, OwnsADailyFrequencyFromTheStart)
{
    // A default task has an empty name and a daily frequency described as "Every day".
    const Task unnamed;
    EXPECT_EQ(unnamed.GetName(), L"");
    EXPECT_EQ(unnamed.GetFrequency().GetDescription(), L"Every day");

    Task task(L"Sweep");
    const Task copy = task;
    task.GetFrequency().selected = 1;
    // A copied task shares the same Frequency object, while a newly made task owns a separate one.
    EXPECT_EQ(&copy.GetFrequency(), &task.GetFrequency());
    EXPECT_NE(&Task(L"Sweep").GetFrequency(), &task.GetFrequency());
}

TEST(RosterCollection, AddsAndNotifiesInOrder)
{
    RosterCollection collection;
    std::vector<std::wstring> seen;
    collection.RosterAdded.connect(
        [&](const Roster& roster) { seen.push_back(L"first " + roster.GetName()); });
    collection.RosterAdded.connect([&](const Roster& roster) {
        seen.push_back(L"second " + roster.GetName());
        // When a handler runs, the roster is already stored at the last index.
        EXPECT_EQ(collection.At(collection.Count() - 1).GetName(), roster.GetName());
    });

    collection.Add(Roster(L"Kitchen"));
    collection.Add(Roster(L"Kitchen"));
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_EQ(seen,
              (std::vector<std::wstring>{L"first Kitchen", L"second Kitchen", L"first Kitchen",
                                         L"second Kitchen"}));
    // Add never sets the current index, which stays at -1.
    EXPECT_EQ(collection.CurrentIndex(), -1);
}

TEST(RosterCollection, EditsReachTheStoredRoster)
{
    RosterCollection collection;
    collection.Add(WithPersons({L"John"}));
    collection.Add(Roster(L"Garden"));
    collection.SetCurrentIndex(0);
    ASSERT_NE(collection.Current(), nullptr);
    // Current points at the stored roster, so edits through it show in At(0).
    collection.Current()->AddPerson(std::make_unique<Person>(L"Linda"));
    collection.Current()->Persons().front()->SetName(L"Johnny");
    EXPECT_EQ(PersonNames(collection.At(0)), (std::vector<std::wstring>{L"Johnny", L"Linda"}));

    // Removing index 0 moves Garden down to index 0.
    collection.RemoveAt(0);
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_EQ(collection.At(0).GetName(), L"Garden");
}

TEST(RosterCollection, HasNoCurrentRosterOutsideItsRange)
{
    RosterCollection collection;
    EXPECT_EQ(collection.Current(), nullptr);
    collection.Add(Roster(L"Kitchen"));
    // Negative indexes and indexes at or past Count all give no current roster.
    for (int index : {-1, 1, 7, -5}) {
        collection.SetCurrentIndex(index);
        EXPECT_EQ(collection.Current(), nullptr) << index;
    }
    collection.SetCurrentIndex(0);
    EXPECT_EQ(collection.Current(), &collection.At(0));
}

TEST(RosterCollection, IsOneInstanceForTheProgram)
{
    EXPECT_EQ(&RosterCollection::Instance(), &RosterCollection::Instance());
}

// A snapshot keeps the roster as it was, swaps on the second of two tasks of one name included, and
// what it gives back shares no record with the roster it was taken from.
TEST(RosterSnapshot, GivesBackTheRosterAsItWasWithRecordsOfItsOwn)
{
    Roster roster = WithPersons({L"Ann", L"Bob"});
    roster.AddTask(std::make_unique<Task>(L"Bins"));
    // Two tasks share a name, so the restored swap must point at the second task by identity, not
    // by name.
    roster.AddTask(std::make_unique<Task>(L"Bins"));
    roster.Persons()[1]->SetAway({AwayPeriod{Date(2010, 3, 1), Date(2010, 3, 5)}});
    roster.SetStaggered(true);
    ASSERT_TRUE(roster.GiveTurn(*roster.Tasks()[1], Date(2010, 3, 11), L"Bob"));
    const RosterSnapshot snapshot(roster);

    roster.Persons()[0]->SetName(L"Anna");
    roster.RemovePerson(L"Bob");
    Roster restored = snapshot.Restore();
    EXPECT_EQ(PersonNames(restored), (std::vector<std::wstring>{L"Ann", L"Bob"}));
    // The restored roster holds new Person objects, not those of the live roster.
    EXPECT_NE(restored.Persons()[0], roster.Persons()[0]);
    EXPECT_EQ(restored.Persons()[1]->GetAway().size(), 1u);
    EXPECT_TRUE(restored.IsStaggered());
    ASSERT_EQ(restored.Swaps().size(), 1u);
    EXPECT_EQ(restored.Swaps()[0].task.lock(), restored.Tasks()[1]);
    // Snapshots compare by contents: one taken of the restored roster equals the original, and one
    // taken of the edited roster does not.
    EXPECT_EQ(RosterSnapshot(restored), snapshot);
    EXPECT_NE(RosterSnapshot(roster), snapshot);
}
