#include "ui/capt_bar.h"

#include "core/c_locale_chars.h"
#include "ui/caption_button.h"
#include "ui/dbl_clk_list_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>

namespace {
// Gap between the maximise and the close button, pixels.
constexpr int kButtonGap = 3;
// Room left beside the close button in the smallest pane, pixels.
constexpr int kMinimumExtraWidth = 20;

// True when the text begins with a whole number of 1 or more as "%d" reads it: white space,
// an optional sign, then at least one digit. A number too long for an int still counts by its
// sign.
bool startsWithCountOfOneOrMore(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isCSpace(text[i].unicode()))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        bNegative = text[i] == u'-';
        ++i;
    }
    bool bDigits = false;
    bool bNonZero = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        bDigits = true;
        bNonZero = bNonZero || text[i] != u'0';
    }
    return bDigits && bNonZero && !bNegative;
}
} // namespace

CCaptBar::CCaptBar(const QString& strTitle, const CreateContext& context, QMainWindow* pFrameWindow)
    : QDockWidget(strTitle, pFrameWindow)
    , pFrame(pFrameWindow)
    , szVertical(context.szVertical)
    , szHorizontal(context.szHorizontal)
    , szFloating(context.szFloating)
{
    pCaption = new QWidget(this);
    pCaption->setAutoFillBackground(true);
    auto* pLayout = new QHBoxLayout(pCaption);
    pLayout->setContentsMargins(4, 1, 2, 1);
    pLayout->setSpacing(kButtonGap);
    pTitleLabel = new QLabel(strTitle, pCaption);
    QFont captionFont = pTitleLabel->font();
    captionFont.setBold(true);
    pTitleLabel->setFont(captionFont);
    // A long title runs on under the buttons rather than being cut with an ellipsis.
    pTitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pMaximizeButton = new CCaptionButton(2, QStringLiteral("1"), pCaption);
    pCloseButton = new CCaptionButton(1, QStringLiteral("r"), pCaption);
    pLayout->addWidget(pTitleLabel, 1);
    pLayout->addWidget(pMaximizeButton);
    pLayout->addWidget(pCloseButton);
    setTitleBarWidget(pCaption);

    connect(pCloseButton, &CCaptionButton::activated, this, [this] { hidePane(); });
    connect(pMaximizeButton, &CCaptionButton::activated, this, [this] { toggleMaximized(); });
    pCloseButton->installEventFilter(this);
    pMaximizeButton->installEventFilter(this);
    focusConnection = connect(qApp, &QApplication::focusChanged, this, &CCaptBar::onFocusChanged);
    connect(this, &QDockWidget::topLevelChanged, this, &CCaptBar::onFloatingChanged);

    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                | QDockWidget::DockWidgetFloatable);
    setMinimumSize(minimumSize());
    setCaptionActive(false);

    // Hidden beside the pane's content: the frame shows the console or the tree instead.
    pList = new CDblClkListBox(this);
    pList->setObjectName(QStringLiteral("PaneList"));
    pList->setGeometry(0, 0, 100, 100);
    pList->hide();
    pList->setHorizontalExtent(CDblClkListBox::kHorizontalExtent);
    connect(pList, &CDblClkListBox::leftDoubleClicked, this, &CCaptBar::onListDoubleClick);
}

void CCaptBar::onListDoubleClick()
{
    const QList<QListWidgetItem*> selected = pList->selectedItems();
    if (selected.isEmpty())
        return;
    const QString strText = selected.first()->text();
    const qsizetype nOpen = strText.indexOf(u'(');
    if (nOpen < 0)
        return;
    const qsizetype nClose = strText.indexOf(u')', nOpen + 1);
    const QStringView number =
        nClose < 0 ? QStringView() : QStringView(strText).mid(nOpen + 1, nClose - nOpen - 1);
    if (!startsWithCountOfOneOrMore(number))
        return;
    emit itemNamePicked(strText.left(nOpen));
}

QRect CCaptBar::clampToWorkArea(const QRect& rcFrame, const QRect& rcWorkArea, int nSizingFrame)
{
    QRect rc = rcFrame;
    const int nBottom = rcWorkArea.top() + rcWorkArea.height();
    if (nBottom - rc.top() < nSizingFrame)
        rc.moveTop(nBottom - rc.height());
    else if (rc.top() < rcWorkArea.top())
        rc.moveTop(rcWorkArea.top());
    return rc;
}

void CCaptBar::onFloatingChanged(bool bFloating)
{
    if (bFloating)
        keepOnWorkArea();
}

void CCaptBar::keepOnWorkArea()
{
    const QScreen* pScreen = screen();
    if (pScreen == nullptr)
        return;
    // The sizing frame of a floating pane: Qt's own edge for resizing floating docks.
    constexpr int kSizingFrame = 4;
    const QRect rcClamped = clampToWorkArea(frameGeometry(), pScreen->availableGeometry(), kSizingFrame);
    if (rcClamped.topLeft() != frameGeometry().topLeft())
        move(rcClamped.topLeft());
}

CCaptBar::~CCaptBar()
{
    disconnect(focusConnection);
}

void CCaptBar::setContent(QWidget* pChild)
{
    setWidget(pChild);
}

void CCaptBar::setTitle(const QString& strTitle)
{
    setWindowTitle(strTitle);
    pTitleLabel->setText(strTitle);
}

QString CCaptBar::title() const
{
    return pTitleLabel->text();
}

QSize CCaptBar::minimumSize() const
{
    return QSize(pCloseButton->width() + kMinimumExtraWidth + 8, pCaption->sizeHint().height() + 8);
}

