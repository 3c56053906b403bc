#include "print/RotaCalendar.h"

#include "storage/AtomicFileWriter.h"
#include "storage/StableHash.h"
#include "storage/Utf8.h"

#include <libical/ical.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
constexpr const char* kProductId = "-//Brindlewick//Brindlewick 1.1.0-beta1//EN";

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The library's own date values refuse years after 3000, while a rota may run to the calendar's last
// day: the property is read from its text, which takes any year.
icalproperty* AllDay(const char* name, const Date& day)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s;VALUE=DATE:%04d%02d%02d", name, static_cast<int>(day.year()),
                  static_cast<int>(day.month()), static_cast<int>(day.day()));
    return icalproperty_new_from_string(text);
}

// An all-day event ends before the day after its last day. The calendar's last day has no day after
// it, so its event lasts a day instead, which calendar programs read the same.
icalproperty* EndOfDay(const Date& day)
{
    if (day == Date(boost::date_time::max_date_time))
        return icalproperty_new_from_string("DURATION:P1D");
    return AllDay("DTEND", day + boost::gregorian::days(1));
}

icalcomponent* NewEvent(const std::string& uid, const ScheduleEntry& entry, const icaltimetype& stamp)
{
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, AllDay("DTSTART", entry.date));
    icalcomponent_add_property(event, EndOfDay(entry.date));
    const std::string summary = ToUtf8(entry.task + L" \u2014 " + EntryPersonText(entry));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    // The library writes categories as a comma list: a name with a comma reads back as several
    // categories, which a calendar joins again; the summary keeps the name whole.
    if (!entry.person.empty())
        icalcomponent_add_property(event, icalproperty_new_categories(ToUtf8(entry.person).c_str()));
    // A chore takes part of a day: the person is not shown as busy all day long.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}
std::string IcalText(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    std::string result(text ? text : "");
    std::free(text);
    return result;
}

} // namespace

RotaCalendar::RotaCalendar(const Roster& roster, std::time_t stamp)
    : rosterName(roster.GetName())
    , stamp(stamp)
{
    std::map<std::wstring, std::uint32_t> seen;
    for (const auto& task : roster.Tasks())
        sameNameBefore.push_back(seen[task->GetName()]++);
}

std::string RotaCalendar::Text(const Schedule::EntryList& entries) const
{
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    const icaltimetype stampTime = icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    // The library writes a calendar of many events in time that grows with their square; each event
    // written on its own and put between the calendar's first and last lines gives the same text.
    std::string text = IcalText(calendar.get());
    const std::size_t end = text.rfind("END:VCALENDAR");
    const std::string last = text.substr(end);
    text.resize(end);
    for (const ScheduleEntry& entry : entries)
        text += Event(entry, stampTime);
    return text + last;
}

std::string RotaCalendar::Event(const ScheduleEntry& entry, const icaltimetype& stamp) const
{
    const std::uint32_t sameName
        = entry.taskIndex < sameNameBefore.size() ? sameNameBefore[entry.taskIndex] : 0;
    const Component event(NewEvent(EventUid(rosterName, entry.task, entry.date, sameName), entry, stamp));
    return IcalText(event.get());
}

bool RotaCalendar::Write(const std::filesystem::path& path, const Schedule::EntryList& entries) const
{
    return AtomicFileWriter::Replace(path, Text(entries));
}

std::string RotaCalendar::EventUid(const std::wstring& rosterName, const std::wstring& task, const Date& date,
                                   std::uint32_t sameName)
{
    char uid[64];
    std::string named = ToUtf8(rosterName) + '\0' + ToUtf8(task);
    if (sameName > 0)
        named += '\0' + std::to_string(sameName);
    const auto hash = static_cast<unsigned long long>(StableHash::Of(named));
    std::snprintf(uid, sizeof uid, "%04d%02d%02d-%016llx@brindlewick", static_cast<int>(date.year()),
                  static_cast<int>(date.month()), static_cast<int>(date.day()), hash);
    return uid;
}
