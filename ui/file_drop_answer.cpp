#include "ui/file_drop_answer.h"

#include <QDropEvent>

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
