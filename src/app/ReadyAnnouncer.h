#pragma once

class QWidget;

// Lets the program's tests and its start-up benchmark see when the main window is first painted,
// without waiting for a guess, and lets a test look into the shipped program's task editor. With
// BRINDLEWICK_WHEN_READY=print the program writes the line "Brindlewick is ready" to its standard
// output then; with BRINDLEWICK_WHEN_READY=exit it ends there at once, saving nothing; with
// BRINDLEWICK_WHEN_READY=edit-task:NAME it opens the task of that name in the roster shown, as Edit...
// does, writes the controls of the editor's panel for each kind of rule, and ends at once, saving
// nothing. Unset, nothing is watched.
class ReadyAnnouncer {
public:
    static void Watch(QWidget& window);
};
