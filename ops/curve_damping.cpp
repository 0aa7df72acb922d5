/*
 * Lists, sets and shows the damping of curves named by record id and index. Both dampingLabels and
 * setCurveDampings skip references to a record or curve that no longer exists.
 */
#include "ops/curve_damping.h"

#include "core/record.h"
#include "core/tree_item_ref.h"
#include "ops/chosen_curve_label.h"

#include <cstddef>

QStringList dampingLabels(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves)
{
    QStringList labels;
    for (const CurveRef& ref : vecCurves) {
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        if (pRecord == nullptr || ref.nCurve < 0 || ref.nCurve >= pRecord->nCurveCount)
            continue;
        labels << chosenCurveLabel(*pRecord, ref.nCurve);
    }
    return labels;
}

bool isDampingInRange(float fDamping)
{
    // Both ends count, and NaN fails both tests.
    return fDamping >= 0.0f && fDamping <= 100.0f;
}

int setCurveDampings(CRecord* pFirst, const std::vector<CurveRef>& vecCurves, float fDamping)
{
    int nChanged = 0;
    for (const CurveRef& ref : vecCurves) {
        CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        if (pRecord == nullptr || ref.nCurve < 0 || ref.nCurve >= pRecord->nCurveCount)
            continue;
        float& fCurve = pRecord->pDamping[static_cast<std::size_t>(ref.nCurve)];
        // A curve listed twice counts once, because its second turn finds the damping already set;
        // a NaN damping never compares equal and counts every time.
        if (fCurve != fDamping)
            ++nChanged;
        fCurve = fDamping;
    }
    return nChanged;
}

int dampedCurveIcon(int nIcon)
{
    if (nIcon == kIconNoDampingShown)
        return kIconSpectrumShown;
    if (nIcon == kIconNoDampingHidden)
        return kIconSpectrumHidden;
    return nIcon;
}
