// Over 600 lines: the geometry, the logarithmic bounds and the vectorised point mapping are one
// set of rules that the painters and the mouse code must share.
#include "plot/plot_geometry.h"

#include "core/nice_range.h"
#include "core/record.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>


namespace {

constexpr float kPlotGeometryEpsilon = CPlotGeometry::kFloatEpsilon;
// Lengths of the axes in pixels besides the margins: the linear tick spacings leave 60 px of
// the height, a logarithmic ordinate runs from y0 = H - 35 up to 45.
constexpr int kBottomMargin = 35;
constexpr int kLinearYReserve = 60;
constexpr int kLogYReserve = 80;
constexpr int kRightMargin = 40;
// No walk over a logarithmic axis takes more ticks than this (nine per decade over the widest
// float range shown in any unit is far below it).
constexpr int kPlotGeometryMaxLogTicks = 4000;
// Divisions (multiplications) by 10 that bring any finite positive double down to 10 or below
// (up to 1 or above), with room to spare: the walks over the decades of a logarithmic axis's
// bounds take at most so many steps.
constexpr int kShownDecadeWalk = 400;
// From here on every float is a whole number (1 / FLT_EPSILON).
constexpr float kWholeFloatLimit = 8388608.0f;

// The integer at the start of v printed as "%g": 2.34 gives 2, and a value that "%g" rounds up
// to "10" gives 10. 0 when the text does not start with a number.
template <class Real>
int leadingInteger(Real v)
{
    std::array<char, 64> text{};
    const auto printed = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::general, 6);
    if (printed.ec != std::errc())
        return 0;
    int n = 0;
    const char* pBegin = text.data();
    if (*pBegin == '+')
        ++pBegin;
    if (std::from_chars(pBegin, printed.ptr, n).ec != std::errc())
        return 0;
    return n;
}


LogAxisScale logScale(const LogAxisBounds& bounds, int nLength)
{
    LogAxisScale scale;
    scale.bounds = bounds;
    // A window too small for its margins still gets an axis of one pixel.
    scale.nLength = std::max(1, nLength);
    const auto fLogLower = static_cast<float>(std::log10(bounds.dLower));
    const auto fLogUpper = static_cast<float>(std::log10(bounds.dUpper));
    scale.fDecades = fLogUpper - fLogLower;
    const double dOffset = static_cast<double>(fLogLower / scale.fDecades * static_cast<float>(scale.nLength));
    scale.nOffset = std::isfinite(dOffset)
                        ? static_cast<int>(std::clamp(dOffset, -CPlotGeometry::kPixelLimit, CPlotGeometry::kPixelLimit))
                        : 0;
    return scale;
}

// trunc(log10(v) / decades * length) in float, as the painters place logarithmic values;
// false for a value without a logarithm.
bool logPixel(double dValue, const LogAxisScale& scale, double& dPixel)
{
    if (!(dValue > 0.0) || !std::isfinite(dValue))
        return false;
    const auto fLog = static_cast<float>(std::log10(dValue));
    const double d = static_cast<double>(fLog / scale.fDecades * static_cast<float>(scale.nLength));
    if (std::isnan(d))
        return false;
    dPixel = std::trunc(std::clamp(d, -CPlotGeometry::kPixelLimit, CPlotGeometry::kPixelLimit));
    return true;
}

} // namespace

bool isNoDataRange(float fLo, float fHi)
{
    if (!std::isfinite(fLo) || !std::isfinite(fHi))
        return true;
    return fLo >= CPlotGeometry::kNoDataMinimum && fHi <= -CPlotGeometry::kNoDataMinimum;
}

QString tickLabelFormat(float fStep)
{
    if (fStep <= 0.99f)
        return fStep > 0.1f ? QStringLiteral("%.2f") : QStringLiteral("%.2G");
    if (fStep >= kWholeFloatLimit)
        return QStringLiteral("%.2G");
    const float fRest = std::fabs(fStep - std::trunc(fStep));
    if (fRest <= kPlotGeometryEpsilon)
        return QStringLiteral("%.0f");
    for (int k = 1; k <= 9; ++k) {
        if (std::fabs(fRest - static_cast<float>(k) * 0.1f) <= kPlotGeometryEpsilon)
            return QStringLiteral("%.1f");
    }
    return fStep < 1000.0f ? QStringLiteral("%.2f") : QStringLiteral("%.2G");
}

