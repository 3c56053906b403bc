/*
 * Tests the main form's commands through clicks and keys on a MainFormWindow. They cover the
 * roster list with its inline name editor, the person and task dialogs, print validation, the
 * period dates, the layout on resize and the RostersChanged signal. The fixture owns the
 * collection, a MessageBoxScript that records and answers message boxes, and an optional form.
 * Tests fill rosters and then call Open, since the form reads the collection as it is built. Modal
 * dialogs are answered by actions queued with WhenDialogOpens before the click that opens them.
 */
#include "EditorTestSupport.h"
#include "MainFormSupport.h"

#include "ui/resources/ControlIds.h"
#include "ui/widgets/MessageBox.h"

#include "print/PrintJob.h"

#include "recurrence/Today.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace MainFormId;

namespace {
// Every control that the roster selection enables, apart from Edit and Delete of persons and
// tasks, which follow the selection in their own lists.
constexpr int kRosterControls[] = {kDeleteRoster, kRenameRoster, kAddPerson, kAddTask,  kPersonList,
                                   kTaskList,     kPrint,        kFromDate,  kUntilDate};
// Each of these buttons stays disabled until a row of its own list is selected.
constexpr int kSelectionButtons[] = {kEditPerson, kDeletePerson, kEditTask, kDeleteTask};

class MainForm : public testing::Test {
protected:
    MainFormWindow& Open()
    {
        // emplace destroys any form already open and then builds a new one on the same collection.
        form.emplace(rosters);
        return *form;
    }

