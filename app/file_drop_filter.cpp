/*
 * Watches a window for drags from outside and hands the local paths of a finished drop to a
 * handler. eventFilter accepts a drag only while every URL is a local file. On a drop it queues
 * the handler, so the handler runs after the drop event has returned. installFileDrop wires the
 * filter to the frame's document and removes it when the frame sends closing.
 */
#include "app/file_drop_filter.h"

#include "app/main_frame.h"
#include "commands/dropped_files.h"
#include "ui/file_drop_answer.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

CFileDropFilter::CFileDropFilter(QWidget* pTarget, DropHandler handler)
    : QObject(pTarget), pWindow(pTarget), fnDropped(std::move(handler))
{
    pTarget->setAcceptDrops(true);
    pTarget->installEventFilter(this);
}

QStringList CFileDropFilter::localPaths(const QMimeData* pData)
{
    QStringList paths;
    if (pData == nullptr || !pData->hasUrls())
        return paths;
    for (const QUrl& url : pData->urls()) {
        // One URL that is not a local file rejects the whole drop: a local file dragged together
        // with a web link gives an empty list.
        if (!url.isLocalFile())
            return {};
        paths.push_back(url.toLocalFile());
    }
    return paths;
}

bool CFileDropFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != pWindow)
        return QObject::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // In Qt a drag-enter event is a kind of drag-move event, so this one cast serves both
        // cases.
        auto* pDrag = static_cast<QDragMoveEvent*>(pEvent);
        if (localPaths(pDrag->mimeData()).isEmpty())
            pDrag->ignore();
        else
            (void)acceptFilesAsCopy(*pDrag);
        // Returning true consumes the event, so the window's own drag handling never sees it.
        return true;
    }
    case QEvent::Drop: {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        const QStringList paths = localPaths(pDrop->mimeData());
        if (paths.isEmpty()) {
            pDrop->ignore();
            return true;
        }
        if (!acceptFilesAsCopy(*pDrop))
            return true;
        // The lambda holds its own copy of paths, because the call runs only after this event has
        // returned.
        QMetaObject::invokeMethod(
            this, [this, paths] { if (fnDropped) fnDropped(paths); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(pWatched, pEvent);
    }
}

void installFileDrop(CMainFrame& frame)
{
    // Files dragged over the program's other widgets and dialogs are answered as the window
    // answers them, for as long as the window is there.
    new CFileDragCopyRule(&frame);
    // The handler and the closing slot test this guard, which turns null once the frame is
    // destroyed.
    QPointer<CMainFrame> pFrame(&frame);
    auto* pFilter = new CFileDropFilter(&frame, [pFrame](const QStringList& paths) {
        if (pFrame != nullptr && pFrame->document() != nullptr)
            (void)openDroppedFiles(*pFrame->document(), paths);
    });
    QObject::connect(&frame, &CMainFrame::closing, pFilter, [pFilter, pFrame] {
        if (pFrame != nullptr)
            pFrame->setAcceptDrops(false);
        pFilter->deleteLater();
    });
}
