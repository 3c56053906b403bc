/*
 * Checks how RosterPrintout lays a roster out on printer pages. It scales fonts, insets, pens and
 * margins from the printer's and the screen's dpi, splits rows into pages with the title on page
 * one only, and announces a page count that matches the pages drawn. It also checks that any page
 * prints alone as it does within the whole job, and how dates and the person column are written.
 * Each job runs PreparePrinting, BeginPrinting, PrintPage for each page and EndPrinting against a
 * RecordingPrintContext, which keeps each page's texts and lines. The fixture's fields supply what
 * Source answers.
 */
#include "PrintoutFixture.h"
#include "RecordingPrintContext.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
// Caps the print loop, so a printout that never clears continuePrinting stops after this many
// pages instead of looping for ever.
constexpr int kPageLimit = 1000;
// RowTexts drops every text equal to this, so the title must not also be a row's text.
const std::wstring kTitle = L"Cleaning roster";

// Both axes get the same dpi; the offsets place the printable area on the sheet, and width and
// height give its size.
PrintDeviceMetrics Printer(int dpi, int width, int height, int offsetX = 0, int offsetY = 0)
{
    return PrintDeviceMetrics{dpi, dpi, offsetX, offsetY, width, height};
}

// A 600 dpi page whose content, inside its 180 unit margins, is `contentHeight` high. With a 96 dpi
// screen the title band is 187 + 2 * 62 = 311 high and a row 87 + 2 * 31 = 149.
PrintDeviceMetrics PageWithContent(int contentHeight)
{
    // 4800 is 8 inches at 600 dpi, and the height adds both margins, so the content is exactly
    // contentHeight: for 1801 the page is 2161 high.
    return Printer(600, 4800, contentHeight + 2 * 180);
}

// maxPage is what BeginPrinting announced, and pages is what was actually drawn, so the two can be
// compared.
struct PrintedJob {
    int maxPage = 0;
    std::vector<RecordedPage> pages;
};

// The four outlines of each cell of a row, cell by cell: top, right side, bottom, left side.
std::vector<RecordedLine> BoxedRow(int top, int bottom, const std::array<int, 4>& edges, int pen)
{
    std::vector<RecordedLine> lines;
    for (std::size_t i = 0; i < 3; ++i) {
        const int left = edges[i], right = edges[i + 1];
        lines.insert(lines.end(),
                     {{left, top, right, top, pen},
                      {right, top, right, bottom, pen},
                      {right, bottom, left, bottom, pen},
                      {left, bottom, left, top, pen}});
    }
    return lines;
}

std::vector<RecordedLine> FirstRowLines(const RecordedPage& page)
{
    // The min keeps a page with fewer than 12 lines, such as a title-only page, from reading past
    // its end; the comparison then fails.
    return {page.lines.begin(), page.lines.begin() + std::min<std::size_t>(12, page.lines.size())};
}

// The texts of the page's rows, without the title.
std::vector<RecordedText> RowTexts(const RecordedPage& page)
{
    std::vector<RecordedText> texts;
    for (const RecordedText& text : page.texts)
        if (text.text != kTitle)
            texts.push_back(text);
    return texts;
}

// Adds PrintAll, which runs the same call sequence a real print job does, so each test can inspect
// every page drawn.
class RosterPrintoutTest : public PrintoutFixture {
protected:
    // Prepares, then draws pages until the page hook says the job is complete, as a print of all
    // pages does.
    PrintedJob PrintAll(const PrintDeviceMetrics& metrics)
    {
        RosterPrintout printout(Source());
        EXPECT_TRUE(printout.PreparePrinting());
        RecordingPrintContext dc(metrics);
        PrintJobInfo info;
        // BeginPrinting fills in info.maxPage, which is saved before any page prints, so the
        // announced count can be checked against the pages produced.
        printout.BeginPrinting(dc, info);
        PrintedJob job{info.maxPage, {}};
        // The loop ends when PrintPage clears continuePrinting on what it takes as the last page.
        for (info.currentPage = 1; info.continuePrinting && info.currentPage <= kPageLimit;
             ++info.currentPage) {
            printout.PrintPage(dc, info);
            job.pages.push_back(dc.TakePage());
            // After each page the context must be back on its default font and pen, so the
            // printout has to restore whatever it selected.
            EXPECT_EQ(dc.SelectedFont(), PrintFont{}) << "page " << info.currentPage << " kept its font";
            EXPECT_EQ(dc.SelectedPen(), PrintPen{}) << "page " << info.currentPage << " kept its pen";
        }
        printout.EndPrinting();
        return job;
    }
};

