#include "ui/editor/FrequencyCtrlWeeklyDetails.h"

#include "ui/widgets/CCheckedEdit.h"
#include "ui/resources/ControlIds.h"
#include "ui/widgets/DateConversion.h"
#include "ui/layout/DialogTemplate.h"
#include "ui/layout/TemplateRows.h"

#include "recurrence/Calendar.h"
#include "recurrence/Vocabulary.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

#include <algorithm>

namespace {
using namespace WeeklyDetailsId;

constexpr ControlTemplate kControls[] = {
    {kEveryLabel, ControlKind::Label, "&Every", 0, 2, 20, 8, kInterval},
    {kInterval, ControlKind::CheckedEdit, "", 22, 0, 25, 12},
    {kUnitLabel, ControlKind::Label, "week", 47, 0, 19, 8},
    {kStartLabel, ControlKind::Label, "Starting the wee&k of", 80, 2, 68, 8, kStart},
    {kStart, ControlKind::DatePicker, "", 150, 0, 60, 13},
    {kOnLabel, ControlKind::Label, "on", 0, 17, 9, 8},
    {kMonday, ControlKind::CheckBox, "&Monday", 24, 17, 41, 10},
    {kTuesday, ControlKind::CheckBox, "T&uesday", 24, 26, 43, 10},
    {kWednesday, ControlKind::CheckBox, "Wed&nesday", 24, 35, 54, 10},
    {kThursday, ControlKind::CheckBox, "T&hursday", 24, 44, 46, 10},
    {kFriday, ControlKind::CheckBox, "&Friday", 82, 17, 36, 10},
    {kSaturday, ControlKind::CheckBox, "S&aturday", 82, 26, 45, 10},
    {kSunday, ControlKind::CheckBox, "&Sunday", 82, 35, 40, 10},
};
constexpr DialogTemplate kDialog = {kTemplate, nullptr, 210, 54, "MS Shell Dlg", 8, kControls};

// The check box of each weekday value, Monday first.
constexpr int kDayBoxes[] = {kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday, kSunday};

constexpr int kLongestInterval = 52;
} // namespace

FrequencyCtrlWeeklyDetails::FrequencyCtrlWeeklyDetails(FrequencyWeekly& owner)
    : FrequencyCtrlKindDetails(owner, kDialog)
{
}

FrequencyWeekly::Values FrequencyCtrlWeeklyDetails::GetValues() const
{
    FrequencyWeekly::WeekdayMap days;
    for (std::int32_t day = Monday; day <= Sunday; ++day)
        days[day] = checked[static_cast<std::size_t>(day)];
    return {days, interval, start};
}

void FrequencyCtrlWeeklyDetails::OnInitDialog()
{
    // The kind has made sure that some day is on before it asked for the window.
    for (const auto& [day, on] : owner->active_weekdays)
        checked.at(static_cast<std::size_t>(day)) = on;
    interval = owner->every_n_weeks;
    start = CountedStart(owner->start);
    auto* startField = Get<QDateEdit>(kStart);
    startField->setDisplayFormat(ShortDateFormat());
    startField->setDateRange(EarliestFieldDate(), LatestFieldDate());
    WriteControls();

    auto* intervalEdit = Get<CCheckedEdit>(kInterval);
    intervalEdit->setAlignment(Qt::AlignRight);
    intervalEdit->SetMinimum(1.0);
    intervalEdit->SetMaximum(kLongestInterval);
    intervalEdit->SetWholeNumbers(true);
    Refresh();

    ConnectChanges<CCheckedEdit>({kInterval}, &QLineEdit::textChanged);
    ConnectChanges<QCheckBox>(kDayBoxes, &QCheckBox::clicked);
    ConnectChanges<QDateEdit>({kStart}, &QDateEdit::dateChanged);
}

void FrequencyCtrlWeeklyDetails::BuildLayout(LayoutDialog& window, const TemplateRows& rows)
{
    // "on" reads as the start of the first line of days: its text centred on Monday's.
    auto* on = Get<QLabel>(kOnLabel);
    on->resize(on->width(), Get<QCheckBox>(kMonday)->height());
    auto days = rows.Row({{rows.Column({kOnLabel}), kOnLabel},
                          {rows.Column({kMonday, kTuesday, kWednesday, kThursday}), kMonday},
                          {rows.Column({kFriday, kSaturday, kSunday}), kFriday}});
    // The start goes beside the interval it belongs to: below the days the editor has no room left.
    rows.Stack(
        *window.CreateRoot(Vertical),
        {{rows.Row({kEveryLabel, kInterval, kUnitLabel, kStartLabel, kStart}), kInterval}, {days, kMonday}});
}

void FrequencyCtrlWeeklyDetails::WriteControls()
{
    for (std::size_t day = 0; day < checked.size(); ++day)
        Get<QCheckBox>(kDayBoxes[day])->setChecked(checked[day]);
    Get<CCheckedEdit>(kInterval)->setText(QString::number(interval));
    Get<QDateEdit>(kStart)->setDate(ToFieldDate(start));
}

// The interval is taken only while the field holds a whole number in range: the field refuses any
// other text and puts the last good one back when the user leaves it.
void FrequencyCtrlWeeklyDetails::ReadControls()
{
    for (std::size_t day = 0; day < checked.size(); ++day)
        checked[day] = Get<QCheckBox>(kDayBoxes[day])->isChecked();

    const auto* intervalEdit = Get<CCheckedEdit>(kInterval);
    if (intervalEdit->IsValid())
        interval = intervalEdit->text().toInt();
    start = FromFieldDate(Get<QDateEdit>(kStart)->date());
}

void FrequencyCtrlWeeklyDetails::UpdateControls()
{
    ShowUnit(kUnitLabel, interval, L"week", L"weeks");
    // Every week is due whatever the start, so it matters only for a longer interval.
    Get<QLabel>(kStartLabel)->setVisible(interval > 1);
    Get<QDateEdit>(kStart)->setVisible(interval > 1);
    // Unchecking the last day checks Monday again: a weekly rule falls due on some day.
    if (std::none_of(checked.begin(), checked.end(), [](bool on) { return on; })) {
        checked[Monday] = true;
        Get<QCheckBox>(kMonday)->setChecked(true);
    }
}
