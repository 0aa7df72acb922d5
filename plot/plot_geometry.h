#pragma once
// Where the plot of the main window lies in its client area and how values become pixels and
// back, for the four painters (linear or logarithmic abscissa and ordinate). The geometry is a
// pure function of its inputs: client size, the page's axis ranges and fixed ends, the log
// flags, the ordinate unit factor and (for a logarithmic ordinate that starts at zero) the
// smallest shown ordinate. The painters map every point with it and the view's mouse code
// inverts it with screenToData, so both always agree.
//
// Pixels: x grows to the right from the left edge, y downwards from the top. Every computed
// coordinate is clamped to +-kPixelLimit before it becomes an integer, so values far outside
// the axis ranges never overflow.
//
// Shown values are doubles: records hold floats in base units, but an ordinate shown in another
// unit (cm/sec² of a value near the largest float in m/s²) can lie beyond the float range, and
// so can the width of a range between two far floats. Axis ends, steps, tick values and the
// logarithmic bounds are therefore formed and kept in double precision.
#include "core/axis_settings.h"
#include "plot/float_point.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

class CRecord;

// True when an axis range is none: the markers of a page without data (minimum 99999 or more
// with maximum -99999 or less), or an end that is no finite number. A range of data far from
// zero (a zoom into values above 99999) is a range.
bool isNoDataRange(float fLo, float fHi);

// The printf format of the tick labels of an axis whose labelled step is fStep:
// "%.2G" up to 0.1, "%.2f" up to 0.99; above that "%.0f" for a whole step, "%.1f" for a
// whole number of tenths, else "%.2f" below 1000 and "%.2G" from 1000.
// From 8388608 (2^23) on every float is whole: a whole step says nothing there, and such steps
// take "%.2G" as the others from 1000 do ("3.4E+37", not 38 digits).
QString tickLabelFormat(float fStep);
// tickLabelFormat of a shown step, which may lie beyond the float range ("%.2G" there).
QString shownStepLabelFormat(double dStep);
// dValue printed with a printf format of one floating conversion, in the C locale.
QString formatTickLabel(const QString& strFormat, double dValue);
// The labels of grid lines at vecValues, dStep apart, each reading its line's value within a
// thousandth of the step, for every linear axis of the plots, automatic steps and fixed ones
// alike: all in the axis' format strAxisFormat where it prints every value so (as the labels of
// whole and nice steps always have); else in the step's own format where that differs
// (shownStepLabelFormat: "%.1f" for a fixed step of 12.5 on an axis of whole steps); else in
// that format with as few more digits as show every value. Ten steps of 17 299.63 print
// "%.4G": "1.038E+05" at 103 797.78, which "%.2G" read "1E+05". A step that is zero or no
// finite number keeps the axis' format: there is no spacing to read the lines by.
// The nLines lines stand at dFirst + i * dStep; each label prints its line's gridLineValue and
// is judged on the line's own value.
QStringList lineLabelTexts(double dFirst, int nLines, double dStep, const QString& strAxisFormat);
// The value of the grid line i steps of dStep above the line of dFirst. When dFirst is a
// multiple of the step (within rounding of a few units in the last place of a float, and a
// thousandth of the step at most), the
// lines are the multiples that follow, so that the line at zero is exactly 0: the sum
// -0.4f + 4 * 0.1f leaves -2.98e-8, which "%.2G" prints as "-3E-08".
double gridLineValue(double dFirst, int i, double dStep);

// Bounds of a logarithmic axis over the data range [lo, hi] and the step of its first ticks;
// e.g. [0.0234, 47.5] gives lower 0.02, step 0.01, upper 50, and [1e-12, 0.003] lower 1e-12,
// upper 0.004. A zero or negative lo gives lower = step = 0.1 or 0.01, or as many decades less
// as leave one decade below the upper bound ([0, 0.0009]: 1e-4 to 0.001). The lower bound always
// lies below the upper one.
struct LogAxisBounds {
    double dLower = 0.1;
    double dUpper = 10.0;
    double dStep = 0.1;
};
// The bounds of the main plot's axes, computed in double: each end is walked over as many
// decades as a finite double needs, so that the bounds hold any shown value (3.3e40 cm/sec² and
// 1e-30 m/s² as well).
LogAxisBounds logAxisBounds(double dLo, double dHi);
// The bounds computed in single precision, each end walked over at most nDecadeWalk decades: a
// bound is found when fewer than nDecadeWalk - 1 steps were made (the plot control's axes; every
// bound a float).
LogAxisBounds logAxisBoundsWithin(float fLo, float fHi, int nDecadeWalk);

