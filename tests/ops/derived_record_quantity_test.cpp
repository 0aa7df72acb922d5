// Every operation that makes new records from records: the new records keep the quantity of
// their sources and the unit of their records, and sources of different quantities are refused
// where the operation would merge them into one record.
#include "core/progress_sink.h"
#include "ops/accel_filter.h"
#include "ops/accel_thinning.h"
#include "ops/baseline_correction.h"
#include "ops/change_frequency_set.h"
#include "ops/common_frequency_set.h"
#include "ops/damping_interpolation.h"
#include "ops/envelope_spectrum.h"
#include "ops/frequency_dependent_damping.h"
#include "ops/peak_broadening.h"
#include "ops/response_spectrum.h"
#include "ops/picked_curves.h"
#include "ops/rg161_damping.h"
#include "ops/sinc_interpolation.h"
#include "ops/spectrum_modification.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops/valley_removal.h"
#include "ops_test_support.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opstest::RecordChain;

// These values are written into each source's pQuantity and compared against each new record's.
constexpr int kDerivedVelocity = 1;
constexpr int kDerivedAcceleration = 0;
// cm/s in the velocity group, cm/s² in the acceleration group of the delivered unit file.
constexpr int kDerivedCentimetreUnit = 1;

using DerivedOperation = std::function<OpResult(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked)>;

// The response spectra of each picked time series, as the command calculates them curve by
// curve, over the frequency set of the given kind.
OpResult responseSpectraOfEach(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked, int nSetKind)
{
    // Curves without accelerogram samples are skipped. Each remaining curve is computed on one
    // thread over 1 to 20 Hz at step 1 for dampings 2 % and 5 %, under the set kind passed in.
    // Only the records of each result are gathered into the combined result.
    OpResult all;
    for (const CurveRef& ref : vecPicked) {
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        const std::optional<CAccelerogramSamples> samples = accelerogramCurveSamples(*pRecord, ref.nCurve);
        if (!samples)
            continue;
        CResponseSpectraParams params;
        params.settings = opstest::settingsOf(nSetKind, 1.0f, 20.0f, 1.0f, {2.0f, 5.0f});
        params.pFirst = pFirst;
        params.nThreads = 1;
        CResponseSpectraResult result = computeResponseSpectra(*samples, params);
        for (OpRecord& record : result.records)
            all.records.push_back(std::move(record));
    }
    return all;
}

// One row per operation under test, naming the kind of sources it needs and whether it merges
// them.
struct DerivedQuantityCase {
    const char* szName;
    // The sources are accelerograms; otherwise spectra.
    bool bAccelerograms;
    // Dampings of the two sources, percent.
    float fFirstDamping;
    float fSecondDamping;
    // The operation merges its sources into one record, so sources of different quantities are
    // refused; otherwise each record keeps the quantity of its own source.
    bool bMerges;
    // Takes the chain's first record and the two source references, and returns whatever the
    // operation returns.
    DerivedOperation run;
};

class DerivedRecordQuantity : public ::testing::Test {
protected:
    // Two sources: the first velocity, the second of the given quantity, both records in cm/s
    // (cm/s²).
    std::vector<CurveRef> addSources(RecordChain& chain, const DerivedQuantityCase& c, int nSecondQuantity)
    {
        // Accelerogram sources get 400 samples at a time step of 0.01, with a different second
        // argument per source, and a damping of 0. Spectrum sources share one six-point curve, the
        // second scaled by 0.8 so it lies below the first. Both records get the centimetre unit
        // index.
        std::vector<CurveRef> vecSources;
        const int quantities[] = {kDerivedVelocity, nSecondQuantity};
        const float dampings[] = {c.fFirstDamping, c.fSecondDamping};
        for (int n = 0; n < 2; ++n) {
            CRecord* pRecord = c.bAccelerograms
                                   ? testsupport::accelerogramRecord(QStringLiteral("A%1").arg(n),
                                                                     opstest::roughSamples(400, 1u + n), 0.01f)
                                   : testsupport::makeRecord(CRecord::kSpectra,
                                                             {{{1, 2, 5, 10, 20, 50}, {1, 2, 3, 2, 1.5f, 1}}});
            pRecord->curveNames[0] = QStringLiteral("S%1").arg(n);
            pRecord->pDamping[0] = c.bAccelerograms ? 0.0f : dampings[n];
            if (!c.bAccelerograms)
                for (float& y : pRecord->ppY[0])
                    y *= n == 0 ? 1.0f : 0.8f;
            pRecord->pQuantity[0] = quantities[n];
            pRecord->nUnitIndex = kDerivedCentimetreUnit;
            vecSources.push_back({chain.add(pRecord)->nId, 0});
        }
        return vecSources;
    }

