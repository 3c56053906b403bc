/*
 * Tests for the name dialogs for a person and for a task: which names OK accepts or refuses in
 * each mode, that Cancel keeps the old name and Enter presses OK, which characters the name field
 * drops, the captions, and the task dialog's layout, growth and tab order. NameDialog hides the
 * difference between the two dialogs: it builds either one with "Old name" in its field and keeps
 * a getter for the name the dialog holds, so one test body can run over both. MessageBoxScript
 * records the message boxes shown while a test runs, and the tests compare against that record.
 */
#include "EditorTestSupport.h"
#include "UiTestSupport.h"

#include "ui/dialogs/AddPersonDlg.h"
#include "ui/editor/AddTaskDlg.h"
#include "ui/resources/ControlIds.h"
#include "ui/layout/DialogTemplate.h"
#include "ui/widgets/MessageBox.h"

#include "roster/Task.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
const QString kNoName = QStringLiteral("Please enter a name.");

// The person and the task dialog both ask for a name; the task dialog also needs a rule to show.
struct NameCase {
    // Picks AddTaskDlg when true and AddPersonDlg when false.
    bool taskDialog;
    bool editMode;
    // The text typed into the cleared name field before OK is clicked.
    const char* typed;
    // Whether OK closes the dialog with this text, rather than showing kNoName and keeping the
    // dialog open.
    bool accepted;
};

class NameDialog {
public:
    // Only taskDialog and editMode are read here; typed and accepted matter only to the test that
    // runs the case.
    explicit NameDialog(const NameCase& c)
    {
        if (c.taskDialog) {
            auto taskDialog = std::make_unique<AddTaskDlg>(c.editMode);
            taskDialog->SetName(L"Old name");
            // The task dialog needs a rule to show, so it takes the default frequency of the task
            // member, which is constructed before this body runs.
            taskDialog->SetFrequency(task.GetFrequency());
            // The getter keeps a raw pointer; the dialog it points to stays alive as long as this
            // object, because the unique_ptr below owns it.
            name = [d = taskDialog.get()] { return d->GetName(); };
            dialog = std::move(taskDialog);
        } else {
            auto personDialog = std::make_unique<AddPersonDlg>(c.editMode);
            personDialog->SetName(L"Old name");
            name = [d = personDialog.get()] { return d->GetName(); };
            dialog = std::move(personDialog);
        }
    }

    Task task;
    std::unique_ptr<QDialog> dialog;
    std::function<std::wstring()> name;
};
} // namespace

class NameDialogOk : public testing::TestWithParam<NameCase> { };

TEST_P(NameDialogOk, RefusesOnlyAnEmptyNameWhereItNeedsOne)
{
    const NameCase& c = GetParam();
    MessageBoxScript messages;
    NameDialog named(c);
    QDialog& dialog = *named.dialog;
    ASSERT_TRUE(ShowActive(dialog));

    // The same id finds the name field in both dialogs.
    auto& field = Find<QLineEdit>(dialog, AddPersonDlgId::kName);
    EXPECT_EQ(field.text(), "Old name");
    // The field is emptied first, so the dialog's name afterwards is exactly c.typed.
    field.clear();
    QTest::keyClicks(&field, c.typed);
    QTest::mouseClick(&Find<QWidget>(dialog, CommonId::kOk), Qt::LeftButton);

    if (c.accepted) {
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // For the " " cases the expected name is a single space, so a name made only of blanks is
        // taken as typed.
        EXPECT_EQ(named.name(), QString::fromLatin1(c.typed).toStdWString());
        EXPECT_TRUE(messages.Shown().isEmpty());
    } else {
        EXPECT_TRUE(dialog.isVisible());
        // Exactly one message box, with this text, was shown.
        EXPECT_EQ(messages.Shown(), QStringList{kNoName});
        // After the refusal the focus goes back to the name field.
        EXPECT_EQ(QApplication::focusWidget(), &field);
    }
}

