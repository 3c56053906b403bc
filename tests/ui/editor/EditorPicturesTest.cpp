/*
 * Saves pictures of the dialogs for looking at: the task dialog once for each frequency kind from
 * the kind combo, the person dialog, and the weekly and monthly panels with an interval of 2. Each
 * picture is made after the dialog is shown active, and the only check is that the saved file is
 * not empty.
 */
#include "EditorTestSupport.h"
#include "UiTestSupport.h"

#include "ui/dialogs/AddPersonDlg.h"
#include "ui/editor/AddTaskDlg.h"
#include "ui/resources/ControlIds.h"

#include "roster/Task.h"

#include <QComboBox>
#include <QFileInfo>

#include <gtest/gtest.h>

// Pictures of the dialogs as a user sees them, to be looked at after a change of their looks.
TEST(EditorPictures, TaskDialogWithEachKindAndPersonDialog)
{
    Task task(L"Hoover the stairs");
    AddTaskDlg taskDialog(true);
    taskDialog.SetName(task.GetName());
    taskDialog.SetFrequency(task.GetFrequency());
    ASSERT_TRUE(ShowActive(taskDialog));

    auto& kinds = Find<QComboBox>(taskDialog, FrequencyCtrlId::kKind);
    for (const char* kind : {"Daily", "Weekly", "Monthly", "Yearly"}) {
        ChooseItem(kinds, QString::fromLatin1(kind));
        ASSERT_EQ(kinds.currentText(), QString::fromLatin1(kind));
        // The file name is lower-cased, so choosing "Monthly" saves task-dialog-monthly.
        EXPECT_TRUE(
            QFileInfo(SavePicture(taskDialog, QStringLiteral("task-dialog-%1").arg(kind).toLower())).size()
            > 0);
    }

    AddPersonDlg personDialog(false);
    personDialog.SetName(L"Alice");
    ASSERT_TRUE(ShowActive(personDialog));
    EXPECT_TRUE(QFileInfo(SavePicture(personDialog, QStringLiteral("person-dialog"))).size() > 0);
}

// The weekly and monthly panels with the start they show for an interval above 1.
TEST(EditorPictures, TaskDialogWithEveryTwoWeeksAndEveryTwoMonths)
{
    // A rule set to every 2 weeks on Mondays and every 2 months from 1 September 2010 gives both
    // panels a start date to show.
    Task task(L"Put the bins out");
    Frequency& rule = task.GetFrequency();
    rule.weekly.every_n_weeks = 2;
    rule.weekly.active_weekdays[Monday] = true;
    rule.monthly.every_nth_month = 2;
    rule.monthly.start = Date(2010, 9, 1);
    for (const int kind : {1, 2}) {
        // Each pass builds a fresh dialog from the rule with selected set to kind, and saves it
        // under the name matching that kind.
        rule.selected = kind;
        AddTaskDlg taskDialog(true);
        taskDialog.SetName(task.GetName());
        taskDialog.SetFrequency(rule);
        ASSERT_TRUE(ShowActive(taskDialog));
        const QString name = kind == 1 ? QStringLiteral("task-dialog-weekly-every-2")
                                       : QStringLiteral("task-dialog-monthly-every-2");
        EXPECT_TRUE(QFileInfo(SavePicture(taskDialog, name)).size() > 0);
    }
}
