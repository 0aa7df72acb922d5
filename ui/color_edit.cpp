/*
 * Paints the whole field in crColor, split into red, green and blue, in place of the edit's own
 * drawing.
 */
#include "ui/color_edit.h"

#include <QColor>
#include <QPainter>

CColorEdit::CColorEdit(QWidget* pParent) : QLineEdit(pParent) {}

void CColorEdit::paintEvent(QPaintEvent* /*pEvent*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(redOf(crColor), greenOf(crColor), blueOf(crColor)));
}
