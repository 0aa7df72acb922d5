/*
 * Drives a caption button's hot and pressed state from its own mouse events and paints it. Press,
 * move, leave and release each go through an on handler, and every handler changes the state only
 * through changeState. changeState repaints only when the hot or pressed bit changes, clearing the
 * drawn bit, which paintEvent then sets again. A release emits activated only when onButtonUp
 * reports a completed click.
 */
#include "ui/caption_button.h"

#include <QMouseEvent>
#include <QPainter>

CCaptionButton::CCaptionButton(int nIdOfButton, const QString& strGlyphText, QWidget* pParent)
    : QToolButton(pParent)
    , nId(nIdOfButton)
    , strGlyph(strGlyphText)
{
    // Mouse tracking delivers moves with no button held, so the hot frame follows the pointer;
    // with no focus policy, a click leaves the keyboard focus where it was.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    // The size of a small caption button.
    setFixedSize(16, 14);
}

void CCaptionButton::resetState()
{
    changeState(0);
}

void CCaptionButton::setGlyph(const QString& strGlyphText)
{
    strGlyph = strGlyphText;
    update();
}

void CCaptionButton::changeState(unsigned dwNew)
{
    const unsigned kBits = kHot | kPressed;
    // Only a change of the hot or pressed bit repaints, and that drops kDrawn; an unchanged state
    // keeps kDrawn and asks for no repaint.
    if ((dwNew & kBits) != (dwState & kBits)) {
        dwState = dwNew & kBits;
        update();
    } else {
        dwState = (dwState & kDrawn) | (dwNew & kBits);
    }
}

int CCaptionButton::onMouseMove(const QPoint& pt)
{
    if (hit(pt)) {
        if ((dwState & kPressed) == 0)
            changeState(dwState | kHot);
        return nId;
    }
    // Off the button both bits go: press, drag out, drag back, release, and onButtonUp finds
    // kPressed clear and returns 0.
    changeState(dwState & ~(kHot | kPressed));
    return 0;
}

int CCaptionButton::onButtonDown(const QPoint& pt)
{
    if (!hit(pt))
        return 0;
    changeState((dwState & ~kHot) | kPressed);
    return nId;
}

int CCaptionButton::onButtonUp(const QPoint& pt)
{
    int nResult = 0;
    unsigned dwNew = dwState;
    if (hit(pt)) {
        nResult = (dwState & kPressed) != 0 ? nId : 0;
        dwNew |= kHot;
    }
    changeState(dwNew & ~kPressed);
    return nResult;
}

void CCaptionButton::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        onButtonDown(pEvent->position().toPoint());
    pEvent->accept();
}

void CCaptionButton::mouseMoveEvent(QMouseEvent* pEvent)
{
    onMouseMove(pEvent->position().toPoint());
    pEvent->accept();
}

void CCaptionButton::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return;
    pEvent->accept();
    if (onButtonUp(pEvent->position().toPoint()) == nId)
        emit activated(nId);
}

void CCaptionButton::leaveEvent(QEvent* pEvent)
{
    // The point (-1, -1) lies outside the button, so leaving clears hot and pressed as a move off
    // it would.
    onMouseMove(QPoint(-1, -1));
    QToolButton::leaveEvent(pEvent);
}

void CCaptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rc = rect().adjusted(0, 0, -1, -1);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Button));

    // A raised frame; a second one while hot, sunken (colours swapped) while pressed.
    const auto frame = [&painter](const QRect& r, const QColor& clrTopLeft, const QColor& clrBottomRight) {
        painter.setPen(clrTopLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(clrBottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    const QColor clrLight = pal.color(QPalette::Light);
    const QColor clrShadow = pal.color(QPalette::Dark);
    frame(rc, clrLight, clrShadow);
    if (dwState & kPressed)
        frame(rc.adjusted(1, 1, -1, -1), clrShadow, clrLight);
    else if (dwState & kHot)
        frame(rc.adjusted(1, 1, -1, -1), clrLight, clrShadow);

    // The glyphs: "r" a cross, "1" a window, "2" two overlapping windows.
    // The glyph stays in place whatever the state: only the frames show hot and pressed.
    painter.setPen(QPen(Qt::black, 1));
    // For the 16 by 14 button, rc spans 0..14 by 0..12 with centre (7, 6), so the glyph covers x
    // 4..10 and y 3..9.
    const QRect rcGlyph = QRect(rc.center() - QPoint(3, 3), QSize(7, 7));
    if (strGlyph == QLatin1String("r")) {
        painter.drawLine(rcGlyph.topLeft(), rcGlyph.bottomRight());
        painter.drawLine(rcGlyph.topRight(), rcGlyph.bottomLeft());
    } else if (strGlyph == QLatin1String("1")) {
        painter.drawRect(rcGlyph.adjusted(0, 0, -1, -1));
        painter.drawLine(rcGlyph.left(), rcGlyph.top() + 1, rcGlyph.right() - 1, rcGlyph.top() + 1);
    } else if (strGlyph == QLatin1String("2")) {
        painter.drawRect(rcGlyph.adjusted(2, 0, 0, -3));
        // The front window's area is filled first, which hides the back window's lines where the
        // two overlap.
        painter.fillRect(rcGlyph.adjusted(0, 3, -3, 0), pal.color(QPalette::Button));
        painter.drawRect(rcGlyph.adjusted(0, 3, -3, -1));
    }
    dwState |= kDrawn;
}
