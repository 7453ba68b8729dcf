/*
 * Supplies the painting and mouse handling where stock Qt widgets fall short. A window draws its
 * picture over the back colour and passes a close on to the runtime. A frame paints border and
 * caption itself, without calling the base class, and a label turns a left press and release into
 * its clicked signal.
 */
#include "Widgets.h"

#include "Runtime.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace forms::detail {

FormWindow::FormWindow(Qt::WindowFlags flags, QImage picture)
    : QWidget(nullptr, flags)
    , m_picture(std::move(picture))
{
}

void FormWindow::paintEvent(QPaintEvent *)
{
    // The back colour is filled by the toolkit; the picture goes on top at its
    // own size from the top-left corner, neither scaled nor tiled.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    Runtime::the().windowClosedFromOutside();
}

void FrameWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // Starts half a text height down so that the caption straddles the line. The 2 pixels leave
    // room for the light copy: in a frame 100 wide the dark right side falls on x = 98 and the
    // light one on 99, the last column.
    const QRect line = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(line);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(line.translated(1, 1));

    const QString caption = title();
    if (caption.isEmpty())
        return;
    constexpr int captionLeft = 8;
    const QRect captionBox(captionLeft - 2, 0, metrics.horizontalAdvance(caption) + 6, metrics.height());
    painter.fillRect(captionBox, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionBox.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
}

void LabelWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    m_pressed = true;
    event->accept();
}

void LabelWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    // Qt sends the release here even when the pointer has left the label, so a press dragged off
    // it ends without a click.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace forms::detail
