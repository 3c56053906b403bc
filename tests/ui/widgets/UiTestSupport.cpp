/*
 * Helpers for widget tests that share no state: one shows a window and waits until it is active,
 * one gathers the visible balloon top-level windows, one opens a view's context menu with a
 * synthetic event, and one builds a dark palette.
 */
#include "UiTestSupport.h"

#include "ui/widgets/CBalloonMsgWnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPalette>
#include <QTest>

#include <stdexcept>

bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Returns false when the window is not active within QTest's default timeout.
    return QTest::qWaitForWindowActive(&window);
}

std::vector<CBalloonMsgWnd*> VisibleBalloons()
{
    std::vector<CBalloonMsgWnd*> balloons;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* balloon = qobject_cast<CBalloonMsgWnd*>(window);
        // The top-level list also holds hidden windows, so only visible balloons are kept.
        if (balloon && balloon->isVisible())
            balloons.push_back(balloon);
    }
    return balloons;
}

QMenu& ContextMenuAt(QAbstractItemView& view, const QPoint& point)
{
    // The position is local to the viewport, and the global one is mapped from it, as for a real
    // right-click.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view.viewport()->mapToGlobal(point));
    QApplication::sendEvent(view.viewport(), &event);
    // The menu is found only if the handler opened it without blocking, so that it is the active
    // popup once sendEvent returns.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        throw std::runtime_error("no context menu");
    return *menu;
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Mid, QColor(90, 90, 90));
    // Colors set above without a group apply to all groups; these lines then override only the
    // disabled text colors.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    return dark;
}
