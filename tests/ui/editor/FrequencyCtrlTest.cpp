/*
 * Drives the task dialog's frequency editor with real keyboard and mouse input, then checks the
 * rule it edits, which controls are shown or enabled, and the description label. Each test sets
 * the fixture task's rule first. Open then builds an AddTaskDlg, hands it that rule and shows it
 * active. The Get helpers look controls up by id in the open dialog, so they only work between
 * Open and a reset of dialog. The dialog edits the task's own Frequency, so tests read Rule()
 * directly to see what each input changed, and tests that open twice reset the dialog in between.
 */
#include "EditorTestSupport.h"
#include "UiTestSupport.h"

#include "ui/editor/AddTaskDlg.h"
#include "ui/widgets/CCheckedEdit.h"
#include "ui/resources/ControlIds.h"
#include "ui/widgets/WordEllipsisLabel.h"

#include "roster/Task.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
// A task dialog open on a task's rule, as the main window opens it.
class FrequencyEditor : public testing::Test {
protected:
    // Returns the task's rule by reference. Values set before Open are what the dialog starts
    // from, and values the dialog writes show up here while it is open.
    Frequency& Rule() { return task.GetFrequency(); }

    // editMode is passed to AddTaskDlg as it stands; tests pass true where a stored rule is opened
    // for editing. ASSERT_TRUE in a void helper only returns from the helper, so the calling test
    // keeps running after a failed show.
    void Open(bool editMode = false)
    {
        // Assigning the new dialog destroys any dialog still held from an earlier opening.
        dialog = std::make_unique<AddTaskDlg>(editMode);
        // The rule is handed over before the dialog is shown, so the controls are already filled
        // when it first appears.
        dialog->SetFrequency(Rule());
        ASSERT_TRUE(ShowActive(*dialog));
    }

    template <class Control>
    Control& Get(int id)
    {
        // Find throws std::logic_error when no control of this type has the id, which fails the
        // test instead of dereferencing null.
        return Find<Control>(*dialog, id);
    }

    QString Description() { return Get<WordEllipsisLabel>(FrequencyCtrlId::kDescription).text(); }
    QString Text(int labelId) { return Get<QLabel>(labelId).text(); }
    // isVisibleTo the dialog does not depend on the dialog being on screen, so it tells only
    // whether the panel holding the control is the one shown.
    bool Shows(int controlId) { return Get<QWidget>(controlId).isVisibleTo(dialog.get()); }
    void ChooseKind(const char* kind)
    {
        // Picking by the item's shown text with the keyboard makes the list emit the same signals
        // that a user's choice does.
        ChooseItem(Get<QComboBox>(FrequencyCtrlId::kKind), QString::fromLatin1(kind));
    }

    // A default-constructed task. Its rule starts daily, every 1 day from today, as the first test
    // checks.
    Task task;
    std::unique_ptr<AddTaskDlg> dialog;
};
} // namespace

TEST_F(FrequencyEditor, ANewTaskOpensOnEveryDayFromToday)
{
    // The expected start date, 10 March 2010, is the date these tests run as today; the field
    // shows it in month/day/year form.
    Open();
    EXPECT_EQ(Get<QComboBox>(FrequencyCtrlId::kKind).currentText(), "Daily");
    EXPECT_EQ(Get<QComboBox>(DailyDetailsId::kInterval).currentText(), "1");
    EXPECT_EQ(Text(DailyDetailsId::kUnitLabel), "day");
    EXPECT_EQ(Get<QDateEdit>(DailyDetailsId::kStartDay).date(), QDate(2010, 3, 10));
    EXPECT_EQ(Get<QDateEdit>(DailyDetailsId::kStartDay).text(), "3/10/2010");
    EXPECT_EQ(Description(), "Every day");
    EXPECT_TRUE(Shows(DailyDetailsId::kInterval));
    // Streaming the id names which hidden panel failed.
    for (const int hidden :
         {WeeklyDetailsId::kInterval, MonthlyDetailsId::kInterval, YearlyDetailsId::kEvery})
        EXPECT_FALSE(Shows(hidden)) << hidden;
}

