#include "core/page_transfer.h"

#include "core/page_state.h"
#include "core/record.h"

#include <algorithm>
#include <cfloat>
#include <vector>

PageTransferSelection transferSelectionOf(const CurveSelection& selection,
                                          const std::unordered_set<std::uint64_t>& selectedFolders)
{
    PageTransferSelection result;
    result.folders = selectedFolders;
    for (const SelectedCurve& selected : selection)
        if (selected.ref.isValid())
            result.curves.insert(selected.ref);
    return result;
}

RecordChoice collectRecordSelection(const CRecord& record, const PageTransferSelection& selection)
{
    RecordChoice choice;
    const bool bFolderSelected = selection.folders.count(record.nId) != 0;
    for (int i = 0; i < record.nCurveCount; ++i) {
        const bool bCurveSelected = selection.curves.count(CurveRef{record.nId, i}) != 0;
        if (!bCurveSelected && !bFolderSelected)
            continue;
        if (bFolderSelected || record.nCurveCount == 1) {
            choice.bWhole = true;
            choice.curves.clear();
            return choice;
        }
        choice.curves.insert(i);
    }
    return choice;
}

namespace {

template <typename T>
void takeElement(std::vector<T>& to, const std::vector<T>& from, int nIndex, const T& fallback)
{
    const auto i = static_cast<std::size_t>(nIndex);
    to.push_back(i < from.size() ? from[i] : fallback);
}

} // namespace

CRecord* newRecordFromCurves(const CRecord& source, const std::set<int>& curves)
{
    std::vector<int> taken;
    for (int i : curves)
        if (i >= 0 && i < source.nCurveCount)
            taken.push_back(i);
    if (taken.empty())
        return nullptr;

    auto* pRecord = new CRecord(source.nKind);
    pRecord->strSourceFile = source.strSourceFile;
    pRecord->strShortName = source.strShortName;
    pRecord->tSourceTime = source.tSourceTime;
    pRecord->nImportFormat = source.nImportFormat;
    pRecord->nUnitIndex = source.nUnitIndex;
    pRecord->nPointCount = source.nPointCount;
    const std::vector<float> noPoints(static_cast<std::size_t>(std::max(source.nPointCount, 0)), 0.0f);
    for (int i : taken) {
        takeElement(pRecord->curveNames, source.curveNames, i, QString());
        takeElement(pRecord->curveComments, source.curveComments, i, QString());
        takeElement(pRecord->pDamping, source.pDamping, i, -1.0f);
        takeElement(pRecord->pVisible, source.pVisible, i, 0);
        takeElement(pRecord->pActive, source.pActive, i, 1);
        takeElement(pRecord->ppX, source.ppX, i, noPoints);
        takeElement(pRecord->ppY, source.ppY, i, noPoints);
        takeElement(pRecord->pNumPoints, source.pNumPoints, i, 0);
        takeElement(pRecord->pLineColor, source.pLineColor, i, COLORREF{0});
        takeElement(pRecord->pLineWidth, source.pLineWidth, i, 1);
        takeElement(pRecord->pMarkerStyle, source.pMarkerStyle, i, 0);
        takeElement(pRecord->pLineDash, source.pLineDash, i, 0);
        takeElement(pRecord->pMarkerBackground, source.pMarkerBackground, i, COLORREF{0});
        takeElement(pRecord->pMarkerBorder, source.pMarkerBorder, i, COLORREF{0});
        takeElement(pRecord->pMarkerSize, source.pMarkerSize, i, 3);
        takeElement(pRecord->pZpa, source.pZpa, i, -FLT_MAX);
        takeElement(pRecord->pQuantity, source.pQuantity, i, 0);
        takeElement(pRecord->pFreqMinimum, source.pFreqMinimum, i, 0.0f);
        takeElement(pRecord->pFreqMaximum, source.pFreqMaximum, i, 0.0f);
        takeElement(pRecord->pAccelMinimum, source.pAccelMinimum, i, 0.0f);
        takeElement(pRecord->pAccelMaximum, source.pAccelMaximum, i, 0.0f);
        takeElement(pRecord->pSubType, source.pSubType, i, 0);
    }
    pRecord->nCurveCount = static_cast<int>(taken.size());
    return pRecord;
}

bool copySelectionToPage(const CRecord* pFirst, const PageTransferSelection& selection, CPageState& target)
{
    bool bAppended = false;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        const RecordChoice choice = collectRecordSelection(*p, selection);
        if (choice.bWhole)
            bAppended |= target.addRecordCopy(*p, nullptr);
        else if (!choice.curves.empty())
            bAppended |= target.addRecordCopy(*p, &choice.curves);
    }
    return bAppended;
}

bool moveSelectionToPage(CRecord*& pFirst, const PageTransferSelection& selection, CPageState& target)
{
    bool bMoved = false;
    CRecord* pPrevious = nullptr;
    CRecord* p = pFirst;
    while (p != nullptr) {
        CRecord* pNext = p->pNext;
        const RecordChoice choice = collectRecordSelection(*p, selection);
        if (choice.bWhole) {
            // Unlinked first: the target takes the record together with whatever follows it.
            (pPrevious != nullptr ? pPrevious->pNext : pFirst) = pNext;
            p->pNext = nullptr;
            target.addRecord(p, nullptr);
            bMoved = true;
            p = pNext;
            continue;
        }
        if (!choice.curves.empty()) {
            if (!target.addRecord(p, &choice.curves)) {
                pPrevious = p;
                p = pNext;
                continue;
            }
            std::set<int> remaining;
            for (int i = 0; i < p->nCurveCount; ++i)
                if (choice.curves.count(i) == 0)
                    remaining.insert(i);
            CRecord* pRest = newRecordFromCurves(*p, remaining);
            if (pRest != nullptr) {
                pRest->pNext = pNext;
                (pPrevious != nullptr ? pPrevious->pNext : pFirst) = pRest;
                pPrevious = pRest;
            } else {
                (pPrevious != nullptr ? pPrevious->pNext : pFirst) = pNext;
            }
            p->pNext = nullptr;
            p->clear();
            delete p;
            bMoved = true;
            p = pNext;
            continue;
        }
        pPrevious = p;
        p = pNext;
    }
    return bMoved;
}
