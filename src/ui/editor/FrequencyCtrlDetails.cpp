#include "ui/editor/FrequencyCtrlDetails.h"

#include "ui/layout/DialogTemplate.h"
#include "ui/layout/TemplateRows.h"

#include "recurrence/Vocabulary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include <algorithm>

namespace {

bool OnOneLine(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && a.bottom() >= b.top();
}

// Widens a control by growth, and moves whatever stands to its right on its line over by as much.
void Widen(QWidget& panel, QWidget& control, int growth)
{
    if (growth <= 0)
        return;
    const QRect before = control.geometry();
    control.resize(control.width() + growth, control.height());
    for (QWidget* other : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != &control && other->x() > before.right() && OnOneLine(other->geometry(), before))
            other->move(other->x() + growth, other->y());
    }
}

// Drop-down lists were measured for another font and for the items the template author knew; each
// grows to its longest item.
void FitListsToItems(QWidget& panel)
{
    QList<QComboBox*> lists = panel.findChildren<QComboBox*>(Qt::FindDirectChildrenOnly);
    std::sort(lists.begin(), lists.end(), [](QComboBox* a, QComboBox* b) { return a->x() < b->x(); });
    for (QComboBox* list : lists) {
        // The list measured itself while it was still empty; this makes it measure its items.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        Widen(panel, *list, list->sizeHint().width() - list->width());
    }
}

int TextWidth(const QDateEdit& field, const QDate& day)
{
    return field.fontMetrics().horizontalAdvance(field.locale().toString(day, field.displayFormat()));
}

// A date field measures itself by its first and last dates in its format; it grows to that, and by
// what the longest month name needs beyond them, so that no date it can show is cut off.
void FitDatesToText(QWidget& panel)
{
    for (QDateEdit* field : panel.findChildren<QDateEdit*>(Qt::FindDirectChildrenOnly)) {
        const int measured
            = std::max(TextWidth(*field, field->minimumDate()), TextWidth(*field, field->maximumDate()));
        int widest = 0;
        for (int month = 1; month <= 12; ++month)
            widest = std::max(widest, TextWidth(*field, QDate(field->maximumDate().year(), month, 28)));
        const int needed = field->sizeHint().width() + std::max(widest - measured, 0);
        Widen(panel, *field, needed - field->width());
    }
}

// The panel holds whatever its controls have grown to.
void FitPanelToControls(QWidget& panel)
{
    const QRect used = panel.childrenRect();
    panel.resize(panel.size().expandedTo(QSize(used.right() + 1, used.bottom() + 1)));
}

} // namespace

void FrequencyCtrlDetails::CreateFromTemplate(DetailsPanelParent& parent, const DialogTemplate& dialog)
{
    auto* created = new LayoutDialog(&dynamic_cast<QWidget&>(parent));
    // A dialog class serves as a panel inside the editor, not as a window of its own.
    created->setWindowFlags(Qt::Widget);
    window = created;
    const DialogUnits units = BuildFromTemplate(dialog, *created);
    OnInitDialog();
    FitListsToItems(*created);
    FitDatesToText(*created);
    FitPanelToControls(*created);
    BuildLayout(*created, TemplateRows(*created, units, dialog.controls));
    created->UpdateLayout();
}

// The label is as wide as the longer of its two texts from the start: the layout places it once.
void FrequencyCtrlDetails::ShowUnit(int labelId, std::int32_t interval, const wchar_t* singular,
                                    const wchar_t* plural) const
{
    auto* label = Get<QLabel>(labelId);
    const QFontMetrics metrics = label->fontMetrics();
    const int widest = std::max(metrics.horizontalAdvance(QString::fromWCharArray(singular)),
                                metrics.horizontalAdvance(QString::fromWCharArray(plural)));
    label->resize(std::max(label->width(), widest + 2 * label->margin()), label->height());
    label->setText(QString::fromStdWString(UnitWord(interval, singular, plural)));
}
