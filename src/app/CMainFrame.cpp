#include "app/CMainFrame.h"

#include "app/AboutDlg.h"
#include "app/ProductInfo.h"
#include "app/UserGuide.h"

#include "ui/resources/ControlIds.h"
#include "ui/widgets/MessageBox.h"
#include "ui/form/QuillmereView.h"
#include "ui/rota/RotaWindow.h"
#include "ui/resources/UiResources.h"

#include "roster/RosterCollection.h"
#include "roster/SampleRoster.h"
#include "storage/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

#include <filesystem>

#include <algorithm>
#include <utility>

namespace {
using LoadResult = RosterCollection::StorageReport::LoadResult;

const QString kLookKey = QStringLiteral("ApplicationLook");
const QString kGeometryKey = QStringLiteral("MainFrame/Geometry");
// Long enough to read the message and reach for the keys it names.
constexpr int kDeletedMessageMilliseconds = 6000;
const QString kStartedWithout = QStringLiteral("so Brindlewick started without your rosters.");
// How soon a changed roster file is looked at again while a dialog keeps it from being read.
constexpr int kRecheckMs = 500;

QSettings Settings()
{
    return QSettings(QString::fromLatin1(ProductInfo::kName), QString::fromLatin1(ProductInfo::kName));
}

// The start of a span of this length inside [low, low + room), as near to start as it can be.
int Inside(int start, int length, int low, int room)
{
    return std::clamp(start, low, std::max(low, low + room - length));
}
} // namespace

CMainFrame::CMainFrame(RosterCollection& rosters, QWidget* parent)
    : QMainWindow(parent)
    , rosters(rosters)
    , saver(rosters, this)
{
    setWindowTitle(QString::fromLatin1(ProductInfo::kName));
    setWindowIcon(ResourceIcon(AppResourceId::kMainFrame));
    RecordLook();
    // The form and the menus are made while the roster file is still being read; the form fills
    // its lists once the rosters are all there, instead of again for every roster the file brings.
    view = new QuillmereView(rosters, this);
    setCentralWidget(view);
    CreateMenuBar();
    // Made now rather than with the first message, so that the window keeps its size.
    statusBar();
    LoadRosters();
    view->OnInitialUpdate();
    connect(view, &QuillmereView::RostersChanged, this, &CMainFrame::OnRostersChanged);
    connect(view, &QuillmereView::CurrentRosterChanged, this, &CMainFrame::EnableRosterCommands);
    connect(view, &QuillmereView::Deleted, this, &CMainFrame::ShowDeleted);
    EnableRosterCommands();
    connect(view, &QuillmereView::ShowRotaRequested, this, &CMainFrame::OnShowRota);
    KeepFormWhole();
    RestorePlacement();
}

CMainFrame::~CMainFrame()
{
    SaveAtExitOnce();
    // The form's children go after this part of the frame; a name editor they close must not reach it.
    view->disconnect(this);
}

// The look is the desktop's own Qt style and palette, light or dark; what is recorded only keeps
// the settings as the earlier versions left them. Every setValue rewrites and syncs the settings
// file, so a start that finds the value there already leaves the file alone.
void CMainFrame::RecordLook()
{
    QSettings settings = Settings();
    if (settings.value(kLookKey).toInt() != AppResourceId::kApplicationLook)
        settings.setValue(kLookKey, AppResourceId::kApplicationLook);
}

// The sample roster is a change like any other: saved at once, a first run that is killed does not
// have to start over.
void CMainFrame::LoadRosters()
{
    rosters.Load();
    if (!rosters.IsFirstRun())
        return;
    rosters.Add(BuildSampleRoster());
    saver.SaveAfterChange();
}

// The keys of a command are its action's shortcut, which the menu shows beside the label: a label
// holds no key text, so that screen readers read the command's name alone.
void CMainFrame::CreateMenuBar()
{
    using namespace MenuCommandId;
    QMenu& file = *menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(file, QStringLiteral("&New roster..."), kNewRoster, &CMainFrame::OnNewRoster,
               Qt::CTRL | Qt::Key_N);
    AddCommand(file, QStringLiteral("&Show Rota..."), kShowRota, &CMainFrame::OnShowRota,
               Qt::CTRL | Qt::Key_R);
    AddCommand(file, QStringLiteral("Ro&tation..."), kRotation, &CMainFrame::OnRotation);
    AddCommand(file, QStringLiteral("&Away..."), kAway, &CMainFrame::OnAway);
    file.addSeparator();
    AddCommand(file, QStringLiteral("Print Pre&view"), kPrintPreview, &CMainFrame::OnFilePrintPreview);
    AddCommand(file, QStringLiteral("&Print..."), kPrint, &CMainFrame::OnFilePrint, Qt::CTRL | Qt::Key_P);
    AddCommand(file, QStringLiteral("P&rint Setup..."), kPrintSetup, &CMainFrame::OnFilePrintSetup);
    AddCommand(file, QStringLiteral("Export P&DF..."), kExportPdf, &CMainFrame::OnFileExportPdf);
    AddCommand(file, QStringLiteral("Export to &Calendar..."), kExportCalendar,
               &CMainFrame::OnExportCalendar);
    file.addSeparator();
    AddCommand(file, QStringLiteral("E&xit"), kExit, &CMainFrame::OnAppExit, Qt::CTRL | Qt::Key_Q);
    // Away acts on the selected person, which the menu knows only when it opens.
    connect(&file, &QMenu::aboutToShow, this,
            [this] { Command(MenuCommandId::kAway)->setEnabled(view->HasSelectedPerson()); });

    CreateEditMenu();
    QMenu& help = *menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(help, QStringLiteral("Brindlewick &Help"), kHelp, &CMainFrame::OnHelp, Qt::Key_F1);
    AddCommand(help, QStringLiteral("&About Brindlewick..."), kAbout, &CMainFrame::OnAppAbout);
}

