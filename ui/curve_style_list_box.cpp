/*
 * Keeps one curve style per row in parallel arrays indexed by row. In owner-draw mode a delegate
 * paints each row itself: a line sample with its marker, the name, the quantity letter and the
 * damping label. setItemCount sizes every array, setItem fills one row and widens the list when a
 * name needs more room, and fillCurves does both from record and curve references. Outside
 * owner-draw mode, painting and row sizes are left to the standard delegate.
 */
#include "ui/curve_style_list_box.h"

#include "core/record.h"
#include "plot/curve_pen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// The system's window border, counted three times beside a name.
constexpr int kBorderWidth = 1;

// The quantity letter: RGB(0, 200, 0).
const QColor kQuantityColor(0, 200, 0);

} // namespace

class CCurveStyleListBox::RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(CCurveStyleListBox* pList) : QStyledItemDelegate(pList), pList(pList) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!pList->isOwnerDraw()) {
            QStyledItemDelegate::paint(pPainter, option, index);
            return;
        }
        // A disabled owner-drawn list leaves its rows unpainted.
        if (!pList->isEnabled())
            return;
        QRect rcRow = option.rect;
        // A row narrower than the viewport is stretched to its right edge, and the letter and
        // damping label are placed from that end: a row at x 0, 200 wide, in a 300-pixel viewport
        // is painted 300 wide.
        rcRow.setWidth(std::max(option.rect.width(), pList->viewport()->width() - option.rect.left()));
        pList->paintRow(*pPainter, rcRow, index.row(), (option.state & QStyle::State_Selected) != 0);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!pList->isOwnerDraw())
            return QStyledItemDelegate::sizeHint(option, index);
        // Every row gets the same size, horizontalExtent() but at least 1 wide and kRowHeight
        // high, which matches setUniformItemSizes.
        return {std::max(pList->horizontalExtent(), 1), kRowHeight};
    }

private:
    CCurveStyleListBox* pList;
};

