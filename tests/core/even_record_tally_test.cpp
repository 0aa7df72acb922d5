#include "core/even_record_tally.h"

#include "core/written_times.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testsupport::isNear;

TEST(WrittenDecimal, IsTheNumberAsItsTextWritesIt)
{
    struct WrittenDecimalCase {
        const char* szText;
        bool bRead;
        long long nMantissa;
        int nExponent;
    };
    const WrittenDecimalCase cases[] = {
        {"1.512", true, 1512, -3},
        {"1.5", true, 15, -1},
        {"600", true, 600, 0},
        {"600.000", true, 600000, -3},
        {"4.00000E-03", true, 400000, -8},
        {"1.20000e+02", true, 120000, -3},
        {"-0.000", true, 0, -3},
        {"+.5", true, 5, -1},
        {"5.", true, 5, 0},
        {"  0.0039", true, 39, -4},
        // "%f" reads no exponent without a digit, nor anything after the number.
        {"1.5e", true, 15, -1},
        {"1.5e+x", true, 15, -1},
        {"2.25\t7", true, 225, -2},
        {"0.000000000000000000001", true, 1, -21},
        // Boundary: seventeen significant digits, trailing zeros counted; leading zeros are none.
        {"0.00012345678901234567", true, 12345678901234567, -20},
        {"1.0000000000000000", true, 10000000000000000, -16},
        {"1.00000000000000000", false, 0, 0},
        {"123456789012345678", false, 0, 0},
        {"1e400", true, 1, 400},
        {"1e401", false, 0, 0},
        {"", false, 0, 0},
        {".", false, 0, 0},
        {"-", false, 0, 0},
        {"abc", false, 0, 0},
        {"e5", false, 0, 0},
    };
    for (const WrittenDecimalCase& c : cases) {
        SCOPED_TRACE(c.szText);
        const std::optional<WrittenDecimal> decimal = writtenDecimalOf(c.szText);
        ASSERT_EQ(decimal.has_value(), c.bRead);
        if (!decimal)
            continue;
        EXPECT_EQ(decimal->nMantissa, c.nMantissa);
        EXPECT_EQ(decimal->nExponent, c.nExponent);
    }
}

// The times of an even record of dStep s from dStart, nCount of them, printed "%.<nDecimals>f";
// from sample nShiftFrom on (when not negative) dShift s later: a sample missing, or a step
// longer than the others.
std::vector<std::string> printedTimes(double dStart, double dStep, int nCount, int nDecimals, int nShiftFrom = -1,
                                      double dShift = 0.0)
{
    std::vector<std::string> texts;
    for (int i = 0; i < nCount; ++i) {
        char szTime[64];
        const double dTime = dStart + i * dStep + (nShiftFrom >= 0 && i >= nShiftFrom ? dShift : 0.0);
        std::snprintf(szTime, sizeof szTime, "%.*f", nDecimals, dTime);
        texts.emplace_back(szTime);
    }
    return texts;
}

EvenRecord fitOfTexts(const std::vector<std::string>& texts)
{
    CEvenRecordTally tally;
    for (const std::string& strText : texts)
        tally.addWritten(writtenDecimalOf(strText));
    return tally.fit();
}

