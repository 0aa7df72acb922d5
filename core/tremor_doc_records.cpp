// Adding records to the document: the finishing sequence every producer of records follows,
// the records derived from computed arrays, and the clean-up the spectrum text importers run
// on a freshly read record.
#include "core/tremor_doc.h"

#include "core/curve_colors.h"
#include "core/document_strings.h"
#include "core/finite_values.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/string_resources.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Used as both the source file and the short name of every record built from computed arrays.
const QString kDerivedObject = QStringLiteral("Derived object");
// The prefix of the synthesis results, whose names say which quantity they are.
const QString kSynthesisPrefix = QStringLiteral("Vrm");

// The loaded resource text is the printf format; it is converted to UTF-8 because asprintf takes
// an 8-bit format.
QString formatted(unsigned nId, int nFirst)
{
    return QString::asprintf(loadString(nId).toUtf8().constData(), nFirst);
}

QString formatted(unsigned nId, int nFirst, int nSecond)
{
    return QString::asprintf(loadString(nId).toUtf8().constData(), nFirst, nSecond);
}

// As makeUniqueCurveName, with the curves already named in the new record counted too, so
// that the curves of one record get name, name(1), name(2).
QString uniqueNameInChainAndRecord(const QString& strBase, const CRecord* pFirst, const CRecord& record)
{
    // Counting always starts again from strBase. For example, base "A" taken in the chain and
    // "A(1)" already given to an earlier curve of this record gives "A(2)". A candidate counts as
    // free in the chain only when makeUniqueCurveName hands it back unchanged.
    QString strCandidate = strBase;
    for (int nCounter = 1; makeUniqueCurveName(strCandidate, pFirst) != strCandidate || record.hasCurveName(strCandidate);
         ++nCounter)
        strCandidate = strBase + u'(' + QString::number(nCounter) + u')';
    return strCandidate;
}

// Narrows each double to float. The caller must have allocated the record for at least nPoints
// points in curve nCurve.
void fillCurve(CRecord& record, int nCurve, int nPoints, const double* pX, const double* pY)
{
    const auto i = static_cast<std::size_t>(nCurve);
    for (int j = 0; j < nPoints; ++j) {
        const auto k = static_cast<std::size_t>(j);
        record.ppX[i][k] = static_cast<float>(pX[j]);
        record.ppY[i][k] = static_cast<float>(pY[j]);
    }
}

} // namespace

void CTremorDoc::linkAtEnd(CRecord* pRecord)
{
    // Clearing pNext first keeps a stale link from dragging other records into the chain behind
    // this one.
    pRecord->pNext = nullptr;
    appendRecordChain(pFirstRecord, pRecord);
}

void CTremorDoc::addFinishedRecord(CRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    // Ranges and colours are set while the record is still outside the chain, and linking comes
    // last. A null record changes nothing, not even the modified flag.
    updateRecordRanges(pRecord);
    assignCurveColors(*pRecord, pFirstRecord);
    SetModifiedFlag(true);
    linkAtEnd(pRecord);
}

void CTremorDoc::addDerivedTimeSeries(int nPoints, const double* pTime, const double* pAcceleration,
                                      const double* pVelocity, const double* pDisplacement,
                                      const CRecord* pSource, int nSourceCurve, const QString& strPrefix)
{
    struct Ordinate {
        const double* pValues;
        const char* szLabel;
        int nQuantity;
    };
    std::vector<Ordinate> ordinates;
    // Ordinates keep the order acceleration, velocity, displacement, each with its quantity code
    // 0, 1 or 2. Null arrays are dropped, so curve i is the i-th ordinate that was supplied.
    for (const Ordinate& ordinate : {Ordinate{pAcceleration, "Acceleration", 0}, Ordinate{pVelocity, "Velocity", 1},
                                     Ordinate{pDisplacement, "Displacement", 2}})
        if (ordinate.pValues != nullptr)
            ordinates.push_back(ordinate);
    if (pTime == nullptr || nPoints <= 0 || ordinates.empty())
        return;

    auto* pRecord = new CRecord(CRecord::kAccelerograms);
    // The second argument is the number of ordinates plus one; for two ordinates allocate(n, 3)
    // must give nCurveCount 2. Any other count is taken as a failed allocation.
    pRecord->allocate(nPoints, static_cast<int>(ordinates.size()) + 1);
    if (pRecord->nCurveCount != static_cast<int>(ordinates.size())) {
        delete pRecord; // out of memory: nothing is added
        return;
    }
    pRecord->strSourceFile = kDerivedObject;
    pRecord->strShortName = kDerivedObject;

    // Naming, with source curve "X": a "Vrm" prefix gives one name per quantity, such as
    // "VrmVelocityFromX". Any other prefix "P" gives "P_from_X" for every ordinate, so uniqueness
    // numbers them "P_from_X", "P_from_X(1)". Without a source the base is
    // "<prefix>DerivedAccelerogram".
    const bool bNamedAfterSource = pSource != nullptr && nSourceCurve >= 0;
    for (std::size_t i = 0; i < ordinates.size(); ++i) {
        QString strBase;
        if (!bNamedAfterSource)
            strBase = strPrefix + QStringLiteral("DerivedAccelerogram");
        else if (strPrefix == kSynthesisPrefix)
            strBase = strPrefix + QString::fromLatin1(ordinates[i].szLabel) + QStringLiteral("From") +
                      pSource->curveName(nSourceCurve);
        else
            strBase = strPrefix + QStringLiteral("_from_") + pSource->curveName(nSourceCurve);
        pRecord->curveNames[i] = uniqueNameInChainAndRecord(strBase, pFirstRecord, *pRecord);
        pRecord->pQuantity[i] = ordinates[i].nQuantity;
        fillCurve(*pRecord, static_cast<int>(i), nPoints, pTime, ordinates[i].pValues);
    }
    // refuseNotFinite has already deleted the record when it returns true, so pRecord must not be
    // touched after this.
    if (refuseNotFinite(pRecord))
        return;
    addFinishedRecord(pRecord);
}

