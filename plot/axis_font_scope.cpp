/*
 * Converts the settings' logical fonts into Qt fonts, draws text by its top-left corner, and holds
 * a font on a painter for one scope. AxisFontScope keeps the painter and its previous font, sets
 * the new font, and puts the old one back once, through restore() or the destructor, whichever
 * runs first.
 */
#include "plot/axis_font_scope.h"

#include "core/settings.h"
#include "plot/curve_pen.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

QFont qFontOf(const LogFont& font)
{
    QFont qfont(font.faceName());
    int nPixels = 12;
    if (font.nHeight < 0)
        nPixels = -font.nHeight;
    else if (font.nHeight > 0)
        nPixels = static_cast<int>(std::lround(font.nHeight * 2048.0 / 2288.0));
    qfont.setPixelSize(std::max(1, nPixels));
    qfont.setWeight(font.nWeight >= LogFont::kWeightBold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.uItalic != 0);
    qfont.setUnderline(font.uUnderline != 0);
    qfont.setStrikeOut(font.uStrikeOut != 0);
    return qfont;
}

void drawTextAt(QPainter& painter, int x, int y, const QString& strText, COLORREF clrText)
{
    const QPen previous = painter.pen();
    painter.setPen(qColorOf(clrText));
    // drawText takes a baseline, so the ascent is added to bring the text's top to y.
    painter.drawText(x, y + painter.fontMetrics().ascent(), strText);
    painter.setPen(previous);
}

AxisFontScope::AxisFontScope(QPainter& painter) : AxisFontScope(painter, qFontOf(CSettings::instance().axisLogFont()))
{
}

AxisFontScope::AxisFontScope(QPainter& painter, const QFont& font) : pPainter(&painter), previousFont(painter.font())
{
    pPainter->setFont(font);
}

AxisFontScope::~AxisFontScope()
{
    restore();
}

void AxisFontScope::restore()
{
    if (bRestored)
        return;
    bRestored = true;
    // A painter that has already ended is left alone.
    if (pPainter->isActive())
        pPainter->setFont(previousFont);
}
