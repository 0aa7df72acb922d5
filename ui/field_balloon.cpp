#include "ui/field_balloon.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

CFieldBalloon::CFieldBalloon(QWidget* pField)
    : QFrame(pField, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , pAnchor(pField)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);

    auto* pIcon = new QLabel(this);
    const int nIconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    pIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(nIconSize, nIconSize));
    pTitle = new QLabel(this);
    pTitle->setTextFormat(Qt::PlainText);
    QFont boldFont = pTitle->font();
    boldFont.setBold(true);
    pTitle->setFont(boldFont);
    pMessage = new QLabel(this);
    pMessage->setTextFormat(Qt::PlainText);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(6, 4, 6, 4);
    pLayout->addWidget(pIcon, 0, 0, Qt::AlignTop);
    pLayout->addWidget(pTitle, 0, 1);
    pLayout->addWidget(pMessage, 1, 1);

    hideTimer.setSingleShot(true);
    connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
    pField->installEventFilter(this);
}

void CFieldBalloon::showMessage(const QString& strTitle, const QString& strMessage)
{
    pTitle->setText(strTitle);
    pMessage->setText(strMessage);
    adjustSize();
    move(pAnchor->mapToGlobal(QPoint(0, pAnchor->height())));
    watchWindow();
    show();
    raise();
    hideTimer.start(kBalloonShownMs);
}

QString CFieldBalloon::titleText() const
{
    return pTitle->text();
}

QString CFieldBalloon::messageText() const
{
    return pMessage->text();
}

void CFieldBalloon::watchWindow()
{
    QWidget* pWindow = pAnchor->window();
    if (pWatchedWindow == pWindow)
        return;
    if (pWatchedWindow)
        pWatchedWindow->removeEventFilter(this);
    pWatchedWindow = pWindow;
    if (pWindow != pAnchor)
        pWindow->installEventFilter(this);
}

bool CFieldBalloon::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (isVisible()) {
        switch (pEvent->type()) {
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowDeactivate:
            // The balloon points at a place of the field's window that is no longer where it was.
            if (pWatched == pWatchedWindow || (pWatched == pAnchor && pEvent->type() == QEvent::Hide))
                hide();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(pWatched, pEvent);
}

void CFieldBalloon::mousePressEvent(QMouseEvent*)
{
    hide();
}
