// Undo and redo on a file of 200 rosters of 10 persons and 50 tasks: one step as the history takes
// it, one step as the program takes it (the form shows the roster again and the file is saved)
// against the save alone that every edit costs anyway, and the memory that 100 steps hold against
// the memory of the rosters themselves.

#include "GeneratedRosters.h"

#include "roster/RosterCollection.h"
#include "ui/form/QuillmereView.h"
#include "ui/form/RosterHistory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

namespace {

constexpr int kRosters = 200, kPersons = 10, kTasks = 50, kSteps = 100;

void Fill(RosterCollection& rosters)
{
    for (int i = 0; i < kRosters; ++i)
        rosters.Add(GeneratedRoster(kPersons, kTasks, static_cast<unsigned>(i)));
}

// A person of the roster at index renamed: a step the size of a whole roster, as every step is.
void RenamePerson(RosterCollection& rosters, RosterHistory& history, int index, int count)
{
    const RosterHistory::Change change = history.Begin(index);
    rosters.At(index).Persons()[0]->SetName(L"Renamed " + std::to_wstring(count));
    history.Changed(change, QStringLiteral("Edit person"));
}

// Undone and redone in turn: a redo costs what an undo does.
void UndoOrRedo(QUndoStack& stack)
{
    if (stack.canUndo())
        stack.undo();
    else
        stack.redo();
}

// The heap in use, which the history's steps add to.
double AllocatedMegabytes()
{
    return static_cast<double>(::mallinfo2().uordblks) / 1e6;
}

void DoStep(benchmark::State& state)
{
    RosterCollection rosters;
    Fill(rosters);
    RosterHistory history(rosters);
    int count = 0;
    for (auto _ : state)
        RenamePerson(rosters, history, kRosters / 2, ++count);
}
BENCHMARK(DoStep)->Name("Undo/DoStep")->Unit(benchmark::kMillisecond)->UseRealTime();

void UndoStep(benchmark::State& state)
{
    RosterCollection rosters;
    Fill(rosters);
    RosterHistory history(rosters);
    RenamePerson(rosters, history, kRosters / 2, 1);
    for (auto _ : state)
        UndoOrRedo(history.Stack());
}
BENCHMARK(UndoStep)->Name("Undo/UndoStep")->Unit(benchmark::kMillisecond)->UseRealTime();

// As in the program: the form shows the rosters again and the whole file is saved.
void UndoStepInProgram(benchmark::State& state)
{
    RosterCollection rosters;
    Fill(rosters);
    QuillmereView view(rosters);
    QObject::connect(&view, &QuillmereView::RostersChanged, [&rosters] { rosters.Save(); });
    RosterHistory& history = view.History();
    RenamePerson(rosters, history, kRosters / 2, 1);
    for (auto _ : state)
        UndoOrRedo(history.Stack());
    if (!rosters.LastStorageReport().saveWritten)
        state.SkipWithError("the roster file was not written");
}
BENCHMARK(UndoStepInProgram)->Name("Undo/UndoStepInProgram")->Unit(benchmark::kMillisecond)->UseRealTime();

// What every edit costs without a history: the save of the whole file.
void SaveAlone(benchmark::State& state)
{
    RosterCollection rosters;
    Fill(rosters);
    for (auto _ : state)
        rosters.Save();
    if (!rosters.LastStorageReport().saveWritten)
        state.SkipWithError("the roster file was not written");
}
BENCHMARK(SaveAlone)->Name("Undo/SaveAlone")->Unit(benchmark::kMillisecond)->UseRealTime();

// A hundred steps, each on another roster, held by the history; the rosters' own memory beside it.
void HundredSteps(benchmark::State& state)
{
    for (auto _ : state) {
        const double empty = AllocatedMegabytes();
        RosterCollection rosters;
        Fill(rosters);
        const double filled = AllocatedMegabytes();
        RosterHistory history(rosters);
        for (int step = 0; step < kSteps; ++step)
            RenamePerson(rosters, history, step * kRosters / kSteps, step);
        state.counters["history_MB"] = AllocatedMegabytes() - filled;
        state.counters["rosters_MB"] = filled - empty;
        state.counters["steps"] = history.Stack().count();
    }
}
BENCHMARK(HundredSteps)->Name("Undo/MemoryOf100Steps")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