void CTremorDoc::addDerivedSpectrum(int nPoints, const double* pFrequency, const double* pOrdinate,
                                    const CRecord* pSource, int nSourceCurve, const QString& strPrefix)
{
    if (pFrequency == nullptr || pOrdinate == nullptr || nPoints <= 0)
        return;
    auto* pRecord = new CRecord(CRecord::kSpectra);
    // Two columns yield the single curve checked below, as in addDerivedTimeSeries.
    pRecord->allocate(nPoints, 2);
    if (pRecord->nCurveCount != 1) {
        delete pRecord;
        return;
    }
    pRecord->strSourceFile = kDerivedObject;
    pRecord->strShortName = kDerivedObject;

    const bool bNamedAfterSource = pSource != nullptr && nSourceCurve >= 0;
    QString strBase;
    if (!bNamedAfterSource)
        strBase = strPrefix + QStringLiteral("DerivedSpect");
    else if (strPrefix == kSynthesisPrefix)
        strBase = strPrefix + QStringLiteral("DerivedSpectrFrom") + pSource->curveName(nSourceCurve);
    else
        strBase = strPrefix + QStringLiteral("_from_") + pSource->curveName(nSourceCurve);
    // One curve cannot clash with itself, so only the chain is checked for taken names.
    pRecord->curveNames[0] = makeUniqueCurveName(strBase, pFirstRecord);
    pRecord->pQuantity[0] = 0;
    // The source curve's damping is copied only when the index lies inside the source's curve
    // count; otherwise it is 0.
    pRecord->pDamping[0] = bNamedAfterSource && nSourceCurve < pSource->nCurveCount
                               ? pSource->pDamping[static_cast<std::size_t>(nSourceCurve)]
                               : 0.0f;
    fillCurve(*pRecord, 0, nPoints, pFrequency, pOrdinate);
    if (refuseNotFinite(pRecord))
        return;
    addFinishedRecord(pRecord);
    // Runs on the record after it is linked, so any warning concerns a record already in the
    // document.
    warnZeroValues(*pRecord);
}

bool CTremorDoc::refuseNotFinite(CRecord* pRecord)
{
    // An empty refusal text lets the record through. Otherwise the text is shown, the record is
    // freed, and the caller must drop its pointer.
    const QString strRefusal = notFiniteRefusal(*pRecord);
    if (strRefusal.isEmpty())
        return false;
    flushMessage(strRefusal);
    delete pRecord;
    return true;
}

