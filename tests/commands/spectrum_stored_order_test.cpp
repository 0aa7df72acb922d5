// A spectrum that a project file holds from its highest frequency to its lowest (as the program
// once saved a spectrum clicked in from right to left) is the same curve as the one held in
// ascending order: every operation that takes a spectrum gives both the same result.
#include "core/record.h"
#include "core/units.h"
#include "generation/synthesis_targets.h"
#include "io/binary_project_file.h"
#include "io/project_file_test_support.h"
#include "io/xml_project_file.h"
#include "ops/change_frequency_set.h"
#include "ops/clipboard_copy.h"
#include "ops/common_frequency_set.h"
#include "ops/cutoff_frequency.h"
#include "ops/damping_interpolation.h"
#include "ops/envelope_spectrum.h"
#include "ops/frequency_dependent_damping.h"
#include "ops/ops_test_support.h"
#include "ops/peak_broadening.h"
#include "ops/record_properties.h"
#include "ops/rg161_damping.h"
#include "ops/scale_spectrum.h"
#include "ops/seismic_margin.h"
#include "ops/spectrum_decimation.h"
#include "ops/spectrum_modification.h"
#include "ops/valley_removal.h"
#include "ops/velocity_displacement_spectrum.h"
#include "ops/zero_value_correction.h"
#include "ops/zpa_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>

