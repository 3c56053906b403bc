// The baseline of the start-up benchmark: a bare QMainWindow program that starts, shows its window
// and ends as soon as the window has been painted, as Brindlewick does under BRINDLEWICK_WHEN_READY=exit.

#include "EndAfterFirstPaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    EndAfterFirstPaint watcher;
    window.installEventFilter(&watcher);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