// Times of 256, 512 and 128 Hz written to three decimals show steps of 0.004 s and 0.003 s (0.002
// and 0.001 s, 0.008 and 0.007 s), yet they are what an even record of that rate prints: they
// are explained, by a step within the steps every explaining record can have, which holds the
// rate's own, and from the first time as written. Times written exactly are explained by their
// own step.
TEST(EvenRecordTally, TimesAnEvenRecordPrintsRoundedAreExplainedWithTheStepOfTheWholeRecord)
{
    struct PrintedRateCase {
        const char* szName;
        double dStart;
        double dStep;
        int nCount;
        int nDecimals;
    };
    const PrintedRateCase cases[] = {
        {"256 Hz to three decimals", 0.0, 1.0 / 256.0, 2000, 3},
        {"512 Hz to three decimals", 0.0, 1.0 / 512.0, 2000, 3},
        {"128 Hz to three decimals", 0.0, 1.0 / 128.0, 2000, 3},
        {"60 Hz to three decimals", 0.0, 1.0 / 60.0, 600, 3},
        {"60 Hz to three decimals from 600 s", 600.0, 1.0 / 60.0, 600, 3},
        {"200 Hz to two decimals", 0.0, 0.005, 1000, 2},
        {"100 Hz written exactly", 0.0, 0.01, 4000, 3},
        {"1000 Hz from 999 s written exactly", 999.0, 0.001, 1000, 3},
        {"boundary: two times", 0.0, 0.01, 2, 2},
    };
    for (const PrintedRateCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const EvenRecord even = fitOfTexts(printedTimes(c.dStart, c.dStep, c.nCount, c.nDecimals));
        ASSERT_TRUE(even.bExplained);
        EXPECT_LE(even.dStepLow, c.dStep);
        EXPECT_GE(even.dStepHigh, c.dStep);
        EXPECT_GE(even.dStep, even.dStepLow);
        EXPECT_LE(even.dStep, even.dStepHigh);
        EXPECT_EQ(even.dStart, c.dStart);
        // Every even record that explains 2000 times at three decimals has a step within
        // 0.001 s / 1999 of the rate's.
        EXPECT_TRUE(isNear(even.dStep, c.dStep, 0.0, std::pow(10.0, -c.nDecimals) / (c.nCount - 1)));
        const double dHalfUnit = std::pow(10.0, -c.nDecimals) / 2.0;
        for (int i = 0; i < c.nCount; ++i) {
            const double dModel = even.dStart + i * even.dStep;
            const double dTrue = c.dStart + i * c.dStep;
            ASSERT_LE(std::fabs(dModel - dTrue), 2.0 * dHalfUnit + 1e-9) << i;
        }
    }
    // Written exactly, the step is exactly the written one.
    EXPECT_EQ(fitOfTexts(printedTimes(0.0, 0.01, 4000, 3)).dStep, 0.01);
    EXPECT_EQ(fitOfTexts(printedTimes(999.0, 0.001, 1000, 3)).dStep, 0.001);
}

// What no even record prints: a sample missing at 256 Hz, a step 20 % long at 100 Hz and one 10 %
// long at 50 Hz, all written to three decimals, and the drifting record of 200 steps of 0.01009 s
// and 200 of 0.00991 s. One unit of the last decimal is rounding: a step of 0.011 s among steps
// of 0.01 s is what an even record of 0.0100025 s prints (boundary rows).
TEST(EvenRecordTally, AGapOrAnOddStepBeyondTheRoundingOfTheDecimalsIsNotExplained)
{
    struct OddPrintedCase {
        const char* szName;
        std::vector<std::string> texts;
        bool bExplained;
    };
    std::vector<std::string> drift;
    for (int i = 0; i <= 400; ++i) {
        char szTime[32];
        std::snprintf(szTime, sizeof szTime, "%.5f", i <= 200 ? i * 0.01009 : 200 * 0.01009 + (i - 200) * 0.00991);
        drift.emplace_back(szTime);
    }
    const OddPrintedCase cases[] = {
        {"a sample missing at 256 Hz", printedTimes(0.0, 1.0 / 256.0, 2000, 3, 1000, 1.0 / 256.0), false},
        {"a step 20 % long at 100 Hz", printedTimes(0.0, 0.01, 2000, 3, 1000, 0.002), false},
        {"a step 10 % long at 50 Hz", printedTimes(0.0, 0.02, 2000, 3, 1000, 0.002), false},
        {"a step 20 % short at 100 Hz from 600 s", printedTimes(600.0, 0.01, 400, 3, 200, -0.002), false},
        {"drifting steps of 0.01009 s and 0.00991 s", drift, false},
        {"a gap in four lines at three decimals", {"0.000", "0.010", "0.020", "0.040"}, false},
        {"boundary: a step of 0.011 s among steps of 0.01 s", printedTimes(0.0, 0.01, 400, 3, 200, 0.001), true},
        {"boundary: a gap in four lines at two decimals", {"0", "0.01", "0.02", "0.04"}, true},
        {"boundary: a step of 0.002 s among 0.001 s in three lines", {"999.996", "999.997", "999.999"}, true},
        {"boundary: a line of fewer decimals", {"1.488", "1.5", "1.512", "1.524"}, true},
        {"a line of fewer decimals that no rounding explains", {"1.476", "1.488", "1.6", "1.512", "1.524"}, false},
        {"times that fall", {"0.02", "0.01", "0.00"}, false},
        {"one time", {"0.01"}, false},
    };
    for (const OddPrintedCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(fitOfTexts(c.texts).bExplained, c.bExplained);
    }
}