QString shownStepLabelFormat(double dStep)
{
    // A double beyond the float range has no float to stand for it.
    if (!(std::fabs(dStep) <= static_cast<double>(FLT_MAX)))
        return QStringLiteral("%.2G");
    return tickLabelFormat(static_cast<float>(dStep));
}

double gridLineValue(double dFirst, int i, double dStep)
{
    const double dSum = dFirst + i * dStep;
    if (!std::isfinite(dFirst) || !std::isfinite(dStep) || dStep == 0.0)
        return dSum;
    // The lines move onto the multiples only by the rounding of float limits and steps: a few
    // units in the last place of a float, and never more than a thousandth of a step, far below
    // what a label shows. A first line that lies further off a multiple stays where it is, so
    // that a label never reads a multiple its line is not (1.661 for a line at 1.66173).
    constexpr double kMultipleTolerance = 1e-3;
    constexpr double kRoundingUnits = 16.0;
    constexpr double kLargestMultiple = 1e12;
    const double dSteps = dFirst / dStep;
    const double dWhole = std::nearbyint(dSteps);
    if (std::fabs(dSteps - dWhole) > kMultipleTolerance || std::fabs(dWhole) > kLargestMultiple)
        return dSum;
    const double dRounding = kRoundingUnits * FLT_EPSILON * std::max(std::fabs(dFirst), std::fabs(dStep));
    if (std::fabs(dFirst - dWhole * dStep) > dRounding)
        return dSum;
    return (dWhole + i) * dStep;
}

QString formatTickLabel(const QString& strFormat, double dValue)
{
    // QString::asprintf formats numbers in the C locale whatever the user's locale is.
    return QString::asprintf(strFormat.toLatin1().constData(), dValue);
}

namespace {

// The digits and the conversion of a printf format "%.<digits><conversion>" of one floating
// number; false for any other format.
bool splitLabelFormat(const QString& strFormat, int& nDigits, QChar& cConversion)
{
    if (strFormat.size() < 4 || !strFormat.startsWith(QLatin1String("%.")))
        return false;
    cConversion = strFormat.back();
    bool bNumber = false;
    nDigits = QStringView(strFormat).mid(2, strFormat.size() - 3).toInt(&bNumber);
    return bNumber && nDigits >= 0 && QStringLiteral("fFgGeE").contains(cConversion);
}

} // namespace

QStringList lineLabelTexts(double dFirst, int nLines, double dStep, const QString& strAxisFormat)
{
    // The labels print the lines as gridLineValue places them (the line at zero exactly 0), and
    // each is judged on the value of its line as drawn, dFirst + i * dStep, which that placing
    // may move by up to a thousandth of a step.
    std::vector<double> vecValues;
    std::vector<double> vecLines;
    vecValues.reserve(static_cast<std::size_t>(std::max(nLines, 0)));
    vecLines.reserve(vecValues.capacity());
    for (int i = 0; i < nLines; ++i) {
        vecValues.push_back(gridLineValue(dFirst, i, dStep));
        vecLines.push_back(dFirst + i * dStep);
    }
    const auto textsIn = [&](const QString& strFormat) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(vecValues.size()));
        for (const double dValue : vecValues)
            texts << formatTickLabel(strFormat, dValue);
        return texts;
    };
    QStringList texts = textsIn(strAxisFormat);
    if (!std::isfinite(dStep) || dStep == 0.0)
        return texts;
    // A label reads its line's value when it prints it within this fraction of the step: far
    // below what a pixel shows, far above the rounding of float limits and steps.
    constexpr double kLabelValueTolerance = 1e-3;
    const double dTolerance = kLabelValueTolerance * std::fabs(dStep);
    const auto readsEvery = [&](const QStringList& candidates) {
        for (std::size_t k = 0; k < vecLines.size(); ++k) {
            // A value that is no finite number has no digits to show.
            if (!std::isfinite(vecLines[k]))
                continue;
            bool bNumber = false;
            const double dRead = candidates[static_cast<qsizetype>(k)].toDouble(&bNumber);
            if (!bNumber || !(std::fabs(dRead - vecLines[k]) <= dTolerance))
                return false;
        }
        return true;
    };
    if (readsEvery(texts))
        return texts;
    const QString strStepFormat = shownStepLabelFormat(dStep);
    if (strStepFormat != strAxisFormat) {
        texts = textsIn(strStepFormat);
        if (readsEvery(texts))
            return texts;
    }
    // As few more digits as show every value, in the style of the step's format: "%.2G" becomes
    // "%.3G", "%.4G", ..., "%.2f" becomes "%.3f". Seventeen significant digits print every double
    // as it is held.
    constexpr int kMostLabelDigits = 17;
    int nDigits = 0;
    QChar cConversion;
    if (!splitLabelFormat(strStepFormat, nDigits, cConversion)) {
        nDigits = 0;
        cConversion = QLatin1Char('G');
    }
    while (nDigits < kMostLabelDigits) {
        ++nDigits;
        texts = textsIn(QStringLiteral("%.") + QString::number(nDigits) + cConversion);
        if (readsEvery(texts))
            break;
    }
    return texts;
}

