#pragma once

#include "ui/editor/FrequencyCtrlDetails.h"

#include "recurrence/FrequencyMonthly.h"

// The details of a monthly rule: the interval in months, either a day of the month or a weekday of
// a week of the month, and, for an interval above 1, the month it counts its months from.
class FrequencyCtrlMonthlyDetails : public FrequencyCtrlKindDetails<FrequencyMonthly> {
public:
    explicit FrequencyCtrlMonthlyDetails(FrequencyMonthly& owner);

    Values GetValues() const override;

private:
    void OnInitDialog() override;
    void BuildLayout(LayoutDialog& window, const TemplateRows& rows) override;
    void ReadControls() override;
    void UpdateControls() override;

    std::int32_t interval = 1;
    std::int32_t mode = FixedDay;
    std::int32_t day = 1;
    std::int32_t weekday = Monday;
    std::int32_t ordinal = FirstWeek;
    Date start;
};
