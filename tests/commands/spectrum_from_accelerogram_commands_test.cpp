/*
 * Tests the command that reads accelerogram files and computes their response spectra into a
 * document. Each test writes input files, scripts the import questions and the frequency-range
 * dialog, runs the command over a file list, and then inspects the document's record chain and the
 * captured console. Spectra ordinates are checked by recomputing them from normaliseAccelerogram's
 * samples with computeResponseSpectra, so the command must pass the calculation exactly those
 * samples and that step. The fixture's document, scripted answers and console persist across the
 * cases of a loop, so each case first empties the chain and clears what it checks.
 */
#include "commands/spectrum_from_accelerogram_commands.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/message_format.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops/response_spectrum.h"
#include "ops/ops_test_support.h"

#include "support/console_capture.h"
#include "support/number_compare.h"
#include "support/scripted_frequency_range.h"
#include "support/scripted_import_questions.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

namespace {

using testsupport::isNear;
using opstest::settingsOf;

// One document, one console and one set of scripted answers per test; the tests feed and inspect
// them directly.
class SpectrumFromAccelerogramTest : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so this scope is in place
    // before the document exists and outlives it.
    opstest::ProfileFileScope profiles{opstest::kBaseProfile};
    opstest::AccelFiles files;
    CTremorDoc doc;
    // Answers the import questions (file type, steps) and records every question asked in asked
    // and every message box in messages.
    testsupport::ScriptedAccelQuestions questions;
    // Hands out answers from its queue one dialog at a time and counts the dialogs in nAsked; an
    // empty optional acts as Cancel.
    testsupport::ScriptedFrequencyRange range;
    testsupport::ConsoleCapture console;

    // The file type is set before the call because the command asks for it once for the whole
    // list.
    CSpectrumFromAccelOutcome run(int nFileType, const QStringList& files)
    {
        questions.accelFileType = nFileType;
        return spectrumFromAccelerogramFiles(doc, questions, range, files);
    }

    // The command also adds the imported accelerograms to the chain, so this keeps only the
    // spectra records, in chain order.
    std::vector<const CRecord*> spectra() const
    {
        std::vector<const CRecord*> records;
        for (const CRecord* p : testsupport::chainRecords(doc.pFirstRecord))
            if (p->nKind == CRecord::kSpectra)
                records.push_back(p);
        return records;
    }

    // The resource text is trimmed so that counting does not depend on its line ending.
    std::size_t linesWith(unsigned nId) { return console.count(loadString(nId).trimmed().toStdString()); }

    // The spectra the calculation gives the samples with the settings, without a document.
    static std::vector<float> referenceOrdinates(const CAccelerogramSamples& samples, const CSpectrumCalcSettings& settings)
    {
        CResponseSpectraParams params;
        params.settings = settings;
        const CResponseSpectraResult result = computeResponseSpectra(samples, params);
        // An empty vector is returned when the calculation makes no record, so a comparison then
        // fails instead of dereferencing nothing.
        return result.records.empty() ? std::vector<float>{} : result.firstRecord()->ppY[0];
    }
};

TEST_F(SpectrumFromAccelerogramTest, ThFileReachesTheCalculationNormalisedWithItsPeakAndStep)
{
    std::vector<float> values = opstest::roughSamples(2000, 4u);
    float fPeak = 0.0f;
    for (float f : values)
        fPeak = std::max(fPeak, std::fabs(f));
    // Scales the samples so their largest magnitude becomes 3.2; a peak of 1.6, for example,
    // doubles every sample.
    for (float& f : values)
        f *= 3.2f / fPeak;
    // The .th header carries the 0.005 s step, so no step question is asked.
    const QString strPath = files.writeTh(QStringLiteral("quake.th"), values, 0.005);
    range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));

    const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kSingleAcceleration, {strPath});
    EXPECT_EQ(outcome.nComputed, 1);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    // The imported accelerogram comes first and its spectrum follows it.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->nKind, CRecord::kAccelerograms);
    const CRecord& spectrum = *records[1];
    EXPECT_EQ(spectrum.strSourceFile, strPath);
    EXPECT_EQ(spectrum.strShortName, QStringLiteral("quake.th"));
    // The zero-period acceleration equals the peak magnitude set above.
    EXPECT_TRUE(isNear(spectrum.pZpa[0], 3.2, 1e-6));
    // The same ordinates as the calculation of the normalised samples at the header's step.
    const std::optional<CAccelerogramSamples> samples =
        normaliseAccelerogram(records[0]->ppY[0].data(), 2000, 0.005f, strPath);
    // The vectors are compared exactly, so the command must use the header's step and the same
    // normalisation.
    EXPECT_EQ(referenceOrdinates(*samples, settingsOf(3, 0, 0, 0, {5.0f})), spectrum.ppY[0]);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.bDeferUnitDefinition);
}