// The history names the step that Undo and Redo would take back or do again, and disables them
// when there is none.
void CMainFrame::CreateEditMenu()
{
    QMenu& edit = *menuBar()->addMenu(QStringLiteral("&Edit"));
    QUndoStack& history = view->History().Stack();
    QAction* undo = history.createUndoAction(&edit, QStringLiteral("&Undo"));
    undo->setData(MenuCommandId::kUndo);
    undo->setShortcut(Qt::CTRL | Qt::Key_Z);
    QAction* redo = history.createRedoAction(&edit, QStringLiteral("&Redo"));
    redo->setData(MenuCommandId::kRedo);
    redo->setShortcuts({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y});
    edit.addActions({undo, redo});
}

QAction* CMainFrame::AddCommand(QMenu& menu, const QString& label, int commandId,
                                void (CMainFrame::*handler)(), const QKeySequence& keys)
{
    QAction* action = menu.addAction(label);
    action->setData(commandId);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

QAction* CMainFrame::Command(int commandId) const
{
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->data().toInt() == commandId)
                return action;
        }
    }
    return nullptr;
}

// Rotation edits the current roster and has nothing to show without one; the print commands stay,
// and say why they cannot print.
void CMainFrame::EnableRosterCommands()
{
    Command(MenuCommandId::kRotation)->setEnabled(rosters.Current() != nullptr);
}

void CMainFrame::OnNewRoster()
{
    view->NewRoster();
}

RotaWindow& CMainFrame::Rota()
{
    if (!rota) {
        rota = new RotaWindow(*view, rosters, this);
        // The turns given in the rota window are undone there as well as here.
        rota->addActions({Command(MenuCommandId::kUndo), Command(MenuCommandId::kRedo)});
    }
    return *rota;
}

void CMainFrame::OnShowRota()
{
    Rota().ShowAndRaise();
}

void CMainFrame::OnRotation()
{
    view->OnRotation();
}

void CMainFrame::OnAway()
{
    view->OnAway();
}

void CMainFrame::OnExportCalendar()
{
    Rota().OnExportCalendar();
}

void CMainFrame::OnHelp()
{
    QDesktopServices::openUrl(UserGuideAddress());
}

void CMainFrame::OnFileExportPdf()
{
    view->OnFileExportPdf();
}

void CMainFrame::OnFilePrint()
{
    view->OnFilePrint();
}

void CMainFrame::OnFilePrintPreview()
{
    view->OnFilePrintPreview();
}

// The page set up here is the one the next print job and preview start from.
void CMainFrame::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&view->Printer(), this);
    dialog.exec();
}

// Through close(), so that Exit saves and remembers the window exactly as the close button does.
void CMainFrame::OnAppExit()
{
    close();
}

void CMainFrame::OnAppAbout()
{
    AboutDlg about(this);
    about.SetProductName(QString::fromLatin1(ProductInfo::kName));
    about.SetWebPage(UserGuideAddress());
    about.SetVersion(QString::fromLatin1(ProductInfo::kVersionText));
    about.exec();
}

// From the exit on, changes wait for the exit save, which takes them all at once; one that a
// command still finishes after it goes nowhere, as the exit save is the last one.
void CMainFrame::OnRostersChanged()
{
    if (!exiting)
        saver.SaveAfterChange();
}

// Deleting asks no question (only a roster's delete does), so the way back is told right after it.
void CMainFrame::ShowDeleted(const QString& name)
{
    statusBar()->showMessage(QStringLiteral("Deleted %1 \u2014 Ctrl+Z undoes it").arg(name),
                             kDeletedMessageMilliseconds);
}

