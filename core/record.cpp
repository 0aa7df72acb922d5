/*
 * Implements the curve record. Ids come from a global atomic counter, and a second counter tracks
 * live records. Curves are sized, copied, erased and compared through forEachCurveField, so every
 * per-curve array changes together. resizeCurves, appendCurveFrom and eraseCurve keep nCurveCount
 * in step with the arrays, while completeCurveCount tolerates arrays shorter than the count. Free
 * functions walk, search, compare, append to and delete pNext chains.
 */
#include "core/record.h"

#include "core/settings.h"
#include "core/unique_name.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace {

std::uint64_t nextRecordId()
{
    static std::atomic<std::uint64_t> nLastId{0};
    // fetch_add returns the previous value, so the first id is 1 and 0 is never issued. Relaxed
    // ordering still makes each id unique.
    return nLastId.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::atomic<std::ptrdiff_t> nLiveRecords{0};

} // namespace

// The default record is a spectra record; the delegation means the live counter is incremented in
// one place only.
CRecord::CRecord()
    : CRecord(kSpectra)
{
}

CRecord::CRecord(int nKindOfRecord)
    : nId(nextRecordId())
    , strSourceFile(QStringLiteral("None"))
    , strShortName(QStringLiteral("None"))
    , nKind(nKindOfRecord)
{
    nLiveRecords.fetch_add(1, std::memory_order_relaxed);
}

CRecord::~CRecord()
{
    nLiveRecords.fetch_sub(1, std::memory_order_relaxed);
}

std::ptrdiff_t CRecord::liveCount()
{
    return nLiveRecords.load(std::memory_order_relaxed);
}

void CRecord::clear()
{
    // Empties every per-curve array but sets nCurveCount to 0, which the following lines reset to
    // -1 for an empty record.
    resizeCurves(0);
    strSourceFile = QStringLiteral("None");
    strShortName = QStringLiteral("None");
    nPointCount = -1;
    nCurveCount = -1;
    nImportFormat = -1;
    // Only this record's link is dropped; the rest of the chain stays with its holder.
    pNext = nullptr;
}

void CRecord::allocate(int nPoints, int nColumnCount)
{
    // Column 0 is the abscissa, so allocate(100, 3) makes 2 curves of 100 points each.
    if (nColumnCount <= 1)
        return;
    if (nPoints < 0) {
        clear();
        return;
    }
    try {
        // Shrinking to 0 first makes every curve new, so each one gets the new nPointCount points.
        // resizeField sizes the points of new curves only.
        resizeCurves(0);
        nPointCount = nPoints;
        resizeCurves(nColumnCount - 1);
        // The blanks of these two fields are 0 and 1, so they are overwritten with the point count
        // and the settings' pen width.
        pNumPoints.assign(pNumPoints.size(), nPoints);
        pLineWidth.assign(pLineWidth.size(), CSettings::instance().defaultPenWidth());
    } catch (const std::bad_alloc&) {
        clear();
    } catch (const std::length_error&) {
        clear();
    }
}

std::vector<float> CRecord::blankValue(BlankPoints) const
{
    // For an empty record, nPointCount is -1 and the blank is an empty vector.
    return std::vector<float>(static_cast<std::size_t>(std::max(nPointCount, 0)), 0.0f);
}

void CRecord::resizeField(std::vector<std::vector<float>>& points, std::size_t nCurves, BlankPoints) const
{
    // Each new curve's points are value-initialised where they lie (one zero-fill that leaves
    // no value unset for a reader), never copied from a blank array of nPointCount zeros.
    const std::size_t nOld = points.size();
    points.resize(nCurves);
    const auto nPoints = static_cast<std::size_t>(std::max(nPointCount, 0));
    // Curves that already existed keep their point arrays at whatever size they had.
    for (std::size_t i = nOld; i < nCurves; ++i)
        points[i].resize(nPoints);
}

