#include "ui/progress_worker.h"

#include "ui/progress_dialog_sink.h"

#include <QApplication>
#include <QEventLoop>

#include <exception>
#include <thread>

namespace {

// A correction that ends sooner shows no dialog at all.
constexpr int kShowAfterMs = 500;

} // namespace

bool runWithProgressDialog(const QString& strTitle, QWidget* pParent,
                           const std::function<void(ProgressSink& sink)>& fnWork)
{
    CProgressDialogSink sink(strTitle, pParent);
    sink.dialog()->setMinimumDuration(kShowAfterMs);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    std::exception_ptr pError;
    std::thread worker([&] {
        try {
            fnWork(sink);
        } catch (...) {
            pError = std::current_exception();
        }
        // Queued, so it also ends the loop when the work ends before the loop has started.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    QApplication::restoreOverrideCursor();
    if (pError)
        std::rethrow_exception(pError);
    return !sink.isCancelled();
}