namespace {

// The bounds of the logarithmic axis over [lo, hi], computed in Real. Each walk over the
// decades (lo and hi down to 10 or up to 1) takes at most nDecadeWalk steps; a bound found
// within them holds its end of the data, so that a range of 1e-12 to 0.003 gets the bounds
// 1e-12 and 0.004 (a walk of twelve steps at most gave the lower bound 0.01, above the upper
// one, and left every value of the curve out).
template <class Real>
LogAxisBounds logBoundsIn(Real lo, Real hi, int nDecadeWalk)
{
    const Real kTen = 10;
    const Real kOne = 1;
    const Real kNearOne = static_cast<Real>(0.000005);
    // A range that is not finite has no decades to walk: it gets the bounds of 0.1 to 10.
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return logBoundsIn<Real>(static_cast<Real>(0.1), kTen, nDecadeWalk);
    Real lower = static_cast<Real>(0.1);
    Real upper = kTen;
    Real step = static_cast<Real>(0.1);
    int k = 0;
    if (lo > kOne) {
        Real v = lo;
        while (v > kTen && k < nDecadeWalk) {
            v /= kTen;
            ++k;
        }
        if (k < nDecadeWalk - 1) {
            lower = static_cast<Real>(leadingInteger(v));
            step = kOne;
            for (int i = 0; i < k; ++i) {
                lower *= kTen;
                step *= kTen;
            }
        } else {
            lower = step = static_cast<Real>(0.1);
        }
    } else if (lo > 0) {
        Real v = lo;
        while (v + kNearOne < kOne && k < nDecadeWalk) {
            v *= kTen;
            ++k;
        }
        if (k < nDecadeWalk - 1 && std::isfinite(v)) {
            lower = static_cast<Real>(leadingInteger(v));
            step = kOne;
            for (int i = 0; i < k; ++i) {
                lower /= kTen;
                step /= kTen;
            }
        }
    }
    const bool bFromZero = !(lo > 0) || !(lower > 0);
    if (bFromZero) {
        // lo is zero or negative (or so small that its decade underflows): no data to start
        // from; the bounds of an axis fitted from zero.
        lower = step = (((hi - kOne) - lo) / kTen >= static_cast<Real>(0.1)) ? static_cast<Real>(0.1)
                                                                             : static_cast<Real>(0.01);
    }
    k = 0;
    if (hi > kOne) {
        Real v = hi;
        while (v > kTen && k < nDecadeWalk) {
            v /= kTen;
            ++k;
        }
        if (k < nDecadeWalk - 1) {
            upper = static_cast<Real>(leadingInteger(v) + 1);
            for (int i = 0; i < k; ++i)
                upper *= kTen;
        } else {
            upper = static_cast<Real>(0.1);
        }
    } else {
        Real v = hi;
        while (v + kNearOne < kOne && k < nDecadeWalk) {
            v *= kTen;
            ++k;
        }
        if (k < nDecadeWalk - 1 && std::isfinite(v) && v > 0) {
            upper = static_cast<Real>(leadingInteger(v) + 1);
            for (int i = 0; i < k; ++i)
                upper /= kTen;
        } else {
            upper = static_cast<Real>(0.1);
        }
    }
    // A value "%g" cannot start with a digit of (a number that is not finite) leaves a zero
    // bound, which has no logarithm: such an axis takes the bounds of 0.1 to 10.
    if (!(lower > 0) || !std::isfinite(lower) || !(upper > 0) || !std::isfinite(upper) || !(step > 0))
        return logBoundsIn<Real>(static_cast<Real>(0.1), kTen, nDecadeWalk);
    // The lower bound of an axis fitted from zero can stand above data that all lie below 0.1
    // or 0.01 (values of 0.001 and 0): it starts as many decades lower as leave at least one
    // decade below the upper bound, so that the axis runs upwards and holds them. A lower
    // bound from data lies at or below lo, below the upper bound.
    // (A lower bound never goes below the smallest number of its type: the walk stops there.)
    for (int n = 0; (bFromZero ? lower * kTen > upper : lower >= upper) && lower / kTen > 0 && n < nDecadeWalk;
         ++n) {
        lower /= kTen;
        step /= kTen;
    }
    return LogAxisBounds{static_cast<double>(lower), static_cast<double>(upper), static_cast<double>(step)};
}

} // namespace

