/*
 * Drives the program end to end through its main form and dialogs on a fresh data folder. A roster
 * is created and named, then given three persons and four tasks whose rules are set on the
 * frequency editor's controls. It is shown as a rota for March and April 2010 and saved by File,
 * Exit. The fixture helpers find controls by id, click and type into them, and read list rows as
 * text. ExpectedFlat builds the same roster in code: the rota is checked against a schedule
 * generated from it, and after a second start the saved tasks are compared with it as XML.
 */
#include "EditorTestSupport.h"
#include "FrameFixture.h"
#include "MainFormSupport.h"
#include "UiTestSupport.h"

#include "ui/widgets/CCheckedEdit.h"
#include "ui/resources/ControlIds.h"
#include "ui/form/QuillmereView.h"
#include "ui/rota/RotaModel.h"
#include "ui/rota/RotaWindow.h"
#include "ui/widgets/WordEllipsisLabel.h"

#include "recurrence/Vocabulary.h"
#include "roster/Schedule.h"
#include "storage/XmlDocument.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
using namespace MainFormId;

// A new user's first minutes, from a fresh data folder to the file on disk, on the program as it
// starts: every step is a click or a key on the real window and its dialogs.
class FirstFiveMinutes : public FrameFixture {
protected:
    QuillmereView& View() { return frame->View(); }
    template <class Control>
    Control& Get(int id)
    {
        return Find<Control>(View(), id);
    }
    void Click(int id) { QTest::mouseClick(&Get<QWidget>(id), Qt::LeftButton); }

    // The task as the roster file holds it.
    std::string TaskXml(const Task& task) const
    {
        // Each call writes over the same file, so two tasks are compared one call at a time by the
        // whole of their saved form.
        const std::filesystem::path file = dataHome / "task.xml";
        XmlDocument document;
        document.New(L"tasks", L"UTF-8", L"", L"");
        task.ToXml(document.Root());
        document.Save(file.wstring());
        return Read(file);
    }

    QStringList Rows(int listId)
    {
        QStringList rows;
        // The task list is a tree whose first column holds the name and whose second holds the
        // rule's description, joined into the form AddTask checks; the person and roster lists are
        // plain lists of names.
        if (listId == kTaskList) {
            auto& list = Get<QTreeWidget>(kTaskList);
            for (int row = 0; row < list.topLevelItemCount(); ++row)
                rows << list.topLevelItem(row)->text(0) + " | " + list.topLevelItem(row)->text(1);
        } else {
            auto& list = Get<QListWidget>(listId);
            for (int row = 0; row < list.count(); ++row)
                rows << list.item(row)->text();
        }
        return rows;
    }

    // Types a date into a date field as the user does, over what it showed.
    static void TypeDate(QDateEdit& field, const QDate& date)
    {
        // Focus and select-all make the typed text replace the date already shown. The text
        // follows the field's own display format, so it parses whatever the locale.
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, date.toString(field.displayFormat()));
        // Tab leaves the field so the value is committed as when the user moves on; the check then
        // confirms the field took the date.
        QTest::keyClick(&field, Qt::Key_Tab);
        EXPECT_EQ(field.date(), date);
    }

    // Adds a task through the task dialog: its name, then the rule set on the editor's own controls,
    // which must read `description` before OK is pressed.
    void AddTask(const QString& name, const char* kind, const std::function<void(QDialog&)>& setRule,
                 const QString& description)
    {
        // Registered before the click that opens the dialog. It fills the name, picks the kind and
        // then that kind's rule, checks the description and presses OK.
        WhenDialogOpens([=](QDialog& dialog) {
            auto& field = Find<QLineEdit>(dialog, AddTaskDlgId::kName);
            QTest::keyClicks(&field, name);
            ChooseItem(Find<QComboBox>(dialog, FrequencyCtrlId::kKind), QString::fromLatin1(kind));
            setRule(dialog);
            EXPECT_EQ(Find<WordEllipsisLabel>(dialog, FrequencyCtrlId::kDescription).text(), description);
            QTest::mouseClick(&Find<QWidget>(dialog, CommonId::kOk), Qt::LeftButton);
            // A dialog still showing after OK means the entry was refused; the name in the failure
            // tells which task.
            EXPECT_FALSE(dialog.isVisible()) << name.toStdString();
        });
        Click(kAddTask);
        EXPECT_EQ(Rows(kTaskList).back(), name + " | " + description);
    }
};

