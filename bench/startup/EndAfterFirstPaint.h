#pragma once

// Ends a baseline program of the start-up benchmark as soon as its window has been painted, as
// Brindlewick ends under BRINDLEWICK_WHEN_READY=exit.

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdlib>

class EndAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { std::_Exit(EXIT_SUCCESS); });
        return false;
    }
};
