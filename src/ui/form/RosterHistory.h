#pragma once

#include "roster/RosterSnapshot.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <boost/signals2/connection.hpp>

#include <optional>
#include <string>

class RosterCollection;

// The changes made to the rosters while the program runs, to be undone and redone in order. A step
// keeps the one roster it changed as it was before and after, not the whole collection, so that a
// long history of a large file stays small. Reading the roster file again empties the history: its
// steps would put back rosters of another file. The history is never stored.
class RosterHistory : public QObject {
    Q_OBJECT

public:
    // The oldest steps go once there are more; this bounds the memory the history takes.
    static constexpr int kStepLimit = 100;

    explicit RosterHistory(RosterCollection& rosters, QObject* parent = nullptr);

    // A change to one roster, begun before anything of it is done: the roster as it was.
    struct Change {
        int index = -1;
        std::optional<RosterSnapshot> before;
    };
    // A change to the roster at index; one without a roster there records nothing.
    Change Begin(int index) const;
    // The roster at the change's index is now as the change left it. A change that left the roster
    // as it was is no step.
    void Changed(const Change& change, const QString& what);
    // The roster at the change's index was removed.
    void Removed(const Change& change, const QString& what);
    // A roster was added at index.
    void Added(int index, const QString& what);

    // The step's name for the menu: the command and the record it acted on.
    static QString StepName(const QString& command, const std::wstring& record);

    QUndoStack& Stack() { return stack; }

Q_SIGNALS:
    // Undo or redo has put the rosters back as a step found or left them, with the roster at index
    // the one it changed, or index -1 when the step removed it.
    void Restored(int index);

private:
    friend class RosterStep;
    void Push(int index, std::optional<RosterSnapshot> before, std::optional<RosterSnapshot> after,
              const QString& what);
    void Put(int index, const std::optional<RosterSnapshot>& wanted, bool present);

    RosterCollection& rosters;
    QUndoStack stack;
    boost::signals2::scoped_connection reloaded;
};
