#include "app/QuillmereApp.h"

#include "app/Startup.h"

#include "roster/RosterCollection.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Holds back what Qt says while the application object is made. When Qt cannot reach a display it
// ends the process with a screenful of advice; the user gets one clear line instead.
class StartupMessages {
public:
    StartupMessages() { previous = qInstallMessageHandler(&StartupMessages::Hold); }
    ~StartupMessages() { Release(); }

    // From here on messages go their usual way, the held ones first.
    void Release()
    {
        if (released)
            return;
        released = true;
        qInstallMessageHandler(previous);
        for (const Held& message : held())
            qt_message_output(message.type, QMessageLogContext(), message.text);
        held().clear();
    }

private:
    struct Held {
        QtMsgType type;
        QString text;
    };
    static std::vector<Held>& held()
    {
        static std::vector<Held> messages;
        return messages;
    }
    static void Hold(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtFatalMsg) {
            std::fputs("Brindlewick cannot start: no graphical display could be opened "
                       "(is DISPLAY or WAYLAND_DISPLAY set?).\n",
                       stderr);
            std::_Exit(EXIT_FAILURE);
        }
        held().push_back({type, text});
    }

    QtMessageHandler previous = nullptr;
    bool released = false;
};

} // namespace

QuillmereApp::QuillmereApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

// The window goes while the roster collection still lives.
QuillmereApp::~QuillmereApp()
{
    startup.reset();
}

// Qt takes its own command-line options when the application object is made; the program has none
// of its own.
int QuillmereApp::Run(int& argc, char** argv)
{
    std::unique_ptr<QuillmereApp> app;
    {
        StartupMessages messages;
        app = std::make_unique<QuillmereApp>(argc, argv);
    }
    app->startup = std::make_unique<Startup>(*app, RosterCollection::Instance());
    if (!app->startup->Run())
        return app->startup->ExitCode();
    return app->exec();
}
