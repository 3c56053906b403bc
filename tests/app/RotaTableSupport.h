#pragma once

#include <QString>

class RotaWindow;

// The rota window's table as the user reads and points at it.
QString Cell(const RotaWindow& rota, int row, int column);
// The row of the task on that day, as the table shows the date.
int RowOf(const RotaWindow& rota, const QString& date);
QString PersonOn(const RotaWindow& rota, const QString& date);
// Chooses an item of the row's context menu, or of its "Give this turn to" menu.
void ChooseOnRow(RotaWindow& rota, const QString& date, const QString& item);
