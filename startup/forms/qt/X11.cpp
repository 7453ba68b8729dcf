/*
 * Talks to the X server directly for what Qt does not set itself. Before Qt starts, displayProblem
 * tries the display with a connection of its own; later the window functions borrow Qt's
 * connection. A stored form is first turned into hint bits by motifHintsFor, and setMotifHints
 * then writes them to the window.
 */
#include "X11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace forms::detail::x11 {

namespace {

// Three separate bit sets that reuse the same values: functionResize and decorationBorder are both
// 2, so each set must stay in its own field of MotifHints.
enum : std::uint32_t {
    hintFunctions = 1u << 0,
    hintDecorations = 1u << 1,
    functionResize = 1u << 1,
    functionMove = 1u << 2,
    functionMinimize = 1u << 3,
    functionMaximize = 1u << 4,
    functionClose = 1u << 5,
    decorationBorder = 1u << 1,
    decorationResizeHandle = 1u << 2,
    decorationTitle = 1u << 3,
    decorationMenu = 1u << 4,
    decorationMinimize = 1u << 5,
    decorationMaximize = 1u << 6,
};

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // Waits for the server's answer. The reply is allocated by xcb and has to be released with
    // free, which the deleter does on every path.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

// A fixed window without a control box gets functions 4 and decorations 2 + 8 = 10; a sizable one
// with control box and both buttons gets 62 and 126.
MotifHints motifHintsFor(const FormSpec &stored)
{
    std::uint32_t functions = functionMove;
    std::uint32_t decorations = decorationBorder | decorationTitle;
    if (stored.borderStyle == BorderStyle::Sizable) {
        functions |= functionResize;
        decorations |= decorationResizeHandle;
    }
    // The minimize and maximize settings count only together with a control box; without one they
    // are ignored.
    if (stored.controlBox) {
        functions |= functionClose;
        decorations |= decorationMenu;
        if (stored.minButton) {
            functions |= functionMinimize;
            decorations |= decorationMinimize;
        }
        if (stored.maxButton) {
            functions |= functionMaximize;
            decorations |= decorationMaximize;
        }
    }
    return {hintFunctions | hintDecorations, functions, decorations};
}

bool available() { return QGuiApplication::platformName() == QLatin1String("xcb") && connection(); }

void setMotifHints(QWidget *window, MotifHints hints)
{
    // The toolkit writes this property only when it creates the window or its
    // flags change, so what is set here after creation stays.
    xcb_connection_t *c = connection();
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    const std::uint32_t data[5] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), motif, motif, 32, 5, data);
    // xcb buffers requests, so without the flush the change could still be waiting here when the
    // window is shown.
    xcb_flush(c);
}

void skipTaskbar(QWidget *window)
{
    // Appended to the unmapped window's own state, which the toolkit keeps when
    // it adds its own; several window managers do not infer it from the type.
    xcb_connection_t *c = connection();
    const xcb_atom_t states[2] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), atom(c, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
}

std::optional<std::string> displayProblem()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    // A platform other than xcb needs no X display. The prefix comparison also lets values such as
    // "xcb:option" go on to the check.
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0)
        return std::nullopt;
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no X display to show the windows on (DISPLAY is not set)";
    xcb_connection_t *c = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(c) != 0;
    // xcb_connect returns an object even when it fails, and that too must be released; the error
    // is therefore read first.
    xcb_disconnect(c);
    if (failed)
        return std::string("cannot connect to the X display \"") + display + "\"";
    return std::nullopt;
}

} // namespace forms::detail::x11
