/*
 * Carries out property reads and writes on controls by passing them to the Qt object behind each
 * one. Every such operation first asks the runtime's beforeCall and returns a failure status
 * before it touches the widget or the caller's output value.
 */
#include "../Controls.h"

#include "Convert.h"
#include "Peers.h"
#include "Runtime.h"
#include "Widgets.h"

#include <QTimer>

namespace forms {

Control::Control(const ControlSpec &stored, std::unique_ptr<detail::ControlPeer> peer)
    : m_stored(stored)
    , m_peer(std::move(peer))
{
}

// Defined here because the unique_ptr needs the complete ControlPeer type to delete it.
Control::~Control() = default;

std::string_view Control::interfaceName() const
{
    switch (m_stored.kind) {
    case Kind::Frame: return "Frame";
    case Kind::Label: return "Label";
    case Kind::OptionButton: return "OptionButton";
    case Kind::CommandButton: return "CommandButton";
    case Kind::Timer: return "Timer";
    }
    return "Control";
}

HResult OptionButton::getValue(VbBool &value) const
{
    if (const HResult status = detail::Runtime::the().beforeCall(*this, "Value"); failed(status))
        return status;
    value = peer().as<detail::OptionWidget>()->isChecked() ? vbTrue : vbFalse;
    return statusOk;
}

HResult Label::putCaption(std::u16string_view text)
{
    if (const HResult status = detail::Runtime::the().beforeCall(*this, "Caption"); failed(status))
        return status;
    peer().as<detail::LabelWidget>()->setText(detail::toQString(text));
    return statusOk;
}

HResult Timer::putEnabled(VbBool enabled)
{
    if (const HResult status = detail::Runtime::the().beforeCall(*this, "Enabled"); failed(status))
        return status;
    QTimer *timer = peer().as<QTimer>();
    if (enabled)
        timer->start();
    else
        timer->stop();
    return statusOk;
}

} // namespace forms
