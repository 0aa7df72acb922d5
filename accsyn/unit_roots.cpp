#include "accsyn/unit_roots.h"

#include "accsyn/internal_error.h"

#include <cmath>
#include <cstdint>

namespace accsyn {

UnitRoot unitRoot(int k, int n)
{
    // Quarter units keep the reflection exact in integers: 4n is the full circle.
    const std::int64_t nFull = 4 * static_cast<std::int64_t>(n);
    std::int64_t nX = 4 * static_cast<std::int64_t>(k);
    if (k < 0)
        nX += nFull;
    bool bNegateSine = false;
    if (nX > nFull - nX) {
        nX = nFull - nX;
        bNegateSine = true;
    }
    // The double nearest 2π, multiplied in extended precision: w(n/2) then carries the sine
    // of the double nearest π, 1.2246467991473532e-16, like every other table of the library.
    const long double ldTheta = static_cast<long double>(nX) * static_cast<long double>(6.283185307179586)
                                / static_cast<long double>(nFull);
    const double dSin = static_cast<double>(std::sin(ldTheta));
    return UnitRoot{static_cast<double>(std::cos(ldTheta)), bNegateSine ? -dSin : dSin};
}

void unitRootTableInit(int n, UnitRootTable& table)
{
    int nShift = 0;
    for (int nRest = n; nRest > 0; nRest /= 4)
        ++nShift;
    const int nLowSize = 1 << nShift;
    const int nHighSize = static_cast<int>((static_cast<std::int64_t>(n) + nLowSize - 1) / nLowSize);

    table.nLength = n;
    table.nShift = nShift;
    table.nMask = nLowSize - 1;
    table.vecLow.resize(static_cast<std::size_t>(nLowSize));
    for (int k = 0; k < nLowSize; ++k)
        table.vecLow[static_cast<std::size_t>(k)] = unitRoot(k, n);
    table.vecHigh.resize(static_cast<std::size_t>(nHighSize));
    for (int j = 0; j < nHighSize; ++j)
        table.vecHigh[static_cast<std::size_t>(j)] = unitRoot(static_cast<int>(static_cast<std::int64_t>(j) * nLowSize), n);
}

UnitRoot unitRootAt(const UnitRootTable& table, int& k)
{
    // k = n itself would index one past the high table when b divides n; reduce it as well.
    if (k >= table.nLength)
        k %= table.nLength;
    const UnitRoot& p = table.vecLow[static_cast<std::size_t>(k & table.nMask)];
    const UnitRoot& q = table.vecHigh[static_cast<std::size_t>(k >> table.nShift)];
    return UnitRoot{p.dRe * q.dRe - p.dIm * q.dIm, p.dRe * q.dIm + p.dIm * q.dRe};
}

void unitRootTableFree(UnitRootTable& table)
{
    table.vecLow = {};
    table.vecHigh = {};
    table.nLength = 0;
    table.nShift = 0;
    table.nMask = 0;
}

int fftGoodSize(int n)
{
    if (n <= 6)
        return n;
    constexpr std::int64_t nLargest = 2125764000; // the largest 2^a·3^b·5^c below 2^31
    if (n > nLargest)
        throw InternalError("FFT length too large");
    // A power of two in [n, 2n) always exists, so 2n bounds every loop from the start.
    std::int64_t nBest = 2 * static_cast<std::int64_t>(n);
    for (std::int64_t n2 = 1; n2 < nBest; n2 *= 2) {
        for (std::int64_t n3 = n2; n3 < nBest; n3 *= 3) {
            for (std::int64_t n5 = n3; n5 < nBest; n5 *= 5) {
                if (n5 >= n)
                    nBest = n5;
            }
        }
    }
    return static_cast<int>(nBest);
}

} // namespace accsyn
