/*
 * Holds the roster and the values a printout reads through Source's callbacks, so a test changes a
 * field and the next print sees it. The callbacks capture this, so the fixture must outlive any
 * printout built from it.
 */
#include "PrintoutFixture.h"

#include <memory>

PrintoutFixture::PrintoutFixture()
{
    roster.AddPerson(std::make_unique<Person>(L"Ann"));
}

void PrintoutFixture::AddDailyTask(const wchar_t* name, int interval, Date first)
{
    auto task = std::make_unique<Task>(name);
    task->GetFrequency().selected = 0;
    task->GetFrequency().daily.every_n_days = interval;
    task->GetFrequency().daily.first_day = first;
    roster.AddTask(std::move(task));
}

void PrintoutFixture::PlanRows(int rows)
{
    AddDailyTask(L"Dust the shelves", 1, from);
    // With rows 5, until is from plus 4 days, so the daily task gives five dated turns, counting
    // both ends.
    until = from + boost::gregorian::days(rows - 1);
}

PrintSource PrintoutFixture::Source()
{
    return PrintSource{
        [this] { return valid; },
        [this] { return hasRoster ? &roster : nullptr; },
        [this] { return from; },
        [this] { return until; },
        [this] {
            // Counts each read so tests can check how often a job asks for the screen DPI.
            ++screenDpiReads;
            return screenDpi;
        },
        [this](const std::wstring& text) { errors.push_back(text); },
        [this] { return person; },
    };
}
