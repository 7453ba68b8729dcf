#pragma once

// The toolkit widgets behind windows and controls, where the toolkit's own
// behaviour differs from what a control of this runtime does.

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace forms::detail {

// A top-level window; a close from the windowing system ends the program.
class FormWindow final : public QWidget {
    Q_OBJECT
public:
    FormWindow(Qt::WindowFlags flags, QImage picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QImage m_picture;
};

// A frame: its own back colour out to its edges, an etched line round it, and
// its caption over the line at the top left in its own colours.
class FrameWidget final : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// An option button answers a click anywhere in its rectangle, not only on its
// circle and text.
class OptionWidget final : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// A label with a Click: the left button pressed and released over it.
class LabelWidget final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace forms::detail
