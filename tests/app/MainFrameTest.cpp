/*
 * Tests the main window across runs of the real start-up. It covers the sample roster on a first
 * run, the menus with their labels, shortcuts and mnemonics, and the print commands. It also
 * covers saving on Exit, the minimum size, restored on-screen geometry, the lock on a folder whose
 * path is not UTF-8, the handling of an unreadable rosters file, and what Delete leaves current.
 * Labels and ExpectOneMnemonicEach read a menu's actions, while the tests act by keys, clicks and
 * triggered commands.
 */
#include "EditorTestSupport.h"
#include "FrameFixture.h"
#include "MainFormSupport.h"
#include "UiTestSupport.h"

#include "ui/resources/ControlIds.h"
#include "ui/form/QuillmereView.h"
#include "ui/rota/RotaWindow.h"

#include "print/PrintJob.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using namespace MenuCommandId;

const std::wstring kSample = L"Kitchen tasks (sample)";

class MainFrame : public FrameFixture { };

// The labels of a menu from top to bottom with their keys, a separator as "-".
QStringList Labels(const QMenu& menu)
{
    QStringList labels;
    for (const QAction* action : menu.actions()) {
        // A tab in the text would put the key inside the label; the key comes only from the
        // shortcut, appended after a space.
        EXPECT_FALSE(action->text().contains(QLatin1Char('\t'))) << action->text().toStdString();
        const QString keys = action->shortcut().toString();
        labels << (action->isSeparator()
                       ? QStringLiteral("-")
                       : action->text() + (keys.isEmpty() ? QString() : QLatin1Char(' ') + keys));
    }
    return labels;
}

// Alt and a letter reach every item of an open menu, each its own letter.
void ExpectOneMnemonicEach(const QMenu& menu)
{
    QSet<QChar> taken;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        const QString label = action->text();
        const qsizetype at = label.indexOf(QLatin1Char('&'));
        ASSERT_TRUE(at >= 0 && at + 1 < label.size()) << label.toStdString() << " has no mnemonic";
        // The letter after the first ampersand is lower-cased, so one letter in either case counts
        // as a repeat.
        const QChar letter = label[at + 1].toLower();
        EXPECT_FALSE(taken.contains(letter))
            << label.toStdString() << " repeats the mnemonic " << letter.toLatin1();
        taken.insert(letter);
    }
}

TEST_F(MainFrame, AFirstRunShowsTheSampleRosterAndASecondRunReadsItBack)
{
    Open();
    EXPECT_EQ(RosterNames(), std::vector<std::wstring>{kSample});
    ASSERT_EQ(frame->View().findChild<QListWidget*>()->count(), 1);
    EXPECT_NE(Saved().find("Kitchen tasks (sample)"), std::string::npos) << "saved as soon as it was made";
    EXPECT_EQ(Settings().value(QStringLiteral("ApplicationLook")).toInt(), 230);
    Close();

    Open();
    EXPECT_EQ(RosterNames(), std::vector<std::wstring>{kSample});
    // The second run reads the saved file, so it is no longer a first run and has nothing to
    // report.
    EXPECT_FALSE(rosters->IsFirstRun());
    EXPECT_TRUE(messages.Shown().isEmpty());
}

TEST_F(MainFrame, TheMenuHoldsTheCommandsInTheirOrderWithWorkingShortcuts)
{
    Open();
    const QList<QAction*> menus = frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&File");
    // The keys stand beside the labels as the actions' shortcuts, not in the labels that screen
    // readers read.
    EXPECT_EQ(Labels(*menus[0]->menu()),
              QStringList({"&New roster... Ctrl+N", "&Show Rota... Ctrl+R", "Ro&tation...", "&Away...", "-",
                           "Print Pre&view", "&Print... Ctrl+P", "P&rint Setup...", "Export P&DF...",
                           "Export to &Calendar...", "-", "E&xit Ctrl+Q"}));
    EXPECT_EQ(menus[1]->text(), "&Edit");
    EXPECT_EQ(Labels(*menus[1]->menu()), QStringList({"&Undo Ctrl+Z", "&Redo Ctrl+Shift+Z"}));
    EXPECT_EQ(menus[2]->text(), "&Help");
    EXPECT_EQ(Labels(*menus[2]->menu()), QStringList({"Brindlewick &Help F1", "&About Brindlewick..."}));
    for (const QAction* menu : menus)
        ExpectOneMnemonicEach(*menu->menu());

    // A shortcut the menu shows must do what the menu does.
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(RosterNames(), (std::vector<std::wstring>{kSample, L"New roster"}));
    // Escape closes the new roster's name editor; the click then makes the sample current again
    // before printing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    auto& rosterList = *frame->View().findChild<QListWidget*>();
    QTest::mouseClick(rosterList.viewport(), Qt::LeftButton, {},
                      rosterList.visualItemRect(rosterList.item(0)).center());
    PrintDialogScript printing;
    QTest::keyClick(frame, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printing.PrintDialogsAsked(), 1);
    // A start does without the rota window; the first Ctrl+R makes it.
    EXPECT_EQ(frame->findChild<RotaWindow*>(), nullptr);
    QTest::keyClick(frame, Qt::Key_R, Qt::ControlModifier);
    const auto* rota = frame->findChild<RotaWindow*>();
    ASSERT_NE(rota, nullptr);
    EXPECT_TRUE(rota->isVisible());
}

