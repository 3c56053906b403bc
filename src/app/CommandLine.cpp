/*
 * Runs the program without a window. It recognises a command-line request from argv, then starts
 * an offscreen Qt application, parses the options, loads the roster file, picks one roster and one
 * period, plans its schedule, and writes a PDF, an iCalendar file or both. Every failed check
 * throws a Refusal, which is caught only in RunCommandLine; that prints one line to stderr and
 * returns kFailed. A successful export, --help and --version all return kDone. Output file names
 * are taken again from the raw argv bytes instead of from Qt's decoded text.
 */
#include "app/CommandLine.h"

#include "ui/widgets/DateConversion.h"
#include "ui/form/QuillmereDoc.h"

#include "print/PrintJob.h"
#include "print/RosterPrintout.h"
#include "print/RotaCalendar.h"
#include "recurrence/Today.h"
#include "roster/RosterCollection.h"
#include "roster/Schedule.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// These are the process exit statuses.
constexpr int kDone = 0;
constexpr int kFailed = 2;
// --version prints this, and Qt's version option reads it through the application version.
const QString kVersion = QStringLiteral("1.1.0-beta1");

// Every way the request can fail ends the run with its message.
struct Refusal {
    QString message;
};

[[noreturn]] void Refuse(const QString& message)
{
    // The throw leaves from any depth of the checks below; only RunCommandLine catches it.
    throw Refusal{message};
}

QString Quoted(const std::wstring& name)
{
    // For example, Kitchen becomes "Kitchen". Quotes inside the name are left as they are.
    return QLatin1Char('"') + QString::fromStdWString(name) + QLatin1Char('"');
}

QCommandLineOption Option(const char* name, const char* description, const char* valueName)
{
    // Every option here takes a value, and the help text shows valueName as its placeholder.
    return QCommandLineOption(QLatin1String(name), QLatin1String(description), QLatin1String(valueName));
}

struct Options {
    QCommandLineOption exportPdf = Option("export-pdf", "Write the printed roster to a PDF file.", "FILE");
    QCommandLineOption exportIcs
        = Option("export-ics", "Write the rota to an iCalendar file, one all-day event per turn.", "FILE");
    QCommandLineOption roster = Option("roster", "The roster to export (default: the first).", "NAME");
    QCommandLineOption from = Option("from", "First day of the period, YYYY-MM-DD (default: today).", "DATE");
    QCommandLineOption until
        = Option("until", "Last day of the period, YYYY-MM-DD (default: a month after today).", "DATE");
    QCommandLineOption person = Option("person", "Only this person's turns (calendar only).", "NAME");

    // The option names that ask for the command line, the window's own Qt options aside.
    static bool IsOwnArgument(const char* argument)
    {
        // The help and version names are here because the parser adds those options itself.
        static const char* const names[]
            = {"--export-pdf", "--export-ics", "--roster", "--from",     "--until",   "--person",
               "--help",       "-h",           "-?",       "--help-all", "--version", "-v"};
        for (const char* name : names) {
            const std::size_t length = std::strlen(name);
            // Only the whole name, or the name followed by '=', matches. So "--from" and
            // "--from=x" count, but "--fromage" does not.
            if (std::strncmp(argument, name, length) == 0
                && (argument[length] == '\0' || argument[length] == '='))
                return true;
        }
        return false;
    }
};

// Quiet Qt: a failure is told in one line of the program's own.
void DropQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Every other message is dropped. A fatal one is still printed with the program's prefix
    // before Qt ends the process.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "brindlewick: %s\n", qPrintable(message));
}

void Parse(QCommandLineParser& parser, const Options& options, const QStringList& arguments)
{
    parser.setApplicationDescription(
        QStringLiteral("Brindlewick, the cleaning rota planner. Without options it opens its window; with an "
                       "export option it writes the rota of one roster for one period without a window."));
    parser.addOptions(
        {options.exportPdf, options.exportIcs, options.roster, options.from, options.until, options.person});
    parser.addHelpOption();
    parser.addVersionOption();
    // parse() is used rather than process(), so an unknown option or a missing value becomes a
    // Refusal with the program's own line instead of Qt exiting.
    if (!parser.parse(arguments))
        Refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        Refuse(QStringLiteral("unexpected argument \"%1\" (see --help)")
                   .arg(parser.positionalArguments().front()));
}

void CheckRequest(const QCommandLineParser& parser, const Options& options)
{
    // One export is enough, and both can be written in one run.
    if (!parser.isSet(options.exportPdf) && !parser.isSet(options.exportIcs))
        Refuse(QStringLiteral("nothing to do: give --export-pdf FILE or --export-ics FILE (see --help)"));
    // --person is refused alongside --export-pdf alone as well.
    if (parser.isSet(options.person) && !parser.isSet(options.exportIcs))
        Refuse(QStringLiteral("--person applies to --export-ics only"));
}

std::optional<QString> Value(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    // This tells an absent option apart from an empty one such as "--roster=".
    return parser.isSet(option) ? std::optional(parser.value(option)) : std::nullopt;
}

