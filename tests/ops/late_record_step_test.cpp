// The operations on an accelerogram take the record's own step, its duration over its number of
// steps, wherever it starts: near 600 s two single-precision times lie 6.1e-5 s apart, 1.8 % of
// a step of 1/300 s, so a step taken from the first few times is off by that much.
#include "core/finite_values.h"
#include "core/progress_sink.h"
#include "core/record.h"
#include "ops/accel_filter.h"
#include "ops/accel_integration.h"
#include "ops/accel_thinning.h"
#include "ops/baseline_correction.h"
#include "ops/fourier_spectrum.h"
#include "ops/sinc_interpolation.h"
#include "ops/velocity_displacement_spectrum.h"

#include "ops_test_support.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opstest::RecordChain;
using testsupport::isNear;

enum class LateStepOperation { Baseline, Integration, Filter, Thinning, Sinc, Fourier };

// What an operation made of the source: the first time and the step of its samples (the
// duration over the number of steps), or the frequency step of a spectrum.
struct LateStepOutcome {
    int nPoints = 0;
    double dFirst = 0.0;
    double dStep = 0.0;
    double dLast = 0.0;
};

// A record of n rough samples at the times dStart + i·dStep, each the float nearest to it, as
// a reader or an export stores evenly written times.
CurveRef addLateRecord(RecordChain& chain, double dStart, int n, double dStep)
{
    testsupport::CurvePoints curve;
    curve.y = opstest::roughSamples(n, 5u);
    for (int i = 0; i < n; ++i)
        curve.x.push_back(static_cast<float>(dStart + static_cast<double>(i) * dStep));
    CRecord* pRecord = testsupport::makeRecord(CRecord::kAccelerograms, {curve});
    pRecord->curveNames[0] = QStringLiteral("late");
    pRecord->pDamping[0] = 0.0f;
    return {chain.add(pRecord)->nId, 0};
}

LateStepOutcome lateStepOutcomeOf(const CRecord& made, int nCurve)
{
    const auto c = static_cast<std::size_t>(nCurve);
    LateStepOutcome outcome;
    outcome.nPoints = made.pNumPoints[c];
    if (outcome.nPoints < 2)
        return outcome;
    outcome.dFirst = made.ppX[c][0];
    outcome.dLast = made.ppX[c][static_cast<std::size_t>(outcome.nPoints - 1)];
    outcome.dStep = (outcome.dLast - outcome.dFirst) / (outcome.nPoints - 1);
    return outcome;
}

// The outcome of the operation on the curve; nPoints 0 when it made nothing.
std::vector<LateStepOutcome> runLateStepOperation(LateStepOperation eOperation, const RecordChain& chain,
                                                  const CurveRef& ref)
{
    std::vector<LateStepOutcome> outcomes;
    OpResult made;
    switch (eOperation) {
    case LateStepOperation::Baseline: {
        std::vector<CBaselineJob> jobs = copyBaselineJobs(chain.first(), {ref});
        const CBaselineCorrectionParams params{1};
        if (!runBaselineJobs(jobs, params, CNullProgressSink::instance()))
            return outcomes;
        made = baselineCorrectionResult(chain.first(), jobs, params);
        break;
    }
    case LateStepOperation::Integration:
        made = integrateAccelerograms(chain.first(), {ref}, {true, true});
        break;
    case LateStepOperation::Filter: {
        CAccelFilterParams params;
        params.dPrefixDuration = 0.0;
        CAccelFilterResult filtered = filterAccelerograms(chain.first(), {ref}, params);
        made = std::move(filtered);
        break;
    }
    case LateStepOperation::Thinning:
        made = thinAccelerograms(chain.first(), {ref}, CAccelThinningParams{3});
        break;
    case LateStepOperation::Sinc: {
        CSincInterpolationParams params;
        params.bUseMultiplier = true;
        params.dFactor = 2.0;
        made = sincInterpolation(chain.first(), {ref}, params);
        break;
    }
    case LateStepOperation::Fourier: {
        const CRecord& source = *chain.records().back();
        const CFourierSpectrum spectrum = fourierSpectrum(source, ref.nCurve);
        if (!spectrum.empty())
            outcomes.push_back({spectrum.pointCount(), spectrum.vecFrequency.front(), spectrum.fStep,
                                spectrum.vecFrequency.back()});
        return outcomes;
    }
    }
    for (const OpRecord& record : made.records)
        for (int c = 0; c < record.pRecord->nCurveCount; ++c)
            outcomes.push_back(lateStepOutcomeOf(*record.pRecord, c));
    return outcomes;
}