// The even record found against one found by brute force: the intervals [lo_i, hi_i] of small
// random sets, each in units of 10^e for e of -1, 0 or 1, counted exactly. A line through all of
// them has a vertex of the region of (t0, dt) where two of its bounds meet, so the region is
// empty unless such a vertex satisfies every bound, and the steps and starts that explain the
// times reach from the least to the largest of its vertices.
struct BruteForceRegion {
    bool bFeasible = false;
    double dStepLow = HUGE_VAL;
    double dStepHigh = -HUGE_VAL;
    double dStartLow = HUGE_VAL;
    double dStartHigh = -HUGE_VAL;
};

BruteForceRegion bruteForceRegion(const std::vector<long long>& lows, const std::vector<long long>& highs)
{
    BruteForceRegion region;
    const auto n = static_cast<long long>(lows.size());
    for (long long i = 0; i < n; ++i) {
        for (long long j = i + 1; j < n; ++j) {
            for (long long a : {lows[i], highs[i]}) {
                for (long long b : {lows[j], highs[j]}) {
                    // dt = (b - a) / (j - i), t0 = a - i dt: every bound times q = j - i.
                    const long long q = j - i;
                    const long long p = b - a;
                    const long long t0q = a * q - i * p;
                    bool bInside = true;
                    for (long long k = 0; k < n && bInside; ++k) {
                        const long long at = t0q + k * p;
                        bInside = lows[k] * q <= at && at <= highs[k] * q;
                    }
                    if (!bInside)
                        continue;
                    region.bFeasible = true;
                    const double dStep = static_cast<double>(p) / static_cast<double>(q);
                    const double dStart = static_cast<double>(t0q) / static_cast<double>(q);
                    region.dStepLow = std::min(region.dStepLow, dStep);
                    region.dStepHigh = std::max(region.dStepHigh, dStep);
                    region.dStartLow = std::min(region.dStartLow, dStart);
                    region.dStartHigh = std::max(region.dStartHigh, dStart);
                }
            }
        }
    }
    return region;
}

TEST(EvenRecordTally, AgreesWithABruteForceSearchOfTheRegionOfStartsAndSteps)
{
    std::mt19937 random(20240611);
    int nFeasible = 0;
    int nInfeasible = 0;
    for (int nSet = 0; nSet < 20000; ++nSet) {
        std::uniform_int_distribution<int> countOf(2, 8);
        const int n = countOf(random);
        // Near a line of a random step, each end moved by up to nNoise units, in units of
        // 10^e; the brute force counts in units of 10^-1.
        std::uniform_int_distribution<int> stepOf(1, 40);
        std::uniform_int_distribution<int> noiseOf(0, 3);
        std::uniform_int_distribution<int> exponentOf(-1, 1);
        const int nNoise = noiseOf(random);
        std::uniform_int_distribution<int> moveOf(-nNoise, nNoise);
        std::uniform_int_distribution<int> widthOf(0, 3);
        const int nStep = stepOf(random);
        const int nStart = std::uniform_int_distribution<int>(-50, 50)(random);
        CEvenRecordTally tally;
        std::vector<long long> lows, highs;
        for (int i = 0; i < n; ++i) {
            const int nExponent = exponentOf(random);
            const long long nUnit = nExponent == -1 ? 1 : (nExponent == 0 ? 10 : 100);
            const long long nCentre = (nStart + static_cast<long long>(i) * nStep + moveOf(random)) / nUnit;
            const long long nWidth = widthOf(random);
            tally.add(nCentre - nWidth, nCentre + nWidth, nExponent);
            lows.push_back((nCentre - nWidth) * nUnit);
            highs.push_back((nCentre + nWidth) * nUnit);
        }
        SCOPED_TRACE(testing::Message() << "set " << nSet);
        const BruteForceRegion region = bruteForceRegion(lows, highs);
        const EvenRecord even = tally.fit();
        // A record needs a step above 0.
        const bool bExplained = region.bFeasible && region.dStepHigh > 0.0;
        (bExplained ? nFeasible : nInfeasible) += 1;
        if (!region.bFeasible) {
            ASSERT_FALSE(even.bExplained);
            continue;
        }
        // In units of 10^-1 from here.
        ASSERT_TRUE(isNear(even.dStepLow * 10.0, region.dStepLow, 1e-12, 1e-12));
        ASSERT_TRUE(isNear(even.dStepHigh * 10.0, region.dStepHigh, 1e-12, 1e-12));
        if (!even.bExplained)
            continue;
        const double dWanted = static_cast<double>(lows[0] + highs[0]) / 2.0;
        ASSERT_TRUE(isNear(even.dStart * 10.0, std::clamp(dWanted, region.dStartLow, region.dStartHigh), 1e-12, 1e-12));
        for (int k = 0; k < n; ++k) {
            const double dAt = (even.dStart + k * even.dStep) * 10.0;
            ASSERT_GE(dAt, static_cast<double>(lows[static_cast<std::size_t>(k)]) - 1e-9) << k;
            ASSERT_LE(dAt, static_cast<double>(highs[static_cast<std::size_t>(k)]) + 1e-9) << k;
        }
    }
    EXPECT_GT(nFeasible, 2000);
    EXPECT_GT(nInfeasible, 2000);
}

