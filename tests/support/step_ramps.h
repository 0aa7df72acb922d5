#pragma once
// Steps of a spectrum (neighbouring points at one frequency) against steep ramps. An operation
// keeps a step as a step when the curve with the step gives what the same curve gives with the
// step opened into a ramp 1e-4 Hz wide: beside the step the same values, and at the step's
// frequency the points the ramped result holds across its ramp, from the value arriving at the
// ramp's foot to the value leaving its top, no side lost. A run of n points at one frequency (a
// step, or a run through several values) opens into one ramp, its k-th point k / (n - 1) of the
// way up. Standard C++ and GoogleTest only (the width comes from a header of the same kind),
// like the number comparison, so that every test program can use it.
#include "ops/ramp_shares.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <limits>
#include <utility>
#include <vector>

namespace testsupport {

// The width of the ramp a step is opened into, in Hz: the program's own, which hands the
// generator a stepped target opened so wide.
inline constexpr double kStepRampWidth = ::kStepRampWidth;

// The frequencies with every run of one frequency opened into a ramp dWidth wide: the k-th of
// a run's n points moves k / (n - 1) of the width above the first.
template <class Value>
std::vector<Value> rampedFrequencies(const std::vector<Value>& x, double dWidth = kStepRampWidth)
{
    std::vector<Value> vecRamped = x;
    for (std::size_t i = 0; i < x.size();) {
        std::size_t nEnd = i + 1;
        while (nEnd < x.size() && x[nEnd] == x[i])
            ++nEnd;
        if (nEnd - i > 1) {
            const double dStep = dWidth / static_cast<double>(nEnd - 1 - i);
            for (std::size_t k = i + 1; k < nEnd; ++k)
                vecRamped[k] = static_cast<Value>(static_cast<double>(x[i]) + dStep * static_cast<double>(k - i));
        }
        i = nEnd;
    }
    return vecRamped;
}

// The points of a curve as (frequency, ordinate) pairs, ascending in frequency: what
// testsupport::curvePoints reads from a record.
using PointList = std::vector<std::pair<float, float>>;

// The points with every run of one frequency opened into a ramp (rampedFrequencies).
inline PointList rampedPoints(const PointList& points, double dWidth = kStepRampWidth)
{
    std::vector<float> x;
    for (const auto& point : points)
        x.push_back(point.first);
    x = rampedFrequencies(x, dWidth);
    PointList ramped = points;
    for (std::size_t k = 0; k < ramped.size(); ++k)
        ramped[k].first = x[k];
    return ramped;
}

// A curve for the comparison, in double whatever the operation keeps.
struct SteppedCurve {
    std::vector<double> x;
    std::vector<double> y;

