/*
 * Filters a series with a cascade of second-order high-pass sections, all run forward from nFirst
 * and then all run backward over the whole series. The coefficients come from the bilinear
 * transform with the cut-off prewarped. filterReach gives how many samples of padding such a
 * filter needs on each side of a record.
 */
#include "accsyn/high_pass_filter.h"

#include "accsyn/internal_error.h"

#include <cmath>
#include <numbers>

namespace accsyn {

namespace {

struct Section {
    double b0;
    double a1;
    double a2;
};

// y_k = b0 (x_k - 2 x_{k-1} + x_{k-2}) - a1 y_{k-1} - a2 y_{k-2} in place from a zero state,
// over the samples in order, or from the last to the first when bBackward.
void runSection(const Section& s, std::span<double> samples, bool bBackward)
{
    // Each section starts from zero history, in both directions, so nothing carries over from one
    // pass to the next.
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    const std::size_t n = samples.size();
    for (std::size_t k = 0; k < n; ++k) {
        double& v = samples[bBackward ? n - 1 - k : k];
        const double x = v;
        const double y = s.b0 * (x - 2.0 * x1 + x2) - s.a1 * y1 - s.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        v = y;
    }
}

} // namespace

void highPassFilter(std::span<double> series, std::size_t nFirst, double dCutoff, double dDt,
                    int nSections)
{
    if (!(dDt > 0.0) || !(dCutoff > 0.0) || !(dCutoff * dDt < 0.5) || nFirst > series.size())
        throw InternalError("high-pass filter: cut-off, step or start out of range");

    // The prewarped analog cut-off is 2/dt tan(π fc dt); keeping fc dt below 0.5 keeps the
    // tangent's argument under π/2, so the value is finite and positive.
    const double dOmegaA = 2.0 / dDt * std::tan(std::numbers::pi * dCutoff * dDt);
    const double p = (dDt * dOmegaA / 2.0) * (dDt * dOmegaA / 2.0);
    auto section = [&](int j) {
        // The pole angle of section j is π(2j − 1)/(4n); for n = 2 that gives π/8 and 3π/8.
        // Dividing by p + u + 1 makes the leading denominator coefficient 1.
        const double dTheta = std::numbers::pi * (2.0 * j - 1.0) / (4.0 * nSections);
        const double u = dDt * dOmegaA * std::sin(dTheta);
        const double b0 = 1.0 / (p + u + 1.0);
        return Section{b0, b0 * (2.0 * p - 2.0), b0 * (p + 1.0 - u)};
    };

    // The forward passes leave the first nFirst samples untouched, while the backward passes run
    // over every sample.
    for (int j = 1; j <= nSections; ++j)
        runSection(section(j), series.subspan(nFirst), false);
    for (int j = 1; j <= nSections; ++j)
        runSection(section(j), series, true);
}

double filterReach(int nSections, double dXpad, double dCutoff, double dDt)
{
    // For example, 2 sections, dXpad 1.5, a 0.1 Hz cut-off and dt 0.01 s give ceil(3 / 0.001) =
    // 3000 samples.
    return std::ceil(nSections * dXpad / (dCutoff * dDt));
}

} // namespace accsyn
