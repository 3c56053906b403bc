// Runs the benchmarks in a data folder of their own and ends with the figures they are judged by.

#include "recurrence/Today.h"

#include <benchmark/benchmark.h>

#ifdef BRINDLEWICK_BENCH_QT
#include <QApplication>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// The console report as usual, and the mean real time of each benchmark, kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // The console report is printed first; then each plain iteration run with at least one
    // iteration stores its mean, so repetition aggregates are left out and a zero count never
    // divides. For example, 0.5 s over 50 iterations stores 0.01 s.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // Keyed by the base name, so a run reported as "RosterFile/Load/real_time" is
                // found under the "RosterFile/Load" that the summary asks for. A later run of the
                // same name overwrites the earlier one.
                seconds[BaseName(run.benchmark_name())]
                    = run.real_accumulated_time / static_cast<double>(run.iterations);
                // Counters are keyed by their own name alone, so one counter name from two
                // benchmarks keeps only the last value.
                for (const auto& [name, counter] : run.counters)
                    counters[name] = counter.value;
            }
    }

    // Meant for after every benchmark has run. Each line looks its benchmarks up and prints
    // nothing when one is missing, so a filtered run prints only what it measured.
    void PrintSummary() const
    {
        std::printf("\n");
        Ratio("Load / bare pugixml parse", "RosterFile/Load", "RosterFile/BarePugixmlParse", "goal <= 2");
        Ratio("Load and content check / bare pugixml parse", "RosterFile/LoadThenCheckContent",
              "RosterFile/BarePugixmlParse", "done after the first paint");
        Ratio("Save / bare pugixml save ", "RosterFile/Save", "RosterFile/BarePugixmlSave", "goal <= 3");
        Milliseconds("Generate, 100 tasks over 10 years", "Schedule/Generate100Tasks10Years");
        Milliseconds("Generate the same in turn, counted from 10 years back, with absences and swaps",
                     "Schedule/Generate100Tasks10YearsFair/balanced:0");
        Milliseconds("Generate the same balanced", "Schedule/Generate100Tasks10YearsFair/balanced:1");
        Ratio("Daily NextAfter, 10,000 days / 1 day after the first day", "Daily/NextAfter/10000",
              "Daily/NextAfter/1", "goal about 1");
        Ratio("Weekly NextAfter, 10,000 weeks / 1 week after the start", "Weekly/NextAfter/10000",
              "Weekly/NextAfter/1", "goal about 1");
        Ratio("Monthly NextAfter, 10,000 months / 1 month after the start", "Monthly/NextAfter/10000",
              "Monthly/NextAfter/1", "goal about 1");
        Ratio("Print 1,000 rows through the hooks / bare QPainter loop", "Print/Hooks1000Rows",
              "Print/BareQPainter1000Rows", "goal <= 1.5");
        // The stored value is in seconds; times 1e3 gives milliseconds, so 0.0423 s prints as 42.3
        // ms.
        if (const auto preview = seconds.find("Print/Preview1000Rows"); preview != seconds.end())
            std::printf("Open the preview of 1,000 rows, every page painted: %.1f ms\n",
                        preview->second * 1e3);
        if (const auto open = seconds.find("Rota/OpenWindow36530Rows"); open != seconds.end())
            std::printf(
                "Open the rota window on 36,530 rows, model reset to first paint: %.1f ms (goal < 100 ms)\n",
                open->second * 1e3);
        if (const auto ics = seconds.find("Rota/WriteIcs36530Events"); ics != seconds.end())
            std::printf("Write the .ics of 36,530 events: %.1f ms (goal < 100 ms)\n", ics->second * 1e3);
        PrintUndoSummary();
    }

private:
    void PrintUndoSummary() const
    {
        const auto done = seconds.find("Undo/DoStep"), undone = seconds.find("Undo/UndoStep");
        // Both figures are needed for the line and for the ratios below.
        if (done == seconds.end() || undone == seconds.end())
            return;
        std::printf("One step on 200 rosters, done / undone: %.2f / %.2f ms (goal < 10 ms)\n",
                    done->second * 1e3, undone->second * 1e3);
        Ratio("One step done / the save every edit costs", "Undo/DoStep", "Undo/SaveAlone", "goal small");
        Ratio("One step undone in the program, form and save / the save alone", "Undo/UndoStepInProgram",
              "Undo/SaveAlone", "goal about 1");
        const auto history = counters.find("history_MB"), rosters = counters.find("rosters_MB");
        // The rosters' size must be above zero to divide by it: a history of 4 MB on rosters of 8
        // MB prints 0.50.
        if (history != counters.end() && rosters != counters.end() && rosters->second > 0)
            std::printf("Memory of 100 steps on 200 rosters: %.2f MB (goal < 20 MB), %.2f of the rosters' "
                        "own %.1f MB\n",
                        history->second, history->second / rosters->second, rosters->second);
    }

    // The name as registered, without the suffix the library adds for real-time measuring.
    static std::string BaseName(std::string name)
    {
        const std::string suffix = "/real_time";
        // The check is strictly longer, so a name that is only the suffix is kept.
        // "Undo/DoStep/real_time" loses its last 10 characters and becomes "Undo/DoStep".
        if (name.size() > suffix.size()
            && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            name.resize(name.size() - suffix.size());
        return name;
    }

    // Every line printed here carries the same 20 ms goal.
    void Milliseconds(const char* label, const std::string& measured) const
    {
        if (const auto found = seconds.find(measured); found != seconds.end())
            std::printf("%s: %.2f ms (goal < 20 ms)\n", label, found->second * 1e3);
    }

    void Ratio(const char* label, const std::string& measured, const std::string& baseline,
               const char* goal) const
    {
        const auto top = seconds.find(measured), bottom = seconds.find(baseline);
        // A baseline of zero would divide by zero, so that line is skipped.
        if (top == seconds.end() || bottom == seconds.end() || bottom->second <= 0)
            return;
        // A load of 30 ms against a bare parse of 15 ms prints 2.00.
        std::printf("%s: %.2f (%s)\n", label, top->second / bottom->second, goal);
    }

    std::map<std::string, double> seconds;
    std::map<std::string, double> counters;
};

} // namespace

int main(int argc, char** argv)
{
    // The generated roster file goes to a folder of the run's own, never to the user's data.
    std::string home = (std::filesystem::temp_directory_path() / "brindlewick-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of home's own buffer, so home then names the created folder. If
    // it fails, the program ends with 1 before any benchmark runs.
    if (!::mkdtemp(home.data()))
        return 1;
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The pin is held until main returns, so it spans every benchmark run below.
    const TodayPin today(Date(2010, 3, 10));
#ifdef BRINDLEWICK_BENCH_QT
    // Printing measures fonts and paints, but shows nothing: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication takes argc by reference and removes the arguments Qt recognises. It runs before
    // the benchmark library reads them, so those arguments are not reported as unrecognised.
    QApplication application(argc, argv);
#endif

    benchmark::Initialize(&argc, argv);
    // Any argument left after both have taken theirs ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    // The results reach the summary only through this reporter.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    // The data folder and the roster files written into it are removed after the summary is
    // printed.
    std::filesystem::remove_all(home);
    return 0;
}
