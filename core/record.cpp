#include "core/record.h"

#include "core/settings.h"

#include <atomic>
#include <cfloat>
#include <new>
#include <stdexcept>

namespace {

std::uint64_t nextRecordId()
{
    static std::atomic<std::uint64_t> nLastId{0};
    return nLastId.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Marker size of a new curve, in pixels.
constexpr int kDefaultMarkerSize = 3;

} // namespace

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
}

CRecord::~CRecord() = default;

void CRecord::clear()
{
    ppX.clear();
    ppY.clear();
    pDamping.clear();
    pVisible.clear();
    pActive.clear();
    pNumPoints.clear();
    pLineColor.clear();
    pLineWidth.clear();
    pMarkerStyle.clear();
    pLineDash.clear();
    pMarkerBackground.clear();
    pMarkerBorder.clear();
    pMarkerSize.clear();
    pZpa.clear();
    pQuantity.clear();
    pFreqMinimum.clear();
    pFreqMaximum.clear();
    pAccelMinimum.clear();
    pAccelMaximum.clear();
    pSubType.clear();
    curveNames.clear();
    curveComments.clear();
    strSourceFile = QStringLiteral("None");
    strShortName = QStringLiteral("None");
    nPointCount = -1;
    nCurveCount = -1;
    nImportFormat = -1;
    pNext = nullptr;
}

void CRecord::allocate(int nPoints, int nColumnCount)
{
    if (nColumnCount <= 1)
        return;
    if (nPoints < 0) {
        clear();
        return;
    }
    const auto n = static_cast<std::size_t>(nColumnCount - 1);
    const auto p = static_cast<std::size_t>(nPoints);
    try {
        ppX.assign(n, {});
        ppY.assign(n, {});
        curveNames.assign(n, QString());
        curveComments.assign(n, QString());

        pDamping.assign(n, -1.0f);
        pVisible.assign(n, 0);
        pActive.assign(n, 1);
        pNumPoints.assign(n, nPoints);
        pLineColor.assign(n, 0);
        pLineWidth.assign(n, CSettings::instance().defaultPenWidth());
        pMarkerStyle.assign(n, 0);
        pLineDash.assign(n, 0);
        pMarkerBackground.assign(n, 0);
        pMarkerBorder.assign(n, 0);
        pMarkerSize.assign(n, kDefaultMarkerSize);
        pZpa.assign(n, -FLT_MAX);
        pQuantity.assign(n, 0);
        pFreqMinimum.assign(n, 0.0f);
        pFreqMaximum.assign(n, 0.0f);
        pAccelMinimum.assign(n, 0.0f);
        pAccelMaximum.assign(n, 0.0f);
        pSubType.assign(n, 0);

        nPointCount = nPoints;
        for (std::size_t i = 0; i < n; ++i) {
            ppY[i].assign(p, 0.0f);
            ppX[i].assign(p, 0.0f);
        }
        nCurveCount = static_cast<int>(n);
    } catch (const std::bad_alloc&) {
        clear();
    } catch (const std::length_error&) {
        clear();
    }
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

QString makeUniqueCurveName(const QString& strName, const CRecord* pFirst)
{
    return makeUniqueCurveName(strName, pFirst, nullptr);
}

QString makeUniqueCurveName(const QString& strName, const CRecord* pFirst, const CRecord* pMore)
{
    const auto isTaken = [pFirst, pMore](const QString& strCandidate) {
        for (const CRecord* pChain : {pFirst, pMore})
            for (const CRecord* pRec = pChain; pRec; pRec = pRec->pNext)
                if (pRec->hasCurveName(strCandidate))
                    return true;
        return false;
    };
    QString strCandidate = strName;
    // Always numbered from the given name, never from the last candidate.
    for (int nCounter = 1; isTaken(strCandidate); ++nCounter)
        strCandidate = strName + QLatin1Char('(') + QString::number(nCounter) + QLatin1Char(')');
    return strCandidate;
}

const CRecord* findCurveByName(const QString& strName, const CRecord* pFirst, int& nCurveIndex)
{
    for (const CRecord* pRec = pFirst; pRec; pRec = pRec->pNext) {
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

void deleteRecordChain(CRecord* pFirst)
{
    while (pFirst) {
        CRecord* pNextRecord = pFirst->pNext;
        delete pFirst;
        pFirst = pNextRecord;
    }
}