// Single-precision times even but for their rounding to single precision are explained, where
// the floats near 600 s lie 6.1e-5 s apart and 0.0005 s steps differ by a fifth of a step; times
// whose steps differ beyond that rounding are not, however little (0, 1, 1.99 s).
TEST(EvenRecordTally, FloatsEvenButForTheirRoundingAreExplained)
{
    struct FloatTimesCase {
        const char* szName;
        std::vector<float> times;
        bool bExplained;
    };
    const auto evenFloats = [](double dStart, double dStep, int nCount) {
        std::vector<float> times;
        for (int i = 0; i < nCount; ++i)
            times.push_back(static_cast<float>(dStart + i * dStep));
        return times;
    };
    std::vector<float> nudged = evenFloats(0.0, 0.01, 4000);
    nudged[2000] = std::nextafter(std::nextafter(nudged[2000], 100.0f), 100.0f);
    std::vector<float> drift;
    for (int i = 0; i <= 400; ++i)
        drift.push_back(static_cast<float>(i <= 200 ? i * 0.01009 : 200 * 0.01009 + (i - 200) * 0.00991));
    const FloatTimesCase cases[] = {
        {"0.01 s from 0", evenFloats(0.0, 0.01, 4000), true},
        {"0.0005 s from 600 s", evenFloats(600.0, 0.0005, 4000), true},
        {"1/256 s from 0", evenFloats(0.0, 1.0 / 256.0, 2000), true},
        {"0.5 s", {0.0f, 0.5f, 1.0f, 1.5f}, true},
        {"negative times", evenFloats(-20.0, 0.01, 4000), true},
        {"steps of 1 s and 0.99 s", {0.0f, 1.0f, 1.99f}, false},
        {"one time two floats off", nudged, false},
        {"drifting steps of 0.01009 s and 0.00991 s", drift, false},
        {"falling", {3.0f, 2.0f, 1.0f}, false},
        {"one time", {3.0f}, false},
        {"a time below the normal floats", {0.0f, 1e-40f, 2e-40f}, false},
        {"a time that is not finite", {0.0f, 1.0f, INFINITY}, false},
    };
    for (const FloatTimesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(evenRecordOfFloats(c.times.data(), c.times.size()).bExplained, c.bExplained);
    }
}

