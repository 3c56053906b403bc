/*
 * Drives PrintJob against a PDF printer and checks what it wrote with the command-line tools
 * pdfinfo and pdftotext, run as child processes. The fixture makes an A4 PDF printer at 600 dpi
 * writing into the test home, a RosterPrintout fed by the fixture's Source, and a PrintJob over
 * both, while the script answers each print dialog in the user's place. A test plans rows or a
 * roster, answers the next dialog, calls Print, Preview or ExportPdf, then reads the page count,
 * title and printed rows back out of the PDF.
 */
#include "PrintoutFixture.h"
#include "TestEnvironment.h"

#include "print/PrintJob.h"
#include "roster/Schedule.h"
#include "roster/SampleRoster.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {
const QString kDocumentName = QStringLiteral("cleaning roster");

// Waits up to 30 seconds and records a failure on timeout or a nonzero exit code, but still
// returns whatever the program wrote to standard output, decoded as UTF-8.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One of pdfinfo's "Name:   value" lines.
QString PdfInfo(const QString& pdf, const QString& name)
{
    // The name goes into the pattern unescaped, which works for "Pages" and "Title";
    // MultilineOption lets ^ and $ match at each line of the output, and a missing line yields an
    // empty string.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(name),
                                  QRegularExpression::MultilineOption);
    return line.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

int PdfPages(const QString& pdf)
{
    // A missing Pages line gives toInt's 0.
    return PdfInfo(pdf, QStringLiteral("Pages")).toInt();
}

// The text of pages first to last (0 and 0: every page), laid out as on paper.
QString PdfText(const QString& pdf, int first = 0, int last = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    // Only first is checked, so a range is given by both bounds: first 2 and last 3 give "-layout
    // -f 2 -l 3 file -", where "-" sends the text to standard output for Run to return.
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last);
    return Run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
}

// The printed rows, one line each: "Monday, Jan 1   Ann   Dust the shelves" with the blanks squeezed.
QStringList Rows(const QString& text)
{
    // Only lines whose first word is a weekday such as "Thursday, " count, so the "Cleaning
    // roster" heading is never taken for a row; simplified folds the layout's runs of blanks into
    // one.
    static const QRegularExpression row(
        QStringLiteral("^\\s*((Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day, .*)$"),
        QRegularExpression::MultilineOption);
    QStringList rows;
    for (auto match = row.globalMatch(text); match.hasNext();)
        rows << match.next().captured(1).simplified();
    return rows;
}

class PrintJobTest : public PrintoutFixture {
protected:
    // PrintTo here points every test at a fresh roster.pdf, which a refused or cancelled job must
    // leave absent.
    PrintJobTest()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(600);
        PrintTo(QStringLiteral("roster.pdf"));
    }

    QString PrintTo(const QString& name)
    {
        const QString path = QString::fromStdString((TestHome() / name.toStdString()).string());
        // Deleting any earlier file lets tests use QFile::exists to tell whether this job wrote
        // one.
        QFile::remove(path);
        printer.setOutputFileName(path);
        return path;
    }

    QPrinter printer{QPrinter::HighResolution};
    RosterPrintout printout{Source()};
    // Declared after printer and printout, so both are constructed before the job.
    PrintJob job{printout, printer, nullptr};
    PrintDialogScript script;
};
} // namespace

TEST_F(PrintJobTest, RefusedJobOpensNoDialogAndPrintsNothing)
{
    PlanRows(5);
    // Each case names what makes the job refuse and how many error texts the fixture should then
    // hold; failed validation reports none.
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::size_t errors;
    } cases[] = {
        {"validation fails", [this] { valid = false; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The script is set to accept, so a dialog count of zero shows the refusal came before any
        // dialog.
        script.AnswerNext(true);
        EXPECT_FALSE(job.Print(kDocumentName));
        EXPECT_FALSE(job.Preview(kDocumentName));
        EXPECT_EQ(script.PrintDialogsAsked(), 0);
        EXPECT_TRUE(script.PreviewPages().isEmpty());
        EXPECT_FALSE(QFile::exists(printer.outputFileName()));
        EXPECT_EQ(errors.size(), c.errors);
    }
}

// The calendar's last day ends a period like any other: the turns up to it are printed, the rule's
// next date past the calendar is no refusal.
TEST_F(PrintJobTest, APeriodEndingOnTheCalendarsLastDayPrints)
{
    // Sweep every 10 days from 20 December 9999 falls on the 20th and the 30th; the turn after, in
    // January of 10000, lies past the calendar, so exactly two rows print, the last on the 30th.
    from = Date(9999, 12, 1);
    until = Date(9999, 12, 31);
    AddDailyTask(L"Sweep", 10, Date(9999, 12, 20));
    script.AnswerNext(true);
    ASSERT_TRUE(job.Print(kDocumentName));
    EXPECT_TRUE(errors.empty());
    const QStringList rows = Rows(PdfText(printer.outputFileName()));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[1].startsWith("Thursday, Dec 30")) << rows[1].toStdString();
}

