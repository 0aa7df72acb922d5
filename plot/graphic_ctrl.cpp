/*
 * Holds the state machine and layout of the two log-scale toggles, and the widget side of the plot
 * control. setMode shows, hides and places the toggles for each mode, then asks for a new size and
 * repaints. A paint fills the client area, runs the painter for the current mode and draws the
 * toggles last. Drawing a toggle stores its rectangle, and the hover and click tests use that
 * stored rectangle, so hit-testing follows the last paint. Mouse moves, enter and press events
 * feed those tests and repaint only when a toggle changes.
 */
#include "plot/graphic_ctrl.h"

#include "plot/curve_pen.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 30;
// The toggles take the right 2 * kButtonWidth + 3 px of the top rows (slot 1 starts 83 px left of
// the right edge); the ordinate axis's arrow head reaches to x 42 where the labels fit its margin.
constexpr int kTogglesWidth = 2 * kButtonWidth + 3;
constexpr int kArrowHeadRight = 42;

// The weight is cast straight to QFont::Weight, so it is on Qt's 1-1000 scale, where 500 is medium
// and 700 is bold.
QFont plotFont(int nPixelHeight, int nWeight)
{
    QFont font(QStringLiteral("Times New Roman"));
    // If the named face is missing, Qt falls back to a serif face.
    font.setStyleHint(QFont::Serif, QFont::PreferAntialias);
    font.setPixelSize(nPixelHeight);
    font.setWeight(static_cast<QFont::Weight>(nWeight));
    return font;
}

} // namespace

void CLogToggleButton::init(int nSlotIn, const QString& strCaptionIn)
{
    nSlot = nSlotIn;
    strCaption = strCaptionIn;
}

void CLogToggleButton::setSize(QSize size)
{
    nWidth = size.width();
    nHeight = size.height();
}

// An inactive or hidden button returns early without writing bChanged, so callers must initialise
// it.
bool CLogToggleButton::trackHover(QPoint point, bool& bChanged)
{
    if (nState == kInactive || bHidden)
        return false;
    // rcButton comes from the last draw; before the first paint it is empty and contains no point.
    const bool bInside = rcButton.contains(point);
    const int nOld = nState;
    if (bInside) {
        if (nState == kOff)
            nState = kOffHover;
        else if (nState == kOn)
            nState = kOnHover;
    } else {
        if (nState == kOffHover)
            nState = kOff;
        else if (nState == kOnHover)
            nState = kOn;
    }
    bChanged = nState != nOld;
    return bInside;
}

void CLogToggleButton::click(QPoint point)
{
    if (nState == kInactive || bHidden || !rcButton.contains(point))
        return;
    // The hover variants map to each other, so a clicked button keeps its hover look under the
    // cursor.
    switch (nState) {
    case kOff: nState = kOn; break;
    case kOffHover: nState = kOnHover; break;
    case kOn: nState = kOff; break;
    case kOnHover: nState = kOffHover; break;
    default: break;
    }
}

QRect CLogToggleButton::placeIn(const QRect& rcClient) const
{
    // Slot 0 is the right-most; the buttons stand 2 px apart and 1 px from the right edge.
    const int nRight = rcClient.x() + rcClient.width();
    // With the constructor's 40 px width, slot 0 gives nLeft = right - 41 and spans up to right -
    // 2. Slot 1 gives right - 83 and ends at right - 44, which leaves the 2 px gap.
    const int nLeft = nRight - nWidth * nSlot - 2 * nSlot - 41;
    return QRect(nLeft, 1, nWidth, nHeight);
}

