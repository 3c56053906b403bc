/*
 * Sends every error and question either to a QMessageBox or, while a MessageBoxScript exists, to
 * the newest script. The newest script is held in one function-local static pointer. Scripts nest
 * like a stack: each constructor keeps the script it replaces and its destructor restores it, so
 * scripts must end in reverse order of construction.
 */
#include "ui/widgets/MessageBox.h"

#include <QMessageBox>

namespace {
const QString kTitle = QStringLiteral("Brindlewick");

MessageBoxScript*& ActiveScript()
{
    static MessageBoxScript* script = nullptr;
    return script;
}
} // namespace

void MessageBox::Error(QWidget* parent, const QString& text)
{
    if (ActiveScript()) {
        ActiveScript()->Answer(text, false);
        return;
    }
    QMessageBox::critical(parent, kTitle, text, QMessageBox::Ok);
}

bool MessageBox::Question(QWidget* parent, const QString& text)
{
    if (ActiveScript())
        return ActiveScript()->Answer(text, true);
    // No is the default button, so Enter alone declines.
    return QMessageBox::question(parent, kTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

MessageBoxScript::MessageBoxScript()
    : previous(ActiveScript())
{
    ActiveScript() = this;
}

MessageBoxScript::~MessageBoxScript()
{
    ActiveScript() = previous;
}

void MessageBoxScript::AnswerNext(bool yes)
{
    answers.append(yes);
}

bool MessageBoxScript::Answer(const QString& text, bool isQuestion)
{
    shown.append(text);
    // An error records its text but never uses up a queued answer; only a question takes one.
    if (!isQuestion || answers.isEmpty())
        return false;
    return answers.takeFirst();
}