LogAxisBounds logAxisBounds(double dLo, double dHi)
{
    return logBoundsIn<double>(dLo, dHi, kShownDecadeWalk);
}

LogAxisBounds logAxisBoundsWithin(float fLo, float fHi, int nDecadeWalk)
{
    return logBoundsIn<float>(fLo, fHi, nDecadeWalk);
}

int logTickLimit(double dLower, double dUpper, double dStep, float fDecades, int nOffset, int nLength, int nOrigin,
                 int nLimit, bool bForward)
{
    double v = dLower;
    int d = 0;
    const LogAxisScale scale{{dLower, dUpper, dStep}, fDecades, nLength, nOffset};
    for (int nTick = 0; dUpper >= v + 0.1 * dStep && nTick < kPlotGeometryMaxLogTicks; ++nTick) {
        v += dStep;
        const int nPrevious = d;
        double dPixel = 0.0;
        if (logPixel(v, scale, dPixel))
            d = static_cast<int>(dPixel) - nOffset;
        if (bForward && nOrigin + d > nLimit)
            return nOrigin + nPrevious;
        if (!bForward && nOrigin - d < nLimit)
            return nOrigin - nPrevious;
        if (v + 0.1 * dStep >= 10.0 * dStep)
            dStep *= 10.0;
    }
    return bForward ? nOrigin + d : nOrigin - d;
}

namespace {

// The smallest and the largest value above 0 of one coordinate (bOrdinate: y, else x) over
// every point of the visible curves of that record kind and quantity; kNoDataMinimum for both
// when there is none.
std::pair<float, float> positiveCoordinateRange(const CRecord* pFirst, int nKind, int nQuantity, bool bOrdinate)
{
    // From the largest float: a value above the no-data marker is a value as well.
    float fSmallest = FLT_MAX;
    float fLargest = 0.0f;
    for (const CRecord* pRecord = pFirst; pRecord != nullptr; pRecord = pRecord->pNext) {
        if (pRecord->nKind != nKind)
            continue;
        for (int j = 0; j < pRecord->nCurveCount; ++j) {
            const auto k = static_cast<std::size_t>(j);
            if (pRecord->pVisible[k] == 0 || pRecord->pQuantity[k] != nQuantity)
                continue;
            const std::vector<float>& values = bOrdinate ? pRecord->ppY[k] : pRecord->ppX[k];
            const int n = std::min(pRecord->pNumPoints[k], static_cast<int>(values.size()));
            for (int i = 0; i < n; ++i) {
                const float fValue = values[static_cast<std::size_t>(i)];
                if (fValue > 0.0f) {
                    fSmallest = std::min(fSmallest, fValue);
                    fLargest = std::max(fLargest, fValue);
                }
            }
        }
    }
    if (!(fLargest > 0.0f))
        return {CPlotGeometry::kNoDataMinimum, CPlotGeometry::kNoDataMinimum};
    return {fSmallest, fLargest};
}

} // namespace

