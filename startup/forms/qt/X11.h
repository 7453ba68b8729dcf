#pragma once

// What a window tells an X11 window manager beyond what the toolkit says itself.

#include "../Description.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

namespace forms::detail::x11 {

struct MotifHints {
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
};

// Functions and decorations that a window of this border and control box allows.
MotifHints motifHintsFor(const FormSpec &stored);

bool available(); // the toolkit talks to an X server

// Both act on a created window that is not yet shown.
void setMotifHints(QWidget *window, MotifHints hints);
void skipTaskbar(QWidget *window);

// Before the toolkit starts: why it could not reach the X display, if it
// would try to and cannot.
std::optional<std::string> displayProblem();

} // namespace forms::detail::x11