// Units finer than a kept value allows, or more digits than the integers hold: no even record is
// claimed (the readers then measure the step's variation).
TEST(EvenRecordTally, TimesBeyondTheExactIntegersAreNotExplained)
{
    CEvenRecordTally coarseThenFine;
    coarseThenFine.addWritten(WrittenDecimal{12345678901234567, 0});
    coarseThenFine.addWritten(WrittenDecimal{12345678901234568, 0});
    coarseThenFine.addWritten(WrittenDecimal{1, -3});
    EXPECT_FALSE(coarseThenFine.fit().bExplained);

    CEvenRecordTally tooManyDigits;
    tooManyDigits.addWritten(WrittenDecimal{0, -3});
    tooManyDigits.addWritten(WrittenDecimal{123456789012345678, -20});
    EXPECT_FALSE(tooManyDigits.fit().bExplained);

    CEvenRecordTally unreadable;
    unreadable.addWritten(writtenDecimalOf("0.00"));
    unreadable.addWritten(writtenDecimalOf("0.01"));
    unreadable.addWritten(writtenDecimalOf("0.0200000000000000000001"));
    EXPECT_EQ(unreadable.count(), 3);
    EXPECT_FALSE(unreadable.fit().bExplained);

    // Boundary: a finer unit the values still fit in.
    CEvenRecordTally fine;
    fine.addWritten(writtenDecimalOf("1"));
    fine.addWritten(writtenDecimalOf("1.0000000001"));
    fine.addWritten(writtenDecimalOf("1.0000000002"));
    EXPECT_TRUE(fine.fit().bExplained);
}

// Hands the texts to the reader of a time column as the readers read their file again.
TimeTextReplay writtenTimesReplay(const std::vector<std::string>& texts, int* pReadings = nullptr)
{
    return [&texts, pReadings](const std::function<void(std::string_view)>& fnTime) {
        if (pReadings != nullptr)
            ++*pReadings;
        for (const std::string& strText : texts)
            fnTime(strText);
    };
}

CWrittenTimes::Judged judgedOfTexts(const std::vector<std::string>& texts, double dTolerance, int* pReadings = nullptr)
{
    CWrittenTimes written;
    for (const std::string& strText : texts)
        written.add(std::stod(strText));
    return written.judge(dTolerance, writtenTimesReplay(texts, pReadings));
}

EvenRecord evenRecordOfTexts(const std::vector<std::string>& texts)
{
    return evenRecordOfPrintedTimes(writtenTimesReplay(texts));
}

// The step of a time column is judged on the times as written where their variation is within
// the tolerance: the texts are not read again, and no even record is claimed (times 1e-38,
// 2e-38, ... vary by nothing). Beyond it, on the even record that explains the printed times,
// when one does: its step and no variation. Otherwise the variation of the times as written
// decides.
TEST(WrittenTimes, AnEvenRecordThatExplainsThePrintedTimesGivesTheStepAndNoVariation)
{
    int nReadings = 0;
    const std::vector<std::string> rate256 = printedTimes(0.0, 1.0 / 256.0, 2000, 3);
    const CWrittenTimes::Judged judged = judgedOfTexts(rate256, 3.0, &nReadings);
    EXPECT_TRUE(judged.even.bExplained);
    EXPECT_EQ(judged.stats.meanStep, judged.even.dStep);
    EXPECT_EQ(judged.stats.maxDeviationPercent, 0.0);
    EXPECT_FALSE(judged.stats.bIrregular);
    // As written the steps are 0.004 s and 0.003 s about a mean of 0.0039065 s: 23.2 %.
    EXPECT_TRUE(isNear(judged.written.maxDeviationPercent, 23.20, 0.0, 0.01));
    EXPECT_GT(nReadings, 0);

    // Within a tolerance of 24 %, as written.
    nReadings = 0;
    const CWrittenTimes::Judged within = judgedOfTexts(rate256, 24.0, &nReadings);
    EXPECT_FALSE(within.even.bExplained);
    EXPECT_EQ(within.stats.maxDeviationPercent, within.written.maxDeviationPercent);
    EXPECT_EQ(within.stats.meanStep, within.written.meanStep);
    EXPECT_EQ(nReadings, 0);

    std::vector<std::string> tiny;
    for (int i = 1; i <= 40; ++i)
        tiny.push_back(std::to_string(i) + "e-38");
    nReadings = 0;
    const CWrittenTimes::Judged tinyJudged = judgedOfTexts(tiny, 3.0, &nReadings);
    EXPECT_FALSE(tinyJudged.even.bExplained);
    EXPECT_EQ(tinyJudged.stats.maxDeviationPercent, 0.0);
    EXPECT_EQ(nReadings, 0);

    const CWrittenTimes::Judged gapJudged = judgedOfTexts({"0.000", "0.010", "0.020", "0.040"}, 3.0);
    EXPECT_FALSE(gapJudged.even.bExplained);
    EXPECT_TRUE(isNear(gapJudged.stats.meanStep, 0.04 / 3.0));
    EXPECT_TRUE(isNear(gapJudged.stats.maxDeviationPercent, 50.0));
}