std::pair<float, float> positiveOrdinateRange(const CRecord* pFirst, int nKind, int nQuantity)
{
    return positiveCoordinateRange(pFirst, nKind, nQuantity, true);
}

float smallestAbscissa(const CRecord* pFirst, int nKind, int nQuantity)
{
    return positiveCoordinateRange(pFirst, nKind, nQuantity, false).first;
}

QString ordinateUnitOf(const QString& strTitle)
{
    const qsizetype nOpen = strTitle.lastIndexOf(QLatin1Char('('));
    const qsizetype nClose = strTitle.lastIndexOf(QLatin1Char(')'));
    if (nOpen >= 1 && nClose >= 1)
        return nClose > nOpen ? strTitle.mid(nOpen + 1, nClose - nOpen - 1) : QString();
    if (nOpen < 0 && nClose < 0) {
        const qsizetype nComma = strTitle.lastIndexOf(QLatin1Char(','));
        if (nComma >= 1)
            return strTitle.mid(nComma + 1).trimmed();
    }
    return QString();
}

PlotPainterKind plotPainterKind(int nDisplayMode, bool bLogXSpectra, bool bLogYSpectra, bool bLogXAccel)
{
    if (nDisplayMode != 0)
        return bLogXAccel ? PlotPainterKind::LogX : PlotPainterKind::Linear;
    if (bLogXSpectra && bLogYSpectra)
        return PlotPainterKind::LogLog;
    if (bLogXSpectra)
        return PlotPainterKind::LogX;
    if (bLogYSpectra)
        return PlotPainterKind::LogY;
    return PlotPainterKind::Linear;
}

