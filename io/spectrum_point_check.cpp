#include "io/spectrum_point_check.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequencies.h"
#include "io/coincident_frequency_method.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"

#include <QString>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace {

using detail::pointsInUse;

// Exchanges points i and i + 1 of curve nFirstCurve and of every later curve that holds both.
void exchangePoints(CRecord& record, int nFirstCurve, int i)
{
    for (int c = nFirstCurve; c < record.nCurveCount; ++c) {
        if (i + 1 >= pointsInUse(record, c))
            continue;
        const auto k = static_cast<std::size_t>(c);
        const auto j = static_cast<std::size_t>(i);
        std::swap(record.ppX[k][j], record.ppX[k][j + 1]);
        std::swap(record.ppY[k][j], record.ppY[k][j + 1]);
    }
}

// The abscissas inserted so far, sorted, as the insertion sort has them: the rank of a new value
// and the values at given ranks in O(log n), through counts per distinct value in a Fenwick
// tree. The distinct values are those of the record's first pass: merging coincident points
// keeps a subset of them, so the later passes share them.
class CSortedPrefix {
public:
    explicit CSortedPrefix(const std::vector<float>& distinct) : distinct(distinct)
    {
        while (nHighBit * 2 <= distinct.size())
            nHighBit *= 2;
    }

    // The first nCount values of x, in ascending order, become the prefix: O(n) for the whole
    // run, which a pass builds only once it meets its first point out of order.
    void buildFromSortedRun(const std::vector<float>& x, int nCount)
    {
        tree.assign(distinct.size() + 1, 0);
        std::size_t k = 0;
        for (int i = 0; i < nCount; ++i) {
            while (k + 1 < distinct.size() && distinct[k] < x[static_cast<std::size_t>(i)])
                ++k;
            ++tree[k + 1];
        }
        for (std::size_t i = 1; i < tree.size(); ++i) {
            const std::size_t nParent = i + (i & (~i + 1));
            if (nParent < tree.size())
                tree[nParent] += tree[i];
        }
    }
    void insert(float fValue)
    {
        for (std::size_t k = indexOf(fValue) + 1; k < tree.size(); k += k & (~k + 1))
            ++tree[k];
    }
    // Values inserted that do not exceed fValue: where the insertion sort puts it.
    int countNotAbove(float fValue) const
    {
        const auto nEnd = static_cast<std::size_t>(std::upper_bound(distinct.begin(), distinct.end(), fValue) -
                                                   distinct.begin());
        int nCount = 0;
        for (std::size_t k = nEnd; k > 0; k -= k & (~k + 1))
            nCount += tree[k];
        return nCount;
    }
    // The value at rank nRank (from 0) of those inserted; the rank must exist.
    float valueAt(int nRank) const
    {
        std::size_t nPosition = 0;
        int nLeft = nRank;
        for (std::size_t nStep = nHighBit; nStep > 0; nStep /= 2) {
            const std::size_t k = nPosition + nStep;
            if (k < tree.size() && tree[k] <= nLeft) {
                nPosition = k;
                nLeft -= tree[k];
            }
        }
        return distinct[nPosition];
    }

private:
    std::size_t indexOf(float fValue) const
    {
        return static_cast<std::size_t>(std::lower_bound(distinct.begin(), distinct.end(), fValue) -
                                        distinct.begin());
    }

    const std::vector<float>& distinct;
    std::vector<int> tree;
    std::size_t nHighBit = 1;
};

// The distinct abscissas of the first n points, ascending.
std::vector<float> distinctValues(const std::vector<float>& x, int n)
{
    std::vector<float> values(x.begin(), x.begin() + n);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Every curve holds as many points as the first, with the same abscissas, none of them NaN.
bool sharesFrequencies(const CRecord& record, int& nPoints)
{
    if (record.nCurveCount < 1)
        return false;
    nPoints = pointsInUse(record, 0);
    if (nPoints > record.nPointCount)
        return false;
    const std::vector<float>& x = record.ppX[0];
    for (int i = 0; i < nPoints; ++i)
        if (std::isnan(x[static_cast<std::size_t>(i)]))
            return false;
    for (int c = 1; c < record.nCurveCount; ++c) {
        if (pointsInUse(record, c) != nPoints)
            return false;
        const std::vector<float>& other = record.ppX[static_cast<std::size_t>(c)];
        if (!std::equal(x.begin(), x.begin() + nPoints, other.begin()))
            return false;
    }
    return true;
}

// Sorts the first nSorted points of every curve by abscissa, keeping equal ones in their order:
// the order the insertion sort has reached once those points were inserted. Only the points
// after the leading sorted run are sorted; they are then merged into it.
void sortFirstPoints(CRecord& record, int nSorted)
{
    if (nSorted < 2)
        return;
    const std::vector<float>& x = record.ppX[0];
    const auto itEnd = x.begin() + nSorted;
    const auto nRun = static_cast<int>(std::is_sorted_until(x.begin(), itEnd) - x.begin());
    if (nRun >= nSorted)
        return;
    auto byAbscissa = [&x](int a, int b) { return x[static_cast<std::size_t>(a)] < x[static_cast<std::size_t>(b)]; };
    std::vector<int> tail(static_cast<std::size_t>(nSorted - nRun));
    std::iota(tail.begin(), tail.end(), nRun);
    std::stable_sort(tail.begin(), tail.end(), byAbscissa);
    std::vector<int> head(static_cast<std::size_t>(nRun));
    std::iota(head.begin(), head.end(), 0);
    std::vector<int> order(static_cast<std::size_t>(nSorted));
    // Of equal abscissas the one of the run (read earlier) comes first.
    std::merge(head.begin(), head.end(), tail.begin(), tail.end(), order.begin(), byAbscissa);
    std::vector<float> sorted(static_cast<std::size_t>(nSorted));
    auto permute = [&](std::vector<float>& values) {
        for (std::size_t k = 0; k < order.size(); ++k)
            sorted[k] = values[static_cast<std::size_t>(order[k])];
        std::copy(sorted.begin(), sorted.end(), values.begin());
    };
    for (int c = 0; c < record.nCurveCount; ++c) {
        permute(record.ppX[static_cast<std::size_t>(c)]);
        permute(record.ppY[static_cast<std::size_t>(c)]);
    }
}

} // namespace

