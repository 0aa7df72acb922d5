// The automatic axes of records and spectra against the fitting rule worked in decimals: the
// curve's own range rounded to a 1-2-5 step (margin 1.05), the fitted maximum rounded up, the
// pair rounded to nice steps, and the plot's rounding of the ordinate in the unit shown. The
// program holds every value as a float; an end that lies on a step within its float's rounding
// is on that step, so the axes are the decimal rule's, in the base unit and in cm/sec2 alike.
#include "core/nice_range.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "plot/plot_geometry.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Decimals as whole multiples of 1e-12, exact for every value and step the cases use.
__extension__ typedef __int128 RuleDecimal;
constexpr RuleDecimal kRuleUnit = 1000000000000; // 1
constexpr RuleDecimal kRuleUnsetLimit = 90000 * kRuleUnit;

double ruleValue(RuleDecimal v)
{
    return static_cast<double>(v) / static_cast<double>(kRuleUnit);
}

// mantissa × 10^exponent, exponent not below -12.
RuleDecimal ruleDecimal(long long nMantissa, int nExponent)
{
    RuleDecimal v = nMantissa;
    for (int e = -12; e < nExponent; ++e)
        v *= 10;
    return v;
}

RuleDecimal ruleFloorTo(RuleDecimal s, RuleDecimal v)
{
    RuleDecimal q = v / s;
    if (q * s > v)
        --q;
    return q * s;
}

// The smallest step of 1, 2 or 5 times a power of ten with s d ≥ w margin (margin in hundredths).
RuleDecimal ruleNiceStep(RuleDecimal lo, RuleDecimal hi, int nMarginPercent)
{
    const int d = lo < 0 ? 9 : 10;
    for (RuleDecimal p = 1;; p *= 10)
        for (int m : {1, 2, 5})
            if (m * p * d * 100 >= (hi - lo) * nMarginPercent)
                return m * p;
}

void ruleRoundRange(RuleDecimal& lo, RuleDecimal& hi)
{
    if (lo > kRuleUnsetLimit || lo < -kRuleUnsetLimit || hi > kRuleUnsetLimit || hi < -kRuleUnsetLimit || !(lo < hi))
        return;
    RuleDecimal s = ruleNiceStep(lo, hi, 105);
    RuleDecimal newLo = ruleFloorTo(s, lo);
    RuleDecimal newHi = newLo + 10 * s;
    while (newHi - s >= hi)
        newHi -= s;
    if (newHi - newLo >= 2 * (hi - lo)) {
        s = ruleNiceStep(lo, hi, 95);
        newLo = ruleFloorTo(s, lo);
        newHi = newLo + 10 * s;
        if (newHi - newLo >= 2 * (hi - lo))
            return;
    }
    if (newHi < hi)
        newHi = newLo - ruleFloorTo(s, newLo - hi);
    lo = newLo;
    hi = newHi;
}

// The fitted maximum rounded up: from 10 on to the whole number at or above it, below 10 to the
// leading digit of its tenth plus one (a leading 1 kept where it is the whole value), ten times.
RuleDecimal ruleRoundUpMaximum(RuleDecimal m)
{
    if (m >= 10 * kRuleUnit)
        return -ruleFloorTo(kRuleUnit, -m);
    RuleDecimal u = m / 10;
    int n = 0;
    while (n < 12 && u * 200000 < 199999 * kRuleUnit) { // u + 0.000005 < 1
        u *= 10;
        ++n;
    }
    const RuleDecimal k = u / kRuleUnit;
    RuleDecimal w = k + 1;
    if (100 * w >= 199 * k)
        w = k;
    while (u > w * kRuleUnit)
        ++w;
    RuleDecimal result = 10 * w * kRuleUnit;
    for (int i = 0; i < n; ++i)
        result /= 10;
    return result;
}

struct RuleAxes {
    RuleDecimal xLo, xHi, yLo, yHi;
};

// The axes the rule fits to one curve of these extremes: the abscissa from 0 (or the curve's
// start below it), the ordinate from 0 (or the curve's minimum below it).
RuleAxes ruleFit(RuleDecimal xLo, RuleDecimal xHi, RuleDecimal yLo, RuleDecimal yHi)
{
    ruleRoundRange(xLo, xHi);
    ruleRoundRange(yLo, yHi);
    RuleAxes axes{std::min<RuleDecimal>(xLo, 0), ruleRoundUpMaximum(xHi), std::min<RuleDecimal>(yLo, 0),
                  ruleRoundUpMaximum(yHi)};
    ruleRoundRange(axes.yLo, axes.yHi);
    ruleRoundRange(axes.xLo, axes.xHi);
    return axes;
}

struct AxesRuleCase {
    std::string strName;
    bool bRecord;
    // Decimals: the curve's first and last abscissa, its smallest and largest ordinate.
    RuleDecimal xFirst, xLast, yLow, yHigh;
    // The factor of the unit shown: 1 (m/s2) or 100 (cm/s2).
    int nFactor;
};

// Two values that the rule and the program give are the same decimal.
bool sameRuleValue(double dProgram, RuleDecimal rule)
{
    const double dRule = ruleValue(rule);
    return std::fabs(dProgram - dRule) <= 1e-6 * std::max(std::fabs(dRule), 1e-9);
}