    // The name editor the roster list shows while a label is being edited, or null. Closed editors
    // linger hidden until the event loop deletes them.
    QLineEdit* LabelEditor()
    {
        // Only the roster list's viewport is searched, and only a visible editor counts.
        for (auto* editor : form->RosterList().viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    void EditLabel(const QString& text, Qt::Key end = Qt::Key_Return)
    {
        QLineEdit* editor = LabelEditor();
        ASSERT_NE(editor, nullptr);
        // Select all and Backspace empty the field first, so an empty typed text really leaves it
        // empty. The end key then commits with Return or cancels with Escape.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, end);
        // The list ends the edit once the key has been handled.
        QCoreApplication::processEvents();
    }

    // Reads the name from the model, so tests can compare it with what the list shows.
    std::wstring RosterName(int index) { return rosters.At(index).GetName(); }

    RosterCollection rosters;
    MessageBoxScript messages;
    std::optional<MainFormWindow> form;
};

// Builds the text of the validation message box, with one error per line between the fixed opening
// and closing sentences.
QString ValidationText(const QStringList& errors)
{
    return QStringLiteral("The following errors were detected:\n\n") + errors.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nPlease correct and try again.");
}
} // namespace

TEST_F(MainForm, WithoutRostersOnlyNewAndTheListCanBeUsed)
{
    // With an empty collection, only New roster and the roster list itself are enabled.
    MainFormWindow& f = Open();
    EXPECT_EQ(f.RosterList().count(), 0);
    EXPECT_TRUE(f.Enabled(kNewRoster));
    EXPECT_TRUE(f.Enabled(kRosterList));
    for (const int id : kRosterControls)
        EXPECT_FALSE(f.Enabled(id)) << id;
    for (const int id : kSelectionButtons)
        EXPECT_FALSE(f.Enabled(id)) << id;
}

TEST_F(MainForm, StartsShowingTheFirstRosterReadyToEdit)
{
    rosters.Add(MakeRoster(L"Kitchen", {L"John", L"Linda"}, {L"Clean sink"}));
    rosters.Add(MakeRoster(L"Garden", {L"Sam"}));
    MainFormWindow& f = Open();
    EXPECT_EQ(f.RosterNames(), QStringList({"Kitchen", "Garden"}));
    // The first roster is selected and made current, which fills the other lists. No person or
    // task row is selected yet, so the selection buttons stay off.
    EXPECT_TRUE(f.RosterList().item(0)->isSelected());
    EXPECT_EQ(rosters.CurrentIndex(), 0);
    EXPECT_EQ(f.PersonNames(), QStringList({"John", "Linda"}));
    EXPECT_EQ(f.TaskRows(), QStringList({"Clean sink | Every day"}));
    for (const int id : kRosterControls)
        EXPECT_TRUE(f.Enabled(id)) << id;
    for (const int id : kSelectionButtons)
        EXPECT_FALSE(f.Enabled(id)) << id;

    // Clicking the second roster makes it current and refills both lists.
    f.ClickRoster(1);
    EXPECT_EQ(rosters.CurrentIndex(), 1);
    EXPECT_EQ(f.PersonNames(), QStringList({"Sam"}));
    EXPECT_TRUE(f.TaskRows().isEmpty());
}

TEST_F(MainForm, RostersLoadedLaterAreShownAsTheyArrive)
{
    MainFormWindow& f = Open();
    rosters.Add(MakeRoster(L"Kitchen", {L"John"}));
    // RostersLoaded after Open makes the form show and select the added roster at once.
    rosters.RostersLoaded();
    EXPECT_EQ(f.RosterNames(), QStringList({"Kitchen"}));
    EXPECT_EQ(f.PersonNames(), QStringList({"John"}));
    EXPECT_TRUE(f.Enabled(kAddPerson));
}

// The main window makes the form while the roster file is still being read: the rosters that
// arrive before the initial update are left to it, which shows them all, the first one selected.
TEST_F(MainForm, RostersThatArriveBeforeTheInitialUpdateAreShownByIt)
{
    // This view never gets OnInitialUpdate until later, so rosters loaded now must not fill its
    // list yet.
    QuillmereView view(rosters);
    rosters.Add(MakeRoster(L"Kitchen", {L"John"}));
    rosters.Add(MakeRoster(L"Garden", {L"Sam"}));
    rosters.RostersLoaded();
    auto& list = Find<QListWidget>(view, kRosterList);
    EXPECT_EQ(list.count(), 0);
    view.OnInitialUpdate();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Garden"));
    EXPECT_TRUE(list.item(0)->isSelected());
    EXPECT_EQ(rosters.CurrentIndex(), 0);
    auto& persons = Find<QListWidget>(view, kPersonList);
    ASSERT_EQ(persons.count(), 1);
    EXPECT_EQ(persons.item(0)->text(), QStringLiteral("John"));
}

// What the user adds after New roster goes into the new roster, whether its name was typed or the
// edit cancelled.
TEST_F(MainForm, NewRosterTwiceShowsEachNewRosterWithItsNameOpen)
{
    rosters.Add(MakeRoster(L"Kitchen", {L"John"}));
    MainFormWindow& f = Open();
    // New roster runs twice. The first name editor is committed with "Attic" and the second is
    // cancelled with Escape, which keeps the default name.
    for (const int count : {2, 3}) {
        f.Click(kNewRoster);
        ASSERT_EQ(rosters.Count(), count);
        EXPECT_EQ(RosterName(count - 1), L"New roster");
        EXPECT_EQ(f.RosterNames().back(), "New roster");
        ASSERT_NE(LabelEditor(), nullptr);
        const QRect lastItem = f.RosterList().visualItemRect(f.RosterList().item(count - 1));
        // The editor must sit on the new last row and not on another one.
        EXPECT_TRUE(LabelEditor()->geometry().intersects(lastItem));
        if (count == 2)
            EditLabel(QStringLiteral("Attic"));
        else
            QTest::keyClick(LabelEditor(), Qt::Key_Escape);
        EXPECT_TRUE(f.RosterList().item(count - 1)->isSelected());
        EXPECT_EQ(rosters.CurrentIndex(), count - 1);
        EXPECT_TRUE(f.PersonNames().isEmpty());
        EXPECT_TRUE(f.Enabled(kAddPerson));
    }
    // Queued before the click; the answer adds Zoe to the roster made current last, index 2.
    WhenDialogOpens(TypeNameAndOk(QStringLiteral("Zoe")));
    f.Click(kAddPerson);
    EXPECT_EQ(rosters.At(2).PersonCount(), 1);
    EXPECT_EQ(rosters.At(0).PersonCount(), 1) << "the first roster keeps its one person";
    EXPECT_EQ(f.RosterNames(), QStringList({"Kitchen", "Attic", "New roster"}));
    // No message box came up during any of it.
    EXPECT_TRUE(messages.Shown().isEmpty());
}

TEST_F(MainForm, ALabelEditKeepsAnyTextButAnEmptyOne)
{
    struct Case {
        const char* typed;
        Qt::Key end;
        const wchar_t* stored;
    };
    // An empty text keeps the old name, blanks are kept as typed, and Escape drops whatever was
    // typed.
    const Case cases[] = {
        {"Bathroom", Qt::Key_Return, L"Bathroom"},
        {"", Qt::Key_Return, L"Kitchen"},
        {"  ", Qt::Key_Return, L"  "},
        {"Cellar", Qt::Key_Escape, L"Kitchen"},
    };
    rosters.Add(MakeRoster(L"Kitchen"));
    for (const Case& c : cases) {
        // Each case starts from the same name on a freshly opened form.
        rosters.At(0).SetName(L"Kitchen");
        MainFormWindow& f = Open();
        f.Click(kRenameRoster);
        EditLabel(QString::fromLatin1(c.typed), c.end);
        EXPECT_EQ(RosterName(0), c.stored) << c.typed;
        EXPECT_EQ(f.RosterList().item(0)->text(), QString::fromWCharArray(c.stored)) << c.typed;
        // The tooltip follows the stored name as well as the item text.
        EXPECT_EQ(f.RosterList().item(0)->toolTip(), QString::fromWCharArray(c.stored)) << c.typed;
    }
}

TEST_F(MainForm, F2RenamesTheSelectedRosterOnlyFromTheRosterList)
{
    rosters.Add(MakeRoster(L"Kitchen", {L"John"}));
    rosters.Add(MakeRoster(L"Garden"));
    MainFormWindow& f = Open();
    f.ClickPerson(0);
    // F2 in the person list opens no editor, neither there nor in the roster list.
    QTest::keyClick(&f.PersonList(), Qt::Key_F2);
    EXPECT_EQ(LabelEditor(), nullptr);
    EXPECT_EQ(f.PersonList().viewport()->findChild<QLineEdit*>(), nullptr);

    f.ClickRoster(1);
    QTest::keyClick(&f.RosterList(), Qt::Key_F2);
    EditLabel(QStringLiteral("Shed"));
    EXPECT_EQ(RosterName(1), L"Shed");
    EXPECT_EQ(RosterName(0), L"Kitchen");
}

TEST_F(MainForm, DeletingTheMiddleRosterKeepsItemsAndRostersInStepWithNoneSelected)
{
    for (const wchar_t* name : {L"Kitchen", L"Garden", L"Cellar"})
        rosters.Add(MakeRoster(name, {L"John"}, {L"Dust"}));
    MainFormWindow& f = Open();
    f.ClickRoster(1);

    // Answering No keeps all three rosters and the current one.
    messages.AnswerNext(false);
    f.Click(kDeleteRoster);
    EXPECT_EQ(rosters.Count(), 3);
    EXPECT_EQ(rosters.CurrentIndex(), 1);

    messages.AnswerNext(true);
    f.Click(kDeleteRoster);
    // The question came up once for each of the two clicks.
    EXPECT_EQ(messages.Shown(),
              QStringList(2, QStringLiteral("Are you sure you want to delete this roster?")));
    ASSERT_EQ(rosters.Count(), 2);
    EXPECT_EQ(f.RosterNames(), QStringList({"Kitchen", "Cellar"}));
    EXPECT_EQ(RosterName(1), L"Cellar");
    // After the deletion no roster is current (index -1), so every roster control turns off until
    // a roster is clicked.
    EXPECT_EQ(rosters.CurrentIndex(), -1);
    EXPECT_TRUE(f.RosterList().selectedItems().isEmpty());
    EXPECT_TRUE(f.PersonNames().isEmpty());
    EXPECT_TRUE(f.TaskRows().isEmpty());
    for (const int id : kRosterControls)
        EXPECT_FALSE(f.Enabled(id)) << id;

    // Row 1 is now Cellar, and the click makes it current.
    f.ClickRoster(1);
    EXPECT_EQ(rosters.CurrentIndex(), 1);
    EXPECT_TRUE(f.Enabled(kAddPerson));
}

TEST_F(MainForm, AddingAPersonRefusesOnlyTheSameNameExactly)
{
    rosters.Add(MakeRoster(L"Kitchen", {L"Anna"}));
    MainFormWindow& f = Open();
    struct Case {
        const char* name;
        QStringList shown;
        QStringList rows;
    };
    // Only an exact match is refused; a name differing in case, or a single blank, is taken as
    // new.
    const Case cases[] = {
        {"Anna", {"Person with this name already exists."}, {"Anna"}},
        {"anna", {}, {"Anna", "anna"}},
        {" ", {}, {"Anna", "anna", " "}},
    };
    for (const Case& c : cases) {
        // A script of the case's own, so Shown lists only this case's messages.
        MessageBoxScript answers;
        bool stayedOpen = false;
        WhenDialogOpens([&](QDialog& dialog) {
            TypeNameAndOk(QString::fromLatin1(c.name))(dialog);
            // Read inside the action while the dialog is still open, since WhenDialogOpens rejects
            // it once the action returns.
            stayedOpen
                = dialog.isVisible() && Find<QLineEdit>(dialog, AddPersonDlgId::kName).text() == c.name;
        });
        f.Click(kAddPerson);
        EXPECT_EQ(stayedOpen, !c.shown.isEmpty()) << c.name;
        EXPECT_EQ(answers.Shown(), c.shown) << c.name;
        EXPECT_EQ(f.PersonNames(), c.rows) << c.name;
        // The roster's count is cast to qsizetype to compare it with the row count.
        EXPECT_EQ(static_cast<qsizetype>(rosters.At(0).PersonCount()), c.rows.size()) << c.name;
    }
    // A name of one blank is a row like any other: it can be selected and edited.
    f.ClickPerson(2);
    EXPECT_TRUE(f.Enabled(kEditPerson));
}

TEST_F(MainForm, EditingAPersonTakesAnotherPersonsNameWithoutAWord)
{
    rosters.Add(MakeRoster(L"Kitchen", {L"John", L"Linda"}));
    MainFormWindow& f = Open();
    f.ClickPerson(1);
    WhenDialogOpens([](QDialog& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, AddPersonDlgId::kName).text(), "Linda");
        TypeNameAndOk(QStringLiteral("John"))(dialog);
    });
    // A double click on the row opens the edit dialog on the selected person.
    QTest::mouseDClick(f.PersonList().viewport(), Qt::LeftButton, {},
                       f.PersonList().visualItemRect(f.PersonList().item(1)).center());
    EXPECT_TRUE(messages.Shown().isEmpty());
    // Unlike adding, editing accepts another person's name without a message.
    EXPECT_EQ(f.PersonNames(), QStringList({"John", "John"}));
    EXPECT_EQ(rosters.At(0).Persons()[1]->GetName(), L"John");
    EXPECT_TRUE(f.PersonList().item(1)->isSelected());
}

