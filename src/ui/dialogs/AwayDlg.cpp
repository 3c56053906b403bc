/*
 * Edits a copy of one person's away periods and writes it to the person only on OK. The list shows
 * that copy one row per period in the same order, so a list row is also an index into it. The From
 * and Until fields feed Add and Change. Selecting a row loads its dates into the fields.
 * fieldsPending records field edits not yet added, changed or loaded, so that OK can offer to add
 * them.
 */
#include "ui/dialogs/AwayDlg.h"

#include "ui/widgets/DateConversion.h"
#include "ui/widgets/KeyboardAccess.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/NameValidator.h"

#include "recurrence/Today.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Both fields share this calendar popup, short date format and allowed date range, so every date
// in a period is entered the same way.
QDateEdit* DateField(QWidget* parent)
{
    auto* field = new QDateEdit(parent);
    field->setCalendarPopup(true);
    field->setDisplayFormat(ShortDateFormat());
    field->setDateRange(EarliestFieldDate(), LatestFieldDate());
    return field;
}

// The same text serves as the list row and, in TakePendingPeriod, as the period named in the
// question.
QString PeriodText(const AwayPeriod& period)
{
    const QString format = ShortDateFormat();
    return ToFieldDate(period.from).toString(format) + QStringLiteral(" \u2013 ")
        + ToFieldDate(period.until).toString(format);
}
} // namespace