void CLogToggleButton::draw(QPainter& painter, const QRect& rcClient)
{
    if (bHidden)
        return;
    // The rectangle is refreshed on every paint, so hit-tests follow resizes.
    rcButton = placeIn(rcClient);

    COLORREF clrBrush = 0xD2D2D2;
    COLORREF clrText = 0xAAAAAA;
    switch (nState) {
    case kInactive: clrBrush = 0x969696; clrText = 0xAAAAAA; break;
    case kOff: clrBrush = 0xD2D2D2; clrText = 0; break;
    case kOffHover: clrBrush = 0xB9B9B9; clrText = 0; break;
    case kOn: clrBrush = 0x96C896; clrText = 0; break;
    case kOnHover: clrBrush = 0xB9E1B9; clrText = 0; break;
    default: break;
    }
    // save and restore keep the brush and pens set here from leaking into the next button or the
    // caller.
    painter.save();
    // Filled and outlined with the current pen, as a rectangle of the button's size.
    painter.setBrush(qColorOf(clrBrush));
    // With a one-pixel pen, drawRect covers width + 1 pixels; shrinking by one keeps the outline
    // inside rcButton.
    painter.drawRect(rcButton.adjusted(0, 0, -1, -1));
    painter.setPen(qColorOf(clrText));
    painter.drawText(rcButton, Qt::AlignCenter | Qt::TextSingleLine, strCaption);
    if (nState != kInactive) {
        // Raised when off, pressed when on.
        const bool bPressed = nState == kOn || nState == kOnHover;
        const QColor clrLight = qColorOf(0xC8C8C8);
        const QColor clrDark = qColorOf(0x323232);
        const QColor clrTopLeft = bPressed ? clrDark : clrLight;
        const QColor clrBottomRight = bPressed ? clrLight : clrDark;
        const QRect rc = rcButton.adjusted(0, 0, -1, -1);
        painter.setPen(clrTopLeft);
        painter.drawLine(rc.topLeft(), rc.topRight());
        painter.drawLine(rc.topLeft(), rc.bottomLeft());
        painter.setPen(clrBottomRight);
        painter.drawLine(rc.bottomLeft(), rc.bottomRight());
        painter.drawLine(rc.topRight(), rc.bottomRight());
    }
    painter.restore();
}

CGraphicCtrl::CGraphicCtrl(QWidget* pParent)
    : QWidget(pParent),
      fontLabels(plotFont(16, 500)),
      fontTitles(plotFont(17, 700))
{
    // LgX takes slot 1, left of LgY, which holds the right-most slot 0.
    btnLogX.init(1, QStringLiteral("LgX"));
    btnLogY.init(0, QStringLiteral("LgY"));
    btnLogX.setSize(QSize(kButtonWidth, kButtonHeight));
    btnLogY.setSize(QSize(kButtonWidth, kButtonHeight));
    // The whole area is painted each time: no background of its own.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events arrive only while a button is held, and hover would not work.
    setMouseTracking(true);
}

CGraphicCtrl::~CGraphicCtrl() = default;

void CGraphicCtrl::setSource(CGenerationSession* pSession, int nModeIn)
{
    pSource = pSession;
    setMode(nModeIn);
}

void CGraphicCtrl::setMode(int nModeIn)
{
    nMode = nModeIn;
    // Modes up to 5 map to 0, mode 6 to 1, and every other mode to 2; modes 8 and 9 reset it to 0
    // below.
    nQuantity = nModeIn <= kModeAcceleration ? 0 : (nModeIn == kModeVelocity ? 1 : 2);
    // This block also catches modes 8 to 10, whose blocks below re-enable both toggles. For the
    // others, LgX shows only in mode 100 and moves into the right-most slot.
    if (nModeIn >= kModeNothing) {
        btnLogY.enable(false);
        btnLogX.enable(nModeIn == kModeError);
        btnLogX.setSlot(0);
    } else if (nModeIn == kModeEnvelope) {
        btnLogX.enable(false);
        btnLogY.enable(false);
        btnLogX.setSlot(0);
    }
    if (nModeIn == kModeCurveSets || nModeIn == kModeResidual) {
        btnLogX.enable(true);
        btnLogY.enable(true);
        // LgX is switched on each time mode 8 or 9 is set, whatever the user chose before.
        btnLogX.switchOn();
        nQuantity = 0;
        btnLogX.setSlot(1);
    }
    if (nModeIn == kModeFourier) {
        btnLogX.enable(true);
        btnLogY.enable(true);
        btnLogX.setSlot(1);
    }
    // The toggles and the title of the mode decide the least width.
    updateGeometry();
    // repaint draws at once rather than queueing like update.
    repaint();
}

void CGraphicCtrl::setFourierSpectrum(const GraphCurveSet* pSet, int nQuantityOfSet)
{
    // Only the pointer is kept, so the set must outlive its use here.
    pFirstSet = pSet;
    nFourierQuantity = nQuantityOfSet;
    setMode(kModeFourier);
}

void CGraphicCtrl::setSpectra(const GraphCurveSet* pTarget, const GraphCurveSet* pResult)
{
    pFirstSet = pTarget;
    pSecondSet = pResult;
    setMode(kModeCurveSets);
}

void CGraphicCtrl::setResidual(const GraphCurveSet* pSet)
{
    // pSecondSet is left as it was; paintResidual does not read it.
    pFirstSet = pSet;
    setMode(kModeResidual);
}