// Both persons of the name leave the roster, and the list shows what the roster holds.
TEST_F(MainForm, DeletingAPersonTakesEveryRowOfThatNameWithoutAQuestion)
{
    rosters.Add(MakeRoster(L"Kitchen", {L"John", L"Linda", L"John"}));
    MainFormWindow& f = Open();
    // The selected row is the second John, and both Johns go.
    f.ClickPerson(2);
    ASSERT_TRUE(f.Enabled(kDeletePerson));
    f.Click(kDeletePerson);
    EXPECT_TRUE(messages.Shown().isEmpty());
    EXPECT_EQ(f.PersonNames(), QStringList({"Linda"}));
    ASSERT_EQ(rosters.At(0).PersonCount(), 1u);
    EXPECT_TRUE(f.PersonList().selectedItems().isEmpty());
    EXPECT_FALSE(f.Enabled(kEditPerson));
    EXPECT_FALSE(f.Enabled(kDeletePerson));
}

TEST_F(MainForm, DeletingATaskTakesTheFirstSelectedNameWithoutAQuestion)
{
    rosters.Add(MakeRoster(L"Kitchen", {}, {L"Dust", L"Mop", L"Dust", L"Hoover"}));
    MainFormWindow& f = Open();
    f.ClickTask(3);
    // Hoover and then the second Dust are selected. Only the name Dust goes, in both its rows, and
    // Hoover stays.
    f.ClickTask(2, Qt::ControlModifier);
    ASSERT_EQ(f.TaskList().selectedItems().size(), 2);
    f.Click(kDeleteTask);
    EXPECT_TRUE(messages.Shown().isEmpty());
    EXPECT_EQ(f.TaskRows(), QStringList({"Mop | Every day", "Hoover | Every day"}));
    EXPECT_FALSE(f.Enabled(kEditTask));
    EXPECT_FALSE(f.Enabled(kDeleteTask));
}

