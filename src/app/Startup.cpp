#include "app/Startup.h"

#include "app/CMainFrame.h"
#include "app/InstanceLock.h"
#include "app/ProductInfo.h"
#include "app/ReadyAnnouncer.h"
#include "app/TerminationSignals.h"

#include "ui/resources/ControlIds.h"
#include "ui/widgets/MessageBox.h"
#include "ui/resources/UiResources.h"

#include "roster/RosterCollection.h"

#include "storage/DataFolder.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>

Startup::Startup(QApplication& app, RosterCollection& rosters)
    : app(app)
    , rosters(rosters)
{
}

Startup::~Startup()
{
    mainFrame.reset();
}

// Windows needed common controls, COM, control hosting and a document template registered first;
// Qt has its widgets, the XML engine needs no set-up, the frequency editor brings its own panels and
// the frame makes its form and document itself, so the steps left are those below.
bool Startup::Run()
{
    NameSettings();
    app.setWindowIcon(ResourceIcon(AppResourceId::kMainFrame));
    if (!TakeInstanceLock())
        return false;
    // The file is read while the window is made; the frame takes the rosters when its form is ready.
    rosters.ReadAhead();
    mainFrame = std::make_unique<CMainFrame>(rosters);
    FollowEndRequests();
    ReadyAnnouncer::Watch(*mainFrame);
    mainFrame->show();
    return true;
}

// Settings live in ~/.config/Brindlewick/Brindlewick.conf; the desktop finds the window's entry and
// icon by the desktop name.
void Startup::NameSettings()
{
    app.setOrganizationName(QString::fromLatin1(ProductInfo::kName));
    app.setApplicationName(QString::fromLatin1(ProductInfo::kName));
    app.setApplicationVersion(QString::fromLatin1(ProductInfo::kVersionText));
    app.setDesktopFileName(QString::fromLatin1(ProductInfo::kDesktopId));
}

bool Startup::TakeInstanceLock()
{
    instanceLock = std::make_unique<InstanceLock>(DataFolder::Ensure());
    if (instanceLock->Acquire() != InstanceLock::Result::HeldByOther)
        return true;
    // Said on the terminal too, for a start from a script or a launcher that hides the box.
    const QString text = QStringLiteral("Brindlewick is already running.");
    std::fprintf(stderr, "%s\n", qPrintable(text));
    MessageBox::Error(nullptr, text);
    exitCode = EXIT_FAILURE;
    return false;
}

void Startup::FollowEndRequests()
{
    auto* signals = new TerminationSignals(this);
    connect(signals, &TerminationSignals::Received, this, &Startup::EndSession);
    // A session checkpoint asks for the data to be safe, not for the program to end: the session
    // decides that itself, and ends the program with a signal if it does.
    connect(&app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { mainFrame->SaveForSession(); });
}

// Ends the program as Exit does, with its one last save, even while a dialog or message box is
// open: exit() leaves their event loops too, and the command they belong to comes back to a
// window that has already saved. The exit is asked for first, so that a message the save has to
// give (a file kept aside, a failure) does not hold the end up: nobody may be there to answer it.
void Startup::EndSession()
{
    app.exit(0);
    mainFrame->close();
}
