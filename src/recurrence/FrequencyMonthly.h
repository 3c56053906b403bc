#pragma once

#include "recurrence/FrequencyKind.h"
#include "recurrence/Today.h"
#include "recurrence/Vocabulary.h"

#include <cstdint>
#include <string_view>

// Falls due once in every n-th month, on a fixed day or on a weekday of a week of the month, the
// months counted from the month of a start day.
class FrequencyMonthly : public FrequencyKind<FrequencyMonthly> {
public:
    struct Values {
        std::int32_t every_nth_month;
        std::int32_t time_mode;
        std::int32_t on_day_n;
        std::int32_t day_of_week;
        std::int32_t week_repeat;
        Date start;
    };

    FrequencyMonthly() = default;

    // The rule's element in the roster file.
    static constexpr std::wstring_view ElementName = L"monthly";

    std::wstring GetDescription() const override;
    bool SaveXml(const XmlNode& parent) const override;
    // Without a start of its own the rule counts from FallbackStart().
    bool LoadXml(const XmlNode& element) override;
    // The same, counting from startWhenMissing when the element has no start it can read.
    bool LoadXml(const XmlNode& element, const Date& startWhenMissing);
    Date NextAfter(const Date& day) const override;

    void OnPanelChanged(DetailsPanel<FrequencyMonthly>* changed);

    std::int32_t every_nth_month = 1;
    std::int32_t time_mode = FixedDay;
    std::int32_t on_day_n = 1;
    std::int32_t day_of_week = Monday;
    std::int32_t week_repeat = FirstWeek;
    // Any day of a due month: with an interval above 1 the months a whole number of intervals before
    // or after its month are due. A new rule starts in the month it is made.
    Date start = Today();

private:
    // The due date inside the month of the given day.
    Date DueIn(const Date& month) const;
};
