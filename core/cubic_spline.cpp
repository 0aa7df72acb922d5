/*
 * Fits a cubic or linear spline by solving a tridiagonal system for b, half the second derivative
 * at each node, and then derives a and c for every interval from b. evaluate reads these
 * coefficients, plus b0 and c0 for the left continuation. setBoundary only stores end conditions,
 * so it must be called before the setPoints that should use them. A failed setPoints leaves no
 * nodes, and evaluate then returns NaN.
 */
#include "core/cubic_spline.h"

#include "core/band_matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>

void CCubicSpline::setBoundary(int nLeftKind, double dLeft, int nRightKind, double dRight,
                               bool bForceLinear)
{
    nLeftBoundary = nLeftKind;
    dLeftValue = dLeft;
    nRightBoundary = nRightKind;
    dRightValue = dRight;
    bForceLinearExtrapolation = bForceLinear;
}

static bool isKnownBoundary(int nKind)
{
    return nKind == CCubicSpline::kFirstDerivative || nKind == CCubicSpline::kSecondDerivative;
}

bool CCubicSpline::setPoints(const std::vector<double>& vecX, const std::vector<double>& vecY, bool bCubic)
{
    // Nodes are cleared first so that every early false return leaves an empty spline.
    clearNodes();
    const std::size_t n = vecX.size();
    if (n < 2 || vecY.size() != n || !isKnownBoundary(nLeftBoundary) || !isKnownBoundary(nRightBoundary))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(vecX[i]) || !std::isfinite(vecY[i]))
            return false;
        // Strictly increasing, and no interval so small that it rounds to zero.
        if (i > 0 && !(vecX[i] - vecX[i - 1] > 0.0))
            return false;
    }

    x = vecX;
    y = vecY;
    const int nNodes = static_cast<int>(n);
    // h(i) is the width of interval i, which is positive given the checks above.
    auto h = [this](int i) { return x[i + 1] - x[i]; };

    if (bCubic) {
        CBandMatrix matrix(nNodes, 1, 1);
        std::vector<double> rhs(n, 0.0);
        for (int i = 1; i < nNodes - 1; ++i) {
            matrix.element(i, i - 1) = (x[i] - x[i - 1]) / 3.0;
            matrix.element(i, i) = 2.0 * (x[i + 1] - x[i - 1]) / 3.0;
            matrix.element(i, i + 1) = (x[i + 1] - x[i]) / 3.0;
            // Each interior row makes the first derivative continuous at node i: h(i-1)/3 b[i-1] +
            // 2(h(i-1)+h(i))/3 b[i] + h(i)/3 b[i+1] equals the change of slope across the node.
            rhs[i] = (y[i + 1] - y[i]) / h(i) - (y[i] - y[i - 1]) / h(i - 1);
        }
        if (nLeftBoundary == kSecondDerivative) {
            // The second derivative is 2 b, so 2 b[0] = dLeftValue fixes it at the left end.
            matrix.element(0, 0) = 2.0;
            matrix.element(0, 1) = 0.0;
            rhs[0] = dLeftValue;
        } else {
            // This row makes c[0], as derived below, equal to the given first derivative
            // dLeftValue.
            matrix.element(0, 0) = 2.0 * h(0);
            matrix.element(0, 1) = h(0);
            rhs[0] = 3.0 * ((y[1] - y[0]) / h(0) - dLeftValue);
        }
        const int nLast = nNodes - 1;
        if (nRightBoundary == kSecondDerivative) {
            matrix.element(nLast, nLast) = 2.0;
            matrix.element(nLast, nLast - 1) = 0.0;
            rhs[nLast] = dRightValue;
        } else {
            matrix.element(nLast, nLast) = 2.0 * h(nLast - 1);
            matrix.element(nLast, nLast - 1) = h(nLast - 1);
            rhs[nLast] = 3.0 * (dRightValue - (y[nLast] - y[nLast - 1]) / h(nLast - 1));
        }
        b = matrix.solve(rhs);
        a.assign(n, 0.0);
        c.assign(n, 0.0);
        for (int i = 0; i < nNodes - 1; ++i) {
            // a comes from the change of b over the interval, and c from the chord slope corrected
            // by b, so each cubic meets y[i + 1].
            a[i] = (b[i + 1] - b[i]) / (3.0 * h(i));
            c[i] = (y[i + 1] - y[i]) / h(i) - (2.0 * b[i] + b[i + 1]) * h(i) / 3.0;
        }
    } else {
        a.assign(n, 0.0);
        b.assign(n, 0.0);
        c.assign(n, 0.0);
        for (int i = 0; i < nNodes - 1; ++i)
            c[i] = (y[i + 1] - y[i]) / h(i);
    }

    // Left of x[0] the continuation is quadratic with b0. Forcing linear drops the curvature and
    // keeps only the tangent c0.
    b0 = bForceLinearExtrapolation ? 0.0 : b[0];
    c0 = c[0];
    const int nLast = nNodes - 1;
    const double hLast = h(nLast - 1);
    a[nLast] = 0.0;
    // c[nLast] is the slope of the last interval's cubic at its end node: 3 a h² + 2 b h + c. For
    // straight segments with x {0, 1, 2} and y {0, 2, 3}, c is {2, 1}, so c[2] = 1 continues the
    // last segment's slope.
    c[nLast] = 3.0 * a[nLast - 1] * hLast * hLast + 2.0 * b[nLast - 1] * hLast + c[nLast - 1];
    if (bForceLinearExtrapolation)
        b[nLast] = 0.0;
    return true;
}

double CCubicSpline::evaluate(double dX) const
{
    if (x.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // lower_bound finds the first node at or above dX; one before it starts the interval. With x
    // {0, 1, 2} and dX 1, idx is 0 and h is 1. Past the right end idx is the last node, so h
    // counts from x.back().
    const auto it = std::lower_bound(x.begin(), x.end(), dX);
    const int idx = std::max(static_cast<int>(it - x.begin()) - 1, 0);
    const double h = dX - x[idx];
    if (dX < x.front())
        return (b0 * h + c0) * h + y.front();
    if (dX > x.back())
        return (b.back() * h + c.back()) * h + y.back();
    return ((a[idx] * h + b[idx]) * h + c[idx]) * h + y[idx];
}

double CCubicSpline::cubicCoefficientAt(int i) const
{
    return a.at(static_cast<std::size_t>(i));
}

double CCubicSpline::halfSecondDerivativeAt(int i) const
{
    return b.at(static_cast<std::size_t>(i));
}

double CCubicSpline::firstDerivativeAt(int i) const
{
    return c.at(static_cast<std::size_t>(i));
}

void CCubicSpline::reset()
{
    nLeftBoundary = kSecondDerivative;
    nRightBoundary = kSecondDerivative;
    dLeftValue = 0.0;
    dRightValue = 0.0;
    bForceLinearExtrapolation = false;
    clearNodes();
}

void CCubicSpline::clearNodes()
{
    x.clear();
    y.clear();
    a.clear();
    b.clear();
    c.clear();
    b0 = 0.0;
    c0 = 0.0;
}
