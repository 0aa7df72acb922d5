#pragma once
// The answer to a drag that carries files (a URL list) from another program. The program only
// reads a dropped file, and a source told "move" may remove its file once the drop is done:
// files are taken as a copy, whatever the source proposes and whatever keys are held, and
// refused by a source that offers no copy.
#include <QObject>

class QDropEvent;
class QEvent;

// Accepts the drag-enter, drag-move or drop event with the copy action, or refuses it when the
// source does not offer a copy. True when accepted.
bool acceptFilesAsCopy(QDropEvent& event);

// The same answer over every widget of the program, its dialogs included: a text field takes a
// dragged file's path as text and answers what the source proposes, a move with Shift held or
// from a source that proposes one. While the rule lives, every window of the program answers a
// drag of files from another program with a copy where its widget accepts the drag, and refuses
// one that offers no copy before a widget sees it. The program's own drags are left alone.
class CFileDragCopyRule : public QObject
{
public:
    // Watches the events of the whole application until it is deleted.
    explicit CFileDragCopyRule(QObject* pParent);
    ~CFileDragCopyRule() override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // The drag event the rule is handing on to its window.
    const QEvent* pHandedOn = nullptr;
};