TEST_F(MainFrame, PrintCommandsWorkOnTheSessionsPrinter)
{
    Open();
    PrintDialogScript printing;
    frame->Command(kPrintPreview)->trigger();
    EXPECT_EQ(printing.PreviewPages().size(), 1);

    QPrinter* setUp = nullptr;
    // The page setup dialog is caught as it opens to read the printer it was given, which must be
    // the view's own.
    WhenDialogOpens([&setUp](QDialog& dialog) {
        if (auto* pageSetup = qobject_cast<QPageSetupDialog*>(&dialog))
            setUp = pageSetup->printer();
    });
    frame->Command(kPrintSetup)->trigger();
    EXPECT_EQ(setUp, &frame->View().Printer());
}

TEST_F(MainFrame, ExitClosesTheWindowAndSaves)
{
    Open();
    // The rename goes to the collection directly, so the saved text shows that Exit saves the
    // collection rather than what the form holds.
    rosters->At(0).SetName(L"Renamed behind the form's back");
    frame->Command(kExit)->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_NE(Saved().find("Renamed behind the form"), std::string::npos);
}

TEST_F(MainFrame, TheWindowCannotBeMadeSmallerThanTheForm)
{
    Open();
    const QSize design = frame->View().GetDesignSize();
    ASSERT_GT(design.width(), 0);
    // Asking for 1 by 1 leaves the window at its minimum: the design size plus the menu bar and
    // status bar heights.
    frame->resize(1, 1);
    QCoreApplication::processEvents();
    EXPECT_GE(frame->View().width(), design.width());
    EXPECT_GE(frame->View().height(), design.height());
    EXPECT_EQ(frame->minimumSize(),
              design + QSize(0, frame->menuBar()->height() + frame->statusBar()->height()));
}

TEST_F(MainFrame, TheWindowComesBackWhereItWasAndAlwaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Open();
    ASSERT_TRUE(screen.contains(frame->frameGeometry().adjusted(-100, -100, 100, 100)))
        << "a screen larger than the window, as ctest gives this test";
    // Moved by 13 and 17 and grown by 21 and 9, so a restored geometry cannot match the default by
    // chance; the margin checked above keeps it on the screen.
    const QRect placed = frame->geometry().translated(13, 17).adjusted(0, 0, 21, 9);
    frame->setGeometry(placed);
    Close();
    Open();
    EXPECT_EQ(frame->geometry(), placed);

    // A position far outside any screen is not restored as is; the next start brings the whole
    // frame inside the available area.
    frame->move(5000, -4000);
    Close();
    Open();
    EXPECT_TRUE(screen.contains(frame->frameGeometry()))
        << frame->frameGeometry().x() << "," << frame->frameGeometry().y();
}

// A data folder whose path is not UTF-8 is locked like any other: a second start on it is refused
// while the first runs, and allowed once it has ended.
TEST_F(MainFrame, ASecondStartOnAFolderWhosePathIsNotUtf8IsRefused)
{
    // XDG_DATA_HOME points at the changed data home so that the program's data folder lies under a
    // path that is not UTF-8.
    dataHome /= "caf\xe9";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    Open();
    RosterCollection others;
    {
        // A second start with its own collection is refused while the first holds the lock. It is
        // scoped so that it is gone before the first run closes.
        Startup second(*qApp, others);
        EXPECT_FALSE(second.Run());
        EXPECT_EQ(messages.Last(), "Brindlewick is already running.");
    }
    EXPECT_TRUE(std::filesystem::exists(Folder() / "brindlewick.lock"));
    Close();
    Startup third(*qApp, others);
    EXPECT_TRUE(third.Run());
}

