#include "../Program.h"

#include "Convert.h"
#include "FontWarmUp.h"
#include "Runtime.h"
#include "X11.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// Also called from inside the toolkit, which must not be torn down from there:
// so no destructors run on the way out.
[[noreturn]] void cannotStart(const std::string &why)
{
    std::fprintf(stderr, "%s: %s\n", titleUtf8().c_str(), why.c_str());
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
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
        static std::string name(program.programName);
        static char *argv[] = {name.data(), nullptr};
        QApplication application(argc, argv);
        QApplication::setApplicationName(detail::toQString(program.programName));
        QApplication::setApplicationVersion(detail::toQString(program.version));
        QApplication::setDesktopFileName(detail::toQString(program.programName));
        detail::applyApplicationDefaults();

        runtime.guarded([&] {
            if (program.startProcedure) {
                program.startProcedure();
                return;
            }
            Form &window = detail::startupWindow(program).defaultInstance();
            checked(window.Show(), window, "Show");
        });
        // The other windows' fonts, once the first one is on the screen: opened
        // ahead, they would only delay it.
        QTimer::singleShot(200, &application, [&] {
            for (const WindowClass &window : program.windows)
                if (window.name != program.startupWindow && !runtime.ending())
                    detail::openFontsAndDrawGlyphs(*window.description);
        });
        status = runtime.ending() ? runtime.exitStatus() : application.exec();
        runtime.destroyWindows();
    }
    std::exit(status);
}

} // namespace forms