// The refused name and the rule built for it stay in the dialog, so that only the name needs
// changing; the task already there keeps its rule.
TEST_F(MainForm, AddingATaskOfAnExistingNameKeepsTheDialogAndItsRuleOpen)
{
    rosters.Add(MakeRoster(L"Kitchen", {}, {L"Dust"}));
    MainFormWindow& f = Open();
    // Both tries run inside the one dialog: first the refused name, then a new one.
    WhenDialogOpens([this](QDialog& dialog) {
        ChooseItem(Find<QComboBox>(dialog, FrequencyCtrlId::kKind), QStringLiteral("Weekly"));
        TypeNameAndOk(QStringLiteral("Dust"))(dialog);
        ASSERT_TRUE(dialog.isVisible());
        // Shown is read while the dialog is still open after the refusal.
        EXPECT_EQ(messages.Shown(), QStringList({"Task with this name already exists."}));
        EXPECT_EQ(Find<QLineEdit>(dialog, AddTaskDlgId::kName).text(), "Dust");
        EXPECT_EQ(Find<QComboBox>(dialog, FrequencyCtrlId::kKind).currentText(), "Weekly");
        TypeNameAndOk(QStringLiteral("Dust upstairs"))(dialog);
    });
    f.Click(kAddTask);
    EXPECT_EQ(f.TaskRows(), QStringList({"Dust | Every day", "Dust upstairs | Weekly on Monday"}));
    ASSERT_EQ(rosters.At(0).TaskCount(), 2u);
    // The existing Dust keeps its daily rule, selected 0.
    EXPECT_EQ(rosters.At(0).Tasks()[0]->GetFrequency().selected, 0);

    WhenDialogOpens([](QDialog& dialog) {
        ChooseItem(Find<QComboBox>(dialog, FrequencyCtrlId::kKind), QStringLiteral("Weekly"));
        TypeNameAndOk(QStringLiteral("Water the plants on the windowsill of the kitchen"))(dialog);
    });
    f.Click(kAddTask);
    EXPECT_EQ(f.TaskRows(),
              QStringList({"Dust | Every day", "Dust upstairs | Weekly on Monday",
                           "Water the plants on the windowsill of the kitchen | Weekly on Monday"}));
    const QTreeWidget& list = f.TaskList();
    // Each column is at least as wide as its header and wider than every row text in it, so the
    // long name shows whole.
    for (const int column : {0, 1}) {
        EXPECT_GE(list.columnWidth(column), list.header()->sectionSizeHint(column)) << column;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QString text = list.topLevelItem(row)->text(column);
            EXPECT_GT(list.columnWidth(column), list.fontMetrics().horizontalAdvance(text))
                << text.toStdString();
        }
    }
    // The task list draws no root decoration: its rows form a flat list.
    EXPECT_FALSE(list.rootIsDecorated());
}

