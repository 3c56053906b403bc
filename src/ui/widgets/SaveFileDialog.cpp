/*
 * Shows the exports' save dialog, or, while a SaveFileDialogScript exists, lets the newest one
 * answer without a window. Scripts chain through their previous pointer, so they must end in
 * reverse order. The first proposal is a file name joined to the writable documents location.
 */
#include "ui/widgets/SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {
SaveFileDialogScript*& ActiveScript()
{
    static SaveFileDialogScript* script = nullptr;
    return script;
}
} // namespace

QString SaveFileDialog::Ask(QWidget* parent, const QString& caption, const QString& proposedPath,
                            const QString& filter)
{
    if (ActiveScript())
        return ActiveScript()->Answer(proposedPath);
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, filter);
}

QString SaveFileDialog::InDocuments(const QString& fileName)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(fileName);
}

SaveFileDialogScript::SaveFileDialogScript()
    : previous(ActiveScript())
{
    ActiveScript() = this;
}

SaveFileDialogScript::~SaveFileDialogScript()
{
    ActiveScript() = previous;
}

void SaveFileDialogScript::AnswerNext(const QString& path)
{
    answers.append(path);
}

QString SaveFileDialogScript::Answer(const QString& proposedPath)
{
    proposed.append(proposedPath);
    // The proposed path is recorded even when nothing is queued. An empty result is what callers
    // treat as cancelled.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
