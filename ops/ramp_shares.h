#pragma once
// A run of points at one frequency (a vertical step of a spectrum, or a run through several
// values, as a spike up and back) read as the steep ramp it stands for: the run's n points
// spread evenly along the one ramp, its k-th point at the share k / (n - 1) of the ramp's
// width. Curves that run at one frequency side by side are each read at every share where one
// of them holds a point, by linear interpolation along its own run: every point of every run is
// kept, and each curve gives what it gives there with its run opened into a ramp.
#include <cstddef>
#include <vector>

// The width in Hz of the steep ramp a run is opened into where a caller needs its frequencies
// to ascend (the generator's target): far below the spacing of any spectrum's points, and a few
// single-precision steps even at 1000 Hz (where they are 6e-5 Hz).
inline constexpr double kStepRampWidth = 1e-4;

// The share nAt / nOf of a ramp's width: 0 at its foot (the run's first point, the value
// arriving from below), 1 at its top (its last point, the value leaving above).
struct RampShare {
    std::size_t nAt = 0;
    std::size_t nOf = 1;
};

// The shares at which runs of the given numbers of points hold a point, ascending and each
// once: 0 and 1 for steps of two points, 0, 1/2 and 1 with a run of three beside them. A single
// point holds one at 0 only; so do no runs at all.
[[nodiscard]] std::vector<RampShare> rampShares(const std::vector<std::size_t>& vecRunLengths);

// Where a share lies along a run of nCount points: at point nPoint, and dOnward of the way on
// to the next (0 at a point of the run, which is then read as it is). A single point holds
// every share.
struct RunPosition {
    std::size_t nPoint = 0;
    double dOnward = 0.0;
};
[[nodiscard]] RunPosition runPosition(std::size_t nCount, const RampShare& share);

// The value dOnward of the way from a to b.
[[nodiscard]] inline double valueOnward(double a, double b, double dOnward)
{
    return a + (b - a) * dOnward;
}
