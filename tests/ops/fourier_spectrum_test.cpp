/*
 * Tests for fourierSpectrum and fourierListing. Each test builds a one-curve accelerogram record
 * through testsupport::makeRecord, takes the spectrum of a curve index, and checks point count,
 * frequency step, amplitude at a bin, and the damping and quantity carried over, or the empty and
 * too-short results for records without a usable step. The listing tests switch the interface
 * language through setInterfaceLanguage, a global setting, so English is set back before the last
 * checks.
 */
#include "ops/fourier_spectrum.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

namespace {

using testsupport::isNear;

// An accelerogram of one curve with the values at the times.
std::unique_ptr<CRecord> accelerogram(const std::vector<float>& times, const std::vector<float>& values)
{
    // Wrapped in unique_ptr so the record is released when the test scope ends.
    return std::unique_ptr<CRecord>(testsupport::makeRecord(CRecord::kAccelerograms, {{times, values}}));
}

// Each time is computed as fStart + i·fDt rather than by summing steps, so rounding does not build
// up along the vector; n of zero gives an empty vector.
std::vector<float> evenTimes(int n, float fDt, float fStart = 0.0f)
{
    std::vector<float> times(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        times[static_cast<std::size_t>(i)] = fStart + static_cast<float>(i) * fDt;
    return times;
}

TEST(FourierSpectrumTest, FrequencyStepIsOneOverTheTransformLengthTimesTheRecordsStep)
{
    struct Case {
        const char* szName;
        std::vector<float> times;
        // The transform length SP_FAS pads to and the step it is divided by.
        int nTransform;
        double dStep;
        int nPoints;
    };
    std::vector<float> uneven = evenTimes(64, 0.01f);
    // The second step is 0.02 s: the record's step is its 0.64 s over its 63 steps.
    for (std::size_t i = 2; i < uneven.size(); ++i)
        uneven[i] += 0.01f;
    // The expected point count is nTransform / 2 + 1: 1024 gives 513, 64 gives 33, 4 gives 3 and 2
    // gives 2. Three times at 0, 0.02 and 0.06 s span 0.06 s in two steps, a step of 0.03 s,
    // padded to a transform of 4.
    const Case cases[] = {
        {"1024 points at 0.01 s", evenTimes(1024, 0.01f), 1024, 0.01, 513},
        {"1000 points pad to 1024", evenTimes(1000, 0.01f), 1024, 0.01, 513},
        {"unequal first steps", uneven, 64, 0.64 / 63, 33},
        {"three points: two steps", {0.0f, 0.02f, 0.06f}, 4, 0.03, 3},
        {"two points: one step", {1.0f, 1.5f}, 2, 0.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const auto pRecord = accelerogram(c.times, opstest::roughSamples(static_cast<int>(c.times.size()), 3u));

        const CFourierSpectrum spectrum = fourierSpectrum(*pRecord, 0);

        ASSERT_EQ(spectrum.pointCount(), c.nPoints);
        // For the first case the step is 1 / (1024 · 0.01) ≈ 0.09766 Hz.
        EXPECT_TRUE(isNear(spectrum.fStep, 1.0 / (c.nTransform * c.dStep), 1e-5));
        for (int k = 0; k < spectrum.pointCount(); ++k)
            ASSERT_EQ(spectrum.vecFrequency[static_cast<std::size_t>(k)], static_cast<float>(k) * spectrum.fStep);
    }
}

TEST(FourierSpectrumTest, ASineOnABinGivesItsAmplitudeThere)
{
    const int n = 1024;
    const double dDt = 0.01;
    // Bin 40: 40 / (1024 · 0.01) Hz.
    const auto pRecord = accelerogram(evenTimes(n, 0.01f), opstest::sineSamples(1.5, 40.0 / (n * dDt), dDt, n));
    pRecord->pDamping[0] = 5.0f;

    const CFourierSpectrum spectrum = fourierSpectrum(*pRecord, 0);

    ASSERT_EQ(spectrum.pointCount(), 513);
    EXPECT_TRUE(isNear(spectrum.vecAmplitude[40], 1.5, 1e-5));
    EXPECT_TRUE(isNear(spectrum.vecAmplitude[39], 0.0, 0.0, 1e-5));
    EXPECT_EQ(spectrum.fDamping, 5.0f);
    EXPECT_FALSE(spectrum.bTooShort);
}

TEST(FourierSpectrumTest, CurvesWithoutAStepHaveNoSpectrum)
{
    struct Case {
        const char* szName;
        std::vector<float> times;
        bool bTooShort;
    };
    // No point or one point sets bTooShort; times that stay put or run backwards give an empty
    // spectrum without that flag.
    const Case cases[] = {
        {"no point", {}, true},
        {"one point", {0.0f}, true},
        {"times that do not advance", {1.0f, 1.0f, 1.0f, 1.0f}, false},
        {"times that run backwards", {3.0f, 2.0f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const auto pRecord = accelerogram(c.times, std::vector<float>(c.times.size(), 1.0f));

        const CFourierSpectrum spectrum = fourierSpectrum(*pRecord, 0);

        EXPECT_TRUE(spectrum.empty());
        EXPECT_EQ(spectrum.bTooShort, c.bTooShort);
    }
}

TEST(FourierSpectrumTest, ACurveIndexOutsideTheRecordIsTooShort)
{
    const auto pRecord = accelerogram(evenTimes(8, 0.01f), std::vector<float>(8, 1.0f));

    // Index 1 is past the only curve and −1 is negative; both report too short rather than empty.
    EXPECT_TRUE(fourierSpectrum(*pRecord, 1).bTooShort);
    EXPECT_TRUE(fourierSpectrum(*pRecord, -1).bTooShort);
}

TEST(FourierSpectrumTest, ListingHasTheHeaderOfTheLanguageAndOneLinePerPoint)
{
    struct Case {
        const char* szName;
        int nLanguage;
        double dFactor;
        QString strUnit;
        QString strExpected;
    };
    CFourierSpectrum spectrum;
    spectrum.vecFrequency = {0.0f, 0.5f};
    spectrum.vecAmplitude = {2.0f, 1.25f};
    // Each line is the frequency and amplitude with six decimals, separated by a tab and ended by
    // CRLF.
    const QString strLines = QStringLiteral("  0.000000    \t  2.000000\r\n  0.500000    \t  1.250000\r\n");
    // Amplitudes of 0.009145 and 0.016681 m/s² read in g (factor 1 / 9.81).
    CFourierSpectrum held;
    held.vecFrequency = {0.25f, 0.5f};
    held.vecAmplitude = {0.009145f, 0.016681f};
    const QString strInG = QStringLiteral("  0.250000    \t  0.000932\r\n  0.500000    \t  0.001700\r\n");
    // The factor multiplies the amplitudes only, so with 100 the values 2 and 1.25 become 200 and
    // 125 while the frequencies stay.
    const Case cases[] = {
        {"English", kLanguageEnglish, 1.0, QString(), QStringLiteral("  Freq. \t\tValue\r\n") + strLines},
        {"Russian", kLanguageRussian, 1.0, QString(), QStringLiteral("Частота\t\tЗначение\r\n") + strLines},
        {"English, named unit", kLanguageEnglish, 1.0, QStringLiteral("m/sec²"),
         QStringLiteral("  Freq. \t\tValue, m/sec²\r\n") + strLines},
        {"Russian, named unit", kLanguageRussian, 100.0, QStringLiteral("см/сек²"),
         QStringLiteral("Частота\t\tЗначение, см/сек²\r\n  0.000000    \t  200.000000\r\n"
                        "  0.500000    \t  125.000000\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        setInterfaceLanguage(c.nLanguage);

        EXPECT_EQ(fourierListing(spectrum, c.dFactor, c.strUnit), c.strExpected);
    }
    // Restores English, since the language setting outlives this loop.
    setInterfaceLanguage(kLanguageEnglish);
    // 0.009145 · 0.1019368 ≈ 0.000932 and 0.016681 · 0.1019368 ≈ 0.001700, printed with six
    // decimals.
    EXPECT_EQ(fourierListing(held, 0.10193679918450561, QStringLiteral("g")),
              QStringLiteral("  Freq. \t\tValue, g\r\n") + strInG);
    EXPECT_EQ(fourierListing(CFourierSpectrum{}, 1.0, QStringLiteral("g")), QString()) << "no result, no header";
}

TEST(FourierSpectrumTest, TheSpectrumKeepsTheQuantityOfItsCurve)
{
    const auto pRecord = accelerogram(evenTimes(64, 0.01f), opstest::roughSamples(64, 5u));
    // The quantity set on the curve must come back unchanged as nQuantity.
    pRecord->pQuantity[0] = 1;

    const CFourierSpectrum spectrum = fourierSpectrum(*pRecord, 0);

    ASSERT_FALSE(spectrum.empty());
    EXPECT_EQ(spectrum.nQuantity, 1);
}

} // namespace