TEST_F(PrintJobTest, CancelledPrintDialogPrintsNothing)
{
    PlanRows(5);
    script.AnswerNext(false);
    EXPECT_FALSE(job.Print(kDocumentName));
    EXPECT_EQ(script.PrintDialogsAsked(), 1);
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
}

TEST_F(PrintJobTest, PreviewShowsEveryPageThatPrints)
{
    // Two hundred daily turns, one row each, enough to fill at least three pages.
    PlanRows(200);
    script.AnswerNext(true);
    ASSERT_TRUE(job.Print(kDocumentName));
    const int pages = PdfPages(printer.outputFileName());
    EXPECT_GE(pages, 3);
    EXPECT_EQ(Rows(PdfText(printer.outputFileName())).size(), 200);

    ASSERT_TRUE(job.Preview(kDocumentName));
    EXPECT_EQ(script.PreviewPages(), QList<int>{pages});
    // Print and Preview each read the screen DPI from the Source once, which the fixture counts.
    EXPECT_EQ(screenDpiReads, 2) << "once for each job";
}

TEST_F(PrintJobTest, PageRangePrintsThosePagesAsTheWholeJobDoes)
{
    PlanRows(200);
    script.AnswerNext(true);
    ASSERT_TRUE(job.Print(kDocumentName));
    const QString whole = printer.outputFileName();

    const QString part = PrintTo(QStringLiteral("pages-2-3.pdf"));
    // The dialog is answered with pages 2 to 3 of the document.
    script.AnswerNext(true, 2, 3);
    ASSERT_TRUE(job.Print(kDocumentName));
    EXPECT_EQ(PdfPages(part), 2);
    const QString text = PdfText(part);
    // The heading is printed only on page 1, so its absence shows page 1 was left out.
    EXPECT_FALSE(text.contains(QStringLiteral("Cleaning roster")));
    EXPECT_EQ(Rows(text), Rows(PdfText(whole, 2, 3)));
    EXPECT_FALSE(Rows(text).isEmpty());
}

TEST_F(PrintJobTest, PrintsTheSampleRosterToPdf)
{
    // Today is pinned: the sample's tasks start on 2010-03-10, a Wednesday.
    roster = BuildSampleRoster();
    // The printed rows must match the schedule generated for 10 March to 29 June, entry for entry.
    from = Date(2010, 3, 10);
    until = Date(2010, 6, 29);
    Schedule schedule;
    schedule.Generate(roster, from, until);
    const QString pdf = QStringLiteral(BRINDLEWICK_PICTURE_DIR "/sample-roster.pdf");
    QFile::remove(pdf);
    printer.setOutputFileName(pdf);

    script.AnswerNext(true);
    ASSERT_TRUE(job.Print(kDocumentName));
    ASSERT_TRUE(job.Preview(kDocumentName));
    EXPECT_EQ(PdfPages(pdf), script.PreviewPages().value(0));
    EXPECT_GE(PdfPages(pdf), 2);
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Title")), kDocumentName);

    // The heading appears once in the whole document, and on the first page.
    EXPECT_EQ(PdfText(pdf).count(QStringLiteral("Cleaning roster")), 1);
    EXPECT_TRUE(PdfText(pdf, 1, 1).contains(QStringLiteral("Cleaning roster")));
    const QStringList rows = Rows(PdfText(pdf));
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(schedule.Entries().size()));
    EXPECT_EQ(rows.front(), QStringLiteral("Wednesday, Mar 10 John Clean sink"));
    EXPECT_EQ(rows.back(), QStringLiteral("Tuesday, Jun 29 Linda Clean sink"));
}

TEST_F(PrintJobTest, PdfExportWritesThePrintedPagesWithoutADialog)
{
    PlanRows(200);
    script.AnswerNext(true);
    ASSERT_TRUE(job.Print(kDocumentName));
    const QString printed = printer.outputFileName();
    const QString exported = QString::fromStdString((TestHome() / "exported.pdf").string());

    EXPECT_EQ(job.ExportPdf(kDocumentName, exported.toStdString()), PrintJob::ExportResult::Written);
    EXPECT_EQ(script.PrintDialogsAsked(), 1) << "the export asks no dialog";
    EXPECT_EQ(PdfPages(exported), PdfPages(printed));
    EXPECT_EQ(PdfText(exported), PdfText(printed));
    EXPECT_EQ(PdfInfo(exported, QStringLiteral("Title")), kDocumentName);

    const QString nowhere = QString::fromStdString((TestHome() / "no-such-folder" / "x.pdf").string());
    // A folder that does not exist makes the export fail as NotWritten, while failed validation
    // gives Refused before anything is written.
    EXPECT_EQ(job.ExportPdf(kDocumentName, nowhere.toStdString()), PrintJob::ExportResult::NotWritten);
    valid = false;
    EXPECT_EQ(job.ExportPdf(kDocumentName, exported.toStdString()), PrintJob::ExportResult::Refused);
}