// The expected figures for each case, in printer units: font heights, title and cell insets, pen
// width and margin.
struct GeometryCase {
    const char* name;
    int dpi;
    int screenDpi;
    int titleFont, rowFont, titleInset, cellInset, pen, margin;
};

// Margins follow the printer's dpi alone (180 at 600, 90 at 300, and still 180 with a 120 dpi
// screen), while fonts, insets and pen also shrink when the screen's dpi grows.
const GeometryCase kGeometryCases[] = {
    {"600 dpi printer, 96 dpi screen", 600, 96, 187, 87, 62, 31, 6, 180},
    {"300 dpi printer, 96 dpi screen", 300, 96, 93, 43, 31, 15, 3, 90},
    {"600 dpi printer, 120 dpi screen", 600, 120, 150, 70, 50, 25, 5, 180},
};
} // namespace

TEST_F(RosterPrintoutTest, ScalesTheLayoutToThePrinterAndScreen)
{
    // Eighty rows overflow one 10-inch page in every case, so the second page's layout can be
    // checked.
    PlanRows(80);
    for (const GeometryCase& c : kGeometryCases) {
        SCOPED_TRACE(c.name);
        screenDpi = c.screenDpi;
        // The printable area is 8 by 10 inches at each dpi, shifted by a quarter inch and a fifth
        // of an inch.
        const int offsetX = c.dpi / 4, offsetY = c.dpi / 5, width = 8 * c.dpi, height = 10 * c.dpi;
        const PrintedJob job = PrintAll(Printer(c.dpi, width, height, offsetX, offsetY));
        ASSERT_GE(job.pages.size(), 2u);

        // The margins lie inside the printable area, which is itself counted from its offsets.
        const PrintRect content{offsetX + c.margin, offsetY + c.margin, offsetX + width - c.margin,
                                offsetY + height - c.margin};
        // At 300 dpi the band is 93 + 2 * 31 = 155 and a row is 43 + 2 * 15 = 73.
        const int band = c.titleFont + 2 * c.titleInset, row = c.rowFont + 2 * c.cellInset;
        // The date takes the first quarter of the width, the person the second and the task the
        // other half. At 600 dpi the content runs from 330 to 4770, which puts x1 at 1440 and x2
        // at 2550.
        const int x1 = content.left + (content.right - content.left) / 4;
        const int x2 = content.left + (content.right - content.left) / 2;
        const std::array<int, 4> edges{content.left, x1, x2, content.right};
        const PrintFont rowFont{L"Times New Roman", c.rowFont, 400};

        // The title is page one's first text, centred over the full content width at weight 700,
        // with no inset.
        EXPECT_EQ(job.pages[0].texts.front(),
                  (RecordedText{kTitle,
                                {content.left, content.top, content.right, content.top + band},
                                TextAlign::Centre,
                                PrintFont{L"Times New Roman", c.titleFont, 700}}));
        const int top = content.top + band;
        EXPECT_EQ(FirstRowLines(job.pages[0]), BoxedRow(top, top + row, edges, c.pen));
        // Texts are inset sideways by cellInset but fill the row's height; each row gives three
        // texts, date, person and task, in that order.
        EXPECT_EQ(RowTexts(job.pages[0])[0],
                  (RecordedText{L"Monday, Jan 1",
                                {content.left + c.cellInset, top, x1 - c.cellInset, top + row},
                                TextAlign::Left,
                                rowFont}));
        EXPECT_EQ(RowTexts(job.pages[0])[2],
                  (RecordedText{L"Dust the shelves",
                                {x2 + c.cellInset, top, content.right - c.cellInset, top + row},
                                TextAlign::Left,
                                rowFont}));
        // Later pages have no title band, so their first row starts at the content's top.
        EXPECT_EQ(FirstRowLines(job.pages[1]), BoxedRow(content.top, content.top + row, edges, c.pen));
    }
}

