/*
 * Carries progress and text from the work to a QProgressDialog that the sink owns, and carries a
 * Cancel press back as an atomic flag. setProgress and setText hand a lambda to showOnOwnThread,
 * which updates the dialog only on the sink's thread. Each lambda checks the QPointer, so an
 * update whose dialog is gone does nothing.
 */
#include "ui/progress_dialog_sink.h"

#include "core/string_resources.h"

#include <QProgressDialog>
#include <QThread>

namespace {
constexpr unsigned kStrProgressDialogSinkCancel = 28600;
} // namespace

CProgressDialogSink::CProgressDialogSink(const QString& strTitle, QWidget* pParent)
    : pDialog(new QProgressDialog(pParent))
{
    pDialog->setWindowTitle(strTitle);
    pDialog->setWindowModality(Qt::WindowModal);
    pDialog->setRange(0, kProgressSteps);
    pDialog->setValue(0);
    pDialog->setCancelButtonText(loadString(kStrProgressDialogSinkCancel));
    // The owner ends the dialog by destroying the sink; reaching the maximum leaves it as it is.
    pDialog->setAutoReset(false);
    pDialog->setAutoClose(false);
    connect(pDialog, &QProgressDialog::canceled, this, [this] { bCancelled.store(true); });
}

CProgressDialogSink::~CProgressDialogSink()
{
    // The QPointer reads null if the parent widget already deleted the dialog, and deleting null
    // does nothing.
    delete pDialog.data();
}

template <class Show>
void CProgressDialogSink::showOnOwnThread(Show fnShow)
{
    if (QThread::currentThread() == thread())
        fnShow();
    else
        QMetaObject::invokeMethod(this, fnShow, Qt::QueuedConnection);
}

void CProgressDialogSink::setProgress(double dFraction)
{
    const int nSteps = progressSteps(dFraction);
    // nLastSteps starts at -1, so the first non-negative count always passes. A negative count
    // returns before the exchange and leaves nLastSteps as it was.
    if (nSteps < 0 || nLastSteps.exchange(nSteps) == nSteps)
        return;
    showOnOwnThread([this, nSteps] {
        if (pDialog)
            pDialog->setValue(nSteps);
    });
}

void CProgressDialogSink::setText(const QString& strText)
{
    showOnOwnThread([this, strText] {
        if (pDialog)
            pDialog->setLabelText(strText);
    });
}

bool CProgressDialogSink::isCancelled() const
{
    return bCancelled.load();
}