TEST_F(FrequencyEditor, SwitchingToWeeklyShowsMondayOnAndSelectsTheKind)
{
    Open();
    ChooseKind("Weekly");
    // selected is the kind's position in the list: 0 daily, 1 weekly, 2 monthly, 3 yearly, as the
    // later tests set it.
    EXPECT_EQ(Rule().selected, 1);
    EXPECT_FALSE(Shows(DailyDetailsId::kInterval));
    EXPECT_TRUE(Shows(WeeklyDetailsId::kInterval));
    EXPECT_TRUE(Get<QCheckBox>(WeeklyDetailsId::kMonday).isChecked());
    EXPECT_EQ(Get<CCheckedEdit>(WeeklyDetailsId::kInterval).text(), "1");
    EXPECT_EQ(Text(WeeklyDetailsId::kUnitLabel), "week");
    EXPECT_EQ(Description(), "Weekly on Monday");
}

TEST_F(FrequencyEditor, UncheckingTheLastDayChecksMondayAgain)
{
    // Selecting weekly with no weekday on: the editor brings Monday up checked.
    Rule().selected = 1;
    Open();
    auto& monday = Get<QCheckBox>(WeeklyDetailsId::kMonday);
    // Monday is the only day on, so clicking it off is undone by the editor at once, and the rule
    // never ends up with no day.
    ClickIndicator(monday);
    EXPECT_TRUE(monday.isChecked());
    EXPECT_TRUE(Rule().weekly.active_weekdays[Monday]);

    // With another day on, Monday may go.
    ClickIndicator(Get<QCheckBox>(WeeklyDetailsId::kFriday));
    ClickIndicator(monday);
    EXPECT_FALSE(monday.isChecked());
    EXPECT_FALSE(Rule().weekly.active_weekdays[Monday]);
    EXPECT_EQ(Description(), "Weekly on Friday");

    // Unchecking Friday leaves no day on again, so the editor turns Monday back on although Monday
    // was not clicked.
    ClickIndicator(Get<QCheckBox>(WeeklyDetailsId::kFriday));
    EXPECT_TRUE(monday.isChecked());
    EXPECT_EQ(Description(), "Weekly on Monday");
}

TEST_F(FrequencyEditor, WeeklyIntervalReachesTheModelOnlyWithinItsRange)
{
    Rule().selected = 1;
    Open();
    auto& interval = Get<CCheckedEdit>(WeeklyDetailsId::kInterval);
    // Focus plus selectAll makes the typed digit replace the shown "1" instead of being added to
    // it.
    interval.setFocus();
    interval.selectAll();
    QTest::keyClicks(&interval, "3");
    // Each key reaches the model as soon as the text is valid: "3" is in range, so every_n_weeks
    // follows at once and the unit turns plural.
    EXPECT_EQ(Rule().weekly.every_n_weeks, 3);
    EXPECT_EQ(Text(WeeklyDetailsId::kUnitLabel), "weeks");
    EXPECT_EQ(Description(), "Every 3 weeks on Monday");

    // 30 and then 300: the first is taken, the second is refused and leaves 30 in the model.
    QTest::keyClicks(&interval, "00");
    // The field keeps the refused "300" while the model stays at the last accepted 30, which is
    // inside the 1 to 52 range that a later test's balloon names.
    EXPECT_EQ(interval.text(), "300");
    EXPECT_EQ(Rule().weekly.every_n_weeks, 30);
    EXPECT_EQ(Description(), "Every 30 weeks on Monday");
}