Qt::DockWidgetArea CCaptBar::dockArea() const
{
    if (isFloating() || pFrame == nullptr)
        return Qt::NoDockWidgetArea;
    return pFrame->dockWidgetArea(const_cast<CCaptBar*>(this));
}

void CCaptBar::setDockedSize(int nWidth, int nHeight)
{
    switch (dockArea()) {
    case Qt::BottomDockWidgetArea:
        szHorizontal.setHeight(nHeight);
        resizeDocked(nHeight);
        break;
    case Qt::LeftDockWidgetArea:
        szVertical.setWidth(nWidth);
        resizeDocked(nWidth);
        break;
    default:
        break;
    }
}

void CCaptBar::resizeDocked(int nThickness)
{
    const Qt::DockWidgetArea area = dockArea();
    const bool bHorizontalRow = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    bResizingProgrammatically = true;
    pFrame->resizeDocks({this}, {nThickness}, bHorizontalRow ? Qt::Vertical : Qt::Horizontal);
    bResizingProgrammatically = false;
}

void CCaptBar::setMaximizedState(bool bMaximizedNow)
{
    bMaximized = bMaximizedNow;
    pMaximizeButton->setGlyph(bMaximized ? QStringLiteral("2") : QStringLiteral("1"));
}

void CCaptBar::toggleMaximized()
{
    const Qt::DockWidgetArea area = dockArea();
    if (area != Qt::BottomDockWidgetArea && area != Qt::LeftDockWidgetArea)
        return;
    const bool bBottom = area == Qt::BottomDockWidgetArea;
    const int nCurrent = bBottom ? height() : width();
    int nTarget = 0;
    if (!bMaximized) {
        // All the room of the central area; the frame's layout keeps the central area's own
        // minimum.
        const QWidget* pCentral = pFrame->centralWidget();
        const int nCentral = pCentral != nullptr ? (bBottom ? pCentral->height() : pCentral->width()) : 0;
        nTarget = nCurrent + nCentral;
    } else if (bBottom) {
        nTarget = std::max(nCurrent / 7, minimumSize().height());
    } else {
        nTarget = nCurrent / 4;
    }
    if (bBottom)
        szHorizontal.setHeight(nTarget);
    else
        szVertical.setWidth(nTarget);
    resizeDocked(nTarget);
    setMaximizedState(!bMaximized);
    update();
}

void CCaptBar::showMaximizedPane()
{
    if (!bMaximized)
        toggleMaximized();
}

bool CCaptBar::event(QEvent* pEvent)
{
    // A double-click on the caption of a docked pane only gives it the focus: the pane stays
    // docked (the dock widget would float it). A floating pane's frame keeps its own handling.
    if (pEvent->type() == QEvent::MouseButtonDblClick && !isFloating()) {
        if (QWidget* pChild = widget())
            pChild->setFocus(Qt::MouseFocusReason);
        pEvent->accept();
        return true;
    }
    // The end of a caption drag: a pane left floating is held on the work area.
    if (pEvent->type() == QEvent::MouseButtonRelease) {
        const bool bHandled = QDockWidget::event(pEvent);
        if (isFloating())
            keepOnWorkArea();
        return bHandled;
    }
    return QDockWidget::event(pEvent);
}

bool CCaptBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::MouseButtonRelease && (pWatched == pCloseButton || pWatched == pMaximizeButton)) {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton) {
            const auto* pButton = static_cast<QWidget*>(pWatched);
            captionButtonReleased(pButton->mapTo(pCaption, pMouse->position().toPoint()));
            return true;
        }
    }
    return QDockWidget::eventFilter(pWatched, pEvent);
}

void CCaptBar::captionButtonReleased(const QPoint& ptCaption)
{
    // The button the press began on holds the mouse, so the release reaches it wherever it is;
    // each button is told of the release, and what is under the pointer decides.
    (void)pCloseButton->onButtonUp(pCloseButton->mapFrom(pCaption, ptCaption));
    if (pCloseButton->geometry().contains(ptCaption)) {
        pCloseButton->resetState();
        hidePane();
    }
    (void)pMaximizeButton->onButtonUp(pMaximizeButton->mapFrom(pCaption, ptCaption));
    if (pMaximizeButton->geometry().contains(ptCaption))
        toggleMaximized();
}

void CCaptBar::hidePane()
{
    pCloseButton->resetState();
    hide();
}

void CCaptBar::resizeEvent(QResizeEvent* pEvent)
{
    QDockWidget::resizeEvent(pEvent);
    if (!isVisible())
        return;
    const QSize size = pEvent->size();
    switch (dockArea()) {
    case Qt::TopDockWidgetArea:
    case Qt::BottomDockWidgetArea:
        szHorizontal = size;
        break;
    case Qt::LeftDockWidgetArea:
    case Qt::RightDockWidgetArea:
        szVertical = size;
        break;
    default:
        szFloating = size;
        break;
    }
    // Sizing the pane by hand ends the maximised state.
    if (bMaximized && !bResizingProgrammatically && QApplication::mouseButtons() != Qt::NoButton)
        setMaximizedState(false);
}

void CCaptBar::onFocusChanged(QWidget*, QWidget* pNow)
{
    setCaptionActive(pNow != nullptr && (pNow == this || isAncestorOf(pNow)));
}

void CCaptBar::setCaptionActive(bool bActive)
{
    bCaptionActive = bActive;
    QPalette palette = pCaption->palette();
    const QPalette& appPalette = QApplication::palette();
    palette.setColor(QPalette::Window, appPalette.color(bActive ? QPalette::Highlight : QPalette::Button));
    palette.setColor(QPalette::WindowText,
                     appPalette.color(bActive ? QPalette::HighlightedText : QPalette::ButtonText));
    pCaption->setPalette(palette);
    pTitleLabel->setPalette(palette);
}
