#include "ops/spectrum_from_accelerogram.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/accel_import_questions.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/frequency_lists.h"
#include "ops/response_spectra_strings.h"
#include "ops/response_spectrum.h"
#include "ops_test_support.h"

#include <gtest/gtest.h>

namespace {

using opstest::near;
using opstest::settingsOf;

class SpectrumFromAccelerogramTest : public ::testing::Test {
protected:
    opstest::ProfileFileScope profiles{opstest::kBaseProfile};
    QTemporaryDir dir;
    CTremorDoc doc;
    opstest::ScriptedAccelQuestions questions;
    opstest::ScriptedRange range;
    doctest::ConsoleCapture console;

    QString write(const QString& strName, const QByteArray& baText)
    {
        const QString strPath = dir.filePath(strName);
        QFile file(strPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(baText);
        return strPath;
    }

    // A TH file of the samples at step dt.
    QString writeTh(const QString& strName, const std::vector<float>& values, double dDt)
    {
        QByteArray baText = QByteArray::number(static_cast<int>(values.size())) + ' ' + QByteArray::number(dDt) + '\n';
        for (float f : values)
            baText += QByteArray::number(f, 'g', 9) + '\n';
        return write(strName, baText);
    }

    // A Time - Acceleration file of the times and samples.
    QString writeTimeAcceleration(const QString& strName, const std::vector<double>& times)
    {
        QByteArray baText;
        const std::vector<float> values = opstest::roughSamples(static_cast<int>(times.size()), 9u);
        for (std::size_t i = 0; i < times.size(); ++i)
            baText += QByteArray::number(times[i], 'g', 9) + '\t' + QByteArray::number(values[i], 'g', 9) + '\n';
        return write(strName, baText);
    }

    CSpectrumFromAccelOutcome run(int nFileType, const QStringList& files)
    {
        questions.fileType = nFileType;
        return spectrumFromAccelerogramFiles(doc, questions, range, files);
    }

    std::vector<const CRecord*> spectra() const
    {
        std::vector<const CRecord*> records;
        for (const CRecord* p : opstest::chain(doc))
            if (p->nKind == CRecord::kSpectra)
                records.push_back(p);
        return records;
    }

    int linesWith(unsigned nId) { return opstest::countContaining(console.taken(), loadString(nId).trimmed().toStdString()); }
};

// Times 0, s, 2s, ... with the last step replaced.
std::vector<double> evenTimesWithLastStep(int n, double dStep, double dLastStep)
{
    std::vector<double> times;
    for (int i = 0; i < n - 1; ++i)
        times.push_back(i * dStep);
    times.push_back(times.back() + dLastStep);
    return times;
}

TEST_F(SpectrumFromAccelerogramTest, ThFileReachesTheCalculationNormalisedWithItsPeakAndStep)
{
    std::vector<float> values = opstest::roughSamples(2000, 4u);
    float fPeak = 0.0f;
    for (float f : values)
        fPeak = std::max(fPeak, std::fabs(f));
    for (float& f : values)
        f *= 3.2f / fPeak;
    const QString strPath = writeTh(QStringLiteral("quake.th"), values, 0.005);
    range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));

    const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kSingleAcceleration, {strPath});
    EXPECT_EQ(outcome.nComputed, 1);
    const std::vector<const CRecord*> records = opstest::chain(doc);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->nKind, CRecord::kAccelerograms);
    const CRecord& spectrum = *records[1];
    EXPECT_EQ(spectrum.strSourceFile, strPath);
    EXPECT_EQ(spectrum.strShortName, QStringLiteral("quake.th"));
    EXPECT_TRUE(near(spectrum.pZpa[0], 3.2, 1e-6));
    // The same ordinates as the calculation of the normalised samples at the header's step.
    const std::optional<CAccelerogramSamples> samples =
        normaliseAccelerogram(records[0]->ppY[0].data(), 2000, 0.005f, strPath);
    CTremorDoc reference;
    reference.calcSettings = settingsOf(3, 0, 0, 0, {5.0f});
    ASSERT_EQ(calculateResponseSpectra(reference, questions, range, *samples, false), kSpectrumDone);
    EXPECT_EQ(reference.pFirstRecord->ppY[0], spectrum.ppY[0]);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.bDeferUnitDefinition);
}

TEST_F(SpectrumFromAccelerogramTest, TimeAccelerationStepsMayVaryByATenthOfTheFirstStep)
{
    struct Case {
        const char* szName;
        double dLastStep;
        bool bComputed;
    };
    const Case cases[] = {{"0.0109 passes", 0.0109, true}, {"0.0111 is refused", 0.0111, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const int nVariedBefore = linesWith(kStrAccelStepVaried);
        doc.calcSettings = settingsOf(3, 0, 0, 0, {5.0f});
        range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));
        const QString strPath = writeTimeAcceleration(QStringLiteral("ta.txt"), evenTimesWithLastStep(4, 0.01, c.dLastStep));
        EXPECT_EQ(spectrumFromTimeAccelerationFile(doc, questions, range, strPath, true),
                  c.bComputed ? kSpectrumDone : kSpectrumFailed);
        EXPECT_EQ(linesWith(kStrAccelStepVaried) - nVariedBefore, c.bComputed ? 0 : 1);
    }
}

