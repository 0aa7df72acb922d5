/*
 * Draws a breadcrumb bar in block style on top of KtCrumbBar by overriding how items and the
 * overflow item are measured and drawn; with bBlockMode false, each override hands straight back
 * to the base class. Widths are measured in the bold font, so one width fits a name whether it is
 * drawn bold when hot or in the normal font otherwise. Drawing uses the base's text colours,
 * normal font, hot test and item list, while the block fills and the bold font are kept here.
 */
#include "ui/block_crumb_bar.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace {

// Outline colour drawn around a hot block and around its triangle area.
const QColor kHotFrame(204, 232, 255);

} // namespace

CBlockCrumbBar::CBlockCrumbBar(QWidget* pParent) : KtCrumbBar(pParent)
{
    // A block that is not hot is filled with the palette's button colour.
    clrItem = palette().color(QPalette::Button);
    // Rebuilt in initialize after the base class's initialize has run.
    fontBold = fontNormal;
    fontBold.setBold(true);
}

bool CBlockCrumbBar::initialize(quint32 uFlags)
{
    KtCrumbBar::initialize(uFlags);
    fontBold = fontNormal;
    // Clears any underline the bold font would otherwise take over from fontNormal.
    fontBold.setUnderline(false);
    fontBold.setWeight(QFont::Bold);
    return true;
}

int CBlockCrumbBar::measureItem(const CCrumbItem& crumb) const
{
    if (!bBlockMode)
        return KtCrumbBar::measureItem(crumb);
    // Room for the name in bold, the triangle and a margin; the display text stays as it is.
    return QFontMetrics(fontBold).horizontalAdvance(crumb.strDisplay + QStringLiteral("    -")) + 10;
}

int CBlockCrumbBar::measureOverflowItem() const
{
    if (!bBlockMode)
        return KtCrumbBar::measureOverflowItem();
    return QFontMetrics(fontBold).horizontalAdvance(QStringLiteral("<")) + 10;
}

void CBlockCrumbBar::drawItem(int nIndex, QPainter& painter, const QRect& rcItem)
{
    if (!bBlockMode) {
        KtCrumbBar::drawItem(nIndex, painter, rcItem);
        return;
    }
    const bool bHot = isHot(nIndex);
    // The fill leaves the slot's bottom pixel row blank.
    QRect rc = rcItem.adjusted(0, 0, 0, -1);
    painter.fillRect(rc, bHot ? clrHotItem : clrItem);
    painter.setPen(bHot ? clrHotText : clrText);
    painter.setFont(bHot ? fontBold : fontNormal);
    // The three trailing spaces push the centred name left, away from the triangle at the right
    // end.
    painter.drawText(rc, Qt::AlignCenter | Qt::TextSingleLine, item(nIndex).strDisplay + QStringLiteral("   "));
    // QRect's right and bottom are inclusive, so these are one past the last pixel. For a block
    // from y 0 to 19: nTop 0, nBottom 20, nMiddle 10, and the triangle spans y 5 to 15.
    const int nRight = rc.right() + 1;
    const int nTop = rc.top();
    const int nBottom = rc.bottom() + 1;
    const int nMiddle = (nTop + nBottom) / 2;
    const QPolygon triangle = bHot ? QPolygon({QPoint(nRight - 12, nTop + 5), QPoint(nRight - 5, nMiddle),
                                               QPoint(nRight - 12, nBottom - 5)})
                                   : QPolygon({QPoint(nRight - 10, nTop + 5), QPoint(nRight - 6, nMiddle),
                                               QPoint(nRight - 10, nBottom - 5)});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle);
    // With no brush, the frame rectangles below are drawn as outlines only.
    painter.setBrush(Qt::NoBrush);
    if (bHot) {
        painter.setPen(kHotFrame);
        painter.drawRect(rc.adjusted(0, 0, -1, -1));
        // The second frame marks the last kTriangleWidth pixels, the subfolder button area.
        painter.drawRect(QRect(QPoint(nRight - kTriangleWidth, rc.top()), rc.bottomRight()).adjusted(0, 0, -1, -1));
    }
    // Leaves the painter on the normal font for the next item.
    painter.setFont(fontNormal);
}

void CBlockCrumbBar::drawOverflowItem(int nTarget, QPainter& painter, const QRect& rcItem)
{
    if (!bBlockMode) {
        KtCrumbBar::drawOverflowItem(nTarget, painter, rcItem);
        return;
    }
    const bool bHot = isHot(nTarget);
    const QRect rc = rcItem.adjusted(0, 0, 0, -1);
    painter.fillRect(rc, bHot ? clrHotOverflow : clrOverflow);
    // The top and left edges use a slightly darker red than the bottom and right edges.
    painter.setPen(QColor(240, 0, 0));
    painter.drawLine(rc.topLeft(), rc.topRight());
    painter.drawLine(rc.topLeft(), rc.bottomLeft());
    painter.setPen(QColor(255, 0, 0));
    painter.drawLine(rc.bottomLeft(), rc.bottomRight());
    painter.drawLine(rc.topRight(), rc.bottomRight());
    painter.setPen(bHot ? clrHotText : clrText);
    painter.setFont(bHot ? fontBold : fontNormal);
    painter.drawText(rc, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("<"));
    painter.setFont(fontNormal);
}