// A weekly rule counts its weeks from its start once the interval is above 1: only then is the start
// shown, as the week it falls in. A new rule starts today.
TEST_F(FrequencyEditor, WeeklyStartShowsForLongerIntervalsAndMovesTheWeeks)
{
    Rule().selected = 1;
    Open();
    auto& start = Get<QDateEdit>(WeeklyDetailsId::kStart);
    // With the default interval of 1, the start date and its label are both hidden.
    EXPECT_FALSE(Shows(WeeklyDetailsId::kStart));
    EXPECT_FALSE(Shows(WeeklyDetailsId::kStartLabel));

    auto& interval = Get<CCheckedEdit>(WeeklyDetailsId::kInterval);
    interval.setFocus();
    interval.selectAll();
    // Typing "2" raises the interval above 1. That brings the start field in, filled with today.
    QTest::keyClicks(&interval, "2");
    EXPECT_TRUE(Shows(WeeklyDetailsId::kStart));
    // The label text keeps its ampersand, which marks k as the mnemonic letter.
    EXPECT_EQ(Text(WeeklyDetailsId::kStartLabel), "Starting the wee&k of");
    EXPECT_EQ(start.text(), "3/10/2010");
    EXPECT_EQ(Rule().weekly.start, Date(2010, 3, 10));

    // The cursor starts in the month: one step up is a month later.
    start.setFocus();
    // Home puts the cursor on the first section, the month, so Up turns 3/10/2010 into 4/10/2010.
    QTest::keyClick(&start, Qt::Key_Home);
    QTest::keyClick(&start, Qt::Key_Up);
    EXPECT_EQ(Rule().weekly.start, Date(2010, 4, 10));
    // Moving the start changes neither the interval nor the description, which names no start.
    EXPECT_EQ(Rule().weekly.every_n_weeks, 2);
    EXPECT_EQ(Description(), "Every 2 weeks on Monday");

    interval.setFocus();
    interval.selectAll();
    QTest::keyClicks(&interval, "1");
    EXPECT_FALSE(Shows(WeeklyDetailsId::kStart));
    // Going back to an interval of 1 hides the start field but keeps the stored date.
    EXPECT_EQ(Rule().weekly.start, Date(2010, 4, 10));
    // The dialog is closed before the rule is changed, so the next Open reads the new values.
    dialog.reset();

    // A rule with its own start opens on it.
    Rule().weekly.every_n_weeks = 3;
    Rule().weekly.start = Date(2011, 2, 14);
    // Opened in edit mode with an interval of 3, the stored start shows as it is instead of being
    // replaced by today.
    Open(true);
    EXPECT_TRUE(Shows(WeeklyDetailsId::kStart));
    EXPECT_EQ(Get<QDateEdit>(WeeklyDetailsId::kStart).text(), "2/14/2011");
}

TEST_F(FrequencyEditor, MonthlyStartShowsForLongerIntervalsAsAMonth)
{
    Rule().selected = 2;
    Open();
    auto& start = Get<QDateEdit>(MonthlyDetailsId::kStart);
    EXPECT_FALSE(Shows(MonthlyDetailsId::kStart));
    EXPECT_FALSE(Shows(MonthlyDetailsId::kStartLabel));

    // The monthly interval is a drop-down list, so it is chosen by item text; 3 brings in the
    // start field.
    ChooseItem(Get<QComboBox>(MonthlyDetailsId::kInterval), "3");
    EXPECT_TRUE(Shows(MonthlyDetailsId::kStart));
    EXPECT_EQ(Text(MonthlyDetailsId::kStartLabel), "Starting &in");
    // The monthly start shows month and year only, so 10 March 2010 appears as "March 2010".
    EXPECT_EQ(start.text(), "March 2010");

    start.setFocus();
    QTest::keyClick(&start, Qt::Key_Home);
    QTest::keyClick(&start, Qt::Key_Up);
    EXPECT_EQ(start.text(), "April 2010");
    // Only the month of the stored start is checked, since the field shows no day.
    EXPECT_EQ(Rule().monthly.start.month(), 4);
    EXPECT_EQ(Rule().monthly.every_nth_month, 3);
    EXPECT_EQ(Description(), "Every 3 months on the 1st day");

    ChooseItem(Get<QComboBox>(MonthlyDetailsId::kInterval), "1");
    EXPECT_FALSE(Shows(MonthlyDetailsId::kStart));
}

