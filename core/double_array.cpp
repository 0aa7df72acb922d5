/*
 * Holds a count and a heap block of doubles. setAt writes in place or, past the end, copies
 * everything into a block 100 slots larger. removeBelow compacts in two passes, and at checks the
 * bounds before it reads.
 */
#include "core/double_array.h"

#include <stdexcept>

namespace {
// Growth step of setAt; the callers' counts rarely exceed a few hundred values.
constexpr int kGrowBy = 100;
}

CDoubleArray::CDoubleArray(int n)
    : nCount(n > 0 ? n : 0)
    , pData(std::make_unique<double[]>(static_cast<std::size_t>(nCount)))
{
}

CDoubleArray::~CDoubleArray() = default;

void CDoubleArray::setAt(int nIndex, double dValue)
{
    if (nIndex < 0)
        throw std::out_of_range("CDoubleArray::setAt: negative index");
    if (nIndex < nCount) {
        pData[nIndex] = dValue;
        return;
    }
    // The block grows by the fixed step from the current count, so the value lands in slot nCount
    // whatever index past the end was asked for.
    const int nNewCount = nCount + kGrowBy;
    auto pGrown = std::make_unique<double[]>(static_cast<std::size_t>(nNewCount));
    for (int i = 0; i < nCount; ++i)
        pGrown[i] = pData[i];
    pGrown[nCount] = dValue;
    pData = std::move(pGrown);
    nCount = nNewCount;
}

void CDoubleArray::removeBelow(double dThreshold)
{
    int nKept = 0;
    for (int i = 0; i < nCount; ++i) {
        if (pData[i] >= dThreshold)
            ++nKept;
    }
    // When no value falls below the threshold, the block is kept and nothing is copied.
    if (nKept == nCount)
        return;
    // nKept may be 0, which leaves a zero-length block and a count of 0.
    auto pKept = std::make_unique<double[]>(static_cast<std::size_t>(nKept));
    int j = 0;
    for (int i = 0; i < nCount; ++i) {
        if (pData[i] >= dThreshold)
            pKept[j++] = pData[i];
    }
    pData = std::move(pKept);
    nCount = nKept;
}

double CDoubleArray::at(int nIndex) const
{
    if (nIndex < 0 || nIndex >= nCount)
        throw std::out_of_range("CDoubleArray::at: index out of range");
    return pData[nIndex];
}