void CGraphicCtrl::paintAll(QPainter& painter, const QRect& rcClient)
{
    // The control has no background of its own, so the white fill must cover the whole client
    // area.
    painter.fillRect(rcClient, Qt::white);
    painter.setFont(fontLabels);
    if (pSource) {
        switch (nMode) {
        case kModeTargetSpectra: paintTargetSpectra(painter, rcClient); break;
        case kModeEnvelope: paintEnvelope(painter, rcClient); break;
        case kModeTargetOnGrid: paintTargetOnGrid(painter, rcClient); break;
        case kModeGeneratedSpectrum: paintGeneratedSpectrum(painter, rcClient); break;
        case kModeAcceleration: paintAcceleration(painter, rcClient); break;
        case kModeVelocity: paintVelocity(painter, rcClient); break;
        case kModeDisplacement: paintDisplacement(painter, rcClient); break;
        case kModeError: paintError(painter, rcClient); break;
        default: break; // mode 4 and unknown modes draw nothing
        }
    }
    // These modes draw from the curve sets alone, with or without a session; a null set leaves the
    // plot white.
    if ((nMode == kModeCurveSets || nMode == kModeFourier) && pFirstSet)
        paintCurveSets(painter, rcClient);
    else if (nMode == kModeResidual && pFirstSet)
        paintResidual(painter, rcClient);
    // The toggles over the plot, in the font the painters left selected.
    btnLogX.draw(painter, rcClient);
    // The toggles are drawn last so they lie over the plot, and drawing them records the
    // rectangles the mouse handlers test.
    btnLogY.draw(painter, rcClient);
}

QSize CGraphicCtrl::minimumSizeHint() const
{
    // The ordinate title starts 2 px from the left edge at the least and keeps 3 px from a toggle.
    constexpr int kTitleMargins = 2 + 3;
    int nTogglesWidth = 0;
    for (const CLogToggleButton* pButton : {&btnLogX, &btnLogY}) {
        if (!pButton->hidden())
            nTogglesWidth = std::max(nTogglesWidth, -pButton->placeIn(QRect(0, 0, 0, 0)).left());
    }
    const int nTitleWidth = nTogglesWidth > 0 ? QFontMetrics(fontTitles).horizontalAdvance(ordinateTitle()) : 0;
    // Example: with both toggles and a 60 px title, max(126, 5 + 60 + 83) = 148 px. A height of 0
    // sets no vertical minimum.
    return QSize(std::max(kArrowHeadRight + 1 + kTogglesWidth, kTitleMargins + nTitleWidth + nTogglesWidth), 0);
}

QImage CGraphicCtrl::render()
{
    const QRect rcClient(0, 0, width(), height());
    // A zero-sized QImage would be null and could not be painted on, so the image is at least 1 x
    // 1.
    QImage image(rcClient.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    paintAll(painter, rcClient);
    // Ending the painter flushes it before the image is handed out.
    painter.end();
    return image;
}

void CGraphicCtrl::render(QPainter& painter)
{
    paintAll(painter, QRect(0, 0, width(), height()));
}

void CGraphicCtrl::paintEvent(QPaintEvent*)
{
    // Composed off screen, copied in one step: the screen never shows a half-drawn plot.
    const QImage image = render();
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

bool CGraphicCtrl::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::WindowActivate) {
        updateGeometry();
        update();
    }
    return QWidget::event(pEvent);
}

void CGraphicCtrl::trackHover(QPoint point)
{
    bool bChangedX = false;
    bool bChangedY = false;
    btnLogX.trackHover(point, bChangedX);
    btnLogY.trackHover(point, bChangedY);
    // Repainting only on a change avoids rendering the whole plot on every mouse move.
    if (bChangedX || bChangedY)
        repaint();
}

void CGraphicCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    trackHover(pEvent->position().toPoint());
    QWidget::mouseMoveEvent(pEvent);
}

void CGraphicCtrl::enterEvent(QEnterEvent* pEvent)
{
    trackHover(pEvent->position().toPoint());
    QWidget::enterEvent(pEvent);
}

void CGraphicCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        const QPoint point = pEvent->position().toPoint();
        bool bChanged = false;
        // trackHover also updates the hover state and reports whether the point is inside an
        // active, shown button. The toggles do not overlap, so at most one is clicked.
        if (btnLogX.trackHover(point, bChanged)) {
            btnLogX.click(point);
            repaint();
        } else if (btnLogY.trackHover(point, bChanged)) {
            btnLogY.click(point);
            repaint();
        }
    }
    QWidget::mousePressEvent(pEvent);
}
