#include "ui/editor/AddTaskDlg.h"

#include "ui/resources/ControlIds.h"
#include "ui/layout/DialogTemplate.h"
#include "ui/widgets/NameValidator.h"
#include "ui/layout/ControlLookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
using namespace AddTaskDlgId;

constexpr ControlTemplate kControls[] = {
    {kName, ControlKind::Edit, "", 45, 7, 194, 12},
    {kNameLabel, ControlKind::Label, "&Task name:", 7, 9, 38, 8, kName},
    {kFrequencyPlaceholder, ControlKind::GroupBox, "", 7, 23, 232, 109},
    {CommonId::kOk, ControlKind::DefaultButton, "&OK", 135, 140, 50, 14},
    {CommonId::kCancel, ControlKind::Button, "&Cancel", 189, 140, 50, 14},
};
constexpr DialogTemplate kDialog = {kTemplate, "Add task to roster", 246, 161, "MS Shell Dlg", 8, kControls};
} // namespace

AddTaskDlg::AddTaskDlg(bool editMode, QWidget* parent)
    : QDialog(parent)
    , editMode(editMode)
{
    BuildFromTemplate(kDialog, *this);
    setSizeGripEnabled(true);
    nameEdit = FindControl<QLineEdit>(this, kName);
    nameEdit->setAccessibleName(QStringLiteral("Task name"));
    nameEdit->setValidator(new NameValidator(nameEdit));
    connect(FindControl<QPushButton>(this, CommonId::kOk), &QPushButton::clicked, this, &AddTaskDlg::accept);
    connect(FindControl<QPushButton>(this, CommonId::kCancel), &QPushButton::clicked, this,
            &AddTaskDlg::reject);
}

void AddTaskDlg::SetName(const std::wstring& text)
{
    name = text;
}

void AddTaskDlg::SetFrequency(Frequency& edited)
{
    frequency = &edited;
    frequencyCtrl.SetFrequency(edited);
}

void AddTaskDlg::showEvent(QShowEvent* event)
{
    if (!opened) {
        opened = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

// The editor takes the place the placeholder marks in the template.
void AddTaskDlg::OnInitDialog()
{
    nameEdit->setText(QString::fromStdWString(name));
    snapshot.New(L"snapshot", L"UTF-8", L"", L"");
    frequency->SaveXml(snapshot.Root());
    QWidget* placeholder = FindControl(this, kFrequencyPlaceholder);
    QRect area = placeholder->geometry();
    delete placeholder;

    frequencyCtrl.Create(*this);
    frequencyCtrl.setGeometry(area);
    frequencyCtrl.show();
    designed = {size(), area, nameEdit->geometry(), {}};
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        designed.buttons.emplace_back(button, button->pos());
    // The panels grow to their longest texts, in a large font too; the dialog grows with them
    // rather than cut them off.
    setMinimumSize(size() + QSize(std::max(frequencyCtrl.MinimumWidth() - area.width(), 0), 0));
    resize(minimumSize());

    // The editor is made after the buttons but sits above them: Tab leaves the editor for OK.
    QWidget* lastInEditor = nameEdit;
    for (QWidget* w = frequencyCtrl.nextInFocusChain(); frequencyCtrl.isAncestorOf(w);
         w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            lastInEditor = w;
    auto* okButton = FindControl<QPushButton>(this, CommonId::kOk);
    setTabOrder(lastInEditor, okButton);
    setTabOrder(okButton, FindControl<QPushButton>(this, CommonId::kCancel));
}

// The buttons keep to the lower right corner, the name field reaches the right edge and the editor
// takes the rest: a larger dialog gives the rule more room.
void AddTaskDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (designed.buttons.empty())
        return;
    const QSize grown = size() - designed.size;
    nameEdit->resize(designed.name.width() + grown.width(), designed.name.height());
    frequencyCtrl.resize(designed.editor.size() + grown);
    for (const auto& [button, at] : designed.buttons)
        button->move(at + QPoint(grown.width(), grown.height()));
}

// A task that is being edited may be left without a name; a new one may not. Blanks count as a
// name.
void AddTaskDlg::accept()
{
    name = nameEdit->text().toStdWString();
    if (RefuseName(this, *nameEdit, !editMode && name.empty() ? kEnterName : QString())
        || (nameCheck && RefuseName(this, *nameEdit, nameCheck(name))))
        return;
    QDialog::accept();
}

// A user who tries another kind of rule and cancels must not find the task, and the printed rota,
// changed. The rule goes back once the dialog is closed, after the editor's fields have handed over
// their last values.
void AddTaskDlg::reject()
{
    QDialog::reject();
    RestoreFrequency();
}

void AddTaskDlg::RestoreFrequency()
{
    const XmlNode saved = snapshot.Root().FindChildElement(L"frequency", false);
    if (!saved.IsNull())
        frequency->LoadXml(saved);
}
