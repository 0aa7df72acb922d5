#pragma once

#include <vector>

namespace accsyn {

// A root of unity w(k) = (cos 2πk/n, sin 2πk/n): positive angle, real part first. The
// transforms take its conjugate where they need e^(-2πik/n).
struct UnitRoot {
    double dRe = 1.0;
    double dIm = 0.0;
};

// Two-level table of the n-th roots of unity: w(k) = low[k mod b] · high[k div b] with
// b = 2^nShift, the smallest power of two with b² > n, so that a table of n roots costs
// only b + ceil(n/b) (at most about 3·√n) sines and cosines.
struct UnitRootTable {
    int nLength = 0;
    int nShift = 0;   // number of base-4 digits of nLength
    int nMask = 0;    // 2^nShift - 1
    std::vector<UnitRoot> vecLow;   // w(k), k = 0 .. 2^nShift - 1
    std::vector<UnitRoot> vecHigh;  // w(j·2^nShift), j = 0 .. ceil(nLength / 2^nShift) - 1
};

// w(k) for a length n >= 1 and -n <= k <= n, evaluated in extended precision from the angle
// 2π·min(k, n-k)/n so that the argument of cos and sin stays within [0, π].
[[nodiscard]] UnitRoot unitRoot(int k, int n);

// Fills the table for the length n >= 1 (replacing what it held).
void unitRootTableInit(int n, UnitRootTable& table);

// w(k) from a filled table. A k at or above the table's length is first reduced modulo the
// length, and the reduced value is stored back into the caller's k. Precondition: k >= 0.
[[nodiscard]] UnitRoot unitRootAt(const UnitRootTable& table, int& k);

// Releases both arrays of the table.
void unitRootTableFree(UnitRootTable& table);

// The transform length to use for at least n samples: n itself when n <= 6 (also for 0 and
// negative n), otherwise the smallest 2^a·3^b·5^c that is at least n. Throws InternalError
// when that number does not fit an int (n above 2 125 764 000).
[[nodiscard]] int fftGoodSize(int n);

} // namespace accsyn
