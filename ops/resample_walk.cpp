#include "ops/resample_walk.h"

#include <algorithm>
#include <cmath>

double axisValue(float fValue, bool bLinear)
{
    return bLinear ? static_cast<double>(fValue) : std::log(static_cast<double>(fValue));
}

float frequencyKey(float fFrequency, bool bLinearX)
{
    return static_cast<float>(axisValue(fFrequency, bLinearX));
}

CResampleWalk::CResampleWalk(const CurveSamples& curve, const ResampleAxes& axes, BelowFirstFrequency below)
    : bLinearX(axes.bLinearX), bLinearY(axes.bLinearY), below(below)
{
    const std::size_t nPoints = std::min(curve.x.size(), curve.y.size());
    vecNodes.reserve(nPoints);
    for (std::size_t i = 0; i < nPoints;) {
        std::size_t nEnd = i + 1;
        while (nEnd < nPoints && curve.x[nEnd] == curve.x[i])
            ++nEnd;
        vecNodes.push_back({axisValue(curve.x[i], bLinearX), axisValue(curve.y[i], bLinearY),
                            axisValue(curve.y[nEnd - 1], bLinearY)});
        if (nEnd - i > 1) {
            vecSteps.push_back({frequencyKey(curve.x[i], bLinearX), vecStepValues.size(), nEnd - i});
            for (std::size_t k = i; k < nEnd; ++k)
                vecStepValues.push_back(axisValue(curve.y[k], bLinearY));
        }
        if (vecNodes.size() == 2) {
            // The first point, and the first segment between two frequencies: the same point
            // unless the curve steps at its first frequency.
            const std::size_t nFirstEnd = i - 1;
            logFirst = {axisValue(curve.x[0], false), axisValue(curve.y[0], false)};
            logSegmentStart = {axisValue(curve.x[nFirstEnd], false), axisValue(curve.y[nFirstEnd], false)};
            logSegmentEnd = {axisValue(curve.x[i], false), axisValue(curve.y[i], false)};
        }
        i = nEnd;
    }
}

double CResampleWalk::valueAt(float fKey)
{
    nRepeat = bAsked && fKey == fLastKey ? nRepeat + 1 : 0;
    bAsked = true;
    fLastKey = fKey;
    // At a step the walk gives its points in turn rather than a point of a segment.
    while (nStep < vecSteps.size() && vecSteps[nStep].fKey < fKey)
        ++nStep;
    if (nStep < vecSteps.size() && vecSteps[nStep].fKey == fKey) {
        const WalkStep& step = vecSteps[nStep];
        return vecStepValues[step.nFirst + std::min(nRepeat, step.nCount - 1)];
    }

    const std::size_t nNodes = vecNodes.size();
    if (nNodes == 0)
        return 0.0;
    const double v = static_cast<double>(fKey);
    for (;;) {
        if (nSegment == 0 && vecNodes[0].x > v && (nNodes < 2 || below == BelowFirstFrequency::FirstOrdinate))
            return vecNodes[0].yBelow;
        if (nSegment + 1 >= nNodes)
            return vecNodes[nNodes - 1].yAbove;
        if (nSegment == 0 && vecNodes[0].x > v) {
            const double dAt = bLinearX ? std::log(v) : v;
            const double dLog = logFirst.y + (logSegmentEnd.y - logSegmentStart.y) * (dAt - logFirst.x)
                                                 / (logSegmentEnd.x - logSegmentStart.x);
            return bLinearY ? std::exp(dLog) : dLog;
        }
        const PlanePoint a{vecNodes[nSegment].x, vecNodes[nSegment].yAbove};
        const PlanePoint b{vecNodes[nSegment + 1].x, vecNodes[nSegment + 1].yBelow};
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