// The editor works on the task's rule while the dialog is open; Cancel puts it back, so the row
// and the printed rota keep the rule the user left untouched.
TEST_F(MainForm, EditingATaskKeepsTheRuleOnlyOnOk)
{
    rosters.Add(MakeRoster(L"Kitchen", {}, {L"Dust"}));
    MainFormWindow& f = Open();
    // A reference into the model, read after each run to see whether the rule was kept.
    const Frequency& rule = rosters.At(0).Tasks()[0]->GetFrequency();
    struct Case {
        bool ok;
        const char* row;
        int selected;
    };
    for (const Case& c : {Case{false, "Dust | Every day", 0}, Case{true, "Dusting | Weekly on Monday", 1}}) {
        f.ClickTask(0);
        // c is captured by reference; the action runs during the Click below, while c still
        // exists.
        WhenDialogOpens([&c](QDialog& dialog) {
            ChooseItem(Find<QComboBox>(dialog, FrequencyCtrlId::kKind), QStringLiteral("Weekly"));
            if (c.ok)
                TypeNameAndOk(QStringLiteral("Dusting"))(dialog);
            else
                QTest::mouseClick(&Find<QWidget>(dialog, CommonId::kCancel), Qt::LeftButton);
        });
        f.Click(kEditTask);
        EXPECT_EQ(f.TaskRows(), QStringList({c.row})) << c.ok;
        EXPECT_EQ(rule.selected, c.selected) << c.ok;
    }
}

