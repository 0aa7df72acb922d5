#pragma once
// The axis font of the settings on a painter for the lifetime of a scope, and the conversion
// of the settings' logical fonts into Qt fonts.
#include "core/log_font.h"

#include "core/color.h"

#include <QFont>
#include <QString>

class QPainter;

// A logical font as a Qt font: face, weight, italic, underline, strike-out. A negative height
// is the character height in pixels; a positive one is the cell height, of which the
// character height is 2048/2288 (Arial's em square over its ascent plus descent); 0 means
// 12 px.
QFont qFontOf(const LogFont& font);

// Text in the painter's current font and the given colour with its top-left corner at
// (x, y), as one line; the painter's pen is kept.
void drawTextAt(QPainter& painter, int x, int y, const QString& strText, COLORREF clrText);

class AxisFontScope {
public:
    // Sets the axis font of CSettings::instance() on the painter, keeping the previous font.
    explicit AxisFontScope(QPainter& painter);
    // Sets the given font instead (tests, painters that were handed a font).
    AxisFontScope(QPainter& painter, const QFont& font);
    ~AxisFontScope();
    AxisFontScope(const AxisFontScope&) = delete;
    AxisFontScope& operator=(const AxisFontScope&) = delete;

    // Puts the previous font back early; the destructor then does nothing.
    void restore();

private:
    QPainter* pPainter;
    QFont previousFont;
    bool bRestored = false;
};
