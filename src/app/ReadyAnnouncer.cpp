/*
 * When Watch is handed the main window, it reads BRINDLEWICK_WHEN_READY once and, for a known
 * mode, gives the window a FirstPaint filter whose action runs after the first paint. The
 * edit-task action finds the named row in the task list, presses Edit..., and from a queued timer
 * reads the open dialog with ReportEditor, which turns each visible control into text with Shown
 * and Read. Output goes through Say. Every mode except print ends the process with _Exit, so
 * nothing is saved and no destructor runs.
 */
#include "app/ReadyAnnouncer.h"

#include "ui/resources/ControlIds.h"
#include "ui/layout/ControlLookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
const char* const kVariable = "BRINDLEWICK_WHEN_READY";
// Whatever follows this prefix is the task name, read as UTF-8.
const QByteArray kEditTask = "edit-task:";

// Runs the action once the window's first paint has reached the screen.
class FirstPaint : public QObject {
public:
    // Parented to the window, so it is deleted with it; the bare new in Watch needs no delete.
    FirstPaint(QWidget& window, std::function<void()> action)
        : QObject(&window)
        , action(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at the first paint so the action runs once, however many paints follow.
            watched->removeEventFilter(this);
            // Deferred to the event loop so the paint in progress finishes first; returning false
            // lets the paint itself go ahead.
            QTimer::singleShot(0, action);
        }
        return false;
    }

private:
    std::function<void()> action;
};

void Say(const QString& line)
{
    // Flushed at once: piped stdout is block-buffered, and the reader waits for this line.
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

// A caption as it reads: the ampersand that marks its letter is not shown.
QString Read(const QString& text)
{
    QString read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&Monday" reads "Monday"; "A && B" reads "A & B", as the second ampersand is copied; a
        // trailing ampersand is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        read += text[i];
    }
    return read;
}

// A control as the user reads it: "[x] Monday" for a ticked box, "(o) on the" for a chosen option,
// the text of a label, "<2>" for what a field or list shows.
QString Shown(const QWidget& control)
{
    if (const auto* check = qobject_cast<const QCheckBox*>(&control))
        return (check->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + Read(check->text());
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return (radio->isChecked() ? QStringLiteral("(o) ") : QStringLiteral("( ) ")) + Read(radio->text());
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return Read(label->text());
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return QLatin1Char('<') + combo->currentText() + QLatin1Char('>');
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return QLatin1Char('<') + edit->text() + QLatin1Char('>');
    if (const auto* date = qobject_cast<const QDateEdit*>(&control))
        return QLatin1Char('<') + date->text() + QLatin1Char('>');
    // Other widgets give empty text, which ReportEditor leaves out.
    return {};
}

// One line per kind: its name and the controls of its panel, as the editor shows them.
void ReportEditor(QDialog& dialog)
{
    auto* kinds = FindControl<QComboBox>(&dialog, FrequencyCtrlId::kKind);
    auto* description = FindControl<QWidget>(&dialog, FrequencyCtrlId::kDescription);
    if (!kinds || !description)
        return;
    Say(QStringLiteral("Description: ") + Shown(*description));
    const int opened = kinds->currentIndex();
    for (int kind = 0; kind < kinds->count(); ++kind) {
        // Starts with the kind the editor opened with and goes round: with 4 kinds and 2 opened,
        // the order is 2, 3, 0, 1.
        kinds->setCurrentIndex((opened + kind) % kinds->count());
        QStringList shown;
        for (const int panelId : {DailyDetailsId::kTemplate, WeeklyDetailsId::kTemplate,
                                  MonthlyDetailsId::kTemplate, YearlyDetailsId::kTemplate}) {
            const QWidget* panel = FindControl(&dialog, panelId);
            // Only the panel that the current kind makes visible is reported.
            if (!panel || !panel->isVisibleTo(&dialog))
                continue;
            // Direct children only, so each control of a panel is read once, in child order.
            for (const QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (const QString text = Shown(*control); !text.isEmpty() && control->isVisibleTo(&dialog))
                    shown << text;
        }
        Say(kinds->currentText() + QStringLiteral(": ") + shown.join(QStringLiteral(" | ")));
    }
}

// Selects the task's row and presses Edit..., with the report waiting for the dialog it opens.
void EditTask(QWidget& window, const QString& name)
{
    auto* tasks = FindControl<QTreeWidget>(&window, MainFormId::kTaskList);
    auto* edit = FindControl<QAbstractButton>(&window, MainFormId::kEditTask);
    const QList<QTreeWidgetItem*> rows = tasks
        ? tasks->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive, 0)
        : QList<QTreeWidgetItem*>();
    if (rows.isEmpty() || !edit) {
        // A missing list, button or row ends the run with a failure code.
        Say(QStringLiteral("No task named ") + name);
        std::_Exit(EXIT_FAILURE);
    }
    tasks->setCurrentItem(rows.front());
    // Queued before the click; if the click opens a modal dialog with its own event loop, the
    // timer fires inside it, while the dialog is open.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            ReportEditor(*dialog);
        // Ends successfully even when no modal dialog was found.
        std::_Exit(EXIT_SUCCESS);
    });
    edit->click();
}
} // namespace

void ReadyAnnouncer::Watch(QWidget& window)
{
    const QByteArray mode = qgetenv(kVariable);
    // Any other value, unset included, attaches nothing.
    if (mode == "print")
        new FirstPaint(window, [] { Say(QStringLiteral("Brindlewick is ready")); });
    else if (mode == "exit")
        new FirstPaint(window, [] { std::_Exit(EXIT_SUCCESS); });
    else if (mode.startsWith(kEditTask))
        new FirstPaint(window, [&window, name = QString::fromUtf8(mode.mid(kEditTask.size()))] {
            EditTask(window, name);
        });
}
