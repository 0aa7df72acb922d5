#pragma once
// The list in which the operation dialogs let the user pick curves. Each row shows one curve:
// a short solid sample of its line in the line colour with its marker in the middle, its name,
// a green letter for its quantity (A, V or D) and its damping in percent. The list keeps its own
// copy of what it shows, so a change to a record shows only when the owner fills it again;
// selection, keys and scrolling are the list widget's own.
//
// The owner fills it row by row: setItemCount with the number of rows, then for each row
// addItem with the curve's name and setItem with its values (fillCurves does both for curves of
// a chain). A list that is not owner-drawn (setOwnerDraw(false)) shows the rows' texts plainly
// and only keeps the values and the horizontal extent.
#include "core/color.h"
#include "core/curve_ref.h"

#include <QListWidget>
#include <QString>

#include <vector>

class CRecord;
class QPainter;

class CCurveStyleListBox : public QListWidget {
    Q_OBJECT
public:
    // Every row is this many pixels high.
    static constexpr int kRowHeight = 20;
    // Room beyond the widest name: the sample, the quantity letter and the damping, at least;
    // a font whose damping text is wider than the classic 60 pixels gets the room it needs.
    static constexpr int kExtentAllowance = 165;
    // The list asks its layout for no more width than this, however long the names.
    static constexpr int kMaxPreferredWidth = 900;

    explicit CCurveStyleListBox(QWidget* pParent = nullptr);

    // Sizes the value arrays for nCount rows (names empty, the rest unset); the widest name
    // measured so far and the list's rows are kept.
    void setItemCount(int nCount);
    // Stores the values of row nIndex (0 .. count - 1; any other index is ignored) and widens
    // the horizontal extent to the name's width plus three border widths plus 165 pixels when
    // the name is the widest so far. The extent never shrinks.
    void setItem(int nIndex, int nMarkerStyle, COLORREF clrMarkerBorder, COLORREF clrMarkerFill, COLORREF clrLine,
                 const QString& strName, float fDamping, int nMarkerSize, int nQuantity);
    // Empties the list and fills it with the curves, in order: one row each, named after the
    // curve and styled with its record's values. Curves that no longer exist get an empty row.
    void fillCurves(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves);

    void setOwnerDraw(bool bOwnerDraw);
    bool isOwnerDraw() const { return bOwnerDrawn; }

    int itemCount() const { return static_cast<int>(pNames.size()); }
    // The widest name measured, with the border allowance; the horizontal extent is this plus
    // kExtentAllowance.
    int maxTextWidth() const { return nMaxTextWidth; }
    int horizontalExtent() const { return nMaxTextWidth > 0 ? nMaxTextWidth + extentAllowance() : 0; }
    // kExtentAllowance, or more when the damping text of the list's font needs it.
    int extentAllowance() const;
    // Where the damping text and the quantity letter start, counted from a row's right edge:
    // 60 and 85 pixels, or as far as the font's widest damping text "(  100.00% )" needs.
    int dampingOffset() const;
    int quantityOffset() const { return dampingOffset() + 25; }

    // Wide enough to show the whole rows (the widest name with its letter and damping, up to
    // kMaxPreferredWidth), so that a dialog's layout does not cut the damping column away.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Paints row nIndex into rcRow (the row's rectangle in the viewport, as wide as the
    // extent or the viewport): the background in the selection's or the window's colours, and
    // for a row of the arrays its sample line from x 5 to 45 with the marker at 25, its name
    // at 70, the quantity letter at the row's right edge - quantityOffset and the damping
    // "(  %3.2f%% )" at the right edge - dampingOffset. The x positions 5 to 70 are fixed in
    // the viewport.
    void paintRow(QPainter& painter, const QRect& rcRow, int nIndex, bool bSelected) const;

protected:
    // The fixed part of the rows does not move with the contents: every scroll repaints all.
    void scrollContentsBy(int dx, int dy) override;

private:
    class RowDelegate;

    // size, widened to the whole rows (up to kMaxPreferredWidth) when the list draws them itself.
    QSize widenedToRows(QSize size) const;

    std::vector<int> pMarkerStyles;
    std::vector<COLORREF> pMarkerBorderColors;
    std::vector<COLORREF> pMarkerFillColors;
    std::vector<COLORREF> pLineColors;
    std::vector<QString> pNames;
    std::vector<float> pDampings;
    std::vector<int> pMarkerSizes;
    std::vector<int> pQuantities;
    int nMaxTextWidth = 0;
    bool bOwnerDrawn = true;
};

// "A" for acceleration (0), "V" for velocity (1), "D" for anything else.
QString quantityLetter(int nQuantity);
// "(  %3.2f%% )" of the damping; -1 (none) shows as -1.00.
QString dampingLabel(float fDamping);
