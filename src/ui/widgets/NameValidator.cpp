/*
 * Strips name text down to the characters the roster file can hold. It also helps name dialogs:
 * one helper reports a refusal and reselects the field, and another shortens a long name for
 * display. The validator rewrites its input instead of rejecting it, so it always answers
 * Acceptable.
 */
#include "ui/widgets/NameValidator.h"

#include "ui/widgets/MessageBox.h"

#include <QLineEdit>

namespace {

// Judges the UTF-16 unit at i. A surrogate is kept only when its partner sits beside it, so "a", a
// lone high surrogate and "b" keep just "ab".
bool IsCarried(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.unicode() < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
        return false;
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i > 0 && text[i - 1].isHighSurrogate();
    return true;
}

} // namespace

QString NameValidator::Carried(const QString& text)
{
    QString carried;
    carried.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsCarried(text, i))
            carried.append(text[i]);
    }
    return carried;
}

QValidator::State NameValidator::validate(QString& input, int& position) const
{
    const QString carried = Carried(input);
    if (carried.size() != input.size()) {
        // The cursor stays after what was typed before it, less what was dropped there.
        position -= static_cast<int>(input.left(position).size() - Carried(input.left(position)).size());
        input = carried;
    }
    return Acceptable;
}

bool RefuseName(QWidget* dialog, QLineEdit& field, const QString& error)
{
    if (error.isEmpty())
        return false;
    MessageBox::Error(dialog, error);
    field.setFocus();
    field.selectAll();
    return true;
}

QString QuotedName(const QString& name)
{
    constexpr qsizetype kLongest = 40, kHalf = kLongest / 2;
    if (name.size() <= kLongest)
        return name;
    // For a 50-unit name this gives the first 20 units, the ellipsis and the last 19, which is
    // exactly 40. Each surrogate adjustment shortens its side by one unit.
    qsizetype head = kHalf, tail = kHalf - 1;
    // A cut never parts the two halves of a character beyond the basic plane.
    if (name[head - 1].isHighSurrogate())
        --head;
    if (name[name.size() - tail].isLowSurrogate())
        --tail;
    return name.left(head) + QChar(0x2026) + name.right(tail);
}
