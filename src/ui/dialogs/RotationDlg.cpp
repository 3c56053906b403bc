#include "ui/dialogs/RotationDlg.h"

#include "ui/widgets/DateConversion.h"
#include "ui/widgets/KeyboardAccess.h"
#include "ui/widgets/NameValidator.h"

#include "roster/Roster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {
// Longer than any chore; the spin box only keeps a mistyped digit from meaning days.
constexpr int kMaxEffortMinutes = 24 * 60;

// In the order of TurnLength, so that a combo box index is the value.
const QStringList kTurnLengths = {QStringLiteral("Each due date"), QStringLiteral("One person per week"),
                                  QStringLiteral("One person per month")};

QComboBox* TurnLengthCombo(TurnLength length)
{
    auto* combo = new QComboBox;
    combo->addItems(kTurnLengths);
    combo->setCurrentIndex(static_cast<int>(length));
    return combo;
}

// The options of In turn sit indented under it, to show that they belong to it.
QHBoxLayout* IndentedRow(std::initializer_list<QWidget*> controls)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    for (QWidget* control : controls)
        row->addWidget(control);
    row->addStretch();
    return row;
}

// A larger effort from the file is shown as it was read, not cut to what typing may give.
QSpinBox* EffortSpin(int minutes)
{
    auto* spin = new QSpinBox;
    spin->setRange(0, std::max(kMaxEffortMinutes, minutes));
    spin->setSpecialValueText(QStringLiteral("none"));
    spin->setValue(minutes);
    return spin;
}
} // namespace

