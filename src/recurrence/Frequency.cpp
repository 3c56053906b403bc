#include "recurrence/Frequency.h"

#include "recurrence/Calendar.h"
#include "recurrence/ElementName.h"

#include "storage/XmlNode.h"

using namespace std::string_view_literals;

Frequency::Frequency()
    : kinds{{{&daily, L"Daily"}, {&weekly, L"Weekly"}, {&monthly, L"Monthly"}, {&yearly, L"Yearly"}}}
{
}

std::wstring Frequency::GetDescription() const
{
    return Selected().GetDescription();
}

bool Frequency::SaveXml(const XmlNode& parent) const
{
    const XmlNode element = parent.AppendChildElement(L"frequency");
    element.SetIntAttribute(L"selected", selected);
    bool saved = true;
    for (const Kind& entry : kinds)
        saved = entry.kind->SaveXml(element) && saved;
    return saved;
}

bool Frequency::LoadXml(const XmlNode& element)
{
    // No element at all reads as an empty one: every kind keeps its defaults.
    if (!element.IsNull() && !IsElementNamed(element, L"frequency"sv))
        return false;
    selected = element.GetIntAttribute(L"selected"sv, 0);
    // Only the editor writes the selection, and it writes 0 to 3; anything else falls back to daily.
    if (selected < 0 || selected >= static_cast<std::int32_t>(kinds.size()))
        selected = 0;

    bool complete = true;
    const auto child = [&](std::wstring_view name) {
        const XmlNode found = element.FindChildElement(name, false);
        complete = complete && !found.IsNull();
        return found;
    };
    const XmlNode dailyElement = child(FrequencyDaily::ElementName);
    if (!dailyElement.IsNull())
        daily.LoadXml(dailyElement);
    // Weekly and monthly rules written before they kept a start of their own count from the day the
    // rule was made, which the daily rule's first day holds unless the user moved it.
    const Date startWhenMissing = dailyElement.IsNull() ? FallbackStart() : CountedStart(daily.first_day);
    if (const XmlNode weeklyElement = child(FrequencyWeekly::ElementName); !weeklyElement.IsNull())
        weekly.LoadXml(weeklyElement, startWhenMissing);
    if (const XmlNode monthlyElement = child(FrequencyMonthly::ElementName); !monthlyElement.IsNull())
        monthly.LoadXml(monthlyElement, startWhenMissing);
    if (const XmlNode yearlyElement = child(FrequencyYearly::ElementName); !yearlyElement.IsNull())
        yearly.LoadXml(yearlyElement);
    // Also without its element the weekly rule gets its day now: it would get it at the next save
    // and reload, and a rule must not change on its way through the file.
    weekly.EnableMondayWhenNoDayIs();
    return complete;
}

DetailsPanelBase* Frequency::GetDetailsPanel()
{
    return nullptr;
}

void Frequency::CreateDetailsPanel(DetailsPanelParent&)
{
}

Date Frequency::NextAfter(const Date& day) const
{
    return Selected().NextAfter(day);
}

const FrequencyBase& Frequency::Selected() const
{
    const bool inRange = selected >= 0 && selected < static_cast<std::int32_t>(kinds.size());
    return *kinds[inRange ? selected : 0].kind;
}
