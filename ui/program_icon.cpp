#include "ui/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>

namespace {

// One size of the icon, drawn on a 64-unit grid scaled to nSide pixels.
QPixmap drawProgramIcon(int nSide)
{
    QPixmap pixmap(nSide, nSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(nSide / 64.0, nSide / 64.0);

    painter.setPen(QPen(QColor(20, 50, 110), 2.0));
    painter.setBrush(QColor(40, 90, 170));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    // The spectrum: a rise to a broad peak and a fall to the high-frequency plateau.
    QPainterPath spectrum;
    spectrum.moveTo(8, 50);
    spectrum.cubicTo(18, 46, 20, 14, 30, 16);
    spectrum.cubicTo(38, 18, 42, 40, 56, 42);
    painter.setPen(QPen(QColor(255, 215, 80), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(spectrum);

    // The accelerogram: a burst of swings that grows and dies away along the time axis.
    constexpr std::array<double, 13> kSwings{0, 2, -3, 7, -11, 14, -12, 9, -7, 4, -3, 1, 0};
    QPainterPath trace;
    for (std::size_t i = 0; i < kSwings.size(); ++i) {
        const QPointF point(8.0 + 4.0 * static_cast<double>(i), 32.0 - kSwings[i]);
        if (i == 0)
            trace.moveTo(point);
        else
            trace.lineTo(point);
    }
    painter.setPen(QPen(Qt::white, nSide <= 16 ? 3.0 : 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(trace);
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int nSide : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawProgramIcon(nSide));
    return icon;
}
