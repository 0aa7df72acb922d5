#pragma once
// The user's hand on the project tree and the main frame of the started program: clicks on
// tree items, the tree's context menu opened by a right click and then left with Escape or
// used, and a shortcut pressed in the active frame.
#include "ui/project_tree.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace treegestures {

// A point on the item's icon: a press there is a press on the item.
inline QPoint pointOnItem(const CProjectTree& tree, const TreeItemRef& ref)
{
    const QRect rc = tree.visualItemRect(tree.itemOf(ref));
    return QPoint(rc.left() + tree.iconSize().width() / 2 + 2, rc.center().y());
}

inline void sendMouse(CProjectTree& tree, QEvent::Type type, const QPoint& pt, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(pt), tree.viewport()->mapToGlobal(QPointF(pt)), button, buttons, modifiers);
    QApplication::sendEvent(tree.viewport(), &event);
}

// A left click on the item (with Ctrl: added to the selection or taken out of it).
inline void click(CProjectTree& tree, const TreeItemRef& ref, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint pt = pointOnItem(tree, ref);
    sendMouse(tree, QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton, modifiers);
    sendMouse(tree, QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton, modifiers);
}

// The frame's command in a context menu, as the user finds it; null when the menu has none
// (or only a greyed copy).
inline QAction* commandItemOf(const QMenu& menu, unsigned nId)
{
    for (QAction* pAction : menu.actions())
        if (pAction->menu() == nullptr && !pAction->isSeparator() && pAction->isEnabled()
            && pAction->data().toUInt() == nId)
            return pAction;
    return nullptr;
}

// A right click on the item, as the window system delivers it (press, release, then the
// context-menu event). While the menu is open fnInMenu runs; it must end the menu, with
// dismiss or choose. True when a menu opened.
inline bool rightClick(CProjectTree& tree, const TreeItemRef& ref, const std::function<void(QMenu&)>& fnInMenu)
{
    bool bOpened = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (pMenu == nullptr || !pMenu->isVisible())
            return;
        poll.stop();
        bOpened = true;
        fnInMenu(*pMenu);
    });
    poll.start();
    const QPoint pt = pointOnItem(tree, ref);
    sendMouse(tree, QEvent::MouseButtonPress, pt, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    sendMouse(tree, QEvent::MouseButtonRelease, pt, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt, tree.viewport()->mapToGlobal(pt));
    QApplication::sendEvent(tree.viewport(), &event);
    poll.stop();
    return bOpened;
}

// Leaves the open menu with Escape, choosing nothing.
inline void dismiss(QMenu& menu)
{
    QCoreApplication::postEvent(&menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

// Chooses the command nId of the open menu with the keyboard; a menu without it is dismissed.
// False when the menu has no such item.
inline bool choose(QMenu& menu, unsigned nId)
{
    QAction* pItem = commandItemOf(menu, nId);
    if (pItem == nullptr) {
        dismiss(menu);
        return false;
    }
    menu.setActiveAction(pItem);
    QCoreApplication::postEvent(&menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    return true;
}

// Presses a shortcut in the frame, made the active window first as the user has it; false
// when the frame could not be activated.
inline bool pressShortcut(QWidget& frame, int nKey, Qt::KeyboardModifiers modifiers)
{
    frame.show();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame))
        return false;
    QWidget* pFocus = QApplication::focusWidget();
    QTest::keyClick(pFocus != nullptr ? pFocus : &frame, static_cast<Qt::Key>(nKey), modifiers);
    return true;
}

} // namespace treegestures