// A record of 0.3274 m/s2 down and 0.33 up, in cm/sec2: the rule gives -0.4 .. 0.6 m/s2, -40 ..
// 60 cm/s2; the program showed -80 .. 80. Then records and spectra of peaks from 0.001 to 999.9
// (four digits, over six decades), in m/s2 and cm/s2, of seeded shapes: 133 of these 362 fits
// were shown a step wider than the rule.
TEST(AutomaticAxesRule, RecordsAndSpectraFitAsTheRuleInDecimalsInEveryUnitAndAgainTheSame)
{
    std::vector<AxesRuleCase> cases;
    cases.push_back({"record of -0.3274 .. 0.33 in cm/sec2", true, 0, ruleDecimal(2, 0), ruleDecimal(-3274, -4),
                     ruleDecimal(33, -2), 100});
    cases.push_back({"spectrum of 0.329 in cm/sec2", false, ruleDecimal(1, -1), ruleDecimal(50, 0),
                     ruleDecimal(5, -2), ruleDecimal(329, -3), 100});
    std::mt19937 random(88107u);
    std::uniform_int_distribution<int> mantissa(1000, 9999);
    std::uniform_int_distribution<int> exponent(-6, -1); // peaks 0.001 .. 999.9 with four digits
    std::uniform_int_distribution<int> share(5, 95);
    const long long durations[] = {2, 10, 40, 16384};  // hundredths of a second
    const long long lastFrequencies[] = {33, 50, 100}; // Hz
    for (int i = 0; i < 360; ++i) {
        const bool bRecord = i % 2 == 0;
        const int nPeakExponent = exponent(random);
        const RuleDecimal yHigh = ruleDecimal(mantissa(random), nPeakExponent);
        // Below it: a share of the peak, negative for records.
        const RuleDecimal yLow = ruleFloorTo(ruleDecimal(1, nPeakExponent), yHigh * share(random) / 100) *
                                 (bRecord ? -1 : 1);
        const int nFactor = i % 4 < 2 ? 1 : 100;
        if (bRecord) {
            cases.push_back({"record " + std::to_string(i), true, 0,
                             ruleDecimal(durations[static_cast<std::size_t>(i / 4) % 4], -2), yLow, yHigh, nFactor});
        } else {
            cases.push_back({"spectrum " + std::to_string(i), false, ruleDecimal(1, -1),
                             ruleDecimal(lastFrequencies[static_cast<std::size_t>(i / 4) % 3], 0), yLow, yHigh,
                             nFactor});
        }
    }

    int nWider = 0;
    for (const AxesRuleCase& c : cases) {
        SCOPED_TRACE(c.strName + " [" + std::to_string(ruleValue(c.yLow)) + ", " + std::to_string(ruleValue(c.yHigh)) +
                     "] by " + std::to_string(c.nFactor));
        CNiceRange::clearCache();
        CTremorDoc doc;
        doc.setDisplayMode(c.bRecord ? CTremorDoc::kDisplayTimeSeries : CTremorDoc::kDisplaySpectra);
        const auto x0 = static_cast<float>(ruleValue(c.xFirst));
        const auto x3 = static_cast<float>(ruleValue(c.xLast));
        const auto yLow = static_cast<float>(ruleValue(c.yLow));
        const auto yHigh = static_cast<float>(ruleValue(c.yHigh));
        doc.pFirstRecord = testsupport::makeRecord(c.bRecord ? CRecord::kAccelerograms : CRecord::kSpectra,
                                                   {{{x0, x0 + (x3 - x0) / 3.0f, x0 + 2.0f * (x3 - x0) / 3.0f, x3},
                                                     {yLow, yHigh, (yLow + yHigh) / 2.0f, yLow}}});
        CTremorDoc::updateRecordRanges(doc.pFirstRecord);
        const RuleAxes rule = ruleFit(c.xFirst, c.xLast, c.yLow, c.yHigh);
        RuleDecimal yShownLo = rule.yLo * c.nFactor;
        RuleDecimal yShownHi = rule.yHi * c.nFactor;
        ruleRoundRange(yShownLo, yShownHi);

        doc.autoScale(0, true, true, false);
        const std::vector<float> fitted = doc.axisRanges();
        PlotGeometryInput input;
        input.nWidth = 800;
        input.nHeight = 600;
        input.nDisplayMode = doc.displayMode();
        input.fXMin = fitted[0];
        input.fXMax = fitted[1];
        input.fYMin = fitted[2];
        input.fYMax = fitted[3];
        input.dUnitFactor = c.nFactor;
        input.pFirstRecord = doc.pFirstRecord;
        const CPlotGeometry geometry(input);

        EXPECT_TRUE(sameRuleValue(fitted[0], rule.xLo)) << fitted[0] << " for " << ruleValue(rule.xLo);
        EXPECT_TRUE(sameRuleValue(fitted[1], rule.xHi)) << fitted[1] << " for " << ruleValue(rule.xHi);
        EXPECT_TRUE(sameRuleValue(fitted[2], rule.yLo)) << fitted[2] << " for " << ruleValue(rule.yLo);
        EXPECT_TRUE(sameRuleValue(fitted[3], rule.yHi)) << fitted[3] << " for " << ruleValue(rule.yHi);
        EXPECT_TRUE(sameRuleValue(geometry.dYLo, yShownLo)) << "shown " << geometry.dYLo << " for " << ruleValue(yShownLo);
        EXPECT_TRUE(sameRuleValue(geometry.dYHi, yShownHi)) << "shown " << geometry.dYHi << " for " << ruleValue(yShownHi);
        if (geometry.dYHi - geometry.dYLo > 1.000001 * ruleValue(yShownHi - yShownLo))
            ++nWider;

        doc.autoScale(0, true, true, false);
        EXPECT_EQ(doc.axisRanges(), fitted) << "fitted twice";
    }
    EXPECT_EQ(nWider, 0) << "of " << cases.size() << " fits";
    CNiceRange::clearCache();
}

} // namespace