RotationDlg::RotationDlg(Roster& roster, QWidget* parent)
    : QDialog(parent)
    , roster(roster)
{
    setWindowTitle(QStringLiteral("Rotation"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OrderBox());
    layout->addWidget(TaskBox(), 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    GiveStandardButtonsLetters(*buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ShowRoster();
    resize(520, 440);
}

QWidget* RotationDlg::OrderBox()
{
    auto* box = new QGroupBox(QStringLiteral("Who is next"), this);
    auto* layout = new QVBoxLayout(box);
    inTurn = new QRadioButton(QStringLiteral("In t&urn"), box);
    balanced = new QRadioButton(QStringLiteral("&Balanced"), box);
    countFrom = new QCheckBox(QStringLiteral("Count the rotation &from"), box);
    fromField = new QDateEdit(box);
    fromField->setCalendarPopup(true);
    fromField->setDisplayFormat(ShortDateFormat());
    fromField->setDateRange(EarliestPlanFieldDate(), LatestFieldDate());
    fromField->setAccessibleName(QStringLiteral("Rotation date"));
    staggered = new QCheckBox(QStringLiteral("Each task starts with the &next person"), box);
    auto* hint
        = new QLabel(QStringLiteral("Balanced gives each due date to whoever has done the least so far, "
                                    "so it uses neither of the two options above."),
                     box);
    hint->setWordWrap(true);

    layout->addWidget(inTurn);
    layout->addLayout(IndentedRow({countFrom, fromField}));
    layout->addLayout(IndentedRow({staggered}));
    layout->addWidget(balanced);
    layout->addWidget(hint);

    connect(inTurn, &QRadioButton::toggled, this, &RotationDlg::EnableInTurnOptions);
    connect(countFrom, &QCheckBox::toggled, this, &RotationDlg::EnableInTurnOptions);
    return box;
}

QWidget* RotationDlg::TaskBox()
{
    auto* box = new QGroupBox(QStringLiteral("&Tasks"), this);
    auto* layout = new QVBoxLayout(box);
    taskTable = new QTableWidget(0, 3, box);
    taskTable->setAccessibleName(QStringLiteral("Tasks"));
    taskTable->setHorizontalHeaderLabels(
        {QStringLiteral("Task"), QStringLiteral("Turn length"), QStringLiteral("Effort (minutes)")});
    taskTable->verticalHeader()->hide();
    taskTable->setSelectionMode(QAbstractItemView::NoSelection);
    taskTable->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    taskTable->horizontalHeader()->setSectionResizeMode(TurnLengthColumn, QHeaderView::ResizeToContents);
    taskTable->horizontalHeader()->setSectionResizeMode(EffortColumn, QHeaderView::ResizeToContents);
    layout->addWidget(taskTable);
    return box;
}

void RotationDlg::ShowRoster()
{
    const Date from = roster.GetRotationFrom();
    countFrom->setChecked(!from.is_not_a_date());
    // Without a date of its own the field offers today, the usual start of a rotation.
    fromField->setDate(ToFieldDate(from));
    staggered->setChecked(roster.IsStaggered());
    (roster.GetAssignment() == Assignment::Balanced ? balanced : inTurn)->setChecked(true);
    taskTable->setRowCount(static_cast<int>(roster.TaskCount()));
    for (int row = 0; row < taskTable->rowCount(); ++row)
        ShowTaskRow(row);
    EnableInTurnOptions();
    opened = Showing();
}

RotationDlg::Shown RotationDlg::Showing() const
{
    Shown shown{countFrom->isChecked(), fromField->date(), staggered->isChecked(), balanced->isChecked(), {}};
    for (int row = 0; row < taskTable->rowCount(); ++row)
        shown.tasks.emplace_back(
            static_cast<const QComboBox*>(taskTable->cellWidget(row, TurnLengthColumn))->currentIndex(),
            static_cast<const QSpinBox*>(taskTable->cellWidget(row, EffortColumn))->value());
    return shown;
}

void RotationDlg::ShowTaskRow(int row)
{
    const Task& task = *roster.Tasks()[static_cast<std::size_t>(row)];
    auto* name = new QTableWidgetItem(QString::fromStdWString(task.GetName()));
    name->setFlags(Qt::ItemIsEnabled);
    taskTable->setItem(row, NameColumn, name);
    QWidget* length = TurnLengthCombo(task.GetTurnLength());
    QWidget* effort = EffortSpin(task.GetEffort());
    // A screen reader reads each cell with its task and column.
    const QString taskName = QuotedName(QString::fromStdWString(task.GetName()));
    name->setData(Qt::AccessibleTextRole, QStringLiteral("Task %1").arg(taskName));
    length->setAccessibleName(QStringLiteral("Turn length of %1").arg(taskName));
    effort->setAccessibleName(QStringLiteral("Effort of %1 in minutes").arg(taskName));
    taskTable->setCellWidget(row, TurnLengthColumn, length);
    taskTable->setCellWidget(row, EffortColumn, effort);
}

void RotationDlg::EnableInTurnOptions()
{
    const bool on = inTurn->isChecked();
    countFrom->setEnabled(on);
    fromField->setEnabled(on && countFrom->isChecked());
    staggered->setEnabled(on);
}

// Only what the user changed is written: a value the file holds that the controls cannot show as
// it is stays as it was read. The options of In turn are kept as shown even under Balanced, so that
// going back to In turn finds them as they were.
void RotationDlg::accept()
{
    const Shown now = Showing();
    changed = now != opened;
    if (now.countFrom != opened.countFrom || (now.countFrom && now.from != opened.from))
        roster.SetRotationFrom(now.countFrom ? FromFieldDate(now.from) : Date());
    if (now.staggered != opened.staggered)
        roster.SetStaggered(now.staggered);
    if (now.balanced != opened.balanced)
        roster.SetAssignment(now.balanced ? Assignment::Balanced : Assignment::InTurn);
    WriteTasks(now);
    QDialog::accept();
}

void RotationDlg::WriteTasks(const Shown& now)
{
    for (std::size_t row = 0; row < now.tasks.size(); ++row) {
        Task& task = *roster.Tasks()[row];
        const auto [length, effort] = now.tasks[row];
        if (length != opened.tasks[row].first)
            task.SetTurnLength(static_cast<TurnLength>(length));
        if (effort != opened.tasks[row].second)
            task.SetEffort(effort);
    }
}
