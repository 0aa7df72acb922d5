#pragma once
// Mouse input sent straight to a widget, as the window system would deliver it.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace mouseinput {

inline void send(QWidget* pWidget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(pWidget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

inline void press(QWidget* pWidget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    send(pWidget, QEvent::MouseButtonPress, pos, button, button);
}

// A move with the left button held down.
inline void drag(QWidget* pWidget, QPoint pos)
{
    send(pWidget, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}

inline void release(QWidget* pWidget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    send(pWidget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

inline void click(QWidget* pWidget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    press(pWidget, pos, button);
    release(pWidget, pos, button);
}

} // namespace mouseinput
