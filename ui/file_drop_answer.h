#pragma once
// The answer to a drag that carries files (a URL list) from another program. The program only
// reads a dropped file, and a source told "move" may remove its file once the drop is done:
// files are taken as a copy, whatever the source proposes and whatever keys are held, and
// refused by a source that offers no copy.
class QDropEvent;

// Accepts the drag-enter, drag-move or drop event with the copy action, or refuses it when the
// source does not offer a copy. True when accepted.
bool acceptFilesAsCopy(QDropEvent& event);
