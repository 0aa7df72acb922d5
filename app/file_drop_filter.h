#pragma once
// Files dropped from the desktop onto a window: accepted while they are local files, as a copy
// (ui/file_drop_answer.h), handed on as paths after the drop has finished (the source program
// is not kept waiting while a question is asked).
#include <QObject>
#include <QStringList>

#include <functional>

class CMainFrame;
class QMimeData;
class QWidget;

class CFileDropFilter : public QObject
{
    Q_OBJECT
public:
    using DropHandler = std::function<void(const QStringList& paths)>;

    // Makes pTarget accept drops and watches it; the filter is a child of pTarget.
    CFileDropFilter(QWidget* pTarget, DropHandler handler);

    // Local paths of the dropped URLs; empty when any of them is not a local file.
    static QStringList localPaths(const QMimeData* pData);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QWidget* pWindow;
    DropHandler fnDropped;
};

// Lets the main window accept dropped files: one project file is opened on the frame's
// document (commands/dropped_files.h). Dropping stops when the frame closes. Files dragged
// from another program are answered as a copy over every widget of the program while the frame
// lives (CFileDragCopyRule).
void installFileDrop(CMainFrame& frame);