TEST_F(SpectrumFromAccelerogramTest, FileRefusedByTheImportToleranceStillYieldsSpectra)
{
    // One step 8 % long: beyond the import's 3 %, within the spectra's 10 %.
    std::vector<double> times;
    // Step 0.01 s, except the one from sample 99 to 100, which is 0.0108 s.
    for (int i = 0; i < 200; ++i)
        times.push_back(i * 0.01 + (i >= 100 ? 0.0008 : 0.0));
    const QString strPath = files.writeTimeAcceleration(QStringLiteral("uneven.txt"), times);
    range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));
    const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kTimeAcceleration, {strPath});
    EXPECT_EQ(outcome.nComputed, 1);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    // The import refused the accelerogram, so the chain holds only the spectrum.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->nKind, CRecord::kSpectra);
}

TEST_F(SpectrumFromAccelerogramTest, SettingsAreAskedWithTheFirstFileWhateverItsOutcome)
{
    const QString strZero = files.writeTh(QStringLiteral("zero.th"), std::vector<float>(50, 0.0f), 0.01);
    const QString strA = files.writeTh(QStringLiteral("a.th"), opstest::roughSamples(300, 1u), 0.01);
    const QString strB = files.writeTh(QStringLiteral("b.th"), opstest::roughSamples(300, 2u), 0.01);
    const CSpectrumCalcSettings stored = settingsOf(0, 1.0f, 5.0f, 1.0f, {2.0f, 5.0f});
    // These settings make the calculation fail, so both files in the third case report a failure.
    const CSpectrumCalcSettings bad = settingsOf(2, 1.0f, 5.0f, 0.0f, {0.0f});
    struct Case {
        const char* szName;
        QStringList files;
        std::deque<std::optional<CSpectrumCalcSettings>> answers;
        int nAsked;
        int nComputed;
        std::size_t nFailed;
    };
    // The document holds settings chosen earlier: the later files take them without asking.
    const Case cases[] = {
        {"first file refused before its calculation: never asked", {strZero, strA, strB}, {}, 0, 2, 1},
        {"first dialog cancelled: the later files take the stored settings", {strA, strB}, {std::nullopt}, 1, 1, 0},
        {"settings that fail: not asked again", {strA, strB}, {bad}, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The chain and the console are emptied for each case so that counts do not carry over
        // from earlier cases.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();
        // Every case starts from the same stored settings.
        doc.calcSettings = stored;
        range.answers = c.answers;
        // The counter is reset together with the queue so that each case counts only its own
        // dialogs.
        range.nAsked = 0;

        const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kSingleAcceleration, c.files);
        EXPECT_EQ(range.nAsked, c.nAsked);
        EXPECT_EQ(outcome.nComputed, c.nComputed);
        // Only computed spectra are added, so the count of spectra records equals nComputed.
        EXPECT_EQ(spectra().size(), static_cast<std::size_t>(c.nComputed));
        EXPECT_EQ(linesWith(kStrSpectrumCalculationFailed), c.nFailed);
    }
}

