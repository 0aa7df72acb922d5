/*
 * Paints the tree pictures with QPainter into a transparent 16 x 16 image. Most pictures have grey
 * axes on the left and bottom edges, then a spectrum or accelerogram outline. Each index pair
 * shares one curve: the even index draws it shown (solid, 1.6 px), the odd one hidden (dotted,
 * translucent, 1.2 px). Index 5 is a folder, and 8 and 9 draw the accelerogram in the undamped
 * red. treeImageIcon wraps the same picture in a QIcon.
 */
#include "ui/tree_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <array>

namespace {
// The path coordinates are fixed pixel values for this size, so changing it does not rescale the
// drawings.
constexpr int kSide = 16;

// A response spectrum's outline: a rise to the peak and the slow fall towards the ZPA.
QPainterPath spectrumPath()
{
    // Ends at x 1.5 and 14.5 keep the curve inside the axes at x 0.5 and y 15.5.
    QPainterPath path(QPointF(1.5, 13.5));
    path.cubicTo(QPointF(4.0, 12.5), QPointF(5.0, 3.0), QPointF(7.0, 3.0));
    path.cubicTo(QPointF(9.0, 3.0), QPointF(10.0, 9.5), QPointF(14.5, 10.5));
    return path;
}

// A time history: oscillation growing and dying out around the zero line.
QPainterPath accelerogramPath()
{
    // Fourteen samples at x = 1 .. 14, one pixel apart. The swing around 8 grows to 3 and 13, then
    // shrinks back to 8.
    static constexpr std::array<float, 14> kY{8, 7, 9, 5, 11, 3, 13, 4, 11, 6, 10, 7, 9, 8};
    QPainterPath path(QPointF(1.0, kY[0]));
    for (std::size_t i = 1; i < kY.size(); ++i)
        path.lineTo(QPointF(1.0 + static_cast<double>(i), kY[i]));
    return path;
}

void drawTreeIconAxes(QPainter& painter, const QColor& clr)
{
    painter.setPen(QPen(clr, 1));
    // Half-pixel coordinates put the 1-px lines exactly on column 0 and row 15, keeping them sharp
    // under antialiasing.
    painter.drawLine(QPointF(0.5, 0.5), QPointF(0.5, 15.5));
    painter.drawLine(QPointF(0.5, 15.5), QPointF(15.5, 15.5));
}

void drawCurve(QPainter& painter, const QPainterPath& path, const QColor& clr, bool bShown)
{
    QColor clrPen = clr;
    // An alpha of 110 of 255 fades a hidden curve.
    if (!bShown)
        clrPen.setAlpha(110);
    QPen pen(clrPen, bShown ? 1.6 : 1.2);
    if (!bShown)
        pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // Without NoBrush, a folder's brush left on the painter would fill the open curve.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void drawFolder(QPainter& painter)
{
    const QColor clrEdge(150, 110, 0);
    painter.setPen(QPen(clrEdge, 1));
    painter.setBrush(QColor(240, 200, 60));
    QPainterPath tab(QPointF(1.5, 4.5));
    tab.lineTo(1.5, 2.5);
    tab.lineTo(6.5, 2.5);
    tab.lineTo(7.5, 4.5);
    // The brush is still set, so the open tab path is filled as if closed along its bottom.
    painter.drawPath(tab);
    painter.setBrush(QColor(255, 220, 90));
    // The body is drawn after the tab, so its top edge covers the tab's bottom at y 4.5.
    painter.drawRect(QRectF(1.5, 4.5, 13.0, 9.0));
}
} // namespace

QImage treeImagePicture(int nImage)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor clrAxes(120, 120, 120);
    const QColor clrSpectrum(0, 70, 170);
    const QColor clrUndamped(210, 0, 0);
    const QColor clrAccelerogram(0, 120, 60);
    switch (nImage) {
    case 0:
    case 1:
        drawTreeIconAxes(painter, clrAxes);
        drawCurve(painter, spectrumPath(), clrSpectrum, nImage == 0);
        break;
    case 2:
    case 3:
        drawTreeIconAxes(painter, clrAxes);
        drawCurve(painter, spectrumPath(), clrUndamped, nImage == 2);
        break;
    case 5:
        drawFolder(painter);
        break;
    case 6:
    case 7:
        drawTreeIconAxes(painter, clrAxes);
        drawCurve(painter, accelerogramPath(), clrAccelerogram, nImage == 6);
        break;
    case 8:
    case 9:
        drawTreeIconAxes(painter, clrAxes);
        drawCurve(painter, accelerogramPath(), clrUndamped, nImage == 8);
        break;
    // Index 4 and any other unlisted index fall here and stay fully transparent.
    default:
        break;
    }
    return image;
}

QIcon treeImageIcon(int nImage)
{
    return QIcon(QPixmap::fromImage(treeImagePicture(nImage)));
}
