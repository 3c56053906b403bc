#pragma once

#include "roster/Schedule.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// The rota as an iCalendar file (RFC 5545) that calendar programs import: one all-day event per
// schedule entry, "<task> — <person>", with the person as its category. The calendar library does
// the escaping, the line folding and the UTF-8.
class RotaCalendar {
public:
    // The events are stamped with `stamp`, the moment the calendar is made. The roster's tasks tell
    // the events of tasks that share a name apart.
    RotaCalendar(const Roster& roster, std::time_t stamp);

    std::string Text(const Schedule::EntryList& entries) const;
    // Replaces the file whole; false, and the file untouched, when it cannot be written.
    bool Write(const std::filesystem::path& path, const Schedule::EntryList& entries) const;

    // The same for the same roster, task and date, whoever does the task, so that a calendar that
    // imports a changed rota again updates its events instead of adding them twice. Tasks of one
    // name are told apart by sameName, the number of tasks of that name before them in the roster:
    // the first keeps the name's own identifier.
    static std::string EventUid(const std::wstring& rosterName, const std::wstring& task, const Date& date,
                                std::uint32_t sameName = 0);

private:
    std::string Event(const ScheduleEntry& entry, const struct icaltimetype& stamp) const;

    std::wstring rosterName;
    // For each task of the roster, in order, the number of tasks of its name before it.
    std::vector<std::uint32_t> sameNameBefore;
    std::time_t stamp;
};
