#include "EditorTestSupport.h"
#include "FrameFixture.h"
#include "MainFormSupport.h"
#include "RotaTableSupport.h"
#include "UiTestSupport.h"

#include "ui/dialogs/AwayDlg.h"
#include "ui/resources/ControlIds.h"
#include "ui/form/QuillmereView.h"
#include "ui/rota/RotaWindow.h"
#include "ui/dialogs/RotationDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace MenuCommandId;
using namespace MainFormId;

// Home: two persons, two daily tasks and a swapped turn; Flat: one of each. Today is 10 March 2010,
// so Dust falls to Ann on the 10th and to Ben on the 11th, which the swap gives to Ann; Bins, every
// other day, to Ann on the 10th and to Ben on the 12th.
const std::string kStart
    = "<?xml version=\"1.0\"?><Brindlewick version=\"1\">"
      "<roster name=\"Home\"><persons><person name=\"Ann\"/><person name=\"Ben\"/></persons><tasks>"
      "<task name=\"Bins\"><frequency selected=\"0\"><daily every_n_days=\"2\" first_day=\"2010-Mar-10\"/>"
      "</frequency></task>"
      "<task name=\"Dust\"><frequency selected=\"0\"><daily every_n_days=\"1\" first_day=\"2010-Mar-10\"/>"
      "</frequency></task></tasks>"
      "<swaps><swap task=\"Dust\" date=\"2010-Mar-11\" person=\"Ann\"/></swaps></roster>"
      "<roster name=\"Flat\"><persons><person name=\"Cy\"/></persons><tasks><task name=\"Mop\"/></tasks>"
      "</roster></Brindlewick>";

// The program on the file above, driven as the user drives it. The commands are public, so that
// tables of them can be written.
class Undo : public FrameFixture {
public:
    // Starts the program with Home shown; the start file as the program itself writes it.
    std::string OpenHome()
    {
        WriteRostersFile(kStart);
        Open();
        rosters->Save();
        return Saved();
    }