// The file's own failures are told apart: a missing file is not a damaged one.
void LoadRosters(RosterCollection& rosters)
{
    if (rosters.Load())
        return;
    const QString path = QString::fromStdWString(rosters.RostersFilePath());
    // A missing file and an unreadable file are reported with different messages.
    if (rosters.LastStorageReport().load == RosterCollection::StorageReport::LoadResult::Missing)
        Refuse(QStringLiteral("no roster file at %1").arg(path));
    Refuse(QStringLiteral("the roster file %1 cannot be read").arg(path));
}

const Roster& FindRoster(const RosterCollection& rosters, const std::optional<QString>& name)
{
    // With no name, the first roster is used, and an empty file is refused.
    if (!name) {
        if (rosters.Count() == 0)
            Refuse(QStringLiteral("the roster file holds no roster"));
        return rosters.At(0);
    }
    for (int index = 0; index < rosters.Count(); ++index) {
        // The comparison is exact and case-sensitive. With duplicate names, the first roster wins.
        if (rosters.At(index).GetName() == name->toStdWString())
            return rosters.At(index);
    }
    Refuse(QStringLiteral("no roster named %1").arg(Quoted(name->toStdWString())));
}

Date ParseDate(const QString& option, const QString& text)
{
    // The pattern insists on zero-padded fields, so "2024-3-5" is refused. isValid() also refuses
    // a day that does not exist, such as the 30th of February.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (iso.match(text).hasMatch() && day.isValid()) {
        try {
            return Date(day.year(), day.month(), day.day());
        } catch (const std::out_of_range&) {
            // Before the calendar's first year: refused below like any other bad date.
        }
    }
    // This is reached by a wrong form, an impossible day, or the caught out_of_range.
    Refuse(QStringLiteral("--%1 wants a date as YYYY-MM-DD, not \"%2\"").arg(option, text));
}

// The period the main window would start with, unless the options name its days.
std::pair<Date, Date> Period(const QCommandLineParser& parser, const Options& options)
{
    // Today is read once, so both defaults come from the same day.
    const Date today = Today();
    const auto from = Value(parser, options.from);
    const auto until = Value(parser, options.until);
    const Date first = from ? ParseDate(QStringLiteral("from"), *from) : today;
    const Date last = until ? ParseDate(QStringLiteral("until"), *until) : DefaultUntilDate(today);
    // Only the first day is held to FirstPlannableDay; the last day is only compared with it.
    // Equal days make a one-day period, and a --from one day after --until is refused.
    if (first < FirstPlannableDay())
        Refuse(
            QStringLiteral("the 'from' date must be %1 or later")
                .arg(QString::fromStdString(boost::gregorian::to_iso_extended_string(FirstPlannableDay()))));
    if (first > last)
        Refuse(QStringLiteral("the 'from' date %1 is after the 'until' date %2")
                   .arg(QString::fromStdString(boost::gregorian::to_iso_extended_string(first)),
                        QString::fromStdString(boost::gregorian::to_iso_extended_string(last))));
    return {first, last};
}

void CheckPrintable(const Roster& roster)
{
    // Both counts are checked before planning, so these plain messages come first.
    if (roster.PersonCount() == 0)
        Refuse(QStringLiteral("roster %1 has no persons").arg(Quoted(roster.GetName())));
    if (roster.TaskCount() == 0)
        Refuse(QStringLiteral("roster %1 has no tasks").arg(Quoted(roster.GetName())));
}

Schedule::EntryList Plan(const Roster& roster, const Date& from, const Date& until)
{
    Schedule schedule;
    try {
        schedule.Generate(roster, from, until);
    } catch (const std::out_of_range&) {
        // An out_of_range from Generate is reported with the roster's own beyond-the-calendar
        // message.
        Refuse(QString::fromStdWString(BeyondCalendarMessage(roster)));
    }
    // The plan is made even for a PDF-only run, so a period the roster cannot cover is refused
    // before any file is written.
    return schedule.Entries();
}

// What a file name is in messages; the file itself is always named by its bytes.
QString Shown(const std::filesystem::path& path)
{
    // The name is decoded from the local 8-bit encoding for display only.
    return QString::fromLocal8Bit(path.c_str());
}

void ExportPdf(const Roster& roster, const Date& from, const Date& until, const std::filesystem::path& path)
{
    std::wstring error;
    // The printout asks its source through callbacks. Here they return fixed answers built from
    // the arguments, and the error callback keeps the last message, so a Refused result below can
    // report it.
    RosterPrintout printout(PrintSource{
        [] { return true; },
        [&roster] { return &roster; },
        [from] { return from; },
        [until] { return until; },
        [] { return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()); },
        [&error](const std::wstring& text) { error = text; },
        {},
    });
    QPrinter printer(QPrinter::HighResolution);
    PrintJob job(printout, printer, nullptr);
    // The title is the one a freshly made document gives.
    switch (job.ExportPdf(QuillmereDoc().GetTitle(), path)) {
    case PrintJob::ExportResult::Written:
        return;
    case PrintJob::ExportResult::Refused:
        // Refuse does not return, so no case falls through into the next.
        Refuse(QString::fromStdWString(error));
    case PrintJob::ExportResult::NotWritten:
        Refuse(QStringLiteral("cannot write %1").arg(Shown(path)));
    }
}