CPlotGeometry::CPlotGeometry(const PlotGeometryInput& input) : in(input)
{
    const int W = in.nWidth;
    const int H = in.nHeight;
    const int nKind = in.nDisplayMode != 0 ? 1 : 0;
    bLogX = in.ePainter == PlotPainterKind::LogX || in.ePainter == PlotPainterKind::LogLog;
    bLogY = nKind == 0 && (in.ePainter == PlotPainterKind::LogY || in.ePainter == PlotPainterKind::LogLog);
    bXNoData = isNoDataRange(in.fXMin, in.fXMax);
    bYNoData = isNoDataRange(in.fYMin, in.fYMax);

    dXLo = in.fXMin;
    dXHi = in.fXMax;
    dYLo = in.fYMin;
    dYHi = in.fYMax;
    if (!bYNoData) {
        // In double: a value near the largest float in m/s² lies beyond it in cm/sec².
        const double dScaledLo = static_cast<double>(in.fYMin) * in.dUnitFactor;
        const double dScaledHi = static_cast<double>(in.fYMax) * in.dUnitFactor;
        double dRoundedLo = dScaledLo;
        double dRoundedHi = dScaledHi;
        CNiceRange::roundRange(dRoundedLo, dRoundedHi, 1.05);
        // A logarithmic ordinate cannot start at 0 or below: where the rounding reaches it, the
        // range keeps its own limits instead of falling back to the smallest ordinate.
        if (bLogY && !(dRoundedLo > 0.0) && dScaledLo > 0.0) {
            dRoundedLo = dScaledLo;
            dRoundedHi = dScaledHi;
        }
        dYLo = in.ordinate.minimum.isAuto ? dRoundedLo : dScaledLo;
        dYHi = in.ordinate.maximum.isAuto ? dRoundedHi : dScaledHi;
    }

    nXTicks = std::max(1, CNiceRange::tickCount(dXLo, dXHi));
    nYTicks = std::max(1, CNiceRange::tickCount(dYLo, dYHi));
    dXStep = (dXHi - dXLo) / nXTicks;
    dYStep = (dYHi - dYLo) / nYTicks;
    strXFormat = shownStepLabelFormat(dXStep);
    strYFormat = shownStepLabelFormat(dYStep);

    nLeft = ordinateAxisX(strYFormat == QLatin1String("%.2G") ? 70 : 40, in.nOrdinateLabelWidth);
    nMargin = nLeft + kRightMargin;
    nBottom = H - kBottomMargin;
    // A window too small for its margins still gets a spacing of one pixel, so no division by
    // zero follows.
    nXSpacing = std::max(1, static_cast<int>(static_cast<double>(W - nMargin) / (nXTicks + 0.5)));
    nYSpacing = std::max(1, static_cast<int>(static_cast<double>(H - kLinearYReserve) / (nYTicks + 0.5)));

    // A no-data axis labels tick i with i * 0.1: it maps that value there, so that a point
    // clicked on a tick (a manual spectrum input) takes the value its label shows.
    if (bXNoData) {
        dXOrigin = 0.0;
        dXPerPixel = kNoDataTickValue / nXSpacing;
    } else {
        dXOrigin = dXLo;
        dXPerPixel = dXStep / nXSpacing;
    }
    if (bYNoData) {
        dYOrigin = 0.0;
        dYPerPixel = kNoDataTickValue / nYSpacing;
    } else {
        dYOrigin = dYLo;
        dYPerPixel = dYStep / nYSpacing;
    }

    if (bLogX) {
        LogAxisBounds bounds = bXNoData ? logAxisBounds(0.1, 10.0) : logAxisBounds(in.fXMin, in.fXMax);
        // An automatic range starts at 0, which a logarithmic axis cannot show: its bounds
        // start at 0.1 or 0.01. A shown point below that (a spectrum from 0.05 Hz, the first
        // samples of an accelerogram) moves the lower bound down to it, so that no point falls
        // left of the axis.
        if (!bXNoData && !(in.fXMin > 0.0f)) {
            const float fSmallest = smallestAbscissa(in.pFirstRecord, nKind, in.nQuantity);
            if (fSmallest < bounds.dLower)
                bounds = logAxisBounds(fSmallest, in.fXMax);
        }
        logX = logScale(bounds, W - nMargin);
    }
    if (bLogY) {
        LogAxisBounds bounds;
        if (bYNoData) {
            bounds = logAxisBounds(0.1, 10.0);
        } else {
            double dLowerData = dYLo;
            bool bNoShownOrdinate = false;
            // A range that starts at 0 (or below) has no lower bound of its own: the smallest
            // value shown is it. A range that starts above 0 keeps its start, however small (a
            // zoom into values of 1e-9 starts at 1e-9).
            if (!(dYLo > 0.0)) {
                const auto [fSmallest, fLargest] = positiveOrdinateRange(in.pFirstRecord, nKind, in.nQuantity);
                // No shown curve to start from (all hidden, or none of the plotted quantity):
                // its "nothing found" value is no ordinate, and would stand as a lone label
                // (90000) over the axis. The axis is then drawn as one without data.
                bNoShownOrdinate = fSmallest == kNoDataMinimum && fLargest == kNoDataMinimum;
                dLowerData = static_cast<double>(fSmallest) * in.dUnitFactor;
                // Curves of one value (a spectrum of 1e-9 everywhere) would lie on the lower
                // bound, under the abscissa's line: they stand a decade above it.
                if (fSmallest == fLargest)
                    dLowerData /= 10.0;
            }
            bounds = bNoShownOrdinate ? logAxisBounds(0.1, 10.0) : logAxisBounds(dLowerData, dYHi);
        }
        logY = logScale(bounds, H - kLogYReserve);
    }
}

QRect CPlotGeometry::plotArea() const
{
    // A logarithmic bound lands where its truncated logarithm puts it, within a pixel of the
    // scale's length: the area reaches both.
    int nRight = nLeft + nXTicks * nXSpacing;
    int nPixel = 0;
    if (bLogX)
        nRight = mapLogX(logX.bounds.dUpper, nPixel) ? std::max(nPixel, nLeft + logX.nLength) : nLeft + logX.nLength;
    int nTop = nBottom - nYTicks * nYSpacing;
    if (bLogY)
        nTop = mapLogY(logY.bounds.dUpper, nPixel) ? std::min(nPixel, nBottom - logY.nLength) : nBottom - logY.nLength;
    return QRect(QPoint(nLeft, std::min(nTop, nBottom)), QPoint(std::max(nRight, nLeft), nBottom));
}

