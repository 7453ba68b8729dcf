/*
 * Owns the program's windows, runs its event handlers and brings the program to an end. Handlers
 * run inside guarded, which catches what vbaHresultCheckObj and vbaEnd throw: an error goes to
 * fail, which reports it and then calls end, while a plain end goes to end directly. Windows are
 * only closed at that point; destroyWindows destroys them later.
 */
#include "Runtime.h"

#include "Convert.h"
#include "Peers.h"
#include "Widgets.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace forms {

void vbaHresultCheckObj(HResult status, const Object &object, std::string_view, std::string_view member)
{
    // Errors of the controls' own facility carry their number in the low word;
    // any other status is its own number.
    const auto bits = std::uint32_t(status);
    // For example, 0x800A01A8 gives 424, while 0x80004005 stays whole as -2147467259.
    const long number = (bits & 0xFFFF0000u) == 0x800A0000u ? long(bits & 0xFFFFu) : long(status);
    throw detail::RunTimeError{number, status,
                               "Method '" + std::string(member) + "' of object '" + std::string(object.name())
                                   + "' failed"};
}

// Throws instead of exiting, so the handler's stack unwinds and guarded ends the program. A
// handler must let this exception pass.
void vbaEnd() { throw detail::ProgramEnd{}; }

namespace detail {

Runtime &Runtime::the()
{
    static Runtime runtime;
    return runtime;
}

// Only the address is kept, so the description must stay alive as long as the runtime uses it.
void Runtime::useProgram(const StartupDescription &program) { m_program = &program; }

const StartupDescription &Runtime::program() const
{
    if (!m_program)
        throw std::logic_error("the forms runtime has no program to run");
    return *m_program;
}

// Unlike program(), this does not throw without a program, so an error can still be reported, with
// an empty title.
std::u16string_view Runtime::title() const { return m_program ? m_program->applicationTitle : u""; }

void Runtime::adopt(std::unique_ptr<Form> form, std::function<void()> forget)
{
    m_forms.push_back({std::move(form), std::move(forget)});
}

void Runtime::connectEvents(Form &form)
{
    for (const EventBinding &binding : program().events) {
        if (binding.window != form.name())
            continue;
        const ControlPeer &peer = form.controlByName(binding.control).peer();
        // The binding is captured by reference, so the event table must outlive the windows. Using
        // the control's own object as context below drops the connection when that object is
        // destroyed.
        auto run = [this, &binding, &form] { guarded([&] { binding.handler(form); }); };
        if (binding.event == Event::Timer && peer.as<QTimer>())
            QObject::connect(peer.as<QTimer>(), &QTimer::timeout, peer.object(), run);
        else if (binding.event == Event::Click && peer.as<QPushButton>())
            QObject::connect(peer.as<QPushButton>(), &QPushButton::clicked, peer.object(), run);
        else if (binding.event == Event::Click && peer.as<LabelWidget>())
            QObject::connect(peer.as<LabelWidget>(), &LabelWidget::clicked, peer.object(), run);
        else
            throw std::logic_error("no such event on control " + std::string(binding.control));
    }
}

HResult Runtime::beforeCall(const Object &object, std::string_view member)
{
    // With no observer installed, every operation may go ahead.
    return m_observer ? m_observer->beforeCall(object.name(), member) : statusOk;
}

void Runtime::guarded(const std::function<void()> &code)
{
    // Once the program is ending, no more program code runs: not a timer that
    // was due, not a click queued behind the error report.
    if (ending())
        return;
    // Qt does not support exceptions leaving a slot, so these are turned into an ending here.
    try {
        code();
    } catch (const ProgramEnd &) {
        end(0);
    } catch (const RunTimeError &error) {
        fail(error);
    } catch (const std::exception &error) {
        fail(RunTimeError{internalErrorNumber, statusUnspecifiedFailure, error.what()});
    }
}

void Runtime::windowClosedFromOutside()
{
    // Every window of the program closes with the one the user closed, so no
    // process is left running without a window on the screen.
    if (!ending())
        end(0);
}

static std::string reportText(const RunTimeError &error)
{
    std::string number = std::to_string(error.number);
    // The two are equal when the status served as its own number; the text then reads -2147467259
    // (80004005). A short number such as 424 gets no hex form.
    if (error.number == error.status) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08X", unsigned(error.status));
        number += std::string(" (") + hex + ")";
    }
    return "Run-time error '" + number + "':\n\n" + error.description;
}

void Runtime::stopTimers()
{
    for (const Owned &owned : m_forms)
        for (const auto &control : owned.form->controls())
            if (auto *timer = control->peer().as<QTimer>())
                timer->stop();
}

void Runtime::fail(const RunTimeError &error)
{
    // Nothing more runs while the report is on the screen.
    m_exitStatus = 1;
    // The message box runs an event loop of its own, in which a running timer would still fire.
    stopTimers();

    const std::string text = reportText(error);
    const QString title = toQString(this->title());
    // The log gets the report on a single line, so the blank line in the text becomes a space.
    QString line = QString::fromStdString(text).replace(QStringLiteral("\n\n"), QStringLiteral(" "));
    std::fprintf(stderr, "%s: %s\n", title.toUtf8().constData(), line.toUtf8().constData());
    std::fflush(stderr);

    // The box appears when no observer is installed or the observer declines the report.
    if (!m_observer || !m_observer->report(std::u16string(this->title()), text))
        QMessageBox::critical(nullptr, title, QString::fromStdString(text));
    end(1);
}

void Runtime::end(int status)
{
    m_exitStatus = status;
    stopTimers();
    // Closing leaves the objects in m_forms. This can run inside a signal from one of their own
    // widgets, which must not be deleted under it.
    for (const Owned &owned : m_forms)
        owned.form->peer().window()->close();
    // This only asks the event loop to stop; the call returns, and the loop ends once control is
    // back in it.
    QCoreApplication::exit(status);
}

void Runtime::destroyWindows()
{
    // Newest first: nothing the program made later can outlive what it stands on.
    while (!m_forms.empty()) {
        Owned owned = std::move(m_forms.back());
        m_forms.pop_back();
        // Clears the default-instance pointer before the window goes, so nothing can reach a
        // destroyed window through it.
        owned.forget();
        owned.form.reset();
    }
}

// The program description and the observer stay in place; only the windows and the exit status are
// reset.
void Runtime::reset()
{
    destroyWindows();
    m_exitStatus = -1;
}

} // namespace detail

namespace testing {

void install(Observer *observer) { detail::Runtime::the().install(observer); }
void useProgram(const StartupDescription &program)
{
    detail::Runtime::the().useProgram(program);
    detail::applyApplicationDefaults();
}
void reset() { detail::Runtime::the().reset(); }
int exitStatus() { return detail::Runtime::the().exitStatus(); }

} // namespace testing
} // namespace forms
