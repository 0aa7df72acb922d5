/*
 * Builds small CRecord objects in memory for tests and walks the singly linked record chain
 * through pNext. makeRecord does the real work, and the other builders turn their input into
 * CurvePoints, call it, and then overwrite names, visibility or damping of curve 0. The chain
 * helpers append at the tail or flatten a chain into counts, shapes or pointers for comparison.
 * Records are made with new and are never freed here.
 */
#include "test_records.h"

#include "core/record.h"
#include "core/tremor_doc.h"

#include <algorithm>

namespace testsupport {

CRecord* makeRecord(int nKind, std::initializer_list<CurvePoints> curves)
{
    // Copies the list into a vector and uses the vector overload.
    return makeRecord(nKind, std::vector<CurvePoints>(curves));
}

CRecord* makeRecord(int nKind, const std::vector<CurvePoints>& curves)
{
    auto* pRecord = new CRecord(nKind);
    int nCapacity = 0;
    for (const CurvePoints& curve : curves)
        nCapacity = std::max(nCapacity, static_cast<int>(curve.x.size()));
    // The capacity is the longest curve's point count, so curves of 3 and 5 points give 5. There
    // is one slot more than the number of curves given, and the extra slot is not filled here;
    // with no curves the capacity is 0 and there is one slot.
    pRecord->allocate(nCapacity, static_cast<int>(curves.size()) + 1);
    int c = 0;
    for (const CurvePoints& curve : curves) {
        const auto i = static_cast<std::size_t>(c);
        for (std::size_t j = 0; j < curve.x.size(); ++j) {
            pRecord->ppX[i][j] = curve.x[j];
            // y is indexed up to x's size, so each curve's y must hold at least as many values as
            // its x.
            pRecord->ppY[i][j] = curve.y[j];
        }
        // Each curve keeps its own length, which may be below the shared capacity.
        pRecord->pNumPoints[i] = static_cast<int>(curve.x.size());
        pRecord->pVisible[i] = 1;
        // Names count from 1, so curve index 0 is named C1.
        pRecord->curveNames[i] = QStringLiteral("C%1").arg(c + 1);
        ++c;
    }
    return pRecord;
}

CRecord* makeCurveRecord(int nKind, const QString& strName, const std::vector<std::pair<float, float>>& points)
{
    CurvePoints curve;
    for (const auto& [fX, fY] : points) {
        curve.x.push_back(fX);
        curve.y.push_back(fY);
    }
    CRecord* pRecord = makeRecord(nKind, {curve});
    pRecord->curveNames[0] = strName;
    pRecord->strShortName = strName;
    // makeRecord marked the curve visible; this hides it.
    pRecord->pVisible[0] = 0;
    return pRecord;
}

CRecord* accelerogramRecord(const QString& strName, const std::vector<float>& values, float fDt)
{
    CurvePoints curve;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The time is computed in double and then narrowed, so with fDt 0.01 sample 3 sits at
        // about 0.03.
        curve.x.push_back(static_cast<float>(static_cast<double>(i) * fDt));
        curve.y.push_back(values[i]);
    }
    CRecord* pRecord = makeRecord(CRecord::kAccelerograms, {curve});
    pRecord->curveNames[0] = strName;
    pRecord->pDamping[0] = 0.0f;
    return pRecord;
}

std::vector<std::pair<float, float>> curvePoints(const CRecord& record, int c)
{
    std::vector<std::pair<float, float>> points;
    const auto k = static_cast<std::size_t>(c);
    for (int i = 0; i < record.pNumPoints[k]; ++i)
        points.emplace_back(record.ppX[k][static_cast<std::size_t>(i)], record.ppY[k][static_cast<std::size_t>(i)]);
    return points;
}

void appendRecord(CTremorDoc& doc, CRecord* pRecord)
{
    appendRecord(doc.pFirstRecord, pRecord);
}

void appendRecord(CRecord*& pFirst, CRecord* pRecord)
{
    // Walks a pointer to the link rather than to the record, so an empty chain and a non-empty one
    // take the same path: the final store writes either pFirst or the last record's pNext.
    // pRecord's own pNext is left as it is, so a record heading a chain appends that whole chain.
    CRecord** ppLink = &pFirst;
    while (*ppLink != nullptr)
        ppLink = &(*ppLink)->pNext;
    *ppLink = pRecord;
}

std::vector<std::vector<int>> chainShape(const CRecord* pFirst)
{
    std::vector<std::vector<int>> records;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        // A record with nKind 2, nLinkType 0 and nCurveCount 2 whose curves hold 3 and 5 points
        // gives {2, 0, 2, 3, 5}.
        std::vector<int> shape{p->nKind, p->nLinkType, p->nCurveCount};
        for (int c = 0; c < p->nCurveCount; ++c)
            shape.push_back(p->pNumPoints[static_cast<std::size_t>(c)]);
        records.push_back(std::move(shape));
    }
    return records;
}

int recordCount(const CRecord* pFirst)
{
    int n = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

std::vector<const CRecord*> chainRecords(const CRecord* pFirst)
{
    std::vector<const CRecord*> records;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        records.push_back(p);
    return records;
}

CRecord* lastRecord(CRecord* pFirst)
{
    return lastRecordOfChain(pFirst);
}

} // namespace testsupport
