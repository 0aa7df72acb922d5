#pragma once

#include <span>

// Frequency grids of the generator library and the interpolation of a spectrum onto them.
namespace accsyn {

// grid.size() points spaced evenly on a logarithmic scale: grid[0] = dFmin, each next point
// the previous times (dFmax / dFmin)^(1 / (n - 1)), the last exactly dFmax. Writes nothing
// when there are fewer than 2 points.
void logGrid(std::span<double> grid, double dFmin, double dFmax);

// The FFT frequencies dDf, 2 dDf, ... grid.size() * dDf.
void fftGrid(std::span<double> grid, double dDf);

// Interpolation choices: 1 linear; any other value linear in log-log coordinates.
inline constexpr int kInterpLinear = 1;
inline constexpr int kInterpLogLog = 2;

// Interpolates the spectrum (x ascending, y; same sizes) at the ascending points grid into out
// (same size as grid). Points below x[0] or above the last x get 0; a point equal to an x gets
// that y exactly; the others lie in x[k-1] < g < x[k] and are interpolated linearly
// (nInterp 1) or linearly in ln x, ln y (any other value; x and y must then be positive).
void interpolateSpectrum(std::span<const double> x, std::span<const double> y,
                         std::span<const double> grid, std::span<double> out, int nInterp);

} // namespace accsyn
