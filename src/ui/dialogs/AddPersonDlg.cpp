/*
 * Builds the dialog that adds or renames a person from a fixed template of a name field, its label
 * and OK and Cancel buttons, and wires the buttons to accept and reject. SetName must come before
 * the dialog is first shown, since that first show copies the name into the field; accept reads it
 * back and closes the dialog only when the name is not refused.
 */
#include "ui/dialogs/AddPersonDlg.h"

#include "ui/resources/ControlIds.h"
#include "ui/layout/DialogTemplate.h"
#include "ui/widgets/NameValidator.h"
#include "ui/layout/ControlLookup.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr ControlTemplate kControls[] = {
    {AddPersonDlgId::kName, ControlKind::Edit, "", 36, 22, 143, 12},
    {AddPersonDlgId::kNameLabel, ControlKind::Label, "&Name:", 7, 25, 22, 8, AddPersonDlgId::kName},
    {CommonId::kOk, ControlKind::DefaultButton, "&OK", 68, 49, 50, 14},
    {CommonId::kCancel, ControlKind::Button, "&Cancel", 129, 49, 50, 14},
};
constexpr DialogTemplate kDialog = {
    AddPersonDlgId::kTemplate, "Add person to roster", 186, 70, "MS Shell Dlg", 8, kControls,
};
} // namespace

AddPersonDlg::AddPersonDlg(bool editMode, QWidget* parent)
    : QDialog(parent)
    , editMode(editMode)
{
    BuildFromTemplate(kDialog, *this);
    // Fixed at the size the template gave, so the dialog cannot be resized.
    setFixedSize(size());
    nameEdit = FindControl<QLineEdit>(this, AddPersonDlgId::kName);
    nameEdit->setAccessibleName(QStringLiteral("Name"));
    nameEdit->setValidator(new NameValidator(nameEdit));
    connect(FindControl<QPushButton>(this, CommonId::kOk), &QPushButton::clicked, this,
            &AddPersonDlg::accept);
    connect(FindControl<QPushButton>(this, CommonId::kCancel), &QPushButton::clicked, this,
            &AddPersonDlg::reject);
}

void AddPersonDlg::SetName(const std::wstring& text)
{
    name = text;
}

void AddPersonDlg::showEvent(QShowEvent* event)
{
    // Only the first show fills the field, so showing the dialog again keeps what was typed.
    if (!opened) {
        opened = true;
        nameEdit->setText(QString::fromStdWString(name));
    }
    QDialog::showEvent(event);
}

// An empty name is refused whether a person is added or renamed; blanks count as a name.
void AddPersonDlg::accept()
{
    name = nameEdit->text().toStdWString();
    // The emptiness check runs first, and nameCheck is consulted only when it is set and the first
    // check did not refuse; either refusal keeps the dialog open, with name already holding the
    // typed text.
    if (RefuseName(this, *nameEdit, name.empty() ? kEnterName : QString())
        || (nameCheck && RefuseName(this, *nameEdit, nameCheck(name))))
        return;
    QDialog::accept();
}
