#pragma once
// The ticks of the plot control's time-history axes (acceleration, velocity and displacement
// against time, and the deviation of each iteration), chosen by tickfit: the ticks of an axis
// are k * dStep for k = nFirst .. nLast, and their labels print as tickfit's NiceFormat says.
// Plain values without a window: the grid painter lays its lines out from nCount and prints
// label(k) at each line.
#include <QString>

#include <vector>

class QFontMetrics;
class QPainter;
class QRect;
struct GridLayout;
struct LogScale;

struct TickAxis {
    int nFirst = 0;
    int nLast = 0;
    // nLast - nFirst: the number of tick intervals, at least 1 once computed, so that a grid can
    // divide its length by it.
    int nCount = 0;
    // Power of ten factored out of the labels; 0 for plain labels.
    int nExponent = 0;
    // NiceFormat's other two answers, kept for completeness; the painters do not read them:
    // characters of the longest label, and 1 for labels with an exponent (else 0).
    int nLabelWidth = 0;
    int nNotation = 0;
    // Digits after the point of every label.
    int nDecimals = 0;
    double dStep = 1.0;
    // 10^-nExponent, exactly 1.0 for plain labels: the factor from a tick value to the number
    // printed before the "E".
    double dFactor = 1.0;
    // The bounds computed from held no data (the no-data value 99999, non-finite ends, or a
    // minimum above the maximum): the ticks are those of [0, 1].
    bool bNoData = false;

    // The ticks of the data range [dMin, dMax] with nMinTicks to nMaxTicks ticks where the
    // 1-2-5 steps allow it. Never fails: an axis without data (dMin 99999, the bounds of an
    // empty curve set, non-finite ends) gets the ticks of [0, 1], a single value v those of
    // [0, v] or [v, 0] (tickfit.h, NiceScale).
    void compute(double dMin, double dMax, int nMinTicks, int nMaxTicks);

    double value(int k) const { return k * dStep; }

    // "%.*f" with nDecimals digits of value(k) when nExponent is 0, else "%.*fE%+d" of
    // value(k) * dFactor with nDecimals digits and the exponent ("1.5E+5"); C locale.
    QString label(int k) const;
};

struct TickAxes {
    // Tick counts of the abscissa (time or iteration) and of the ordinate.
    static constexpr int kXMinTicks = 6;
    static constexpr int kXMaxTicks = 11;
    static constexpr int kYMinTicks = 4;
    static constexpr int kYMaxTicks = 7;

    TickAxis x;
    TickAxis y;

    // x from [dXMin, dXMax] with kXMinTicks..kXMaxTicks ticks, y from [dYMin, dYMax] with
    // kYMinTicks..kYMaxTicks ticks.
    void compute(double dXMin, double dXMax, double dYMin, double dYMax);

    // The same from a bounds record with the members xMin, xMax, yMin and yMax, such as the
    // generation session's CurveBounds (all four 99999 without data).
    template <class Bounds>
    void compute(const Bounds& bounds)
    {
        compute(bounds.xMin, bounds.xMax, bounds.yMin, bounds.yMax);
    }

    // The time-history grid in rcClient, labelWidth pixels left free for the ordinate labels:
    // one grey line per tick, abscissa labels at every tick that leaves room for them (see
    // abscissaLabelsThatFit), ordinate labels at both ends and at zero (zero only where it
    // stands apart from the ends, the upper end only where it stands apart from the lower). With
    // pXScale the abscissa is logarithmic (0.1 to 10 without data): decades labelled
    // (logAbscissaLabels: a label reaching past the control's edge is moved inside, one running
    // into its neighbour is left out), 2 to 9 dotted, and the scale is filled for the curves. Pen
    // and font are left as found.
    GridLayout drawGrid(QPainter& painter, int nLabelWidth, const QRect& rcClient, LogScale* pXScale) const;
    // For each tick of the linear abscissa (nFirst .. nLast), whether its label is drawn: a label
    // that would come closer than a space to the one drawn before it is left out, the two ends
    // never are. nLeft is the first tick's x, nStepX the pixels between ticks.
    std::vector<bool> abscissaLabelsThatFit(const QFontMetrics& metrics, int nLeft, int nStepX) const;
};
