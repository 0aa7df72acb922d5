/*
 * Orders spectrum points by frequency: a strict comparison that puts NaN last drives a stable sort
 * of indices, sortCurveByFrequency applies that order to a curve's abscissae and ordinates
 * together, and sortSpectrumByFrequency runs it over every complete curve of a spectra record.
 */
#include "core/frequency_order.h"

#include "core/record.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace {

// Frequency a before frequency b; one that is not a number after every other.
bool precedesInFrequency(float a, float b)
{
    // NaN compares false with everything, so without the second term it would be equivalent to
    // every value and stable_sort would get no strict weak order. Example: a = 1, b = NaN gives
    // true; a = NaN, b = 1 gives false.
    return a < b || (std::isnan(b) && !std::isnan(a));
}

} // namespace

std::vector<int> ascendingFrequencyOrder(const float* x, int nPoints)
{
    // A negative count gives an empty order; a null x returns the unsorted order 0 .. n - 1.
    std::vector<int> vecOrder(static_cast<std::size_t>(std::max(nPoints, 0)));
    std::iota(vecOrder.begin(), vecOrder.end(), 0);
    if (x == nullptr)
        return vecOrder;
    std::stable_sort(vecOrder.begin(), vecOrder.end(), [x](int a, int b) { return precedesInFrequency(x[a], x[b]); });
    return vecOrder;
}

bool sortCurveByFrequency(CRecord& record, int nCurve, int nPoints)
{
    if (nCurve < 0 || nCurve >= record.completeCurveCount())
        return false;
    const auto c = static_cast<std::size_t>(nCurve);
    std::vector<float>& x = record.ppX[c];
    std::vector<float>& y = record.ppY[c];
    const int nHeld = static_cast<int>(std::min(x.size(), y.size()));
    const int nCount = std::clamp(nPoints, 0, nHeld);
    // Already ordered points leave the arrays untouched and report no move.
    if (std::is_sorted(x.begin(), x.begin() + nCount, precedesInFrequency))
        return false;
    const std::vector<int> vecOrder = ascendingFrequencyOrder(x.data(), nCount);
    // The reordered points go to copies first, as writing in place would overwrite values vecOrder
    // still reads; points past nCount keep their places.
    std::vector<float> vecX(static_cast<std::size_t>(nCount));
    std::vector<float> vecY(static_cast<std::size_t>(nCount));
    for (std::size_t k = 0; k < vecOrder.size(); ++k) {
        vecX[k] = x[static_cast<std::size_t>(vecOrder[k])];
        vecY[k] = y[static_cast<std::size_t>(vecOrder[k])];
    }
    std::copy(vecX.begin(), vecX.end(), x.begin());
    std::copy(vecY.begin(), vecY.end(), y.begin());
    return true;
}

bool sortSpectrumByFrequency(CRecord& record)
{
    if (record.nKind != CRecord::kSpectra)
        return false;
    bool bMoved = false;
    for (int c = 0; c < record.completeCurveCount(); ++c)
        bMoved = sortCurveByFrequency(record, c, record.pNumPoints[static_cast<std::size_t>(c)]) || bMoved;
    return bMoved;
}
