#pragma once

#include <QIcon>
#include <QString>

#include <utility>
#include <vector>

// The icons and texts of the user interface, looked up by their identifiers in ui/ControlIds.h.

// An icon drawn at whatever size a window shows it, on any screen scale, when it is first shown; a
// null icon for an unknown id. On a dark palette, the one in force when it is made, it has a rim.
QIcon ResourceIcon(int id);

// Draws these icons at these sizes, in device pixels, on a thread of their own, for a window that is
// about to be made: each is taken by the icon's first showing at its size instead of being drawn
// then. Pairs of icon id and size.
void DrawIconsAhead(const std::vector<std::pair<int, int>>& iconSides);

// A text of the program; empty for an unknown id.
QString ResourceString(int id);