    // The keys go to the window the user works in, the main window's or the rota's; the main window
    // when a closing dialog has left none active.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QWidget* window = QApplication::activeWindow();
        if (!window) {
            window = frame;
            ShowActive(*window);
        }
        QTest::keyClick(window, key, modifiers);
    }
    void PressUndo() { Press(Qt::Key_Z); }
    void PressRedo() { Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    QAction& Command(int id) { return *frame->Command(id); }
    QString StatusText() { return frame->statusBar()->currentMessage(); }

    void Click(int controlId)
    {
        QTest::mouseClick(&Find<QPushButton>(frame->View(), controlId), Qt::LeftButton);
    }
    void ClickRow(QAbstractItemView& list, int row)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(row, 0)).center());
    }
    QListWidget& RosterList() { return Find<QListWidget>(frame->View(), kRosterList); }
    QListWidget& PersonList() { return Find<QListWidget>(frame->View(), kPersonList); }
    QTreeWidget& TaskList() { return Find<QTreeWidget>(frame->View(), kTaskList); }
    // The main window in front, as the user clicks into it, with the first roster shown.
    void ShowFirstRoster()
    {
        ShowActive(*frame);
        ClickRow(RosterList(), 0);
    }
    QStringList PersonNames()
    {
        QStringList names;
        for (int row = 0; row < PersonList().count(); ++row)
            names << PersonList().item(row)->text();
        return names;
    }
    // The rota window is made when it is first opened.
    RotaWindow& Rota()
    {
        auto* rota = frame->findChild<RotaWindow*>();
        if (!rota || !rota->isVisible())
            QTest::keyClick(frame, Qt::Key_R, Qt::ControlModifier);
        rota = frame->findChild<RotaWindow*>();
        if (!rota)
            throw std::runtime_error("no rota window");
        return *rota;
    }

    // The name editor the roster list shows while a label is being edited.
    QLineEdit& LabelEditor()
    {
        for (auto* editor : RosterList().viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return *editor;
        }
        throw std::runtime_error("no label editor");
    }
    // The list ends the edit once the key has been handled.
    void EndLabelEdit(Qt::Key key)
    {
        QTest::keyClick(&LabelEditor(), key);
        QCoreApplication::processEvents();
    }

    void NewRoster()
    {
        Press(Qt::Key_N);
        EndLabelEdit(Qt::Key_Escape);
    }
    void DeleteRoster()
    {
        messages.AnswerNext(true);
        Click(kDeleteRoster);
    }
    void RenameRoster()
    {
        Click(kRenameRoster);
        LabelEditor().selectAll();
        QTest::keyClicks(&LabelEditor(), QStringLiteral("Cottage"));
        EndLabelEdit(Qt::Key_Return);
    }
    void AddPerson()
    {
        WhenDialogOpens(TypeNameAndOk(QStringLiteral("Dee")));
        Click(kAddPerson);
    }
    void EditPerson()
    {
        ClickRow(PersonList(), 1);
        WhenDialogOpens(TypeNameAndOk(QStringLiteral("Bea")));
        Click(kEditPerson);
    }
    void DeletePerson()
    {
        ClickRow(PersonList(), 1);
        Click(kDeletePerson);
    }
    void AddTask()
    {
        WhenDialogOpens(TypeNameAndOk(QStringLiteral("Sweep")));
        Click(kAddTask);
    }
    void EditTask()
    {
        ClickRow(TaskList(), 0);
        WhenDialogOpens([](QDialog& dialog) {
            ChooseItem(Find<QComboBox>(dialog, FrequencyCtrlId::kKind), QStringLiteral("Weekly"));
            QTest::mouseClick(&Find<QWidget>(dialog, CommonId::kOk), Qt::LeftButton);
        });
        Click(kEditTask);
    }
    void DeleteTask()
    {
        ClickRow(TaskList(), 0);
        Click(kDeleteTask);
    }
    void Away()
    {
        ClickRow(PersonList(), 0);
        WhenDialogOpens([](QDialog& dialog) {
            auto& away = dynamic_cast<AwayDlg&>(dialog);
            away.FromField().setDate(QDate(2010, 3, 20));
            away.UntilField().setDate(QDate(2010, 3, 21));
            QTest::mouseClick(&away.AddButton(), Qt::LeftButton);
            away.accept();
        });
        Command(kAway).trigger();
    }
    void Rotation()
    {
        WhenDialogOpens([](QDialog& dialog) {
            ClickIndicator(dynamic_cast<RotationDlg&>(dialog).Balanced());
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        Command(kRotation).trigger();
    }
    void GiveTurn() { ChooseOnRow(Rota(), QStringLiteral("Friday, Mar 12"), QStringLiteral("Ann")); }
    void UndoSwap() { ChooseOnRow(Rota(), QStringLiteral("Thursday, Mar 11"), QStringLiteral("Undo swap")); }
};

using Action = void (Undo::*)();

struct Step {
    Action run;
    // The Undo command's label once the step is done.
    const char* undoLabel;
    // The status bar's message right after it, if any.
    const char* status = "";
};

const std::vector<Step> kEveryCommand = {
    {&Undo::NewRoster, "&Undo New roster"},
    {&Undo::DeleteRoster, "&Undo Delete roster Home", "Deleted Home \u2014 Ctrl+Z undoes it"},
    {&Undo::RenameRoster, "&Undo Rename roster Home"},
    {&Undo::AddPerson, "&Undo Add person Dee"},
    {&Undo::EditPerson, "&Undo Edit person Bea"},
    {&Undo::DeletePerson, "&Undo Delete person Ben", "Deleted Ben \u2014 Ctrl+Z undoes it"},
    {&Undo::AddTask, "&Undo Add task Sweep"},
    {&Undo::EditTask, "&Undo Edit task Bins"},
    {&Undo::DeleteTask, "&Undo Delete task Bins", "Deleted Bins \u2014 Ctrl+Z undoes it"},
    {&Undo::Away, "&Undo Away periods of Ann"},
    {&Undo::Rotation, "&Undo Rotation settings"},
    {&Undo::GiveTurn, "&Undo Give turn to Ann"},
    {&Undo::UndoSwap, "&Undo Undo swap of Dust"},
};

// Each command is undone and redone with Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, and the file is saved as it
// was before and after the command at every step; the menu names the step and is disabled when
// there is none.
TEST_F(Undo, EveryCommandIsUndoneAndRedoneAndSavedAtOnce)
{
    for (const Step& step : kEveryCommand) {
        SCOPED_TRACE(step.undoLabel);
        const std::string start = OpenHome();
        EXPECT_FALSE(Command(kUndo).isEnabled());
        EXPECT_FALSE(Command(kRedo).isEnabled());
        EXPECT_EQ(Command(kUndo).text(), "&Undo");
        EXPECT_EQ(Command(kRedo).text(), "&Redo");

        (this->*step.run)();
        const std::string done = Saved();
        EXPECT_NE(done, start);
        EXPECT_EQ(Command(kUndo).text(), step.undoLabel);
        EXPECT_TRUE(Command(kUndo).isEnabled());
        EXPECT_FALSE(Command(kRedo).isEnabled());
        EXPECT_EQ(StatusText(), step.status);

        PressUndo();
        EXPECT_EQ(Saved(), start);
        EXPECT_FALSE(Command(kUndo).isEnabled());
        EXPECT_TRUE(Command(kRedo).isEnabled());
        EXPECT_EQ(Command(kRedo).text(), QStringLiteral("&Redo") + QString::fromUtf8(step.undoLabel).mid(5));

        PressRedo();
        EXPECT_EQ(Saved(), done);
        PressUndo();
        Press(Qt::Key_Y);
        EXPECT_EQ(Saved(), done);
        Close();
    }
}

TEST_F(Undo, TheEditMenuStandsBetweenFileAndHelp)
{
    OpenHome();
    const QList<QAction*> menus = frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[1]->text(), "&Edit");
    const QList<QAction*> items = menus[1]->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], &Command(kUndo));
    EXPECT_EQ(items[1], &Command(kRedo));
    EXPECT_EQ(Command(kUndo).shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EXPECT_EQ(Command(kRedo).shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                   QKeySequence(Qt::CTRL | Qt::Key_Y)}));
}