TEST_F(MainForm, ValidationListsWhatIsMissingInItsOwnLines)
{
    struct Case {
        std::initializer_list<const wchar_t*> persons;
        std::initializer_list<const wchar_t*> tasks;
        int fromAfterUntil;
        QStringList errors;
    };
    // Only the date error line carries the indent and bullet.
    const QString date = QStringLiteral("  \u2022  The 'from' date is after the 'until' date.");
    const Case cases[] = {
        {{L"John"}, {L"Dust"}, 0, {}},
        {{L"John"}, {L"Dust"}, 1, {date}},
        {{L"John", L"Linda"}, {}, 0, {"No tasks defined."}},
        {{}, {L"Dust"}, -3, {"No persons defined."}},
        {{}, {}, 1, {"No persons defined.", "No tasks defined.", date}},
    };
    for (const Case& c : cases) {
        RosterCollection own;
        own.Add(MakeRoster(L"Kitchen", c.persons, c.tasks));
        MainFormWindow f(own);
        auto& until = Find<QDateEdit>(f.View(), kUntilDate);
        // from is placed relative to until: 1 puts it a day after until, while 0 and -3 keep it
        // from being after.
        Find<QDateEdit>(f.View(), kFromDate).setDate(until.date().addDays(c.fromAfterUntil));
        MessageBoxScript answers;
        // ValidateForPrinting returns true only with no errors; otherwise it shows one box that
        // lists every error.
        EXPECT_EQ(f.View().ValidateForPrinting(), c.errors.isEmpty());
        EXPECT_EQ(answers.Shown(),
                  c.errors.isEmpty() ? QStringList() : QStringList{ValidationText(c.errors)});
    }
    // Pins down the exact layout of the message for a single error.
    EXPECT_EQ(ValidationText({"No tasks defined."}),
              "The following errors were detected:\n\nNo tasks defined.\n\n"
              "Please correct and try again.");
}

// Printing needs a current roster: with none there is nothing to print, and neither the print
// dialog nor the preview opens.
TEST_F(MainForm, PrintingOpensItsDialogsOnlyAfterTheValidationPassed)
{
    rosters.Add(MakeRoster(L"Kitchen", {L"John"}, {L"Dust"}));
    MainFormWindow& f = Open();
    PrintDialogScript dialogs;
    // With a valid current roster, Print asks for the print dialog once and Print preview builds
    // one preview of one page.
    f.Click(kPrint);
    f.View().OnFilePrintPreview();
    EXPECT_EQ(dialogs.PrintDialogsAsked(), 1);
    EXPECT_EQ(dialogs.PreviewPages(), QList<int>({1}));
    EXPECT_EQ(f.View().PrintDocument().GetTitle(), "cleaning roster");
    EXPECT_EQ(f.View().Printer().docName(), "cleaning roster");

    messages.AnswerNext(true);
    f.Click(kDeleteRoster);
    // With the roster deleted nothing is current, so both commands stop at validation and open no
    // dialog.
    f.View().OnFilePrint();
    f.View().OnFilePrintPreview();
    EXPECT_EQ(dialogs.PrintDialogsAsked(), 1);
    EXPECT_EQ(dialogs.PreviewPages().size(), 1);
    const QString noRoster = ValidationText({"No roster selected."});
    // mid(1) skips the delete question answered above.
    EXPECT_EQ(messages.Shown().mid(1), QStringList({noRoster, noRoster}));

    RosterCollection none;
    MainFormWindow empty(none);
    MessageBoxScript answers;
    // An empty collection gives the same message on Print.
    empty.View().OnFilePrint();
    EXPECT_EQ(answers.Shown(), QStringList({noRoster}));
}

