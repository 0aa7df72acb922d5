#include "ui/pane_edge_drag.h"

#include "ui/capt_bar.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>

CPaneEdgeDrag::CPaneEdgeDrag(QMainWindow* pFrameWindow) : QObject(pFrameWindow), pFrame(pFrameWindow)
{
    pFrame->installEventFilter(this);
}

bool CPaneEdgeDrag::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (!bDragging && pWatched == pFrame && type == QEvent::MouseButtonPress) {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        // A press that reaches the frame itself and lies on none of its children is on a
        // separator between the central area and a dock area, or between two panes.
        if (pMouse->button() == Qt::LeftButton && pFrame->childAt(pMouse->position().toPoint()) == nullptr)
            begin();
        return false;
    }
    if (!bDragging)
        return false;
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton) {
        end();
        return false;
    }
    const bool bEscape = type == QEvent::KeyPress && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape;
    const bool bRightButton =
        type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(pEvent)->button() == Qt::RightButton;
    if (bEscape || bRightButton) {
        cancel();
        return true;
    }
    return false;
}

void CPaneEdgeDrag::begin()
{
    sizesBefore.clear();
    for (CCaptBar* pPane : pFrame->findChildren<CCaptBar*>()) {
        if (pPane->isHidden() || pPane->isFloating())
            continue;
        const Qt::DockWidgetArea area = pFrame->dockWidgetArea(pPane);
        const bool bAcross = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
        sizesBefore.push_back({pPane, bAcross, bAcross ? pPane->height() : pPane->width()});
    }
    bDragging = true;
    // The keys go to the widget with the focus, not to the frame: the whole program is watched
    // while the drag lasts.
    qApp->installEventFilter(this);
}

void CPaneEdgeDrag::end()
{
    bDragging = false;
    qApp->removeEventFilter(this);
}

void CPaneEdgeDrag::cancel()
{
    end();
    // The frame's separator drag ends with a release, which moves the separator where the
    // pointer is; the sizes noted at its start are then given back.
    const QPoint ptFrame = pFrame->mapFromGlobal(QCursor::pos());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(ptFrame), QPointF(QCursor::pos()), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pFrame, &release);
    for (const PaneSize& size : sizesBefore) {
        if (size.pPane->isHidden() || size.pPane->isFloating())
            continue;
        pFrame->resizeDocks({size.pPane}, {size.nThickness}, size.bAcrossRow ? Qt::Vertical : Qt::Horizontal);
    }
    sizesBefore.clear();
}