CCurveStyleListBox::CCurveStyleListBox(QWidget* pParent) : QListWidget(pParent)
{
    setItemDelegate(new RowDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void CCurveStyleListBox::setItemCount(int nCount)
{
    // A negative count empties every array; each array gets the same length, with zeroed entries
    // and empty names.
    const auto n = static_cast<std::size_t>(std::max(nCount, 0));
    pMarkerStyles.assign(n, 0);
    pMarkerBorderColors.assign(n, 0);
    pMarkerFillColors.assign(n, 0);
    pLineColors.assign(n, 0);
    pNames.assign(n, QString());
    pDampings.assign(n, 0.0f);
    pMarkerSizes.assign(n, 0);
    pQuantities.assign(n, 0);
}

void CCurveStyleListBox::setItem(int nIndex, int nMarkerStyle, COLORREF clrMarkerBorder, COLORREF clrMarkerFill,
                                 COLORREF clrLine, const QString& strName, float fDamping, int nMarkerSize,
                                 int nQuantity)
{
    // An index outside the arrays is ignored.
    if (nIndex < 0 || nIndex >= itemCount())
        return;
    const auto k = static_cast<std::size_t>(nIndex);
    pMarkerStyles[k] = nMarkerStyle;
    pMarkerBorderColors[k] = clrMarkerBorder;
    pMarkerFillColors[k] = clrMarkerFill;
    pLineColors[k] = clrLine;
    pNames[k] = strName;
    pDampings[k] = fDamping;
    pMarkerSizes[k] = nMarkerSize;
    pQuantities[k] = nQuantity;

    // nMaxTextWidth only grows here and setItemCount does not reset it, so shorter or removed
    // names never narrow the list.
    const int nWidth = QFontMetrics(font()).horizontalAdvance(strName) + 3 * kBorderWidth;
    if (nWidth > nMaxTextWidth) {
        nMaxTextWidth = nWidth;
        scheduleDelayedItemsLayout();
        // A dialog may have given the list a smaller fixed minimum; the rows' width wins, so
        // that the dialog grows rather than cut the damping column away.
        setMinimumWidth(std::max(minimumWidth(), minimumSizeHint().width()));
        updateGeometry();
    }
    viewport()->update();
}

void CCurveStyleListBox::fillCurves(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves)
{
    clear();
    setItemCount(static_cast<int>(vecCurves.size()));
    for (std::size_t i = 0; i < vecCurves.size(); ++i) {
        const CurveRef& ref = vecCurves[i];
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        // A reference is used only when its record is found and the curve index is below that
        // record's curve count; otherwise the row keeps an empty name and the zeroed style from
        // setItemCount.
        const bool bFound = pRecord != nullptr && ref.nCurve >= 0 && ref.nCurve < pRecord->nCurveCount;
        addItem(bFound ? pRecord->curveName(ref.nCurve) : QString());
        if (!bFound)
            continue;
        const auto k = static_cast<std::size_t>(ref.nCurve);
        setItem(static_cast<int>(i), pRecord->pMarkerStyle[k], pRecord->pMarkerBorder[k], pRecord->pMarkerBackground[k],
                pRecord->pLineColor[k], pRecord->curveName(ref.nCurve), pRecord->pDamping[k], pRecord->pMarkerSize[k],
                pRecord->pQuantity[k]);
    }
}

void CCurveStyleListBox::setOwnerDraw(bool bOwnerDraw)
{
    bOwnerDrawn = bOwnerDraw;
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void CCurveStyleListBox::paintRow(QPainter& painter, const QRect& rcRow, int nIndex, bool bSelected) const
{
    const QPalette& pal = palette();
    const QColor clrBack = bSelected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
    const QColor clrText = bSelected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    // The save and restore keep this row's pen and font from reaching later painting; the early
    // return for a missing row restores too.
    painter.save();
    painter.fillRect(rcRow, clrBack);
    if (nIndex < 0 || nIndex >= itemCount()) {
        painter.restore();
        return;
    }
    const auto k = static_cast<std::size_t>(nIndex);
    // The line runs from x 5 to 45 with the marker centred at 25, both at fixed x rather than
    // offsets from the row's left.
    const int cy = rcRow.top() + rcRow.height() / 2;

    painter.setPen(QPen(qColorOf(pLineColors[k]), 1, Qt::SolidLine));
    painter.drawLine(5, cy, 45, cy);
    drawCurveMarker(painter, pMarkerStyles[k], 25, cy, pMarkerSizes[k], pMarkerBorderColors[k], pMarkerFillColors[k]);

    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Texts are placed by their top, as the rows have always been drawn: y = top + 2.
    const int nBaseline = rcRow.top() + 2 + metrics.ascent();
    painter.setPen(clrText);
    painter.drawText(70, nBaseline, pNames[k]);
    painter.setPen(kQuantityColor);
    const QString strLetter = quantityLetter(pQuantities[k]);
    // The letter is drawn twice, one pixel apart, so it stands out thicker.
    const int nLetterX = rcRow.right() - quantityOffset();
    painter.drawText(nLetterX, nBaseline, strLetter);
    painter.drawText(nLetterX + 1, nBaseline, strLetter);
    painter.setPen(clrText);
    painter.drawText(rcRow.right() - dampingOffset(), nBaseline, dampingLabel(pDampings[k]));
    painter.restore();
}

int CCurveStyleListBox::dampingOffset() const
{
    // The classic offset was measured for a small dialog font; 4 pixels keep the closing
    // bracket off the row's edge.
    constexpr int kClassicOffset = 60;
    // A font in which "(  100.00% )" measures 70 pixels gives 74; one in which it measures 56 or
    // less keeps 60.
    return std::max(kClassicOffset, QFontMetrics(font()).horizontalAdvance(dampingLabel(100.0f)) + 4);
}

int CCurveStyleListBox::extentAllowance() const
{
    // The name starts at 70; 10 pixels part it from the quantity letter.
    return std::max(kExtentAllowance, 70 + quantityOffset() + 10);
}

QSize CCurveStyleListBox::widenedToRows(QSize size) const
{
    if (isOwnerDraw() && horizontalExtent() > 0) {
        // The room taken by the frame on both sides and by the vertical scroll bar.
        const int nFrame = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        // The hint only grows, and only up to kMaxPreferredWidth: with an extent of 300 and 18
        // pixels of frame and scroll bar, the width is at least 318 when the cap allows it.
        size.setWidth(std::max(size.width(), std::min(horizontalExtent() + nFrame, kMaxPreferredWidth)));
    }
    return size;
}

QSize CCurveStyleListBox::sizeHint() const
{
    return widenedToRows(QListWidget::sizeHint());
}

QSize CCurveStyleListBox::minimumSizeHint() const
{
    return widenedToRows(QListWidget::minimumSizeHint());
}

void CCurveStyleListBox::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    // A row's painted width depends on where it stands in the viewport (the delegate's stretch),
    // so the whole viewport is repainted after each scroll.
    viewport()->update();
}

QString quantityLetter(int nQuantity)
{
    // 0 gives "A", 1 gives "V", and any other value, negative ones included, gives "D".
    switch (nQuantity) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("V");
    default:
        return QStringLiteral("D");
    }
}

QString dampingLabel(float fDamping)
{
    // A damping of 12.5 gives "(  12.50% )" and 100 gives "(  100.00% )".
    return QString::asprintf("(  %3.2f%% )", static_cast<double>(fDamping));
}