std::vector<std::string> withoutSample(std::vector<std::string> texts, std::size_t nMissing)
{
    texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(nMissing));
    return texts;
}

std::vector<std::string> withSampleTwice(std::vector<std::string> texts, std::size_t nTwice)
{
    texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(nTwice), texts[nTwice]);
    return texts;
}

// nCount times i × dStep written "%.<nDigits>g" ("%g" with 6).
std::vector<std::string> printedGeneral(double dStep, int nCount, int nDigits = 6)
{
    std::vector<std::string> texts;
    for (int i = 0; i < nCount; ++i) {
        char szTime[64];
        std::snprintf(szTime, sizeof szTime, "%.*g", nDigits, i * dStep);
        texts.emplace_back(szTime);
    }
    return texts;
}

// A line that writes a coarser last digit than the lines of its decade ("3" among "2.58", "0.01"
// among "0.015", "0" anywhere: trailing zeros left out, as "%g" does) is as certain as they are:
// the first or last sample is not moved onto the others' line, and a short step after a first
// "0" is no rounding. "%g" across the decades, whose last digit moves with the magnitude at as
// many significant digits, stays explained, as does a time of fewer digits on the line.
// Where the printed unit is the step, a sample missing is a deviation of one unit of the last
// digit, which an even record a hair slower than the unit prints (the records that print the
// boundary rows compared line by line), but no rounding: it is not explained. (Before, the three
// rows of a sample missing were explained.)
TEST(WrittenTimes, ALineOfFewerDigitsIsAsCertainAsTheLinesOfItsDecade)
{
    struct WrittenCase {
        const char* szName;
        std::vector<std::string> texts;
        bool bExplained;
    };
    const WrittenCase cases[] = {
        {"boundary: 100 Hz at two decimals, a sample missing", withoutSample(printedTimes(0.0, 0.01, 2001, 2), 500),
         false},
        {"boundary: 1 kHz at three decimals, a sample missing",
         withoutSample(printedTimes(0.0, 0.001, 20001, 3), 10000), false},
        {"boundary: 100 Hz at two decimals, the second sample missing",
         withoutSample(printedTimes(0.0, 0.01, 51, 2), 1), false},
        {"100 Hz at two decimals", printedTimes(0.0, 0.01, 2000, 2), true},
        {"256 Hz at three decimals", printedTimes(0.0, 1.0 / 256.0, 2000, 3), true},
        {"256 Hz written \"%g\"", printedGeneral(1.0 / 256.0, 4000), true},
        {"a first time of fewer digits", {"0", "0.4", "0.41", "0.42", "0.43", "0.44", "0.45"}, false},
        {"a last time of fewer digits",
         {"2.5", "2.51", "2.52", "2.53", "2.54", "2.55", "2.56", "2.57", "2.58", "3"},
         false},
        {"one short step after a first time of fewer digits", {"0", "0.01", "0.015", "0.025", "0.035", "0.045"},
         false},
        {"whole seconds, then a tenth", {"0", "1", "2", "3", "4.2"}, false},
        {"boundary: a time of fewer digits on the line", {"1.488", "1.5", "1.512", "1.524"}, true},
        {"boundary: a first time of fewer digits on the line", {"0", "0.01", "0.02", "0.03"}, true},
    };
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(evenRecordOfTexts(c.texts).bExplained, c.bExplained);
    }
    EXPECT_EQ(printedTimes(0.0016733, 0.01000666, 2000, 2), cases[0].texts);
    EXPECT_EQ(printedTimes(0.0049, 0.01011, 50, 2), cases[2].texts);
    // The first time stays where its line puts it, within its own unit.
    EXPECT_TRUE(isNear(evenRecordOfTexts({"0", "0.01", "0.02", "0.03"}).dStart, 0.0, 0.0, 0.005));
}