// Whether the dotted lines at 2 to 9 times each decade are drawn on a logarithmic axis whose
// nLength pixels span fDecades decades: where a decade is shorter than kLogMinorLinesDecade
// pixels, the lines at 7, 8, 9 and 10 times a decade would run into one grey band (twelve
// decades and more on a small plot), and only the decades are drawn.
inline constexpr float kLogMinorLinesDecade = 40.0f;
inline bool logMinorLinesFit(float fDecades, int nLength)
{
    return !(fDecades > 0.0f) || static_cast<float>(nLength) / fDecades >= kLogMinorLinesDecade;
}

// Pixel of the last logarithmic tick that stays inside nLimit, walking forward (to larger
// pixels, the abscissa) or backward (the ordinate) from nOrigin.
int logTickLimit(double dLower, double dUpper, double dStep, float fDecades, int nOffset, int nLength, int nOrigin,
                 int nLimit, bool bForward);

// The smallest and the largest ordinate (base units) above 0 of every point of the visible
// curves of that record kind and quantity, first points included; 99999 for both when none
// qualifies. A value of 0 or below has no place on a logarithmic axis and does not count.
std::pair<float, float> positiveOrdinateRange(const CRecord* pFirst, int nKind, int nQuantity);
// The smallest abscissa above 0 of those points; 99999 when none qualifies.
float smallestAbscissa(const CRecord* pFirst, int nKind, int nQuantity);

// The unit text inside an ordinate title: between the last '(' and ')' when both stand at
// index 1 or later, else the trimmed text after the last ',' (index 1 or later) of a title
// without brackets, else empty. "A,(m/sec2)" gives "m/sec2".
QString ordinateUnitOf(const QString& strTitle);

// Which painter draws a page: on accelerogram pages the ordinate is always linear.
enum class PlotPainterKind { Linear, LogX, LogY, LogLog };
PlotPainterKind plotPainterKind(int nDisplayMode, bool bLogXSpectra, bool bLogYSpectra, bool bLogXAccel);

struct PlotGeometryInput {
    int nWidth = 0;
    int nHeight = 0;
    // The document's ranges of the plot kind (CTremorDoc::axisRanges); 99999 in a minimum
    // with -99999 in its maximum is the no-data sentinel of that axis.
    float fXMin = 99999.0f;
    float fXMax = -99999.0f;
    float fYMin = 99999.0f;
    float fYMax = -99999.0f;
    // 0 spectra, 1 accelerograms.
    int nDisplayMode = 0;
    PlotPainterKind ePainter = PlotPainterKind::Linear;
    // Factor of the current display unit of the plotted quantity (1 without unit tables).
    double dUnitFactor = 1.0;
    // The page's ordinate settings of the plot kind: a fixed end keeps its scaled value.
    CAxisRange ordinate;
    // For a logarithmic ordinate whose range starts at zero (or below): positiveOrdinateRange of
    // this chain for the plot kind and quantity gives the lower data bound; for such an
    // abscissa, smallestAbscissa does where it lies below the bound the range gives.
    const CRecord* pFirstRecord = nullptr;
    int nQuantity = 0;
    // Pixels the widest ordinate tick label takes in the axis font, 0 when not measured: where
    // the labels would reach the ordinate axis, it moves right of them (ordinateAxisX).
    int nOrdinateLabelWidth = 0;
};

// One axis on a logarithmic scale.
struct LogAxisScale {
    LogAxisBounds bounds;
    float fDecades = 2.0f; // log10(upper) - log10(lower)
    int nLength = 0;       // pixels from lower to upper bound
    int nOffset = 0;       // trunc(log10(lower) / decades * length)
};

class CPlotGeometry {
public:
    static constexpr double kPixelLimit = 1.0e6;
    static constexpr float kFloatEpsilon = 1.1920929e-07f;
    static constexpr float kNoDataMinimum = 99999.0f;
    // The value between two ticks of a linear axis without data: its labels read 0.0, 0.1, ...
    static constexpr double kNoDataTickValue = 0.1;
    // Ordinate tick labels start this far right of the client's left edge, and end at least
    // kOrdinateLabelClearance pixels left of the ordinate axis: the first abscissa label starts
    // 5 px left of the axis, and the two keep 2 px apart where their rows meet.
    static constexpr int kOrdinateLabelX = 2;
    static constexpr int kOrdinateLabelClearance = 7;

