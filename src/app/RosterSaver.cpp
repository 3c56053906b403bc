#include "app/RosterSaver.h"

#include "ui/widgets/MessageBox.h"

#include "roster/RosterCollection.h"
#include "storage/Utf8.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {
using KeepReason = RosterCollection::StorageReport::KeepReason;

const QString kLaterSaves = QStringLiteral("\n\nYour changes are kept while Brindlewick runs; it saves them "
                                           "again after your next change and when it closes.");

QString FromSystem(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Save does not say why it failed; the folder is asked the way the save used it, by making a file
// beside the roster file, and the system's own words for what went wrong are passed on.
QString FolderProblem(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return QStringLiteral("The folder %1 could not be made.").arg(FromSystem(folder));
    const std::filesystem::path probe = folder / (".brindlewick-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("The system says: %1.").arg(QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// What the user is told when a save kept the roster file before writing over it (%1 the file, %2
// the kept one), and when it could not keep it and so wrote nothing.
struct KeepTexts {
    KeepReason reason;
    const char* kept;
    const char* notKept;
};
constexpr KeepTexts kKeepTexts[] = {
    // The unreadable file was told when it was read, with the name it would be kept under.
    {KeepReason::Unreadable, nullptr,
     "The roster file that could not be read at start could not be kept aside, so nothing was written over "
     "it."},
    {KeepReason::NewerVersion,
     "The roster file\n%1\nwas written by a newer version of Brindlewick. Before your rosters were saved in "
     "its place, it was kept as it was under\n%2",
     "The roster file was written by a newer version of Brindlewick, and it could not be kept aside, so "
     "nothing was written over it."},
    {KeepReason::UnknownContent,
     "The roster file\n%1\nheld content that Brindlewick does not write back. Before your rosters were saved "
     "in its place, it was kept as it was under\n%2",
     "The roster file holds what Brindlewick does not write back, and it could not be kept aside, so nothing "
     "was written over it."},
    {KeepReason::ChangedElsewhere,
     "The roster file\n%1\nwas changed by another program while Brindlewick had it open. Your rosters were "
     "saved in its place; the other version was kept under\n%2",
     "The roster file was changed by another program, and that version could not be kept aside, so nothing "
     "was written over it."},
};

const KeepTexts& TextsFor(KeepReason reason)
{
    return *std::find_if(std::begin(kKeepTexts), std::end(kKeepTexts),
                         [reason](const KeepTexts& texts) { return texts.reason == reason; });
}
} // namespace

RosterSaver::RosterSaver(RosterCollection& rosters, QWidget* window)
    : rosters(rosters)
    , window(window)
{
}

void RosterSaver::SaveAfterChange()
{
    SaveAndTell([this](const QString& text) { MessageBox::Error(window, text); });
}

void RosterSaver::SaveAtExit()
{
    while (!Save()) {
        const QString question = FailureText()
            + QStringLiteral("\n\nTry again? If you choose No, Brindlewick closes without "
                             "saving, and the changes since the last save are lost.");
        if (!MessageBox::Question(window, question))
            return;
    }
}

// The session waits for the answer, and nobody may be at the screen: whatever there is to tell
// waits for the event loop, after the session has its answer.
void RosterSaver::SaveForSession()
{
    SaveAndTell([this](const QString& text) {
        QTimer::singleShot(0, window, [this, text] { MessageBox::Error(window, text); });
    });
}

void RosterSaver::SaveAndTell(const std::function<void(const QString&)>& tell)
{
    rosters.Save();
    if (const QString kept = KeptFileText(); !kept.isEmpty())
        tell(kept);
    if (rosters.LastStorageReport().saveWritten)
        failureShown = false;
    else if (!std::exchange(failureShown, true))
        tell(FailureText() + kLaterSaves);
}

bool RosterSaver::Save()
{
    rosters.Save();
    if (const QString kept = KeptFileText(); !kept.isEmpty())
        MessageBox::Error(window, kept);
    return rosters.LastStorageReport().saveWritten;
}

QString RosterSaver::KeptFileText() const
{
    const auto& report = rosters.LastStorageReport();
    if (report.setAsidePath.empty())
        return {};
    const char* text = TextsFor(report.setAsideReason).kept;
    if (!text)
        return {};
    return QString::fromUtf8(text).arg(FromSystem(ToUtf8(rosters.RostersFilePath())),
                                       FromSystem(ToUtf8(report.setAsidePath)));
}

QString RosterSaver::FailureText() const
{
    const std::filesystem::path file = ToUtf8(rosters.RostersFilePath());
    QString reason;
    const auto& report = rosters.LastStorageReport();
    if (report.keepFailed)
        reason = QString::fromUtf8(TextsFor(*report.keepFailed).notKept);
    else
        reason = FolderProblem(file.parent_path());
    if (reason.isEmpty())
        reason = QStringLiteral("The file could not be written in full.");
    return QStringLiteral("Your rosters could not be saved to\n%1\n\n%2").arg(FromSystem(file), reason);
}
