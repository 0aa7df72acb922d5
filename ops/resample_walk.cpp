#include "ops/resample_walk.h"

#include <algorithm>
#include <cmath>

double axisValue(float fValue, bool bLinear)
{
    return bLinear ? static_cast<double>(fValue) : std::log(static_cast<double>(fValue));
}

CResampleWalk::CResampleWalk(const CurveSamples& curve, const ResampleAxes& axes, BelowFirstFrequency below)
    : bLinearX(axes.bLinearX), bLinearY(axes.bLinearY), below(below)
{
    const std::size_t nPoints = std::min(curve.x.size(), curve.y.size());
    vecWork.resize(nPoints);
    for (std::size_t i = 0; i < nPoints; ++i)
        vecWork[i] = {axisValue(curve.x[i], bLinearX), axisValue(curve.y[i], bLinearY)};
    if (nPoints >= 2) {
        logFirst = {axisValue(curve.x[0], false), axisValue(curve.y[0], false)};
        logSecond = {axisValue(curve.x[1], false), axisValue(curve.y[1], false)};
    }
}

double CResampleWalk::valueAt(float fKey)
{
    const std::size_t nPoints = vecWork.size();
    if (nPoints == 0)
        return 0.0;
    const double v = static_cast<double>(fKey);
    for (;;) {
        if (nSegment + 1 >= nPoints)
            return vecWork[nPoints - 1].y;
        if (nSegment == 0 && vecWork[0].x > v) {
            if (below == BelowFirstFrequency::FirstOrdinate)
                return vecWork[0].y;
            const double dAt = bLinearX ? std::log(v) : v;
            const double dLog =
                logFirst.y + (logSecond.y - logFirst.y) * (dAt - logFirst.x) / (logSecond.x - logFirst.x);
            return bLinearY ? std::exp(dLog) : dLog;
        }
        const PlanePoint& a = vecWork[nSegment];
        const PlanePoint& b = vecWork[nSegment + 1];
        if (v > b.x) {
            ++nSegment;
            continue;
        }
        // The key's vertical meets the segment's line inside the segment, or before it when a
        // key falls just below the segment's first point (a frequency's logarithm rounded to a
        // float): the line through the two points, which at the second point is that point's
        // ordinate, after which the walk moves on.
        if (b.x == a.x)
            return a.y;
        if (v == b.x) {
            ++nSegment;
            return b.y;
        }
        return a.y + (b.y - a.y) * ((v - a.x) / (b.x - a.x));
    }
}
