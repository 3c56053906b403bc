#pragma once

#include "recurrence/Date.h"

#include <cstdint>
#include <optional>
#include <string>

// Date arithmetic shared by the recurrence rules. Every result lies inside the calendar's range
// (years 1400 to 9999); a result beyond it raises the calendar's own year-range error.

// day plus n days.
Date AddDays(const Date& day, std::int64_t n);

// The date of the given day in a month (month 1 to 12). A day the month lacks falls on the month's
// last day, a day below 1 on the first.
Date DayInMonth(std::int64_t year, int month, int day);

// The ordinal-th such weekday of a month: first to fourth, or the last one for LastWeek.
// A weekday or ordinal value outside its table counts as its table's first row.
Date WeekdayInMonth(std::int64_t year, int month, std::int32_t weekday, std::int32_t ordinal);

// The first day of the month that lies `months` months after the month of day.
Date MonthsLater(const Date& day, std::int64_t months);

// Whole weeks (Monday to Sunday) and whole calendar months from the week or month of `from` to that
// of `day`; negative when day's lies before.
std::int64_t WeeksBetween(const Date& from, const Date& day);
std::int64_t MonthsBetween(const Date& from, const Date& day);

// For a rule due in every `every`-th week or month, counted from period 0 in both directions: how many
// periods `period` lies after the last due one, 0 when it is due itself.
std::int64_t PeriodsSinceDue(std::int64_t period, std::int64_t every);

// The day the weekly and monthly rules count from when nothing says otherwise: Monday 3 January 2000.
Date FallbackStart();
// A start as the rules count from it: an ordinary date, or FallbackStart() for the special values.
Date CountedStart(const Date& start);

// The calendar's text form, as written to the roster file: 2010-Jan-05.
std::wstring DateText(const Date& day);
// Reads year, month and day separated by any of , - . space /; the month as a number or an English
// name. Raises the calendar library's errors on text it cannot read.
Date ParseDateText(const std::wstring& text);
// The same without the errors: nothing for text that is no ordinary date.
std::optional<Date> TryParseDateText(const std::wstring& text);
