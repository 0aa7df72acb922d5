#include "ops/spectrum_from_accelerogram.h"

#include "core/string_resources.h"
#include "io/accel_import_test_support.h"
#include "io/accel_import_questions.h"
#include "io/spectrum_import_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops_test_support.h"

#include "support/number_compare.h"

#include <gtest/gtest.h>

namespace {

using testsupport::isNear;

// Times 0, s, 2s, ... with the last step replaced.
std::vector<double> evenTimesWithLastStep(int n, double dStep, double dLastStep)
{
    std::vector<double> times;
    for (int i = 0; i < n - 1; ++i)
        times.push_back(i * dStep);
    times.push_back(times.back() + dLastStep);
    return times;
}

class AccelFileSamplesTest : public ::testing::Test {
protected:
    opstest::AccelFiles files;
};

TEST_F(AccelFileSamplesTest, ThFileGivesItsSamplesNormalisedWithTheHeadersStep)
{
    const std::vector<float> values{0.5f, -3.2f, 1.6f};
    const QString strPath = files.writeTh(QStringLiteral("quake.th"), values, 0.005);
    const CAccelFileSamples read = readAccelerogramFileSamples(AccelImportQuestions::kSingleAcceleration, strPath, {});
    ASSERT_TRUE(read.samples);
    EXPECT_TRUE(read.messages.empty());
    EXPECT_EQ(read.samples->fPeak, 3.2f);
    EXPECT_EQ(read.samples->fDt, 0.005f);
    EXPECT_EQ(read.samples->strName, strPath);
    EXPECT_EQ(read.samples->vecSamples, (std::vector<float>{0.5f / 3.2f, -1.0f, 0.5f}));
}

TEST_F(AccelFileSamplesTest, TimeAccelerationStepsMayVaryByATenthOfTheFirstStep)
{
    struct Case {
        const char* szName;
        double dLastStep;
        bool bRead;
    };
    const Case cases[] = {{"0.0109 passes", 0.0109, true}, {"0.0111 is refused", 0.0111, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strPath =
            files.writeTimeAcceleration(QStringLiteral("ta.txt"), evenTimesWithLastStep(4, 0.01, c.dLastStep));
        const CAccelFileSamples read = readAccelerogramFileSamples(AccelImportQuestions::kTimeAcceleration, strPath, {});
        EXPECT_EQ(read.samples.has_value(), c.bRead);
        EXPECT_EQ(opstest::messagesWith(read, kStrAccelStepVaried).size(), c.bRead ? 0u : 1u);
        // The step handed on is the mean step.
        if (read.samples) {
            EXPECT_TRUE(isNear(read.samples->fDt, (0.02 + 0.0109) / 3.0, 1e-6));
        }
    }
}

// Times written evenly are even, however single precision spaces them: beyond 512 s a float
// spacing is 12 % of a step of 0.0005 s, more than the tenth of the first step a step may vary
// by. A step that is uneven in the file is refused there, however little single precision
// tells it from the others.
TEST_F(AccelFileSamplesTest, EvenlyWrittenTimesYieldSpectraWhereverSinglePrecisionSpacesThem)
{
    struct LateTimesCase {
        const char* szName;
        double dStart;
        std::vector<double> steps;
        bool bRead;
    };
    const std::vector<double> evenSteps(8, 0.0005);
    const LateTimesCase cases[] = {
        {"from 1023.9980 s across 1024 s, where the spacing doubles", 1023.998, evenSteps, true},
        {"from 1000.0000 s", 1000.0, evenSteps, true},
        {"from 600.0000 s", 600.0, evenSteps, true},
        {"boundary: from 300.0000 s, where floats keep a tenth of the step", 300.0, evenSteps, true},
        {"a step of 0.0008 s among 0.0005 s at 1000 s", 1000.0,
         {0.0005, 0.0005, 0.0005, 0.0008, 0.0005, 0.0005, 0.0005, 0.0005}, false},
        {"a gap of two steps at 1000 s", 1000.0, {0.0005, 0.0005, 0.0005, 0.001, 0.0005, 0.0005, 0.0005, 0.0005},
         false},
        {"a step of 0.0006 s among 0.0005 s at 1000 s, within a float spacing", 1000.0,
         {0.0005, 0.0005, 0.0005, 0.0006, 0.0005, 0.0005, 0.0005, 0.0005}, false},
    };
    for (const LateTimesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The times as a file writes them: five decimals, exactly. (In four, a step of 0.0006 s
        // among steps of 0.0005 s is one unit of the last decimal, which the rounding of the
        // printed times may give an even record: TimesAnEvenRecordPrintsYieldSpectraWithItsStep.)
        QByteArray baText;
        double dTime = c.dStart;
        for (std::size_t i = 0; i <= c.steps.size(); ++i) {
            baText += QByteArray::number(dTime, 'f', 5) + '\t' + QByteArray::number(static_cast<int>(i % 5) - 2) + '\n';
            if (i < c.steps.size())
                dTime += c.steps[i];
        }
        const QString strPath = files.write(QStringLiteral("late.txt"), baText);

        const CAccelFileSamples read = readAccelerogramFileSamples(AccelImportQuestions::kTimeAcceleration, strPath, {});

        EXPECT_EQ(read.samples.has_value(), c.bRead);
        EXPECT_EQ(opstest::messagesWith(read, kStrAccelStepVaried).size(), c.bRead ? 0u : 1u);
        if (read.samples) {
            EXPECT_EQ(read.samples->vecSamples.size(), c.steps.size() + 1);
            // The mean step of the times as written, not of the floats (6.1e-5 s apart at 1000 s).
            EXPECT_EQ(read.samples->fDt, 0.0005f);
        }
    }
}

// Times printed to three decimals at 256, 512 and 128 Hz read as 0.004 s and 0.003 s steps (0.002
// and 0.001 s, 0.008 and 0.007 s), a tenth of the first step apart and more; they are what an even
// record of that rate prints, and yield spectra with its step, as the import reads them evenly
// sampled. (Before, they were refused as varied.) A sample missing at 256 Hz or a step 20 %
// long at 100 Hz, which no even record prints, are refused as before.
TEST_F(AccelFileSamplesTest, TimesAnEvenRecordPrintsYieldSpectraWithItsStep)
{
    struct PrintedRateSamplesCase {
        const char* szName;
        double dStep;
        int nShiftFrom;
        double dShift;
        bool bRead;
    };
    const PrintedRateSamplesCase cases[] = {
        {"256 Hz", 1.0 / 256.0, -1, 0.0, true},
        {"512 Hz", 1.0 / 512.0, -1, 0.0, true},
        {"128 Hz", 1.0 / 128.0, -1, 0.0, true},
        {"60 Hz", 1.0 / 60.0, -1, 0.0, true},
        {"a sample missing at 256 Hz", 1.0 / 256.0, 1000, 1.0 / 256.0, false},
        {"a step 20 % long at 100 Hz", 0.01, 1000, 0.002, false},
    };
    for (const PrintedRateSamplesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QByteArray baText;
        for (int i = 0; i < 2000; ++i) {
            const double dTime = i * c.dStep + (c.nShiftFrom >= 0 && i >= c.nShiftFrom ? c.dShift : 0.0);
            baText += QByteArray::number(dTime, 'f', 3) + ' ' + QByteArray::number(i % 7 - 3) + '\n';
        }
        const QString strPath = files.write(QStringLiteral("rate.txt"), baText);

        const CAccelFileSamples read = readAccelerogramFileSamples(AccelImportQuestions::kTimeAcceleration, strPath, {});

        ASSERT_EQ(read.samples.has_value(), c.bRead);
        EXPECT_EQ(opstest::messagesWith(read, kStrAccelStepVaried).size(), c.bRead ? 0u : 1u);
        if (read.samples) {
            EXPECT_EQ(read.samples->vecSamples.size(), 2000u);
            EXPECT_TRUE(isNear(read.samples->fDt, c.dStep, 0.0, 0.001 / 1999));
        }
    }
}

// Times printed no finer than their step, with a line left out or written twice, vary by more
// than a tenth of the first step and are no even record rounded: no spectra, the step named
// varied. (Before, they yielded spectra with the step of an even record a hair slower or
// faster.)
TEST_F(AccelFileSamplesTest, TimesPrintedNoFinerThanTheirStepWithALineLeftOutOrTwiceYieldNoSpectra)
{
    for (const acceltest::CoarsePrintFile& f : acceltest::kCoarsePrintFiles) {
        SCOPED_TRACE(f.szName);
        const QString strPath = files.write(QString::fromLatin1(f.szName), acceltest::coarsePrintText(f));

        const CAccelFileSamples read = readAccelerogramFileSamples(AccelImportQuestions::kTimeAcceleration, strPath, {});

        EXPECT_FALSE(read.samples.has_value());
        EXPECT_EQ(opstest::messagesWith(read, kStrAccelStepVaried).size(), 1u);
    }
}

TEST_F(AccelFileSamplesTest, OnlySamplesTheCalculationCanTakeAreHandedOn)
{
    const QString strRaw = files.writeRaw(QStringLiteral("raw.dat"), opstest::roughSamples(20, 6u));
    const QString strZero = files.writeTh(QStringLiteral("zero.th"), std::vector<float>(50, 0.0f), 0.01);
    using Target = OpMessage::Target;
    struct Case {
        const char* szName;
        int nFileType;
        QString strPath;
        std::optional<float> fRawStep;
        bool bRead;
        // 0: no message.
        unsigned nMessage;
        Target target;
    };
    const Case cases[] = {
        {"raw file with the step it was imported with", AccelImportQuestions::kRawFormat, strRaw, 0.02f, true, 0,
         Target::Messages},
        {"raw file whose step question is refused", AccelImportQuestions::kRawFormat, strRaw, std::nullopt, false, 0,
         Target::Messages},
        {"all zero: no peak to divide by", AccelImportQuestions::kSingleAcceleration, strZero, std::nullopt, false,
         kStrSpectrumCalculationFailed, Target::Messages},
        {"file that cannot be opened", AccelImportQuestions::kSingleAcceleration,
         files.path(QStringLiteral("missing.th")), std::nullopt, false, kStrErrorOpeningFile, Target::MessageBox},
        {"unknown file type", 7, strRaw, 0.02f, false, 0, Target::Messages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const CAccelFileSamples read = readAccelerogramFileSamples(
            c.nFileType, c.strPath, [&c](int) { return c.fRawStep ? std::optional<double>(*c.fRawStep) : std::nullopt; });
        ASSERT_EQ(read.samples.has_value(), c.bRead);
        if (c.bRead) {
            EXPECT_EQ(read.samples->fDt, 0.02f);
        }
        ASSERT_EQ(read.messages.size(), c.nMessage == 0 ? 0u : 1u);
        if (c.nMessage == 0)
            continue;
        EXPECT_EQ(read.messages[0].nStringId, c.nMessage);
        EXPECT_EQ(read.messages[0].strText, loadString(c.nMessage));
        EXPECT_EQ(read.messages[0].target, c.target);
    }
}

} // namespace