void CRecord::padPointsToCount()
{
    const auto n = static_cast<std::size_t>(std::max(nPointCount, 0));
    // Only grows arrays; a curve holding more than nPointCount points keeps them.
    for (std::vector<std::vector<float>>* pPoints : {&ppX, &ppY})
        for (std::vector<float>& values : *pPoints)
            if (values.size() < n)
                values.resize(n, 0.0f);
}

void CRecord::resizeCurves(int nCurves)
{
    const auto n = static_cast<std::size_t>(std::max(nCurves, 0));
    // The generic lambda runs once per field. Point fields select the non-template resizeField
    // overload, and every other field uses the template with its own blank value.
    forEachCurveField([this, n](auto pValues, auto blank) { resizeField(this->*pValues, n, blank); });
    nCurveCount = static_cast<int>(n);
}

bool CRecord::appendCurveFrom(const CRecord& source, int nCurve)
{
    bool bComplete = true;
    forEachCurveField([this, &source, nCurve, &bComplete](auto pValues, auto blank) {
        const auto& from = source.*pValues;
        if (nCurve >= 0 && static_cast<std::size_t>(nCurve) < from.size()) {
            (this->*pValues).push_back(from[static_cast<std::size_t>(nCurve)]);
        } else {
            (this->*pValues).push_back(blankValue(blank));
            bComplete = false;
        }
    });
    // An empty record's -1 counts as 0, so the first appended curve makes nCurveCount 1.
    nCurveCount = std::max(nCurveCount, 0) + 1;
    return bComplete;
}

bool CRecord::eraseCurve(int nCurve)
{
    if (nCurve < 0 || nCurve >= nCurveCount)
        return false;
    const auto i = static_cast<std::size_t>(nCurve);
    forEachCurveField([this, i](auto pValues, auto) {
        auto& values = this->*pValues;
        // An array too short to hold the curve is left as it is, while nCurveCount still drops by
        // one.
        if (i < values.size())
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
    });
    --nCurveCount;
    return true;
}

int CRecord::completeCurveCount() const
{
    std::size_t n = nCurveCount > 0 ? static_cast<std::size_t>(nCurveCount) : 0;
    forEachCurveField([this, &n](auto pValues, auto blank) {
        // Text fields are skipped. With nCurveCount 5, ppY holding 4 curves and two names, the
        // result is 4.
        if constexpr (!std::is_same_v<decltype(blank), BlankText>)
            n = std::min(n, (this->*pValues).size());
    });
    return static_cast<int>(n);
}

QString CRecord::curveName(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= curveNames.size())
        return QString();
    return curveNames[static_cast<std::size_t>(i)];
}

QString CRecord::curveComment(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= curveComments.size())
        return QString();
    return curveComments[static_cast<std::size_t>(i)];
}

void CRecord::setCurveComment(int i, const QString& strText)
{
    if (i < 0 || static_cast<std::size_t>(i) >= curveComments.size())
        throw std::out_of_range("Invalid index of comments vector");
    curveComments[static_cast<std::size_t>(i)] = strText;
}

bool CRecord::hasCurveName(const QString& strName) const
{
    for (const QString& str : curveNames) {
        if (str == strName)
            return true;
    }
    return false;
}

float CRecord::zpa(int nCurve)
{
    if (nKind == kAccelerograms || nCurve < 0 || nCurve >= completeCurveCount())
        return 0.0f;
    const auto c = static_cast<std::size_t>(nCurve);
    // A non-negative value is already cached; a negative one is unset.
    if (pZpa[c] >= 0.0f)
        return pZpa[c];
    // Bounded by the stored ordinates too: with pNumPoints 50 and 40 ordinates, the ZPA is
    // ppY[c][39].
    const int nPoints = std::min(pNumPoints[c], static_cast<int>(ppY[c].size()));
    if (nPoints <= 0)
        return 0.0f;
    pZpa[c] = ppY[c][static_cast<std::size_t>(nPoints - 1)];
    return pZpa[c];
}

QString makeUniqueCurveName(const QString& strName, const CRecord* pFirst)
{
    return makeUniqueCurveName(strName, pFirst, nullptr);
}

