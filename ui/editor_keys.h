#pragma once
// Keys typed into an in-place editor (a tree item's label, a page tab's title) are text for
// that editor: the main window's shortcuts (Shift+letter, Backspace, Ctrl+C, F-keys) do not
// fire while it has the focus, and the keys reach the editor instead.
#include <QEvent>

// Claims a shortcut override for the editor; true when the event was one.
inline bool claimEditorKeys(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ShortcutOverride)
        return false;
    pEvent->accept();
    return true;
}
