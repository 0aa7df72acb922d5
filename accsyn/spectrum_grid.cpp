/*
 * Fills frequency grids and maps a tabulated spectrum onto one. logGrid and fftGrid write into
 * spans whose size the caller chooses. interpolateSpectrum walks an ascending grid once against
 * the ascending x and writes one value per grid point into out.
 */
#include "accsyn/spectrum_grid.h"

#include "accsyn/internal_error.h"

#include <cmath>
#include <cstddef>

namespace accsyn {

void logGrid(std::span<double> grid, double dFmin, double dFmax)
{
    const std::size_t n = grid.size();
    if (n < 2)
        return;
    // Each point is the previous one times a single ratio: n = 3, dFmin 1 and dFmax 100 give ratio
    // 10 and the points 1, 10, 100. The last point is set directly so that rounding in the
    // repeated products cannot move it off dFmax.
    const double dRatio = std::pow(dFmax / dFmin, 1.0 / static_cast<double>(n - 1));
    grid[0] = dFmin;
    for (std::size_t i = 1; i + 1 < n; ++i)
        grid[i] = grid[i - 1] * dRatio;
    grid[n - 1] = dFmax;
}

void fftGrid(std::span<double> grid, double dDf)
{
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i] = static_cast<double>(i + 1) * dDf;
}

void interpolateSpectrum(std::span<const double> x, std::span<const double> y,
                         std::span<const double> grid, std::span<double> out, int nInterp)
{
    if (y.size() != x.size() || out.size() < grid.size())
        throw InternalError("interpolation: array sizes do not match");
    const std::size_t nx = x.size();
    const std::size_t ng = grid.size();
    if (nx == 0) {
        for (std::size_t i = 0; i < ng; ++i)
            out[i] = 0.0;
        return;
    }

    // Points outside [x[0], x[nx-1]] get 0; the top ones are counted from the end.
    std::size_t nBegin = 0;
    while (nBegin < ng && grid[nBegin] < x[0])
        out[nBegin++] = 0.0;
    std::size_t nEnd = ng;
    while (nEnd > nBegin && grid[nEnd - 1] > x[nx - 1])
        out[--nEnd] = 0.0;

    std::size_t k = 1; // segment x[k-1] < g <= x[k]; the search only moves forward
    for (std::size_t i = nBegin; i < nEnd; ++i) {
        const double g = grid[i];
        // With a single x, only points equal to it survive the trimming above, and this check also
        // keeps k = 1 from reading past x.
        if (g == x[0] || nx == 1) {
            out[i] = g == x[0] ? y[0] : 0.0;
            continue;
        }
        while (k < nx - 1 && x[k] < g)
            ++k;
        if (g == x[k]) {
            out[i] = y[k];
        } else if (nInterp == kInterpLinear) {
            out[i] = y[k - 1] + (g - x[k - 1]) * (y[k] - y[k - 1]) / (x[k] - x[k - 1]);
        } else {
            // This is a straight line in ln x and ln y, a power law between the two points: x {1,
            // 10} and y {1, 100} give y = g², so g = 3.162 yields 10.
            const double dLogY0 = std::log(y[k - 1]);
            out[i] = std::exp(dLogY0 + (std::log(g) - std::log(x[k - 1]))
                                           * (std::log(y[k]) - dLogY0)
                                           / (std::log(x[k]) - std::log(x[k - 1])));
        }
    }
}

} // namespace accsyn
