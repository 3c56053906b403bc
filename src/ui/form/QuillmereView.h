#pragma once

#include "ui/form/QuillmereDoc.h"
#include "ui/form/RosterHistory.h"
#include "ui/layout/DialogTemplate.h"
#include "ui/layout/LayoutFormView.h"

#include "print/RosterPrintout.h"
#include "recurrence/Date.h"
#include "recurrence/Trackable.h"

#include <QIcon>
#include <QPrinter>
#include <QSize>
#include <QStringList>

#include <initializer_list>
#include <memory>

class Person;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Roster;
class RosterCollection;
class Task;

// The main window's form: the rosters as icons on the left; on the right the persons and tasks of
// the roster selected there, the period to print and the Print! button. Every edit goes straight
// into the records of the roster collection; there is nothing to apply or save here.
class QuillmereView : public LayoutFormView, public Trackable {
    Q_OBJECT

public:
    // The view shows and edits these rosters and follows their notifications for its whole life.
    // It is made with its controls but shows nothing until OnInitialUpdate, which its owner calls
    // once the rosters are read: notifications before that leave it as it is.
    explicit QuillmereView(RosterCollection& rosters, QWidget* parent = nullptr);
    ~QuillmereView() override;

    // Binds the controls and shows the rosters, the first one ready to edit. Once.
    void OnInitialUpdate();

    // Adds a roster called "New roster" and opens its name for editing.
    void NewRoster();
    // True when the current roster may be printed; otherwise tells the user what is missing.
    bool ValidateForPrinting();
    // What keeps the current roster from being printed, one line each; empty when it may be. Shows
    // nothing, for windows that tell the user in their own way.
    QStringList PrintProblems() const;
    // The period to print, both days included. It belongs to the view, not to a roster.
    Date GetFromDate() const;
    Date GetUntilDate() const;
    // The form's size when it was made; the main window is not to be made smaller.
    QSize GetDesignSize() const { return designSize; }
    // The document of the print jobs; its title names them.
    const QuillmereDoc& PrintDocument() const { return printDocument; }
    // Every change the view and the rota window make to the rosters, to be undone and redone.
    RosterHistory& History() { return history; }
    // Whether a person of the shown roster is selected, for the commands that act on one.
    bool HasSelectedPerson() const;
    // The printer and page settings of this session, kept from one print job to the next. Made on
    // first use: asking the print system for its printers would hold up the window's start.
    QPrinter& Printer();
    // What a printout of the current roster for this window's period needs from the window.
    PrintSource MakePrintSource();
    // Prints or previews pages on the session's printer, or writes them to a PDF file the user names
    // (the proposed name starts with fileTitle): this window's printout, or the rota window's.
    void PrintPages(RosterPrintout& pages, bool preview, QWidget* parent);
    void ExportPdf(RosterPrintout& pages, const std::wstring& fileTitle, QWidget* parent);

public Q_SLOTS:
    void OnFilePrint();
    void OnFilePrintPreview();
    // The printed pages written to a PDF file that the user names.
    void OnFileExportPdf();
    // The rotation settings of the current roster, in a dialog.
    void OnRotation();
    // The away periods of the selected person, in a dialog.
    void OnAway();

Q_SIGNALS:
    // Another roster is shown, or none.
    void CurrentRosterChanged();
    // The From or the Until date changed.
    void PeriodChanged();
    // A command has changed the rosters (one added, renamed or deleted; a person or task added,
    // edited or deleted). Sent once the command is over, so the records are complete.
    void RostersChanged();
    // The user asked for the rota of the current roster from the roster list's context menu.
    void ShowRotaRequested();
    // A person, task or roster of this name was deleted, after RostersChanged.
    void Deleted(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogUnits MakeForm();
    void BindControls();
    void ConnectControls();
    void SetUpLists();
    void SetUpImages();
    void SetUpKeyboardAndNames();
    void BuildLayout();
    CPaneBase NamedListRow(int pictureId, int frameId, int listId, int caption,
                           std::initializer_list<int> buttonIds);
    CPaneBase PeriodRow(int caption);
    CPaneBase ButtonRow(unsigned buttonMode, std::initializer_list<int> buttonIds);
    void SetPeriod();

    void OnRosterAdded();
    void RefillRosterList();
    void ArrangeRosterIcons();
    void OnRosterSelectionChanged();
    void SelectRoster(int index);
    void FillPersonList(const Roster& roster);
    void FillTaskList(const Roster& roster);
    void AppendTaskRow(const std::shared_ptr<Task>& task);
    void ShowTask(QTreeWidgetItem& row, const Task& task);
    void SizeTaskColumns();
    void ClearRosterDetails();
    void EnableRosterControls(bool on);

    void OnHistoryRestored(int index);
    void OnDeleteRoster();
    void OnRenameRoster();
    bool OnRosterLabelEdited(int index, const QString& text);
    void OnAddPerson();
    void OnEditPerson();
    void OnDeletePerson();
    void OnPersonSelectionChanged();
    void OnAddTask();
    void OnEditTask();
    void OnDeleteTask();
    void OnTaskSelectionChanged();
    void OnRosterContextMenu(const QPoint& position);
    void OnPersonContextMenu(const QPoint& position);
    bool OnListKey(QObject* list, const QKeyEvent& key);
    void OpenContextMenuOfCurrent(QListWidget& list);

    RosterCollection& rosters;
    RosterHistory history;
    const DialogUnits units;
    // Null until the initial update binds the controls.
    QListWidget* rosterList = nullptr;
    QTreeWidget* taskList = nullptr;
    QIcon rosterImage;
    QPushButton* printButton = nullptr;
    QPushButton* newRosterButton = nullptr;
    QPushButton* deleteRosterButton = nullptr;
    QPushButton* renameRosterButton = nullptr;
    QPushButton* addPersonButton = nullptr;
    QPushButton* editPersonButton = nullptr;
    QPushButton* deletePersonButton = nullptr;
    QPushButton* addTaskButton = nullptr;
    QPushButton* editTaskButton = nullptr;
    QPushButton* deleteTaskButton = nullptr;
    QListWidget* personList = nullptr;
    QGroupBox* peopleBox = nullptr;
    QGroupBox* tasksBox = nullptr;
    QSize designSize;
    QDateEdit* fromDate = nullptr;
    QDateEdit* untilDate = nullptr;
    QuillmereDoc printDocument;
    std::unique_ptr<QPrinter> printer;
    RosterPrintout printout;
};
