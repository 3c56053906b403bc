// The floor under the start-up benchmark: a QMainWindow holding the kinds of widgets Brindlewick's
// window holds, with the same texts (a menu bar and status bar, three group boxes, two lists, a tree
// with a header, ten buttons, two labels and two date fields) and nothing behind them: no file, no
// settings, no pictures, no layout of the program's own. It ends as soon as the window has been
// painted, as the bare window does. What it costs above the bare window is what Qt's widgets, fonts
// and text cost before the program does anything of its own.

#include "EndAfterFirstPaint.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {
void AddMenus(QMenuBar& bar)
{
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    for (const char* label : {"&New roster...", "&Show Rota...", "&Print...", "E&xit"})
        file->addAction(QString::fromLatin1(label));
    QMenu* edit = bar.addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"));
    edit->addAction(QStringLiteral("&Redo"));
    bar.addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("Brindlewick &Help"));
}

QWidget* Buttons(std::initializer_list<const char*> labels)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    for (const char* label : labels)
        layout->addWidget(new QPushButton(QString::fromLatin1(label)));
    return row;
}

// A frame holding a list and its row of buttons.
QGroupBox* ListFrame(const char* title, QWidget* list, std::initializer_list<const char*> buttons)
{
    auto* box = new QGroupBox(QString::fromLatin1(title));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list);
    layout->addWidget(Buttons(buttons));
    return box;
}

QGroupBox* People()
{
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("John"), QStringLiteral("Linda")});
    return ListFrame("Pe&ople", list, {"&Add...", "Ed&it...", "De&lete"});
}

QGroupBox* Tasks()
{
    auto* tree = new QTreeWidget;
    tree->setRootIsDecorated(false);
    tree->setHeaderLabels({QStringLiteral("Description"), QStringLiteral("Frequency")});
    for (const char* task : {"Bathroom", "Kitchen", "Vacuum cleaning", "Windows"})
        tree->addTopLevelItem(
            new QTreeWidgetItem({QString::fromLatin1(task), QStringLiteral("Every week on Monday")}));
    return ListFrame("Ta&sks", tree, {"A&dd...", "Edi&t...", "Delete"});
}

QGroupBox* Period()
{
    auto* box = new QGroupBox(QStringLiteral("Roster time period"));
    auto* layout = new QGridLayout(box);
    int column = 0;
    for (const char* label : {"F&rom:", "&Until:"}) {
        auto* date = new QDateEdit;
        auto* name = new QLabel(QString::fromLatin1(label));
        name->setBuddy(date);
        layout->addWidget(name, 0, column);
        layout->addWidget(date, 1, column++);
    }
    return box;
}

QWidget* Form()
{
    auto* form = new QWidget;
    auto* layout = new QGridLayout(form);
    auto* rosters = new QListWidget;
    rosters->addItem(QStringLiteral("Our home"));
    layout->addWidget(rosters, 0, 0, 3, 1);
    layout->addWidget(Buttons({"&New", "Delete", "Rena&me"}), 3, 0);
    layout->addWidget(People(), 0, 1);
    layout->addWidget(Tasks(), 1, 1);
    layout->addWidget(Period(), 2, 1);
    layout->addWidget(new QPushButton(QStringLiteral("&Print!")), 3, 1, Qt::AlignRight);
    return form;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    EndAfterFirstPaint watcher;
    window.installEventFilter(&watcher);
    AddMenus(*window.menuBar());
    window.statusBar();
    window.setCentralWidget(Form());
    window.resize(800, 600);
    window.show();
    return app.exec();
}
