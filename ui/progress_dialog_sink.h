#pragma once
// A ProgressSink shown in a window-modal QProgressDialog with a Cancel button.
//
// Create and destroy it on the user-interface thread. The work may call it from any thread:
// from a worker the values are copied into queued calls to this object, so the worker never
// waits for the user-interface thread, and they show once that thread runs its event loop;
// called on the user-interface thread they show at once. A
// progress call that gives the same thousandth as the one before is not passed on. Cancel
// sets the flag the work polls; the dialog then hides.
//
// The sink must outlive the work (join the worker first); destroying it closes the dialog and
// drops the calls still queued.
#include "core/progress_sink.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>

#include <atomic>

class CProgressDialogSink : public QObject, public ProgressSink
{
    Q_OBJECT
public:
    // strTitle: the window title. The dialog shows itself once the work has run for the
    // dialog's minimum duration (QProgressDialog's rule); dialog() can change that.
    CProgressDialogSink(const QString& strTitle, QWidget* pParent);
    ~CProgressDialogSink() override;

    void setProgress(double dFraction) override;
    void setText(const QString& strText) override;
    [[nodiscard]] bool isCancelled() const override;

    // The dialog itself, for its placement and timing; its range is 0 to kProgressSteps. Use
    // on the user-interface thread only.
    QProgressDialog* dialog() const { return pDialog.data(); }

private:
    // Runs fnShow on this object's thread: at once when called there, else queued.
    template <class Show>
    void showOnOwnThread(Show fnShow);

    QPointer<QProgressDialog> pDialog;
    std::atomic<bool> bCancelled{false};
    std::atomic<int> nLastSteps{-1};
};
