#include "ui/file_drop_answer.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>

bool acceptFilesAsCopy(QDropEvent& event)
{
    // The event would turn a copy the source does not offer back into what it proposes.
    if (!(event.possibleActions() & Qt::CopyAction)) {
        event.setDropAction(Qt::IgnoreAction);
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

CFileDragCopyRule::CFileDragCopyRule(QObject* pParent) : QObject(pParent)
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->installEventFilter(this);
}

CFileDragCopyRule::~CFileDragCopyRule()
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->removeEventFilter(this);
}

bool CFileDragCopyRule::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    // The drag reaches a window of the program first, which hands it to the widget under it and
    // answers the source with what the widget answered: the widgets answer as they always do,
    // and the window's answer is shaped here.
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || pEvent == pHandedOn ||
        !pWatched->isWindowType())
        return false;
    auto* pDrop = static_cast<QDropEvent*>(pEvent);
    const QMimeData* pMime = pDrop->mimeData();
    if (pDrop->source() != nullptr || pMime == nullptr || !pMime->hasUrls())
        return false;
    if (!(pDrop->possibleActions() & Qt::CopyAction)) {
        (void)acceptFilesAsCopy(*pDrop);
        return true;
    }
    const QEvent* pOuter = pHandedOn;
    pHandedOn = pEvent;
    QCoreApplication::sendEvent(pWatched, pEvent);
    pHandedOn = pOuter;
    // A widget that takes the proposed action takes a move where the source proposes one (the
    // window system proposes what the source asks for, whatever keys are held); it takes a file
    // from another program alike whatever the action.
    if (pDrop->isAccepted() && pDrop->dropAction() != Qt::IgnoreAction) {
        (void)acceptFilesAsCopy(*pDrop);
    } else {
        pDrop->setDropAction(Qt::IgnoreAction);
        pDrop->ignore();
    }
    return true;
}
