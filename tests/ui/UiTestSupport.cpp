/*
 * Helpers the UI tests share: showing a window and waiting until it is active, listing the balloon
 * windows now on screen, and opening a view's context menu by sending the event a right-click
 * would send.
 */
#include "UiTestSupport.h"

#include "ui/CBalloonMsgWnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <stdexcept>

bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Returns false if the window does not become active within QTest's default wait, so callers
    // can stop with ASSERT_TRUE before clicking or typing into it.
    return QTest::qWaitForWindowActive(&window);
}

std::vector<CBalloonMsgWnd*> VisibleBalloons()
{
    std::vector<CBalloonMsgWnd*> balloons;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* balloon = qobject_cast<CBalloonMsgWnd*>(window);
        if (balloon && balloon->isVisible())
            balloons.push_back(balloon);
    }
    return balloons;
}

QMenu& ContextMenuAt(QAbstractItemView& view, const QPoint& point)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view.viewport()->mapToGlobal(point));
    QApplication::sendEvent(view.viewport(), &event);
    // The menu is looked up as the active popup once sendEvent returns; if the view opened none,
    // the caller gets an exception rather than a reference.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        throw std::runtime_error("no context menu");
    return *menu;
}