TEST_F(MainForm, ThePeriodRunsFromTodayForOneCalendarMonth)
{
    struct Case {
        Date today;
        Date until;
    };
    using boost::gregorian::date;
    // until is one calendar month after today, cut to the last day of a shorter month: 31 January
    // 2012 gives 29 February, 30 April gives 31 May, and 15 March gives 15 April.
    const Case cases[] = {
        {date(2012, 1, 31), date(2012, 2, 29)},
        {date(2011, 4, 30), date(2011, 5, 31)},
        {date(2011, 3, 15), date(2011, 4, 15)},
    };
    for (const Case& c : cases) {
        // TodayPin sets today for its scope, so each new form reads the case's date.
        TodayPin pin(c.today);
        RosterCollection own;
        MainFormWindow f(own);
        EXPECT_EQ(f.View().GetFromDate(), c.today);
        EXPECT_EQ(f.View().GetUntilDate(), c.until);
    }
    RosterCollection own;
    MainFormWindow f(own);
    // Without a pin, until is one month after the tests' own today of 3/10/2010.
    EXPECT_EQ(Find<QDateEdit>(f.View(), kUntilDate).text(), "4/10/2010");
}

// A name is shown as it is stored, however long or blank, and stays in reach of the mouse.
TEST_F(MainForm, LongAndBlankRosterNamesStaySelectableAndEditable)
{
    // Five repeats of the phrase make a name far longer than the list is wide.
    const QString longName = QStringLiteral("The big spring clean of the whole house ").repeated(5);
    rosters.Add(MakeRoster(L"Kitchen"));
    rosters.Add(Roster(longName.toStdWString()));
    rosters.Add(MakeRoster(L"  "));
    MainFormWindow& f = Open();
    EXPECT_EQ(f.RosterNames(), QStringList({"Kitchen", longName, "  "}));
    EXPECT_EQ(f.RosterList().item(1)->toolTip(), longName);
    const int listWidth = f.RosterList().viewport()->width();
    for (const int row : {1, 2}) {
        // No row is wider than the viewport, so each one stays within reach of a click.
        EXPECT_LE(f.RosterList().visualItemRect(f.RosterList().item(row)).width(), listWidth) << row;
        f.ClickRoster(row);
        EXPECT_EQ(rosters.CurrentIndex(), row);
        QTest::keyClick(&f.RosterList(), Qt::Key_F2);
        ASSERT_NE(LabelEditor(), nullptr) << row;
        EXPECT_EQ(LabelEditor()->text(), f.RosterNames()[row]);
        QTest::keyClick(LabelEditor(), Qt::Key_Escape);
    }
}

TEST_F(MainForm, ThePrintButtonStaysInTheCornerWhileTheListsGrow)
{
    rosters.Add(MakeRoster(L"Kitchen", {L"John"}, {L"Dust"}));
    MainFormWindow& f = Open();
    QuillmereView& view = f.View();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.Window()));
    const QRect rosterList = f.RosterList().geometry();
    const QRect personList = f.PersonList().geometry();
    const QRect taskList = f.TaskList().geometry();
    const QSize printButton = Find<QWidget>(view, kPrint).size();

    f.Window().resize(f.Window().size() + QSize(300, 240));
    // qWait(0) lets the layout that follows the resize run before any geometry is read.
    QTest::qWait(0);
    const QRect print = Find<QWidget>(view, kPrint).geometry();
    EXPECT_EQ(print.size(), printButton);
    // right() and bottom() are inclusive, hence the -1: the button keeps the margin from the
    // view's lower right corner.
    EXPECT_EQ(print.right(), view.width() - LayoutMgr::kMarginX - 1);
    EXPECT_EQ(print.bottom(), view.height() - LayoutMgr::kMarginY - 1);
    // The roster list keeps its width and grows only in height; the person list grows both ways.
    EXPECT_EQ(f.RosterList().width(), rosterList.width());
    EXPECT_GT(f.RosterList().height(), rosterList.height());
    EXPECT_GT(f.PersonList().width(), personList.width());
    EXPECT_GT(f.PersonList().height(), personList.height());
    EXPECT_GT(f.TaskList().height(), taskList.height());
    EXPECT_FALSE(view.GetDesignSize().isEmpty());
}