// Where the printed unit is not finer than the step (100 Hz at two decimals, 1 kHz at three, a
// decade of "%g" lines with as few digits), a line left out or written twice is what an even
// record a hair slower or faster prints, yet no rounding explains it: such a column is even only
// where every printed step is the same. Where the unit is finer than the step, rounding
// explains the times of rates whose step is no round decimal, as before, and no rate hides a
// sample missing. The export's five times after a zero-value correction (0.0025 s, then 0.01 s
// steps) are no even record: read as one, 0.01 would stand at 0.011875.
TEST(WrittenTimes, RoundingThatCouldHideAWholeSampleExplainsNothing)
{
    struct HiddenSampleCase {
        const char* szName;
        std::vector<std::string> texts;
        bool bExplained;
    };
    const std::vector<std::string> rate100 = printedTimes(0.0, 0.01, 801, 2);
    const std::vector<std::string> rate1000 = printedTimes(0.0, 0.001, 2001, 3);
    std::vector<std::string> twoGaps = withoutSample(withoutSample(rate100, 533), 266);
    const HiddenSampleCase cases[] = {
        {"100 Hz at two decimals, line 521 left out", withoutSample(rate100, 520), false},
        {"100 Hz at two decimals, line 521 written twice", withSampleTwice(rate100, 520), false},
        {"100 Hz at two decimals, two lines left out a third apart", twoGaps, false},
        {"100 Hz at two decimals, four lines", {"0", "0.01", "0.02", "0.04"}, false},
        {"1 kHz at three decimals, a line left out", withoutSample(rate1000, 1000), false},
        {"1 kHz at three decimals, the second line left out", withoutSample(rate1000, 1), false},
        {"100 Hz written \"%g\", a line left out", withoutSample(printedGeneral(0.01, 2001), 1500), false},
        {"1 kHz written \"%g\", a line left out", withoutSample(printedGeneral(0.001, 2001), 700), false},
        {"100 Hz written \"%.10g\", a line left out", withoutSample(printedGeneral(0.01, 2001, 10), 1500), false},
        {"1 kHz written \"%.10g\", a line left out", withoutSample(printedGeneral(0.001, 2001, 10), 700), false},
        {"1 kHz written \"%g\", a line written twice", withSampleTwice(printedGeneral(0.001, 2001), 700), false},
        {"five times after a zero-value correction", {"0.0025", "0.01", "0.02", "0.03", "0.04"}, false},
        {"100 Hz at two decimals", rate100, true},
        {"1 kHz written \"%g\"", printedGeneral(0.001, 2001), true},
        {"512 Hz at three decimals", printedTimes(0.0, 1.0 / 512.0, 2000, 3), true},
        {"800 Hz at three decimals", printedTimes(0.0, 1.0 / 800.0, 2000, 3), true},
        {"900 Hz at three decimals", printedTimes(0.0, 1.0 / 900.0, 2000, 3), true},
        {"60 Hz at three decimals", printedTimes(0.0, 1.0 / 60.0, 600, 3), true},
        {"one step of 0.011 s among 0.010 s at three decimals", printedTimes(0.0, 0.01, 400, 3, 200, 0.001), true},
        {"512 Hz at three decimals, a line left out", withoutSample(printedTimes(0.0, 1.0 / 512.0, 2000, 3), 1000),
         false},
        {"800 Hz at three decimals, a line left out", withoutSample(printedTimes(0.0, 1.0 / 800.0, 2000, 3), 1000),
         false},
    };
    for (const HiddenSampleCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(evenRecordOfTexts(c.texts).bExplained, c.bExplained);
    }
    // Rounding alone would explain the first rows: an even record prints each of them.
    EXPECT_TRUE(fitOfTexts(cases[0].texts).bExplained);
    EXPECT_TRUE(fitOfTexts(cases[1].texts).bExplained);
    EXPECT_TRUE(fitOfTexts(cases[11].texts).bExplained);
}

// Steps of times whose last digits lie decades apart reach 10^37 units of the finer digit:
// they are compared within what 128 bits hold, and no even record is claimed.
TEST(WrittenTimes, StepsOfLastDigitsDecadesApartAreJudgedWithoutOverflow)
{
    const std::vector<std::string> texts[] = {
        {"99999999999999999", "1e-20", "1e-40", "1e-60"},
        {"-99999999999999999", "99999999999999999", "1e-20", "1.0000000000000001e-20"},
        {"1e-400", "1e-300", "1e+300", "1e+400"},
    };
    for (const std::vector<std::string>& c : texts) {
        SCOPED_TRACE(c.front());
        EXPECT_FALSE(evenRecordOfTexts(c).bExplained);
    }
}

} // namespace
