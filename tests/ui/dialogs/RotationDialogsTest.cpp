/*
 * Tests for the rotation dialog, which edits a roster's counting start, staggering, assignment and
 * each task's turn length and effort, and for the away dialog, which edits a person's list of away
 * periods. Both dialogs work on a copy: the tests make their changes through clicks and keys, then
 * press OK or Cancel and check that only OK writes into the roster or person. Each fixture builds
 * its own roster or person and a MessageBoxScript that records or answers the message boxes shown.
 * The last test saves pictures of both dialogs.
 */
#include "EditorTestSupport.h"
#include "UiTestSupport.h"

#include "ui/dialogs/AwayDlg.h"
#include "ui/widgets/MessageBox.h"
#include "ui/dialogs/RotationDlg.h"

#include "roster/Roster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
void Press(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // ASSERT_NE leaves this helper, not the calling test, when the button box lacks the button.
    QPushButton* button = dialog.findChild<QDialogButtonBox*>()->button(which);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The task table holds a combo box for the turn length and a spin box for the effort as cell
// widgets in each row, one row per task.
QComboBox& TurnLengthOf(RotationDlg& dialog, int row)
{
    return *qobject_cast<QComboBox*>(dialog.TaskTable().cellWidget(row, RotationDlg::TurnLengthColumn));
}

QSpinBox& EffortOf(RotationDlg& dialog, int row)
{
    return *qobject_cast<QSpinBox*>(dialog.TaskTable().cellWidget(row, RotationDlg::EffortColumn));
}

void TypeEffort(QSpinBox& spin, const QString& minutes)
{
    spin.setFocus();
    // Ctrl+A selects what the spin box shows, so the typed minutes replace it rather than being
    // added to it.
    QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&spin, minutes);
}

// Sweep a week at a time for 15 minutes, Dust each due date without effort, counted from 1 March
// with the tasks staggered.
class RotationDlgTest : public testing::Test {
protected:
    // Dust keeps the defaults a new Task has, which the dialog shows as "Each due date" and an
    // effort of "none".
    RotationDlgTest()
    {
        auto sweep = std::make_unique<Task>(L"Sweep");
        sweep->SetTurnLength(TurnLength::Week);
        sweep->SetEffort(15);
        roster.AddTask(std::move(sweep));
        roster.AddTask(std::make_unique<Task>(L"Dust"));
        roster.SetRotationFrom(Date(2010, 3, 1));
        roster.SetStaggered(true);
    }

    Roster roster{L"Home"};
    MessageBoxScript boxes;
};
} // namespace

TEST_F(RotationDlgTest, ShowsTheRostersSettings)
{
    RotationDlg dialog(roster);
    EXPECT_EQ(dialog.windowTitle(), "Rotation");
    EXPECT_TRUE(dialog.CountFrom().isChecked());
    EXPECT_EQ(dialog.FromField().date(), QDate(2010, 3, 1));
    EXPECT_TRUE(dialog.FromField().calendarPopup());
    EXPECT_TRUE(dialog.Staggered().isChecked());
    EXPECT_TRUE(dialog.InTurn().isChecked());
    ASSERT_EQ(dialog.TaskTable().rowCount(), 2);
    EXPECT_EQ(dialog.TaskTable().item(0, RotationDlg::NameColumn)->text(), "Sweep");
    EXPECT_EQ(TurnLengthOf(dialog, 0).currentText(), "One person per week");
    EXPECT_EQ(EffortOf(dialog, 0).text(), "15");
    EXPECT_EQ(dialog.TaskTable().item(1, RotationDlg::NameColumn)->text(), "Dust");
    EXPECT_EQ(TurnLengthOf(dialog, 1).currentText(), "Each due date");
    EXPECT_EQ(EffortOf(dialog, 1).text(), "none");
}

TEST_F(RotationDlgTest, OkWritesTheChoicesAndCancelLeavesTheRosterAsItWas)
{
    // Cancel runs first, so the roster is still unchanged when the OK pass starts with the same
    // clicks.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        RotationDlg dialog(roster);
        ASSERT_TRUE(ShowActive(dialog));
        ClickIndicator(dialog.CountFrom());
        ClickIndicator(dialog.Staggered());
        ClickIndicator(dialog.Balanced());
        ChooseItem(TurnLengthOf(dialog, 1), QStringLiteral("One person per month"));
        TypeEffort(EffortOf(dialog, 1), QStringLiteral("20"));
        Press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);

        // Unticking CountFrom and pressing OK leaves the roster with no start date; the toggles of
        // staggered and Balanced are likewise written only on OK.
        EXPECT_EQ(roster.GetRotationFrom().is_not_a_date(), ok);
        EXPECT_EQ(roster.IsStaggered(), !ok);
        EXPECT_EQ(roster.GetAssignment(), ok ? Assignment::Balanced : Assignment::InTurn);
        EXPECT_EQ(roster.Tasks()[1]->GetTurnLength(), ok ? TurnLength::Month : TurnLength::DueDate);
        // The default effort 0 is the one shown as "none"; after OK it is the 20 typed.
        EXPECT_EQ(roster.Tasks()[1]->GetEffort(), ok ? 20 : 0);
        EXPECT_EQ(roster.Tasks()[0]->GetEffort(), 15);
    }
}