namespace {
// rowsPerPage lists the rows expected on each page, and its size is the page count the job must
// announce.
struct PaginationCase {
    const char* name;
    int contentHeight;
    int rows;
    std::vector<int> rowsPerPage;
    // Of the last row printed, or empty for none.
    std::wstring lastDate;
};

// The band is 311 and a row 149. 1801 holds the title and exactly ten rows, and later pages hold
// 1801 / 149 = 12 rows. With 1949, page one holds 1638 / 149 = 10 rows and later pages 13, so 24
// rows need a third page. Heights of 100 or less fit no row.
const PaginationCase kPaginationCases[] = {
    {"an empty schedule prints the title alone", 1801, 0, {0}, L""},
    {"rows that end exactly on the content's bottom end the job there",
     311 + 10 * 149,
     10,
     {10},
     L"Wednesday, Jan 10"},
    {"one row more opens a page of its own", 1801, 11, {10, 1}, L"Thursday, Jan 11"},
    {"a page without the title holds more rows", 1801, 22, {10, 12}, L"Monday, Jan 22"},
    // The count from the heights alone, ceil((187 + 24 * 149) / 1949), would announce 2 pages.
    {"room left at each page's foot takes a page more", 1949, 24, {10, 13, 1}, L"Wednesday, Jan 24"},
    {"a page without content height prints the title page alone", 0, 5, {0}, L""},
    {"a page of negative content height prints the title page alone", -60, 5, {0}, L""},
    {"a page too low for a row prints the title page alone", 100, 5, {0}, L""},
};
} // namespace

TEST_F(RosterPrintoutTest, PaginatesEveryRowOnceAndAnnouncesTheTruePageCount)
{
    for (const PaginationCase& c : kPaginationCases) {
        SCOPED_TRACE(c.name);
        // PlanRows adds tasks to the shared roster, so without this reset the earlier cases' tasks
        // would add rows.
        roster = Roster();
        roster.AddPerson(std::make_unique<Person>(L"Ann"));
        PlanRows(c.rows);
        const PrintedJob job = PrintAll(PageWithContent(c.contentHeight));

        // The announced count must match the pages drawn, including the single title page of a job
        // with no rows.
        EXPECT_EQ(job.maxPage, static_cast<int>(c.rowsPerPage.size()));
        std::vector<int> rowsPerPage;
        std::vector<std::wstring> dates;
        for (std::size_t page = 0; page < job.pages.size(); ++page) {
            const std::vector<RecordedText> texts = RowTexts(job.pages[page]);
            // The title must be on page one and on no other page.
            EXPECT_EQ(job.pages[page].texts.size() - texts.size(), page == 0 ? 1u : 0u)
                << "titles on page " << page + 1;
            EXPECT_EQ(job.pages[page].lines.size(), texts.size() * 4);
            // Each row gives three texts, and the first of each three is the date.
            rowsPerPage.push_back(static_cast<int>(texts.size() / 3));
            for (std::size_t i = 0; i < texts.size(); i += 3)
                dates.push_back(texts[i].text);
        }
        EXPECT_EQ(rowsPerPage, c.rowsPerPage);
        // The rows fall on days one after another: in order, each once, and none missing.
        EXPECT_EQ(std::set<std::wstring>(dates.begin(), dates.end()).size(), dates.size());
        // Cases that print no rows have nothing to compare by date.
        if (!c.lastDate.empty()) {
            ASSERT_EQ(dates.size(), static_cast<std::size_t>(c.rows));
            EXPECT_EQ(dates.front(), L"Monday, Jan 1");
            EXPECT_EQ(dates.back(), c.lastDate);
        }
    }
}

TEST_F(RosterPrintoutTest, PrintsAnyPageAloneAsInTheWholeJob)
{
    PlanRows(60);
    const PrintedJob whole = PrintAll(PageWithContent(1801));
    // Ten rows go on page one and twelve on each later page, so pages 2 to 5 take 48 rows and page
    // 6 the last 2.
    ASSERT_EQ(whole.maxPage, 6);

    RosterPrintout printout(Source());
    ASSERT_TRUE(printout.PreparePrinting());
    RecordingPrintContext dc(PageWithContent(1801));
    PrintJobInfo info;
    printout.BeginPrinting(dc, info);
    // The pages are printed out of order with gaps, so each page's rows must follow from its
    // number alone, not from the pages printed before it.
    for (int page : {3, 4, 6}) {
        info.currentPage = page;
        printout.PrintPage(dc, info);
        EXPECT_EQ(dc.TakePage(), whole.pages[page - 1]) << "page " << page;
        // Only the last page clears continuePrinting.
        EXPECT_EQ(info.continuePrinting, page != 6);
    }
}

TEST_F(RosterPrintoutTest, WritesDatesWithTheCalendarsEnglishNames)
{
    // Among the cases are a leap day and the year's last day.
    const std::pair<Date, const wchar_t*> cases[] = {
        {Date(2009, 1, 5), L"Monday, Jan 5"},
        {Date(2010, 1, 1), L"Friday, Jan 1"},
        {Date(2024, 2, 29), L"Thursday, Feb 29"},
        {Date(2023, 12, 31), L"Sunday, Dec 31"},
    };
    for (const auto& [day, text] : cases) {
        roster = Roster();
        roster.AddPerson(std::make_unique<Person>(L"Ann"));
        // A daily task over a one-day period gives exactly one row.
        from = until = day;
        AddDailyTask(L"Mop", 1, day);
        const PrintedJob job = PrintAll(PageWithContent(1801));
        ASSERT_EQ(RowTexts(job.pages[0]).size(), 3u);
        EXPECT_EQ(RowTexts(job.pages[0])[0].text, text);
    }
}

