#pragma once

#include <QObject>

#include <memory>

class CMainFrame;
class InstanceLock;
class QApplication;
class RosterCollection;

// Everything the program does before its first window, and holds while the window is open: the names
// of its settings, its icon, the lock that keeps a second Brindlewick off the same rosters, the main
// frame (which reads the rosters, adds the sample roster on a first run, and saves them), the desktop
// session's requests to save, and the requests to end that come from signals. main() runs it through
// QuillmereApp; the application's tests run it too, in their own process, so that they drive the
// program users start.
class Startup : public QObject {
    Q_OBJECT

public:
    Startup(QApplication& app, RosterCollection& rosters);
    // The window goes first, while the rosters it saves still live.
    ~Startup() override;

    // Shows the main window. False when the program is not to run; ExitCode() then says how it ends.
    bool Run();
    int ExitCode() const { return exitCode; }
    // The main window, once Run has made it.
    CMainFrame* Frame() const { return mainFrame.get(); }

private:
    void NameSettings();
    bool TakeInstanceLock();
    void FollowEndRequests();
    void EndSession();

    QApplication& app;
    RosterCollection& rosters;
    std::unique_ptr<InstanceLock> instanceLock;
    std::unique_ptr<CMainFrame> mainFrame;
    int exitCode = 0;
};
