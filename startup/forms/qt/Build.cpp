// Building the toolkit's widgets from a window's stored description.

#include "Convert.h"
#include "Peers.h"
#include "Runtime.h"
#include "Widgets.h"
#include "X11.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace forms::detail {

namespace {

// Only the buttons the description asks for appear: CustomizeWindowHint drops the toolkit's
// default title-bar set, and the flags below add buttons back one by one.
Qt::WindowFlags windowFlags(const FormSpec &stored)
{
    // A borderless window that stays out of the taskbar takes the SplashScreen type. Form::Show
    // tests for that type and then skips activation, so the two places must change together.
    if (stored.borderStyle == BorderStyle::None)
        return stored.showInTaskbar ? Qt::Window | Qt::FramelessWindowHint
                                    : Qt::SplashScreen | Qt::WindowDoesNotAcceptFocus;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // The minimize and maximize buttons count only together with the control box: with controlBox
    // false and minButton true, the window gets neither.
    if (stored.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (stored.minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (stored.maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

RunTimeError invalidPicture(std::string_view path, const FormSpec &stored)
{
    return RunTimeError{invalidPictureNumber, statusUnspecifiedFailure,
                        "Invalid picture: " + std::string(path) + " of " + std::string(stored.name) + " cannot be loaded"};
}

// An empty path is a valid description and gives a null image. A path that yields no image throws
// while FormPeer is still initializing its members, so the window never comes up without its
// picture.
QImage loadPicture(const FormSpec &stored)
{
    if (stored.picture.empty())
        return {};
    QImage picture(toQString(stored.picture));
    if (picture.isNull())
        throw invalidPicture(stored.picture, stored);
    return picture;
}

QIcon loadIcon(const FormSpec &stored)
{
    QIcon icon(toQString(stored.icon));
    // A QIcon made from a path does not report a failed load by itself; an empty list of sizes is
    // the sign that nothing was read.
    if (icon.availableSizes().isEmpty())
        throw invalidPicture(stored.icon, stored);
    return icon;
}

// Each widget gets its own colours and font set outright, so that nothing of
// the frame it sits in (its caption colour, its bold italic font) leaks into it.
void paint(QWidget *widget, std::optional<Colour> back, std::optional<Colour> fore, bool opaque)
{
    // Unset colours come from the application's palette and not from the widget's own, which may
    // already carry colours inherited from its frame.
    const QPalette standard = QApplication::palette();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back ? toQColor(*back) : standard.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, fore ? toQColor(*fore) : standard.color(QPalette::ButtonText));
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window); // buttons would fill with their Button colour
    // Without the fill, whatever lies behind the widget shows through; this is how a label with a
    // transparent back style is drawn.
    widget->setAutoFillBackground(opaque);
}

// Does only what differs between kinds; buildControl then sets name, font, geometry and enabled
// state for all of them. Timers are handled there before this call, so reaching the throw means a
// kind without a widget.
QWidget *buildWidget(const ControlSpec &stored, QWidget *parent)
{
    const QString caption = toQString(stored.caption);
    switch (stored.kind) {
    case Kind::Frame: {
        auto *frame = new FrameWidget(caption, parent);
        paint(frame, stored.backColor, stored.foreColor, true);
        return frame;
    }
    case Kind::Label: {
        auto *label = new LabelWidget(parent);
        // Left to itself, QLabel guesses the format and would render a caption that looks like
        // markup as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFocusPolicy(Qt::NoFocus);
        paint(label, stored.backColor, stored.foreColor, stored.backStyle == BackStyle::Opaque);
        return label;
    }
    case Kind::OptionButton: {
        auto *option = new OptionWidget(caption, parent);
        paint(option, stored.backColor, stored.foreColor, true);
        return option;
    }
    case Kind::CommandButton: {
        // A standard push button is drawn in the desktop's own button colours;
        // its back colour would only show on a graphical one.
        auto *button = new QPushButton(caption, parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case Kind::Timer:
        break;
    }
    throw std::logic_error("not a widget: " + std::string(stored.name));
}

} // namespace

// Keeps a reference to the description, which prepareFirstShow and setFocusToFirstTabStop read
// later, so the description must outlive the peer.
FormPeer::FormPeer(const FormSpec &stored)
    : m_stored(stored)
    , m_window(new FormWindow(windowFlags(stored), loadPicture(stored)))
{
    m_window->setObjectName(toQString(stored.name));
    m_window->setWindowTitle(toQString(stored.caption));
    // The size is fixed whatever the border style, Sizable included. A client size of 4800 by 3000
    // twips gives 320 by 200 pixels.
    m_window->setFixedSize(toPixels(stored.clientSize));
    paint(m_window, stored.backColor, std::nullopt, true);
    m_window->setFont(toQFont(defaultFont));
    if (!stored.icon.empty())
        m_window->setWindowIcon(loadIcon(stored));
}

// Deleting the window also deletes the widgets and timers parented to it, and the QPointers in the
// control peers then become null.
FormPeer::~FormPeer() { delete m_window; }

// Takes effect once per window, so a window that is hidden and shown again is not moved back to
// the centre and keeps its focus.
void FormPeer::prepareFirstShow()
{
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // Asking for the id forces the native window into existence; the X11 hints below need one to
    // be set on before it is shown.
    m_window->winId();
    if (x11::available()) {
        if (m_stored.borderStyle != BorderStyle::None)
            x11::setMotifHints(m_window, x11::motifHintsFor(m_stored));
        if (!m_stored.showInTaskbar)
            x11::skipTaskbar(m_window);
    }
    if (m_stored.startUpPosition == StartUpPosition::CenterScreen) {
        // Centres on the full screen geometry, panels included: a 320 by 200 window on a 1920 by
        // 1080 screen at the origin lands at 800, 440.
        QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        m_window->setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, m_window->size(), screen->geometry()));
    }
    setFocusToFirstTabStop();
}

QObject *buildControl(const ControlSpec &stored, QWidget *parent, QWidget *window)
{
    // A timer has no place on the screen, so it belongs to the window and ignores the parent.
    if (stored.kind == Kind::Timer) {
        auto *timer = new QTimer(window);
        timer->setObjectName(toQString(stored.name));
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(stored.interval);
        // An interval of 0 must not start the timer: QTimer would then fire on every pass of the
        // event loop.
        if (stored.enabled && stored.interval > 0)
            timer->start(); // counted from the window's load
        return timer;
    }
    QWidget *widget = buildWidget(stored, parent);
    widget->setObjectName(toQString(stored.name));
    widget->setFont(stored.font ? toQFont(*stored.font) : toQFont(defaultFont));
    // Positions are relative to the parent, so a control in a frame is placed from the frame's
    // corner. A left of 120 twips becomes 8 pixels.
    widget->setGeometry(toPixels(stored.rect));
    widget->setEnabled(stored.enabled);
    return widget;
}

namespace {

// Collects option and command buttons by ascending tab index. Widgets are found by the object name
// buildControl gave them, so all controls must be built first.
std::vector<QWidget *> tabStops(const FormSpec &stored, QWidget *window)
{
    std::vector<const ControlSpec *> order;
    for (const ControlSpec &control : stored.controls)
        if (control.kind == Kind::OptionButton || control.kind == Kind::CommandButton)
            order.push_back(&control);
    // The sort is stable, so controls with equal tab indexes keep their order in the table.
    std::ranges::stable_sort(order, {}, &ControlSpec::tabIndex);
    std::vector<QWidget *> stops;
    for (const ControlSpec *control : order)
        stops.push_back(window->findChild<QWidget *>(toQString(control->name)));
    return stops;
}

} // namespace

void orderTabStops(const FormSpec &stored, QWidget *window)
{
    const std::vector<QWidget *> stops = tabStops(stored, window);
    // Links neighbours pairwise: stops A, B, C give A to B, then B to C. With fewer than two stops
    // there is nothing to link.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void FormPeer::setFocusToFirstTabStop()
{
    const std::vector<QWidget *> stops = tabStops(m_stored, m_window);
    // The window is not on the screen yet; the toolkit remembers this widget and gives it the
    // focus once the window becomes active.
    if (!stops.empty())
        stops.front()->setFocus(Qt::OtherFocusReason);
}

} // namespace forms::detail
