#include "ui/window_title.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {
// Window icon, close, maximise and minimise buttons and the bar's padding, pixels.
constexpr int kTitleBarExtras = 140;

// Widens each dialog to its title as it is shown; a title set while the dialog shows waits for
// its next showing.
class CDialogTitleFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Show) {
            auto* pDialog = qobject_cast<QDialog*>(pWatched);
            if (pDialog != nullptr && pDialog->isWindow() && !pDialog->windowTitle().isEmpty())
                fitWindowToTitle(*pDialog);
        }
        return QObject::eventFilter(pWatched, pEvent);
    }
};
} // namespace

int titleFitWidth(const QWidget& window)
{
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarExtras;
}

void fitWindowToTitle(QWidget& window)
{
    window.setMinimumWidth(std::max(window.minimumWidth(), titleFitWidth(window)));
}

QObject* fitDialogsToTheirTitles(QObject* pOwner)
{
    auto* pWatcher = new CDialogTitleFit(pOwner);
    if (QCoreApplication* pApplication = QCoreApplication::instance())
        pApplication->installEventFilter(pWatcher);
    return pWatcher;
}
