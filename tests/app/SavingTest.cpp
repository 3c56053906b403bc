#include "FrameFixture.h"
#include "UiTestSupport.h"

#include "ui/form/QuillmereView.h"
#include "ui/rota/RotaModel.h"
#include "ui/rota/RotaWindow.h"

#include "storage/AtomicFileWriter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSessionManager>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace {

class Saving : public FrameFixture {
protected:
    // Every save from here on gets as far as the rename and then fails, as on a full disk.
    void FailSaves()
    {
        AtomicFileWriter::SetBeforeRenameHook([this](const std::filesystem::path&) {
            ++attempts;
            return false;
        });
    }
    void CountSaves()
    {
        AtomicFileWriter::SetBeforeRenameHook([this](const std::filesystem::path&) {
            ++attempts;
            return true;
        });
    }
    void NewRoster()
    {
        QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    int Occurrences(const std::string& text) const
    {
        const std::string saved = Saved();
        int count = 0;
        for (auto at = saved.find(text); at != std::string::npos; at = saved.find(text, at + 1))
            ++count;
        return count;
    }

    int attempts = 0;
};

TEST_F(Saving, AFailedSaveIsToldOnceUntilASaveSucceedsAndKeepsTheOldFile)
{
    Open();
    const std::string before = Saved();
    FailSaves();
    NewRoster();
    ASSERT_EQ(messages.Shown().size(), 1);
    const QString told = messages.Last();
    EXPECT_TRUE(told.contains(QString::fromStdString(RostersFile().string()))) << told.toStdString();
    EXPECT_TRUE(told.contains("The file could not be written in full.")) << told.toStdString();
    NewRoster();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(messages.Shown().size(), 1) << "not again while it keeps failing";
    EXPECT_EQ(Saved(), before);

    CountSaves();
    NewRoster();
    EXPECT_EQ(Occurrences("New roster"), 3) << "the next save takes every change made meanwhile";
    FailSaves();
    NewRoster();
    EXPECT_EQ(messages.Shown().size(), 2) << "told again after a save had succeeded";
}

TEST_F(Saving, TheBoxSaysWhyTheFolderCouldNotBeWritten)
{
    std::filesystem::create_directories(dataHome);
    std::ofstream(Folder()) << "a file where the data folder belongs";
    Open();
    ASSERT_EQ(messages.Shown().size(), 1) << "the first run's sample could not be saved";
    EXPECT_TRUE(messages.Last().contains(QString::fromStdString(Folder().string()) + " could not be made."))
        << messages.Last().toStdString();
}

TEST_F(Saving, ClosingSavesExactlyOnce)
{
    Open();
    CountSaves();
    Close();
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(messages.Shown().isEmpty());
}

TEST_F(Saving, ANameStillBeingTypedIsSavedWithTheExit)
{
    Open();
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    CountSaves();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Attic"));
    Close();
    EXPECT_EQ(attempts, 1);
    EXPECT_NE(Saved().find("\"Attic\""), std::string::npos);
}

TEST_F(Saving, AFailedSaveAtExitAsksToTryAgainUntilTheUserClosesWithoutSaving)
{
    Open();
    const std::string before = Saved();
    rosters->At(0).SetName(L"Lost on purpose");
    FailSaves();
    messages.AnswerNext(true);
    messages.AnswerNext(false);
    Close();
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(messages.Shown().size(), 2);
    for (const QString& question : messages.Shown()) {
        EXPECT_TRUE(question.contains(QString::fromStdString(RostersFile().string())));
        EXPECT_TRUE(question.contains("Try again? If you choose No, Brindlewick closes without saving"));
    }
    EXPECT_EQ(Saved(), before);
}

// The program is killed right after an edit: the next run must have the edit. The killing happens
// in a child run of this test program, which works on this test's data folder.
TEST_F(Saving, AnEditSurvivesTheProcessBeingKilled)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test from its start too, with a folder of its own: the parent's one counts.
    setenv("BRINDLEWICK_TEST_KILLED_DATA_HOME", dataHome.c_str(), 0);
    EXPECT_EXIT(
        {
            setenv("XDG_DATA_HOME", std::getenv("BRINDLEWICK_TEST_KILLED_DATA_HOME"), 1);
            Open();
            NewRoster();
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    unsetenv("BRINDLEWICK_TEST_KILLED_DATA_HOME");
    Open();
    EXPECT_EQ(RosterNames(), (std::vector<std::wstring>{L"Kitchen tasks (sample)", L"New roster"}));
}

const std::string kOurs = "<?xml version=\"1.0\"?><Brindlewick version=\"1\"><roster name=\"Ours\"><persons/>"
                          "<tasks/></roster></Brindlewick>";
const std::string kTheirs
    = "<?xml version=\"1.0\"?><Brindlewick version=\"1\"><roster name=\"Theirs\"><persons>"
      "<person name=\"Ann\"/></persons><tasks><task name=\"Dust\"/></tasks></roster>"
      "</Brindlewick>";
// Long enough for any machine to deliver a file system notice; the test ends as soon as it arrives.
constexpr int kPatienceMs = 20000;

// A second writer (a sync tool, a second computer, an editor) and the window that runs meanwhile.
class SharedFile : public Saving {
protected:
    // As sync tools write: a new file renamed over the old one.
    void AnotherWrites(const std::string& contents)
    {
        const std::filesystem::path next = Folder() / ".sync-tool-part";
        std::ofstream(next, std::ios::binary) << contents;
        std::filesystem::rename(next, RostersFile());
    }
    // The files kept beside the roster file.
    std::vector<std::string> Kept() const
    {
        std::vector<std::string> kept;
        for (const std::string& name : FolderContents())
            if (name.rfind("rosters.xml.", 0) == 0)
                kept.push_back(name);
        return kept;
    }
    QStringList ShownRosters() const
    {
        QStringList names;
        auto* list = frame->View().findChild<QListWidget*>();
        for (int row = 0; list && row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
};

// Nothing of the user's is lost by showing the new file: every edit was saved when it was made.
TEST_F(SharedFile, AFileChangedWhileTheWindowRunsIsShownAndTheNextEditBuildsOnIt)
{
    WriteRostersFile(kOurs);
    Open();
    QTest::keyClick(frame, Qt::Key_R, Qt::ControlModifier);
    auto* rota = frame->findChild<RotaWindow*>();
    ASSERT_TRUE(rota && rota->isVisible());
    EXPECT_EQ(rota->Model().rowCount(), 0) << "Ours has nobody to plan for";
    AnotherWrites(kTheirs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return RosterNames() == std::vector<std::wstring>{L"Theirs"}; },
                                kPatienceMs));
    EXPECT_EQ(ShownRosters(), QStringList{"Theirs"});
    EXPECT_GT(rota->Model().rowCount(), 0) << "the rota follows the roster shown";
    rota->close();
    ASSERT_TRUE(ShowActive(*frame));
    NewRoster();
    EXPECT_NE(Saved().find("\"Theirs\""), std::string::npos);
    EXPECT_NE(Saved().find("\"New roster\""), std::string::npos);
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(messages.Shown().isEmpty());
}

// The file is watched from the window's first paint on: a write that comes between the reading at
// start and the watch is seen all the same.
TEST_F(SharedFile, AFileChangedBeforeTheWindowIsFirstShownIsShown)
{
    WriteRostersFile(kOurs);
    rosters = std::make_unique<RosterCollection>();
    startup = std::make_unique<Startup>(*qApp, *rosters);
    ASSERT_TRUE(startup->Run());
    frame = startup->Frame();
    ASSERT_EQ(RosterNames(), std::vector<std::wstring>{L"Ours"});
    AnotherWrites(kTheirs);
    ShowActive(*frame);
    ASSERT_TRUE(QTest::qWaitFor([this] { return RosterNames() == std::vector<std::wstring>{L"Theirs"}; },
                                kPatienceMs));
    EXPECT_EQ(ShownRosters(), QStringList{"Theirs"});
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(messages.Shown().isEmpty());
}

// A change that arrives just before an edit or the exit is saved, before the window has read it,
// cannot be merged: it is kept beside the file and the user is told, once.
TEST_F(SharedFile, AChangeTheWindowHasNotReadIsKeptAsideAndToldOnce)
{
    for (const bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "exit after" : "edit after");
        const MessageBoxScript messages;
        WriteRostersFile(kOurs);
        Open();
        AnotherWrites(kTheirs);
        if (atExit)
            Close();
        else
            NewRoster();
        ASSERT_EQ(messages.Shown().size(), 1);
        EXPECT_TRUE(messages.Last().contains("was changed by another program"))
            << messages.Last().toStdString();
        const std::vector<std::string> kept = Kept();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].rfind("rosters.xml.changed-elsewhere-", 0), 0u) << kept[0];
        EXPECT_TRUE(messages.Last().contains(QString::fromStdString(kept[0])));
        EXPECT_EQ(Read(Folder() / kept[0]), kTheirs);
        EXPECT_NE(Saved().find("\"Ours\""), std::string::npos);
        if (!atExit) {
            NewRoster();
            Close();
            EXPECT_EQ(messages.Shown().size(), 1) << "told once";
            EXPECT_EQ(Kept().size(), 1u);
        }
        std::filesystem::remove_all(Folder());
    }
}

