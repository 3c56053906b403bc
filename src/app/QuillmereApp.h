#pragma once

#include <QApplication>

#include <memory>

class Startup;

// The application object of the program: it runs the start-up and then the event loop until the
// user, the desktop session or a termination signal ends the program.
class QuillmereApp : public QApplication {
    Q_OBJECT

public:
    QuillmereApp(int& argc, char** argv);
    ~QuillmereApp() override;

    // The whole program, from the command line to its exit code. A machine without a display gets
    // one line saying so and a non-zero exit code, not Qt's abort.
    static int Run(int& argc, char** argv);

private:
    std::unique_ptr<Startup> startup;
};