TEST_F(RotationDlgTest, BalancedDisablesTheOptionsItIgnoresAndInTurnBringsThemBack)
{
    RotationDlg dialog(roster);
    ASSERT_TRUE(ShowActive(dialog));
    // Balanced turns off the counting start and staggering together, including the date field.
    ClickIndicator(dialog.Balanced());
    EXPECT_FALSE(dialog.CountFrom().isEnabled());
    EXPECT_FALSE(dialog.FromField().isEnabled());
    EXPECT_FALSE(dialog.Staggered().isEnabled());

    ClickIndicator(dialog.InTurn());
    EXPECT_TRUE(dialog.Staggered().isEnabled());
    EXPECT_TRUE(dialog.FromField().isEnabled());
    // Back in turn, unticking CountFrom disables only its date field, while CountFrom itself stays
    // enabled.
    ClickIndicator(dialog.CountFrom());
    EXPECT_FALSE(dialog.FromField().isEnabled());
    EXPECT_TRUE(dialog.CountFrom().isEnabled());
}

namespace {
class AwayDlgTest : public testing::Test {
protected:
    // Ann is away from 12 to 14 March 2010, and the dialog shows this as its one period.
    AwayDlgTest() { ann.SetAway({{Date(2010, 3, 12), Date(2010, 3, 14)}}); }

    void EnterPeriod(AwayDlg& dialog, QDate from, QDate until)
    {
        dialog.FromField().setDate(from);
        dialog.UntilField().setDate(until);
    }

