#include "platform/oscresp/osc_coefficients.h"

#include <cmath>

namespace {

using Matrix4 = double[4][4];

// With the scaled matrix's 1-norm at most 0.5 the Taylor series cut after the 16th term is
// below 1e-19 relative.
constexpr double kScaledNormLimit = 0.5;
constexpr int kTaylorTerms = 16;

void multiply(const Matrix4& a, const Matrix4& b, Matrix4& out)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double dSum = 0.0;
            for (int m = 0; m < 4; ++m)
                dSum += a[r][m] * b[m][c];
            out[r][c] = dSum;
        }
    }
}

} // namespace

COscCoefficients COscCoefficients::forSubStep(double dTheta, double dZeta)
{
    // State (U, V, G, Q) over the dimensionless time τ = ω·t, with G the ground acceleration
    // and Q = dG/dτ: U' = V, V' = -U - 2ζ·V - G, G' = Q, Q' = 0.
    Matrix4 x = {};
    x[0][1] = dTheta;
    x[1][0] = -dTheta;
    x[1][1] = -2.0 * dZeta * dTheta;
    x[1][2] = -dTheta;
    x[2][3] = dTheta;

    double dNorm = dTheta * (1.0 + 2.0 * dZeta);
    int nSquarings = 0;
    while (dNorm > kScaledNormLimit && nSquarings < 1000) {
        dNorm *= 0.5;
        ++nSquarings;
    }
    for (auto& row : x)
        for (double& d : row)
            d = std::ldexp(d, -nSquarings);

    // exp(X) = I + X(I + X/2(I + X/3(...))) by Horner's scheme.
    Matrix4 e = {};
    for (int r = 0; r < 4; ++r)
        e[r][r] = 1.0;
    Matrix4 t;
    for (int m = kTaylorTerms; m >= 1; --m) {
        multiply(x, e, t);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                e[r][c] = (r == c ? 1.0 : 0.0) + t[r][c] / m;
    }
    for (int s = 0; s < nSquarings; ++s) {
        multiply(e, e, t);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                e[r][c] = t[r][c];
    }

    // Over the sub-step Q = (g1 - g0)/θ, so g0 enters through G and Q, g1 through Q alone.
    COscCoefficients co;
    co.dUU = e[0][0];
    co.dUV = e[0][1];
    co.dVU = e[1][0];
    co.dVV = e[1][1];
    co.dUG1 = e[0][3] / dTheta;
    co.dUG0 = e[0][2] - co.dUG1;
    co.dVG1 = e[1][3] / dTheta;
    co.dVG0 = e[1][2] - co.dVG1;
    return co;
}