// A roster name still being typed when another program writes the file is the user's work too: it
// is taken and saved, and the other version is kept beside the file.
TEST_F(SharedFile, ANameBeingTypedIsSavedAndTheOtherVersionKept)
{
    WriteRostersFile(kOurs);
    Open();
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Attic"));
    AnotherWrites(kTheirs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.Shown().isEmpty(); }, kPatienceMs));
    EXPECT_TRUE(messages.Last().contains("was changed by another program")) << messages.Last().toStdString();
    EXPECT_NE(Saved().find("\"Attic\""), std::string::npos);
    const std::vector<std::string> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(Folder() / kept[0]), kTheirs);
}

// A new version that cannot be read is handled as one found at start: reported, and kept before
// the rosters in the window are saved in its place.
TEST_F(SharedFile, AnUnreadableNewVersionIsReportedAndKeptBeforeTheNextSave)
{
    WriteRostersFile(kOurs);
    Open();
    AnotherWrites("<Brindlewick version=\"1\"><roster");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.Shown().isEmpty(); }, kPatienceMs));
    EXPECT_TRUE(messages.Last().contains("could not be read")) << messages.Last().toStdString();
    EXPECT_EQ(RosterNames(), std::vector<std::wstring>{L"Ours"});
    NewRoster();
    const std::vector<std::string> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("rosters.xml.unreadable-", 0), 0u) << kept[0];
    EXPECT_EQ(Read(Folder() / kept[0]), "<Brindlewick version=\"1\"><roster");
    EXPECT_NE(Saved().find("\"Ours\""), std::string::npos);
    EXPECT_EQ(messages.Shown().size(), 1);
}