bool CPlotGeometry::mapLogX(double dX, int& nPx) const
{
    double dPixel = 0.0;
    if (!logPixel(dX, logX, dPixel))
        return false;
    nPx = toPixel(nLeft + dPixel - logX.nOffset);
    return true;
}

bool CPlotGeometry::mapLogY(double dYDisplay, int& nPy) const
{
    double dPixel = 0.0;
    if (!logPixel(dYDisplay, logY, dPixel))
        return false;
    nPy = toPixel(nBottom - (dPixel - logY.nOffset));
    return true;
}

namespace {
// True when a pixel coordinate (|d| <= kPixelLimit) lies so close to a whole number that a
// rounding difference of the last places could move its truncation.
constexpr double kIntegerMargin = 1.0e-6;
inline bool nearInteger(double d)
{
    const double dFraction = d - static_cast<double>(static_cast<long long>(d));
    return std::fabs(dFraction) < kIntegerMargin || std::fabs(dFraction) > 1.0 - kIntegerMargin;
}

// The linear mapping of mapX and mapY with the reciprocals of the pixel sizes.
struct LinearMapping {
    double dLeft;
    double dBottom;
    double dXOrigin;
    double dYOrigin;
    double dXPerPixel;
    double dYPerPixel;
    double dXScale; // 1 / dXPerPixel
    double dYScale; // 1 / dYPerPixel
    double dFactor; // unit factor of the ordinate
};

inline double clampPixel(double d)
{
    return std::min(std::max(d, -CPlotGeometry::kPixelLimit), CPlotGeometry::kPixelLimit);
}

// A multiplication by the reciprocal instead of the division per point: the two differ by a
// few units in the last place, which changes the truncated pixel only when the quotient lies
// right at an integer; those few points take the exact division, so every pixel is the one
// mapX and mapY give.
inline void mapLinearPoint(const LinearMapping& m, float fX, float fY, int& nPx, int& nPy, bool& bValid)
{
    const double dXOffset = static_cast<double>(fX) - m.dXOrigin;
    const double dYOffset = static_cast<double>(fY) * m.dFactor - m.dYOrigin;
    double dx = m.dLeft + dXOffset * m.dXScale;
    double dy = m.dBottom - dYOffset * m.dYScale;
    bValid = dx == dx && dy == dy;
    dx = bValid ? clampPixel(dx) : 0.0;
    dy = bValid ? clampPixel(dy) : 0.0;
    // A point of no number keeps its pixel 0: the exact division would give its NaN back.
    if (bValid && nearInteger(dx))
        dx = clampPixel(m.dLeft + dXOffset / m.dXPerPixel);
    if (bValid && nearInteger(dy))
        dy = clampPixel(m.dBottom - dYOffset / m.dYPerPixel);
    nPx = static_cast<int>(dx);
    nPy = static_cast<int>(dy);
}

#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
// Compiled once per vector instruction set and picked at load time: the four lanes are one
// 256-bit register with AVX2, two SSE2 registers elsewhere.
#define PLOT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PLOT_VECTOR_CLONES
#endif

#if defined(__GNUC__)
using Double4 = double __attribute__((vector_size(32)));
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));

