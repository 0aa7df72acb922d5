/*
 * Draws the line-style combo box's entries itself. A delegate paints each row of the drop-down
 * list through drawEntry. paintEvent draws the closed box's frame and arrow, blanks its text,
 * fills the edit field and draws the current entry there. drawEntry uses nMode to choose between a
 * framed dash line in clrLine and a black line carrying a drawCurveMarker shape. setColor repaints
 * both the box and the open list.
 */
#include "ui/line_style_combo.h"

#include "plot/curve_pen.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// This grey is the ink of a disabled control in both modes.
const QColor kDisabledGrey(192, 192, 192);

// Width and marker position of the marker pictures: a 100 px line with the marker in its
// middle, placed 20 px left of the entry so that its first 20 columns fall outside.
constexpr int kPictureWidth = 100;
// The marker lands at nLeft + 50, which is 30 px right of the rect's left edge. The clip rect set
// in drawEntry cuts off whatever runs past the rect.
constexpr int kPictureOffset = 20;
constexpr int kPictureMarkerSize = 4;

class CEntryDelegate : public QStyledItemDelegate {
public:
    explicit CEntryDelegate(CLineStyleComboBox* pCombo) : QStyledItemDelegate(pCombo), pOwner(pCombo) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // save and restore keep the clip and pen changes from leaking into the view's painting of
        // other rows.
        pPainter->save();
        // Selected and unselected entries look alike; only the focus frame tells them apart.
        pPainter->fillRect(option.rect, option.palette.color(QPalette::Base));
        // The control's enabled state, not the row's, decides the colours.
        pOwner->drawEntry(*pPainter, option.rect, index.row(), pOwner->isEnabled());
        if (option.state & QStyle::State_HasFocus) {
            pPainter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
            pPainter->setBrush(Qt::NoBrush);
            pPainter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        pPainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {CLineStyleComboBox::kEntrySize, CLineStyleComboBox::kEntrySize};
    }

private:
    CLineStyleComboBox* pOwner;
};

} // namespace

CLineStyleComboBox::CLineStyleComboBox(QWidget* pParent) : QComboBox(pParent)
{
    setItemDelegate(new CEntryDelegate(this));
    setMinimumWidth(90);
}

void CLineStyleComboBox::setColor(COLORREF clr)
{
    clrLine = clr;
    update();
    // The open list's rows are drawn with clrLine too, so its viewport is repainted as well.
    if (view() != nullptr)
        view()->viewport()->update();
}

Qt::PenStyle CLineStyleComboBox::penStyleOfEntry(int nIndex)
{
    switch (nIndex) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DashDotLine;
    case 3:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

void CLineStyleComboBox::drawEntry(QPainter& painter, const QRect& rc, int nIndex, bool bEnabled) const
{
    // y is the vertical middle: a rect with top 0 and bottom 19 gives 0 + 20 / 2 = 10.
    const int y = rc.top() + (rc.bottom() + 1 - rc.top()) / 2;
    painter.save();
    painter.setClipRect(rc);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (nMode == kPenStyleMode) {
        // An enabled entry sits in a thin black frame filled with the window colour.
        if (bEnabled) {
            painter.setPen(QPen(QColor(Qt::black), 1.0));
            painter.setBrush(palette().color(QPalette::Base));
            painter.drawRect(rc.adjusted(0, 0, -1, -1));
        }
        if (nIndex >= 0 && nIndex <= 10) {
            // The line runs from 2 px inside the left edge to 4 px before the right: left 0 and
            // right 19 give 2 to 16.
            QPen pen(bEnabled ? qColorOf(clrLine) : kDisabledGrey, 3.0, penStyleOfEntry(nIndex), Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawLine(rc.left() + 2, y, rc.right() + 1 - 4, y);
        }
    } else if (nMode == kPictureMode) {
        if (nIndex >= 0 && nIndex <= 6) {
            const QColor clrInk = bEnabled ? QColor(Qt::black) : kDisabledGrey;
            const int nLeft = rc.left() - kPictureOffset;
            painter.setPen(QPen(clrInk, 1.0));
            painter.drawLine(nLeft, y, nLeft + kPictureWidth - 1, y);
            // drawCurveMarker takes COLORREF values, so the ink is converted. The marker is
            // outlined in the ink and filled white.
            const COLORREF clrBorder = makeRgb(clrInk.red(), clrInk.green(), clrInk.blue());
            drawCurveMarker(painter, nIndex, nLeft + kPictureWidth / 2, y, kPictureMarkerSize, clrBorder, makeRgb(255, 255, 255));
        }
    }
    painter.restore();
}

void CLineStyleComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // currentText is cleared so that the style draws no label. The field is then filled and the
    // picture drawn in its place.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect rcField = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(rcField, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    // No selection: the field stays empty in either mode.
    if (currentIndex() >= 0)
        drawEntry(painter, rcField, currentIndex(), isEnabled());
}
