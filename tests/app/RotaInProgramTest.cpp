#include "EditorTestSupport.h"
#include "FrameFixture.h"
#include "MainFormSupport.h"
#include "RotaTableSupport.h"
#include "UiTestSupport.h"

#include "ui/resources/ControlIds.h"
#include "ui/form/QuillmereView.h"
#include "ui/rota/RotaModel.h"
#include "ui/rota/RotaWindow.h"
#include "ui/dialogs/RotationDlg.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {
using namespace MenuCommandId;

// A roster file of one roster, "Home", with these persons and tasks as the file writes them.
std::string HomeFile(const std::string& persons, const std::string& tasks, const std::string& attributes = "",
                     const std::string& swaps = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Brindlewick version=\"1\">\n  <roster name=\"Home\""
        + attributes + ">\n    <persons>" + persons + "</persons>\n    <tasks>" + tasks + "</tasks>" + swaps
        + "\n  </roster>\n</Brindlewick>\n";
}

std::string Person(const std::string& name, const std::string& away = "")
{
    return "<person name=\"" + name + "\">" + away + "</person>";
}

// Due every `every` days from the day the tests take as today, 10 March 2010.
std::string DailyTask(const std::string& name, int every, const std::string& attributes = "")
{
    return "<task name=\"" + name + "\"" + attributes + "><frequency selected=\"0\"><daily every_n_days=\""
        + std::to_string(every) + "\" first_day=\"2010-Mar-10\" /></frequency></task>";
}

// The rota window and the dialogs of the program as it starts, on a file of the test's own.
class RotaInProgram : public FrameFixture {
protected:
    RotaWindow& OpenRota()
    {
        Open();
        QTest::keyClick(frame, Qt::Key_R, Qt::ControlModifier);
        auto* rota = frame->findChild<RotaWindow*>();
        if (!rota || !rota->isVisible())
            throw std::runtime_error("no rota window");
        return *rota;
    }

