/*
 * Builds a window with its controls from a stored description, shows and hides it, and finds its
 * controls by name. Construction goes from the window to the controls in table order, then tab
 * order, then events, and each step relies on the earlier ones. Ownership of a finished window
 * passes to the runtime through adopt.
 */
#include "../Form.h"

#include "Peers.h"
#include "Runtime.h"
#include "Widgets.h"

#include <QPushButton>
#include <QTimer>

#include <stdexcept>

namespace forms {

namespace {

std::unique_ptr<Control> makeControl(const ControlSpec &stored, std::unique_ptr<detail::ControlPeer> peer);

} // namespace

Form::Form(const FormSpec &stored)
    : m_stored(stored)
    , m_peer(std::make_unique<detail::FormPeer>(stored))
{
    QWidget *window = m_peer->window();
    for (const ControlSpec &control : stored.controls) {
        // The container is looked up among the controls built so far, so a frame must precede its
        // contents in the table; otherwise controlByName throws.
        QWidget *parent = control.container.empty() ? window : controlByName(control.container).peer().widget();
        auto peer = std::make_unique<detail::ControlPeer>(detail::buildControl(control, parent, window));
        m_controls.push_back(makeControl(control, std::move(peer)));
    }
    detail::orderTabStops(stored, window);
    // Comes last because each binding looks up its control by name; a binding to an unknown
    // control makes the constructor throw.
    detail::Runtime::the().connectEvents(*this);
}

Form::~Form()
{
    // The controls hold only weak pointers to their widgets, so this deletes no widget; those go
    // with the window peer on the next line.
    m_controls.clear();
    m_peer.reset();
}

HResult Form::Show()
{
    if (const HResult status = detail::Runtime::the().beforeCall(*this, "Show"); failed(status))
        return status;
    // Must precede show(), so that hints and position are in place when the window first appears.
    m_peer->prepareFirstShow();
    QWidget *window = m_peer->window();
    window->show();
    if (window->windowType() != Qt::SplashScreen) // a splash takes no input, so it takes no focus
        window->activateWindow();
    return statusOk;
}

HResult Form::Hide()
{
    if (const HResult status = detail::Runtime::the().beforeCall(*this, "Hide"); failed(status))
        return status;
    m_peer->window()->hide();
    return statusOk;
}

Control &Form::controlByName(std::string_view name) const
{
    for (const auto &control : m_controls)
        if (control->name() == name)
            return *control;
    throw std::logic_error(std::string(m_stored.name) + " has no control " + std::string(name));
}

Control &Form::controlOfKind(std::string_view name, Kind kind) const
{
    Control &control = controlByName(name);
    // This check is what makes the static_cast in Form::control valid.
    if (control.stored().kind != kind)
        throw std::logic_error(std::string(m_stored.name) + "." + std::string(name) + " is of another kind");
    return control;
}

namespace {

std::unique_ptr<Control> makeControl(const ControlSpec &stored, std::unique_ptr<detail::ControlPeer> peer)
{
    switch (stored.kind) {
    case Kind::Frame: return std::unique_ptr<Control>(new Frame(stored, std::move(peer)));
    case Kind::Label: return std::unique_ptr<Control>(new Label(stored, std::move(peer)));
    case Kind::OptionButton: return std::unique_ptr<Control>(new OptionButton(stored, std::move(peer)));
    case Kind::CommandButton: return std::unique_ptr<Control>(new CommandButton(stored, std::move(peer)));
    case Kind::Timer: return std::unique_ptr<Control>(new Timer(stored, std::move(peer)));
    }
    throw std::logic_error("unknown control kind");
}

} // namespace

namespace detail {

void adopt(std::unique_ptr<Form> form, std::function<void()> forget)
{
    Runtime::the().adopt(std::move(form), std::move(forget));
}

} // namespace detail
} // namespace forms
