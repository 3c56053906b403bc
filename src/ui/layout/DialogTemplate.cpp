/*
 * Builds a widget's controls from a dialog template and places them in pixels worked out from
 * dialog units of the widget's font. BuildFromTemplate sets the font, creates each control through
 * NewControl, attaches label buddies, sizes every control with ControlRect, and then moves
 * neighbours aside for widened captions with KeepCaptionsClear. The steps must run in that order
 * because each one reads what the earlier ones left.
 */
#include "ui/layout/DialogTemplate.h"

#include "ui/widgets/CCheckedEdit.h"
#include "ui/widgets/WordEllipsisLabel.h"
#include "ui/layout/ControlLookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// The average is taken over the letters of the alphabet, both cases, and rounded to whole
// pixels, as the dialogs were designed with.
int AverageCharWidth(const QFontMetrics& metrics)
{
    const int extent
        = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // extent / 26 is twice the average width; adding one before halving rounds it to the nearest
    // pixel. An extent of 364 pixels gives 14, then (14 + 1) / 2 = 7.
    return (extent / 26 + 1) / 2;
}

int Scale(int units, int base, int unitsPerBase)
{
    // Adding half the divisor first rounds to the nearest pixel rather than down: with base 7 and
    // four units per base, 3 units give (21 + 2) / 4 = 5 pixels.
    return (units * base + unitsPerBase / 2) / unitsPerBase;
}

bool IsShellDialogFace(const char* face)
{
    // A template without a font face counts as one of the shell faces.
    return face == nullptr || std::strcmp(face, "MS Shell Dlg") == 0
        || std::strcmp(face, "MS Sans Serif") == 0;
}

// Each control gets the dialog as its Qt parent, which owns and deletes it.
QWidget* NewControl(const ControlTemplate& control, QWidget* parent)
{
    // A null template text becomes an empty string; the kinds built without text ignore it.
    const QString text = QString::fromUtf8(control.text ? control.text : "");
    switch (control.kind) {
    case ControlKind::Label:
        return new QLabel(text, parent);
    case ControlKind::EllipsisLabel:
        return new WordEllipsisLabel(text, parent);
    case ControlKind::Edit:
        return new QLineEdit(text, parent);
    case ControlKind::CheckedEdit:
        return new CCheckedEdit(parent);
    case ControlKind::Button:
        return new QPushButton(text, parent);
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(true);
        return button;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::DropDownList:
        return new QComboBox(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton:
        return new QRadioButton(text, parent);
    case ControlKind::DatePicker: {
        auto* picker = new QDateEdit(parent);
        picker->setCalendarPopup(true);
        return picker;
    }
    case ControlKind::IconList: {
        auto* list = new QListWidget(parent);
        list->setViewMode(QListView::IconMode);
        return list;
    }
    case ControlKind::ReportList: {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        return list;
    }
    case ControlKind::ListBox:
        return new QListWidget(parent);
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignCenter);
        return picture;
    }
    }
    return nullptr;
}

bool IsCaption(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

// A drop-down list's template height includes its open list; only the width applies to the field.
// Captions were measured in the font the dialogs were designed with; where the font in use needs
// more room for a text, its control grows to it rather than cut the text off.
QRect ControlRect(const ControlTemplate& control, const QWidget& widget, const DialogUnits& units)
{
    // A caption of template width 40 units is 70 pixels at baseX 7; if its text needs 80 pixels
    // the rect grows to 80, while a shorter text keeps 70.
    QRect rect = units.Rect(control.x, control.y, control.width, control.height);
    if (control.kind == ControlKind::DropDownList)
        rect.setHeight(widget.sizeHint().height());
    if (IsCaption(control.kind))
        rect.setWidth(std::max(rect.width(), widget.sizeHint().width()));
    return rect;
}

// A caption keeps its distance from the control to its right on the same line: that control
// gives up the start of its width when the caption has grown into it.
void KeepCaptionsClear(const std::vector<std::pair<ControlKind, QWidget*>>& controls,
                       const DialogUnits& units)
{
    for (const auto& [kind, caption] : controls) {
        if (!IsCaption(kind))
            continue;
        const QRect text = caption->geometry();
        // clear is the first pixel column a neighbour may start at: one past the caption's right
        // edge plus the caption gap in pixels.
        const int clear = text.right() + 1 + units.X(kCaptionGap);
        for (const auto& [otherKind, other] : controls) {
            QRect rect = other->geometry();
            const bool sameLine = rect.top() <= text.bottom() && rect.bottom() >= text.top();
            // Only controls that start right of the caption's left edge and inside the clearance
            // move; the rest are already far enough away or lie to its left.
            if (other == caption || !sameLine || rect.left() <= text.left() || rect.left() >= clear)
                continue;
            // setLeft keeps the right edge, so the control narrows rather than shifts.
            rect.setLeft(clear);
            other->setGeometry(rect);
        }
    }
}
} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    baseX = AverageCharWidth(metrics);
    baseY = metrics.height();
}

int DialogUnits::X(int units) const
{
    return Scale(units, baseX, 4);
}

int DialogUnits::Y(int units) const
{
    return Scale(units, baseY, 8);
}

QSize DialogUnits::Size(int width, int height) const
{
    return {X(width), Y(height)};
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const
{
    return {QPoint(X(x), Y(y)), Size(width, height)};
}

QFont DialogFont(const DialogTemplate& dialogTemplate)
{
    // A shell face falls back to the application font at its own size; the template's point size
    // applies only to a named face.
    if (IsShellDialogFace(dialogTemplate.fontFace))
        return QApplication::font();
    QFont font(QString::fromUtf8(dialogTemplate.fontFace));
    font.setPointSize(dialogTemplate.pointSize);
    return font;
}

DialogUnits BuildFromTemplate(const DialogTemplate& dialogTemplate, QWidget& widget)
{
    // The font is set first because the units below are measured from the widget's font.
    widget.setFont(DialogFont(dialogTemplate));
    SetControlId(&widget, dialogTemplate.id);
    if (dialogTemplate.caption)
        widget.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));

    const DialogUnits units(widget.font());
    widget.resize(units.Size(dialogTemplate.width, dialogTemplate.height));
    std::vector<std::pair<ControlKind, QWidget*>> created;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* child = NewControl(control, &widget);
        if (control.id != ControlTemplate::kNoId)
            SetControlId(child, control.id);
        created.emplace_back(control.kind, child);
    }
    // A label shows its letter, and measures without the ampersand, once it has its buddy.
    for (std::size_t i = 0; i < created.size(); ++i) {
        // Buddies are looked up only once every control exists, so a label may name a control
        // later in the tab order. The cast requires that a buddy is set only on a label.
        if (const int buddy = dialogTemplate.controls[i].buddy)
            static_cast<QLabel*>(created[i].second)->setBuddy(FindControl(&widget, buddy));
    }
    for (std::size_t i = 0; i < created.size(); ++i) {
        created[i].second->setGeometry(ControlRect(dialogTemplate.controls[i], *created[i].second, units));
        // Children created on a widget that is already visible stay hidden until shown.
        created[i].second->show();
    }
    // This runs last because it reads the final rectangles of all the controls.
    KeepCaptionsClear(created, units);
    return units;
}