TEST_F(SpectrumFromAccelerogramTest, SettingsNeverChosenAreAskedForTheNextFile)
{
    const QString strZero = files.writeTh(QStringLiteral("zero.th"), std::vector<float>(50, 0.0f), 0.01);
    const QString strA = files.writeTh(QStringLiteral("a.th"), opstest::roughSamples(300, 1u), 0.01);
    const QString strB = files.writeTh(QStringLiteral("b.th"), opstest::roughSamples(300, 2u), 0.01);
    const QString strC = files.writeTh(QStringLiteral("c.th"), opstest::roughSamples(300, 3u), 0.01);
    range.answers.push_back(settingsOf(0, 1.0f, 5.0f, 1.0f, {2.0f, 5.0f}));

    // The all-zero file reaches no calculation: the next one asks, and the rest take its settings.
    const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kSingleAcceleration, {strZero, strA, strB, strC});
    EXPECT_EQ(outcome.nComputed, 3);
    EXPECT_EQ(range.nAsked, 1);
    EXPECT_EQ(spectra().size(), 3u);
    // The all-zero file: its accelerogram is imported, its spectra are refused, not divided by 0.
    EXPECT_EQ(linesWith(kStrSpectrumCalculationFailed), 1u);
    // The zero file is reported as having no spectra and not as a failed load, because its
    // accelerogram was imported.
    EXPECT_TRUE(console.contains(formatStringId(kStrSpectraNotCalculated, strZero).trimmed().toStdString()));
    EXPECT_FALSE(console.contains(formatStringId(kStrFileLoadFailed, strZero).trimmed().toStdString()));
    // Every ordinate must be finite, so no division by the zero peak reaches any spectrum.
    for (const CRecord* p : spectra())
        for (float f : p->ppY[0])
            EXPECT_TRUE(std::isfinite(f));

    // A cancelled first dialog with no settings chosen asks again for the next file.
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    // Default settings count as never chosen, so a cancelled first dialog leaves nothing for strB
    // to reuse.
    doc.calcSettings = CSpectrumCalcSettings{};
    range.nAsked = 0;
    // The first dialog is cancelled for strA, and the second one, for strB, gives settings: 2
    // dialogs and 1 spectrum.
    range.answers = {std::nullopt, settingsOf(0, 1.0f, 5.0f, 1.0f, {5.0f})};
    const CSpectrumFromAccelOutcome cancelled = run(AccelImportQuestions::kSingleAcceleration, {strA, strB});
    EXPECT_EQ(range.nAsked, 2);
    EXPECT_EQ(cancelled.nComputed, 1);
    EXPECT_EQ(spectra().size(), 1u);
}

TEST_F(SpectrumFromAccelerogramTest, RawFileStepIsAskedForTheAccelerogramAndAgainForItsSpectra)
{
    const QString strPath = files.writeRaw(QStringLiteral("raw.dat"), opstest::roughSamples(300, 6u));
    // The answers are taken in order: 0.02 s for the accelerogram's import and 0.01 s for its
    // spectra.
    questions.accelSteps = {0.02, 0.01};
    range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));

    EXPECT_EQ(run(AccelImportQuestions::kRawFormat, {strPath}).nComputed, 1);
    // The question text names the sample count, here 300, and it must be asked exactly twice.
    EXPECT_EQ(std::count(questions.asked.begin(), questions.asked.end(), "accel step 300"), 2);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    ASSERT_EQ(records.size(), 2u);
    // The second sample's time is one step, which shows the import used the first answer.
    EXPECT_EQ(records[0]->ppX[0][1], 0.02f) << "the accelerogram takes the first answer";
    // The spectra were computed at the step given to the second question.
    const std::optional<CAccelerogramSamples> samples = normaliseAccelerogram(records[0]->ppY[0].data(), 300, 0.01f, strPath);
    // The reference uses 0.01 s and not the imported 0.02 s, so an equal result proves the spectra
    // took the second answer.
    EXPECT_EQ(referenceOrdinates(*samples, settingsOf(3, 0, 0, 0, {5.0f})), records[1]->ppY[0]);

    // A refused import question still leaves the spectra their own; refusing the second one
    // leaves the accelerogram without spectra.
    const struct {
        std::optional<double> importStep, spectraStep;
        std::size_t nRecords;
    } cases[] = {{std::nullopt, 0.02, 1}, {0.02, std::nullopt, 1}};
    for (const auto& c : cases) {
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        questions.accelSteps = {c.importStep, c.spectraStep};
        range.answers.push_back(settingsOf(3, 0, 0, 0, {5.0f}));
        // Spectra are computed only when the second question gets an answer.
        EXPECT_EQ(run(AccelImportQuestions::kRawFormat, {strPath}).nComputed, c.spectraStep ? 1 : 0);
        EXPECT_EQ(testsupport::chainRecords(doc.pFirstRecord).size(), c.nRecords);
        // Both queued steps are used up, so both questions are asked in each case.
        EXPECT_TRUE(questions.accelSteps.empty());
    }
}

