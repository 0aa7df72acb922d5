/*
 * Reads and sets the ZPA of the spectrum curves chosen in the project tree. Each chosen reference
 * is looked up again in the chain, so a record removed meanwhile or a curve index past its
 * complete curves is skipped. collectZpaChoice gathers the labels, the mean ZPA and a shared
 * quantity. setChosenZpa writes a new or default value and counts the changes.
 */
#include "ops/zpa_change.h"

#include "core/record.h"

#include <cstddef>

namespace {

// The chosen curves of spectra records still in the chain, in the order given.
template <typename Visit>
void forEachChosenSpectrum(CRecord* pFirst, const std::vector<CurveRef>& vecChosen, Visit&& visit)
{
    for (const CurveRef& ref : vecChosen) {
        CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        // Records of another kind, and a negative or too high curve index, are passed over before
        // any per-curve array is indexed.
        if (pRecord != nullptr && pRecord->nKind == CRecord::kSpectra && ref.nCurve >= 0
            && ref.nCurve < pRecord->completeCurveCount())
            visit(*pRecord, ref.nCurve);
    }
}

} // namespace

CZpaChoice collectZpaChoice(CRecord* pFirst, const std::vector<CurveRef>& vecChosen)
{
    CZpaChoice choice;
    float fSum = 0.0f;
    bool bFirst = true;
    forEachChosenSpectrum(pFirst, vecChosen, [&](CRecord& record, int nCurve) {
        choice.labels.append(chosenCurveLabel(record, nCurve));
        fSum += record.zpa(nCurve);
        const int nQuantity = record.pQuantity[static_cast<std::size_t>(nCurve)];
        // The first curve's quantity is kept while every later one matches it: quantities 0, 0, 1
        // give 0, 0, then -1.
        choice.nQuantity = bFirst || choice.nQuantity == nQuantity ? nQuantity : -1;
        bFirst = false;
    });
    if (!choice.labels.isEmpty())
        choice.fMeanZpa = fSum / static_cast<float>(choice.labels.size());
    return choice;
}

bool isAcceptedZpa(float fZpa)
{
    return fZpa > 0.0f && fZpa <= 100.0f;
}

int setChosenZpa(CRecord* pFirst, const std::vector<CurveRef>& vecChosen, float fZpa, bool bDefault)
{
    int nChanged = 0;
    forEachChosenSpectrum(pFirst, vecChosen, [&](CRecord& record, int nCurve) {
        const auto c = static_cast<std::size_t>(nCurve);
        const float fOld = record.pZpa[c];
        record.pZpa[c] = fZpa;
        if (bDefault) {
            // Unset, CRecord::zpa stores the last ordinate; a curve without points keeps its ZPA.
            record.pZpa[c] = -1.0f;
            (void)record.zpa(nCurve);
            if (record.pZpa[c] < 0.0f)
                record.pZpa[c] = fOld;
        }
        // Counted by value, so a curve set to the ZPA it already had is not counted, nor is a
        // default equal to the old one.
        if (record.pZpa[c] != fOld)
            ++nChanged;
    });
    return nChanged;
}