void ExportIcs(const Roster& roster, Schedule::EntryList entries, const std::optional<QString>& person,
               const std::filesystem::path& path)
{
    if (person) {
        const std::wstring name = person->toStdWString();
        // The match is exact. Export has already checked that the person is in the roster, so an
        // empty list only means no turns fall in the period.
        std::erase_if(entries, [&name](const ScheduleEntry& entry) { return entry.person != name; });
    }
    // The clock is read once here and handed to the calendar.
    const RotaCalendar calendar(roster, std::time(nullptr));
    // When both exports are asked, the PDF has already been written by this point.
    if (!calendar.Write(path, entries))
        Refuse(QStringLiteral("cannot write %1").arg(Shown(path)));
}

// The value of the last --name VALUE or --name=VALUE, as the parser takes it, but in the bytes it
// was given: Qt decodes the arguments as text, and a file name in another encoding would come back
// as another name.
std::filesystem::path RawValue(const std::vector<std::string>& arguments, const std::string& name)
{
    const std::string option = "--" + name;
    std::filesystem::path value;
    // Scanning stops at "--", after which the parser takes everything as positional. The last
    // occurrence wins, as with the parser's value(); for example, "--export-pdf a.pdf
    // --export-pdf=b.pdf" gives b.pdf.
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        // A trailing "--export-pdf" with nothing after it is skipped here. The parser has already
        // refused it.
        if (arguments[i] == option && i + 1 < arguments.size())
            value = arguments[++i];
        else if (arguments[i].starts_with(option + "="))
            value = arguments[i].substr(option.size() + 1);
    }
    return value;
}

// Everything is checked before the first file is written.
int Export(const QCommandLineParser& parser, const Options& options,
           const std::vector<std::string>& arguments)
{
    CheckRequest(parser, options);
    RosterCollection rosters;
    LoadRosters(rosters);
    const Roster& roster = FindRoster(rosters, Value(parser, options.roster));
    const auto [from, until] = Period(parser, options);
    CheckPrintable(roster);
    const Schedule::EntryList entries = Plan(roster, from, until);
    // The person is checked against the chosen roster, which is only known after FindRoster.
    if (parser.isSet(options.exportIcs) && parser.isSet(options.person)
        && !roster.HasPerson(parser.value(options.person).toStdWString()))
        Refuse(QStringLiteral("roster %1 has no person named %2")
                   .arg(Quoted(roster.GetName()), Quoted(parser.value(options.person).toStdWString())));
    if (parser.isSet(options.exportPdf))
        ExportPdf(roster, from, until, RawValue(arguments, "export-pdf"));
    if (parser.isSet(options.exportIcs))
        ExportIcs(roster, entries, Value(parser, options.person), RawValue(arguments, "export-ics"));
    return kDone;
}

// One line, even for names that hold line breaks.
void Tell(const QString& message)
{
    QString line = message;
    line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::fprintf(stderr, "brindlewick: %s\n", line.toLocal8Bit().constData());
}
} // namespace

bool IsCommandLineRequest(int argc, char** argv)
{
    // Each argument is looked at by itself, so a value that reads like one of these names counts
    // too. An argument such as "--from" alone still leads here, and CheckRequest then refuses it
    // with "nothing to do".
    for (int i = 1; i < argc; ++i) {
        if (Options::IsOwnArgument(argv[i]))
            return true;
    }
    return false;
}

int RunCommandLine(int argc, char** argv)
{
    // argv is copied before QApplication is made, because QApplication takes the Qt options it
    // recognises out of argv and changes argc.
    const std::vector<std::string> arguments(argv, argv + argc);
    // This must be set before QApplication reads it; then no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler is installed before the application, so messages from Qt's own start-up are
    // quietened too.
    qInstallMessageHandler(DropQtMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brindlewick"));
    QApplication::setApplicationVersion(kVersion);
    const Options options;
    QCommandLineParser parser;
    try {
        Parse(parser, options, QApplication::arguments());
        // The window's own Qt options are listed too; Qt ends the program once it has.
        if (parser.isSet(QStringLiteral("help-all")))
            parser.process(QApplication::arguments());
        // Help is printed here rather than through showHelp(), which would end the process itself.
        if (parser.isSet(QStringLiteral("help"))) {
            std::fputs(qPrintable(parser.helpText()), stdout);
            return kDone;
        }
        if (parser.isSet(QStringLiteral("version"))) {
            std::printf("brindlewick %s\n", qPrintable(kVersion));
            return kDone;
        }
        return Export(parser, options, arguments);
    } catch (const Refusal& refusal) {
        // The message is printed as one line, and the run ends with kFailed.
        Tell(refusal.message);
        return kFailed;
    }
}