namespace detail {

int pointsInUse(const CRecord& record, int nCurve)
{
    const auto k = static_cast<std::size_t>(nCurve);
    const int nCapacity = static_cast<int>(std::min(record.ppX[k].size(), record.ppY[k].size()));
    return std::clamp(record.pNumPoints[k], 0, nCapacity);
}

int checkPointsByExchange(ImportContext& context, CRecord& record, bool& bRestart)
{
    CTremorDoc& doc = context.doc;
    bRestart = false;
    int nRuns = 0;
    for (int i = 0; i < record.nPointCount; ++i) {
        for (int j = 0; j < record.nCurveCount; ++j) {
            const int n = pointsInUse(record, j);
            if (i >= n)
                continue;
            const auto k = static_cast<std::size_t>(j);
            const std::vector<float>& x = record.ppX[k];
            const std::vector<float>& y = record.ppY[k];
            const auto p = static_cast<std::size_t>(i);
            if (x[p] < 0.0f) {
                doc.flushMessage(formatStringId(kStrNegativeFrequency, i + 1));
                return kSpectrumRejected;
            }
            if (record.nKind != CRecord::kAccelerograms && y[p] < 0.0f) {
                doc.flushMessage(formatStringId(kStrNegativeAcceleration, i + 1));
                return kSpectrumRejected;
            }
            if (i > 0 && std::fabs(x[p] - x[p - 1]) <= FLT_EPSILON) {
                QString strMessage = formatStringId(kStrCoincidentInRow, i + 1, static_cast<double>(x[p]));
                CCoincidentFrequencyMethod& method = CCoincidentFrequencyMethod::instance();
                const int nMethod = method.method() == kCoincidentNotChosen ? method.ask(context.questions)
                                                                            : method.method();
                if (nMethod >= kCoincidentKeepMinimum && nMethod <= kCoincidentKeepMean) {
                    strMessage.replace(QStringLiteral("ERROR:"), QStringLiteral("WARNING:"));
                    doc.flushMessage(strMessage);
                    method.correct(record);
                    bRestart = true;
                    return kSpectrumAccepted;
                }
                doc.flushMessage(strMessage);
                return kSpectrumRejected;
            }
            if (i + 1 < n && x[p + 1] < 0.0f) {
                doc.flushMessage(formatStringId(kStrNegativeFrequency, i + 2));
                return kSpectrumRejected;
            }
            // Insertion of a smaller point among the points before it, one exchange at a time.
            int nMoved = -1;
            int m = i;
            while (m >= 0 && m + 1 < n && x[static_cast<std::size_t>(m)] > x[static_cast<std::size_t>(m + 1)]) {
                exchangePoints(record, j, m);
                if (nMoved < 0) {
                    ++nRuns;
                    nMoved = m;
                }
                --m;
            }
            if (nMoved >= 0) {
                doc.flushMessage(formatStringId(kStrWrongOrder, nMoved + 1));
                // Go on from where the moved point settled, so that a coincidence with its new
                // neighbour is found as well.
                i = std::max(m, 0) - 1;
                break;
            }
        }
    }
    if (nRuns >= 1) {
        doc.flushMessage(loadString(kStrFixed));
        return kSpectrumReordered;
    }
    return kSpectrumAccepted;
}


// Follows checkPointsByExchange step for step without moving a point: the points before the
// current largest are sorted and fully checked; the largest has its ordinates of the later
// curves still to check (its position is visited again whenever a smaller point arrives). A
// smaller point arriving is checked where it settles (its ordinates, its two new neighbours),
// which is all that the pass from that position on would find.
bool checkSharedFrequencies(ImportContext& context, CRecord& record, bool& bRestart, int& nResult,
                            std::vector<float>& distinct)
{
    int n = 0;
    if (!sharesFrequencies(record, n))
        return false;
    bRestart = false;
    CTremorDoc& doc = context.doc;
    const std::vector<float>& x = record.ppX[0];
    const bool bSpectra = record.nKind != CRecord::kAccelerograms;
    QString strPending;
    auto flushPending = [&] {
        if (!strPending.isEmpty())
            doc.flushMessage(strPending);
        strPending.clear();
    };
    int nInserted = 0;
    auto finish = [&](int nOutcome) {
        sortFirstPoints(record, nInserted);
        flushPending();
        nResult = nOutcome;
        return true;
    };
    auto reject = [&](unsigned nStringId, int nLine) {
        strPending += formatStringId(nStringId, nLine);
        return finish(kSpectrumRejected);
    };
    // An ordinate below 0 of point i among curves [nFirst, end).
    auto negativeOrdinate = [&](int i, int nFirst) {
        if (!bSpectra)
            return false;
        for (int c = nFirst; c < record.nCurveCount; ++c)
            if (record.ppY[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] < 0.0f)
                return true;
        return false;
    };
    auto coincide = [](float a, float b) { return std::fabs(a - b) <= FLT_EPSILON; };
    auto coincidence = [&](int nLine, float fFrequency) {
        QString strMessage = formatStringId(kStrCoincidentInRow, nLine, static_cast<double>(fFrequency));
        CCoincidentFrequencyMethod& method = CCoincidentFrequencyMethod::instance();
        flushPending();
        const int nMethod = method.method() == kCoincidentNotChosen ? method.ask(context.questions) : method.method();
        if (nMethod < kCoincidentKeepMinimum || nMethod > kCoincidentKeepMean) {
            strPending += strMessage;
            return finish(kSpectrumRejected);
        }
        strMessage.replace(QStringLiteral("ERROR:"), QStringLiteral("WARNING:"));
        strPending += strMessage;
        finish(kSpectrumAccepted);
        method.correct(record);
        bRestart = true;
        return true;
    };
    if (n == 0)
        return finish(kSpectrumAccepted);

    if (x[0] < 0.0f)
        return reject(kStrNegativeFrequency, 1);
    if (bSpectra && record.ppY[0][0] < 0.0f)
        return reject(kStrNegativeAcceleration, 1);
    if (distinct.empty())
        distinct = distinctValues(x, n);
    // Until the first point out of order the points inserted are x[0 .. nInserted) themselves,
    // in order, and the prefix is not needed.
    CSortedPrefix prefix(distinct);
    bool bPrefixBuilt = false;
    nInserted = 1;
    int nLargest = 0;
    int nRuns = 0;
    for (int t = 1; t < n; ++t) {
        const float fValue = x[static_cast<std::size_t>(t)];
        if (fValue < 0.0f)
            return reject(kStrNegativeFrequency, t + 1);
        if (x[static_cast<std::size_t>(nLargest)] > fValue) {
            ++nRuns;
            strPending += formatStringId(kStrWrongOrder, t);
            if (!bPrefixBuilt) {
                prefix.buildFromSortedRun(x, nInserted);
                bPrefixBuilt = true;
            }
            const int nSettled = prefix.countNotAbove(fValue);
            prefix.insert(fValue);
            nInserted = t + 1;
            if (bSpectra && record.ppY[0][static_cast<std::size_t>(t)] < 0.0f)
                return reject(kStrNegativeAcceleration, nSettled + 1);
            if (nSettled >= 1 && coincide(fValue, prefix.valueAt(nSettled - 1)))
                return coincidence(nSettled + 1, fValue);
            if (negativeOrdinate(t, 1))
                return reject(kStrNegativeAcceleration, nSettled + 1);
            const float fNext = prefix.valueAt(nSettled + 1);
            if (coincide(fNext, fValue))
                return coincidence(nSettled + 2, fNext);
            continue;
        }
        if (negativeOrdinate(nLargest, 1))
            return reject(kStrNegativeAcceleration, t);
        if (bPrefixBuilt)
            prefix.insert(fValue);
        nInserted = t + 1;
        if (bSpectra && record.ppY[0][static_cast<std::size_t>(t)] < 0.0f)
            return reject(kStrNegativeAcceleration, t + 1);
        if (coincide(fValue, x[static_cast<std::size_t>(nLargest)]))
            return coincidence(t + 1, fValue);
        nLargest = t;
    }
    if (negativeOrdinate(nLargest, 1))
        return reject(kStrNegativeAcceleration, n);
    if (nRuns >= 1) {
        strPending += loadString(kStrFixed);
        return finish(kSpectrumReordered);
    }
    return finish(kSpectrumAccepted);
}

} // namespace detail

int checkSpectrumRecord(ImportContext& context, CRecord& record)
{
    // Each merge removes points, so the passes end. Merging keeps a subset of the abscissas, so
    // the distinct values of the first pass serve every pass.
    std::vector<float> distinct;
    for (;;) {
        bool bRestart = false;
        int nResult = kSpectrumAccepted;
        if (!detail::checkSharedFrequencies(context, record, bRestart, nResult, distinct))
            nResult = detail::checkPointsByExchange(context, record, bRestart);
        if (!bRestart)
            return nResult;
    }
}
