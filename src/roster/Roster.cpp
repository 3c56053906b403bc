/*
 * Keeps a roster's persons and tasks as shared pointers and its swaps as weak pointers to those
 * same records. Lookups go by name through the helpers below. A removal deletes every entry of
 * that name and then drops the swaps whose records have left. GiveTurn replaces any swap for the
 * same task and date. Swaps hides stored swaps whose records are no longer in this roster's lists,
 * as in a copy that dropped one.
 */
#include "roster/Roster.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// True at the first entry whose name matches; an empty list gives false.
template <class List>
bool Has(const List& list, const std::wstring& name)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry->GetName() == name; });
}

// Returns the list's own shared pointer, or null when no name matches; of two entries with the
// same name, the earlier one wins.
template <class List>
typename List::value_type FindFirst(const List& list, const std::wstring& name)
{
    const auto found
        = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry->GetName() == name; });
    return found == list.end() ? nullptr : *found;
}

// Compares pointers, not names, so another record with the same name does not count; an expired
// weak pointer locks to null and gives false.
template <class List, class Record>
bool Contains(const List& list, const std::shared_ptr<Record>& record)
{
    return record && std::find(list.begin(), list.end(), record) != list.end();
}

// erase_if returns how many entries it removed, so any match at all gives true.
template <class List>
bool RemoveAll(List& list, const std::wstring& name)
{
    return std::erase_if(list, [&](const auto& entry) { return entry->GetName() == name; }) > 0;
}
} // namespace

Roster::Roster(std::wstring name)
    : name(std::move(name))
{
}

bool Roster::AddPerson(std::unique_ptr<Person> person)
{
    // The unique_ptr becomes shared here; a duplicate name is accepted, which is why lookups take
    // the first match.
    persons.push_back(std::move(person));
    return true;
}

bool Roster::AddTask(std::unique_ptr<Task> task)
{
    tasks.push_back(std::move(task));
    return true;
}

bool Roster::HasPerson(const std::wstring& personName) const
{
    return Has(persons, personName);
}

bool Roster::HasTask(const std::wstring& taskName) const
{
    return Has(tasks, taskName);
}

bool Roster::RemovePerson(const std::wstring& personName)
{
    if (!RemoveAll(persons, personName))
        return false;
    // A swap to someone who has left is gone for good, even if someone of that name joins later.
    std::erase_if(swaps, [&](const Swap& swap) { return !Holds(swap); });
    return true;
}

bool Roster::RemoveTask(const std::wstring& taskName)
{
    if (!RemoveAll(tasks, taskName))
        return false;
    // The same pruning as for a person: swaps of the removed task are dropped.
    std::erase_if(swaps, [&](const Swap& swap) { return !Holds(swap); });
    return true;
}

bool Roster::GiveTurn(const Task& task, const Date& date, const std::wstring& personName)
{
    // Maps the reference back to this roster's own shared pointer, which the weak pointer in the
    // swap needs; a task not in the list gives null.
    const std::shared_ptr<const Task> held = Held(task);
    const std::shared_ptr<const Person> person = FindFirst(persons, personName);
    if (!held || !person)
        return false;
    // Clearing first keeps at most one swap per task and date; its result does not matter, since
    // there may be none to undo.
    UndoSwap(task, date);
    swaps.push_back(Swap{held, date, person});
    return true;
}

bool Roster::GiveTurn(const std::wstring& taskName, const Date& date, const std::wstring& personName)
{
    const std::shared_ptr<const Task> task = FindFirst(tasks, taskName);
    return task && GiveTurn(*task, date, personName);
}

bool Roster::UndoSwap(const Task& task, const Date& date)
{
    // An expired task locks to null, which never equals the address of a live task.
    return std::erase_if(
               swaps, [&](const Swap& swap) { return swap.task.lock().get() == &task && swap.date == date; })
        > 0;
}

bool Roster::UndoSwap(const std::wstring& taskName, const Date& date)
{
    const std::shared_ptr<const Task> task = FindFirst(tasks, taskName);
    return task && UndoSwap(*task, date);
}

Roster::SwapList Roster::Swaps() const
{
    SwapList live;
    // The stored list may still hold swaps of records that a copy dropped; only the held ones are
    // handed out.
    std::copy_if(swaps.begin(), swaps.end(), std::back_inserter(live),
                 [&](const Swap& swap) { return Holds(swap); });
    return live;
}

std::shared_ptr<const Task> Roster::Held(const Task& task) const
{
    // Searches by address, so a task of the same name elsewhere is not taken.
    const auto found
        = std::find_if(tasks.begin(), tasks.end(), [&](const auto& held) { return held.get() == &task; });
    return found != tasks.end() ? *found : nullptr;
}

// A copy of the roster may have lost a task or person that the swap still names.
bool Roster::Holds(const Swap& swap) const
{
    // The lists hold non-const pointers, so the locked const pointer is cast to compare with them.
    return Contains(tasks, std::const_pointer_cast<Task>(swap.task.lock()))
        && Contains(persons, std::const_pointer_cast<Person>(swap.person.lock()));
}