TEST_F(FrequencyEditor, DailyIntervalAndStartDayChangeTheRuleAtOnce)
{
    Open();
    // The daily interval reaches the rule as soon as the item is chosen, with no OK needed.
    ChooseItem(Get<QComboBox>(DailyDetailsId::kInterval), "2");
    EXPECT_EQ(Text(DailyDetailsId::kUnitLabel), "days");
    EXPECT_EQ(Description(), "Every 2 days");
    EXPECT_EQ(Rule().daily.every_n_days, 2);

    // The cursor starts in the month: one step up is a month later.
    auto& startDay = Get<QDateEdit>(DailyDetailsId::kStartDay);
    startDay.setFocus();
    QTest::keyClick(&startDay, Qt::Key_Home);
    QTest::keyClick(&startDay, Qt::Key_Up);
    // The Home-then-Up step moves first_day by a month, from 3/10 to 4/10, and leaves the interval
    // at 2.
    EXPECT_EQ(Rule().daily.first_day, Date(2010, 4, 10));
    EXPECT_EQ(Rule().daily.every_n_days, 2);
}

// Dates of the rule that a date field cannot show, or that are no dates at all, come up as the
// nearest date it can show.
TEST_F(FrequencyEditor, DailyStartDayBeyondTheFieldShowsTheNearestDate)
{
    // Each case pairs a stored first day with the date the field must show. 1400-01-01 and
    // 9999-12-31 come through unchanged, minus and plus infinity land on those same two ends, and
    // not_a_date_time falls back to today.
    const struct {
        Date first;
        QDate shown;
    } cases[] = {
        {Date(1400, 1, 1), QDate(1400, 1, 1)},
        {Date(9999, 12, 31), QDate(9999, 12, 31)},
        {Date(boost::date_time::neg_infin), QDate(1400, 1, 1)},
        {Date(boost::date_time::pos_infin), QDate(9999, 12, 31)},
        {Date(boost::date_time::not_a_date_time), QDate(2010, 3, 10)},
    };
    // Each case opens and resets its own dialog, so every date is read from a freshly filled
    // field.
    for (const auto& c : cases) {
        Rule().daily.first_day = c.first;
        Open();
        EXPECT_EQ(Get<QDateEdit>(DailyDetailsId::kStartDay).date(), c.shown)
            << c.shown.toString().toStdString();
        dialog.reset();
    }
}

TEST_F(FrequencyEditor, MonthlyOnTheSwapsTheEnabledListsAndTheDescription)
{
    Rule().selected = 2;
    Open();
    auto& day = Get<QComboBox>(MonthlyDetailsId::kDay);
    auto& ordinal = Get<QComboBox>(MonthlyDetailsId::kOrdinal);
    auto& weekday = Get<QComboBox>(MonthlyDetailsId::kWeekday);
    // The monthly panel opens in its day-of-month mode: only the day list is enabled.
    EXPECT_TRUE(day.isEnabled());
    EXPECT_FALSE(ordinal.isEnabled());
    EXPECT_FALSE(weekday.isEnabled());
    EXPECT_EQ(Description(), "Every month on the 1st day");

    // Choosing "on the" writes SpecificWeekday to the rule at once and enables the ordinal and
    // weekday lists, which start on first and Monday.
    ClickIndicator(Get<QRadioButton>(MonthlyDetailsId::kOnThe));
    EXPECT_FALSE(day.isEnabled());
    EXPECT_TRUE(ordinal.isEnabled());
    EXPECT_TRUE(weekday.isEnabled());
    EXPECT_EQ(Rule().monthly.time_mode, SpecificWeekday);
    EXPECT_EQ(Description(), "Every month on the first Monday");

    // "last" is stored as LastWeek in week_repeat, and the chosen weekday is stored in
    // day_of_week.
    ChooseItem(ordinal, "last");
    ChooseItem(weekday, "Friday");
    EXPECT_EQ(Description(), "Every month on the last Friday");
    EXPECT_EQ(Rule().monthly.week_repeat, LastWeek);
    EXPECT_EQ(Rule().monthly.day_of_week, Friday);
}

TEST_F(FrequencyEditor, MonthlyRuleOfThreeMonthsOpensWithThePluralUnit)
{
    Rule().selected = 2;
    Rule().monthly.every_nth_month = 3;
    Rule().monthly.on_day_n = 15;
    // A stored interval of 3 and day of 15 must show in the lists and the plural unit before any
    // input.
    Open();
    EXPECT_EQ(Get<QComboBox>(MonthlyDetailsId::kInterval).currentText(), "3");
    EXPECT_EQ(Get<QComboBox>(MonthlyDetailsId::kDay).currentText(), "15");
    EXPECT_EQ(Text(MonthlyDetailsId::kUnitLabel), "months");
    EXPECT_EQ(Description(), "Every 3 months on the 15th day");
}

