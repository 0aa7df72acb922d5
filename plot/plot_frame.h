#pragma once
// The curves of one paint of the plot control (CGraphicCtrl) and how they become pixels: a
// linear mapping from the frame's minima, or a logarithmic one per axis. Built afresh by every
// painter over arrays it borrows for that paint.
//
// Pens by drawing index i, counted over every curve of a frame in drawing order (a curve skipped
// for lack of data counts too): 0 red 3 px with a filled circle, 1 blue 2 px with a diagonal
// cross, 2 green 2 px with an hourglass, 3 and more black 1 px with a filled 5 by 5 square.
#include "core/color.h"

#include <QRect>

#include <vector>

class QPainter;

// An axis on a logarithmic scale: nLength pixels span fDecades decades; nOffset is the pixel of
// the lower bound, so that the lower bound maps to 0.
struct LogScale {
    static constexpr float kFloatEpsilon = 1.1920929e-07f;

    float fDecades = 1.0f;
    int nLength = 0;
    int nOffset = 0;

    LogScale() = default;
    // A span below kFloatEpsilon decades is stored as 1, so that no mapping divides by zero.
    LogScale(float fDecadesIn, int nLengthIn, int nOffsetIn);

    // Pixels from the lower bound, float arithmetic, truncated: every positive value at its own
    // logarithm (1e-9 as well; values up to 1.2e-7 used to share the place of 1e-8, at or above
    // the lower bound of axes of smaller data). A value of 0 or below, which no logarithmic axis
    // shows, lies a whole axis length below the lower bound, outside the plot.
    int toPixel(float fValue) const;
};

template <typename T>
struct PlotCurve {
    int nCount = 0;
    const T* pX = nullptr;
    const T* pY = nullptr;
    // 0 is the default colour of the curve's drawing index.
    COLORREF color = 0;
};
using PlotCurveD = PlotCurve<double>;
using PlotCurveF = PlotCurve<float>;

class PlotFrame {
public:
    // Ranges of the axes after rounding; the linear mappings start at dXMinIn and dYMinIn.
    PlotFrame(double dXMinIn, double dXMaxIn, double dYMinIn, double dYMaxIn);

    void addCurve(int nCount, const double* pX, const double* pY, COLORREF color = 0);
    void addCurve(int nCount, const float* pX, const float* pY, COLORREF color = 0);
    void setNoMarkers() { bNoMarkers = true; }
    // The ordinates are drawn times this factor (the unit they are shown in; the frame's y
    // bounds and scale are in that unit). 1 at construction.
    void setYFactor(double dFactor) { dYFactor = dFactor; }
    // Borrowed scales; null puts the axis back on the linear mapping.
    void setXScale(const LogScale* pScale) { pXScale = pScale; }
    void setYScale(const LogScale* pScale) { pYScale = pScale; }

    // Draws the double curves, then the float ones, as polylines with their markers. A point
    // maps to (xOrigin + d, yOrigin - e), d and e from the scales or linear with xPerPixel and
    // yPerPixel units per pixel. A curve stops one point after the first point right of
    // rcClip; markers go only on the first point and on points strictly inside rcClip. A frame
    // whose four bounds are all below DBL_EPSILON draws nothing.
    void drawCurves(QPainter& painter, const QRect& rcClip, int yOrigin, float xPerPixel, float yPerPixel,
                    int xOrigin) const;
    // The same points as small circles (4 px across) in the curve pen, nothing joined.
    void drawDots(QPainter& painter, const QRect& rcClip, int yOrigin, float xPerPixel, float yPerPixel,
                  int xOrigin) const;

    // The smallest value above 0 of the curves' ordinates times the y factor, as drawn; 0 when
    // none is: where a logarithmic ordinate must reach down to hold every point it can show.
    double smallestPositiveOrdinate() const;

    // Default colour of drawing index i.
    static COLORREF defaultColor(int i);
    static int penWidth(int i);

    double dXMin;
    double dXMax;
    double dYMin;
    double dYMax;
    std::vector<PlotCurveD> vecCurvesD;
    std::vector<PlotCurveF> vecCurvesF;
    bool bNoMarkers = false;
    double dYFactor = 1.0;
    const LogScale* pXScale = nullptr;
    const LogScale* pYScale = nullptr;

private:
    struct Mapping;
    bool hasExtent() const;
    template <typename T>
    void drawCurve(QPainter& painter, const Mapping& map, const PlotCurve<T>& curve, int i, bool bDots) const;
    void drawAll(QPainter& painter, const Mapping& map, bool bDots) const;
};