void CTremorDoc::fixFrequencyOrder(CRecord& record)
{
    int nSwaps = 0;
    bool bFound = false;
    // Curves swapped at the position under examination. A position is examined again after a
    // swap (another curve may still need one), but a pair is never swapped back: with
    // ordinates such as 5, 3, 9, 4 the two rules would otherwise undo each other forever.
    std::vector<bool> swappedHere(static_cast<std::size_t>(std::max(record.nCurveCount, 0)));
    // i advances only after a pass with no swap, and all marks are cleared then. Each curve can
    // swap at most once per position, so the loop ends.
    for (int i = 1; i < record.nPointCount - 1;) {
        bool bSwapped = false;
        for (int c = 0; c < record.nCurveCount; ++c) {
            const auto n = static_cast<std::size_t>(c);
            std::vector<float>& x = record.ppX[n];
            std::vector<float>& y = record.ppY[n];
            const auto k = static_cast<std::size_t>(i);
            // A coincident pair is examined only when y[k+2] exists in the point count and in both
            // arrays. A pair whose second point is the curve's last is therefore never seen and
            // never reported.
            if (i + 2 >= record.pNumPoints[n] || i + 2 >= static_cast<int>(std::min(x.size(), y.size())) ||
                x[k] != x[k + 1])
                continue;
            // Set before the swapped check, so the coincidence message appears even when every
            // pair found had already been swapped.
            bFound = true;
            if (swappedHere[n])
                continue;
            const float d1 = y[k - 1] - y[k];
            const float d2 = y[k + 1] - y[k + 2];
            // Rising: y[k] lies below both y[k-1] and y[k+1], and y[k+1] lies above y[k+2].
            // Falling is the mirror case. Because x[k] equals x[k+1], the swap reorders only the
            // ordinates of the pair.
            const bool bRisingInside = y[k + 1] > y[k] && d1 > 0.0f && d2 > 0.0f;
            const bool bFallingInside = y[k] > y[k + 1] && d1 < 0.0f && d2 < 0.0f;
            if (bRisingInside || bFallingInside) {
                std::swap(x[k], x[k + 1]);
                std::swap(y[k], y[k + 1]);
                swappedHere[n] = true;
                ++nSwaps;
                bSwapped = true;
            }
        }
        if (!bSwapped) {
            ++i;
            std::fill(swappedHere.begin(), swappedHere.end(), false);
        }
    }
    if (!bFound)
        return;
    flushMessage(loadString(kStrCoincidentFrequencies));
    flushMessage(nSwaps > 0 ? formatted(kStrReshuffleCount, nSwaps) : loadString(kStrNoReshuffle));
}

void CTremorDoc::removeDuplicatePoints(CRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    for (int c = 0; c < pRecord->nCurveCount; ++c) {
        const auto n = static_cast<std::size_t>(c);
        std::vector<float>& x = pRecord->ppX[n];
        std::vector<float>& y = pRecord->ppY[n];
        const int nCapacity = static_cast<int>(std::min(x.size(), y.size()));
        int& nPoints = pRecord->pNumPoints[n];
        // Clamping to the arrays' capacity keeps the shifting below inside the vectors.
        nPoints = std::min(nPoints, nCapacity);
        // A point is removed only when both coordinates equal its predecessor's exactly. j stays
        // put after a removal, so (1,2),(1,2),(1,2) collapses to one point with two messages, both
        // for index 1.
        for (int j = 1; j < nPoints;) {
            const auto k = static_cast<std::size_t>(j);
            if (x[k] != x[k - 1] || y[k] != y[k - 1]) {
                ++j;
                continue;
            }
            for (int m = j; m + 1 < nPoints; ++m) {
                x[static_cast<std::size_t>(m)] = x[static_cast<std::size_t>(m + 1)];
                y[static_cast<std::size_t>(m)] = y[static_cast<std::size_t>(m + 1)];
            }
            // The freed last slot is marked with -1 in both coordinates.
            x[static_cast<std::size_t>(nPoints - 1)] = -1.0f;
            y[static_cast<std::size_t>(nPoints - 1)] = -1.0f;
            // Reports the removed point's zero-based index and the curve's 1-based number.
            flushMessage(formatted(kStrWarnCoincidentPoint, j, c + 1));
            --nPoints;
        }
        // Every slot from the curve's remaining point count up to the record's point count, within
        // capacity, is set to -1 as well.
        for (int j = std::max(nPoints, 0); j < std::min(pRecord->nPointCount, nCapacity); ++j) {
            x[static_cast<std::size_t>(j)] = -1.0f;
            y[static_cast<std::size_t>(j)] = -1.0f;
        }
    }
}

QString CTremorDoc::fileNameOf(const QString& strPath)
{
    // Takes whichever separator comes last: "a/b\\c.txt" gives "c.txt", no separator gives the
    // whole path, and a trailing separator gives an empty name.
    const qsizetype nSeparator = std::max(strPath.lastIndexOf(u'/'), strPath.lastIndexOf(u'\\'));
    return nSeparator < 0 ? strPath : strPath.mid(nSeparator + 1);
}

void CTremorDoc::flattenText(QString& strText)
{
    strText.replace(u'\n', u' ');
    // One replace pass turns four blanks into two, so it repeats until no pair of blanks is left.
    // Tabs and carriage returns are left as they are.
    while (strText.contains(QStringLiteral("  ")))
        strText.replace(QStringLiteral("  "), QStringLiteral(" "));
}
