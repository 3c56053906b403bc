#include "FreshDataFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

const QByteArray kReady = "Brindlewick is ready\n";
// A bound for a start that has gone wrong, not a measure: a start takes well under a second.
constexpr int kPatienceMs = 60000;

// Runs the program as the user does, on a data folder of the test's own, on the offscreen screen,
// and hears from it when its window has been painted.
class Program : public FreshDataFolder {
protected:
    std::unique_ptr<QProcess> Start() { return Start(Environment()); }

    std::unique_ptr<QProcess> Start(const QProcessEnvironment& environment, const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(BRINDLEWICK_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(kPatienceMs));
        return process;
    }

    std::unique_ptr<QProcess> StartReady()
    {
        auto process = Start();
        while (process->state() == QProcess::Running && !process->canReadLine())
            process->waitForReadyRead(kPatienceMs);
        EXPECT_EQ(process->readLine(), kReady);
        return process;
    }

    // Sends the signal and waits for the end; true when the program ended by itself with code 0. A
    // program still running after the wait has not ended, whatever its last status says.
    static bool EndsCleanlyOn(QProcess& process, int signal)
    {
        ::kill(static_cast<pid_t>(process.processId()), signal);
        process.waitForFinished(kPatienceMs);
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dataHome.string()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("BRINDLEWICK_WHEN_READY"), QStringLiteral("print"));
        return environment;
    }

    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
};

TEST_F(Program, AFirstRunSavesTheSampleAndTheNextRunReadsTheFile)
{
    auto first = StartReady();
    EXPECT_TRUE(EndsCleanlyOn(*first, SIGTERM));
    std::string saved = Read(RostersFile());
    Replace(saved, "Kitchen tasks (sample)", "Our kitchen");
    WriteRostersFile(saved);

    auto second = StartReady();
    EXPECT_TRUE(EndsCleanlyOn(*second, SIGTERM));
    const std::string again = Read(RostersFile());
    EXPECT_NE(again.find("Our kitchen"), std::string::npos);
    EXPECT_EQ(again.find("(sample)"), std::string::npos) << "no second sample";
}

TEST_F(Program, EveryTerminationSignalEndsItCleanlyWithASave)
{
    // The file a run leaves is the one every later run writes once it has read it back.
    for (int run = 0; run < 2; ++run) {
        auto process = StartReady();
        ASSERT_TRUE(EndsCleanlyOn(*process, SIGTERM));
    }
    const std::string canonical = Read(RostersFile());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A save writes the file anew, without the note.
        WriteRostersFile(canonical + "<!-- gone after the next save -->\n");
        auto process = StartReady();
        EXPECT_TRUE(EndsCleanlyOn(*process, signal)) << signal;
        EXPECT_EQ(Read(RostersFile()), canonical) << signal;
    }
}

TEST_F(Program, AKilledFirstRunHasSavedItsSampleAlready)
{
    auto process = StartReady();
    EXPECT_FALSE(EndsCleanlyOn(*process, SIGKILL));
    EXPECT_NE(Read(RostersFile()).find("Kitchen tasks (sample)"), std::string::npos);
}

TEST_F(Program, AnUnreadableFileIsKeptAsideAndReplacedOnlyOnSaving)
{
    WriteRostersFile("<Brindlewick version=\"1\"><roster");
    auto process = StartReady();
    EXPECT_EQ(Read(RostersFile()), "<Brindlewick version=\"1\"><roster") << "nothing saved before a change";
    // The report box is open; the end request closes it with the window.
    EXPECT_TRUE(EndsCleanlyOn(*process, SIGTERM));
    // The lock file stays: removing it would let two starts lock two different files.
    const std::vector<std::string> files = FolderContents();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], "brindlewick.lock");
    EXPECT_EQ(Read(Folder() / files[2]), "<Brindlewick version=\"1\"><roster");
    EXPECT_NE(Read(RostersFile()).find("<Brindlewick version=\"1\""), std::string::npos);
}

// A roster file larger than memory is reported as one that cannot be read, kept aside by the save
// at the end, and the program ends cleanly instead of aborting.
TEST_F(Program, ARosterFileTooLargeForMemoryIsReportedAndKeptAside)
{
    constexpr std::uintmax_t kSize = std::uintmax_t{500} << 30;
    WriteRostersFile("<Brindlewick version=\"1\">");
    std::error_code error;
    std::filesystem::resize_file(RostersFile(), kSize, error);
    if (error)
        GTEST_SKIP() << "this file system holds no sparse file of 500 GiB";
    auto process = StartReady();
    EXPECT_TRUE(EndsCleanlyOn(*process, SIGTERM));
    const std::vector<std::string> files = FolderContents();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[2].rfind("rosters.xml.unreadable-", 0), 0u) << files[2];
    EXPECT_EQ(std::filesystem::file_size(Folder() / files[2]), kSize);
    EXPECT_LT(std::filesystem::file_size(RostersFile()), 4096u);
}