// Qt keeps the window frame out of a window's size limits, so the extra beyond the form is the
// height of the menu bar and the status bar.
void CMainFrame::KeepFormWhole()
{
    const QSize design = view->GetDesignSize();
    if (design.width() == 0)
        return;
    setMinimumSize(design + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height()));
}

// A window placed where no screen is now (a monitor unplugged since) comes back in sight.
void CMainFrame::RestorePlacement()
{
    const bool restored = restoreGeometry(Settings().value(kGeometryKey).toByteArray());
    if (!restored)
        resize(minimumSize());
    FitOnScreen(!restored);
}

// Before the window is shown the window system has not told the size of its frame yet, so the
// window is fitted again once it is on the screen.
void CMainFrame::FitOnScreen(bool centre)
{
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
        centre = true;
    }
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frameExtra = frameGeometry().size() - size();
    resize(size().boundedTo(area.size() - frameExtra).expandedTo(minimumSize()));
    QRect outer = frameGeometry();
    if (centre)
        outer.moveCenter(area.center());
    const QPoint inside(Inside(outer.left(), outer.width(), area.left(), area.width()),
                        Inside(outer.top(), outer.height(), area.top(), area.height()));
    // Moving a window that is in place would shift it by its frame before it is shown.
    if (inside != frameGeometry().topLeft())
        move(inside);
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownBefore)
        return;
    shownBefore = true;
    FitOnScreen(false);
    // Over the window, once it is there, so that the user sees what started without its rosters.
    if (rosters.LastStorageReport().load == LoadResult::Unreadable)
        QTimer::singleShot(0, this, [this] { ReportUnreadableFile(kStartedWithout); });
}

// Whether the roster file holds more than a save writes back is asked once the window is on the
// screen: the answer costs about as much as a save, and it is there before the user can change
// anything, as the queue takes the user's input after it. The file is watched from then on too.
void CMainFrame::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (!std::exchange(paintedBefore, true))
        QTimer::singleShot(0, this, [this] {
            rosters.CheckReadContent();
            WatchRosterFile();
        });
}

void CMainFrame::ReportUnreadableFile(const QString& consequence)
{
    const QString file = QString::fromStdWString(rosters.RostersFilePath());
    MessageBox::Error(this,
                      QStringLiteral("The roster file\n%1\ncould not be read, %2\n\nThe file is left as it "
                                     "is: before anything is saved, it is kept beside the new one under "
                                     "a name ending in \".unreadable-\" and the date and time.")
                          .arg(file, consequence));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!exiting)
        Settings().setValue(kGeometryKey, saveGeometry());
    SaveAtExitOnce();
    QMainWindow::closeEvent(event);
}

// A roster name still being typed is part of the user's work: it is taken before the save, as a
// click elsewhere would take it.
void CMainFrame::SaveAtExitOnce()
{
    if (exiting)
        return;
    exiting = true;
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    saver.SaveAtExit();
}

void CMainFrame::SaveForSession()
{
    saver.SaveForSession();
}

// The folder is watched as well as the file: a writer that replaces the file by renaming a new one
// over it (as this program does) ends the file's own watch, and a file that is not there yet can
// only be seen arriving in its folder. Every change in the folder is looked at, the program's own
// saves included; only a file that holds something else than the program last read or wrote counts.
// A write between the reading at start and the watch is looked for once the watch is in place.
void CMainFrame::WatchRosterFile()
{
    watcher = new QFileSystemWatcher(this);
    const std::filesystem::path file = ToUtf8(rosters.RostersFilePath());
    watcher->addPath(QString::fromStdString(file.parent_path().string()));
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &CMainFrame::OnRosterFileChanged);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &CMainFrame::OnRosterFileChanged);
    OnRosterFileChanged();
}

// Also the file's own watch, for a writer that writes into the file instead of replacing it.
void CMainFrame::WatchFileItself()
{
    const QString file = QString::fromStdWString(rosters.RostersFilePath());
    if (!watcher->files().contains(file) && QFile::exists(file))
        watcher->addPath(file);
}

// The rosters in the window were saved after every change, so the new file can take their place
// without losing anything of the user's. While a dialog is open it may be editing a roster of the
// old file: the new one is read once the dialog is gone, and a save the dialog makes first keeps
// the other version aside.
void CMainFrame::OnRosterFileChanged()
{
    WatchFileItself();
    if (exiting || !rosters.FileChangedElsewhere())
        return;
    // A roster name still being typed is taken first, as a click elsewhere would take it; its save
    // keeps the other version aside, as the two cannot be merged.
    if (auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        typing && isAncestorOf(typing)) {
        typing->clearFocus();
        if (!rosters.FileChangedElsewhere())
            return;
    }
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kRecheckMs, this, &CMainFrame::OnRosterFileChanged);
        return;
    }
    if (!rosters.Reload())
        ReportUnreadableFile(
            QStringLiteral("after another program wrote it. Brindlewick keeps the rosters it "
                           "shows."));
}
