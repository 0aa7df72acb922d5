/*
 * Locates picked spectrum curves in the record chain and copies their points into PickedCurve
 * samples, which the frequency keys and the refusal checks then read. Every refusal goes through
 * refuseWrongData into the OpResult as a message box. newSingleCurveRecord and setPlainRanges
 * build and range a one-curve output record. A PickedCurve holds its record by pointer, so its
 * damping, name and quantity need that record alive.
 */
#include "ops/picked_curves.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

// Walks every record of the kind and lists each curve index 0 .. nCurveCount - 1 whose two flags
// are both nonzero.
std::vector<CurveRef> shownCurves(const CRecord* pFirst, int nKind)
{
    std::vector<CurveRef> vecCurves;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        if (p->nKind != nKind)
            continue;
        for (int c = 0; c < p->nCurveCount; ++c) {
            const auto k = static_cast<std::size_t>(c);
            if (p->pVisible[k] != 0 && p->pActive[k] != 0)
                vecCurves.push_back({p->nId, c});
        }
    }
    return vecCurves;
}

CurveQuantity curveQuantity(const CRecord& record, int nCurve)
{
    // The unit index belongs to the record, so all curves of one record report the same unit index
    // with their own quantity.
    return {record.pQuantity[static_cast<std::size_t>(nCurve)], record.nUnitIndex};
}

void setCurveQuantity(CRecord& record, const CurveQuantity& quantity)
{
    // Overwrites every entry of pQuantity, so afterwards the record holds one quantity for all its
    // curves.
    std::fill(record.pQuantity.begin(), record.pQuantity.end(), quantity.nQuantity);
    record.nUnitIndex = quantity.nUnitIndex;
}

CurveQuantity PickedCurve::quantity() const
{
    return curveQuantity(*pRecord, nCurve);
}

float PickedCurve::damping() const
{
    return pRecord->pDamping[static_cast<std::size_t>(nCurve)];
}

QString PickedCurve::name() const
{
    return pRecord->curveName(nCurve);
}

