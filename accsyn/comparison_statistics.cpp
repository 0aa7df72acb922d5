/*
 * Measures a record's response spectrum against its target point by point and turns the result
 * into the two INFO texts. compareSpectra fills the deviations in a single pass. In that pass it
 * tracks the largest excess, the deepest shortfall and the longest run of consecutive points below
 * the target; the grid ratio and the half-width of that run follow from the frequencies. The
 * format functions round the numbers to three significant digits and place them into the templates
 * of the current language.
 */
#include "accsyn/comparison_statistics.h"

#include "accsyn/messages.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace accsyn {

namespace {

std::string roundedText(double dValue)
{
    return numberText(round3(dValue));
}

} // namespace

ComparisonStatistics compareSpectra(std::span<const double> frequencies,
                                    std::span<const double> target,
                                    std::span<const double> computed, std::span<double> deviations)
{
    ComparisonStatistics statistics;
    const std::size_t n = frequencies.size();
    std::int32_t nRun = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dDeviation = (computed[i] - target[i]) * 100.0 / target[i];
        deviations[i] = dDeviation;
        // A NaN deviation, as when computed and target are both 0, fails both tests and only
        // breaks the run. For example, -1, -2, 3, -4 gives runs of 2 and 1, so the longest run is
        // 2.
        if (dDeviation >= 0.0) {
            statistics.dMaxPositive = std::max(statistics.dMaxPositive, dDeviation);
            nRun = 0;
        } else if (dDeviation < 0.0) {
            statistics.dMaxNegative = std::max(statistics.dMaxNegative, -dDeviation);
            statistics.nLongestNegativeRun = std::max(statistics.nLongestNegativeRun, ++nRun);
        } else {
            nRun = 0;
        }
    }
    if (n >= 2)
        statistics.dGridRatio =
            std::pow(frequencies[n - 1] / frequencies[0], 1.0 / static_cast<double>(n - 1));
    // A run of a points spans a frequency band of ρ^(a-1); W is its half-width in percent.
    if (statistics.nLongestNegativeRun >= 2) {
        const double dBand = std::pow(statistics.dGridRatio, statistics.nLongestNegativeRun - 1);
        statistics.dNegativeWindow = (dBand - 1.0) * 100.0 / (dBand + 1.0);
    }
    return statistics;
}

void formatRangeText(std::span<const double> frequencies, double dGridRatio, std::span<char> out)
{
    const std::size_t n = frequencies.size();
    const double dFirst = n > 0 ? frequencies[0] : 0.0;
    const double dLast = n > 0 ? frequencies[n - 1] : 0.0;
    const std::string strFirst = roundedText(dFirst);
    const std::string strLast = roundedText(dLast);
    const std::string strSpacing = roundedText((dGridRatio - 1.0) * 100.0);
    const std::string strCount = integerText(static_cast<std::int64_t>(n));
    formatInfo(infoTemplate(MessageId::InfoRangeTemplate), out,
               {strFirst, strLast, strSpacing, strCount});
}

void formatStatisticsText(const ComparisonStatistics& statistics, std::span<char> out)
{
    const std::string strPositive = roundedText(statistics.dMaxPositive);
    const std::string strNegative = roundedText(statistics.dMaxNegative);
    const std::string strWindow = roundedText(statistics.dNegativeWindow);
    formatInfo(infoTemplate(MessageId::InfoStatisticsTemplate), out,
               {strPositive, strNegative, strWindow});
}

} // namespace accsyn