// What a newer version wrote, or content of another's, is kept before the first save and told once.
TEST_F(SharedFile, AFileASaveWouldNotWriteBackIsKeptAndToldOnce)
{
    const struct {
        std::string file;
        const char* told;
    } cases[] = {
        {"<Brindlewick version=\"2\"><roster name=\"Ours\"><persons/><tasks/></roster></Brindlewick>",
         "was written by a newer version of Brindlewick"},
        {"<Brindlewick version=\"1\"><!-- for Ann --><roster name=\"Ours\"/></Brindlewick>",
         "held content that Brindlewick does not write back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const MessageBoxScript messages;
        WriteRostersFile(c.file);
        Open();
        EXPECT_TRUE(messages.Shown().isEmpty()) << "nothing is written at start";
        NewRoster();
        NewRoster();
        Close();
        ASSERT_EQ(messages.Shown().size(), 1);
        EXPECT_TRUE(messages.Last().contains(c.told)) << messages.Last().toStdString();
        const std::vector<std::string> kept = Kept();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Read(Folder() / kept[0]), c.file);
        std::filesystem::remove_all(Folder());
    }
}

// The session's "commit data" request: the rosters are saved, and the session decides whether the
// program ends. Nothing closes and nothing waits on a dialog; a failure is told afterwards.
TEST_F(Saving, TheSessionsCommitDataRequestSavesAndLeavesTheWindowOpen)
{
    Open();
    FailSaves();
    NewRoster();
    ASSERT_EQ(messages.Shown().size(), 1);
    CountSaves();
    // Qt makes a session manager only inside a desktop session; the request is sent with a stand-in
    // that the program has no reason to touch.
    alignas(QSessionManager) unsigned char standIn[sizeof(QSessionManager)] = {};
    Q_EMIT qApp->commitDataRequest(*reinterpret_cast<QSessionManager*>(standIn));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(Occurrences("New roster"), 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(messages.Shown().size(), 1);

    FailSaves();
    Q_EMIT qApp->commitDataRequest(*reinterpret_cast<QSessionManager*>(standIn));
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(messages.Shown().size(), 1) << "nothing shown while the session waits";
    QTest::qWait(0);
    ASSERT_EQ(messages.Shown().size(), 2);
    EXPECT_TRUE(messages.Last().contains("Your rosters could not be saved")) << messages.Last().toStdString();
    EXPECT_TRUE(frame->isVisible());
    CountSaves();
    NewRoster();
    Close();
    EXPECT_EQ(Occurrences("New roster"), 2);
}
} // namespace