    SteppedCurve() = default;
    // A point list stands for its curve wherever one is asked for.
    SteppedCurve(const PointList& points)
    {
        for (const auto& [fX, fY] : points) {
            x.push_back(static_cast<double>(fX));
            y.push_back(static_cast<double>(fY));
        }
    }
    template <class X, class Y>
    SteppedCurve(const X& xs, const Y& ys, std::size_t nCount)
    {
        for (std::size_t k = 0; k < nCount; ++k) {
            x.push_back(static_cast<double>(xs[k]));
            y.push_back(static_cast<double>(ys[k]));
        }
    }
    template <class X, class Y>
    SteppedCurve(const X& xs, const Y& ys) : SteppedCurve(xs, ys, std::min(xs.size(), ys.size()))
    {
    }
};

// Whether two frequencies are one as a result holds them: a frequency that went through a
// logarithm comes back a few float steps apart.
inline bool sameFrequency(double dA, double dB)
{
    return std::fabs(dA - dB) <= 1e-6 * std::max(std::fabs(dA), std::fabs(dB));
}

// The curve's value at dX arriving from below (bAbove false) or leaving above (true): at one of
// its frequencies its first or last point there, between them linear interpolation, beyond its
// ends its end ordinates.
inline double curveSide(const SteppedCurve& curve, double dX, bool bAbove)
{
    std::size_t nFirst = curve.x.size();
    std::size_t nLast = 0;
    for (std::size_t i = 0; i < curve.x.size(); ++i)
        if (sameFrequency(curve.x[i], dX)) {
            nFirst = std::min(nFirst, i);
            nLast = i;
        }
    if (nFirst < curve.x.size())
        return curve.y[bAbove ? nLast : nFirst];
    if (curve.x.empty())
        return 0.0;
    if (dX < curve.x.front())
        return curve.y.front();
    for (std::size_t i = 1; i < curve.x.size(); ++i)
        if (dX < curve.x[i]) {
            const double dShare = (dX - curve.x[i - 1]) / (curve.x[i] - curve.x[i - 1]);
            return curve.y[i - 1] + dShare * (curve.y[i] - curve.y[i - 1]);
        }
    return curve.y.back();
}

// The frequencies where the curve steps: two or more neighbours there, not all of one ordinate.
inline std::vector<double> heldSteps(const SteppedCurve& curve)
{
    std::vector<double> vecSteps;
    for (std::size_t k = 0; k + 1 < curve.x.size(); ++k)
        if (curve.x[k] == curve.x[k + 1] && curve.y[k] != curve.y[k + 1]
            && (vecSteps.empty() || vecSteps.back() != curve.x[k]))
            vecSteps.push_back(curve.x[k]);
    return vecSteps;
}

// Whether the curve steps at nSteps frequencies (heldSteps); the failure lists its points.
inline ::testing::AssertionResult holdsSteps(const SteppedCurve& curve, std::size_t nSteps)
{
    const std::size_t nHeld = heldSteps(curve).size();
    if (nHeld == nSteps)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << std::setprecision(9) << nHeld << " steps, expected " << nSteps << "; the curve:";
    for (std::size_t k = 0; k < curve.x.size(); ++k)
        failure << " (" << curve.x[k] << ", " << curve.y[k] << ")";
    return failure;
}

// The frequencies where any of the curves steps (neighbours at one frequency), ascending, each
// once: where the sources of a result step.
inline std::vector<double> stepFrequencies(const std::vector<SteppedCurve>& curves)
{
    std::vector<double> vecSteps;
    for (const SteppedCurve& curve : curves)
        for (std::size_t k = 0; k + 1 < curve.x.size(); ++k)
            if (curve.x[k] == curve.x[k + 1])
                vecSteps.push_back(curve.x[k]);
    std::sort(vecSteps.begin(), vecSteps.end());
    vecSteps.erase(std::unique(vecSteps.begin(), vecSteps.end()), vecSteps.end());
    return vecSteps;
}
template <class Curve>
std::vector<double> stepFrequencies(const std::vector<Curve>& curves)
{
    return stepFrequencies(std::vector<SteppedCurve>(curves.begin(), curves.end()));
}

// How a result of curves with steps is compared with that of the same curves with their steps
// opened into ramps.
struct StepRampComparison {
    // The width of the ramps, in Hz.
    double dWidth = kStepRampWidth;
    // Values agree within dRelTol of the ramped result's, or within dAbsFloor.
    double dRelTol = 1e-3;
    double dAbsFloor = 1e-6;
    // The points a result holds at a step between its first and its last are, in order, points
    // the ramped result holds across the ramp, share for share; false: they lie within the
    // values it takes there (an envelope keeps the upper of two runs at one frequency where
    // their ramps would cross).
    bool bShareForShare = true;
};

namespace step_ramps_detail {

// The points of the curve at the frequency dX, in order.
inline std::vector<double> pointsAt(const SteppedCurve& curve, double dX)
{
    std::vector<double> vecValues;
    for (std::size_t k = 0; k < curve.x.size(); ++k)
        if (sameFrequency(curve.x[k], dX))
            vecValues.push_back(curve.y[k]);
    return vecValues;
}

// Whether dX lies on the ramp of the step at dStep, above its foot and up to its top.
inline bool onRampAbove(double dX, double dStep, double dTop)
{
    return dX > dStep && !sameFrequency(dX, dStep) && (dX <= dTop || sameFrequency(dX, dTop));
}

inline void listValues(::testing::AssertionResult& result, const char* szWhat, const std::vector<double>& values)
{
    result << "; " << szWhat << ":";
    for (const double d : values)
        result << " " << d;
}

} // namespace step_ramps_detail

// Whether a result of curves with steps (stepped) is what the same curves give with their steps
// opened into ramps (ramped, rampedPoints or rampedFrequencies with the comparison's width), at
// the frequencies where the sources step (steps, stepFrequencies) and where the stepped result
// steps itself:
// - at a step, the first point the stepped result holds there is the ramped result's value
//   arriving at the ramp's foot, its last the value leaving the ramp's top, and every point
//   between is, in order, a point the ramped result holds across the ramp (bShareForShare), and
//   within the values it takes there. Where the stepped result holds no step, the ramped result
//   holds its one value across the ramp. So no side of a step is lost, and a run is the ramp's
//   points, share for share;
// - everywhere else in their common range (but inside a ramp), at every point of either result
//   and halfway between neighbouring points, the same values from below and from above: the
//   segments beside a step keep their own values;
// - both ascend in frequency and span one range, up to a ramp's width.
inline ::testing::AssertionResult keepsStepsAsRamps(const SteppedCurve& stepped, const SteppedCurve& ramped,
                                                    const std::vector<double>& steps,
                                                    const StepRampComparison& comparison = {})
{
    using namespace step_ramps_detail;
    if (stepped.x.empty() || ramped.x.empty())
        return ::testing::AssertionFailure() << "a result without points: " << stepped.x.size() << " with steps, "
                                             << ramped.x.size() << " with ramps";
    for (const auto& [pCurve, szName] : {std::pair{&stepped, "with steps"}, std::pair{&ramped, "with ramps"}})
        for (std::size_t k = 1; k < pCurve->x.size(); ++k)
            if (pCurve->x[k] < pCurve->x[k - 1])
                return ::testing::AssertionFailure() << std::setprecision(9) << "the result " << szName
                                                     << ": frequency " << pCurve->x[k] << " after "
                                                     << pCurve->x[k - 1];
    const double dWidth = comparison.dWidth;
    const auto near = [&comparison](double dActual, double dExpected, double dSlack = 0.0) {
        return isNear(dActual, dExpected, comparison.dRelTol, comparison.dAbsFloor + dSlack);
    };

    const std::vector<double> held = heldSteps(stepped);
    std::vector<double> allSteps = steps;
    allSteps.insert(allSteps.end(), held.begin(), held.end());
    std::sort(allSteps.begin(), allSteps.end());
    allSteps.erase(std::unique(allSteps.begin(), allSteps.end(), sameFrequency), allSteps.end());

    for (const double dStep : allSteps) {
        const double dTop = dStep + dWidth;
        std::vector<double> run = pointsAt(stepped, dStep);
        if (run.empty())
            run.push_back(curveSide(stepped, dStep, false));
        // The ramp as the ramped result holds it: from the value arriving at its foot over the
        // points it holds there to the value leaving its top.
        std::vector<double> ramp{curveSide(ramped, dStep, false)};
        for (std::size_t k = 0; k < ramped.x.size(); ++k)
            if (sameFrequency(ramped.x[k], dStep) || onRampAbove(ramped.x[k], dStep, dTop))
                ramp.push_back(ramped.y[k]);
        ramp.push_back(curveSide(ramped, dTop, true));
        // A point inside a ramp sits at its float frequency, up to a float step off its share of
        // the width: the ramped result there may be off by that much of the ramp's height.
        const auto fStep = static_cast<float>(dStep);
        const double dFloatStep =
            static_cast<double>(std::nextafter(fStep, std::numeric_limits<float>::infinity()) - fStep);
        const auto [itLow, itHigh] = std::minmax_element(ramp.begin(), ramp.end());
        const double dShareSlack = dFloatStep / dWidth * (*itHigh - *itLow);
        const auto failAt = [&](::testing::AssertionResult failure) {
            failure << std::setprecision(9) << " at the step at " << dStep;
            listValues(failure, "the step's points", run);
            listValues(failure, "the ramp's", ramp);
            return failure;
        };

        if (::testing::AssertionResult below = near(run.front(), ramp.front()); !below)
            return failAt(below << " below");
        if (::testing::AssertionResult above = near(run.back(), ramp.back()); !above)
            return failAt(above << " above");
        std::size_t nNext = 1;
        for (std::size_t i = 1; comparison.bShareForShare && i + 1 < run.size(); ++i) {
            while (nNext + 1 < ramp.size() && !near(run[i], ramp[nNext], dShareSlack))
                ++nNext;
            if (nNext + 1 >= ramp.size())
                return failAt(::testing::AssertionFailure() << "point " << run[i] << " not on the ramp in its order");
            ++nNext;
        }
        for (const double dPoint : run) {
            const double dNearest = std::clamp(dPoint, *itLow, *itHigh);
            if (!near(dPoint, dNearest, dShareSlack))
                return failAt(::testing::AssertionFailure() << "point " << dPoint << " outside the ramp's values");
        }
        // Where the result holds no step, the ramped result holds no ramp either.
        if (run.size() == 1)
            for (const double dOnRamp : ramp)
                if (!near(dOnRamp, run.front(), dShareSlack))
                    return failAt(::testing::AssertionFailure() << "the ramp's value " << dOnRamp << " beside no step");
    }

    std::vector<double> probes;
    for (const SteppedCurve* pCurve : {&stepped, &ramped})
        for (std::size_t k = 0; k < pCurve->x.size(); ++k) {
            probes.push_back(pCurve->x[k]);
            if (k + 1 < pCurve->x.size() && pCurve->x[k + 1] > pCurve->x[k])
                probes.push_back(0.5 * (pCurve->x[k] + pCurve->x[k + 1]));
        }
    const double dFrom = std::max(stepped.x.front(), ramped.x.front());
    const double dTo = std::min(stepped.x.back(), ramped.x.back());
    for (const double dX : probes) {
        if (dX < dFrom || dX > dTo)
            continue;
        const bool bAtStep = std::any_of(allSteps.begin(), allSteps.end(), [&](double dStep) {
            return sameFrequency(dX, dStep) || onRampAbove(dX, dStep, dStep + dWidth);
        });
        if (bAtStep)
            continue;
        for (const bool bAbove : {false, true}) {
            ::testing::AssertionResult same = near(curveSide(stepped, dX, bAbove), curveSide(ramped, dX, bAbove));
            if (!same)
                return same << (bAbove ? " from above" : " from below") << " at " << std::setprecision(9) << dX;
        }
    }

    for (const auto& [dStepped, dRamped] :
         {std::pair{stepped.x.front(), ramped.x.front()}, std::pair{stepped.x.back(), ramped.x.back()}})
        if (!(std::fabs(dStepped - dRamped) <= dWidth || sameFrequency(dStepped + dWidth, dRamped)))
            return ::testing::AssertionFailure() << std::setprecision(9) << "the results span " << stepped.x.front()
                                                 << " .. " << stepped.x.back() << " and " << ramped.x.front()
                                                 << " .. " << ramped.x.back();
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
