#pragma once

#include <cstdint>
#include <span>

// How far a generated record's response spectrum lies from the target: the deviations, the
// largest errors and the widest run below the target, and the two INFO texts.
namespace accsyn {

struct ComparisonStatistics {
    double dMaxPositive = 0.0;    // P: largest deviation >= 0, percent (0 when none)
    double dMaxNegative = 0.0;    // Q: magnitude of the most negative deviation, percent (0 when none)
    double dNegativeWindow = 0.0; // W: half-width of the longest run below the target, percent
    double dGridRatio = 1.0;      // ρ = (f[n-1] / f[0])^(1 / (n - 1)); 1 for fewer than 2 points
    std::int32_t nLongestNegativeRun = 0;  // points
};

// deviations[i] = (computed[i] - target[i]) * 100 / target[i] and the statistics over them.
// All spans have the size of frequencies (ascending, Hz).
[[nodiscard]] ComparisonStatistics compareSpectra(std::span<const double> frequencies,
                                                  std::span<const double> target,
                                                  std::span<const double> computed,
                                                  std::span<double> deviations);

// The range text "Freq. Range: f0~fn Hz  Spacing: s% (n pts)" (or its Russian form when the
// language flag is not 0), numbers to three significant digits.
void formatRangeText(std::span<const double> frequencies, double dGridRatio, std::span<char> out);

// The three-line statistics text: name, tab, value; lines separated by line feeds.
void formatStatisticsText(const ComparisonStatistics& statistics, std::span<char> out);

} // namespace accsyn
