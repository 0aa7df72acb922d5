#pragma once
// Steps of a spectrum (two neighbouring points at one frequency) against steep ramps. An
// operation keeps a step as a step when the curve with the step gives, away from the step,
// what the same curve gives with the step opened into a ramp 1e-4 Hz wide, and its result
// holds both sides of the step: two points at one frequency with the values the ramp's result
// has just below and just above its ramp. Standard C++ and GoogleTest only, like the number
// comparison, so that every test program can use it.
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <tuple>
#include <vector>

namespace testsupport {

// The width of the ramp a step is opened into, in Hz.
inline constexpr double kStepRampWidth = 1e-4;

// The frequencies with every step opened into a ramp: each point that shares the frequency of
// the point before it moves kStepRampWidth above that point.
template <class Value>
std::vector<Value> rampedFrequencies(const std::vector<Value>& x)
{
    std::vector<Value> vecRamped = x;
    for (std::size_t k = 1; k < x.size(); ++k)
        if (x[k] == x[k - 1])
            vecRamped[k] = static_cast<Value>(static_cast<double>(vecRamped[k - 1]) + kStepRampWidth);
    return vecRamped;
}

// A curve for the comparison, in double whatever the operation keeps.
struct SteppedCurve {
    std::vector<double> x;
    std::vector<double> y;

    SteppedCurve() = default;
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
    template <class Pairs>
    static SteppedCurve fromPairs(const Pairs& points)
    {
        SteppedCurve curve;
        for (const auto& point : points) {
            curve.x.push_back(static_cast<double>(point.first));
            curve.y.push_back(static_cast<double>(point.second));
        }
        return curve;
    }
};

// The curve's value at dX within its range, along the segment that holds dX; at a point of the
// curve that point's ordinate (the first of a step).
inline double steppedCurveValueAt(const SteppedCurve& curve, double dX)
{
    const auto it = std::lower_bound(curve.x.begin(), curve.x.end(), dX);
    const auto k = static_cast<std::size_t>(it - curve.x.begin());
    if (k >= curve.x.size())
        return curve.y.back();
    if (k == 0 || curve.x[k] == dX)
        return curve.y[k];
    const double dShare = (dX - curve.x[k - 1]) / (curve.x[k] - curve.x[k - 1]);
    return curve.y[k - 1] + dShare * (curve.y[k] - curve.y[k - 1]);
}

// How closely a result with steps must follow the result with ramps.
struct StepRampTolerance {
    double dRelTol = 1e-3;
    double dAbsFloor = 1e-6;
    // Beyond a step's frequency by this much the ramp's result has left its ramp (the ramp
    // stretched by the operation included).
    double dReach = 3e-4;
    // The results are compared everywhere but this close to a step's frequency.
    double dExclusion = 1e-3;
};

// The steps of the curve: the positions k where points k and k + 1 share a frequency and differ
// in ordinate.
inline std::vector<std::size_t> curveSteps(const SteppedCurve& curve)
{
    std::vector<std::size_t> vecSteps;
    for (std::size_t k = 0; k + 1 < curve.x.size(); ++k)
        if (curve.x[k] == curve.x[k + 1] && curve.y[k] != curve.y[k + 1])
            vecSteps.push_back(k);
    return vecSteps;
}

// The result of a curve with steps (stepped) against the result of the same curve with its
// steps opened into ramps (ramped): stepped holds nSteps steps; below and above each of them
// its two points hold the values ramped has there; everywhere else in their common range, at
// every point of either curve and halfway between neighbouring points, the two agree.
inline ::testing::AssertionResult keepsStepsAsRamps(const SteppedCurve& stepped, const SteppedCurve& ramped,
                                                    std::size_t nSteps, const StepRampTolerance& tolerance = {})
{
    if (stepped.x.empty() || ramped.x.empty())
        return ::testing::AssertionFailure() << "a result without points: " << stepped.x.size() << " with steps, "
                                             << ramped.x.size() << " with ramps";
    const std::vector<std::size_t> vecSteps = curveSteps(stepped);
    if (vecSteps.size() != nSteps) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << std::setprecision(9) << vecSteps.size() << " steps, expected " << nSteps << "; the result:";
        for (std::size_t k = 0; k < stepped.x.size(); ++k)
            failure << " (" << stepped.x[k] << ", " << stepped.y[k] << ")";
        return failure;
    }
    const double dLow = ramped.x.front();
    const double dHigh = ramped.x.back();
    for (const std::size_t k : vecSteps) {
        const double dStep = stepped.x[k];
        const double dBelow = steppedCurveValueAt(ramped, std::clamp(dStep - tolerance.dReach / 30.0, dLow, dHigh));
        const double dAbove = steppedCurveValueAt(ramped, std::clamp(dStep + tolerance.dReach, dLow, dHigh));
        for (const auto& [dActual, dExpected, szSide] :
             {std::tuple{stepped.y[k], dBelow, "below"}, std::tuple{stepped.y[k + 1], dAbove, "above"}}) {
            ::testing::AssertionResult near = isNear(dActual, dExpected, tolerance.dRelTol, tolerance.dAbsFloor);
            if (!near)
                return near << " " << szSide << " the step at " << std::setprecision(9) << dStep;
        }
    }
    std::vector<double> vecSamples;
    for (const SteppedCurve* pCurve : {&stepped, &ramped})
        for (std::size_t k = 0; k < pCurve->x.size(); ++k) {
            vecSamples.push_back(pCurve->x[k]);
            if (k + 1 < pCurve->x.size())
                vecSamples.push_back(0.5 * (pCurve->x[k] + pCurve->x[k + 1]));
        }
    const double dFrom = std::max(stepped.x.front(), ramped.x.front());
    const double dTo = std::min(stepped.x.back(), ramped.x.back());
    for (const double dSample : vecSamples) {
        if (dSample < dFrom || dSample > dTo)
            continue;
        const bool bNearStep = std::any_of(vecSteps.begin(), vecSteps.end(), [&](std::size_t k) {
            return std::fabs(dSample - stepped.x[k]) <= tolerance.dExclusion;
        });
        if (bNearStep)
            continue;
        ::testing::AssertionResult near = isNear(steppedCurveValueAt(stepped, dSample),
                                                 steppedCurveValueAt(ramped, dSample), tolerance.dRelTol,
                                                 tolerance.dAbsFloor);
        if (!near)
            return near << " at " << std::setprecision(9) << dSample;
    }
    if (!isNear(stepped.x.front(), ramped.x.front(), 0.0, tolerance.dExclusion)
        || !isNear(stepped.x.back(), ramped.x.back(), 0.0, tolerance.dExclusion))
        return ::testing::AssertionFailure() << std::setprecision(9) << "the results span " << stepped.x.front()
                                             << " .. " << stepped.x.back() << " and " << ramped.x.front() << " .. "
                                             << ramped.x.back();
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