TEST(LateRecordStep, EveryOperationTakesTheRecordsOwnStepWhereverItStarts)
{
    struct LateStepCase {
        const char* szName;
        double dStart;
        int nPoints;
        double dStep;
    };
    const LateStepCase cases[] = {
        {"120 000 samples from 100 s at 0.005 s", 100.0, 120000, 0.005},
        {"6000 samples from 600 s at 1/300 s", 600.0, 6000, 1.0 / 300.0},
        {"6000 samples from 0 s at 1/300 s", 0.0, 6000, 1.0 / 300.0},
        {"2001 samples from 5 s at 0.005 s", 5.0, 2001, 0.005},
    };
    struct LateStepRow {
        const char* szName;
        LateStepOperation eOperation;
        // The result's step over the source's; 0 for the spectrum's frequency step.
        double dStepFactor;
        bool bStartsAtSource;
    };
    const LateStepRow operations[] = {
        {"baseline correction", LateStepOperation::Baseline, 1.0, false},
        {"velocity and displacement", LateStepOperation::Integration, 1.0, false},
        {"filter", LateStepOperation::Filter, 1.0, false},
        {"thinning by 3", LateStepOperation::Thinning, 3.0, false},
        {"sinc interpolation by 2", LateStepOperation::Sinc, 0.5, true},
        {"Fourier spectrum", LateStepOperation::Fourier, 0.0, false},
    };
    for (const LateStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordChain chain;
        const CurveRef ref = addLateRecord(chain, c.dStart, c.nPoints, c.dStep);
        // As far as the record's times pin its step: their rounding to single precision, half a
        // float spacing at the first and at the last, over its number of steps, and as much
        // again. From 600 s that is 2e-8 s, 0.0006 % of 1/300 s.
        const double dLastTime = c.dStart + (c.nPoints - 1) * c.dStep;
        const double dStepRounding =
            (floatSpacing(static_cast<float>(c.dStart)) + floatSpacing(static_cast<float>(dLastTime))) /
            (c.nPoints - 1);
        for (const LateStepRow& row : operations) {
            SCOPED_TRACE(row.szName);

            const std::vector<LateStepOutcome> outcomes = runLateStepOperation(row.eOperation, chain, ref);

            ASSERT_FALSE(outcomes.empty());
            for (const LateStepOutcome& outcome : outcomes) {
                ASSERT_GE(outcome.nPoints, 2);
                if (row.eOperation == LateStepOperation::Fourier) {
                    // 1 / (N·dt) over the transform length N of the spectrum's N/2 + 1 points.
                    const double dTransform = 2.0 * (outcome.nPoints - 1);
                    // A float frequency step: a few float steps more.
                    EXPECT_TRUE(
                        isNear(outcome.dStep, 1.0 / (dTransform * c.dStep), dStepRounding / c.dStep + 1e-6, 0.0));
                    continue;
                }
                const double dStep = c.dStep * row.dStepFactor;
                const double dFirst = row.bStartsAtSource ? c.dStart : 0.0;
                EXPECT_TRUE(isNear(outcome.dStep, dStep, 0.0, dStepRounding * row.dStepFactor));
                EXPECT_EQ(outcome.dFirst, static_cast<double>(static_cast<float>(dFirst)));
                // The last sample where as many steps of the source's step put it, to the rounding
                // of that step and of its own time to single precision.
                const double dLast = dFirst + (outcome.nPoints - 1) * dStep;
                EXPECT_TRUE(isNear(outcome.dLast, dLast, 0.0,
                                   (outcome.nPoints - 1) * dStepRounding * row.dStepFactor +
                                       floatSpacing(static_cast<float>(dLast))));
            }
        }
    }
}

} // namespace
