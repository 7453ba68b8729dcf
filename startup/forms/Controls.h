#pragma once

// The controls a window holds, with the few operations the program uses.
// Each operation answers a status; see Status.h.

#include "Description.h"
#include "Status.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace forms {

// A 16-bit boolean: True is -1, False is 0.
using VbBool = std::int16_t;
inline constexpr VbBool vbTrue = -1;
inline constexpr VbBool vbFalse = 0;

namespace detail {
class ControlPeer;
}

class Control : public Object {
public:
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;
    ~Control() override;

    std::string_view name() const override { return m_stored.name; }
    std::string_view interfaceName() const override;
    const ControlSpec &stored() const { return m_stored; }
    detail::ControlPeer &peer() const { return *m_peer; }

    // Made by the runtime when it builds the window.
    Control(const ControlSpec &stored, std::unique_ptr<detail::ControlPeer> peer);

private:
    const ControlSpec &m_stored;
    std::unique_ptr<detail::ControlPeer> m_peer;
};

class Frame final : public Control {
public:
    using Control::Control;
};

class CommandButton final : public Control {
public:
    using Control::Control;
};

class OptionButton final : public Control {
public:
    using Control::Control;

    // vbTrue when this is the selected answer of its frame.
    HResult getValue(VbBool &value) const;
};

class Label final : public Control {
public:
    using Control::Control;

    HResult putCaption(std::u16string_view text);
};

class Timer final : public Control {
public:
    using Control::Control;

    HResult putEnabled(VbBool enabled);
};

template <class C> inline constexpr Kind kindOf = Kind::Label;
template <> inline constexpr Kind kindOf<Frame> = Kind::Frame;
template <> inline constexpr Kind kindOf<CommandButton> = Kind::CommandButton;
template <> inline constexpr Kind kindOf<OptionButton> = Kind::OptionButton;
template <> inline constexpr Kind kindOf<Timer> = Kind::Timer;

} // namespace forms