// The roster a step changed comes back into view, whichever roster is shown when it is undone.
TEST_F(Undo, UndoShowsTheRosterItChangedAfterAnotherWasSelected)
{
    const std::string start = OpenHome();
    DeletePerson();
    ClickRow(RosterList(), 1);
    ASSERT_EQ(PersonNames(), QStringList{"Cy"});
    PressUndo();
    EXPECT_EQ(Saved(), start);
    EXPECT_EQ(rosters->CurrentIndex(), 0);
    EXPECT_EQ(RosterList().selectedItems(), QList<QListWidgetItem*>{RosterList().item(0)});
    EXPECT_EQ(PersonNames(), (QStringList{"Ann", "Ben"}));

    // A deleted roster comes back where it stood and is shown; its deletion done again shows none.
    ClickRow(RosterList(), 1);
    DeleteRoster();
    PressUndo();
    EXPECT_EQ(Saved(), start);
    EXPECT_EQ(rosters->CurrentIndex(), 1);
    EXPECT_EQ(PersonNames(), QStringList{"Cy"});
    PressRedo();
    EXPECT_EQ(rosters->CurrentIndex(), -1);
    EXPECT_TRUE(RosterList().selectedItems().isEmpty());
}

// The rota window plans again after a step in either direction, and undoes its own steps too.
TEST_F(Undo, TheRotaShowsTheTurnsAsEachStepLeftThem)
{
    OpenHome();
    const QString day = QStringLiteral("Friday, Mar 12");
    RotaWindow& rota = Rota();
    ASSERT_EQ(PersonOn(rota, day), "Ben");
    GiveTurn();
    ASSERT_EQ(PersonOn(rota, day), "Ann (for Ben)");
    ASSERT_TRUE(ShowActive(rota));
    PressUndo();
    EXPECT_EQ(PersonOn(rota, day), "Ben");
    PressRedo();
    EXPECT_EQ(PersonOn(rota, day), "Ann (for Ben)");

    ShowFirstRoster();
    DeletePerson();
    EXPECT_TRUE(rota.ReasonText().isEmpty());
    EXPECT_EQ(PersonOn(rota, day), "Ann");
    PressUndo();
    EXPECT_EQ(PersonOn(rota, day), "Ann (for Ben)");
}

