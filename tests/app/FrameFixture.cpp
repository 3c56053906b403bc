#include "FrameFixture.h"

#include "UiTestSupport.h"

#include "storage/AtomicFileWriter.h"

#include <QApplication>

#include <stdexcept>

// Starts and ends runs of the program on the data folder FreshDataFolder prepares, clearing the
// program's settings first. It also reads back those settings and the collection's roster names.
void FrameFixture::SetUp()
{
    FreshDataFolder::SetUp();
    Settings().clear();
}

void FrameFixture::TearDown()
{
    // A hook one test leaves on the file writer would otherwise fire in the next.
    AtomicFileWriter::SetBeforeRenameHook(nullptr);
    frame = nullptr;
    startup.reset();
    FreshDataFolder::TearDown();
}

CMainFrame& FrameFixture::Open()
{
    frame = nullptr;
    // The previous start-up goes before the collection it was given is replaced.
    startup.reset();
    rosters = std::make_unique<RosterCollection>();
    startup = std::make_unique<Startup>(*qApp, *rosters);
    if (!startup->Run())
        throw std::runtime_error("the program did not start");
    frame = startup->Frame();
    ShowActive(*frame);
    return *frame;
}

void FrameFixture::Close()
{
    frame->close();
    frame = nullptr;
    startup.reset();
}

QSettings FrameFixture::Settings()
{
    return QSettings(QStringLiteral("Brindlewick"), QStringLiteral("Brindlewick"));
}

std::vector<std::wstring> FrameFixture::RosterNames() const
{
    std::vector<std::wstring> names;
    for (int i = 0; i < rosters->Count(); ++i)
        names.push_back(rosters->At(i).GetName());
    return names;
}