TEST_F(Program, ASecondStartIsRefusedWhileOneRunsAndAllowedAfterACrash)
{
    auto first = StartReady();
    auto second = Start();
    second->setReadChannel(QProcess::StandardError);
    QByteArray said;
    while (!said.contains('\n') && second->waitForReadyRead(kPatienceMs))
        said += second->readAllStandardError();
    EXPECT_EQ(said, "Brindlewick is already running.\n");
    EXPECT_TRUE(second->readAllStandardOutput().isEmpty()) << "no second window";
    second->kill();
    second->waitForFinished(kPatienceMs);

    EXPECT_FALSE(EndsCleanlyOn(*first, SIGKILL));
    auto third = StartReady();
    EXPECT_TRUE(EndsCleanlyOn(*third, SIGTERM));
}

// The shipped program looks into its own task editor: every kind of rule has its panel with its
// controls, each showing the rule the task has.
TEST_F(Program, TheShippedTaskEditorHasAPanelForEveryKind)
{
    WriteRostersFile(R"(<?xml version="1.0" encoding="UTF-8"?>
<Brindlewick version="1">
  <roster name="Home">
    <persons><person name="Ann" /></persons>
    <tasks>
      <task name="Bins">
        <frequency selected="1">
          <daily every_n_days="4" first_day="2010-Mar-11" />
          <weekly every_n_weeks="2">
            <active_weekdays><day name="tue" enabled="true" /><day name="fri" enabled="true" /></active_weekdays>
          </weekly>
          <monthly every_nth_month="3" time_mode="fixed_day" on_day_n="15" day_of_week="mon" week_repeat="first" />
          <yearly timing_mode="fixed_day" every_month="apr" weekday="mon" week_repeater="first" month="jan" every_month_day="5" />
        </frequency>
      </task>
    </tasks>
  </roster>
</Brindlewick>
)");
    QProcessEnvironment environment = Environment();
    environment.insert(QStringLiteral("BRINDLEWICK_WHEN_READY"), QStringLiteral("edit-task:Bins"));
    auto process = Start(environment);
    ASSERT_TRUE(process->waitForFinished(kPatienceMs));
    EXPECT_EQ(process->exitCode(), 0);
    const QString said = QString::fromUtf8(process->readAllStandardOutput());
    EXPECT_EQ(said.split(QLatin1Char('\n')),
              QStringList({
                  "Description: Every 2 weeks on Tuesday and Friday",
                  "Weekly: Every | <2> | weeks | Starting the week of | <11 Mar 2010> | on | [ ] Monday | "
                  "[x] Tuesday | "
                  "[ ] Wednesday | [ ] Thursday | [x] Friday | [ ] Saturday | [ ] Sunday",
                  "Monthly: Every | months | <3> | (o) on day | ( ) on the | <15> | <first> | <Monday> | "
                  "Starting in | "
                  "<March 2010>",
                  "Yearly: (o) Every | ( ) On the | <April> | <5> | <first> | <Monday> | <January> | of",
                  "Daily: Every | days | <4> | <11 Mar 2010> | starting on",
                  "",
              }))
        << said.toStdString();
}

TEST_F(Program, WithoutADisplayItSaysSoInOneLine)
{
    QProcessEnvironment environment = Environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    auto process = Start(environment);
    process->waitForFinished(kPatienceMs);
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process->exitCode(), 0);
    EXPECT_EQ(process->readAllStandardError(),
              "Brindlewick cannot start: no graphical display could be opened "
              "(is DISPLAY or WAYLAND_DISPLAY set?).\n");
}

// The exports need no display: the program hands such a command line to them before it looks for
// one, and never writes the roster file.
TEST_F(Program, ExportsRunWithoutADisplay)
{
    QProcessEnvironment environment = Environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    auto version = Start(environment, {QStringLiteral("--version")});
    version->waitForFinished(kPatienceMs);
    EXPECT_EQ(version->exitCode(), 0);
    EXPECT_NE(version->readAllStandardOutput().indexOf("1.1.0-beta1"), -1);

    WriteRostersFile(
        "<?xml version=\"1.0\"?><Brindlewick version=\"1\"><roster name=\"Home\"/></Brindlewick>");
    const std::string before = Read(RostersFile());
    const QString pdf = QString::fromStdString((dataHome / "rota.pdf").string());
    auto unknown
        = Start(environment,
                {QStringLiteral("--export-pdf"), pdf, QStringLiteral("--roster"), QStringLiteral("Nowhere")});
    unknown->waitForFinished(kPatienceMs);
    EXPECT_EQ(unknown->exitCode(), 2);
    EXPECT_EQ(unknown->readAllStandardError().count('\n'), 1);
    EXPECT_EQ(Read(RostersFile()), before);
}
} // namespace
