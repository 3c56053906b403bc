#pragma once

#include "recurrence/FrequencyKind.h"
#include "recurrence/Today.h"

#include <boost/container/flat_map.hpp>
#include <boost/container/static_vector.hpp>

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// Falls due on the enabled weekdays of every n-th week, the weeks counted from the week of a start day.
class FrequencyWeekly : public FrequencyKind<FrequencyWeekly> {
public:
    // Weekday value (Monday 0 ... Sunday 6) to whether the rule falls due on it; always seven keys,
    // in order. They are kept in place: a file holds thousands of rules, and a map of nodes would
    // cost seven allocations for each rule read and seven more when it goes.
    using WeekdayMap
        = boost::container::flat_map<std::int32_t, bool, std::less<std::int32_t>,
                                     boost::container::static_vector<std::pair<std::int32_t, bool>, 7>>;

    struct Values {
        WeekdayMap active_weekdays;
        std::int32_t every_n_weeks;
        Date start;
    };

    FrequencyWeekly();

    // The rule's element in the roster file.
    static constexpr std::wstring_view ElementName = L"weekly";

    std::wstring GetDescription() const override;
    bool SaveXml(const XmlNode& parent) const override;
    // Without a start of its own the rule counts from FallbackStart().
    bool LoadXml(const XmlNode& element) override;
    // The same, counting from startWhenMissing when the element has no start it can read.
    bool LoadXml(const XmlNode& element, const Date& startWhenMissing);
    void CreateDetailsPanel(DetailsPanelParent& parent) override;
    Date NextAfter(const Date& day) const override;

    void OnPanelChanged(DetailsPanel<FrequencyWeekly>* changed);

    WeekdayMap active_weekdays;
    std::int32_t every_n_weeks = 1;
    // Any day of a due week: with an interval above 1 the weeks a whole number of intervals before or
    // after its week are due. A new rule starts in the week it is made.
    Date start = Today();

    // A rule that was read or is about to be edited falls due on at least one day.
    void EnableMondayWhenNoDayIs();

private:
    bool IsEnabled(std::int32_t weekday) const;
};

// "Monday", "Monday and Friday", "Monday, Tuesday and Thursday"; "no days selected" for none.
std::wstring JoinDayNames(const std::vector<std::int32_t>& weekdays);
