/*
 * Drives the rota window through the main form, as a user would. The fixture opens the form over
 * two rosters of its own, with the rota window beside it. Each test changes rosters, dates or the
 * person filter, then compares the rota's model, summary and reason texts with a freshly generated
 * schedule. Export and print tests answer the file and print dialogs through script objects. They
 * read the written files back, PDFs through pdfinfo and pdftotext. MessageBoxScript records
 * message boxes, so a test can require that none appeared or read the last one.
 */
#include "EditorTestSupport.h"
#include "MainFormSupport.h"
#include "TestEnvironment.h"
#include "UiTestSupport.h"

#include "ui/resources/ControlIds.h"
#include "ui/widgets/MessageBox.h"
#include "ui/rota/RotaModel.h"
#include "ui/dialogs/AwayDlg.h"
#include "ui/rota/RotaWindow.h"
#include "ui/dialogs/RotationDlg.h"
#include "ui/widgets/SaveFileDialog.h"

#include "print/PrintJob.h"
#include "roster/SampleRoster.h"
#include "roster/Schedule.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <optional>
#include <utility>

#include <sys/resource.h>

using namespace MainFormId;

namespace {

// Files may not grow beyond limit bytes while it lasts, as on a disk that is nearly full: a write
// beyond it fails instead of ending the process.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored so a write past the limit fails with EFBIG instead of ending the process;
    // only the soft limit is lowered, keeping the hard one so the destructor can raise it again.
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{limit, previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    // Copies are deleted because each copy would restore the saved limit and handler again when
    // destroyed.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = SIG_DFL;
};
// Builds a path under TestHome(), the same home under whose Documents folder the save dialog
// proposes names.
QString TestFile(const char* name)
{
    return QString::fromStdString((TestHome() / name).string());
}

// Waits up to 30 seconds; a tool that hangs or cannot start fails the test through EXPECT_TRUE,
// and whatever it printed, possibly nothing, is still returned.
QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Matches the full text, mnemonic ampersand included, and returns the first match; a missing
// button throws so the test stops instead of clicking nothing.
QPushButton& Button(QWidget& window, const QString& text)
{
    for (auto* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return *button;
    }
    throw std::runtime_error("no such button");
}

// The main form on rosters of the test's own, with its rota window open; today is 2010-03-10, so
// the period runs to 2010-04-10: 32 days.
class RotaWindowTest : public testing::Test {
protected:
    // Home has two persons and one task, Flat one person and two tasks. The rosters are filled
    // before the form takes them, and rota is emplaced after form because it needs the form's view
    // and window; declared after form, it is also destroyed first.
    RotaWindowTest()
    {
        rosters.Add(MakeRoster(L"Home", {L"Ann", L"Bob"}, {L"Sweep"}));
        rosters.Add(MakeRoster(L"Flat", {L"Cy"}, {L"Dust", L"Mop"}));
        form.emplace(rosters);
        rota.emplace(form->View(), rosters, &form->Window());
        rota->ShowAndRaise();
    }

    // What the table shows is exactly what the printout would print now.
    void ExpectPlanOfCurrentRoster()
    {
        // The expected plan is generated afresh over the current roster and the form's From and
        // Until, and only person, task and date of each entry are compared.
        ASSERT_NE(rosters.Current(), nullptr);
        Schedule schedule;
        schedule.Generate(*rosters.Current(), form->View().GetFromDate(), form->View().GetUntilDate());
        const Schedule::EntryList expected = schedule.Entries();
        const Schedule::EntryList& shown = rota->Model().Entries();
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].person, expected[i].person);
            EXPECT_EQ(shown[i].task, expected[i].task);
            EXPECT_EQ(shown[i].date, expected[i].date);
        }
    }

    // Reads the display text of every column of one model row.
    QStringList Row(int row)
    {
        QStringList cells;
        for (int column = 0; column < RotaModel::ColumnCount; ++column)
            cells << rota->Model().index(row, column).data().toString();
        return cells;
    }

    QDateEdit& Field(int id) { return Find<QDateEdit>(form->View(), id); }

    // Opens the table's context menu over the person cell of the given row.
    QMenu& RowMenu(int row)
    {
        auto* table = rota->findChild<QTableView*>();
        return ContextMenuAt(*table,
                             table->visualRect(table->model()->index(row, RotaModel::PersonColumn)).center());
    }

    // The action is triggered directly instead of clicked, so the menu is closed afterwards.
    void Choose(QMenu& menu, QAction& action)
    {
        action.trigger();
        menu.close();
    }

    RosterCollection rosters;
    std::optional<MainFormWindow> form;
    std::optional<RotaWindow> rota;
    MessageBoxScript boxes;
};
} // namespace

