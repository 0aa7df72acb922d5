#include "ops/resample_walk.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    vecWork.resize(nPoints);
    // A point stands at the key of its frequency, the very value the keys it is read at are made
    // of: on a logarithmic axis a key is a float, which the double logarithm of the frequency
    // exceeds or falls short of, and a key compared with that would step past the curve's own
    // point into the next segment or stop short of it.
    for (std::size_t i = 0; i < nPoints; ++i)
        vecWork[i] = {static_cast<double>(frequencyKey(curve.x[i], bLinearX)), axisValue(curve.y[i], bLinearY)};
    // Neighbours of one key are one step, also where their frequencies differ but their
    // logarithms round to one float (frequencyKeys takes them as one run too).
    const auto keyOf = [this](std::size_t i) { return static_cast<float>(vecWork[i].x); };
    for (std::size_t i = 0; i < nPoints;) {
        std::size_t nEnd = i + 1;
        while (nEnd < nPoints && keyOf(nEnd) == keyOf(i))
            ++nEnd;
        if (nEnd - i > 1)
            vecSteps.push_back({keyOf(i), i, nEnd - i});
        if (i > 0 && bOneFrequency) {
            // The first point, and the first segment between two frequencies: the same point
            // unless the curve steps at its first frequency.
            bOneFrequency = false;
            logFirst = {axisValue(curve.x[0], false), axisValue(curve.y[0], false)};
            logSegmentStart = {axisValue(curve.x[i - 1], false), axisValue(curve.y[i - 1], false)};
            logSegmentEnd = {axisValue(curve.x[i], false), axisValue(curve.y[i], false)};
        }
        i = nEnd;
    }
    fNextStepKey = vecSteps.empty() ? std::numeric_limits<float>::infinity() : vecSteps.front().fKey;
}

const CResampleWalk::WalkStep* CResampleWalk::stepAt(float fKey)
{
    while (fKey > fNextStepKey) {
        ++nStep;
        fNextStepKey = nStep < vecSteps.size() ? vecSteps[nStep].fKey : std::numeric_limits<float>::infinity();
    }
    if (nStep == vecSteps.size() || fKey != fNextStepKey)
        return nullptr;
    return &vecSteps[nStep];
}

double CResampleWalk::valueAt(const ResampleKey& key)
{
    // At a step the walk reads the step's run at the key's share rather than a segment.
    if (key.fKey >= fNextStepKey)
        if (const WalkStep* pStep = stepAt(key.fKey)) {
            const RunPosition at = runPosition(pStep->nCount, key.share);
            const double dAt = vecWork[pStep->nFirst + at.nPoint].y;
            if (at.dOnward == 0.0)
                return dAt;
            return valueOnward(dAt, vecWork[pStep->nFirst + at.nPoint + 1].y, at.dOnward);
        }
    const std::size_t nPoints = vecWork.size();
    if (nPoints == 0)
        return 0.0;
    const double v = static_cast<double>(key.fKey);
    for (;;) {
        if (nSegment + 1 >= nPoints)
            return vecWork[nPoints - 1].y;
        if (nSegment == 0 && vecWork[0].x > v) {
            if (below == BelowFirstFrequency::FirstOrdinate || bOneFrequency)
                return vecWork[0].y;
            const double dAt = bLinearX ? std::log(v) : v;
            const double dLog = logFirst.y + (logSegmentEnd.y - logSegmentStart.y) * (dAt - logFirst.x)
                                                 / (logSegmentEnd.x - logSegmentStart.x);
            return bLinearY ? std::exp(dLog) : dLog;
        }
        const PlanePoint& a = vecWork[nSegment];
        const PlanePoint& b = vecWork[nSegment + 1];
        if (v > b.x) {
            ++nSegment;
            continue;
        }
        // The key lies inside the segment (the walk has passed every point below it): the line
        // through the two points, which at the second point is that point's ordinate, after
        // which the walk moves on.
        if (b.x == a.x)
            return a.y;
        if (v == b.x) {
            ++nSegment;
            return b.y;
        }
        return a.y + (b.y - a.y) * ((v - a.x) / (b.x - a.x));
    }
}
