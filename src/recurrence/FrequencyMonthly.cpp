#include "recurrence/FrequencyMonthly.h"

#include "recurrence/Calendar.h"
#include "recurrence/ElementName.h"
#include "storage/XmlNode.h"

#include <algorithm>

using namespace std::string_view_literals;

std::wstring FrequencyMonthly::GetDescription() const
{
    std::wstring text
        = every_nth_month == 1 ? L"Every month " : L"Every " + std::to_wstring(every_nth_month) + L" months ";
    if (time_mode == SpecificWeekday)
        return text + L"on the " + DisplayByValue(OrdinalTable, week_repeat) + L" "
            + DisplayByValue(WeekdayTable, day_of_week);
    return text + L"on the " + OrdinalNumber(on_day_n) + L" day";
}

bool FrequencyMonthly::SaveXml(const XmlNode& parent) const
{
    const XmlNode element = parent.AppendChildElement(ElementName);
    element.SetAttribute(L"every_nth_month", std::to_wstring(every_nth_month));
    element.SetAttribute(L"time_mode", KeyByValue(TimingModeTable, time_mode));
    element.SetAttribute(L"on_day_n", std::to_wstring(on_day_n));
    element.SetAttribute(L"day_of_week", KeyByValue(WeekdayTable, day_of_week));
    element.SetAttribute(L"week_repeat", KeyByValue(OrdinalTable, week_repeat));
    // Every month is due whatever the start, and the file stays as it was before rules had one.
    if (every_nth_month > 1)
        element.SetAttribute(L"start", DateText(CountedStart(start)));
    return true;
}

bool FrequencyMonthly::LoadXml(const XmlNode& element)
{
    return LoadXml(element, FallbackStart());
}

bool FrequencyMonthly::LoadXml(const XmlNode& element, const Date& startWhenMissing)
{
    if (!IsElementNamed(element, ElementName))
        return false;
    every_nth_month = element.GetIntAttribute(L"every_nth_month"sv, 0);
    // Outside 1..12 the file was not written by the editor; every month keeps the rule advancing.
    if (every_nth_month < 1 || every_nth_month > 12)
        every_nth_month = 1;
    std::wstring key;
    element.ReadAttribute(L"time_mode"sv, key);
    ValueByKey(TimingModeTable, key, time_mode);
    // The rule falls due on the nearest day of the month; the description names that day.
    on_day_n = std::clamp(element.GetIntAttribute(L"on_day_n"sv, 0), 1, 31);
    element.ReadAttribute(L"day_of_week"sv, key);
    ValueByKey(WeekdayTable, key, day_of_week);
    element.ReadAttribute(L"week_repeat"sv, key);
    ValueByKey(OrdinalTable, key, week_repeat);
    element.ReadAttribute(L"start", key);
    start = TryParseDateText(key).value_or(CountedStart(startWhenMissing));
    return true;
}

Date FrequencyMonthly::NextAfter(const Date& day) const
{
    // The due date of the month of day while it still lies ahead, if that month is due; otherwise
    // the one of the next due month. Which months are due depends on the start alone.
    const std::int64_t months = std::max(every_nth_month, 1);
    const std::int64_t sinceDue = PeriodsSinceDue(MonthsBetween(CountedStart(start), day), months);
    if (sinceDue == 0) {
        const Date due = DueIn(MonthsLater(day, 0));
        if (due > day)
            return due;
    }
    return DueIn(MonthsLater(day, months - sinceDue));
}

Date FrequencyMonthly::DueIn(const Date& month) const
{
    if (time_mode == SpecificWeekday)
        return WeekdayInMonth(month.year(), month.month(), day_of_week, week_repeat);
    return DayInMonth(month.year(), month.month(), on_day_n);
}

void FrequencyMonthly::OnPanelChanged(DetailsPanel<FrequencyMonthly>* changed)
{
    const Values values = changed->GetValues();
    every_nth_month = values.every_nth_month;
    time_mode = values.time_mode;
    on_day_n = values.on_day_n;
    day_of_week = values.day_of_week;
    week_repeat = values.week_repeat;
    start = values.start;
    Changed(this);
}
