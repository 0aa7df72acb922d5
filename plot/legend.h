#pragma once
// The legend box drawn over the plot view: one row per shown curve with a line sample in the
// curve's pen and marker, a bulb that shows whether the curve is active, and the curve's name,
// optionally followed by its ZPA in the current unit. The view moves and resizes it with the
// mouse, shows or hides it; its position, width and switches are stored per page and in
// project files.
//
// Geometry (hit codes, edges, moves, placement) is plain arithmetic on the members and is
// tested without a window; drawing takes a painter so the window, the copied picture and page
// images share it.
//
// A row belongs to a shown curve: a curve of the record chain that is visible, whose quantity
// equals the view's quantity and whose record kind matches the page (0 spectra, 1
// accelerograms), in record order and, within a record, in curve order.
#include "core/window_rect.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class CRecord;
class QPainter;

class CLegend {
public:
    // Hit codes of hitTest: row r plus one of these bands; kHitNone outside.
    static constexpr int kHitNone = -1;
    static constexpr int kHitText = 0;
    static constexpr int kHitSample = 10000;
    static constexpr int kHitBulb = 20000;
    // Resize edges.
    static constexpr int kEdgeNone = 0;
    static constexpr int kEdgeLeft = 1;
    static constexpr int kEdgeRight = 2;
    static constexpr int kDefaultWidth = 300;
    // Sample (5..27 px), bulb (35..55 px) and a few characters of name: narrower than this a
    // legend can no longer be grabbed and read, so neither a drag nor a stored width goes below.
    static constexpr int kMinimumWidth = 100;

    CLegend();
    virtual ~CLegend() = default;

    // Draws the legend; nothing when nRows is 0 or the legend is hidden. Sets the row height
    // from the font and remembers nRows for hit testing. nDisplayMode 0 spectra, 1
    // accelerograms.
    void draw(QPainter& painter, int nRows, CRecord* pFirst, int nQuantity, int nDisplayMode);

    // -1 outside (hidden, left of nLeft - 4, right of nLeft + nWidth + 4, at or above nTop, at
    // or below the last row); else the band (sample up to nLeft + 30, bulb below nLeft + 60,
    // text) plus the row.
    int hitTest(int x, int y) const;
    // kEdgeLeft within 4 px of the left edge, kEdgeRight within 4 px of the right edge, else
    // kEdgeNone; kEdgeNone when hidden.
    int edgeAt(QPoint pt) const;
    void setResizeEdge(int nEdge);
    void endResize() { nResizeEdge = kEdgeNone; }
    bool isResizing() const { return bVisible && nResizeEdge != kEdgeNone; }
    // Nothing while hidden.
    void moveBy(int dx, int dy);
    // By the grabbed edge; the opposite edge stays in place and the width never goes below
    // kMinimumWidth. Nothing while hidden.
    void resizeBy(int dx);
    // First placement, at (cx - 380, 50), only while the legend has no position yet.
    void placeIfUnplaced(int cx, int cy);
    // Shows the legend and brings it inside a client area of that size.
    void showWithin(const QRect& rcClient);
    void hide() { bVisible = false; }
    void setVisible(bool bShow) { bVisible = bShow; }
    bool isVisible() const { return bVisible; }
    bool isPlaced() const { return !(nLeft == -1 && nTop == -1); }

    // {nLeft, nTop, nLeft + nWidth, 100}: the bottom is always 100, as the pages store it.
    WindowRect rect() const;
    // Position and width; a width below kMinimumWidth becomes kMinimumWidth.
    void setRect(const WindowRect& rc);

    // ZPA shown in the rows; until set, the settings' switch decides.
    bool showZpa() const;
    void setShowZpa(bool bShow) { nShowZpa = bShow ? 1 : 0; }
    void setUnitText(const QString& strText) { strUnit = strText; }
    QString unitText() const { return strUnit; }
    // The font again from the settings' legend font (after a font change).
    void updateFont();

    int left() const { return nLeft; }
    int top() const { return nTop; }
    int width() const { return nWidth; }
    int rowCount() const { return nRowCount; }
    int rowHeight() const { return nRowHeight; }
    int resizeEdge() const { return nResizeEdge; }
    // Tests and pages that restore a geometry without drawing.
    void setRowMetrics(int nRows, int nHeight)
    {
        nRowCount = nRows;
        nRowHeight = nHeight;
    }

    // The text of one row: the curve's name, or with the ZPA the text "%s   (ZPA = %.1f, %s)",
    // the ZPA in the shown unit (times dFactor, the unit factor) and given more decimals where
    // one would show fewer than three significant digits (keptDigitsFormat). A ZPA that is not
    // positive becomes the ordinate of the curve's last point, in the record too; the document
    // is not marked modified for it.
    static QString rowText(CRecord& record, int nCurve, bool bWithZpa, double dFactor, const QString& strUnit);
    // Whether row text shows the ZPA: a spectrum record, the switch on, a curve that is not a
    // cut-off curve (sub-type 1) and an acceleration curve.
    static bool showsZpa(const CRecord& record, int nCurve, bool bZpaSwitch);

private:
    int nLeft = -1;
    int nTop = -1;
    int nRowCount = 0;
    int nWidth = kDefaultWidth;
    bool bVisible = true;
    QString strUnit;
    int nResizeEdge = kEdgeNone;
    QFont font;
    // 1 shown, 0 not, -1 not known yet (taken from the settings when first asked).
    mutable int nShowZpa = -1;
    int nRowHeight = 20;
    QImage imgBulbOn;
    QImage imgBulbOff;
};