    void PressOkInTheNextDialog()
    {
        WhenDialogOpens([](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
    }
};

// Two tasks share a name: a turn given on a row lands on that row's task, stays there across a save
// and a start, and given back to the person the plan chose it leaves no swap behind.
TEST_F(RotaInProgram, ASwapStaysWithItsRowsTaskAndGivenBackLeavesNothing)
{
    WriteRostersFile(HomeFile(Person("Ann") + Person("Bob"), DailyTask("Bins", 2) + DailyTask("Bins", 1)));
    RotaWindow& rota = OpenRota();
    const QString day = "Thursday, Mar 11";
    ASSERT_EQ(PersonOn(rota, day), "Bob") << "only the daily Bins is due on the 11th";
    ChooseOnRow(rota, day, "Ann");
    EXPECT_EQ(PersonOn(rota, day), "Ann (for Bob)");
    Close();
    EXPECT_NE(Saved().find("<swap task=\"Bins\" task_index=\"1\" date=\"2010-Mar-11\" person=\"Ann\""),
              std::string::npos)
        << Saved();

    RotaWindow& again = OpenRota();
    EXPECT_EQ(PersonOn(again, day), "Ann (for Bob)");
    ChooseOnRow(again, day, "Bob");
    EXPECT_EQ(PersonOn(again, day), "Bob");
    EXPECT_THROW(ChooseOnRow(again, day, "Undo swap"), std::runtime_error) << "nothing left to undo";
    Close();
    EXPECT_EQ(Saved().find("<swaps"), std::string::npos) << Saved();
}

// Files from before the tasks' places were written give the swap to the first task of the name.
TEST_F(RotaInProgram, AnOlderSwapGoesToTheFirstTaskOfItsName)
{
    WriteRostersFile(HomeFile(Person("Ann") + Person("Bob"), DailyTask("Bins", 2) + DailyTask("Bins", 1), "",
                              "<swaps><swap task=\"Bins\" date=\"2010-Mar-12\" person=\"Ann\" /></swaps>"));
    RotaWindow& rota = OpenRota();
    int swapped = 0;
    for (int row = 0; row < rota.Model().rowCount(); ++row)
        swapped += rota.Model().ShownEntry(row).reason == EntryReason::Swapped;
    EXPECT_EQ(swapped, 1);
    EXPECT_EQ(rota.Model().ShownEntry(RowOf(rota, "Friday, Mar 12")).taskIndex, 0u);
}

// The turns nobody can do are named, and every figure in all is the sum of those shown.
TEST_F(RotaInProgram, TheSummaryAddsUpWithDaysNobodyIsThere)
{
    const std::string away = "<away from=\"2010-Mar-12\" until=\"2010-Mar-13\" />";
    WriteRostersFile(
        HomeFile(Person("Ann", away) + Person("Ben", away), DailyTask("Sweep", 1, " effort_minutes=\"10\"")));
    RotaWindow& rota = OpenRota();
    EXPECT_EQ(rota.SummaryText(),
              "Turns in this period: Ann 15 (150 min), Ben 15 (150 min), 2 with nobody "
              "available (20 min); 32 turns, 320 min in all");
}

// The first day the calendar knows cannot start a plan: the fields begin a day later, and a rotation
// date read from a file that lies on it is named as the cause.
TEST_F(RotaInProgram, PlansFromTheCalendarsFirstDaysOrNamesTheRotationDate)
{
    const std::string monthly = "<task name=\"Windows\"><frequency selected=\"2\"><monthly "
                                "every_nth_month=\"1\" time_mode=\"fixed_day\" "
                                "on_day_n=\"1\" /></frequency></task>";
    WriteRostersFile(HomeFile(Person("Ann"), monthly));
    RotaWindow& rota = OpenRota();
    auto& from = Find<QDateEdit>(frame->View(), MainFormId::kFromDate);
    EXPECT_EQ(from.minimumDate(), QDate(1400, 1, 2));
    from.setDate(QDate(1400, 1, 1));
    EXPECT_EQ(frame->View().GetFromDate(), Date(1400, 1, 2));
    Find<QDateEdit>(frame->View(), MainFormId::kUntilDate).setDate(QDate(1401, 1, 1));
    EXPECT_TRUE(rota.ReasonText().isEmpty()) << rota.ReasonText().toStdString();
    EXPECT_EQ(rota.Model().rowCount(), 12);
    EXPECT_EQ(rota.Model().ShownEntry(0).date, Date(1400, 2, 1));
    Close();

    WriteRostersFile(HomeFile(Person("Ann"), monthly, " rotation_from=\"1400-Jan-01\""));
    RotaWindow& counted = OpenRota();
    EXPECT_TRUE(counted.ReasonText().contains("Rotation...")) << counted.ReasonText().toStdString();
    bool fieldChecked = false;
    WhenDialogOpens([&](QDialog& dialog) {
        fieldChecked = dynamic_cast<RotationDlg&>(dialog).FromField().minimumDate() == QDate(1400, 1, 2);
    });
    frame->Command(kRotation)->trigger();
    EXPECT_TRUE(fieldChecked);
}

// A name of 10,000 characters without a space, or a long address, is cut in captions and summaries
// and wraps nowhere it cannot: no window grows past the screen.
TEST_F(RotaInProgram, LongNamesLeaveEveryWindowWithinTheScreen)
{
    const std::string endless(10000, 'x');
    const std::string address
        = "someone.with.a.very.long.address.for.the.household.mail@example-household-domain.org.uk";
    WriteRostersFile(HomeFile(Person(endless) + Person(address), DailyTask(endless, 1)));
    RotaWindow& rota = OpenRota();
    QCoreApplication::processEvents();
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    for (QWidget* window : std::initializer_list<QWidget*>{frame, &rota}) {
        EXPECT_LE(window->minimumSizeHint().width(), screen) << window->metaObject()->className();
        EXPECT_LE(window->width(), screen) << window->metaObject()->className();
    }
    EXPECT_LT(rota.SummaryText().size(), 200);

    auto& persons = Find<QListWidget>(frame->View(), MainFormId::kPersonList);
    persons.setCurrentRow(0);
    int awayWidth = 0;
    WhenDialogOpens([&](QDialog& dialog) { awayWidth = dialog.width(); });
    frame->View().OnAway();
    EXPECT_GT(awayWidth, 0);
    EXPECT_LE(awayWidth, screen);
}

// OK without a change writes nothing: values the controls cannot show as they are stay as read.
TEST_F(RotaInProgram, RotationOkWithoutAChangeKeepsTheFileAsItWas)
{
    WriteRostersFile(HomeFile(Person("Ann") + Person("Bob"),
                              DailyTask("Sweep", 1, " effort_minutes=\"99999999\"") + DailyTask("Dust", 2)));
    Open();
    const std::string before = Saved();
    PressOkInTheNextDialog();
    frame->Command(kRotation)->trigger();
    EXPECT_EQ(Saved(), before);

    WhenDialogOpens([this](QDialog& dialog) {
        ClickIndicator(dynamic_cast<RotationDlg&>(dialog).Balanced());
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    frame->Command(kRotation)->trigger();
    EXPECT_NE(Saved().find("assignment=\"balanced\""), std::string::npos);
    EXPECT_NE(Saved().find("effort_minutes=\"99999999\""), std::string::npos);
}
} // namespace
