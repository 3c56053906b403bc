#include "ui/form/RosterHistory.h"

#include "roster/RosterCollection.h"

#include <QUndoCommand>

#include <utility>

// One step: the roster at one index before and after it, either of them missing where the step
// added or removed the roster.
class RosterStep : public QUndoCommand {
public:
    RosterStep(RosterHistory& history, int index, std::optional<RosterSnapshot> before,
               std::optional<RosterSnapshot> after, const QString& what)
        : QUndoCommand(what)
        , history(history)
        , index(index)
        , before(std::move(before))
        , after(std::move(after))
    {
    }

    void undo() override { history.Put(index, before, after.has_value()); }

    // The command did its change itself before the step was pushed; redo acts only when asked again.
    void redo() override
    {
        if (std::exchange(pushed, false))
            return;
        history.Put(index, after, before.has_value());
    }

private:
    RosterHistory& history;
    int index;
    std::optional<RosterSnapshot> before;
    std::optional<RosterSnapshot> after;
    bool pushed = true;
};

RosterHistory::RosterHistory(RosterCollection& rosters, QObject* parent)
    : QObject(parent)
    , rosters(rosters)
    , reloaded(rosters.RostersLoaded.connect([this] { stack.clear(); }))
{
    stack.setUndoLimit(kStepLimit);
}

RosterHistory::Change RosterHistory::Begin(int index) const
{
    if (index < 0 || index >= rosters.Count())
        return {};
    return Change{index, RosterSnapshot(rosters.At(index))};
}

void RosterHistory::Changed(const Change& change, const QString& what)
{
    if (!change.before || change.index >= rosters.Count())
        return;
    RosterSnapshot after(rosters.At(change.index));
    if (after != *change.before)
        Push(change.index, change.before, std::move(after), what);
}

void RosterHistory::Removed(const Change& change, const QString& what)
{
    if (change.before)
        Push(change.index, change.before, std::nullopt, what);
}

void RosterHistory::Added(int index, const QString& what)
{
    Push(index, std::nullopt, RosterSnapshot(rosters.At(index)), what);
}

// A name may hold an ampersand, which a menu would take for the mark of a shortcut letter.
QString RosterHistory::StepName(const QString& command, const std::wstring& record)
{
    QString name = QString::fromStdWString(record);
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return command + QLatin1Char(' ') + name;
}

void RosterHistory::Push(int index, std::optional<RosterSnapshot> before, std::optional<RosterSnapshot> after,
                         const QString& what)
{
    stack.push(new RosterStep(*this, index, std::move(before), std::move(after), what));
}

// present: whether the step's other side has a roster at index, which this one replaces.
void RosterHistory::Put(int index, const std::optional<RosterSnapshot>& wanted, bool present)
{
    if (!wanted)
        rosters.RemoveAt(index);
    else if (present)
        rosters.At(index) = wanted->Restore();
    else
        rosters.InsertAt(index, wanted->Restore());
    Q_EMIT Restored(wanted ? index : -1);
}
