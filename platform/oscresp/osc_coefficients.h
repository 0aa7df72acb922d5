#pragma once
// The exact one-sub-step transition of a damped linear oscillator whose base moves with a
// ground acceleration that varies linearly over the sub-step (the piecewise-exact recurrence).
//
// The state is kept in acceleration units so that every quantity the ordinates need is read
// off it without further scaling:
//   U = ω²·u   (u: displacement of the mass relative to the base, ω = 2πf),
//   V = ω·u'   (u': relative velocity).
// Over a sub-step of length h, with θ = ω·h and the ground acceleration going linearly from g0
// at its start to g1 at its end,
//   U1 = dUU·U0 + dUV·V0 + dUG0·g0 + dUG1·g1,
//   V1 = dVU·U0 + dVV·V0 + dVG0·g0 + dVG1·g1.
// The pseudo-acceleration is |U| = ω²·|u|; the absolute acceleration of the mass is
// ü + g = -(U + 2ζ·V).

struct COscCoefficients
{
    double dUU = 1.0;
    double dUV = 0.0;
    double dVU = 0.0;
    double dVV = 1.0;
    double dUG0 = 0.0;
    double dUG1 = 0.0;
    double dVG0 = 0.0;
    double dVG1 = 0.0;

    // The transition for the sub-step θ = ω·h (> 0, finite) and damping ratio ζ (>= 0,
    // finite; under-, critically and over-damped alike). Computed as the exponential of the
    // oscillator's state matrix extended by the ground acceleration and its slope, by
    // scaling and squaring of a Taylor series, so that no closed form loses digits for a small
    // θ or for ζ near 1.
    static COscCoefficients forSubStep(double dTheta, double dZeta);
};
