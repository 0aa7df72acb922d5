#include "platform/oscresp/osc_coefficients.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::isNear;

// The transition in closed form, for any damping: with w = sqrt|1 - ζ²|, c and s are
// cos(wθ), sin(wθ)/w (ζ < 1), 1, θ (ζ = 1) or cosh(wθ), sinh(wθ)/w (ζ > 1). The ground
// columns come from the particular solutions for a constant (U = -G) and a ramp
// (U = -G + 2ζQ, V = -Q) of the ground acceleration.
COscCoefficients closedForm(double dTheta, double z)
{
    const double w = std::sqrt(std::fabs(1.0 - z * z));
    double c = 1.0;
    double s = dTheta;
    if (z < 1.0) {
        c = std::cos(w * dTheta);
        s = std::sin(w * dTheta) / w;
    } else if (z > 1.0) {
        c = std::cosh(w * dTheta);
        s = std::sinh(w * dTheta) / w;
    }
    const double e = std::exp(-z * dTheta);
    COscCoefficients co;
    co.dUU = e * (c + z * s);
    co.dUV = e * s;
    co.dVU = -e * s;
    co.dVV = e * (c - z * s);
    co.dUG1 = -1.0 + (2.0 * z * (1.0 - co.dUU) + co.dUV) / dTheta;
    co.dUG0 = (co.dUU - 1.0) - co.dUG1;
    co.dVG1 = (co.dVV - 1.0 - 2.0 * z * co.dVU) / dTheta;
    co.dVG0 = co.dVU - co.dVG1;
    return co;
}

void expectCoefficients(const COscCoefficients& a, const COscCoefficients& e, double dTol)
{
    EXPECT_TRUE(isNear(a.dUU, e.dUU, dTol, dTol));
    EXPECT_TRUE(isNear(a.dUV, e.dUV, dTol, dTol));
    EXPECT_TRUE(isNear(a.dVU, e.dVU, dTol, dTol));
    EXPECT_TRUE(isNear(a.dVV, e.dVV, dTol, dTol));
    EXPECT_TRUE(isNear(a.dUG0, e.dUG0, dTol, dTol));
    EXPECT_TRUE(isNear(a.dUG1, e.dUG1, dTol, dTol));
    EXPECT_TRUE(isNear(a.dVG0, e.dVG0, dTol, dTol));
    EXPECT_TRUE(isNear(a.dVG1, e.dVG1, dTol, dTol));
}

} // namespace

TEST(OscCoefficients, MatchTheClosedFormForEveryKindOfDamping)
{
    struct Case
    {
        const char* pszName;
        double dTheta;
        double dZeta;
    };
    const Case cases[] = {
        {"undamped, short step", 0.3, 0.0},
        {"5 %, short step", 0.3, 0.05},
        {"5 %, long step (squared)", 2.5, 0.05},
        {"5 %, several periods (squared often)", 40.0, 0.05},
        {"70 %", 0.9, 0.7},
        {"critical", 0.8, 1.0},
        {"just below critical", 0.8, 0.999},
        {"just above critical", 0.8, 1.001},
        {"overdamped", 1.5, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        expectCoefficients(COscCoefficients::forSubStep(c.dTheta, c.dZeta), closedForm(c.dTheta, c.dZeta),
                           c.dTheta > 10.0 ? 1e-11 : 1e-13);
    }
}

TEST(OscCoefficients, KeepTheirDigitsForATinyStep)
{
    // To leading order in θ the ground columns are -θ²/3 and -θ²/6 for U; the closed form
    // would lose about half its digits here to cancellation.
    const double dTheta = 1e-5;
    const COscCoefficients co = COscCoefficients::forSubStep(dTheta, 0.05);
    EXPECT_TRUE(isNear(co.dUG0, -dTheta * dTheta / 3.0, 1e-4, 0.0));
    EXPECT_TRUE(isNear(co.dUG1, -dTheta * dTheta / 6.0, 1e-4, 0.0));
    EXPECT_TRUE(isNear(co.dVG0, -dTheta / 2.0, 1e-4, 0.0));
    EXPECT_TRUE(isNear(co.dVG1, -dTheta / 2.0, 1e-4, 0.0));
}