// periods starts as a copy of the person's list; the person itself is untouched until accept.
AwayDlg::AwayDlg(Person& person, QWidget* parent)
    : QDialog(parent)
    , person(person)
    , periods(person.GetAway())
{
    setWindowTitle(QStringLiteral("Away"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("&Days %1 takes no turns (first and last day included):")
                                   .arg(QuotedName(QString::fromStdWString(person.GetName()))),
                               this);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    auto* listRow = new QHBoxLayout;
    periodList = new QListWidget(this);
    caption->setBuddy(periodList);
    periodList->setAccessibleName(QStringLiteral("Days away"));
    listRow->addWidget(periodList, 1);
    listRow->addWidget(ButtonColumn());
    layout->addLayout(listRow, 1);
    layout->addWidget(FieldRow());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    GiveStandardButtonsLetters(*buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(periodList, &QListWidget::itemSelectionChanged, this, &AwayDlg::OnSelectionChanged);
    FillList();
    // FillList leaves no row selected, so this call disables Change and Remove; it needs the
    // buttons ButtonColumn has already made.
    OnSelectionChanged();
}

// A new period starts today, the likeliest day for someone to say they will be away. The hint ties
// the fields to the buttons, which act on them.
QWidget* AwayDlg::FieldRow()
{
    auto* box = new QGroupBox(QStringLiteral("Period"), this);
    auto* layout = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    fromField = DateField(box);
    untilField = DateField(box);
    // Today is set before dateChanged is connected, so the starting dates do not count as pending.
    fromField->setDate(ToFieldDate(Today()));
    untilField->setDate(ToFieldDate(Today()));
    for (QDateEdit* field : {fromField, untilField})
        connect(field, &QDateEdit::dateChanged, this, [this] { fieldsPending = true; });
    auto* fromLabel = new QLabel(QStringLiteral("&From:"), box);
    auto* untilLabel = new QLabel(QStringLiteral("&Until:"), box);
    fromLabel->setBuddy(fromField);
    untilLabel->setBuddy(untilField);
    fromField->setAccessibleName(QStringLiteral("First day away"));
    untilField->setAccessibleName(QStringLiteral("Last day away"));
    for (QWidget* control : std::initializer_list<QWidget*>{fromLabel, fromField, untilLabel, untilField})
        row->addWidget(control);
    row->addStretch();
    layout->addLayout(row);
    auto* hint = new QLabel(
        QStringLiteral("Choose the first and the last day away, then Add them as a new period or Change the "
                       "selected one to them."),
        box);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    return box;
}

QWidget* AwayDlg::ButtonColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    addButton = new QPushButton(QStringLiteral("&Add"), column);
    changeButton = new QPushButton(QStringLiteral("C&hange"), column);
    removeButton = new QPushButton(QStringLiteral("&Remove"), column);
    addButton->setToolTip(QStringLiteral("Adds the period of the From and Until fields"));
    changeButton->setToolTip(
        QStringLiteral("Gives the selected period the dates of the From and Until fields"));
    for (QPushButton* button : {addButton, changeButton, removeButton})
        layout->addWidget(button);
    layout->addStretch();
    connect(addButton, &QPushButton::clicked, this, &AwayDlg::OnAdd);
    connect(changeButton, &QPushButton::clicked, this, &AwayDlg::OnChange);
    connect(removeButton, &QPushButton::clicked, this, &AwayDlg::OnRemove);
    return column;
}

void AwayDlg::FillList()
{
    periodList->clear();
    for (const AwayPeriod& period : periods)
        periodList->addItem(PeriodText(period));
}

bool AwayDlg::EnteredPeriod(AwayPeriod& period)
{
    // The period is filled even when refused; a one-day period has equal from and until and
    // passes.
    period = {FromFieldDate(fromField->date()), FromFieldDate(untilField->date())};
    if (period.until < period.from) {
        MessageBox::Error(this, QStringLiteral("The first day away must not be after the last day away."));
        return false;
    }
    return true;
}

void AwayDlg::OnAdd()
{
    AwayPeriod period;
    if (!EnteredPeriod(period))
        return;
    // Duplicates are not checked; the same dates can be added twice.
    periods.push_back(period);
    FillList();
    // Selecting the new row fires itemSelectionChanged, which enables Change and Remove and shows
    // the period in the fields.
    periodList->setCurrentRow(periodList->count() - 1);
    fieldsPending = false;
}

void AwayDlg::OnChange()
{
    const int row = periodList->currentRow();
    AwayPeriod period;
    if (row < 0 || !EnteredPeriod(period))
        return;
    // The row indexes periods directly because FillList adds one item per period in order.
    periods[static_cast<std::size_t>(row)] = period;
    FillList();
    periodList->setCurrentRow(row);
    fieldsPending = false;
}

void AwayDlg::OnRemove()
{
    const int row = periodList->currentRow();
    if (row < 0)
        return;
    // Removing does not mark the fields pending, so OK will not offer to add back the dates they
    // still show.
    periods.erase(periods.begin() + row);
    FillList();
}

// The fields take the selected period, ready to be changed.
void AwayDlg::OnSelectionChanged()
{
    const int row = periodList->currentRow();
    // currentRow can stay set on a row the user has deselected, so only a row that is both current
    // and selected counts.
    const bool selected = row >= 0 && periodList->item(row)->isSelected();
    changeButton->setEnabled(selected);
    removeButton->setEnabled(selected);
    if (!selected)
        return;
    ShowInFields(periods[static_cast<std::size_t>(row)]);
}

void AwayDlg::ShowInFields(const AwayPeriod& period)
{
    fromField->setDate(ToFieldDate(period.from));
    untilField->setDate(ToFieldDate(period.until));
    fieldsPending = false;
}

void AwayDlg::accept()
{
    // A refused pending period keeps the dialog open with the fields as entered.
    if (!TakePendingPeriod())
        return;
    // The comparison covers order too, so the same periods in another order count as changed.
    changed = periods != person.GetAway();
    if (changed)
        person.SetAway(periods);
    QDialog::accept();
}

// Dates chosen in the fields and never added are easily taken for added: OK asks rather than drop
// them. False keeps the dialog open, for a period whose days are the wrong way round.
bool AwayDlg::TakePendingPeriod()
{
    const AwayPeriod shown{FromFieldDate(fromField->date()), FromFieldDate(untilField->date())};
    // Fields whose dates already match a listed period are not offered. Example: 3 to 5 May is
    // added, then the fields are nudged and set back to 3 to 5 May; it is already listed, so OK
    // asks nothing.
    if (!fieldsPending || std::find(periods.begin(), periods.end(), shown) != periods.end())
        return true;
    const QString question
        = QStringLiteral("Add %1 to the days %2 is away?")
              .arg(PeriodText(shown), QuotedName(QString::fromStdWString(person.GetName())));
    // Declining drops the field dates and still closes with OK.
    if (!MessageBox::Question(this, question))
        return true;
    const auto before = periods.size();
    OnAdd();
    // OnAdd shows its own error for a reversed period and adds nothing; the unchanged size then
    // keeps the dialog open.
    return periods.size() > before;
}
