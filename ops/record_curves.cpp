/*
 * Drops curves from a record by index and copies a single curve into a new record of its own.
 * dropCurves sorts and deduplicates its indices, then erases from the highest down. takeCurveOut
 * builds the new record through appendCurveFrom and then copies the header values it shares with
 * its source; it never copies the link fields.
 */
#include "ops/record_curves.h"

#include "core/record.h"

#include <algorithm>
#include <new>

void dropCurves(CRecord& record, std::vector<int> indices)
{
    // std::unique removes only adjacent duplicates, so the sort must come first; sorted, the
    // reverse loop below also erases from the top.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // From the highest index down, so the indices still to drop keep their places.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        record.eraseCurve(*it);
}

CRecord* takeCurveOut(const CRecord& source, int nCurve)
{
    if (nCurve < 0 || nCurve >= source.nCurveCount)
        return nullptr;
    // With std::nothrow a failed allocation gives null here instead of throwing.
    auto* pRecord = new (std::nothrow) CRecord(source.nKind);
    if (pRecord == nullptr)
        return nullptr;
    try {
        if (!pRecord->appendCurveFrom(source, nCurve)) {
            delete pRecord;
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        delete pRecord;
        return nullptr;
    }
    // The counts are set only after the copy succeeds; nPointCount is the source's record-wide
    // value, not the taken curve's own count.
    pRecord->nCurveCount = 1;
    pRecord->nPointCount = source.nPointCount;
    pRecord->strSourceFile = source.strSourceFile;
    pRecord->strShortName = source.strShortName;
    pRecord->tSourceTime = source.tSourceTime;
    pRecord->nImportFormat = source.nImportFormat;
    pRecord->nUnitIndex = source.nUnitIndex;
    return pRecord;
}
