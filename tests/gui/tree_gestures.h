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
#include <QWindow>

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

// Input given to the tree's window as the window system gives it: Qt finds the widget under the
// point, keeps track of the buttons and keys held, makes a double click of a second press in
// time and follows a right press with the context-menu event. Points are in the tree's viewport.
inline QWindow* windowOf(const CProjectTree& tree)
{
    return tree.window()->windowHandle();
}

inline QPoint windowPoint(const CProjectTree& tree, const QPoint& ptViewport)
{
    return tree.viewport()->mapTo(tree.window(), ptViewport);
}

inline void systemClick(CProjectTree& tree, const QPoint& pt, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(windowOf(tree), Qt::LeftButton, modifiers, windowPoint(tree, pt));
}

inline void systemDoubleClick(CProjectTree& tree, const QPoint& pt)
{
    QTest::mouseDClick(windowOf(tree), Qt::LeftButton, Qt::NoModifier, windowPoint(tree, pt));
}

// A right click at the point, as systemClick gives it. While a menu is open fnInMenu runs; it
// must end the menu, with dismiss or choose. True when a menu opened.
inline bool systemRightClick(CProjectTree& tree, const QPoint& pt, Qt::KeyboardModifiers modifiers,
                             const std::function<void(QMenu&)>& fnInMenu)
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
    QTest::mouseClick(windowOf(tree), Qt::RightButton, modifiers, windowPoint(tree, pt));
    poll.stop();
    return bOpened;
}

// A point of the tree's viewport below its last item: empty space.
inline QPoint emptyPoint(const CProjectTree& tree)
{
    const int nTop = tree.topLevelItemCount();
    const QTreeWidgetItem* pLast = nTop > 0 ? tree.topLevelItem(nTop - 1) : nullptr;
    while (pLast != nullptr && pLast->isExpanded() && pLast->childCount() > 0)
        pLast = pLast->child(pLast->childCount() - 1);
    const int nBottom = pLast != nullptr ? tree.visualItemRect(pLast).bottom() : 0;
    return QPoint(tree.viewport()->width() / 2, (nBottom + tree.viewport()->height()) / 2);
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

// As choose, for a command of one of the menu's submenus (Export, Move to page...): the arrow
// key opens the submenu, then its item is chosen.
inline bool chooseInSubmenu(QMenu& menu, unsigned nId)
{
    for (QAction* pOpener : menu.actions()) {
        QMenu* pSubmenu = pOpener->menu();
        if (pSubmenu == nullptr || !pOpener->isEnabled() || commandItemOf(*pSubmenu, nId) == nullptr)
            continue;
        menu.setActiveAction(pOpener);
        QCoreApplication::postEvent(&menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        // Queued behind the key: the submenu is open when it runs.
        QMetaObject::invokeMethod(
            pSubmenu, [pSubmenu, nId] { (void)choose(*pSubmenu, nId); }, Qt::QueuedConnection);
        return true;
    }
    dismiss(menu);
    return false;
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