    void ClickPeriod(AwayDlg& dialog, int row)
    {
        QListWidget& list = dialog.PeriodList();
        // The click lands in the middle of the row's item so that the row gets selected, the way a
        // user would select it.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }

    Person ann{L"Ann"};
    MessageBoxScript boxes;
};
} // namespace

TEST_F(AwayDlgTest, AddChangeAndRemoveEditTheListThatOkWritesIntoThePerson)
{
    AwayDlg dialog(ann);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), "Away");
    ASSERT_EQ(dialog.PeriodList().count(), 1);
    EXPECT_EQ(dialog.PeriodList().item(0)->text(), QStringLiteral("3/12/2010 \u2013 3/14/2010"));
    // Change stays off until a period in the list is selected.
    EXPECT_FALSE(dialog.ChangeButton().isEnabled());

    EnterPeriod(dialog, QDate(2010, 4, 1), QDate(2010, 4, 3));
    QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
    EnterPeriod(dialog, QDate(2010, 5, 1), QDate(2010, 5, 1));
    QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
    // Selecting a period copies its dates into the fields, which then hold 12 March for Change to
    // act on.
    ClickPeriod(dialog, 0);
    EXPECT_EQ(dialog.FromField().date(), QDate(2010, 3, 12));
    dialog.UntilField().setDate(QDate(2010, 3, 20));
    QTest::mouseClick(&dialog.ChangeButton(), Qt::LeftButton);
    // Rows are kept in the order they were added, so row 1 is 1 to 3 April here, the period
    // removed.
    ClickPeriod(dialog, 1);
    QTest::mouseClick(&dialog.RemoveButton(), Qt::LeftButton);
    // All these edits stay in the dialog: the person still has the one period until OK.
    EXPECT_EQ(ann.GetAway().size(), 1u);

    Press(dialog, QDialogButtonBox::Ok);
    const Person::AwayList expected
        = {{Date(2010, 3, 12), Date(2010, 3, 20)}, {Date(2010, 5, 1), Date(2010, 5, 1)}};
    EXPECT_EQ(ann.GetAway(), expected);
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(AwayDlgTest, CancelLeavesThePersonAsItWas)
{
    const Person::AwayList before = ann.GetAway();
    AwayDlg dialog(ann);
    ASSERT_TRUE(ShowActive(dialog));
    ClickPeriod(dialog, 0);
    QTest::mouseClick(&dialog.RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.PeriodList().count(), 0);
    Press(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(ann.GetAway(), before);
}

// Dates chosen but never added are not dropped without a word: OK asks, and Yes adds them.
TEST_F(AwayDlgTest, OkAsksAboutAPeriodLeftInTheFields)
{
    // yes is the answer given to the question; periods is the count expected afterwards, in the
    // person when the dialog closes, or in the dialog's list when it stays open.
    const struct {
        const char* name;
        QDate from, until;
        bool yes;
        std::size_t periods;
        bool closes;
    } cases[] = {
        {"added on Yes", QDate(2010, 4, 1), QDate(2010, 4, 3), true, 2, true},
        {"left out on No", QDate(2010, 4, 1), QDate(2010, 4, 3), false, 1, true},
        {"refused the wrong way round", QDate(2010, 4, 3), QDate(2010, 4, 1), true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "added on Yes" case writes into Ann, so her one period is restored before each case.
        ann.SetAway({{Date(2010, 3, 12), Date(2010, 3, 14)}});
        MessageBoxScript answers;
        answers.AnswerNext(c.yes);
        AwayDlg dialog(ann);
        ASSERT_TRUE(ShowActive(dialog));
        EnterPeriod(dialog, c.from, c.until);
        Press(dialog, QDialogButtonBox::Ok);
        ASSERT_FALSE(answers.Shown().isEmpty());
        EXPECT_EQ(answers.Shown().front(),
                  "Add " + c.from.toString("M/d/yyyy") + QStringLiteral(" \u2013 ")
                      + c.until.toString("M/d/yyyy") + " to the days Ann is away?");
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        const auto listed = static_cast<std::size_t>(dialog.PeriodList().count());
        // With reversed dates Yes does not close the dialog, and the list keeps its 1 period.
        EXPECT_EQ(c.closes ? ann.GetAway().size() : listed, c.periods);
    }

    // Fields that show a period of the list, or were never touched, ask nothing.
    MessageBoxScript answers;
    AwayDlg dialog(ann);
    ASSERT_TRUE(ShowActive(dialog));
    // The fields now show a period that is already listed, so OK closes without asking.
    ClickPeriod(dialog, 0);
    Press(dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(answers.Shown().isEmpty());
}

TEST_F(AwayDlgTest, RefusesAPeriodThatEndsBeforeItStarts)
{
    AwayDlg dialog(ann);
    ASSERT_TRUE(ShowActive(dialog));
    const struct {
        const char* button;
        QPushButton& press;
    } attempts[] = {{"Add", dialog.AddButton()}, {"Change", dialog.ChangeButton()}};
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.button);
        // Selecting the period first enables Change, so both buttons get the reversed dates of 2
        // April to 1 April.
        ClickPeriod(dialog, 0);
        EnterPeriod(dialog, QDate(2010, 4, 2), QDate(2010, 4, 1));
        QTest::mouseClick(&attempt.press, Qt::LeftButton);
        EXPECT_EQ(boxes.Last(), "The first day away must not be after the last day away.");
        ASSERT_EQ(dialog.PeriodList().count(), 1);
        // Neither attempt changed the one listed period.
        EXPECT_EQ(dialog.PeriodList().item(0)->text(), QStringLiteral("3/12/2010 \u2013 3/14/2010"));
    }
    // One refusal message per attempt, two in all.
    EXPECT_EQ(boxes.Shown().size(), 2);
}

// Saves the rotation dialog with the in-turn and the balanced options, and the away dialog with
// two periods; each file must not be empty.
TEST(RotationDialogPictures, RotationAndAway)
{
    Roster roster(L"Home");
    for (const wchar_t* name : {L"Sweep the kitchen floor", L"Clean the bathroom", L"Take out the bins"})
        roster.AddTask(std::make_unique<Task>(name));
    roster.Tasks()[1]->SetTurnLength(TurnLength::Week);
    roster.Tasks()[1]->SetEffort(45);
    RotationDlg rotation(roster);
    ASSERT_TRUE(ShowActive(rotation));
    EXPECT_GT(QFileInfo(SavePicture(rotation, "rotation-dialog")).size(), 0);
    ClickIndicator(rotation.Balanced());
    EXPECT_GT(QFileInfo(SavePicture(rotation, "rotation-dialog-balanced")).size(), 0);

    Person ann(L"Ann");
    ann.SetAway({{Date(2010, 3, 12), Date(2010, 3, 14)}, {Date(2010, 8, 1), Date(2010, 8, 21)}});
    AwayDlg away(ann);
    ASSERT_TRUE(ShowActive(away));
    EXPECT_GT(QFileInfo(SavePicture(away, "away-dialog")).size(), 0);
}
