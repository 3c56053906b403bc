/*
 * Edits a yearly rule, either a fixed month and day or an ordinal weekday of a month, holding
 * every value in one FrequencyYearly::Values that GetValues returns whole. OnInitDialog sets tab
 * order and screen-reader names, copies the kind's values, selects them in the lists and runs one
 * full change, which reads them back, enables the current mode's lists and tells the kind; the
 * controls are connected after that. BuildLayout only shifts the template's controls by the layout
 * margins.
 */
#include "ui/editor/FrequencyCtrlYearlyDetails.h"

#include "ui/widgets/ComboBoxItems.h"
#include "ui/resources/ControlIds.h"
#include "ui/layout/DialogTemplate.h"

#include <QComboBox>
#include <QRadioButton>

#include <utility>

namespace {
using namespace YearlyDetailsId;

constexpr ControlTemplate kControls[] = {
    {kEvery, ControlKind::RadioButton, "&Every", 0, 2, 35, 10},
    {kOnThe, ControlKind::RadioButton, "On t&he", 0, 21, 38, 10},
    {kFixedMonth, ControlKind::DropDownList, "", 38, 0, 48, 30},
    {kFixedDay, ControlKind::DropDownList, "", 93, 0, 48, 30},
    {kOrdinal, ControlKind::DropDownList, "", 39, 19, 48, 30},
    {kWeekday, ControlKind::DropDownList, "", 93, 19, 48, 30},
    {kWeekdayMonth, ControlKind::DropDownList, "", 160, 19, 48, 30},
    {kOfLabel, ControlKind::Label, "o&f", 148, 21, 8, 8, kWeekdayMonth},
};
constexpr DialogTemplate kDialog = {kTemplate, nullptr, 208, 32, "MS Shell Dlg", 8, kControls};

constexpr int kLastDay = 31;
} // namespace

FrequencyCtrlYearlyDetails::FrequencyCtrlYearlyDetails(FrequencyYearly& owner)
    : FrequencyCtrlKindDetails(owner, kDialog)
{
}

FrequencyYearly::Values FrequencyCtrlYearlyDetails::GetValues() const
{
    return values;
}

void FrequencyCtrlYearlyDetails::OnInitDialog()
{
    // Tab goes from each option to its own lists.
    QWidget::setTabOrder(Get<QWidget>(kEvery), Get<QWidget>(kFixedMonth));
    // The fixed day list, the last of the first option's lists, leads on to the second option.
    QWidget::setTabOrder(Get<QWidget>(kFixedDay), Get<QWidget>(kOnThe));
    QWidget::setTabOrder(Get<QWidget>(kOnThe), Get<QWidget>(kOrdinal));
    // The lists beside the options have no captions of their own; screen readers say these.
    const std::pair<int, const char*> names[] = {{kFixedMonth, "Month"},
                                                 {kFixedDay, "Day of the month"},
                                                 {kOrdinal, "Week of the month"},
                                                 {kWeekday, "Weekday"},
                                                 {kWeekdayMonth, "Month of the weekday"}};
    for (const auto& [id, name] : names)
        Get<QWidget>(id)->setAccessibleName(QString::fromLatin1(name));
    // Braces fill the members in their declared order, so this list must follow the member order
    // of FrequencyYearly::Values.
    values = {owner->timing_mode,   owner->every_month, owner->weekday,
              owner->week_repeater, owner->month,       owner->every_month_day};

    // Any mode other than SpecificWeekday checks "Every" and is read back as FixedDay.
    Get<QRadioButton>(values.timing_mode == SpecificWeekday ? kOnThe : kEvery)->setChecked(true);
    SelectValue(*Get<QComboBox>(kFixedMonth), MonthTable, values.every_month);
    SelectValue(*Get<QComboBox>(kOrdinal), OrdinalTable, values.week_repeater);
    SelectValue(*Get<QComboBox>(kWeekday), WeekdayTable, values.weekday);
    SelectValue(*Get<QComboBox>(kWeekdayMonth), MonthTable, values.month);
    FillNumbers(*Get<QComboBox>(kFixedDay), kLastDay);
    SelectNumber(*Get<QComboBox>(kFixedDay), values.every_month_day);
    // Reads the controls back, sets the enabled lists and tells the kind; the connections come
    // later, so the setup calls above trigger nothing.
    OnControlChanged();

    ConnectChanges<QRadioButton>({kEvery, kOnThe}, &QRadioButton::clicked);
    ConnectChanges<QComboBox>({kFixedMonth, kFixedDay, kOrdinal, kWeekday, kWeekdayMonth},
                              &QComboBox::currentIndexChanged);
}

// No pane tree: the panels laid out by one keep its margins from the frame, and this one lines up
// with them.
void FrequencyCtrlYearlyDetails::BuildLayout(LayoutDialog& window, const TemplateRows&)
{
    // Each direct child moves by the margins once; a second call would move it again. For example,
    // a control at x moves to x + kMarginX. CreateFromTemplate calls this once per window.
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->pos() + QPoint(LayoutMgr::kMarginX, LayoutMgr::kMarginY));
}

void FrequencyCtrlYearlyDetails::ReadControls()
{
    values.timing_mode = Get<QRadioButton>(kOnThe)->isChecked() ? SpecificWeekday : FixedDay;
    ReadValue(*Get<QComboBox>(kFixedMonth), MonthTable, values.every_month);
    ReadNumber(*Get<QComboBox>(kFixedDay), values.every_month_day);
    ReadValue(*Get<QComboBox>(kOrdinal), OrdinalTable, values.week_repeater);
    ReadValue(*Get<QComboBox>(kWeekday), WeekdayTable, values.weekday);
    ReadValue(*Get<QComboBox>(kWeekdayMonth), MonthTable, values.month);
}

void FrequencyCtrlYearlyDetails::UpdateControls()
{
    // The "of" label goes with the weekday lists, so it is greyed with them when the fixed day is
    // chosen.
    const bool fixedDay = values.timing_mode == FixedDay;
    for (const int id : {kFixedMonth, kFixedDay})
        Get<QWidget>(id)->setEnabled(fixedDay);
    for (const int id : {kOrdinal, kWeekday, kWeekdayMonth, kOfLabel})
        Get<QWidget>(id)->setEnabled(!fixedDay);
}