    // The profile file scope stays open for the lifetime of each test.
    opstest::ProfileFileScope profiles{opstest::kBaseProfile};
};

// Only envelope, average, damping interpolation and frequency-dependent damping are marked as
// merging. The two damping cases give their sources dampings of 2 % and 5 %, since interpolation
// refuses equal dampings and 3 % lies between them.
std::vector<DerivedQuantityCase> derivedQuantityCases()
{
    // A linear range from 1 to 10 at step 1, copied into the RG 1.61 lambda.
    const CFrequencyRangeFields rgFields = opstest::fieldsOf(kKindLinearRange, 1.0f, 10.0f, 1.0f);
    return {
        {"envelope", false, 5, 5, true,
         [](const CRecord* p, const std::vector<CurveRef>& v) { return makeEnvelopeSpectrum(p, v); }},
        {"average", false, 5, 5, true,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             CommonFrequencySetParams params;
             params.mode = CommonSetMode::Average;
             return makeCommonFrequencySpectra(p, v, params);
         }},
        {"cross interpolation", false, 5, 5, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             // Cross interpolation under default parameters is the non-merging use of this call,
             // unlike the averaging case above.
             return makeCommonFrequencySpectra(p, v, CommonFrequencySetParams{});
         }},
        {"damping interpolation", false, 2, 5, true,
         [](const CRecord* p, const std::vector<CurveRef>& v) -> OpResult { return interpolateDampings(p, v, {3}); }},
        {"frequency-dependent damping", false, 2, 5, true,
         [](const CRecord* p, const std::vector<CurveRef>& v) -> OpResult {
             return makeFrequencyDependentSpectrum(p, v);
         }},
        {"change of frequency set (first source only)", false, 5, 5, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             ChangeFrequencySetParams params;
             params.fLower = 1.0f;
             params.fUpper = 50.0f;
             params.fStep = 1.0f;
             // Only the first source is passed, so only its record and quantity are checked.
             return makeFrequencySetSpectrum(p, v.front(), params);
         }},
        {"valley removal", false, 5, 5, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             return makeValleyFreeSpectra(p, v, CValleyRemovalParams{});
         }},
        {"spectrum modification", false, 5, 5, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             CSpectrumModificationParams params;
             // The second source is the reference the spectra are modified against.
             params.reference = v.back();
             return makeModifiedSpectra(p, v, params);
         }},
        {"peak broadening", false, 5, 5, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) -> OpResult {
             return makePeakBroadenedSpectra(p, v, CPeakBroadeningParams{});
         }},
        {"RG 1.61 spectra", true, 0, 0, false,
         [rgFields](const CRecord* p, const std::vector<CurveRef>& v) -> OpResult {
             CRg161Params params;
             params.fields = rgFields;
             params.pFirst = p;
             params.nThreads = 1;
             return rg161Spectra(v, params);
         }},
        {"accelerogram filter", true, 0, 0, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) -> OpResult {
             CAccelFilterParams params;
             params.dPrefixDuration = 0.0;
             params.dTailDuration = 0.0;
             return filterAccelerograms(p, v, params);
         }},
        {"accelerogram thinning", true, 0, 0, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             return thinAccelerograms(p, v, CAccelThinningParams{2});
         }},
        {"baseline correction", true, 0, 0, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             std::vector<CBaselineJob> jobs = copyBaselineJobs(p, v);
             const CBaselineCorrectionParams params{2};
             // A failed run gives an empty result, which then fails the non-empty check in the
             // tests.
             if (!runBaselineJobs(jobs, params, CNullProgressSink::instance()))
                 return OpResult{};
             return baselineCorrectionResult(p, jobs, params);
         }},
        {"response spectra", true, 0, 0, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             return responseSpectraOfEach(p, v, CSpectrumCalcSettings::kFixedStep);
         }},
        {"response spectra over a set per damping, merged", true, 0, 0, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             return responseSpectraOfEach(p, v, CSpectrumCalcSettings::kRatioFromDamping);
         }},
        {"sinc interpolation", true, 0, 0, false,
         [](const CRecord* p, const std::vector<CurveRef>& v) {
             CSincInterpolationParams params;
             params.bUseMultiplier = true;
             return sincInterpolation(p, v, params);
         }},
    };
}

