/*
 * Shows a warning balloon under a field and takes it away again. showMessage sets the texts, sizes
 * and places the frame, starts watching the field's window, and arms a single-shot timer that
 * hides it. eventFilter is installed on the field by the constructor and on its top-level window
 * by watchWindow. It hides a visible balloon when that window is hidden, closed, moved, resized or
 * deactivated, or when the field itself is hidden. A click on the balloon also hides it.
 */
#include "ui/field_balloon.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

CFieldBalloon::CFieldBalloon(QWidget* pField)
    : QFrame(pField, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , pAnchor(pField)
{
    // Together with the no-focus window flag, showing the balloon neither activates it nor takes
    // the focus from the field being edited.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);

    auto* pIcon = new QLabel(this);
    const int nIconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    pIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(nIconSize, nIconSize));
    pTitle = new QLabel(this);
    // Plain text, so a title or message containing angle brackets shows as typed instead of being
    // read as rich text.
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
    // The balloon is sized before it is placed, because placeOnScreen works with the size that
    // fits the new texts.
    adjustSize();
    move(placeOnScreen());
    // The field may belong to another window than at the last balloon, so the watch is renewed on
    // every show.
    watchWindow();
    show();
    raise();
    hideTimer.start(kBalloonShownMs);
}

QPoint CFieldBalloon::placeOnScreen() const
{
    // Under the field, its left edges in line.
    QRect rc(pAnchor->mapToGlobal(QPoint(0, pAnchor->height())), size());
    const QScreen* pScreen = pAnchor->screen();
    if (pScreen == nullptr)
        return rc.topLeft();
    // A field at the edge of the screen: the balloon is moved in so that it can be read, and
    // goes above the field when there is no room under it.
    const QRect rcArea = pScreen->availableGeometry();
    if (rc.right() > rcArea.right())
        rc.moveRight(rcArea.right());
    if (rc.left() < rcArea.left())
        rc.moveLeft(rcArea.left());
    // The bottom goes one pixel above the field's top, which puts the whole balloon over the
    // field: a 40-pixel balloon over a field whose top is at y 1000 spans 960 to 999.
    if (rc.bottom() > rcArea.bottom())
        rc.moveBottom(pAnchor->mapToGlobal(QPoint(0, 0)).y() - 1);
    // The top clamp runs last, so a balloon with room neither under nor over the field ends up at
    // the area's top, covering the field.
    if (rc.top() < rcArea.top())
        rc.moveTop(rcArea.top());
    return rc.topLeft();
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
    // The same window is already watched, so no second filter is installed.
    if (pWatchedWindow == pWindow)
        return;
    if (pWatchedWindow)
        pWatchedWindow->removeEventFilter(this);
    pWatchedWindow = pWindow;
    // A field that is its own window already has the filter from the constructor.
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
    // The event is never consumed, so the watched widgets handle it as usual.
    return QFrame::eventFilter(pWatched, pEvent);
}

void CFieldBalloon::mousePressEvent(QMouseEvent*)
{
    hide();
}