TEST_F(MainFrame, AnUnreadableFileIsReportedOverTheWindowAndKeptBeforeTheFirstSave)
{
    WriteRostersFile("this is not XML");
    Open();
    EXPECT_TRUE(rosters->Count() == 0) << "no sample roster over an unreadable file";
    // A zero wait lets pending events run, so a report posted during the start is counted.
    QTest::qWait(0);
    ASSERT_EQ(messages.Shown().size(), 1);
    const QString report = messages.Last();
    EXPECT_TRUE(report.contains(QString::fromStdString(RostersFile().string()))) << report.toStdString();
    EXPECT_TRUE(report.contains("could not be read, so Brindlewick started without your rosters"));
    EXPECT_TRUE(report.contains("before anything is saved, it is kept"));
    EXPECT_EQ(Saved(), "this is not XML");

    // The first save keeps the unreadable text in a copy with a suffix, then writes the new file.
    // The folder then lists the lock, the new file and that copy.
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    const std::vector<std::string> files = FolderContents();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], "brindlewick.lock");
    EXPECT_EQ(files[1], "rosters.xml");
    EXPECT_EQ(files[2].rfind("rosters.xml.unreadable-", 0), 0u) << files[2];
    EXPECT_EQ(Read(Folder() / files[2]), "this is not XML");
    EXPECT_NE(Saved().find("New roster"), std::string::npos);
}
// After Delete no roster is current, wherever the deleted one stood: the rota window shows none,
// and the commands that need a roster refuse instead of acting on a neighbour.
TEST_F(MainFrame, ADeletedRosterLeavesNoRosterCurrentWhereverItStood)
{
    // Positions 0, 2, 4 and 5 of six rosters cover the first, ones between and the last. Each
    // round writes a fresh file and starts a new run.
    for (const int position : {0, 2, 4, 5}) {
        SCOPED_TRACE(position);
        std::string file = "<?xml version=\"1.0\"?><Brindlewick version=\"1\">";
        for (int i = 0; i < 6; ++i)
            file += "<roster name=\"R" + std::to_string(i)
                + "\"><persons><person name=\"Ann\"/></persons><tasks><task name=\"Dust\"/></tasks></roster>";
        WriteRostersFile(file + "</Brindlewick>");
        Open();
        auto& rosterList = *frame->View().findChild<QListWidget*>();
        rosterList.setFocus();
        QTest::mouseClick(rosterList.viewport(), Qt::LeftButton, {},
                          rosterList.visualItemRect(rosterList.item(position)).center());
        ASSERT_EQ(rosters->CurrentIndex(), position);
        // The rota window is opened before the delete so the check below sees how it reacts when
        // no roster is current.
        QTest::keyClick(frame, Qt::Key_R, Qt::ControlModifier);
        const auto* rota = frame->findChild<RotaWindow*>();
        ASSERT_TRUE(rota && rota->isVisible());
        ASSERT_TRUE(ShowActive(*frame));

        messages.AnswerNext(true);
        QTest::mouseClick(&Find<QPushButton>(frame->View(), MainFormId::kDeleteRoster), Qt::LeftButton);
        ASSERT_EQ(rosters->Count(), 5);
        EXPECT_EQ(rosters->CurrentIndex(), -1);
        EXPECT_TRUE(rosterList.selectedItems().isEmpty());
        EXPECT_TRUE(rota->ReasonText().contains("No roster selected.")) << rota->ReasonText().toStdString();
        EXPECT_FALSE(frame->Command(kRotation)->isEnabled());
        PrintDialogScript printing;
        frame->Command(kPrintPreview)->trigger();
        EXPECT_TRUE(printing.PreviewPages().isEmpty());
        EXPECT_TRUE(messages.Last().contains("No roster selected.")) << messages.Last().toStdString();
        // Close saves. The deleted roster's name, matched with its closing quote, must be gone
        // from the file.
        Close();
        const std::string saved = Saved();
        EXPECT_EQ(saved.find("R" + std::to_string(position) + "\""), std::string::npos);
        EXPECT_EQ(saved.find("balanced"), std::string::npos);
    }
}
} // namespace
