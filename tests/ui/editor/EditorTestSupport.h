#pragma once

#include "ui/layout/ControlLookup.h"

#include <QString>

#include <ostream>
#include <stdexcept>
#include <string>

// Failures show texts as they read.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class QAbstractButton;
class QComboBox;
class QWidget;

// Clicks a check box or radio button on its indicator, the part every style counts as the button.
void ClickIndicator(QAbstractButton& button);

// Types the text into the widget key by key, as a user does; QTest's own typing knows ASCII alone.
void TypeText(QWidget& widget, const QString& text);

// Picks the item with this text with the keyboard, as a user does in a closed drop-down list.
void ChooseItem(QComboBox& combo, const QString& text);

// Writes a picture of the window into the build folder and returns its path.
QString SavePicture(QWidget& window, const QString& name);

// A control of the window that must be there.
template <class Control>
Control& Find(const QWidget& window, int id)
{
    Control* control = FindControl<Control>(&window, id);
    if (!control)
        throw std::logic_error("no control " + std::to_string(id));
    return *control;
}