// Twenty steps of every kind, over two rosters, one of them deleted on the way: undone to the start
// they give the starting file byte for byte, and redone, the file they had made.
TEST_F(Undo, TwentyMixedStepsUndoneGiveTheStartingFile)
{
    const std::vector<Action> chain = {
        &Undo::UndoSwap,     &Undo::GiveTurn,  &Undo::AddPerson,    &Undo::EditTask,   &Undo::DeletePerson,
        &Undo::Rotation,     &Undo::AddTask,   &Undo::Away,         &Undo::EditPerson, &Undo::DeleteTask,
        &Undo::RenameRoster, &Undo::NewRoster, &Undo::DeleteRoster, &Undo::AddPerson,  &Undo::AddTask,
        &Undo::EditTask,     &Undo::Rotation,  &Undo::RenameRoster, &Undo::Away,       &Undo::DeletePerson,
    };
    ASSERT_EQ(chain.size(), 20u);
    const std::string start = OpenHome();
    std::string last = start;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        ShowFirstRoster();
        (this->*chain[i])();
        ASSERT_NE(Saved(), last) << "each step changes the file";
        last = Saved();
    }

    ShowActive(*frame);
    for (std::size_t i = 0; i < chain.size(); ++i)
        PressUndo();
    EXPECT_EQ(Saved(), start);
    EXPECT_FALSE(Command(kUndo).isEnabled());
    for (std::size_t i = 0; i < chain.size(); ++i)
        PressRedo();
    EXPECT_EQ(Saved(), last);
    EXPECT_FALSE(Command(kRedo).isEnabled());
}

// Only what changed the rosters is a step: a cancelled rule, a rotation left as it was, and a roster
// name typed again as it stood leave the history as it was.
TEST_F(Undo, WhatChangesNothingIsNoStep)
{
    OpenHome();
    ClickRow(TaskList(), 0);
    WhenDialogOpens([](QDialog& dialog) {
        ChooseItem(Find<QComboBox>(dialog, FrequencyCtrlId::kKind), QStringLiteral("Weekly"));
        dialog.reject();
    });
    Click(kEditTask);
    WhenDialogOpens([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    Command(kRotation).trigger();
    Click(kRenameRoster);
    EndLabelEdit(Qt::Key_Return);
    EXPECT_FALSE(Command(kUndo).isEnabled());
}

// A name's ampersand is shown as one in the menu, not taken for the mark of a shortcut letter.
TEST_F(Undo, TheMenuShowsANamesAmpersandAsItIs)
{
    OpenHome();
    WhenDialogOpens(TypeNameAndOk(QStringLiteral("Tom & Jerry")));
    Click(kAddPerson);
    EXPECT_EQ(Command(kUndo).text(), "&Undo Add person Tom && Jerry");
    EXPECT_EQ(Command(kUndo).iconText(), "Undo Add person Tom & Jerry");
}

// Reading the file again puts rosters in place that the steps did not make: the history goes.
TEST_F(Undo, ReadingTheFileAgainEmptiesTheHistory)
{
    OpenHome();
    AddPerson();
    ASSERT_TRUE(Command(kUndo).isEnabled());
    rosters->Load();
    EXPECT_FALSE(Command(kUndo).isEnabled());
    EXPECT_EQ(Command(kUndo).text(), "&Undo");
}
} // namespace
