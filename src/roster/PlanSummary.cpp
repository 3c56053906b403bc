/*
 * Totals the turns and minutes of a plan's entries. Persons are seeded from the roster in its
 * order, so those without turns still show zeros. Entries with no person and the NobodyAvailable
 * reason are counted apart, in an unassigned total.
 */
#include "roster/PlanSummary.h"

#include <algorithm>

namespace {
bool Unassigned(const ScheduleEntry& entry)
{
    return entry.person.empty() && entry.reason == EntryReason::NobodyAvailable;
}

// Finds by linear search, which keeps the order of first appearance. An unknown name is appended
// with zero totals, so a person found only in the entries comes after the roster's persons.
PersonShare& ShareOf(std::vector<PersonShare>& shares, const std::wstring& person)
{
    const auto found = std::find_if(shares.begin(), shares.end(),
                                    [&](const PersonShare& share) { return share.person == person; });
    if (found != shares.end())
        return *found;
    shares.push_back(PersonShare{person});
    return shares.back();
}
} // namespace

std::vector<PersonShare> SummarizePlan(const Roster& roster, const Schedule::EntryList& entries)
{
    std::vector<PersonShare> shares;
    for (const auto& person : roster.Persons())
        ShareOf(shares, person->GetName());
    for (const ScheduleEntry& entry : entries) {
        if (Unassigned(entry))
            continue;
        PersonShare& share = ShareOf(shares, entry.person);
        ++share.turns;
        share.minutes += entry.minutes;
    }
    return shares;
}

PersonShare UnassignedShare(const Schedule::EntryList& entries)
{
    PersonShare nobody;
    for (const ScheduleEntry& entry : entries) {
        if (Unassigned(entry)) {
            ++nobody.turns;
            nobody.minutes += entry.minutes;
        }
    }
    return nobody;
}
