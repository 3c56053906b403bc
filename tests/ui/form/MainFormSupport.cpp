/*
 * Helpers that build rosters, answer modal dialogs and drive the main form in a plain main window;
 * every control is looked up through Find, so a missing one throws. A modal dialog's exec blocks
 * the test inside the click that opened it. WhenDialogOpens therefore queues its action on a
 * polling timer, which fires from the dialog's own event loop.
 */
#include "MainFormSupport.h"

#include "EditorTestSupport.h"
#include "UiTestSupport.h"

#include "ui/resources/ControlIds.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// Each person and task is created from its name alone, so tasks keep the rule Task's constructor
// gives them.
Roster MakeRoster(const wchar_t* name, std::initializer_list<const wchar_t*> persons,
                  std::initializer_list<const wchar_t*> tasks)
{
    Roster roster(name);
    for (const wchar_t* person : persons)
        roster.AddPerson(std::make_unique<Person>(person));
    for (const wchar_t* task : tasks)
        roster.AddTask(std::make_unique<Task>(task));
    return roster;
}

void WhenDialogOpens(std::function<void(QDialog&)> action)
{
    // The timer has no parent and keeps polling every 5 ms until it sees a visible modal dialog.
    auto* poll = new QTimer;
    poll->setInterval(5);
    // The action is moved into the lambda, so the caller's function may go out of scope before the
    // dialog opens.
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A modal widget that is not a QDialog, or a dialog not yet shown, is skipped until a
        // later tick.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopping before the action runs keeps further ticks from firing inside any nested loop
        // the action starts, such as a message box.
        poll->stop();
        poll->deleteLater();
        action(*dialog);
        // Rejecting a dialog the action left open lets the blocked exec return, so the test goes
        // on.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

std::function<void(QDialog&)> TypeNameAndOk(const QString& name)
{
    return [name](QDialog& dialog) {
        auto& field = Find<QLineEdit>(dialog, AddPersonDlgId::kName);
        // Clearing first removes the name an edit dialog opens with.
        field.clear();
        TypeText(field, name);
        QTest::mouseClick(&Find<QWidget>(dialog, CommonId::kOk), Qt::LeftButton);
    };
}

// setCentralWidget gives the window ownership of the view, so the view is deleted with the window.
MainFormWindow::MainFormWindow(RosterCollection& rosters)
    : view(new QuillmereView(rosters))
{
    // OnInitialUpdate is what fills the lists from rosters already in the collection.
    view->OnInitialUpdate();
    window.setCentralWidget(view);
    // A label editor closes as soon as its window is not the active one.
    ShowActive(window);
}

QListWidget& MainFormWindow::RosterList()
{
    return Find<QListWidget>(*view, MainFormId::kRosterList);
}

QListWidget& MainFormWindow::PersonList()
{
    return Find<QListWidget>(*view, MainFormId::kPersonList);
}

QTreeWidget& MainFormWindow::TaskList()
{
    return Find<QTreeWidget>(*view, MainFormId::kTaskList);
}

void MainFormWindow::Click(int controlId)
{
    QTest::mouseClick(&Find<QWidget>(*view, controlId), Qt::LeftButton);
}

bool MainFormWindow::Enabled(int controlId)
{
    return Find<QWidget>(*view, controlId).isEnabled();
}

void MainFormWindow::ClickRoster(int row)
{
    QListWidget& list = RosterList();
    // Clicks the centre of the row's rectangle on the viewport, where a list takes its mouse
    // events.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

void MainFormWindow::ClickPerson(int row)
{
    QListWidget& list = PersonList();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

void MainFormWindow::ClickTask(int row, Qt::KeyboardModifiers modifiers)
{
    QTreeWidget& list = TaskList();
    // Passing Ctrl as the modifier adds a row to the selection instead of replacing it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                      list.visualItemRect(list.topLevelItem(row)).center());
}

QStringList MainFormWindow::RosterNames()
{
    QStringList names;
    for (int row = 0; row < RosterList().count(); ++row)
        names << RosterList().item(row)->text();
    return names;
}

QStringList MainFormWindow::PersonNames()
{
    QStringList names;
    for (int row = 0; row < PersonList().count(); ++row)
        names << PersonList().item(row)->text();
    return names;
}

QStringList MainFormWindow::TaskRows()
{
    QStringList rows;
    for (int row = 0; row < TaskList().topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = TaskList().topLevelItem(row);
        rows << item->text(0) + QStringLiteral(" | ") + item->text(1);
    }
    return rows;
}