    // x of the ordinate axis: nStandardLeft (70 for "%.2G" labels, else 40) where ordinate
    // labels nLabelWidth pixels wide end clear of it there, else just far enough right of them.
    static int ordinateAxisX(int nStandardLeft, int nLabelWidth)
    {
        return std::max(nStandardLeft, kOrdinateLabelX + nLabelWidth + kOrdinateLabelClearance);
    }

    explicit CPlotGeometry(const PlotGeometryInput& input);

    const PlotGeometryInput& input() const { return in; }
    bool isLogX() const { return bLogX; }
    bool isLogY() const { return bLogY; }
    bool xHasNoData() const { return bXNoData; }
    bool yHasNoData() const { return bYNoData; }

    // Value to pixel; false (and no pixel) for a value a logarithmic axis cannot show (zero,
    // negative, not finite) and for a value that is not a number. mapY takes a stored
    // ordinate (base units) and applies the unit factor in double precision; mapDisplayY takes
    // one already scaled.
    // Inline: the painters call them for every point of long records.
    bool mapX(double dX, int& nPx) const
    {
        if (bLogX)
            return mapLogX(dX, nPx);
        const double d = nLeft + (dX - dXOrigin) / dXPerPixel;
        if (d != d)
            return false;
        nPx = toPixel(d);
        return true;
    }
    bool mapY(double dY, int& nPy) const { return mapDisplayY(dY * in.dUnitFactor, nPy); }
    bool mapDisplayY(double dYDisplay, int& nPy) const
    {
        if (bLogY)
            return mapLogY(dYDisplay, nPy);
        const double d = nBottom - (dYDisplay - dYOrigin) / dYPerPixel;
        if (d != d)
            return false;
        nPy = toPixel(d);
        return true;
    }

    // mapX and mapY of n points at once (stored ordinates); bValid[i] false where either has
    // no pixel. The loop over the linear axes is free of branches, so long records map fast.
    void mapPoints(const float* pX, const float* pY, int n, int* pPx, int* pPy, bool* pValid) const;

    // The data point under a client pixel: abscissa as stored, ordinate in base units. A value
    // beyond the float range (above the top of an axis that reaches the largest float) is held
    // at the largest float of its sign, as a record or a range can hold it.
    CFloatPoint screenToData(QPoint pt) const;

    // The frame every painter draws in, in pixels: x of the ordinate axis, the horizontal
    // margin left and right together, y of the abscissa axis.
    int nLeft = 40;   // L: 70 when the ordinate label format is "%.2G", else 40; more for wider labels
    int nMargin = 80; // M = L + 40
    int nBottom = 0;  // y0 = H - 35

    // Linear axes: display range, tick count, step, label format, tick spacing (px) and
    // units per pixel. The ordinate range is the display range: scaled by the unit factor and
    // widened to nice steps, fixed ends kept.
    double dXLo = 0.0, dXHi = 0.0;
    double dYLo = 0.0, dYHi = 0.0;
    int nXTicks = 10, nYTicks = 10;
    double dXStep = 0.0, dYStep = 0.0;
    QString strXFormat, strYFormat;
    int nXSpacing = 1, nYSpacing = 1;
    double dXPerPixel = 1.0, dYPerPixel = 1.0;
    // Origin values of the linear mapping: the range minima, or 0 on a no-data axis (which
    // maps kNoDataTickValue per tick, the value its tick labels show).
    double dXOrigin = 0.0, dYOrigin = 0.0;

    LogAxisScale logX;
    LogAxisScale logY;

    // Pixel row of the ordinate value 0 by the linear mapping (clamped).
    int yZeroRow() const;

    // The pixels of the axis ranges, edges included: from the ordinate axis to the abscissa's
    // upper end (its last tick, or the upper bound of a logarithmic scale), from the abscissa
    // row up to the ordinate's upper end. The painters draw curves only here.
    QRect plotArea() const;

private:
    // Clamped, then truncated toward zero; dValue is not NaN.
    static int toPixel(double dValue)
    {
        if (dValue > kPixelLimit)
            return static_cast<int>(kPixelLimit);
        if (dValue < -kPixelLimit)
            return -static_cast<int>(kPixelLimit);
        return static_cast<int>(dValue);
    }
    bool mapLogX(double dX, int& nPx) const;
    bool mapLogY(double dYDisplay, int& nPy) const;

    PlotGeometryInput in;
    bool bLogX = false;
    bool bLogY = false;
    bool bXNoData = false;
    bool bYNoData = false;
};
