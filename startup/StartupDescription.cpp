/*
 * Gathers the window classes, event bindings and start-up settings into one constant for the forms
 * runtime.
 */
#include "StartupDescription.h"

#include "Form2.h"
#include "HandOver.h"
#include "quiz/Form1.h"
#include "quiz/QuizHandlers.h"

#include <array>

namespace {

// The order here does not choose the first window; startupWindow below does, by name.
constexpr auto windows = std::to_array<forms::WindowClass>({
    forms::windowClass<Form1>(),
    forms::windowClass<Form2>(),
});

// Fixed when the program is built; nothing binds or unbinds a handler at run time.
constexpr auto events = std::to_array<forms::EventBinding>({
    forms::bind<&splash::handOver>("Timer1", forms::Event::Timer),
    forms::bind<&quiz::showVerdict>("Command1", forms::Event::Click),
    forms::bind<&quiz::endProgram>("Label5", forms::Event::Click),
});

} // namespace

// constinit rules out run-time initialisation, so start-up code in other source files cannot see
// it half filled.
constinit const forms::StartupDescription startupDescription{
    .applicationTitle = u"Тест на Хрумзика",
    .programName = "hrumzik",
    .version = HRUMZIK_VERSION,
    .windows = windows,
    .startupWindow = "Form2",
    .startProcedure = nullptr,
    .threading = forms::Threading::Single,
    .events = events,
};
