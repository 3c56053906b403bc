#pragma once

#include "roster/Roster.h"

#include <cstddef>
#include <string>

// A roster as it stood at one moment: its name, persons, tasks with their rules, absences, swaps and
// rotation settings, kept apart from the roster in the form the roster file gives them. A copy of
// the roster itself would not do, as copies share their persons and tasks. What Restore gives owns
// records of its own, so that a later change to the roster leaves the snapshot as it was.
class RosterSnapshot {
public:
    explicit RosterSnapshot(const Roster& roster);

    Roster Restore() const;
    // The memory the snapshot holds on to, in bytes.
    std::size_t Size() const { return text.capacity(); }

    bool operator==(const RosterSnapshot& other) const = default;

private:
    // One roster element of the roster file, unindented, in UTF-8: a few bytes per record.
    std::string text;
};