// The person column says who stands in for whom, and when nobody can do it.
TEST_F(RosterPrintoutTest, PrintsStandInsSwapsAndDaysWithNobody)
{
    roster.AddPerson(std::make_unique<Person>(L"Ben"));
    roster.Persons()[0]->SetAway(
        {{Date(2024, 1, 1), Date(2024, 1, 1)}, {Date(2024, 1, 3), Date(2024, 1, 3)}});
    roster.Persons()[1]->SetAway({{Date(2024, 1, 3), Date(2024, 1, 3)}});
    until = Date(2024, 1, 4);
    AddDailyTask(L"Mop", 1, from);
    // Giving Jan 4's turn to Ann prints as Ann standing in for Ben.
    roster.GiveTurn(L"Mop", Date(2024, 1, 4), L"Ann");
    std::vector<std::wstring> persons;
    // A page this high holds every row; the loop still gathers the rows from all pages.
    for (const RecordedPage& page : PrintAll(PageWithContent(18000)).pages) {
        const std::vector<RecordedText> texts = RowTexts(page);
        // The second text of each row is the person column.
        for (std::size_t i = 1; i < texts.size(); i += 3)
            persons.push_back(texts[i].text);
    }
    EXPECT_EQ(persons,
              (std::vector<std::wstring>{L"Ben (for Ann)", L"Ann", L"(nobody available)", L"Ann (for Ben)"}));
}

// One person's printout holds their turns alone, stand-ins they do included, and says whose they are.
TEST_F(RosterPrintoutTest, PrintsOnePersonsTurnsUnderTheirName)
{
    roster.AddPerson(std::make_unique<Person>(L"Ben"));
    roster.Persons()[0]->SetAway({{Date(2024, 1, 3), Date(2024, 1, 3)}});
    until = Date(2024, 1, 4);
    AddDailyTask(L"Mop", 1, from);
    // With a person set, the title names them and only their rows are printed. Jan 1 and Jan 4 go
    // to Ann, Jan 2 is Ben's, and Jan 3 is Ben standing in while Ann is away.
    person = L"Ben";
    const PrintedJob job = PrintAll(PageWithContent(18000));
    ASSERT_EQ(job.pages.size(), 1u);
    std::vector<std::wstring> texts;
    for (const RecordedText& text : job.pages[0].texts)
        texts.push_back(text.text);
    EXPECT_EQ(texts,
              (std::vector<std::wstring>{L"Cleaning roster for Ben", L"Tuesday, Jan 2", L"Ben", L"Mop",
                                         L"Wednesday, Jan 3", L"Ben (for Ann)", L"Mop"}));
}

TEST_F(RosterPrintoutTest, PreparesNothingWhenThereIsNothingToPrint)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::wstring> errors;
    } cases[] = {
        {"validation fails", [this] { valid = false; }, {}},
        {"no roster is current", [this] { hasRoster = false; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags and the error list are reset so each case changes only the one thing it sets
        // up.
        valid = hasRoster = true;
        errors.clear();
        c.arrange();
        RosterPrintout printout(Source());
        EXPECT_FALSE(printout.PreparePrinting());
        EXPECT_EQ(errors, c.errors);
    }
}

// A period that ends on the calendar's last day is planned: the rule's next date past it is no error.
TEST_F(RosterPrintoutTest, PreparesAPeriodEndingOnTheCalendarsLastDay)
{
    from = Date(9999, 12, 1);
    until = Date(9999, 12, 31);
    // With a 10-day interval from Dec 20, the dates are Dec 20 and Dec 30; the next one would fall
    // past Dec 31 of 9999, where the calendar ends.
    AddDailyTask(L"Sweep", 10, Date(9999, 12, 20));
    RosterPrintout printout(Source());
    EXPECT_TRUE(printout.PreparePrinting());
    EXPECT_TRUE(errors.empty());
}

TEST_F(RosterPrintoutTest, ReadsTheScreenOncePerJob)
{
    PlanRows(3);
    PrintAll(PageWithContent(1801));
    // Source counts each read of the screen dpi in screenDpiReads.
    EXPECT_EQ(screenDpiReads, 1);
}
