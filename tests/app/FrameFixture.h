#pragma once

#include "FreshDataFolder.h"

#include "app/CMainFrame.h"
#include "app/Startup.h"
#include "ui/widgets/MessageBox.h"

#include "roster/RosterCollection.h"

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QUrl>

#include <memory>

// Takes the files the program opens (the user guide) instead of the desktop's browser.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    LinkCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~LinkCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened << url; }
};

// The program on a data folder and settings of the test's own, started by the program's own
// start-up inside the test process: each Open is a new run with a new roster collection read from
// the folder. Nothing is installed or wired here that the start-up does not do itself.
class FrameFixture : public FreshDataFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program and makes its main window the active one.
    CMainFrame& Open();
    // Closes the main window as the user does, then ends the run.
    void Close();

    // The program's settings.
    static QSettings Settings();
    std::string Saved() const { return Read(RostersFile()); }
    // Every roster name in the collection, in order.
    std::vector<std::wstring> RosterNames() const;

    std::unique_ptr<RosterCollection> rosters;
    std::unique_ptr<Startup> startup;
    // The main window of the run, while it lasts.
    CMainFrame* frame = nullptr;
    MessageBoxScript messages;
};