// The rules as the user sets them below, made in code: the plan the rota must show.
Roster ExpectedFlat()
{
    Roster flat(L"Our flat");
    for (const wchar_t* name : {L"Zo\u00eb", L"Ben", L"Ana Mar\u00eda"})
        flat.AddPerson(std::make_unique<Person>(name));
    auto bins = std::make_unique<Task>(L"Bins");
    // Bins keeps the default daily kind: every 2 days from 11 March 2010. Over 1 March to 30 April
    // that is 11 to 31 March (11 dates) and 2 to 30 April (15 dates), the 26 the rota check
    // expects.
    bins->GetFrequency().daily.every_n_days = 2;
    bins->GetFrequency().daily.first_day = Date(2010, 3, 11);
    auto hoover = std::make_unique<Task>(L"Hoover");
    // Selected values 1, 2 and 3 are what the dialog saves for the weekly, monthly and yearly
    // kinds, as the XML comparison at the end requires.
    hoover->GetFrequency().selected = 1;
    // Only Thursday is set. The Monday the dialog shows checked must already be on in a new task's
    // weekly rule for the saved XML to match.
    hoover->GetFrequency().weekly.active_weekdays[Thursday] = true;
    hoover->GetFrequency().weekly.every_n_weeks = 2;
    auto windows = std::make_unique<Task>(L"Windows");
    windows->GetFrequency().selected = 2;
    // The last Friday of each month falls on 26 March and 30 April 2010 in the period, the dates
    // the rota check expects.
    windows->GetFrequency().monthly.time_mode = SpecificWeekday;
    windows->GetFrequency().monthly.week_repeat = LastWeek;
    windows->GetFrequency().monthly.day_of_week = Friday;
    auto garden = std::make_unique<Task>(L"Garden");
    garden->GetFrequency().selected = 3;
    garden->GetFrequency().yearly.timing_mode = SpecificWeekday;
    garden->GetFrequency().yearly.week_repeater = FirstWeek;
    garden->GetFrequency().yearly.weekday = Saturday;
    // Month 3 is what choosing April saves, so the yearly month counts from 0 here. The first
    // Saturday of April 2010 is the 3rd, the only Garden date in the period.
    garden->GetFrequency().yearly.month = 3;
    for (auto* task : {&bins, &hoover, &windows, &garden})
        flat.AddTask(std::move(*task));
    return flat;
}