std::vector<PickedCurve> findPickedCurves(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked)
{
    // The records by id from one walk over the chain, searched by halves (the first of an id in
    // chain order, as findRecordById finds it): a walk per picked curve cost N² for N curves of
    // one-curve records.
    std::vector<std::pair<std::uint64_t, const CRecord*>> vecById;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        vecById.emplace_back(p->nId, p);
    std::stable_sort(vecById.begin(), vecById.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PickedCurve> vecCurves;
    for (const CurveRef& ref : vecPicked) {
        // lower_bound yields the first entry whose id is not below the one sought; with the stable
        // sort that is the earliest record of that id in chain order.
        const auto found = std::lower_bound(vecById.begin(), vecById.end(), ref.nRecordId,
                                            [](const auto& entry, std::uint64_t nId) { return entry.first < nId; });
        // The entry found may carry a greater id or be the end, hence the equality test; a missing
        // record or a curve index outside 0 .. nCurveCount - 1 drops the pick silently.
        const CRecord* pRecord = found != vecById.end() && found->first == ref.nRecordId ? found->second : nullptr;
        if (pRecord == nullptr || ref.nCurve < 0 || ref.nCurve >= pRecord->nCurveCount)
            continue;
        const auto c = static_cast<std::size_t>(ref.nCurve);
        // Clamped like the accelerogram count: negative gives 0, a count beyond either array gives
        // what both hold.
        const int nPoints = std::clamp(pRecord->pNumPoints[c], 0,
                                       static_cast<int>(std::min(pRecord->ppX[c].size(), pRecord->ppY[c].size())));
        vecCurves.push_back(
            {pRecord, ref.nCurve, ascendingSamples(pRecord->ppX[c].data(), pRecord->ppY[c].data(), nPoints)});
    }
    return vecCurves;
}

std::vector<ResampleKey> pickedFrequencyKeys(const std::vector<float>& vecFrequencies,
                                             const std::vector<PickedCurve>& vecCurves, bool bLinearX)
{
    // Pointers to the samples inside vecCurves, which the caller keeps alive for the whole call.
    std::vector<const CurveSamples*> vecSamples;
    vecSamples.reserve(vecCurves.size());
    for (const PickedCurve& picked : vecCurves)
        vecSamples.push_back(&picked.samples);
    return frequencyKeys(vecFrequencies, vecSamples, bLinearX);
}

void refuseWrongData(OpResult& result, unsigned nStringId, const QString& strText)
{
    result.addMessageBox(nStringId, strText, kStrCaptionWrongData, UserQuestions::Icon::Warning);
}

unsigned sameQuantityError(const std::vector<PickedCurve>& vecCurves)
{
    // Every curve is compared with the first one; with no curves any_of visits nothing, so front()
    // is never reached, and a single curve matches itself.
    const auto differs = [&vecCurves](const PickedCurve& picked) {
        return picked.quantity().nQuantity != vecCurves.front().quantity().nQuantity;
    };
    return std::any_of(vecCurves.begin(), vecCurves.end(), differs) ? kStrSameQuantityRequired : 0;
}

bool refuseMixedQuantities(OpResult& result, const std::vector<PickedCurve>& vecCurves)
{
    const unsigned nStringId = sameQuantityError(vecCurves);
    if (nStringId == 0)
        return false;
    // The id's own text from the string table, with no curve named.
    refuseWrongData(result, nStringId, loadString(nStringId));
    return true;
}

bool refuseUnresampleable(OpResult& result, const PickedCurve& picked, float fLowestKey, const ResampleAxes& axes,
                          const std::vector<PickedCurve>& vecOthers, BelowFirstFrequency below)
{
    const ResampleFault fault = checkResampleCurve(picked.samples, fLowestKey, axes, below);
    if (fault == ResampleFault::None)
        return false;
    // Only this fault looks for an owner: the first curve of vecOthers holding exactly fLowestKey
    // as an abscissa (exact float match). Without one it falls through to the generic message
    // below.
    if (fault == ResampleFault::LowestKeyNotPositive) {
        const auto owner = std::find_if(vecOthers.begin(), vecOthers.end(), [fLowestKey](const PickedCurve& other) {
            return std::find(other.samples.x.begin(), other.samples.x.end(), fLowestKey) != other.samples.x.end();
        });
        if (owner != vecOthers.end()) {
            refuseWrongData(result, kStrResampleBelowKeyNotPositive,
                            formatStringId(kStrResampleBelowKeyNotPositive, picked.name(),
                                           QString::number(static_cast<double>(fLowestKey)), owner->name()));
            return true;
        }
    }
    // Every fault but NoPoints, including LowestKeyNotPositive with no owner found, gets
    // kStrResampleNotPositive.
    const unsigned nStringId = fault == ResampleFault::NoPoints ? kStrResampleNoPoints : kStrResampleNotPositive;
    refuseWrongData(result, nStringId, formatStringId(nStringId, picked.name()));
    return true;
}

std::unique_ptr<CRecord> newSingleCurveRecord(const OpResult& result, const CRecord* pFirst, int nPoints,
                                              const QString& strSource, const QString& strShortName)
{
    auto pRecord = std::make_unique<CRecord>(CRecord::kSpectra);
    pRecord->allocate(nPoints, 2);
    // Only a record that came out of allocate with exactly one curve is returned; any other count
    // gives null.
    if (pRecord->nCurveCount != 1)
        return nullptr;
    pRecord->curveNames[0] = result.uniqueCurveName(strSource, pFirst);
    pRecord->strSourceFile = strSource;
    pRecord->strShortName = strShortName;
    return pRecord;
}

void setPlainRanges(CRecord& record)
{
    float fXMin = 99999.0f;
    float fXMax = -99999.0f;
    float fYMin = 99999.0f;
    float fYMax = -99999.0f;
    // With no points in use the loop does not run, and the ranges stay at 99999 and -99999,
    // minimum above maximum.
    for (int i = 0; i < record.pNumPoints[0]; ++i) {
        const auto k = static_cast<std::size_t>(i);
        fXMin = std::min(fXMin, record.ppX[0][k]);
        fXMax = std::max(fXMax, record.ppX[0][k]);
        fYMin = std::min(fYMin, record.ppY[0][k]);
        fYMax = std::max(fYMax, record.ppY[0][k]);
    }
    record.pFreqMinimum[0] = fXMin;
    record.pFreqMaximum[0] = fXMax;
    record.pAccelMinimum[0] = fYMin;
    record.pAccelMaximum[0] = fYMax;
}
