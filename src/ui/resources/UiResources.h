#pragma once

#include <QIcon>
#include <QString>

// The icons and texts of the user interface, looked up by their identifiers in ui/ControlIds.h.

// An icon drawn at whatever size a window shows it, on any screen scale, when it is first shown; a
// null icon for an unknown id. On a dark palette, the one in force when it is made, it has a rim.
QIcon ResourceIcon(int id);

// A text of the program; empty for an unknown id.
QString ResourceString(int id);