// Opening and closing the editor never changes a rule: a value its list does not offer (from a file)
// is shown as an extra item at the end of the list.
TEST_F(FrequencyEditor, StoredValuesTheListsDoNotOfferAreShownAndKept)
{
    // kind is the selected index, interval the stored value, listId the list that shows it, shown
    // its expected text, and items the expected item count of that list.
    struct Case {
        int kind;
        int interval;
        int listId;
        QString shown;
        int items;
    } const cases[] = {
        {0, 40, DailyDetailsId::kInterval, "40", 30},
        {0, 29, DailyDetailsId::kInterval, "29", 29},
        {2, 12, MonthlyDetailsId::kInterval, "12", 12},
    };
    for (const Case& c : cases) {
        Rule().selected = c.kind;
        // Both intervals get the case value; only the one of the selected kind is checked.
        Rule().daily.every_n_days = c.interval;
        Rule().monthly.every_nth_month = c.interval;
        Open(true);
        const auto& list = Get<QComboBox>(c.listId);
        EXPECT_EQ(list.currentText(), c.shown);
        EXPECT_EQ(list.count(), c.items);
        EXPECT_EQ(list.itemText(list.count() - 1), c.shown);
        // OK must leave the stored value as it was, whether or not an item had to be added for it.
        Get<QPushButton>(CommonId::kOk).click();
        EXPECT_EQ(c.kind == 0 ? Rule().daily.every_n_days : Rule().monthly.every_nth_month, c.interval);
    }
}

// "2.5" is no week count: it is refused like any bad text, and leaving the field brings the last
// good text back, so the field never shows what the rule does not hold.
TEST_F(FrequencyEditor, WeeklyIntervalTakesWholeNumbersOnly)
{
    Rule().selected = 1;
    Rule().weekly.every_n_weeks = 2;
    Open();
    auto& interval = Get<CCheckedEdit>(WeeklyDetailsId::kInterval);
    interval.setFocus();
    interval.selectAll();
    // The dot makes the text invalid: IsValid turns false and the balloon names the allowed range,
    // while the model keeps 2.
    QTest::keyClicks(&interval, "2.5");
    EXPECT_FALSE(interval.IsValid());
    EXPECT_EQ(interval.BalloonText(), "Please enter a number between 1 and 52.");
    EXPECT_EQ(Rule().weekly.every_n_weeks, 2);
    // Focus moving to the kind list takes it from the interval field, and leaving the field puts
    // back the last valid text.
    Get<QComboBox>(FrequencyCtrlId::kKind).setFocus();
    EXPECT_EQ(interval.text(), "2");
    EXPECT_EQ(Rule().weekly.every_n_weeks, 2);
}

TEST_F(FrequencyEditor, YearlyModesEnableTheirOwnLists)
{
    Rule().selected = 3;
    Open();
    // The controls of the fixed-date mode and of the weekday mode. expectEnabled checks that one
    // group is enabled and the other disabled.
    const int fixedDay[] = {YearlyDetailsId::kFixedMonth, YearlyDetailsId::kFixedDay};
    const int weekdayRule[] = {YearlyDetailsId::kOrdinal, YearlyDetailsId::kWeekday,
                               YearlyDetailsId::kWeekdayMonth, YearlyDetailsId::kOfLabel};
    const auto expectEnabled = [&](bool fixed) {
        for (const int id : fixedDay)
            EXPECT_EQ(Get<QWidget>(id).isEnabled(), fixed) << id;
        for (const int id : weekdayRule)
            EXPECT_EQ(Get<QWidget>(id).isEnabled(), !fixed) << id;
    };
    expectEnabled(true);
    // The month is chosen first and then the day; together they make the "5th of March" in the
    // description.
    ChooseItem(Get<QComboBox>(YearlyDetailsId::kFixedMonth), "March");
    ChooseItem(Get<QComboBox>(YearlyDetailsId::kFixedDay), "5");
    EXPECT_EQ(Description(), "Yearly on 5th of March");

    // Switching to the weekday mode disables the fixed-date group and enables the other one.
    ClickIndicator(Get<QRadioButton>(YearlyDetailsId::kOnThe));
    expectEnabled(false);
    ChooseItem(Get<QComboBox>(YearlyDetailsId::kOrdinal), "last");
    ChooseItem(Get<QComboBox>(YearlyDetailsId::kWeekday), "Friday");
    ChooseItem(Get<QComboBox>(YearlyDetailsId::kWeekdayMonth), "November");
    EXPECT_EQ(Description(), "Yearly on the last Friday of November");

    // The fixed day is kept while the other mode is in force.
    ClickIndicator(Get<QRadioButton>(YearlyDetailsId::kEvery));
    // Switching back enables the fixed group again, and the description returns to the 5th of
    // March.
    expectEnabled(true);
    EXPECT_EQ(Description(), "Yearly on 5th of March");
    EXPECT_EQ(Rule().yearly.month, 10);
}

