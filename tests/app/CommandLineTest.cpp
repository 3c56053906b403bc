/*
 * Runs the built export driver as a child process against a fresh data folder for each test. It
 * checks the exit status, the output, the files written and that the roster file never changes.
 * RunDriver passes arguments as text through QProcess. RunRaw forks and execs directly so that
 * arguments can be raw bytes and a file-size limit can apply to the child. SaveRosters must run
 * before Planned, which reloads the saved rosters to work out how many entries an export should
 * hold.
 */
#include "TestEnvironment.h"

#include "roster/RosterCollection.h"
#include "roster/SampleRoster.h"
#include "roster/Schedule.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Status stays -1 when the process did not exit normally. RunRaw leaves out empty because it
// captures standard error only.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// A data folder holding a roster file of two rosters, and the driver run on it with today pinned
// to 2010-03-10.
class CommandLine : public testing::Test {
protected:
    CommandLine()
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Each test gets a folder named after it, wiped first so that nothing from an earlier run
        // can pass for output.
        home = TestHome() / "command-line" / test->name();
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home / "data");
    }

    void SaveRosters()
    {
        // Set in this process as well, so that RosterCollection saves into the folder the driver
        // will read.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        RosterCollection rosters;
        rosters.Add(BuildSampleRoster());
        // Besides the sample roster there is one with a single person and a single task, and an
        // empty one that a refusal needs.
        Roster flat(L"Flat, upstairs");
        flat.AddPerson(std::make_unique<Person>(L"Zo\u00eb"));
        flat.AddTask(std::make_unique<Task>(L"Dust"));
        rosters.Add(flat);
        Roster empty(L"Empty");
        rosters.Add(empty);
        rosters.Save();
        rosterFile = QString::fromStdWString(rosters.RostersFilePath());
        // A snapshot of the saved file, compared after runs to show that exporting never rewrites
        // it.
        rosterBytes = Bytes(rosterFile);
    }

    Outcome RunDriver(const QStringList& arguments)
    {
        QProcess driver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", QString::fromStdString((home / "data").string()));
        environment.insert("BRINDLEWICK_TEST_TODAY", "2010-03-10");
        // No display: the command line must not need one.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        driver.setProcessEnvironment(environment);
        driver.start(QStringLiteral(BRINDLEWICK_EXPORT_DRIVER), arguments);
        // A run longer than a minute fails the test here.
        EXPECT_TRUE(driver.waitForFinished(60000));
        // A crash counts as -1, so it can never pass for a refusal's status 2.
        return {driver.exitStatus() == QProcess::NormalExit ? driver.exitCode() : -1,
                QString::fromUtf8(driver.readAllStandardOutput()),
                QString::fromUtf8(driver.readAllStandardError())};
    }

    QString File(const char* name) const { return QString::fromStdString((home / name).string()); }

    // The driver started with arguments given as bytes, which QProcess would take as text, and with
    // a limit on the size of any file it writes (as a quota or a full disk sets one).
    Outcome RunRaw(const std::vector<std::string>& arguments, rlim_t fileSizeLimit = RLIM_INFINITY) const
    {
        // The two pinned variables come first. The loop copies the rest of this process's
        // environment except the variables replaced or removed.
        std::vector<std::string> environment{"XDG_DATA_HOME=" + (home / "data").string(),
                                             "BRINDLEWICK_TEST_TODAY=2010-03-10"};
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view entry(*variable);
            if (!entry.starts_with("XDG_DATA_HOME=") && !entry.starts_with("DISPLAY=")
                && !entry.starts_with("WAYLAND_DISPLAY=") && !entry.starts_with("QT_QPA_PLATFORM="))
                environment.emplace_back(entry);
        }
        std::vector<std::string> words{BRINDLEWICK_EXPORT_DRIVER};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // Builds the null-terminated pointer arrays execve takes. They point into words and
        // environment, which must stay alive until the exec.
        const auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> list;
            for (std::string& each : strings)
                list.push_back(each.data());
            list.push_back(nullptr);
            return list;
        };
        std::vector<char*> argv = pointers(words), envp = pointers(environment);
        int err[2];
        // Without a pipe the run yields a default Outcome, whose status -1 fails any status check.
        if (::pipe(err) != 0)
            return {};
        const pid_t child = ::fork();
        // Only the child takes this branch. Its standard error goes into the pipe, the size limit
        // applies to it alone, and it ends with 127 if exec fails.
        if (child == 0) {
            ::dup2(err[1], STDERR_FILENO);
            ::close(err[0]);
            ::close(err[1]);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // A write beyond the limit then fails with EFBIG instead of ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(err[1]);
        QByteArray said;
        char piece[4096];
        // The parent has closed its write end, so read returns 0 once the child has closed the
        // pipe. A read that returns an error is simply tried again.
        for (ssize_t got; (got = ::read(err[0], piece, sizeof piece)) != 0;)
            if (got > 0)
                said.append(piece, got);
        ::close(err[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Decoded in the local 8-bit encoding; the exit status is -1 when the child was ended by a
        // signal.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, QString::fromLocal8Bit(said)};
    }

    // Sorted names of the test folder's entries, so a file left beside an export shows up as an
    // extra name.
    std::vector<std::string> HomeContents() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string ReadFile(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A missing or unreadable file reads as empty.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Returns only the tool's standard output; a tool that cannot start yields empty text.
    static QString Tool(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Works out the expected entry count in this process with Schedule, from the rosters saved in
    // the data folder.
    std::size_t Planned(const Date& from, const Date& until, int rosterIndex = 0)
    {
        RosterCollection rosters;
        rosters.Load();
        Schedule schedule;
        schedule.Generate(rosters.At(rosterIndex), from, until);
        return schedule.Entries().size();
    }

    std::filesystem::path home;
    QString rosterFile;
    QByteArray rosterBytes;
};
} // namespace

TEST_F(CommandLine, ExportsThePrintedRosterToPdf)
{
    SaveRosters();
    const QString pdf = File("rota.pdf");
    const Outcome outcome = RunDriver({"--export-pdf", pdf, "--from", "2010-03-10", "--until", "2010-06-29"});
    ASSERT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.isEmpty());
    // The period must take between two and nine pages.
    EXPECT_TRUE(Tool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+[2-9]\\n")));
    const QString text = Tool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(text.count("Cleaning roster"), 1);
    // One day heading per printed entry, which must match the number the schedule plans for the
    // same period.
    EXPECT_EQ(static_cast<std::size_t>(text.count(QRegularExpression("day, \\w{3} \\d+ "))),
              Planned(Date(2010, 3, 10), Date(2010, 6, 29)));
    EXPECT_TRUE(text.contains(QRegularExpression("Wednesday, Mar 10 +John +Clean sink")));
    EXPECT_EQ(Bytes(rosterFile), rosterBytes);
}

TEST_F(CommandLine, ExportsACalendarForEveryoneOrOnePerson)
{
    SaveRosters();
    // Each case pairs the driver's arguments with the number of events its calendar must contain.
    const struct {
        QStringList arguments;
        std::size_t events;
    } cases[] = {
        // The form's period: today to a month later.
        {{"--export-ics", File("home.ics")}, Planned(Date(2010, 3, 10), Date(2010, 4, 10))},
        // Dust is due every day from the day the roster was made, 2010-03-10.
        {{"--export-ics", File("flat.ics"), "--roster", "Flat, upstairs", "--from", "2010-03-01", "--until",
          "2010-04-09"},
         31},
        {{"--export-ics", File("zoe.ics"), "--roster", "Flat, upstairs", "--person", "Zo\u00eb", "--from",
          "2010-03-10", "--until", "2010-03-19"},
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = RunDriver(c.arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err.toStdString();
        // In every case the output path is the argument right after --export-ics.
        const QString text = QString::fromUtf8(Bytes(c.arguments.at(1)));
        EXPECT_EQ(static_cast<std::size_t>(text.count("BEGIN:VEVENT")), c.events);
        EXPECT_TRUE(text.contains("PRODID:-//Brindlewick//Brindlewick 1.1.0-beta1//EN"));
        EXPECT_EQ(Bytes(rosterFile), rosterBytes);
    }
    // A one-person calendar names both the task and the person in its summary.
    EXPECT_TRUE(QString::fromUtf8(Bytes(File("zoe.ics"))).contains("SUMMARY:Dust \u2014 Zo\u00eb"));
}

TEST_F(CommandLine, HelpAndVersion)
{
    // Runs without SaveRosters, so help and version must not need a roster file.
    const Outcome help = RunDriver({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--export-pdf <FILE>", "--export-ics <FILE>", "--roster <NAME>",
                               "--from <DATE>", "--until <DATE>", "--person <NAME>", "--version"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    // The help offers --help-all, which lists Qt's options for the window too.
    EXPECT_TRUE(help.out.contains("--help-all"));
    const Outcome all = RunDriver({"--help-all"});
    EXPECT_EQ(all.status, 0);
    EXPECT_TRUE(all.out.contains("--export-pdf <FILE>"));
    EXPECT_TRUE(all.out.contains("--platform")) << all.out.toStdString();
    const Outcome version = RunDriver({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "brindlewick 1.1.0-beta1\n");
    // With no option at all the driver is expected to end with status 3.
    EXPECT_EQ(RunDriver({}).status, 3) << "no option: the window, as before";
}

TEST_F(CommandLine, EveryRefusalIsOneLineAndStatusTwoAndWritesNothing)
{
    SaveRosters();
    const QString ics = File("out.ics");
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--export-ics", ics, "--roster", "Cottage"}, "no roster named \"Cottage\""},
        {{"--export-ics", ics, "--person", "Nobody"}, "has no person named \"Nobody\""},
        {{"--export-pdf", File("x.pdf"), "--person", "John"}, "--person applies to --export-ics only"},
        {{"--export-ics", ics, "--from", "2010-02-30"},
         "--from wants a date as YYYY-MM-DD, not \"2010-02-30\""},
        {{"--export-ics", ics, "--until", "10/03/2010"}, "--until wants a date as YYYY-MM-DD"},
        {{"--export-ics", ics, "--from", "1399-12-31"}, "--from wants a date"},
        {{"--export-ics", ics, "--from", "1400-01-01"}, "the 'from' date must be 1400-01-02 or later"},
        {{"--export-ics", ics, "--from", "2010-05-01", "--until", "2010-04-30"},
         "the 'from' date 2010-05-01 is after the 'until' date 2010-04-30"},
        {{"--export-ics", ics, "--roster", "Empty"}, "roster \"Empty\" has no persons"},
        {{"--export-ics", File("no-such-folder/out.ics")}, "cannot write"},
        {{"--export-pdf", File("no-such-folder/out.pdf")}, "cannot write"},
        {{"--export-pdf"}, "Missing value after '--export-pdf'."},
        {{"--bogus", "--export-ics", ics}, "Unknown option 'bogus'."},
        {{"--roster", "Flat, upstairs"}, "nothing to do"},
    };
    // Every refusal must give status 2, the program's prefix and exactly one line. It must write
    // no calendar and leave the roster file as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = RunDriver(c.arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.err.startsWith("brindlewick: ")) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(c.message)) << outcome.err.toStdString();
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
        // Checked in every case, including those aimed at a PDF or another path.
        EXPECT_FALSE(QFile::exists(ics));
        EXPECT_EQ(Bytes(rosterFile), rosterBytes);
    }
}

TEST_F(CommandLine, MissingOrUnreadableRosterFileIsRefused)
{
    // No roster file exists yet, since SaveRosters has not run.
    const Outcome missing = RunDriver({"--export-ics", File("out.ics")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.startsWith("brindlewick: no roster file at ")) << missing.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(home / "data" / "Brindlewick")) << "an export makes no data folder";

    SaveRosters();
    QFile file(rosterFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The truncated markup leaves a roster file that exists but cannot be parsed.
    file.write("<Brindlewick version=\"1\"><roster");
    file.close();
    const QByteArray broken = Bytes(rosterFile);
    const Outcome unreadable = RunDriver({"--export-pdf", File("out.pdf")});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_TRUE(unreadable.err.contains("cannot be read")) << unreadable.err.toStdString();
    // The broken file is left as found, neither replaced nor repaired.
    EXPECT_EQ(Bytes(rosterFile), broken);
    EXPECT_FALSE(QFile::exists(File("out.pdf")));
}

// A full disk or a quota: the export ends with status 2 and one line, and the file it would have
// replaced stays as it was, with no part of the new one left beside it.
TEST_F(CommandLine, APdfThatCannotBeWrittenInFullIsRefusedAndTheOldFileStays)
{
    SaveRosters();
    // Every write to /dev/full fails for lack of space.
    const Outcome full = RunRaw({"--export-pdf", "/dev/full"});
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "brindlewick: cannot write /dev/full\n");
    // The refusal must leave the device path a character device rather than a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

    const std::filesystem::path pdf = home / "rota.pdf";
    const std::string lastWeek = "%PDF-1.4 the rota printed last week";
    std::ofstream(pdf, std::ios::binary) << lastWeek;
    // A 4096-byte file-size limit lets the write begin but not finish.
    const Outcome quota = RunRaw({"--export-pdf", pdf.string()}, 4096);
    EXPECT_EQ(quota.status, 2);
    EXPECT_EQ(quota.err, QString::fromStdString("brindlewick: cannot write " + pdf.string() + "\n"));
    EXPECT_EQ(ReadFile(pdf), lastWeek);
    // Only the data folder and the old PDF remain, so no partial new file is left beside it.
    EXPECT_EQ(HomeContents(), (std::vector<std::string>{"data", "rota.pdf"}));

    ASSERT_EQ(RunRaw({"--export-pdf", pdf.string()}).status, 0);
    EXPECT_TRUE(ReadFile(pdf).starts_with("%PDF-"));
    // Larger than the limit, which shows the earlier refusal came from the limit.
    EXPECT_GT(ReadFile(pdf).size(), 4096u);
}

// File names in another encoding than UTF-8 are used as given: two such names are two files, not
// one name with a replacement character.
TEST_F(CommandLine, ExportPathsAreUsedByteForByte)
{
    SaveRosters();
    // Accented letters as single Latin-1 bytes, which are not valid UTF-8. The two café names
    // differ only in that byte.
    const std::string cafe1 = "caf\xe9.ics", cafe2 = "caf\xe8.ics", resume = "r\xe9sum\xe9.pdf";
    // The second run uses the --export-ics=FILE spelling, so both forms must keep the bytes.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--export-ics", (home / cafe1).string()},
          std::vector<std::string>{"--export-ics=" + (home / cafe2).string()},
          std::vector<std::string>{"--export-pdf", (home / resume).string()}}) {
        const Outcome outcome = RunRaw(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    }
    // Both café files must exist separately, next to the data folder and the PDF.
    std::vector<std::string> expected{cafe2, cafe1, "data", resume};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(HomeContents(), expected);
}

// The calendar's last day ends a period like any other.
TEST_F(CommandLine, PlansUpToTheCalendarsLastDay)
{
    SaveRosters();
    // The last three days the date type can hold.
    const QStringList period{"--roster", "Flat, upstairs", "--from", "9999-12-29", "--until", "9999-12-31"};
    const Outcome ics = RunDriver(QStringList{"--export-ics", File("end.ics")} + period);
    ASSERT_EQ(ics.status, 0) << ics.err.toStdString();
    const QString text = QString::fromUtf8(Bytes(File("end.ics")));
    // The daily task gives one event per day.
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 3);
    // The final day's event must be closed by a one-day duration, in the CRLF line endings of the
    // calendar file.
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:99991231\r\nDURATION:P1D")) << text.toStdString();
    const Outcome pdf = RunDriver(QStringList{"--export-pdf", File("end.pdf")} + period);
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
    // The PDF must list the final day as well.
    EXPECT_TRUE(
        Tool("pdftotext", {"-layout", File("end.pdf"), "-"}).contains(QRegularExpression("Dec 31 +Zo")));
}
