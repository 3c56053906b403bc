#pragma once

#include "app/RosterSaver.h"

#include <QKeySequence>
#include <QMainWindow>

class QAction;
class QFileSystemWatcher;
class QMenu;
class QuillmereView;
class RotaWindow;
class RosterCollection;

// The main window: the menu bar over the main form. It reads the rosters when it is made and again
// when another program writes their file, writes them after every command that changed them and
// once more when it closes, and cannot be made smaller than the form was designed.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(RosterCollection& rosters, QWidget* parent = nullptr);
    // A frame that goes without being closed still saves, once.
    ~CMainFrame() override;

    QuillmereView& View() { return *view; }
    // Saves the rosters for the desktop session, without closing anything or waiting on anyone.
    void SaveForSession();
    // The menu command of this identifier (see MenuCommandId), or null.
    QAction* Command(int commandId) const;

public Q_SLOTS:
    void OnFilePrintSetup();
    void OnAppAbout();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RecordLook();
    void LoadRosters();
    void CreateMenuBar();
    void CreateEditMenu();
    void ShowDeleted(const QString& name);
    QAction* AddCommand(QMenu& menu, const QString& label, int commandId, void (CMainFrame::*handler)(),
                        const QKeySequence& keys = {});
    void OnNewRoster();
    void OnShowRota();
    void OnRotation();
    void OnAway();
    void OnExportCalendar();
    void OnHelp();
    void OnFileExportPdf();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnAppExit();
    void OnRostersChanged();
    void EnableRosterCommands();
    void KeepFormWhole();
    void RestorePlacement();
    void FitOnScreen(bool centre);
    // consequence: what the program did about it, as the end of a sentence.
    void ReportUnreadableFile(const QString& consequence);
    void SaveAtExitOnce();
    void WatchRosterFile();
    void WatchFileItself();
    void OnRosterFileChanged();
    // The rota window, made the first time it is needed: a start does without it.
    RotaWindow& Rota();

    RosterCollection& rosters;
    RosterSaver saver;
    QuillmereView* view = nullptr;
    RotaWindow* rota = nullptr;
    QFileSystemWatcher* watcher = nullptr;
    bool shownBefore = false;
    bool paintedBefore = false;
    bool exiting = false;
};
