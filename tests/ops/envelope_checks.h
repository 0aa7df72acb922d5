#pragma once
// An upper envelope judged against its curves: at every frequency the largest of the curves that
// exist there, and across a frequency range no curve reaches the straight line from the last
// point before it to the first after it. Shared by the tests of the merge and of the envelope
// spectrum.
#include "support/number_compare.h"
#include "support/step_ramps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <optional>
#include <vector>

namespace opstest {

// testsupport::curveSide of a curve in ascending order, found by bisection: the envelope of many
// curves is read at thousands of frequencies.
inline double sortedCurveSide(const testsupport::SteppedCurve& curve, double dX, bool bAbove)
{
    if (curve.x.empty())
        return 0.0;
    // Around every frequency sameFrequency takes for dX.
    const double dSpread = 2e-6 * std::fabs(dX);
    const auto itFirst = std::lower_bound(curve.x.begin(), curve.x.end(), dX - dSpread);
    const auto itEnd = std::upper_bound(itFirst, curve.x.end(), dX + dSpread);
    for (auto it = itFirst; it != itEnd; ++it)
        if (testsupport::sameFrequency(*it, dX)) {
            auto itLast = it;
            for (auto itNext = it; itNext != itEnd; ++itNext)
                if (testsupport::sameFrequency(*itNext, dX))
                    itLast = itNext;
            return curve.y[static_cast<std::size_t>((bAbove ? itLast : it) - curve.x.begin())];
        }
    // No point there: the first beyond dX ends the segment across it.
    const auto itBeyond = std::upper_bound(itFirst, curve.x.end(), dX);
    if (itBeyond == curve.x.begin())
        return curve.y.front();
    if (itBeyond == curve.x.end())
        return curve.y.back();
    const auto k = static_cast<std::size_t>(itBeyond - curve.x.begin());
    const double dShare = (dX - curve.x[k - 1]) / (curve.x[k] - curve.x[k - 1]);
    return curve.y[k - 1] + dShare * (curve.y[k] - curve.y[k - 1]);
}

// The largest value the curves take at dX arriving from below (bAbove false) or leaving above
// (true), among those that go on to that side of dX: a curve starting at dX counts only above
// it, one ending there only below. Nothing when no curve goes on to that side.
inline std::optional<double> largestCurveAt(const std::vector<testsupport::SteppedCurve>& curves, double dX,
                                            bool bAbove)
{
    std::optional<double> largest;
    for (const testsupport::SteppedCurve& curve : curves) {
        if (curve.x.empty())
            continue;
        const bool bThere = bAbove ? curve.x.front() <= dX && dX < curve.x.back()
                                   : curve.x.front() < dX && dX <= curve.x.back();
        if (!bThere)
            continue;
        const double dValue = sortedCurveSide(curve, dX, bAbove);
        if (!largest || dValue > *largest)
            largest = dValue;
    }
    return largest;
}

// The curves' value at one of their own frequencies as the envelope holds it where nothing goes
// on to one side of it: the largest value leaving there (bLeaving) or arriving there of the
// curves that hold a point at dX.
inline double largestPointAt(const std::vector<testsupport::SteppedCurve>& curves, double dX, bool bLeaving)
{
    std::optional<double> largest;
    for (const testsupport::SteppedCurve& curve : curves) {
        if (curve.x.empty() || dX < curve.x.front() || dX > curve.x.back())
            continue;
        const double dValue = sortedCurveSide(curve, dX, bLeaving);
        if (!largest || dValue > *largest)
            largest = dValue;
    }
    return largest.value_or(0.0);
}

// Whether the envelope is that of the curves, at every frequency of theirs from both sides and at
// seven points between every two neighbouring frequencies of all the curves together: there the
// largest of the curves that exist, and across a range where none exists the line joining the
// envelope's last value before it to its first after it. Values agree within dRelTol or dAbsFloor
// (crossings rounded to floats move a steep segment's value by a little). The frequencies of the
// curves are distinct or equal, never a few float steps apart.
inline ::testing::AssertionResult isUpperEnvelopeOf(const testsupport::SteppedCurve& envelope,
                                                    const std::vector<testsupport::SteppedCurve>& curves,
                                                    double dRelTol = 1e-5, double dAbsFloor = 2e-4)
{
    std::vector<double> frequencies;
    for (const testsupport::SteppedCurve& curve : curves)
        frequencies.insert(frequencies.end(), curve.x.begin(), curve.x.end());
    std::sort(frequencies.begin(), frequencies.end());
    frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
    if (frequencies.empty() || envelope.x.empty())
        return ::testing::AssertionFailure() << "no points";
    for (std::size_t k = 1; k < envelope.x.size(); ++k)
        if (envelope.x[k] < envelope.x[k - 1])
            return ::testing::AssertionFailure() << std::setprecision(9) << "frequency " << envelope.x[k] << " after "
                                                 << envelope.x[k - 1];
    if (!testsupport::sameFrequency(envelope.x.front(), frequencies.front())
        || !testsupport::sameFrequency(envelope.x.back(), frequencies.back()))
        return ::testing::AssertionFailure() << std::setprecision(9) << "the envelope spans " << envelope.x.front()
                                             << " .. " << envelope.x.back() << ", the curves " << frequencies.front()
                                             << " .. " << frequencies.back();

    const auto check = [&](double dX, bool bAbove, double dExpected) {
        ::testing::AssertionResult same =
            testsupport::isNear(sortedCurveSide(envelope, dX, bAbove), dExpected, dRelTol, dAbsFloor);
        if (!same)
            same << std::setprecision(9) << (bAbove ? " leaving " : " arriving at ") << dX;
        return same;
    };
    for (std::size_t k = 0; k < frequencies.size(); ++k) {
        const double dX = frequencies[k];
        for (const bool bAbove : {false, true})
            if (const std::optional<double> largest = largestCurveAt(curves, dX, bAbove))
                if (::testing::AssertionResult same = check(dX, bAbove, *largest); !same)
                    return same;
        if (k + 1 == frequencies.size())
            break;
        const double dNext = frequencies[k + 1];
        // Across a range no curve reaches: the line from the last point before it to the first after.
        const double dGapFrom = largestPointAt(curves, dX, true);
        const double dGapTo = largestPointAt(curves, dNext, false);
        for (int nEighth = 1; nEighth < 8; ++nEighth) {
            const double dShare = nEighth / 8.0;
            const double dAt = dX + dShare * (dNext - dX);
            const std::optional<double> largest = largestCurveAt(curves, dAt, false);
            if (::testing::AssertionResult same = check(dAt, false, largest.value_or(dGapFrom + dShare * (dGapTo - dGapFrom)));
                !same)
                return same << (largest ? "" : " (no curve there)");
        }
    }
    return ::testing::AssertionSuccess();
}

// The value of a curve without two points at one abscissa at dX strictly inside its range and on
// none of its frequencies: linear between the points around it.
inline double valueBetweenPoints(const testsupport::SteppedCurve& curve, double dX)
{
    const auto k = static_cast<std::size_t>(std::upper_bound(curve.x.begin(), curve.x.end(), dX) - curve.x.begin());
    const double dShare = (dX - curve.x[k - 1]) / (curve.x[k] - curve.x[k - 1]);
    return curve.y[k - 1] + dShare * (curve.y[k] - curve.y[k - 1]);
}

// Whether the envelope is the largest of the curves that exist there at each of the probes,
// leaving out those within 2.5e-5 Hz of a point of the curves (or dShift + 1.3e-5 Hz, when
// more), where points a hair apart make a step, and those no curve reaches. A curve exists
// strictly between its first and last frequency; the curves may hold points a hair apart but none
// at one abscissa. The envelope stands a hair's step at the first abscissa of its frequency, which
// moves a point beside it by less than the collapse distance, once, however many curves meet
// there: its value may lie anywhere between the largest curve's values dShift Hz to either side.
inline ::testing::AssertionResult isLargestAtProbes(const testsupport::SteppedCurve& envelope,
                                                    const std::vector<testsupport::SteppedCurve>& curves,
                                                    const std::vector<double>& probes, double dShift = 1.2e-5)
{
    const double dLeftOut = std::max(2.5e-5, dShift + 1.3e-5);
    std::vector<double> points;
    for (const testsupport::SteppedCurve& curve : curves)
        points.insert(points.end(), curve.x.begin(), curve.x.end());
    std::sort(points.begin(), points.end());
    if (points.empty() || envelope.x.size() < 2)
        return ::testing::AssertionFailure() << "no points";
    for (const double dX : probes) {
        const auto itNear = std::lower_bound(points.begin(), points.end(), dX - dLeftOut);
        if (itNear != points.end() && *itNear <= dX + dLeftOut)
            continue;
        const auto largestAt = [&curves](double dAt) {
            std::optional<double> largest;
            for (const testsupport::SteppedCurve& curve : curves)
                if (!curve.x.empty() && curve.x.front() < dAt && dAt < curve.x.back()) {
                    const double dValue = valueBetweenPoints(curve, dAt);
                    if (!largest || dValue > *largest)
                        largest = dValue;
                }
            return largest;
        };
        const std::optional<double> largest = largestAt(dX);
        if (!largest)
            continue;
        if (dX <= envelope.x.front() || dX >= envelope.x.back())
            return ::testing::AssertionFailure() << std::setprecision(9) << "the envelope does not reach " << dX;
        const double dValue = valueBetweenPoints(envelope, dX);
        ::testing::AssertionResult same = testsupport::isNear(dValue, *largest, 1e-5, 2e-4);
        if (same)
            continue;
        double dLow = *largest;
        double dHigh = *largest;
        for (const double dBeside : {-dShift, dShift})
            if (const std::optional<double> beside = largestAt(dX + dBeside)) {
                dLow = std::min(dLow, *beside);
                dHigh = std::max(dHigh, *beside);
            }
        if (dValue < dLow - 2e-4 || dValue > dHigh + 2e-4)
            return same << std::setprecision(9) << " at " << dX << " (" << dLow << " .. " << dHigh
                        << " a hair to either side)";
    }
    return ::testing::AssertionSuccess();
}

// isLargestAtProbes at every frequency of a fine grid over the curves' range (nGrid steps), and
// 3e-5 and 1e-3 Hz to either side of every point of theirs.
inline ::testing::AssertionResult isLargestAwayFromHairs(const testsupport::SteppedCurve& envelope,
                                                         const std::vector<testsupport::SteppedCurve>& curves,
                                                         int nGrid = 20000, double dShift = 1.2e-5)
{
    std::vector<double> points;
    for (const testsupport::SteppedCurve& curve : curves)
        points.insert(points.end(), curve.x.begin(), curve.x.end());
    std::sort(points.begin(), points.end());
    if (points.empty())
        return ::testing::AssertionFailure() << "no points";
    std::vector<double> grid;
    for (int k = 0; k <= nGrid; ++k)
        grid.push_back(points.front() + (points.back() - points.front()) * k / nGrid);
    for (const double dPoint : points)
        for (const double dOffset : {-1e-3, -3e-5, 3e-5, 1e-3})
            grid.push_back(dPoint + dOffset);
    return isLargestAtProbes(envelope, curves, grid, dShift);
}

} // namespace opstest
