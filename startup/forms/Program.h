#pragma once

// The start-up description a program hands to the runtime, and the start
// routine that runs the program from it.

#include "Form.h"

#include <span>
#include <string_view>

namespace forms {

enum class Event { Click, Timer };

using Handler = void (*)(Form &);

struct EventBinding {
    std::string_view window;
    std::string_view control;
    Event event;
    Handler handler;
};

namespace detail {
template <class F> F &formOf(void (*)(F &));
}

// Binds a handler taking its own window class, e.g. bind<&showVerdict>("Command1", Event::Click).
template <auto handler> constexpr EventBinding bind(std::string_view control, Event event)
{
    using F = std::remove_reference_t<decltype(detail::formOf(handler))>;
    return {F::description.name, control, event, [](Form &form) { handler(static_cast<F &>(form)); }};
}

struct WindowClass {
    std::string_view name;
    const FormSpec *description;
    Form &(*defaultInstance)();
};

template <class F> constexpr WindowClass windowClass()
{
    return {F::description.name, &F::description, []() -> Form & { return defaultInstance<F>(); }};
}

enum class Threading { Single };

struct StartupDescription {
    std::u16string_view applicationTitle = {};
    std::string_view programName = {}; // the executable's, as the desktop knows it
    std::string_view version = {};
    std::span<const WindowClass> windows = {};
    std::string_view startupWindow = {};
    void (*startProcedure)() = nullptr; // none: the runtime opens the start-up window
    Threading threading = Threading::Single;
    std::span<const EventBinding> events = {};
};

// Runs the program: opens the start-up window, runs the message loop that
// calls the bound handlers, and ends the process itself. Never returns.
[[noreturn]] void start(const StartupDescription &program);

} // namespace forms
