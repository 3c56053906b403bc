#pragma once

#include <QValidator>

class QLineEdit;
class QWidget;

// Keeps out of a name field the characters the roster file cannot carry (control characters other
// than tab, line feed and carriage return; U+FFFE, U+FFFF; halves of a surrogate pair on their own),
// whether typed or pasted: the rest of the text stays as it was given.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;

    // The text without those characters.
    static QString Carried(const QString& text);
};

// Said when a name is needed and the field is empty, in every name dialog.
inline const QString kEnterName = QStringLiteral("Please enter a name.");

// Tells why the name in a dialog's field is refused, when error says so, and puts the focus back in
// the field with the name selected, so that it can be corrected at once. True when it was refused.
bool RefuseName(QWidget* dialog, QLineEdit& field, const QString& error);

// A name as a caption, a summary or a message quotes it: whole up to 40 characters, a longer one cut
// in the middle with an ellipsis, so that no name can widen a window past the screen.
QString QuotedName(const QString& name);
