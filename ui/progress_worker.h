#pragma once
// Long work of a dialog run off the user-interface thread behind a progress dialog with Cancel.
#include <QString>

#include <functional>

class ProgressSink;
class QWidget;

// Runs fnWork on a thread of its own with a CProgressDialogSink titled strTitle, window-modal
// over pParent, and the wait cursor; the user-interface thread keeps handling its events until
// the work has ended. Returns false when the user pressed Cancel. fnWork gets nothing of the
// window: it works on what it was given and reports through the sink. An exception that leaves
// fnWork is thrown again here, on the calling thread, once the work thread has been joined.
bool runWithProgressDialog(const QString& strTitle, QWidget* pParent,
                           const std::function<void(ProgressSink& sink)>& fnWork);
