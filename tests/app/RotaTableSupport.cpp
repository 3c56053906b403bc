/*
 * Reads the rota window's table through its model and picks items from a row's context menu,
 * finding rows by the date text the table shows. RowOf is the shared step: PersonOn and
 * ChooseOnRow both locate their row through it, so a date with no row throws for all three.
 * ChooseOnRow opens the menu at the centre of the person cell and searches its items plus one
 * level of submenus.
 */
#include "RotaTableSupport.h"

#include "UiTestSupport.h"

#include "ui/rota/RotaModel.h"
#include "ui/rota/RotaWindow.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include <stdexcept>

QString Cell(const RotaWindow& rota, int row, int column)
{
    return rota.Model().index(row, column).data().toString();
}

int RowOf(const RotaWindow& rota, const QString& date)
{
    // The first row whose date text matches wins, so a date shown on several rows resolves to the
    // earliest.
    for (int row = 0; row < rota.Model().rowCount(); ++row)
        if (Cell(rota, row, RotaModel::DateColumn) == date)
            return row;
    throw std::runtime_error("no row on " + date.toStdString());
}

QString PersonOn(const RotaWindow& rota, const QString& date)
{
    return Cell(rota, RowOf(rota, date), RotaModel::PersonColumn);
}

void ChooseOnRow(RotaWindow& rota, const QString& date, const QString& item)
{
    auto* table = rota.findChild<QTableView*>();
    const QModelIndex cell = table->model()->index(RowOf(rota, date), RotaModel::PersonColumn);
    QMenu& menu = ContextMenuAt(*table, table->visualRect(cell).center());
    for (QAction* action : menu.actions()) {
        // An item with a submenu is searched only through its submenu's actions, never by its own
        // text.
        QList<QAction*> choices = action->menu() ? action->menu()->actions() : QList<QAction*>{action};
        for (QAction* choice : choices) {
            // Disabled items are passed over, so a greyed-out choice throws just as a missing one
            // does.
            if (choice->text() == item && choice->isEnabled()) {
                choice->trigger();
                menu.close();
                return;
            }
        }
    }
    // The menu is closed before the throw, so it does not stay open once the item is not found.
    menu.close();
    throw std::runtime_error("no item " + item.toStdString());
}
