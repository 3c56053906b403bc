#include "recurrence/Today.h"

#include <ctime>

namespace {
std::optional<Date>& Pinned()
{
    static std::optional<Date> pinned;
    return pinned;
}

// Every rule that is made asks for today, thousands of them as a roster file is read, on two
// threads; the C library answers the local date under a lock the whole process shares. The
// answer is kept for the second it was asked in.
Date LocalDay()
{
    thread_local std::time_t askedAt = -1;
    thread_local Date day;
    const std::time_t now = std::time(nullptr);
    if (now != askedAt) {
        day = boost::gregorian::day_clock::local_day();
        askedAt = now;
    }
    return day;
}
} // namespace

Date Today()
{
    if (Pinned())
        return *Pinned();
    return LocalDay();
}

TodayPin::TodayPin(Date day)
    : previous(Pinned())
{
    Pinned() = day;
}

TodayPin::~TodayPin()
{
    Pinned() = previous;
}
