/*
 * Keeps an editable copy of one curve beside a snapshot of the record as it was opened. setRecord
 * must come first: it fills the working copy with the usable points and the snapshot with the full
 * buffers, both point counts and every buffer size. Edits touch only the working copy until
 * writeBack copies it into the record; restore returns the record to the snapshot at any time
 * afterwards. The shown factors only convert values in cellText and setCell and never change what
 * is stored.
 */
#include "ops/point_edit_buffer.h"

#include "core/record.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

bool CPointEditBuffer::setRecord(CRecord* pNewRecord, int nNewCurve)
{
    if (pNewRecord == nullptr || nNewCurve < 0 || nNewCurve >= pNewRecord->completeCurveCount())
        return false;
    pRecord = pNewRecord;
    nCurve = nNewCurve;
    const auto c = static_cast<std::size_t>(nCurve);
    const std::vector<float>& curveX = pRecord->ppX[c];
    const std::vector<float>& curveY = pRecord->ppY[c];
    // A point count beyond the buffers (a damaged record) is read only as far as both reach.
    const std::size_t nPoints = std::min({static_cast<std::size_t>(std::max(pRecord->pNumPoints[c], 0)),
                                          curveX.size(), curveY.size()});
    vecX.assign(curveX.begin(), curveX.begin() + static_cast<std::ptrdiff_t>(nPoints));
    vecY.assign(curveY.begin(), curveY.begin() + static_cast<std::ptrdiff_t>(nPoints));
    // The snapshot takes the whole buffers, padding past the point count included, so restore puts
    // the padding back as well.
    vecOpenX = curveX;
    vecOpenY = curveY;
    // The raw counts, even a negative or oversized one, so restore reproduces them exactly.
    nOpenCurvePoints = pRecord->pNumPoints[c];
    nOpenRecordPoints = pRecord->nPointCount;
    vecOpenBufferSizes.clear();
    // Sizes stored all X buffers first, then all Y buffers; restore splits them at ppX.size().
    for (const std::vector<float>& buffer : pRecord->ppX)
        vecOpenBufferSizes.push_back(buffer.size());
    for (const std::vector<float>& buffer : pRecord->ppY)
        vecOpenBufferSizes.push_back(buffer.size());
    return true;
}

void CPointEditBuffer::setShownFactors(double dXFactor, double dYFactor)
{
    // Zero, negative, NaN and infinite factors all become 1.
    const auto usable = [](double dFactor) { return std::isfinite(dFactor) && dFactor > 0.0 ? dFactor : 1.0; };
    dShownXFactor = usable(dXFactor);
    dShownYFactor = usable(dYFactor);
}

float CPointEditBuffer::shownLimit(int nColumn) const
{
    // A shown value is at most FLT_MAX times the factor, e.g. factor 0.001 gives about 3.4e35; for
    // a factor of 1 or more the cap stays FLT_MAX, the largest value a float return can hold.
    return static_cast<float>(std::min(1.0, shownFactor(nColumn)) * static_cast<double>(FLT_MAX));
}

QString CPointEditBuffer::cellText(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= rowCount() || nColumn < 0 || nColumn > 1)
        return QString();
    // Multiplied in double, so a large factor cannot overflow the float before it is written.
    const double dValue = static_cast<double>(nColumn == 0 ? x(nRow) : y(nRow)) * shownFactor(nColumn);
    char szText[32];
    const int nLength = std::snprintf(szText, sizeof szText, "%.*g", 6, dValue);
    return QString::fromLatin1(szText, nLength);
}

bool CPointEditBuffer::setCell(int nRow, int nColumn, double dShownValue)
{
    if (nRow < 0 || nRow >= rowCount() || nColumn < 0 || nColumn > 1)
        return false;
    (nColumn == 0 ? vecX : vecY)[static_cast<std::size_t>(nRow)] =
        static_cast<float>(dShownValue / shownFactor(nColumn));
    return true;
}

