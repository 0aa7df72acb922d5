/*
 * Paints a one-line sample in the widget's font and a stored colour; setTextColor repaints, and
 * sizeHint asks for the text's width plus 16 and its line height plus 12 pixels.
 */
#include "ui/font_example_ctrl.h"

#include <QFontMetrics>
#include <QPainter>

CFontExampleCtrl::CFontExampleCtrl(const QString& strText, QWidget* pParent) : QWidget(pParent), strSample(strText)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void CFontExampleCtrl::setTextColor(const COLORREF& clr)
{
    clrText = clr;
    update();
}

QSize CFontExampleCtrl::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room above and below the line, so that a larger font does not touch the group's frame.
    return {metrics.horizontalAdvance(strSample) + 16, metrics.height() + 12};
}

void CFontExampleCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(QColor(redOf(clrText), greenOf(clrText), blueOf(clrText)));
    // The text is cut to the widget's full width, even though the size hint asks for 16 pixels
    // more than the text needs.
    const QString strShown = painter.fontMetrics().elidedText(strSample, Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, strShown);
}