TEST_F(RotaWindowTest, ShowsThePlanInTheSchedulesOrderWithPrintedDates)
{
    ExpectPlanOfCurrentRoster();
    // March 10 to April 10 inclusive is 22 + 10 = 32 days with one turn each, Ann and Bob
    // alternating from the first day.
    EXPECT_EQ(rota->Model().rowCount(), 32);
    EXPECT_EQ(Row(0), (QStringList{"Wednesday, Mar 10", "Ann", "Sweep"}));
    EXPECT_EQ(Row(1), (QStringList{"Thursday, Mar 11", "Bob", "Sweep"}));
    EXPECT_EQ(rota->Model().index(0, 0).data(Qt::ToolTipRole).toString(), "Wednesday, Mar 10, 2010");
    EXPECT_EQ(rota->windowTitle(), QStringLiteral("Rota \u2014 Home"));
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(RotaWindowTest, IsPlannedAgainAfterEveryKindOfChange)
{
    // The changes apply one after another, each on the state the earlier ones left. After the From
    // and Until steps the period is April 1 to May 20, and the person and task edits act on Home.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"another roster", [this] { form->ClickRoster(1); }},
        {"the roster before", [this] { form->ClickRoster(0); }},
        {"From", [this] { Field(kFromDate).setDate(QDate(2010, 4, 1)); }},
        {"Until", [this] { Field(kUntilDate).setDate(QDate(2010, 5, 20)); }},
        {"a person added",
         [this] {
             // The dialog's answer is queued before the click, since the dialog opens inside it.
             WhenDialogOpens(TypeNameAndOk(QStringLiteral("Cat")));
             form->Click(kAddPerson);
         }},
        {"a person renamed",
         [this] {
             form->ClickPerson(0);
             WhenDialogOpens(TypeNameAndOk(QStringLiteral("Anna")));
             form->Click(kEditPerson);
         }},
        {"a person deleted",
         [this] {
             form->ClickPerson(1);
             form->Click(kDeletePerson);
         }},
        {"a task added",
         [this] {
             WhenDialogOpens(TypeNameAndOk(QStringLiteral("Dust")));
             form->Click(kAddTask);
         }},
        {"a task renamed",
         [this] {
             form->ClickTask(0);
             WhenDialogOpens(TypeNameAndOk(QStringLiteral("Sweep floors")));
             form->Click(kEditTask);
         }},
        {"a task deleted",
         [this] {
             form->ClickTask(1);
             form->Click(kDeleteTask);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        const Schedule::EntryList before = rota->Model().Entries();
        c.make();
        const Schedule::EntryList& after = rota->Model().Entries();
        // Entries are compared field by field, as in ExpectPlanOfCurrentRoster, so each change
        // must alter the plan itself.
        const bool changed = before.size() != after.size()
            || !std::equal(before.begin(), before.end(), after.begin(), [](const auto& a, const auto& b) {
                                 return a.person == b.person && a.task == b.task && a.date == b.date;
                             });
        EXPECT_TRUE(changed);
        ExpectPlanOfCurrentRoster();
    }
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(RotaWindowTest, FilterNarrowsTheTableWhileTheSummaryCountsEveryone)
{
    // 32 turns alternate, 16 each; the summary counts them whatever the filter shows.
    const QString summary = QStringLiteral("Turns in this period: Ann 16, Bob 16 (32 in all)");
    QComboBox& filter = rota->PersonFilter();
    EXPECT_EQ(filter.currentText(), "Everyone");
    EXPECT_EQ(rota->SummaryText(), summary);

    // Two steps down from Everyone pass Ann and reach Bob.
    QTest::keyClick(&filter, Qt::Key_Down);
    QTest::keyClick(&filter, Qt::Key_Down);
    EXPECT_EQ(filter.currentText(), "Bob");
    ASSERT_EQ(rota->Model().rowCount(), 16);
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(Row(row).at(1), "Bob");
    // Bob's first turn is the second day.
    EXPECT_EQ(Row(0).at(0), "Thursday, Mar 11");
    EXPECT_EQ(rota->SummaryText(), summary);

    // Bob stays chosen through a change of period, and Everyone is back once Bob is gone.
    Field(kUntilDate).setDate(QDate(2010, 3, 13));
    EXPECT_EQ(filter.currentText(), "Bob");
    // March 10 to 13 is 4 days, 2 turns each, of which the table shows Bob's 2.
    EXPECT_EQ(rota->Model().rowCount(), 2);
    EXPECT_EQ(rota->SummaryText(), QStringLiteral("Turns in this period: Ann 2, Bob 2 (4 in all)"));
    form->ClickPerson(1);
    form->Click(kDeletePerson);
    // With Bob deleted the filter falls back to Everyone, and Ann takes all 4 days.
    EXPECT_EQ(filter.currentText(), "Everyone");
    EXPECT_EQ(rota->Model().rowCount(), 4);
}

TEST_F(RotaWindowTest, TellsWhyThereIsNoTableWithoutAMessageBox)
{
    // The cases run in order, so the second keeps the first one's From date and may show more
    // reasons than listed; contains allows that.
    const struct {
        const char* situation;
        std::function<void()> make;
        QStringList reasons;
    } cases[] = {
        {"From after Until",
         [this] { Field(kFromDate).setDate(QDate(2010, 5, 1)); },
         {"\u2022  The 'from' date is after the 'until' date."}},
        {"no persons, no tasks",
         [this] { form->ClickRoster(2); },
         {"\u2022  No persons defined.", "\u2022  No tasks defined."}},
    };
    // The empty roster becomes index 2, and roster 0 is chosen so the cases start from Home.
    rosters.Add(Roster(L"Empty"));
    form->ClickRoster(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        c.make();
        for (const QString& reason : c.reasons)
            EXPECT_TRUE(rota->ReasonText().contains(reason)) << rota->ReasonText().toStdString();
        EXPECT_EQ(rota->Model().rowCount(), 0);
        // Both export buttons stay disabled while there is nothing to plan.
        EXPECT_FALSE(Button(*rota, "E&xport PDF...").isEnabled());
        EXPECT_FALSE(Button(*rota, "Export to &Calendar...").isEnabled());
    }
    EXPECT_TRUE(boxes.Shown().isEmpty());
    // Back on Home with From on the first day, the reason clears and all 32 rows return.
    form->ClickRoster(0);
    Field(kFromDate).setDate(QDate(2010, 3, 10));
    EXPECT_TRUE(rota->ReasonText().isEmpty());
    EXPECT_EQ(rota->Model().rowCount(), 32);
}

TEST_F(RotaWindowTest, ExportsThePrintedPagesToThePdfTheUserNames)
{
    SaveFileDialogScript dialogs;
    const QString pdf = TestFile("home.pdf");
    dialogs.AnswerNext(pdf);
    QTest::mouseClick(&Button(*rota, "E&xport PDF..."), Qt::LeftButton);
    ASSERT_EQ(dialogs.Proposed().size(), 1);
    // The proposed name carries the roster and the period, in Documents under the test home.
    EXPECT_EQ(dialogs.Proposed().front(),
              QDir(TestFile("Documents")).filePath(QStringLiteral("Home 2010-03-10 to 2010-04-10.pdf")));
    // The page count must be a single digit from 1 to 9.
    EXPECT_TRUE(Tool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+[1-9]\\n")));
    const QString text = Tool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(text.count("Cleaning roster"), 1);
    // With -layout each table row stays on one line, so the 32 turns match one pattern.
    EXPECT_EQ(text.count(QRegularExpression("day, (Mar|Apr) \\d+ +(Ann|Bob) +Sweep")), 32);

    // Cancelled, nothing is written; unwritable, the user is told.
    QFile::remove(pdf);
    // No answer is queued, so the dialog is cancelled.
    QTest::mouseClick(&Button(*rota, "E&xport PDF..."), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf));
    // A folder that does not exist makes the write fail.
    dialogs.AnswerNext(TestFile("no-such-folder/home.pdf"));
    QTest::mouseClick(&Button(*rota, "E&xport PDF..."), Qt::LeftButton);
    EXPECT_TRUE(boxes.Last().startsWith("The PDF file could not be written:"));

    // A full disk or a quota: the user is told, and the PDF exported before stays whole.
    dialogs.AnswerNext(QStringLiteral("/dev/full"));
    // /dev/full fails every write with no space left.
    QTest::mouseClick(&Button(*rota, "E&xport PDF..."), Qt::LeftButton);
    EXPECT_EQ(boxes.Last(), "The PDF file could not be written:\n/dev/full");
    {
        // A previous export is written in place, to check that a failing export leaves it whole.
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 last week's rota");
    }
    dialogs.AnswerNext(pdf);
    {
        // The limit makes the new export fail while writing, and it is lifted at the closing
        // brace, before the checks.
        const FileSizeLimit nearlyFull(4096);
        QTest::mouseClick(&Button(*rota, "E&xport PDF..."), Qt::LeftButton);
    }
    EXPECT_EQ(boxes.Last(), "The PDF file could not be written:\n" + pdf);
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "%PDF-1.4 last week's rota");
    // Only home.pdf remains: no other file starting with its name is left beside it.
    EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList({"home.pdf*"}), QStringList{"home.pdf"});
}

// With one person chosen, the pages hold what the table shows, under that person's name.
TEST_F(RotaWindowTest, PrintsAndExportsTheTurnsShown)
{
    SaveFileDialogScript dialogs;
    const QString pdf = TestFile("bob.pdf");
    dialogs.AnswerNext(pdf);
    // End picks the filter's last entry, Bob.
    QTest::keyClick(&rota->PersonFilter(), Qt::Key_End);
    QTest::mouseClick(&Button(*rota, "E&xport PDF..."), Qt::LeftButton);
    EXPECT_EQ(QFileInfo(dialogs.Proposed().value(0)).fileName(), "Home (Bob) 2010-03-10 to 2010-04-10.pdf");
    const QString text = Tool("pdftotext", {"-layout", pdf, "-"});
    // The title carries the chosen person's name, and Ann appears nowhere.
    EXPECT_EQ(text.count("Cleaning roster for Bob"), 1);
    EXPECT_EQ(text.count(QRegularExpression("day, (Mar|Apr) \\d+ +Bob +Sweep")), 16);
    EXPECT_FALSE(text.contains("Ann"));

    // Half a year: everyone's turns take more pages than Bob's half of them.
    Field(kUntilDate).setDate(QDate(2010, 9, 10));
    PrintDialogScript printing;
    QTest::mouseClick(&Button(*rota, "Print Pre&view"), Qt::LeftButton);
    QTest::keyClick(&rota->PersonFilter(), Qt::Key_Home);
    QTest::mouseClick(&Button(*rota, "Print Pre&view"), Qt::LeftButton);
    // The first preview is Bob's, made before Home switches the filter to Everyone, so
    // PreviewPages holds Bob's page count and then everyone's.
    ASSERT_EQ(printing.PreviewPages().size(), 2);
    EXPECT_LT(printing.PreviewPages()[0], printing.PreviewPages()[1]);
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(RotaWindowTest, ExportsTheTurnsShownToACalendar)
{
    SaveFileDialogScript dialogs;
    const QString ics = TestFile("bob.ics");
    dialogs.AnswerNext(ics);
    QTest::keyClick(&rota->PersonFilter(), Qt::Key_End);
    QTest::mouseClick(&Button(*rota, "Export to &Calendar..."), Qt::LeftButton);
    EXPECT_EQ(QFileInfo(dialogs.Proposed().value(0)).fileName(), "Home (Bob) 2010-03-10 to 2010-04-10.ics");
    QFile file(ics);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Bob has 16 of the 32 turns, one event each.
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 16);
    EXPECT_EQ(text.count("SUMMARY:Sweep \u2014 Bob"), 16);
    EXPECT_FALSE(text.contains("Ann"));
}

// Bins every 2 weeks on Monday and gutters every 3 months on the 15th, with the rotation counted from
// New Year: February printed alone shows and exports exactly what January to February shows of it.
TEST_F(RotaWindowTest, FebruaryAloneShowsAndExportsWhatJanuaryToFebruaryShowsOfIt)
{
    // The frequencies are set on the roster's own tasks before it is added, and the rotation
    // counts from 2024-01-01 whatever From is.
    Roster yard = MakeRoster(L"Yard", {L"Ann", L"Bob"}, {L"Bins", L"Gutters"});
    Frequency& bins = yard.Tasks()[0]->GetFrequency();
    bins.selected = 1;
    bins.weekly.active_weekdays[Monday] = true;
    bins.weekly.every_n_weeks = 2;
    bins.weekly.start = Date(2024, 1, 10);
    Frequency& gutters = yard.Tasks()[1]->GetFrequency();
    gutters.selected = 2;
    gutters.monthly.on_day_n = 15;
    gutters.monthly.every_nth_month = 3;
    gutters.monthly.start = Date(2024, 2, 1);
    yard.SetRotationFrom(Date(2024, 1, 1));
    rosters.Add(yard);
    form->ClickRoster(2);

    SaveFileDialogScript dialogs;
    // The February rows of the rota, and the February events of its calendar without their time stamps.
    const auto february = [&](const QDate& from, const char* file) {
        // Until is set first so that From never lies after Until in between, which would empty the
        // table.
        Field(kUntilDate).setDate(QDate(2024, 2, 29));
        Field(kFromDate).setDate(from);
        QStringList rows;
        for (int row = 0; row < rota->Model().rowCount(); ++row) {
            if (Row(row).at(0).contains("Feb"))
                rows << Row(row).join(" | ");
        }
        dialogs.AnswerNext(TestFile(file));
        QTest::mouseClick(&Button(*rota, "Export to &Calendar..."), Qt::LeftButton);
        QFile calendar(TestFile(file));
        EXPECT_TRUE(calendar.open(QIODevice::ReadOnly));
        QStringList events;
        // Splitting at BEGIN:VEVENT and dropping the first part leaves one string per event;
        // DTSTAMP is removed because it records the moment of each export.
        for (QString event : QString::fromUtf8(calendar.readAll()).split("BEGIN:VEVENT").mid(1)) {
            event.remove(QRegularExpression("DTSTAMP:[^\r\n]*\r?\n"));
            // Only events starting in February 2024 are kept.
            if (event.contains("DTSTART;VALUE=DATE:202402"))
                events << event;
        }
        return std::make_pair(rows, events);
    };

    const auto [twoMonths, twoMonthsEvents] = february(QDate(2024, 1, 1), "january-february.ics");
    const auto [oneMonth, oneMonthEvents] = february(QDate(2024, 2, 1), "february.ics");
    // Bins fall on the Mondays February 5 and 19, two weeks apart, with Ann and Bob in turn;
    // gutters fall on the 15th.
    EXPECT_EQ(twoMonths,
              (QStringList{"Monday, Feb 5 | Ann | Bins", "Thursday, Feb 15 | Ann | Gutters",
                           "Monday, Feb 19 | Bob | Bins"}));
    EXPECT_EQ(oneMonth, twoMonths);
    ASSERT_EQ(oneMonthEvents.size(), 3);
    EXPECT_EQ(oneMonthEvents, twoMonthsEvents);
    // The UID begins with the event's date, so the same turn keeps the same UID in both exports.
    EXPECT_TRUE(oneMonthEvents.front().contains("UID:20240205-"));
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(RotaWindowTest, RosterListContextMenuAsksForTheRotaOfTheRosterPointedAt)
{
    QSignalSpy asked(&form->View(), &QuillmereView::ShowRotaRequested);
    QListWidget& list = form->RosterList();
    // The centre of the second roster, Flat.
    const QPoint flat = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, flat);
    // Qt asks for the context menu on its own event, after the click.
    QContextMenuEvent event(QContextMenuEvent::Mouse, flat, list.viewport()->mapToGlobal(flat));
    QApplication::sendEvent(list.viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The first of the two actions asks for the rota, and choosing it also makes Flat the current
    // roster.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().front()->text(), "&Show Rota...");
    EXPECT_EQ(menu->actions().back()->text(), "Ro&tation...");
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(rosters.CurrentIndex(), 1);
    EXPECT_EQ(rota->windowTitle(), QStringLiteral("Rota \u2014 Flat"));
}

// The dialogs of the form's context menus change the roster only through OK, and the rota follows.
TEST_F(RotaWindowTest, FormsContextMenusOpenTheRotationAndAwayDialogs)
{
    QSignalSpy changed(&form->View(), &QuillmereView::RostersChanged);
    QListWidget& persons = form->PersonList();
    QMenu& menu = ContextMenuAt(persons, persons.visualItemRect(persons.item(0)).center());
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().front()->text(), "&Away...");
    // The Away dialog marks Ann away on March 10, the first day, and accepts, so Bob stands in for
    // her.
    WhenDialogOpens([](QDialog& dialog) {
        auto& away = dynamic_cast<AwayDlg&>(dialog);
        away.FromField().setDate(QDate(2010, 3, 10));
        away.UntilField().setDate(QDate(2010, 3, 10));
        QTest::mouseClick(&away.AddButton(), Qt::LeftButton);
        away.accept();
    });
    Choose(menu, *menu.actions().front());
    EXPECT_EQ(Row(0).at(1), "Bob (for Ann)");
    EXPECT_EQ(changed.count(), 1);

    // Balanced is clicked but the dialog is rejected, so the assignment stays InTurn and
    // RostersChanged is not emitted again.
    WhenDialogOpens([](QDialog& dialog) {
        ClickIndicator(dynamic_cast<RotationDlg&>(dialog).Balanced());
        dialog.reject();
    });
    form->View().OnRotation();
    EXPECT_EQ(rosters.Current()->GetAssignment(), Assignment::InTurn);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(RotaWindowTest, ContextMenuGivesATurnToAnotherPersonAndUndoesTheSwap)
{
    QSignalSpy changed(&form->View(), &QuillmereView::RostersChanged);
    // Row 0 is Ann's turn, so only Bob is offered, and Undo swap is disabled while no swap exists.
    QMenu& menu = RowMenu(0);
    ASSERT_EQ(menu.actions().size(), 2);
    QMenu* giveTo = menu.actions().at(0)->menu();
    ASSERT_NE(giveTo, nullptr);
    EXPECT_EQ(menu.actions().at(0)->text(), "Give this turn to");
    ASSERT_EQ(giveTo->actions().size(), 1);
    EXPECT_EQ(giveTo->actions().front()->text(), "Bob");
    EXPECT_EQ(menu.actions().at(1)->text(), "Undo swap");
    EXPECT_FALSE(menu.actions().at(1)->isEnabled());
    Choose(menu, *giveTo->actions().front());

    // Row 1 stays Bob's: giving one turn away does not shift the rotation.
    EXPECT_EQ(Row(0), (QStringList{"Wednesday, Mar 10", "Bob (for Ann)", "Sweep"}));
    EXPECT_EQ(Row(1).at(1), "Bob");
    EXPECT_EQ(changed.count(), 1);
    ExpectPlanOfCurrentRoster();

    QMenu& again = RowMenu(0);
    // Row 0 now belongs to Bob, so Ann is offered instead, and the swap can be undone.
    EXPECT_EQ(again.actions().at(0)->menu()->actions().front()->text(), "Ann");
    ASSERT_TRUE(again.actions().at(1)->isEnabled());
    Choose(again, *again.actions().at(1));
    EXPECT_EQ(Row(0).at(1), "Ann");
    EXPECT_TRUE(rosters.Current()->Swaps().empty());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(RotaWindowTest, SummaryAddsTheMinutesOnceATaskHasAnEffort)
{
    // The effort is set on the roster directly, so RostersChanged is emitted by hand; 16 turns ×
    // 15 min = 240 min each.
    rosters.Current()->Tasks().front()->SetEffort(15);
    Q_EMIT form->View().RostersChanged();
    EXPECT_EQ(
        rota->SummaryText(),
        QStringLiteral("Turns in this period: Ann 16 (240 min), Bob 16 (240 min); 32 turns, 480 min in all"));
}

TEST_F(RotaWindowTest, PicturesOfAStandInAndASwap)
{
    Roster& home = *rosters.Current();
    // Turns alternate from Ann on March 10: Ann's March 12 goes to Bob while she is away, and
    // Bob's March 15 is given to Ann.
    home.Persons().front()->SetAway({{Date(2010, 3, 12), Date(2010, 3, 13)}});
    home.Tasks().front()->SetEffort(10);
    home.GiveTurn(L"Sweep", Date(2010, 3, 15), L"Ann");
    Q_EMIT form->View().RostersChanged();
    EXPECT_EQ(Row(2).at(1), "Bob (for Ann)");
    EXPECT_EQ(Row(5).at(1), "Ann (for Bob)");
    rota->resize(620, 520);
    QTest::qWait(0);
    EXPECT_GT(QFileInfo(SavePicture(*rota, "rota-stand-in-and-swap")).size(), 0);
    QMenu& menu = RowMenu(5);
    // The submenu is opened beside the menu so that it appears in the picture.
    menu.actions().at(0)->menu()->popup(menu.geometry().topRight());
    QTest::qWait(0);
    EXPECT_GT(QFileInfo(SavePicture(menu, "rota-row-menu")).size(), 0);
    menu.close();
}

TEST_F(RotaWindowTest, Pictures)
{
    rosters.Add(BuildSampleRoster());
    form->ClickRoster(2);
    rota->resize(620, 520);
    QTest::qWait(0);
    EXPECT_GT(QFileInfo(SavePicture(*rota, "rota-sample")).size(), 0);
    QTest::keyClick(&rota->PersonFilter(), Qt::Key_Down);
    QTest::qWait(0);
    EXPECT_GT(QFileInfo(SavePicture(*rota, "rota-one-person")).size(), 0);
    QTest::keyClick(&rota->PersonFilter(), Qt::Key_Home);
    // Until 2020-03-09 gives about ten years, and the table is scrolled to its end.
    Field(kUntilDate).setDate(QDate(2020, 3, 9));
    rota->findChild<QTableView*>()->scrollToBottom();
    QTest::qWait(0);
    EXPECT_GT(QFileInfo(SavePicture(*rota, "rota-ten-years")).size(), 0);
    // From 2021-01-01 is after Until, so the window shows its reasons instead of a table.
    Field(kFromDate).setDate(QDate(2021, 1, 1));
    QTest::qWait(0);
    EXPECT_GT(QFileInfo(SavePicture(*rota, "rota-cannot-plan")).size(), 0);
}
