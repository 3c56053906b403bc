/*
 * Edits a monthly rule: the interval, a fixed day or an ordinal weekday, and the month the count
 * starts from. OnInitDialog copies the kind's values into the fields, sets tab order and
 * screen-reader names, fills the lists, and runs one full change, which reads the controls back,
 * updates the unit label, the enabled lists and the start's visibility, and tells the kind. The
 * controls are connected only after that, and GetValues returns the fields. Both modes' values are
 * kept, so switching mode loses nothing.
 */
#include "ui/editor/FrequencyCtrlMonthlyDetails.h"

#include "ui/widgets/ComboBoxItems.h"
#include "ui/resources/ControlIds.h"
#include "ui/widgets/DateConversion.h"
#include "ui/layout/DialogTemplate.h"
#include "ui/layout/TemplateRows.h"

#include "recurrence/Calendar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace {
using namespace MonthlyDetailsId;

constexpr ControlTemplate kControls[] = {
    {kEveryLabel, ControlKind::Label, "&Every", 0, 0, 20, 8, kInterval},
    {kUnitLabel, ControlKind::Label, "month", 65, 0, 54, 8},
    {kInterval, ControlKind::DropDownList, "", 21, 0, 38, 30},
    {kOnDay, ControlKind::RadioButton, "on da&y", 10, 20, 36, 10},
    {kOnThe, ControlKind::RadioButton, "on t&he", 10, 38, 38, 10},
    {kDay, ControlKind::DropDownList, "", 52, 18, 38, 30},
    {kOrdinal, ControlKind::DropDownList, "", 52, 36, 60, 30},
    {kWeekday, ControlKind::DropDownList, "", 117, 36, 58, 30},
    {kStartLabel, ControlKind::Label, "Starting &in", 0, 53, 36, 8, kStart},
    {kStart, ControlKind::DatePicker, "", 52, 51, 70, 13},
};
constexpr DialogTemplate kDialog = {kTemplate, nullptr, 177, 64, "MS Shell Dlg", 8, kControls};

// Every month to once a year: the reader keeps intervals of 1 to 12.
constexpr int kLongestInterval = 12;
// Days of the month the day list offers: the most any month has.
constexpr int kLastDay = 31;

// The start reads as a month: "March 2010".
constexpr const char* kMonthFormat = "MMMM yyyy";

} // namespace

FrequencyCtrlMonthlyDetails::FrequencyCtrlMonthlyDetails(FrequencyMonthly& owner)
    : FrequencyCtrlKindDetails(owner, kDialog)
{
}

FrequencyMonthly::Values FrequencyCtrlMonthlyDetails::GetValues() const
{
    return {interval, mode, day, weekday, ordinal, start};
}

void FrequencyCtrlMonthlyDetails::OnInitDialog()
{
    // Tab goes from each option to its own lists.
    QWidget::setTabOrder(Get<QWidget>(kOnDay), Get<QWidget>(kDay));
    QWidget::setTabOrder(Get<QWidget>(kDay), Get<QWidget>(kOnThe));
    QWidget::setTabOrder(Get<QWidget>(kOnThe), Get<QWidget>(kOrdinal));
    // The lists beside the options have no captions of their own; screen readers say these.
    Get<QWidget>(kDay)->setAccessibleName(QStringLiteral("Day of the month"));
    Get<QWidget>(kOrdinal)->setAccessibleName(QStringLiteral("Week of the month"));
    Get<QWidget>(kWeekday)->setAccessibleName(QStringLiteral("Weekday"));
    interval = owner->every_nth_month;
    mode = owner->time_mode;
    day = owner->on_day_n;
    weekday = owner->day_of_week;
    ordinal = owner->week_repeat;
    start = CountedStart(owner->start);

    // Any mode other than SpecificWeekday checks "on day". ReadControls then maps that choice to
    // FixedDay, so an unknown mode from the kind comes back as FixedDay.
    Get<QRadioButton>(mode == SpecificWeekday ? kOnThe : kOnDay)->setChecked(true);
    FillNumbers(*Get<QComboBox>(kInterval), kLongestInterval);
    SelectNumber(*Get<QComboBox>(kInterval), interval);
    FillNumbers(*Get<QComboBox>(kDay), kLastDay);
    SelectNumber(*Get<QComboBox>(kDay), day);
    SelectValue(*Get<QComboBox>(kOrdinal), OrdinalTable, ordinal);
    SelectValue(*Get<QComboBox>(kWeekday), WeekdayTable, weekday);
    auto* startField = Get<QDateEdit>(kStart);
    startField->setDisplayFormat(QString::fromLatin1(kMonthFormat));
    startField->setDateRange(EarliestFieldDate(), LatestFieldDate());
    startField->setDate(ToFieldDate(start));
    // Not Refresh: it reads the controls back and also tells the kind, so the kind receives the
    // values as the controls hold them. The connections below come later, so the setup calls above
    // trigger nothing.
    OnControlChanged();

    ConnectChanges<QComboBox>({kInterval, kDay, kOrdinal, kWeekday}, &QComboBox::currentIndexChanged);
    ConnectChanges<QRadioButton>({kOnDay, kOnThe}, &QRadioButton::clicked);
    ConnectChanges<QDateEdit>({kStart}, &QDateEdit::dateChanged);
}

void FrequencyCtrlMonthlyDetails::BuildLayout(LayoutDialog& window, const TemplateRows& rows)
{
    rows.Stack(*window.CreateRoot(Vertical),
               {{rows.Row({kEveryLabel, kInterval, kUnitLabel}), kInterval},
                {rows.Row({kOnDay, kDay}), kDay},
                {rows.Row({kOnThe, kOrdinal, kWeekday}), kOrdinal},
                {rows.Row({kStartLabel, kStart}), kStart}});
}

void FrequencyCtrlMonthlyDetails::ReadControls()
{
    // Only kOnThe is asked: the two radio buttons share a parent and exclude each other, so
    // unchecked means "on day".
    mode = Get<QRadioButton>(kOnThe)->isChecked() ? SpecificWeekday : FixedDay;
    ReadNumber(*Get<QComboBox>(kInterval), interval);
    // Every list is read whatever the mode, even a disabled one, so the fields keep the other
    // mode's values for a later switch back.
    ReadNumber(*Get<QComboBox>(kDay), day);
    ReadValue(*Get<QComboBox>(kOrdinal), OrdinalTable, ordinal);
    ReadValue(*Get<QComboBox>(kWeekday), WeekdayTable, weekday);
    start = FromFieldDate(Get<QDateEdit>(kStart)->date());
}

void FrequencyCtrlMonthlyDetails::UpdateControls()
{
    ShowUnit(kUnitLabel, interval, L"month", L"months");
    // The other mode's lists are disabled but keep their selection.
    Get<QComboBox>(kDay)->setEnabled(mode == FixedDay);
    Get<QComboBox>(kOrdinal)->setEnabled(mode == SpecificWeekday);
    Get<QComboBox>(kWeekday)->setEnabled(mode == SpecificWeekday);
    // Every month is due whatever the start, so it matters only for a longer interval.
    Get<QLabel>(kStartLabel)->setVisible(interval > 1);
    Get<QDateEdit>(kStart)->setVisible(interval > 1);
}
