/*
 * Builds one spectrum for a damping that varies with frequency, from a picked pair of curves near
 * 2 % and 5 % damping. frequencyDependentDampingCurves offers the shown spectra of those dampings,
 * and checkFrequencyDependentDamping vets the pair. makeFrequencyDependentSpectrum orders the pair
 * low and high and resamples both onto their union plus any missing band edges. Up to 10 Hz it
 * takes the higher-damping ordinate, from 20 Hz the lower-damping one, and in between
 * interpolatedOrdinate at the damping from rg161Damping.
 */
#include "ops/frequency_dependent_damping.h"

#include "core/record.h"
#include "ops/damping_operations_strings.h"
#include "ops/picked_curves.h"
#include "ops/rg161_damping.h"

#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

// The band of RG 1.61 in Hz (rg161Damping) and its dampings in percent at either side.
constexpr double kBandStart = 10.0;
constexpr double kBandEnd = 20.0;
constexpr double kDampingBelow = 5.0;
constexpr double kDampingAbove = 2.0;
// Between the two dampings: the lower-damping curve lies below it, the higher above.
constexpr float kDampingDivide = 4.0f;

bool nearDamping(float fDamping, float fTarget)
{
    // The tolerance is absolute, so only dampings essentially equal to 2 or 5 qualify.
    return std::fabs(fDamping - fTarget) <= FLT_EPSILON;
}

// The band's edges join the frequency set unless a frequency lies within 1e-4 Hz of them.
std::vector<float> bandEdgesMissing(const std::vector<PickedCurve>& vecCurves)
{
    std::vector<float> vecEdges;
    for (const float fEdge : {static_cast<float>(kBandStart), static_cast<float>(kBandEnd)}) {
        bool bPresent = false;
        for (const PickedCurve& picked : vecCurves)
            for (float f : picked.samples.x)
                bPresent = bPresent || (f >= fEdge - 1e-4f && f <= fEdge + 1e-4f);
        if (!bPresent)
            vecEdges.push_back(fEdge);
    }
    return vecEdges;
}

} // namespace

std::vector<CurveRef> frequencyDependentDampingCurves(const CRecord* pFirst)
{
    std::vector<CurveRef> vecCurves;
    for (const CurveRef& ref : shownCurves(pFirst, CRecord::kSpectra)) {
        const float fDamping = findRecordById(pFirst, ref.nRecordId)->pDamping[static_cast<std::size_t>(ref.nCurve)];
        if (nearDamping(fDamping, static_cast<float>(kDampingAbove)) || nearDamping(fDamping, static_cast<float>(kDampingBelow)))
            vecCurves.push_back(ref);
    }
    return vecCurves;
}

unsigned checkFrequencyDependentDamping(const std::vector<float>& vecDampings)
{
    if (vecDampings.size() != 2)
        return kStrTwoSpectraRequired;
    // The same FLT_EPSILON tolerance as nearDamping decides whether the two dampings are one.
    if (std::fabs(vecDampings[0] - vecDampings[1]) <= FLT_EPSILON)
        return kStrDifferentDampingsRequired;
    return 0;
}

DampedSpectra makeFrequencyDependentSpectrum(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked)
{
    DampedSpectra result;
    const std::vector<PickedCurve> vecCurves = findPickedCurves(pFirst, vecPicked);
    // A pick of other than two curves returns silently with no message.
    if (vecCurves.size() != 2 || refuseMixedQuantities(result, vecCurves))
        return result;
    // A damping below 4 marks the low curve, so picks of 5 then 2 give bFirstLow false and low is
    // the second curve.
    const bool bFirstLow = vecCurves[0].damping() < kDampingDivide;
    const PickedCurve& low = vecCurves[bFirstLow ? 0 : 1];
    const PickedCurve& high = vecCurves[bFirstLow ? 1 : 0];
    CommonSamples samples;
    if (!resampleOntoUnion({low, high}, bandEdgesMissing(vecCurves), samples, result))
        return result;

    QString strName = QStringLiteral("ASME BPVC %1-%2").arg(low.name(), high.name());
    // Every occurrence of "X_INT " is removed from the joined name.
    strName.remove(QStringLiteral("X_INT "));
    auto pRecord = newDampedRecord(result, pFirst, samples.vecFrequencies, strName, -1.0f, low.quantity());
    if (pRecord == nullptr)
        return result;
    const std::vector<float>& vecLow = samples.vecOrdinates[0];
    const std::vector<float>& vecHigh = samples.vecOrdinates[1];
    const double dLow = low.damping();
    const double dHigh = high.damping();
    for (std::size_t k = 0; k < samples.vecFrequencies.size(); ++k) {
        const double dFreq = samples.vecFrequencies[k];
        // The higher-damping ordinate applies at and below 10 Hz. Exactly 20 Hz already takes the
        // lower-damping one.
        float fValue = vecHigh[k];
        if (dFreq >= kBandEnd)
            fValue = vecLow[k];
        else if (dFreq > kBandStart)
            fValue = interpolatedOrdinate(vecLow[k], vecHigh[k], dLow, dHigh, 100.0 * rg161Damping(dFreq));
        pRecord->ppY[0][k] = fValue;
    }
    // The doubt flag is judged over the whole columns, not only inside the band.
    result.vecDoubtful.push_back(higherDampingExceedsLower(vecLow, vecHigh));
    result.addRecord(std::move(pRecord));
    return result;
}
