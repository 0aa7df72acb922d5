#pragma once
// Piecewise cubic (or linear) interpolation of a sampled function, with continuous first and
// second derivatives in the cubic case. On the interval from node i to node i + 1 the value is
//   ((a[i] h + b[i]) h + c[i]) h + y[i],  h = x - x[i],
// so c[i] is the first derivative and b[i] half the second derivative at node i. The baseline
// correction of accelerograms fits it to a displacement history and reads velocity and
// acceleration from these coefficients.
#include <vector>

class CCubicSpline {
public:
    // Kinds of end condition.
    static constexpr int kFirstDerivative = 1;
    static constexpr int kSecondDerivative = 2;

    CCubicSpline() = default;

    // End conditions for the next setPoints: the kind (kFirstDerivative or kSecondDerivative)
    // and the given derivative at each end. The default, kind 2 with 0.0 at both ends, is the
    // natural spline. With bForceLinearExtrapolation the spline continues outside the nodes
    // as a straight line along the end tangent.
    void setBoundary(int nLeftKind, double dLeftValue, int nRightKind, double dRightValue,
                     bool bForceLinearExtrapolation);

    // Copies the nodes and computes the coefficients: a cubic spline when bCubic, else straight
    // segments. Returns false, and leaves the spline empty, when fewer than two nodes are given,
    // the two vectors differ in length, an abscissa is not strictly above the one before it or
    // a value is not finite, or an end condition is of an unknown kind; such input would
    // otherwise divide by a zero interval.
    [[nodiscard]] bool setPoints(const std::vector<double>& vecX, const std::vector<double>& vecY, bool bCubic);

    // The spline at dX, continued outside the nodes by the end polynomials. A node k > 0 is
    // evaluated on the interval that ends there. NaN when the spline holds no nodes.
    double evaluate(double dX) const;

    // Coefficients at node i (0 .. nodeCount() - 1); throw std::out_of_range otherwise.
    double cubicCoefficientAt(int i) const;
    double halfSecondDerivativeAt(int i) const;
    double firstDerivativeAt(int i) const;

    int nodeCount() const { return static_cast<int>(x.size()); }

    // End conditions back to the natural defaults and all nodes and coefficients dropped.
    void reset();

private:
    void clearNodes();

    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> c;
    // Quadratic and linear coefficients left of the first node.
    double b0 = 0.0;
    double c0 = 0.0;
    int nLeftBoundary = kSecondDerivative;
    int nRightBoundary = kSecondDerivative;
    double dLeftValue = 0.0;
    double dRightValue = 0.0;
    bool bForceLinearExtrapolation = false;
};