// Both sources are velocity here. Every curve of every new record must be velocity, and every
// record must keep the centimetre unit.
TEST_F(DerivedRecordQuantity, NewRecordsOfVelocitySourcesAreVelocityInTheSourcesUnit)
{
    for (const DerivedQuantityCase& c : derivedQuantityCases()) {
        SCOPED_TRACE(c.szName);
        RecordChain chain;
        const std::vector<CurveRef> vecSources = addSources(chain, c, kDerivedVelocity);

        const OpResult result = c.run(chain.first(), vecSources);

        const std::vector<const CRecord*> made = opstest::recordsOf(result);
        ASSERT_FALSE(made.empty());
        for (const CRecord* pRecord : made) {
            ASSERT_GE(pRecord->nCurveCount, 1);
            for (int nCurve = 0; nCurve < pRecord->nCurveCount; ++nCurve)
                EXPECT_EQ(pRecord->pQuantity[static_cast<std::size_t>(nCurve)], kDerivedVelocity);
            EXPECT_EQ(pRecord->nUnitIndex, kDerivedCentimetreUnit);
        }
    }
}

// Merging operations must make no record and raise exactly one message-box refusal with the given
// text. Every other operation must refuse nothing and keep each source's quantity. Only the first
// two records are compared, matched to the sources in order: velocity first, then acceleration.
TEST_F(DerivedRecordQuantity, SourcesOfDifferentQuantitiesAreRefusedWhereMergedAndKeptApartElsewhere)
{
    for (const DerivedQuantityCase& c : derivedQuantityCases()) {
        SCOPED_TRACE(c.szName);
        RecordChain chain;
        const std::vector<CurveRef> vecSources = addSources(chain, c, kDerivedAcceleration);

        const OpResult result = c.run(chain.first(), vecSources);

        const std::vector<OpMessage> refusals = opstest::messagesWith(result, kStrSameQuantityRequired);
        if (c.bMerges) {
            EXPECT_TRUE(result.records.empty());
            ASSERT_EQ(refusals.size(), 1u);
            EXPECT_EQ(refusals[0].target, OpMessage::Target::MessageBox);
            EXPECT_EQ(refusals[0].strText, QStringLiteral("Creating of the new spectrum requires spectra of one "
                                                          "quantity: all of acceleration, all of velocity or all "
                                                          "of displacement."));
            continue;
        }
        EXPECT_TRUE(refusals.empty());
        const std::vector<const CRecord*> made = opstest::recordsOf(result);
        ASSERT_FALSE(made.empty());
        const int expected[] = {kDerivedVelocity, kDerivedAcceleration};
        for (std::size_t k = 0; k < made.size() && k < 2; ++k)
            EXPECT_EQ(made[k]->pQuantity[0], expected[k]) << k;
    }
}

} // namespace
