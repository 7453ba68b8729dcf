#pragma once

// A window built from its stored description. Each window class derives from
// Form, names its controls as members, and has exactly one instance, its
// default instance, which the runtime creates on first use and owns until the
// program ends.

#include "Controls.h"
#include "Description.h"
#include "Status.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace forms {

class Form;

namespace detail {
class FormPeer;
void adopt(std::unique_ptr<Form> form, std::function<void()> forget);
}

class Form : public Object {
public:
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;
    ~Form() override;

    std::string_view name() const override { return m_stored.name; }
    std::string_view interfaceName() const override { return m_stored.name; }
    const FormSpec &stored() const { return m_stored; }

    // Modeless and without an owner; loads the window first if needed.
    HResult Show();
    // The window leaves the screen and stays loaded.
    HResult Hide();

    Control &controlByName(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }
    detail::FormPeer &peer() const { return *m_peer; }

    // A control of this window by name, of the kind the caller expects.
    template <class C> C &control(std::string_view name) const
    {
        return static_cast<C &>(controlOfKind(name, kindOf<C>));
    }

protected:
    explicit Form(const FormSpec &stored);

private:
    Control &controlOfKind(std::string_view name, Kind kind) const;

    const FormSpec &m_stored;
    std::unique_ptr<detail::FormPeer> m_peer;
    std::vector<std::unique_ptr<Control>> m_controls;
};

template <class F> struct DefaultInstance {
    static inline F *instance = nullptr;
};

// Creates the single default instance of a window class into its reference,
// which must be empty.
template <class F> void vbaNew2(F *&instance)
{
    auto form = std::make_unique<F>();
    instance = form.get();
    detail::adopt(std::move(form), [] { DefaultInstance<F>::instance = nullptr; });
}

// The one way code reaches a window: its default instance, created on first use.
template <class F> F &defaultInstance()
{
    auto &instance = DefaultInstance<F>::instance;
    if (!instance)
        vbaNew2(instance);
    return *instance;
}

} // namespace forms