bool CPointEditBuffer::canDeleteRows(int nFirst, int nLast) const
{
    return pRecord != nullptr && nFirst >= 0 && nLast >= nFirst && nLast < rowCount();
}

bool CPointEditBuffer::canInsertRows(int nAfterRow, int nCount) const
{
    // An empty table takes no insert; the rows of a curve always come in through setRecord.
    return pRecord != nullptr && rowCount() > 0 && nCount >= 1 && nAfterRow >= -1 && nAfterRow < rowCount();
}

bool CPointEditBuffer::deleteRows(int nFirst, int nLast)
{
    if (!canDeleteRows(nFirst, nLast))
        return false;
    vecX.erase(vecX.begin() + nFirst, vecX.begin() + nLast + 1);
    vecY.erase(vecY.begin() + nFirst, vecY.begin() + nLast + 1);
    return true;
}

bool CPointEditBuffer::insertRows(int nAfterRow, int nCount)
{
    if (!canInsertRows(nAfterRow, nCount))
        return false;
    // Inserted at nAfterRow + 1: on rows a, b, nAfterRow -1 with nCount 2 gives (0, 0), (0, 0), a,
    // b.
    vecX.insert(vecX.begin() + nAfterRow + 1, static_cast<std::size_t>(nCount), 0.0f);
    vecY.insert(vecY.begin() + nAfterRow + 1, static_cast<std::size_t>(nCount), 0.0f);
    return true;
}

int CPointEditBuffer::firstDecreasingRow() const
{
    for (int i = 1; i < rowCount(); ++i) {
        // Strictly below, so equal neighbours, the vertical steps, pass.
        if (x(i) < x(i - 1))
            return i;
    }
    return -1;
}

void CPointEditBuffer::writeBack()
{
    if (pRecord == nullptr)
        return;
    const int n = rowCount();
    // The record's point count only grows here, and padPointsToCount brings every curve's buffers
    // up to it.
    if (pRecord->nPointCount < n) {
        pRecord->nPointCount = n;
        pRecord->padPointsToCount();
    }
    const auto c = static_cast<std::size_t>(nCurve);
    const auto nBuffer = static_cast<std::size_t>(std::max(pRecord->nPointCount, n));
    std::vector<float>& curveX = pRecord->ppX[c];
    std::vector<float>& curveY = pRecord->ppY[c];
    // The curve's buffer is zeroed to the full length before the copy, e.g. nPointCount 100 and 80
    // rows leave rows 80 .. 99 at zero.
    curveX.assign(nBuffer, 0.0f);
    curveY.assign(nBuffer, 0.0f);
    std::copy(vecX.begin(), vecX.end(), curveX.begin());
    std::copy(vecY.begin(), vecY.end(), curveY.begin());
    pRecord->pNumPoints[c] = n;
}

void CPointEditBuffer::restore()
{
    if (pRecord == nullptr)
        return;
    const auto c = static_cast<std::size_t>(nCurve);
    pRecord->nPointCount = nOpenRecordPoints;
    const std::size_t nCurves = pRecord->ppX.size();
    // The bounds guard against a curve count that differs from the one seen at setRecord.
    for (std::size_t i = 0; i < nCurves && i < vecOpenBufferSizes.size(); ++i)
        pRecord->ppX[i].resize(vecOpenBufferSizes[i], 0.0f);
    // The Y sizes follow the X sizes in vecOpenBufferSizes, from index nCurves on.
    for (std::size_t i = 0; i < pRecord->ppY.size() && nCurves + i < vecOpenBufferSizes.size(); ++i)
        pRecord->ppY[i].resize(vecOpenBufferSizes[nCurves + i], 0.0f);
    // After the resizing, the edited curve's buffers are replaced whole by their snapshot, so
    // their sizes come from the snapshot too.
    pRecord->ppX[c] = vecOpenX;
    pRecord->ppY[c] = vecOpenY;
    pRecord->pNumPoints[c] = nOpenCurvePoints;
}
