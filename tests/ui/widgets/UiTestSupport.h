#pragma once

#include <vector>

class CBalloonMsgWnd;
class QAbstractItemView;
class QPalette;
class QMenu;
class QPoint;
class QWidget;

// Shows a window and waits until it is the active one, so that it takes the keyboard focus.
bool ShowActive(QWidget& window);

// The balloons on the screen at this moment.
std::vector<CBalloonMsgWnd*> VisibleBalloons();

// The context menu of the view at that point of its viewport, open.
QMenu& ContextMenuAt(QAbstractItemView& view, const QPoint& point);

// A dark palette as users of Fusion set one.
QPalette DarkPalette();
