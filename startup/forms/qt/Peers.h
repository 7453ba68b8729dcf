#pragma once

// What stands behind a Form and a Control on the toolkit's side.

#include "../Description.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace forms::detail {

class FormWindow;

class FormPeer {
public:
    explicit FormPeer(const FormSpec &stored);
    ~FormPeer();

    FormWindow *window() const { return m_window; }
    // Before the first show: the window-manager hints, then the position.
    void prepareFirstShow();
    void setFocusToFirstTabStop();

private:
    const FormSpec &m_stored;
    FormWindow *m_window;
    bool m_shownBefore = false;
};

class ControlPeer {
public:
    explicit ControlPeer(QObject *object)
        : m_object(object)
    {
    }
    QObject *object() const { return m_object; }
    QWidget *widget() const { return qobject_cast<QWidget *>(m_object); }
    template <class T> T *as() const { return qobject_cast<T *>(m_object.data()); }

private:
    QPointer<QObject> m_object; // owned by the window it sits in
};

// Builds the toolkit object for a control inside `parent`, which is the window
// or the control's frame.
QObject *buildControl(const ControlSpec &stored, QWidget *parent, QWidget *window);

// Chains the focus order by tab index.
void orderTabStops(const FormSpec &stored, QWidget *window);

} // namespace forms::detail