TEST_F(FrequencyEditor, EscapeInAPanelClosesNothing)
{
    Open();
    auto& interval = Get<QComboBox>(DailyDetailsId::kInterval);
    interval.setFocus();
    // Escape in a panel's list does not close the dialog. result stays Rejected, the value of a
    // dialog that was never closed.
    QTest::keyClick(&interval, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Shows(DailyDetailsId::kInterval));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    auto& kinds = Get<QComboBox>(FrequencyCtrlId::kKind);
    kinds.setFocus();
    // The kind list sits outside the panels and also keeps Escape from closing the dialog.
    QTest::keyClick(&kinds, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(FrequencyEditor, EnterInAPanelPressesTheDialogsOk)
{
    task.SetName(L"Dust");
    Open(true);
    auto& interval = Get<QComboBox>(DailyDetailsId::kInterval);
    interval.setFocus();
    // Return in a panel's list acts like the dialog's OK button and closes it as accepted.
    QTest::keyClick(&interval, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The editor works on the task's own rule while the dialog is open, but Cancel puts back the rule
// as it was when the dialog opened: every kind's values and the selection. A closed editor leaves
// no connection behind, so the next editor starts from what OK left.
TEST_F(FrequencyEditor, CancelRestoresTheRuleAndTheNextEditorShowsWhatOkKept)
{
    // Counts the slots on the daily part's Changed signal before any editor exists, so the count
    // can be compared after the editors are gone.
    const std::size_t listeners = Rule().daily.Changed.num_slots();
    Open(true);
    ChooseItem(Get<QComboBox>(DailyDetailsId::kInterval), "4");
    ChooseKind("Monthly");
    // Both the interval and the kind reach the model before Cancel.
    EXPECT_EQ(Rule().daily.every_n_days, 4);
    EXPECT_EQ(Rule().selected, 2);
    QTest::mouseClick(&Get<QWidget>(CommonId::kCancel), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Cancel puts back every part the dialog opened with: interval 1 and kind 0, and so the "Every
    // day" description.
    EXPECT_EQ(Rule().daily.every_n_days, 1);
    EXPECT_EQ(Rule().selected, 0);
    EXPECT_EQ(Rule().GetDescription(), L"Every day");

    Open(true);
    ChooseItem(Get<QComboBox>(DailyDetailsId::kInterval), "4");
    ChooseKind("Monthly");
    QTest::mouseClick(&Get<QWidget>(CommonId::kOk), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    dialog.reset();
    // Destroying the dialog must disconnect its slots, which brings the count back to where it
    // started.
    EXPECT_EQ(Rule().daily.Changed.num_slots(), listeners);

    Open(true);
    EXPECT_EQ(Get<QComboBox>(FrequencyCtrlId::kKind).currentText(), "Monthly");
    ChooseKind("Daily");
    // The third editor opens on the Monthly kind that OK kept; switching to Daily shows the
    // interval of 4 that OK stored.
    EXPECT_EQ(Get<QComboBox>(DailyDetailsId::kInterval).currentText(), "4");
    EXPECT_EQ(Description(), "Every 4 days");
}