// The main window saves after every command that changed the rosters and only then, so each
// command must say so exactly once, and a command that changed nothing must stay quiet.
TEST_F(MainForm, EveryChangingCommandSaysOnceThatTheRostersChanged)
{
    // Clicks Cancel in whatever dialog is open.
    const auto cancel = [](QDialog& dialog) {
        QTest::mouseClick(&Find<QWidget>(dialog, CommonId::kCancel), Qt::LeftButton);
    };
    struct Case {
        const char* command;
        std::function<void(MainFormWindow&)> run;
        int changes;
    };
    // Each command with the number of RostersChanged signals it must give. Commands that open a
    // dialog queue their answer before the click.
    const Case cases[] = {
        {"new roster", [](MainFormWindow& f) { f.Click(kNewRoster); }, 1},
        {"rename roster",
         [this](MainFormWindow& f) {
             f.Click(kRenameRoster);
             EditLabel(QStringLiteral("Bathroom"));
         },
         1},
        {"rename roster cancelled",
         [this](MainFormWindow& f) {
             f.Click(kRenameRoster);
             EditLabel(QStringLiteral("Bathroom"), Qt::Key_Escape);
         },
         0},
        {"delete roster",
         [this](MainFormWindow& f) {
             // Only this case answers Yes; the refused case queues no answer, and its expected 0
             // rests on the script's default answer.
             messages.AnswerNext(true);
             f.Click(kDeleteRoster);
         },
         1},
        {"delete roster refused", [](MainFormWindow& f) { f.Click(kDeleteRoster); }, 0},
        {"add person",
         [](MainFormWindow& f) {
             WhenDialogOpens(TypeNameAndOk(QStringLiteral("Sam")));
             f.Click(kAddPerson);
         },
         1},
        {"add person cancelled",
         [cancel](MainFormWindow& f) {
             WhenDialogOpens(cancel);
             f.Click(kAddPerson);
         },
         0},
        {"edit person",
         [](MainFormWindow& f) {
             f.ClickPerson(0);
             WhenDialogOpens(TypeNameAndOk(QStringLiteral("Johnny")));
             f.Click(kEditPerson);
         },
         1},
        {"delete person",
         [](MainFormWindow& f) {
             f.ClickPerson(0);
             f.Click(kDeletePerson);
         },
         1},
        {"add task",
         [](MainFormWindow& f) {
             WhenDialogOpens(TypeNameAndOk(QStringLiteral("Mop")));
             f.Click(kAddTask);
         },
         1},
        {"edit task",
         [](MainFormWindow& f) {
             f.ClickTask(0);
             WhenDialogOpens(TypeNameAndOk(QStringLiteral("Dusting")));
             f.Click(kEditTask);
         },
         1},
        {"edit task cancelled",
         [cancel](MainFormWindow& f) {
             f.ClickTask(0);
             WhenDialogOpens(cancel);
             f.Click(kEditTask);
         },
         1},
        {"delete task",
         [](MainFormWindow& f) {
             f.ClickTask(0);
             f.Click(kDeleteTask);
         },
         1},
    };
    for (const Case& c : cases) {
        // Each case starts over: the old form is destroyed first, then the collection is emptied
        // and refilled with one roster holding John and Dust.
        form.reset();
        while (rosters.Count() > 0)
            rosters.RemoveAt(0);
        rosters.Add(MakeRoster(L"Kitchen", {L"John"}, {L"Dust"}));
        MainFormWindow& f = Open();
        // The spy is attached after Open, so signals from building the form are not counted.
        QSignalSpy changed(&f.View(), &QuillmereView::RostersChanged);
        c.run(f);
        EXPECT_EQ(changed.count(), c.changes) << c.command;
    }
}