TEST_F(SpectrumFromAccelerogramTest, AFileWithoutSpectraIsReportedAsItsOutcomeWas)
{
    // A file whose accelerogram was added did not fail to load, and a cancel is no failure:
    // such a file is reported as having no spectra. Only a file that added nothing failed.
    std::vector<double> times;
    for (int i = 0; i < 200; ++i)
        times.push_back(i * 0.01);
    const QString strA = files.writeTimeAcceleration(QStringLiteral("accA.dat"), times);
    const QString strB = files.writeTimeAcceleration(QStringLiteral("accB.dat"), times);
    const QString strZero = files.writeTh(QStringLiteral("zero.th"), std::vector<float>(50, 0.0f), 0.01);
    const QString strMissing = files.path(QStringLiteral("missing.th"));
    struct SpectraOutcomeCase {
        const char* szName;
        int nFileType;
        QStringList files;
        std::deque<std::optional<CSpectrumCalcSettings>> answers;
        std::size_t nAccelerograms;
        std::size_t nNotCalculated;
        std::size_t nLoadFailed;
        std::size_t nCalculationFailed;
    };
    const SpectraOutcomeCase cases[] = {
        {"frequency range cancelled for each file", AccelImportQuestions::kTimeAcceleration, {strA, strB},
         {std::nullopt, std::nullopt}, 2, 2, 0, 0},
        {"samples that cannot be normalised", AccelImportQuestions::kSingleAcceleration, {strZero}, {}, 1, 1, 0, 1},
        {"file missing", AccelImportQuestions::kSingleAcceleration, {strMissing}, {}, 0, 0, 1, 0},
    };
    for (const SpectraOutcomeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        // With settings reset to never chosen, a cancel leaves no stored settings for the next
        // file, so each file asks.
        doc.calcSettings = CSpectrumCalcSettings{};
        console.clear();
        range.answers = c.answers;

        const CSpectrumFromAccelOutcome outcome = run(c.nFileType, c.files);

        EXPECT_EQ(outcome.nComputed, 0);
        EXPECT_EQ(testsupport::chainRecords(doc.pFirstRecord).size(), c.nAccelerograms);
        EXPECT_TRUE(spectra().empty());
        std::size_t nNotCalculated = 0;
        std::size_t nLoadFailed = 0;
        // The formatted messages contain the path, so each file's lines are counted separately.
        for (const QString& strPath : c.files) {
            nNotCalculated += console.count(formatStringId(kStrSpectraNotCalculated, strPath).trimmed().toStdString());
            nLoadFailed += console.count(formatStringId(kStrFileLoadFailed, strPath).trimmed().toStdString());
        }
        EXPECT_EQ(nNotCalculated, c.nNotCalculated) << console.text();
        EXPECT_EQ(nLoadFailed, c.nLoadFailed) << console.text();
        EXPECT_EQ(linesWith(kStrSpectrumCalculationFailed), c.nCalculationFailed) << console.text();
    }
}

// nCount lines of a Time - Acceleration file, the times from dStart at dStep written with
// seven decimals ("%.7f"), each from line nGapLine on dGap later; rough samples.
QByteArray lateTimeAccelerationText(double dStart, double dStep, int nCount, int nGapLine, double dGap)
{
    const std::vector<float> values = opstest::roughSamples(nCount, 5u);
    std::string strText;
    for (int i = 0; i < nCount; ++i) {
        // The gap applies from index nGapLine - 1 on. With nGapLine 2001, only the step from the
        // 2000th to the 2001st line is longer, for example 0.0005 + 0.000075 = 0.000575 s, which
        // is 15 % long.
        numtext::appendFixed(strText, dStart + i * dStep + (i + 1 >= nGapLine ? dGap : 0.0), 7);
        strText += '\t';
        // %g writes the sample in the shortest form that represents it.
        numtext::appendG(strText, static_cast<double>(values[static_cast<std::size_t>(i)]));
        strText += '\n';
    }
    return QByteArray::fromStdString(strText);
}

