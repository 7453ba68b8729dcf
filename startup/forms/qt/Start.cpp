#include "../Program.h"

#include "Convert.h"
#include "Runtime.h"
#include "X11.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace forms {

namespace detail {

void applyApplicationDefaults()
{
    // The runtime alone decides when the program ends: by its end operation, a
    // run-time error, or a window closed from outside.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(toQFont(defaultFont));
}

namespace {

std::string titleUtf8() { return toQString(Runtime::the().title()).toStdString(); }

[[noreturn]] void cannotStart(const std::string &why)
{
    std::fprintf(stderr, "%s: %s\n", titleUtf8().c_str(), why.c_str());
    std::exit(EXIT_FAILURE);
}

// The toolkit's own fatal errors (a missing platform plugin, a lost display)
// become one readable line and an exit instead of an abort.
void onToolkitMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        cannotStart(message.section(QLatin1Char('\n'), 0, 0).toStdString());
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

const WindowClass &startupWindow(const StartupDescription &program)
{
    for (const WindowClass &window : program.windows)
        if (window.name == program.startupWindow)
            return window;
    cannotStart("the start-up window " + std::string(program.startupWindow) + " is not one of the program's windows");
}

} // namespace
} // namespace detail

void start(const StartupDescription &program)
{
    detail::Runtime &runtime = detail::Runtime::the();
    runtime.useProgram(program);
    if (const auto problem = detail::x11::displayProblem())
        detail::cannotStart(*problem);
    qInstallMessageHandler(detail::onToolkitMessage);

    int status = EXIT_FAILURE;
    {
        // The toolkit sees no arguments but the program's name: none of the
        // user's arguments may change the program's look or behaviour.
        static int argc = 1;
        static char name[] = "hrumzik";
        static char *argv[] = {name, nullptr};
        QApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("hrumzik"));
        QApplication::setDesktopFileName(QStringLiteral("hrumzik"));
        detail::applyApplicationDefaults();

        try {
            runtime.guarded([&] {
                if (program.startProcedure) {
                    program.startProcedure();
                    return;
                }
                Form &window = detail::startupWindow(program).defaultInstance();
                checked(window.Show(), window, "Show");
            });
            status = runtime.ending() ? runtime.exitStatus() : application.exec();
        } catch (const std::exception &error) {
            detail::cannotStart(error.what());
        }
        runtime.destroyWindows();
    }
    std::exit(status);
}

} // namespace forms