// Four points at a time: every lane performs the operations of mapLinearPoint in the same order
// in double precision (AVX2 brings no fused multiply-add, so none is contracted), and a group
// with a pixel near an integer goes through mapLinearPoint for its exact division.
PLOT_VECTOR_CLONES void mapLinearPoints(const LinearMapping& m, const float* pX, const float* pY, int n, int* pPx,
                                        int* pPy, bool* pValid)
{
    constexpr double kLimit = CPlotGeometry::kPixelLimit;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Float4 fX;
        Float4 fY;
        std::memcpy(&fX, pX + i, sizeof fX);
        std::memcpy(&fY, pY + i, sizeof fY);
        const Double4 x = __builtin_convertvector(fX, Double4);
        const Double4 y = __builtin_convertvector(fY, Double4);
        const Double4 yScaled = y * m.dFactor;
        Double4 dx = m.dLeft + (x - m.dXOrigin) * m.dXScale;
        Double4 dy = m.dBottom - (yScaled - m.dYOrigin) * m.dYScale;
        const auto valid = (dx == dx) & (dy == dy);
        const Double4 vZero = {};
        dx = dx < -kLimit ? -kLimit : dx;
        dx = dx > kLimit ? kLimit : dx;
        dy = dy < -kLimit ? -kLimit : dy;
        dy = dy > kLimit ? kLimit : dy;
        dx = valid ? dx : vZero;
        dy = valid ? dy : vZero;
        const Int4 tx = __builtin_convertvector(dx, Int4);
        const Int4 ty = __builtin_convertvector(dy, Int4);
        Double4 fractionX = dx - __builtin_convertvector(tx, Double4);
        Double4 fractionY = dy - __builtin_convertvector(ty, Double4);
        fractionX = fractionX < 0.0 ? -fractionX : fractionX;
        fractionY = fractionY < 0.0 ? -fractionY : fractionY;
        const auto vNear = (fractionX < kIntegerMargin) | (fractionX > 1.0 - kIntegerMargin) |
                          (fractionY < kIntegerMargin) | (fractionY > 1.0 - kIntegerMargin);
        if ((vNear[0] | vNear[1] | vNear[2] | vNear[3]) != 0) {
            for (int j = i; j < i + 4; ++j)
                mapLinearPoint(m, pX[j], pY[j], pPx[j], pPy[j], pValid[j]);
            continue;
        }
        std::memcpy(pPx + i, &tx, sizeof tx);
        std::memcpy(pPy + i, &ty, sizeof ty);
        for (int j = 0; j < 4; ++j)
            pValid[i + j] = valid[j] != 0;
    }
    for (; i < n; ++i)
        mapLinearPoint(m, pX[i], pY[i], pPx[i], pPy[i], pValid[i]);
}
#else
void mapLinearPoints(const LinearMapping& m, const float* pX, const float* pY, int n, int* pPx, int* pPy,
                     bool* pValid)
{
    for (int i = 0; i < n; ++i)
        mapLinearPoint(m, pX[i], pY[i], pPx[i], pPy[i], pValid[i]);
}
#endif
} // namespace

void CPlotGeometry::mapPoints(const float* pX, const float* pY, int n, int* pPx, int* pPy, bool* pValid) const
{
    if (bLogX || bLogY) {
        for (int i = 0; i < n; ++i)
            pValid[i] = mapX(pX[i], pPx[i]) && mapY(pY[i], pPy[i]);
        return;
    }
    const LinearMapping mapping{static_cast<double>(nLeft),
                                static_cast<double>(nBottom),
                                dXOrigin,
                                dYOrigin,
                                dXPerPixel,
                                dYPerPixel,
                                1.0 / dXPerPixel,
                                1.0 / dYPerPixel,
                                in.dUnitFactor};
    mapLinearPoints(mapping, pX, pY, n, pPx, pPy, pValid);
}

int CPlotGeometry::yZeroRow() const
{
    const double d = nBottom - (0.0 - dYOrigin) / dYPerPixel;
    return std::isnan(d) ? nBottom : toPixel(d);
}

namespace {

// The value as a float: beyond the float range, the largest float of its sign.
float heldAsFloat(double dValue)
{
    constexpr auto dLargest = static_cast<double>(FLT_MAX);
    return static_cast<float>(std::isnan(dValue) ? dValue : std::clamp(dValue, -dLargest, dLargest));
}

} // namespace

CFloatPoint CPlotGeometry::screenToData(QPoint pt) const
{
    double dX = 0.0;
    if (bLogX)
        dX = std::pow(10.0, (pt.x() - nLeft + logX.nOffset) * static_cast<double>(logX.fDecades) / logX.nLength);
    else
        dX = (pt.x() - nLeft) * dXPerPixel + dXOrigin;
    const double dFactor = in.dUnitFactor != 0.0 ? in.dUnitFactor : 1.0;
    double dY = 0.0;
    if (bLogY)
        dY = std::pow(10.0, (nBottom - pt.y() + logY.nOffset) * static_cast<double>(logY.fDecades) / logY.nLength) /
             dFactor;
    else
        dY = (dYOrigin + (nBottom - pt.y()) * dYPerPixel) / dFactor;
    return CFloatPoint(heldAsFloat(dX), heldAsFloat(dY));
}
