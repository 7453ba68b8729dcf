#pragma once

// Finding the widgets of a window the way a user sees them, and using them as
// a user would.

#include <QApplication>
#include <QTest>
#include <QWidget>

inline QWidget *topLevel(const char *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(window))
            return widget;
    return nullptr;
}

template <class W = QWidget> W *widgetOf(const char *window, const char *name)
{
    QWidget *top = topLevel(window);
    return top ? top->findChild<W *>(QLatin1String(name)) : nullptr;
}

inline void click(QWidget *widget, QPoint at = {})
{
    QVERIFY2(widget, "no such widget");
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}