QString makeUniqueCurveName(const QString& strName, const CRecord* pFirst, const CRecord* pMore)
{
    // Either chain may be null; each is walked from its head.
    const auto isTaken = [pFirst, pMore](const QString& strCandidate) {
        for (const CRecord* pChain : {pFirst, pMore})
            for (const CRecord* pRec = pChain; pRec; pRec = pRec->pNext)
                if (pRec->hasCurveName(strCandidate))
                    return true;
        return false;
    };
    return firstFreeNumberedName(strName, isTaken);
}

const CRecord* findCurveByName(const QString& strName, const CRecord* pFirst, int& nCurveIndex)
{
    for (const CRecord* pRec = pFirst; pRec; pRec = pRec->pNext) {
        // Records are searched in chain order and curves from index 0, so the first match is the
        // lowest index of the earliest record.
        for (std::size_t i = 0; i < pRec->curveNames.size(); ++i) {
            if (pRec->curveNames[i] == strName) {
                nCurveIndex = static_cast<int>(i);
                return pRec;
            }
        }
    }
    nCurveIndex = -1;
    return nullptr;
}

CRecord* findCurveByName(const QString& strName, CRecord* pFirst, int& nCurveIndex)
{
    return const_cast<CRecord*>(findCurveByName(strName, static_cast<const CRecord*>(pFirst), nCurveIndex));
}

const CRecord* findRecordById(const CRecord* pFirst, std::uint64_t nId)
{
    for (const CRecord* pRec = pFirst; pRec; pRec = pRec->pNext) {
        if (pRec->nId == nId)
            return pRec;
    }
    return nullptr;
}

CRecord* findRecordById(CRecord* pFirst, std::uint64_t nId)
{
    return const_cast<CRecord*>(findRecordById(static_cast<const CRecord*>(pFirst), nId));
}

bool sameRecordContent(const CRecord& a, const CRecord& b)
{
    // Scalar fields are compared first for an early exit. nId, pNext and bLinkLoadFailed are left
    // out.
    if (a.nKind != b.nKind || a.nCurveCount != b.nCurveCount || a.nPointCount != b.nPointCount ||
        a.strShortName != b.strShortName || a.strSourceFile != b.strSourceFile || a.tSourceTime != b.tSourceTime ||
        a.nImportFormat != b.nImportFormat || a.strLinkFile != b.strLinkFile || a.nLinkType != b.nLinkType ||
        a.nUnitIndex != b.nUnitIndex)
        return false;
    bool bSame = true;
    // Vector equality also compares lengths, so arrays of different sizes make the records differ.
    CRecord::forEachCurveField([&](auto pValues, auto) { bSame = bSame && a.*pValues == b.*pValues; });
    return bSame;
}

bool sameRecordChains(const CRecord* pA, const CRecord* pB)
{
    for (; pA != nullptr && pB != nullptr; pA = pA->pNext, pB = pB->pNext)
        if (!sameRecordContent(*pA, *pB))
            return false;
    // If one chain is longer, the loop ends with exactly one pointer non-null, and the result is
    // false.
    return pA == nullptr && pB == nullptr;
}

void deleteRecordChain(CRecord* pFirst)
{
    while (pFirst) {
        // The link is read before the delete, because the record is gone afterwards.
        CRecord* pNextRecord = pFirst->pNext;
        delete pFirst;
        pFirst = pNextRecord;
    }
}

void appendRecordChain(CRecord*& pFirst, CRecord* pAdded)
{
    // The records following pAdded stay attached and join the chain with it.
    if (pFirst == nullptr)
        pFirst = pAdded;
    else
        lastRecordOfChain(pFirst)->pNext = pAdded;
}

CRecord* lastRecordOfChain(CRecord* pFirst)
{
    CRecord* pLast = pFirst;
    // A null head gives null; otherwise the record whose pNext is null is returned.
    while (pLast != nullptr && pLast->pNext != nullptr)
        pLast = pLast->pNext;
    return pLast;
}

const CRecord* lastRecordOfChain(const CRecord* pFirst)
{
    // Delegates to the non-const overload, which only reads pNext.
    return lastRecordOfChain(const_cast<CRecord*>(pFirst));
}
