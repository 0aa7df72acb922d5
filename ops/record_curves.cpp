#include "ops/record_curves.h"

#include "core/record.h"

#include <algorithm>
#include <new>

namespace {

// Calls visit(target vector, source vector) for every per-curve vector of the two records, so
// that no field is left out of a copy or an erase.
template <typename Visit>
void forEachCurveVector(CRecord& target, const CRecord& source, Visit visit)
{
    visit(target.curveNames, source.curveNames);
    visit(target.curveComments, source.curveComments);
    visit(target.pDamping, source.pDamping);
    visit(target.pVisible, source.pVisible);
    visit(target.pActive, source.pActive);
    visit(target.ppX, source.ppX);
    visit(target.ppY, source.ppY);
    visit(target.pNumPoints, source.pNumPoints);
    visit(target.pLineColor, source.pLineColor);
    visit(target.pLineWidth, source.pLineWidth);
    visit(target.pMarkerStyle, source.pMarkerStyle);
    visit(target.pLineDash, source.pLineDash);
    visit(target.pMarkerBackground, source.pMarkerBackground);
    visit(target.pMarkerBorder, source.pMarkerBorder);
    visit(target.pMarkerSize, source.pMarkerSize);
    visit(target.pZpa, source.pZpa);
    visit(target.pQuantity, source.pQuantity);
    visit(target.pFreqMinimum, source.pFreqMinimum);
    visit(target.pFreqMaximum, source.pFreqMaximum);
    visit(target.pAccelMinimum, source.pAccelMinimum);
    visit(target.pAccelMaximum, source.pAccelMaximum);
    visit(target.pSubType, source.pSubType);
}

} // namespace

void dropCurves(CRecord& record, std::vector<int> indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    int nDropped = 0;
    // From the highest index down, so the indices still to drop keep their places.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        const int nCurve = *it;
        if (nCurve < 0 || nCurve >= record.nCurveCount)
            continue;
        forEachCurveVector(record, record, [nCurve](auto& values, const auto&) {
            if (static_cast<std::size_t>(nCurve) < values.size())
                values.erase(values.begin() + nCurve);
        });
        ++nDropped;
    }
    record.nCurveCount -= nDropped;
}

CRecord* takeCurveOut(const CRecord& source, int nCurve)
{
    if (nCurve < 0 || nCurve >= source.nCurveCount)
        return nullptr;
    auto* pRecord = new (std::nothrow) CRecord(source.nKind);
    if (pRecord == nullptr)
        return nullptr;
    try {
        bool bComplete = true;
        forEachCurveVector(*pRecord, source, [nCurve, &bComplete](auto& target, const auto& values) {
            target.clear();
            if (static_cast<std::size_t>(nCurve) < values.size())
                target.push_back(values[static_cast<std::size_t>(nCurve)]);
            else
                bComplete = false;
        });
        if (!bComplete) {
            delete pRecord;
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        delete pRecord;
        return nullptr;
    }
    pRecord->nCurveCount = 1;
    pRecord->nPointCount = source.nPointCount;
    pRecord->strSourceFile = source.strSourceFile;
    pRecord->strShortName = source.strShortName;
    pRecord->tSourceTime = source.tSourceTime;
    pRecord->nImportFormat = source.nImportFormat;
    pRecord->nUnitIndex = source.nUnitIndex;
    return pRecord;
}