// A step longer than the others by more than either rule allows is refused by the import and
// by the spectra wherever the record starts, though single precision spaces such times by as
// much as the gap; the same times without the gap are read with every sample and their step,
// and yield spectra at that step.
TEST_F(SpectrumFromAccelerogramTest, AGapInLateTimesIsRefusedByTheImportAndTheSpectraAndEvenTimesAreRead)
{
    constexpr int kLateSamples = 4000;
    struct LateGapCase {
        const char* szName;
        double dStart;
        double dStep;
        double dGap; // 0: the even twin
        const char* szImported;
    };
    const LateGapCase cases[] = {
        {"15 % gap from 600 s at 2 kHz", 600.0, 0.0005, 0.000075,
         "ERROR: late.dat: Variation of the step exceeds 3.00%: DT = 0.000500019 VAR = 15.00%"},
        {"25 % gap from 5000 s at 1 kHz", 5000.0, 0.001, 0.00025,
         "ERROR: late.dat: Variation of the step exceeds 3.00%: DT = 0.00100006 VAR = 24.99%"},
        {"12 % gap from 10 000 s at 100 Hz", 10000.0, 0.01, 0.0012,
         "ERROR: late.dat: Variation of the step exceeds 3.00%: DT = 0.0100003 VAR = 12.00%"},
        {"20 % gap from 20 000 s at 100 Hz", 20000.0, 0.01, 0.002,
         "ERROR: late.dat: Variation of the step exceeds 3.00%: DT = 0.0100005 VAR = 19.99%"},
        {"boundary: 15 % gap from 0 s at 2 kHz", 0.0, 0.0005, 0.000075,
         "ERROR: late.dat: Variation of the step exceeds 3.00%: DT = 0.000500019 VAR = 15.00%"},
        {"even from 600 s at 2 kHz", 600.0, 0.0005, 0.0,
         "Accelerogramms from file: late.dat added from projects. DT = 0.0005, VAR = 0.00"},
        {"even from 5000 s at 1 kHz", 5000.0, 0.001, 0.0,
         "Accelerogramms from file: late.dat added from projects. DT = 0.001, VAR = 0.00"},
        {"even from 10 000 s at 100 Hz", 10000.0, 0.01, 0.0,
         "Accelerogramms from file: late.dat added from projects. DT = 0.01, VAR = 0.00"},
        {"even from 20 000 s at 100 Hz", 20000.0, 0.01, 0.0,
         "Accelerogramms from file: late.dat added from projects. DT = 0.01, VAR = 0.00"},
    };
    const CSpectrumCalcSettings settings = settingsOf(3, 0, 0, 0, {5.0f});
    for (const LateGapCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();
        // One answer is queued for each case; the gap cases never ask for it.
        range.answers = {settings};
        const bool bEven = c.dGap == 0.0;
        // The same file name is written again for each case, so the expected console lines can
        // contain the fixed name late.dat.
        const QString strPath = files.write(QStringLiteral("late.dat"),
                                            lateTimeAccelerationText(c.dStart, c.dStep, kLateSamples, 2001, c.dGap));

        const CSpectrumFromAccelOutcome outcome = run(AccelImportQuestions::kTimeAcceleration, {strPath});

        EXPECT_TRUE(console.contains(c.szImported)) << console.text();
        // The step-variation error appears once in each gap case and never in an even one.
        EXPECT_EQ(linesWith(kStrAccelStepVaried), bEven ? 0u : 1u) << console.text();
        EXPECT_EQ(outcome.nComputed, bEven ? 1 : 0);
        const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
        if (!bEven) {
            // A refused file adds nothing: no accelerogram and no spectra.
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 2u);
        ASSERT_EQ(records[0]->pNumPoints[0], kLateSamples);
        // The first and last times are compared exactly with the float rounding of their exact
        // values, so the read must not accumulate error across the 4000 steps.
        EXPECT_EQ(records[0]->ppX[0][0], static_cast<float>(c.dStart));
        EXPECT_EQ(records[0]->ppX[0][kLateSamples - 1], static_cast<float>(c.dStart + (kLateSamples - 1) * c.dStep));
        // The spectra of the samples at the file's own step.
        const std::optional<CAccelerogramSamples> samples = normaliseAccelerogram(
            records[0]->ppY[0].data(), kLateSamples, static_cast<float>(c.dStep), strPath);
        ASSERT_TRUE(samples.has_value());
        EXPECT_EQ(referenceOrdinates(*samples, settings), records[1]->ppY[0]);
    }
}

TEST_F(SpectrumFromAccelerogramTest, UnopenableFileIsReportedAndCancelledTypeReadsNothing)
{
    const QString strMissing = files.path(QStringLiteral("missing.th"));
    // The single-file entry point reports an unopenable file with one message box and returns
    // kSpectrumFailed before any settings dialog is shown.
    EXPECT_EQ(spectrumFromAccelerogramFile(doc, questions, range, AccelImportQuestions::kSingleAcceleration, strMissing,
                                           true),
              kSpectrumFailed);
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_EQ(questions.messages[0], loadString(kStrErrorOpeningFile).toStdString());
    EXPECT_EQ(range.nAsked, 0);

    // A cancelled type question stops the command before any file is opened, so even a missing
    // file adds and reports nothing.
    questions.accelFileType = std::nullopt;
    const CSpectrumFromAccelOutcome outcome = spectrumFromAccelerogramFiles(doc, questions, range, {strMissing});
    EXPECT_TRUE(outcome.bCancelled);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
}

} // namespace