// Because the namespace is inline, its names are found from the enclosing scope, so the TEST_F
// below can name SpectrumStoredOrderTest without qualifying it.
inline namespace spectrum_stored_order_test {

using Points = std::vector<std::pair<float, float>>;

// What an operation gave: the points and names of the curves it made, its numbers and its texts
// (messages, descriptions), in order.
struct StoredOrderOutcome {
    std::vector<Points> curves;
    std::vector<double> numbers;
    QStringList texts;

    // The test uses this to make sure each operation produced something, so two empty results
    // cannot pass as equal.
    bool empty() const { return curves.empty() && numbers.empty() && texts.isEmpty(); }
    // Both the points and the curve name are recorded, so a difference in naming also shows up.
    void addCurve(const CRecord& record, int nCurve)
    {
        curves.push_back(testsupport::curvePoints(record, nCurve));
        texts << record.curveName(nCurve);
    }
    // Adds every curve of every made record, in record order, then the text of each message.
    void add(const OpResult& result)
    {
        for (const OpRecord& made : result.records)
            for (int c = 0; c < made.pRecord->nCurveCount; ++c)
                addCurve(*made.pRecord, c);
        for (const OpMessage& message : result.messages)
            texts << message.strText;
    }
};

// The three spectra of the project: the curve under test (5 %), another spectrum (2 %) for the
// operations that take two, and the curve under test with 0 at 2 Hz.
struct StoredOrderCurves {
    // The head of the opened document's chain; every operation and lookup starts here.
    CRecord* pFirst = nullptr;
    CurveRef test;
    CurveRef other;
    CurveRef zero;
};

using StoredOrderOperation = std::function<StoredOrderOutcome(const StoredOrderCurves&)>;

struct StoredOrderCase {
    const char* szName;
    StoredOrderOperation run;
};

StoredOrderOutcome ofResult(const OpResult& result)
{
    StoredOrderOutcome outcome;
    outcome.add(result);
    return outcome;
}

CRecord& recordOf(const StoredOrderCurves& curves, const CurveRef& ref)
{
    // ref must name a record in the chain starting at pFirst, because the found pointer is
    // dereferenced as it is.
    return *findRecordById(curves.pFirst, ref.nRecordId);
}

// Flattens the result: five numbers per fixed row (clipping as 1 or 0), then each spectrum row's
// frequencies followed by its fs values. This way the order of frequencies in a row is compared as
// well.
StoredOrderOutcome ofSeismicMargin(const CSMAResults& results)
{
    StoredOrderOutcome outcome = ofResult(results.made);
    for (const SMAFixedRow& row : results.fixedRows)
        outcome.numbers.insert(outcome.numbers.end(), {row.fFs2, row.fFs12, row.fFs33, row.fBeta, row.bClipped ? 1.0 : 0.0});
    for (const SMASpectrumRow& row : results.spectrumRows) {
        outcome.numbers.insert(outcome.numbers.end(), row.frequencies.begin(), row.frequencies.end());
        outcome.numbers.insert(outcome.numbers.end(), row.fs.begin(), row.fs.end());
    }
    return outcome;
}

// The user multiplier 0.94 is used throughout. bAddClipped lets a clipping choice add its clipped
// spectrum to the made curves.
CSeismicMarginParams marginParams(int nClipping)
{
    CSeismicMarginParams params;
    params.nMultiplierChoice = sma::kUserMultiplier;
    params.fUserMultiplier = 0.94f;
    params.nClippingChoice = nClipping;
    params.bAddClipped = true;
    return params;
}

StoredOrderOutcome ofCutoff(const StoredOrderCurves& curves, CutoffLevel level, double dUser)
{
    // Success becomes 1 or 0 and is listed with the frequency and level found, after any curves
    // the result made.
    const CCutoffResult result = computeCutoff(curves.pFirst, {curves.test, level, dUser});
    StoredOrderOutcome outcome = ofResult(result);
    outcome.numbers = {result.bSucceeded ? 1.0 : 0.0, result.fFrequency, result.fLevel};
    return outcome;
}

const std::vector<StoredOrderCase>& storedOrderCases()
{
    // The list is built once and shared by both formats and both files. Each lambda works on a
    // document freshly read from its file, so a case that changes records cannot affect the next
    // one.
    static const std::vector<StoredOrderCase> cases{
        {"envelope",
         [](const StoredOrderCurves& c) { return ofResult(makeEnvelopeSpectrum(c.pFirst, {c.test, c.other})); }},
        {"average",
         [](const StoredOrderCurves& c) {
             return ofResult(makeCommonFrequencySpectra(c.pFirst, {c.test, c.other}, {CommonSetMode::Average, {}, 0}));
         }},
        {"median",
         [](const StoredOrderCurves& c) {
             return ofResult(makeCommonFrequencySpectra(c.pFirst, {c.test, c.other}, {CommonSetMode::Median, {}, 0}));
         }},
        {"cross interpolation",
         [](const StoredOrderCurves& c) {
             return ofResult(makeCommonFrequencySpectra(c.pFirst, {c.test, c.other}, {CommonSetMode::Resample, {}, 0}));
         }},
        {"change of frequency set, linear range",
         [](const StoredOrderCurves& c) {
             ChangeFrequencySetParams params;
             params.option = FrequencySetOption::LinearRange;
             params.fLower = 1.0f;
             params.fUpper = 50.0f;
             params.fStep = 0.5f;
             return ofResult(makeFrequencySetSpectrum(c.pFirst, c.test, params));
         }},
        {"change of frequency set, uniform set",
         [](const StoredOrderCurves& c) {
             ChangeFrequencySetParams params;
             params.option = FrequencySetOption::UniformSet;
             params.fLower = 0.5f;
             params.fUpper = 60.0f;
             params.fStep = 1.1f;
             return ofResult(makeFrequencySetSpectrum(c.pFirst, c.test, params));
         }},
        {"damping interpolation",
         [](const StoredOrderCurves& c) { return ofResult(interpolateDampings(c.pFirst, {c.test, c.other}, {3})); }},
        {"frequency-dependent damping",
         [](const StoredOrderCurves& c) { return ofResult(makeFrequencyDependentSpectrum(c.pFirst, {c.test, c.other})); }},
        {"Modify Spectrum, the curve multiplied, log-log",
         [](const StoredOrderCurves& c) {
             return ofResult(makeModifiedSpectra(c.pFirst, {c.test}, {c.other, true, true, false}));
         }},
        {"Modify Spectrum, the curve as the divisor, linear",
         [](const StoredOrderCurves& c) {
             return ofResult(makeModifiedSpectra(c.pFirst, {c.other}, {c.test, false, false, true}));
         }},
        {"peak broadening",
         [](const StoredOrderCurves& c) { return ofResult(makePeakBroadenedSpectra(c.pFirst, {c.test}, {})); }},
        {"cut-off frequency at 1.1 x ZPA",
         [](const StoredOrderCurves& c) { return ofCutoff(c, CutoffLevel::ZpaTimes11, 0.0); }},
        {"cut-off frequency at a user level",
         [](const StoredOrderCurves& c) { return ofCutoff(c, CutoffLevel::User, 0.6); }},
        {"Modify ZPA: the value proposed and the default set",
         [](const StoredOrderCurves& c) {
             StoredOrderOutcome outcome;
             // The proposed mean ZPA is the first number recorded.
             outcome.numbers.push_back(collectZpaChoice(c.pFirst, {c.test}).fMeanZpa);
             // The ZPA is marked unset with -FLT_MAX, the same marker writeProject uses for XML.
             // The value stored after setChosenZpa is then read back as the second number.
             recordOf(c, c.test).pZpa[0] = -FLT_MAX;
             (void)setChosenZpa(c.pFirst, {c.test}, 0.0f, true);
             outcome.numbers.push_back(recordOf(c, c.test).pZpa[0]);
             return outcome;
         }},
        {"Scale, multiplied",
         [](const StoredOrderCurves& c) {
             return ofResult(scaleCurves(c.pFirst, {c.test}, CScaleParams{ScaleMode::Multiply, 2.0f, false}));
         }},
        {"Scale, Convert ZPA",
         [](const StoredOrderCurves& c) {
             return ofResult(scaleCurves(c.pFirst, {c.test}, CScaleParams{ScaleMode::ConvertZpa, 0.6f, false}));
         }},
        {"Properties: range, ZPA and point table",
         [](const StoredOrderCurves& c) {
             const CUnits units;
             CRecord& record = recordOf(c, c.test);
             // The unset ZPA is filled before the description is built, so the description and the
             // point table include it.
             fillUnsetZpa(record, 0);
             StoredOrderOutcome outcome;
             outcome.texts << spectrumDescription(record, 0, units)
                           << spectrumPointTable(spectrumCurveFields(record, 0, units), units);
             return outcome;
         }},
        {"Correct spectra with zeros, averaged with a factor into a copy",
         [](const StoredOrderCurves& c) {
             // Averaging with a factor of 30 into a copy, so the corrected curve appears among the
             // made records.
             CZeroCorrectionParams params;
             params.nMode = CZeroCorrectionParams::kAverageWithFactor;
             params.uFactor = 30;
             params.bReplace = false;
             return ofResult(correctZeroValues(c.pFirst, {c.zero}, params));
         }},
        {"Correct spectra with zeros, averaged in place",
         [](const StoredOrderCurves& c) {
             CZeroCorrectionParams params;
             params.nMode = CZeroCorrectionParams::kAverage;
             params.bReplace = true;
             // The correction replaces the curve in place, so the zero curve itself is also read
             // back after the call.
             StoredOrderOutcome outcome = ofResult(correctZeroValues(c.pFirst, {c.zero}, params));
             outcome.addCurve(recordOf(c, c.zero), 0);
             return outcome;
         }},
        {"seismic margin, built-in reference",
         [](const StoredOrderCurves& c) {
             return ofSeismicMargin(assessSeismicMargin(c.pFirst, {c.test}, marginParams(sma::kNoClipping)));
         }},
        {"seismic margin, HCLPF clipping with the clipped spectrum added",
         [](const StoredOrderCurves& c) {
             return ofSeismicMargin(assessSeismicMargin(c.pFirst, {c.test}, marginParams(sma::kClipHclpf)));
         }},
        {"seismic margin, Am clipping",
         [](const StoredOrderCurves& c) {
             return ofSeismicMargin(assessSeismicMargin(c.pFirst, {c.test}, marginParams(sma::kClipAm)));
         }},
        {"seismic margin, the curve as the reference",
         [](const StoredOrderCurves& c) {
             CSeismicMarginParams params = marginParams(sma::kNoClipping);
             // Here the curve under test is the reference and the other spectrum is assessed, so
             // only its role as reference depends on its stored order.
             params.nReferenceChoice = 1;
             params.reference = c.test;
             return ofSeismicMargin(assessSeismicMargin(c.pFirst, {c.other}, params));
         }},
        {"seismic margin, the curve's frequencies",
         [](const StoredOrderCurves& c) {
             CSeismicMarginParams params = marginParams(sma::kNoClipping);
             // The assessed spectrum is again the other one; the curve under test supplies only
             // the frequencies.
             params.nFrequencyChoice = 1;
             params.frequencies = c.test;
             return ofSeismicMargin(assessSeismicMargin(c.pFirst, {c.other}, params));
         }},
        {"valley removal",
         [](const StoredOrderCurves& c) { return ofResult(makeValleyFreeSpectra(c.pFirst, {c.test}, {})); }},
        {"spectrum thinning",
         [](const StoredOrderCurves& c) {
             const CSpectrumDecimationResult result = decimateSpectra(c.pFirst, {c.test}, {5.0});
             StoredOrderOutcome outcome = ofResult(result);
             for (const CDecimationCount& count : result.counts)
                 outcome.numbers.insert(outcome.numbers.end(), {double(count.nBefore), double(count.nRemoved)});
             return outcome;
         }},
        {"velocity and displacement spectra",
         [](const StoredOrderCurves& c) {
             return ofResult(makeVelocityDisplacementSpectra(c.pFirst, {c.test}, {true, true}));
         }},
        {"RG 1.61 frequencies of the curve as prototype",
         [](const StoredOrderCurves& c) {
             StoredOrderOutcome outcome;
             // Only the frequency set returned is compared; no curve is made.
             outcome.numbers = rg161FrequencySet(opstest::fieldsOf(4, 0, 0, 0, 0), c.pFirst);
             return outcome;
         }},
        {"synthesis targets on the optimal grid",
         [](const StoredOrderCurves& c) {
             // Targets are collected from the whole chain. The texts from the optimal-grid
             // pre-interpolation are recorded, then each target's points are read after that call.
             SynthesisTargets targets = collectSynthesisTargets(c.pFirst);
             StoredOrderOutcome outcome;
             outcome.texts = preinterpolateTargets(targets.curves, SynthesisGridDensity::Optimal);
             for (const SynthesisCurve& curve : targets.curves) {
                 Points points;
                 for (std::size_t i = 0; i < curve.vecX.size(); ++i)
                     points.emplace_back(curve.vecX[i], curve.vecY[i]);
                 outcome.curves.push_back(points);
             }
             return outcome;
         }},
        {"copy to the clipboard",
         [](const StoredOrderCurves& c) {
             StoredOrderOutcome outcome;
             // The clipboard text must match exactly, including the order of its points.
             outcome.texts << curveClipboardText(recordOf(c, c.test), 0);
             return outcome;
         }},
    };
    return cases;
}

Points peakedWithZeroAtTwoHertz()
{
    Points points = opstest::peakedTestSpectrum();
    // Only the second point changes, so this curve differs from the test curve by that zero alone.
    points[1].second = 0.0f;
    return points;
}

class SpectrumStoredOrderTest : public projtest::ProjectFileTest {
protected:
    enum class Format { Binary, Xml };

    // A project of the three spectra, the curve under test and the one with the zero stored from
    // high to low when bDescending. A .trp holds a ZPA for every spectrum (the writer stores the
    // last ordinate for one that is unset): both files give their curves 0.3, the value at 50 Hz.
    QString writeProject(Format format, bool bDescending)
    {
        projtest::ProjectDocument source;
        auto add = [&](const QString& strName, Points points, float fDamping, bool bReverse) {
            // The ordinate at the highest frequency is taken before any reversal, so both stored
            // orders get the same ZPA.
            const float fHighest = std::max_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
                                       return a.first < b.first;
                                   })->second;
            if (bReverse)
                std::reverse(points.begin(), points.end());
            testsupport::CurvePoints curve;
            for (const auto& [fX, fY] : points) {
                curve.x.push_back(fX);
                curve.y.push_back(fY);
            }
            CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {curve});
            pRecord->curveNames[0] = strName;
            pRecord->strShortName = strName;
            pRecord->pDamping[0] = fDamping;
            pRecord->pVisible[0] = 1;
            pRecord->pZpa[0] = format == Format::Binary ? fHighest : -FLT_MAX;
            testsupport::appendRecord(source.doc, pRecord);
        };
        add(QStringLiteral("Test"), opstest::peakedTestSpectrum(), 5.0f, bDescending);
        add(QStringLiteral("Other"), {{0.5f, 0.1f}, {1, 0.3f}, {3, 0.6f}, {10, 0.5f}, {30, 0.25f}, {60, 0.2f}}, 2.0f,
            false);
        add(QStringLiteral("Zero"), peakedWithZeroAtTwoHertz(), 5.0f, bDescending);
        // The path depends on the direction and the format, for example "down.trpx". The ascending
        // and descending files of one format therefore never overwrite each other.
        const QString strPath = filePath(QStringLiteral("%1%2").arg(bDescending ? "down" : "up",
                                                                     format == Format::Binary ? ".trp" : ".trpx"));
        // A failed write is reported, and the path is returned anyway so the later read shows the
        // failure.
        EXPECT_TRUE(format == Format::Binary ? writeBinaryProject(source.doc, strPath, false)
                                             : writeXmlProject(source.doc, strPath));
        return strPath;
    }

    StoredOrderOutcome runOnProject(const QString& strPath, Format format, const StoredOrderOperation& run)
    {
        projtest::ProjectDocument opened;
        const bool bRead = format == Format::Binary ? readBinaryProject(opened.doc, strPath, false)
                                                    : readXmlProject(opened.doc, strPath);
        EXPECT_TRUE(bRead);
        const std::vector<const CRecord*> records = testsupport::chainRecords(opened.doc.pFirstRecord);
        // A read that does not give all three records yields an empty outcome, which then fails
        // the test's empty or equality checks.
        if (records.size() != 3)
            return {};
        // The records come back in the order they were written: test, other, zero.
        const StoredOrderCurves curves{opened.doc.pFirstRecord, {records[0]->nId, 0}, {records[1]->nId, 0},
                                       {records[2]->nId, 0}};
        return run(curves);
    }
};

} // namespace spectrum_stored_order_test

TEST_F(SpectrumStoredOrderTest, EveryOperationGivesASpectrumStoredFromHighToLowTheResultOfTheCurveInOrder)
{
    for (const Format format : {Format::Binary, Format::Xml}) {
        SCOPED_TRACE(format == Format::Binary ? "binary project" : "XML project");
        const QString strAscending = writeProject(format, false);
        const QString strDescending = writeProject(format, true);
        for (const StoredOrderCase& c : storedOrderCases()) {
            SCOPED_TRACE(c.szName);

            // The result from the ascending project is the expected one; each call opens its own
            // document from file.
            const StoredOrderOutcome expected = runOnProject(strAscending, format, c.run);
            const StoredOrderOutcome outcome = runOnProject(strDescending, format, c.run);

            // Without this check, an operation that gave nothing on both projects would pass.
            EXPECT_FALSE(expected.empty());
            // Points, numbers and texts are compared exactly and in order, so even a rounding
            // difference caused by the stored order fails.
            EXPECT_EQ(outcome.curves, expected.curves);
            EXPECT_EQ(outcome.numbers, expected.numbers);
            EXPECT_EQ(outcome.texts, expected.texts);
        }
    }
}