TEST_F(SpectrumFromAccelerogramTest, FileRefusedByTheImportToleranceStillYieldsSpectra)
{
    // One step 8 % long: beyond the import's 3 %, within the spectra's 10 %.
    std::vector<double> times;
    for (int i = 0; i < 200; ++i)
        times.push_back(i * 0.01 + (i >= 100 ? 0.0008 : 0.0));
    const QString strPath = writeTimeAcceleration(QStringLiteral("uneven.txt"), times);
    range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));
    const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kTimeAcceleration, {strPath});
    EXPECT_EQ(outcome.nComputed, 1);
    const std::vector<const CRecord*> records = opstest::chain(doc);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->nKind, CRecord::kSpectra);
}

TEST_F(SpectrumFromAccelerogramTest, SettingsAreAskedWithTheFirstFileThatReachesTheCalculation)
{
    const QString strZero = writeTh(QStringLiteral("zero.th"), std::vector<float>(50, 0.0f), 0.01);
    const QString strA = writeTh(QStringLiteral("a.th"), opstest::roughSamples(300, 1u), 0.01);
    const QString strB = writeTh(QStringLiteral("b.th"), opstest::roughSamples(300, 2u), 0.01);
    const QString strC = writeTh(QStringLiteral("c.th"), opstest::roughSamples(300, 3u), 0.01);
    range.answers.push_back(settingsOf(0, 1.0f, 5.0f, 1.0f, {2.0f, 5.0f}));

    const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kSingleAcceleration, {strZero, strA, strB, strC});
    EXPECT_EQ(outcome.nComputed, 3);
    EXPECT_EQ(range.nAsked, 1);
    EXPECT_EQ(spectra().size(), 3u);
    // The all-zero file: its accelerogram is imported, its spectra are refused, not divided by 0.
    EXPECT_EQ(linesWith(kStrSpectrumCalculationFailed), 1);
    EXPECT_TRUE(opstest::contains(console.taken(), formatStringId(kStrFileLoadFailed, strZero).trimmed().toStdString()));
    for (const CRecord* p : spectra())
        for (float f : p->ppY[0])
            EXPECT_TRUE(std::isfinite(f));
}

TEST_F(SpectrumFromAccelerogramTest, CancelledSettingsAreAskedAgainForTheNextFile)
{
    const QString strA = writeTh(QStringLiteral("a.th"), opstest::roughSamples(300, 1u), 0.01);
    const QString strB = writeTh(QStringLiteral("b.th"), opstest::roughSamples(300, 2u), 0.01);
    range.answers.push_back(std::nullopt); // Cancel for the first file
    range.answers.push_back(settingsOf(0, 1.0f, 5.0f, 1.0f, {5.0f}));

    const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kSingleAcceleration, {strA, strB});
    EXPECT_EQ(range.nAsked, 2);
    EXPECT_EQ(outcome.nComputed, 1);
    EXPECT_EQ(spectra().size(), 1u);
}

TEST_F(SpectrumFromAccelerogramTest, RawFileStepIsAskedOnceForTheAccelerogramAndItsSpectra)
{
    QByteArray baText;
    for (float f : opstest::roughSamples(300, 6u))
        baText += QByteArray::number(f, 'g', 9) + '\n';
    const QString strPath = write(QStringLiteral("raw.dat"), baText);
    questions.steps.push_back(0.02);
    range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));

    EXPECT_EQ(run(AccelImportQuestions::kRawFormat, {strPath}).nComputed, 1);
    EXPECT_EQ(questions.nStepQuestions, 1);
    const std::vector<const CRecord*> records = opstest::chain(doc);
    ASSERT_EQ(records.size(), 2u);
    // The spectra were computed at the step given.
    const std::optional<CAccelerogramSamples> samples = normaliseAccelerogram(records[0]->ppY[0].data(), 300, 0.02f, strPath);
    CTremorDoc reference;
    reference.calcSettings = settingsOf(3, 0, 0, 0, {5.0f});
    ASSERT_EQ(calculateResponseSpectra(reference, questions, range, *samples, false), kSpectrumDone);
    EXPECT_EQ(reference.pFirstRecord->ppY[0], records[1]->ppY[0]);

    // Cancelling the step question refuses both readers and asks nothing more.
    questions.steps.push_back(std::nullopt);
    EXPECT_EQ(run(AccelImportQuestions::kRawFormat, {strPath}).nComputed, 0);
    EXPECT_EQ(questions.nStepQuestions, 2);
    EXPECT_EQ(opstest::chain(doc).size(), 2u);
}

TEST_F(SpectrumFromAccelerogramTest, UnopenableFileIsReportedAndCancelledTypeReadsNothing)
{
    const QString strMissing = dir.filePath(QStringLiteral("missing.th"));
    EXPECT_EQ(spectrumFromSingleAccelerationFile(doc, questions, range, strMissing, true), kSpectrumFailed);
    ASSERT_EQ(questions.shown.size(), 1u);
    EXPECT_EQ(questions.shown[0], loadString(kStrErrorOpeningFile).toStdString());
    EXPECT_EQ(range.nAsked, 0);

    questions.fileType = std::nullopt;
    const CSpectrumFromAccelOutcome outcome = spectrumFromAccelerogramFiles(doc, questions, range, {strMissing});
    EXPECT_TRUE(outcome.bCancelled);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

} // namespace