TEST_F(FirstFiveMinutes, FromAFreshFolderToTheFileOnDisk)
{
    Open();
    auto& rosterList = Get<QListWidget>(kRosterList);

    // 1. A new roster, named: it is the one shown, and what follows goes into it.
    Click(kNewRoster);
    // Adding a roster puts focus in an in-place name editor. Its text is selected so the typed
    // name replaces the default one, and Return commits it.
    QLineEdit* nameEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(nameEditor, nullptr);
    nameEditor->selectAll();
    QTest::keyClicks(nameEditor, "Our flat");
    QTest::keyClick(nameEditor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(kRosterList), QStringList({"Kitchen tasks (sample)", "Our flat"}));
    EXPECT_TRUE(rosterList.item(1)->isSelected());
    EXPECT_EQ(rosters->CurrentIndex(), 1);
    EXPECT_TRUE(Rows(kPersonList).isEmpty());
    EXPECT_TRUE(Rows(kTaskList).isEmpty());

    // Ctrl+N does the same; this one is cancelled and deleted again.
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(rosterList.item(2)->isSelected());
    EXPECT_EQ(rosters->CurrentIndex(), 2);
    // The confirmation Delete asks is answered yes in advance; it is the first message the check
    // after step 3 expects.
    messages.AnswerNext(true);
    Click(kDeleteRoster);
    ASSERT_EQ(rosters->Count(), 2);
    // After a delete no roster is current, so the new roster is clicked to make it current for the
    // steps that follow.
    QTest::mouseClick(rosterList.viewport(), Qt::LeftButton, {},
                      rosterList.visualItemRect(rosterList.item(1)).center());
    ASSERT_EQ(rosters->CurrentIndex(), 1);

    // 2. Three persons; a name the roster has is refused and stays in the dialog to be corrected.
    for (const QString& name : {QStringLiteral("Zo\u00eb"), QStringLiteral("Ben")}) {
        WhenDialogOpens(TypeNameAndOk(name));
        Click(kAddPerson);
    }
    // The third dialog first repeats an existing name: OK must keep it open, report the duplicate,
    // and leave the name in a focused field. The same dialog then takes the right name and closes.
    WhenDialogOpens([this](QDialog& dialog) {
        TypeNameAndOk(QStringLiteral("Ben"))(dialog);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages.Last(), "Person with this name already exists.");
        auto& field = Find<QLineEdit>(dialog, AddPersonDlgId::kName);
        EXPECT_EQ(field.text(), "Ben");
        EXPECT_TRUE(field.hasFocus());
        TypeNameAndOk(QStringLiteral("Ana Mar\u00eda"))(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    Click(kAddPerson);
    EXPECT_EQ(Rows(kPersonList), QStringList({"Zo\u00eb", "Ben", "Ana Mar\u00eda"}));

    // 3. Four tasks, each rule set on the editor's own controls.
    AddTask(
        "Bins", "Daily",
        [](QDialog& dialog) {
            ChooseItem(Find<QComboBox>(dialog, DailyDetailsId::kInterval), "2");
            TypeDate(Find<QDateEdit>(dialog, DailyDetailsId::kStartDay), QDate(2010, 3, 11));
        },
        "Every 2 days");
    AddTask(
        "Hoover", "Weekly",
        [](QDialog& dialog) {
            // Monday is already checked when the weekly page opens, which is why the description
            // names it though only Thursday is clicked.
            EXPECT_TRUE(Find<QCheckBox>(dialog, WeeklyDetailsId::kMonday).isChecked());
            ClickIndicator(Find<QCheckBox>(dialog, WeeklyDetailsId::kThursday));
            auto& interval = Find<CCheckedEdit>(dialog, WeeklyDetailsId::kInterval);
            interval.setFocus();
            interval.selectAll();
            QTest::keyClicks(&interval, "2");
        },
        "Every 2 weeks on Monday and Thursday");
    AddTask(
        "Windows", "Monthly",
        [](QDialog& dialog) {
            ClickIndicator(Find<QRadioButton>(dialog, MonthlyDetailsId::kOnThe));
            ChooseItem(Find<QComboBox>(dialog, MonthlyDetailsId::kOrdinal), "last");
            ChooseItem(Find<QComboBox>(dialog, MonthlyDetailsId::kWeekday), "Friday");
        },
        "Every month on the last Friday");
    AddTask(
        "Garden", "Yearly",
        [](QDialog& dialog) {
            ClickIndicator(Find<QRadioButton>(dialog, YearlyDetailsId::kOnThe));
            ChooseItem(Find<QComboBox>(dialog, YearlyDetailsId::kOrdinal), "first");
            ChooseItem(Find<QComboBox>(dialog, YearlyDetailsId::kWeekday), "Saturday");
            ChooseItem(Find<QComboBox>(dialog, YearlyDetailsId::kWeekdayMonth), "April");
        },
        "Yearly on the first Saturday of April");
    EXPECT_EQ(messages.Shown(),
              QStringList(
                  {"Are you sure you want to delete this roster?", "Person with this name already exists."}));

    // 4. The period, then the rota: its rows are the plan of those rules.
    TypeDate(Get<QDateEdit>(kFromDate), QDate(2010, 3, 1));
    TypeDate(Get<QDateEdit>(kUntilDate), QDate(2010, 4, 30));
    // The offscreen screen gives the window back its focus after a dialog only when asked.
    ASSERT_TRUE(ShowActive(*frame));
    QTest::keyClick(frame, Qt::Key_R, Qt::ControlModifier);
    const auto* rota = frame->findChild<RotaWindow*>();
    ASSERT_TRUE(rota && rota->isVisible());
    Schedule expected;
    // Generating from the roster built in code means the comparison checks, entry by entry and in
    // order, that the entered persons and rules equal ExpectedFlat's.
    expected.Generate(ExpectedFlat(), Date(2010, 3, 1), Date(2010, 4, 30));
    const Schedule::EntryList& shown = rota->Model().Entries();
    ASSERT_EQ(shown.size(), expected.Entries().size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].date, expected.Entries()[i].date) << i;
        EXPECT_EQ(shown[i].person, expected.Entries()[i].person) << i;
        EXPECT_EQ(shown[i].task, expected.Entries()[i].task) << i;
    }
    const auto datesOf = [&](const wchar_t* task) {
        std::vector<Date> dates;
        for (const ScheduleEntry& entry : shown)
            if (entry.task == task)
                dates.push_back(entry.date);
        return dates;
    };
    EXPECT_EQ(datesOf(L"Windows"), (std::vector<Date>{Date(2010, 3, 26), Date(2010, 4, 30)}));
    EXPECT_EQ(datesOf(L"Garden"), (std::vector<Date>{Date(2010, 4, 3)}));
    EXPECT_EQ(datesOf(L"Bins").front(), Date(2010, 3, 11));
    EXPECT_EQ(datesOf(L"Bins").size(), 26u);

    // 5. File, Exit, with the menu's own keys; the next start has everything, the rules as entered.
    ASSERT_TRUE(ShowActive(*frame));
    // Alt+F opens the File menu as the active popup, and X is Exit's mnemonic, so the run ends
    // through the menu's own path.
    QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier);
    auto* fileMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(fileMenu, nullptr);
    QTest::keyClick(fileMenu, Qt::Key_X);
    EXPECT_FALSE(frame->isVisible());

    // A new run reads a new collection from the folder. The sample roster stays at index 0, so the
    // entered one is at 1.
    Open();
    ASSERT_EQ(rosters->Count(), 2);
    const Roster& flat = rosters->At(1);
    const Roster entered = ExpectedFlat();
    EXPECT_EQ(flat.GetName(), L"Our flat");
    ASSERT_EQ(flat.PersonCount(), entered.PersonCount());
    for (std::size_t i = 0; i < flat.PersonCount(); ++i)
        EXPECT_EQ(flat.Persons()[i]->GetName(), entered.Persons()[i]->GetName());
    ASSERT_EQ(flat.TaskCount(), entered.TaskCount());
    // TaskXml compares every saved field of each rule, not only the name and the description.
    for (std::size_t i = 0; i < flat.TaskCount(); ++i)
        EXPECT_EQ(TaskXml(*flat.Tasks()[i]), TaskXml(*entered.Tasks()[i])) << i;
}
} // namespace