// An empty name is refused by the person dialog in both modes and by the task dialog when it adds
// a task, but accepted by the task dialog in edit mode: the case {true, true, "", true} clicks OK
// with an empty field and expects the dialog to close with an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, NameDialogOk,
                         testing::Values(NameCase{false, false, "", false}, NameCase{false, true, "", false},
                                         NameCase{true, false, "", false}, NameCase{true, true, "", true},
                                         NameCase{false, false, " ", true}, NameCase{true, false, " ", true},
                                         NameCase{false, true, "Bob", true},
                                         NameCase{true, true, "Dust", true}));

TEST(NameDialogs, CancelKeepsTheOldNameAndEnterPressesOk)
{
    for (const bool taskDialog : {false, true}) {
        // Edit mode, so the Escape leaves the name "Old name" even though " and more" was typed
        // after it.
        NameDialog cancelled({taskDialog, true, "", false});
        ASSERT_TRUE(ShowActive(*cancelled.dialog));
        auto& field = Find<QLineEdit>(*cancelled.dialog, AddPersonDlgId::kName);
        QTest::keyClicks(&field, " and more");
        QTest::keyClick(&field, Qt::Key_Escape);
        EXPECT_EQ(cancelled.dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(cancelled.dialog->isVisible());
        EXPECT_EQ(cancelled.name(), L"Old name");

        // The field is not cleared here, so Return submits "Old name" and the dialog is accepted
        // even though it is not in edit mode.
        NameDialog entered({taskDialog, false, "", false});
        ASSERT_TRUE(ShowActive(*entered.dialog));
        QTest::keyClick(&Find<QLineEdit>(*entered.dialog, AddPersonDlgId::kName), Qt::Key_Return);
        EXPECT_EQ(entered.dialog->result(), QDialog::Accepted);
        EXPECT_EQ(entered.name(), L"Old name");
    }
}

// A control character typed or pasted into a name would make the roster file unreadable to any
// strict reader: the field drops it and keeps the rest.
TEST(NameDialogs, NameFieldsDropWhatTheRosterFileCannotHold)
{
    for (const bool taskDialog : {false, true}) {
        NameDialog named({taskDialog, false, "", false});
        ASSERT_TRUE(ShowActive(*named.dialog));
        auto& field = Find<QLineEdit>(*named.dialog, AddPersonDlgId::kName);
        field.clear();
        QApplication::clipboard()->setText(QStringLiteral("An\u0001na\u001F \uFFFF") + QChar(0xD800)
                                           + QStringLiteral("Z\u00f6e \U0001F9F9"));
        field.paste();
        EXPECT_EQ(field.text(), QStringLiteral("Anna Z\u00f6e \U0001F9F9"));
        // Typing after the paste still appends, so the filtering leaves the field usable and the
        // cursor at the end.
        QTest::keyClicks(&field, QStringLiteral("!"));
        EXPECT_EQ(field.text(), QStringLiteral("Anna Z\u00f6e \U0001F9F9!"));
    }
}

TEST(NameDialogs, CaptionsStayInEditMode)
{
    for (const bool editMode : {false, true}) {
        // Both captions read "Add" in edit mode too.
        EXPECT_EQ(AddPersonDlg(editMode).windowTitle(), "Add person to roster");
        EXPECT_EQ(AddTaskDlg(editMode).windowTitle(), "Add task to roster");
    }
}

// The editor takes the placeholder's place; where its panels need more room for their texts than
// the template gave, the dialog grows to the right and keeps the buttons at its edge.
TEST(AddTaskDlg, TheEditorTakesThePlaceholdersAreaWidenedForItsPanels)
{
    Task task;
    AddTaskDlg dialog(false);
    dialog.SetFrequency(task.GetFrequency());
    // Before the dialog is shown the placeholder group box is still there; after showing it is
    // gone and the editor has taken its place.
    ASSERT_NE(FindControl<QGroupBox>(&dialog, AddTaskDlgId::kFrequencyPlaceholder), nullptr);
    ASSERT_TRUE(ShowActive(dialog));

    EXPECT_EQ(FindControl(&dialog, AddTaskDlgId::kFrequencyPlaceholder), nullptr);
    const auto* editor = dialog.findChild<FrequencyCtrl*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // The placeholder's area in dialog units, turned into pixels for the dialog's font.
    const QRect placeholder = DialogUnits(dialog.font()).Rect(7, 23, 232, 109);
    EXPECT_EQ(editor->geometry().topLeft(), placeholder.topLeft());
    EXPECT_EQ(editor->height(), placeholder.height());
    EXPECT_GE(editor->width(), placeholder.width());
    EXPECT_GE(editor->width(), editor->MinimumWidth());
    const int widened = editor->width() - placeholder.width();
    // If the editor came out 30 pixels wider than the placeholder, the dialog is X(246) + 30
    // pixels wide and the Cancel button's right edge moves 30 pixels right.
    EXPECT_EQ(dialog.width(), DialogUnits(dialog.font()).X(246) + widened);
    const auto* cancel = FindControl<QPushButton>(&dialog, CommonId::kCancel);
    EXPECT_EQ(cancel->geometry().right(),
              DialogUnits(dialog.font()).Rect(189, 140, 50, 14).right() + widened);
}

// The dialog can be made larger, never smaller than it opens: the editor takes the room, the name
// field reaches the right edge and the buttons keep to the lower right corner.
TEST(AddTaskDlg, GrowsWithItsEditor)
{
    Task task;
    AddTaskDlg dialog(false);
    dialog.SetFrequency(task.GetFrequency());
    ASSERT_TRUE(ShowActive(dialog));
    auto* editor = dialog.findChild<FrequencyCtrl*>();
    const auto& name = Find<QLineEdit>(dialog, AddTaskDlgId::kName);
    const auto& ok = Find<QPushButton>(dialog, CommonId::kOk);
    const QSize opened = dialog.size();
    const QRect editorBefore = editor->geometry(), nameBefore = name.geometry(), okBefore = ok.geometry();
    // The size the dialog opens at is its minimum, so it can grow but never shrink.
    EXPECT_EQ(dialog.minimumSize(), opened);

    const QSize grown(120, 90);
    dialog.resize(opened + grown);
    // Lets the layout act on the resize before the geometries are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->size(), editorBefore.size() + grown);
    EXPECT_EQ(editor->pos(), editorBefore.topLeft());
    EXPECT_EQ(name.width(), nameBefore.width() + grown.width());
    // OK keeps its distance to the lower right corner: it moves 120 pixels right and 90 down.
    EXPECT_EQ(ok.pos(), okBefore.topLeft() + QPoint(grown.width(), grown.height()));
    // The panel inside follows: its frame spans the editor's new width.
    const QWidget* frame = FindControl(editor, FrequencyCtrlId::kDetailsBox);
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->width(), editorBefore.width());
}

TEST(AddTaskDlg, TabGoesFromTheNameThroughTheEditorToTheButtons)
{
    Task task;
    AddTaskDlg dialog(false);
    dialog.SetFrequency(task.GetFrequency());
    ASSERT_TRUE(ShowActive(dialog));
    auto& name = Find<QLineEdit>(dialog, AddTaskDlgId::kName);
    name.setFocus();

    QTest::keyClick(&name, Qt::Key_Tab);
    // The editor comes right after the name, with its kind combo taking the focus first.
    EXPECT_EQ(ControlId(QApplication::focusWidget()), FrequencyCtrlId::kKind);
    name.setFocus();
    QTest::keyClick(&name, Qt::Key_Backtab);
    // Backtab from the name, the first control, goes round to Cancel, the last.
    EXPECT_EQ(ControlId(QApplication::focusWidget()), CommonId::kCancel);
}
