#include "accsyn/fft_radix.h"

#include "accsyn/fft_lanes.h"

#include <cstddef>
#include <type_traits>
#include <vector>

// The odd-radix passes of the real transform. Every odd radix p computes the same sums: with
// h = (p-1)/2 and C(q·j), S(q·j) the cosine and sine of 2π·q·j/p, a length-p DFT across the
// columns split into h cosine and h sine parts. One kernel serves them all; the dedicated
// radices instantiate it with the radix as a constant and literal roots, so that the loops
// over j and q unroll into straight code, and the generic pass runs it with the roots stored
// in its twiddle region. The loop over the complex positions i of a column runs four
// positions at a time (fft_lanes.h) for the dedicated radices.

namespace accsyn {
namespace {

using Index = std::ptrdiff_t;

// The doubles nearest cos 2πq/p and sin 2πq/p for q = 1 .. (p-1)/2.
template <int P>
struct OddRoots;
template <>
struct OddRoots<3> {
    static constexpr double kCos[] = {-0.5};
    static constexpr double kSin[] = {0.8660254037844386};
};
template <>
struct OddRoots<5> {
    static constexpr double kCos[] = {0.30901699437494745, -0.8090169943749475};
    static constexpr double kSin[] = {0.9510565162951535, 0.5877852522924731};
};
template <>
struct OddRoots<7> {
    static constexpr double kCos[] = {0.6234898018587335, -0.2225209339563144, -0.9009688679024191};
    static constexpr double kSin[] = {0.7818314824680298, 0.9749279121818236, 0.4338837391175581};
};
template <>
struct OddRoots<11> {
    static constexpr double kCos[] = {0.8412535328311812, 0.41541501300188644, -0.14231483827328514,
                                      -0.6548607339452851, -0.9594929736144974};
    static constexpr double kSin[] = {0.5406408174555976, 0.9096319953545183, 0.9898214418809327,
                                      0.7557495743542583, 0.28173255684142967};
};
template <>
struct OddRoots<13> {
    static constexpr double kCos[] = {0.8854560256532099, 0.5680647467311558, 0.12053668025532305,
                                      -0.3546048870425356, -0.7485107481711011, -0.970941817426052};
    static constexpr double kSin[] = {0.46472317204376856, 0.8229838658936564, 0.992708874098054,
                                      0.9350162426854148, 0.6631226582407952, 0.23931566428755777};
};

// The work values of the complex positions of one lane type (fft_lanes.h): dr, di the
// conj-twiddled columns, a, b their sums, c, d their differences.
template <class V>
struct WorkArrays {
    V* dr;
    V* di;
    V* a;
    V* b;
    V* c;
    V* d;
};

// A radix known at compile time: its work values live in fixed arrays the compiler keeps in
// registers once the loops are unrolled.
template <int P>
struct FixedRadix {
    static constexpr bool kFourLanes = true;
    static constexpr int p = P;
    static constexpr double cosOf(int r)
    {
        return r == 0 ? 1.0 : (r <= (P - 1) / 2 ? OddRoots<P>::kCos[r - 1] : OddRoots<P>::kCos[P - r - 1]);
    }
    static constexpr double sinOf(int r)
    {
        return r == 0 ? 0.0 : (r <= (P - 1) / 2 ? OddRoots<P>::kSin[r - 1] : -OddRoots<P>::kSin[P - r - 1]);
    }
    double dr[P] = {};
    double di[P] = {};
    double a[P] = {};
    double b[P] = {};
    double c[P] = {};
    double d[P] = {};
#if defined(__GNUC__)
    lanes::FourLanes::V vecWork[6][P] = {};
#endif

    template <class V>
    WorkArrays<V> work()
    {
        if constexpr (std::is_same_v<V, double>)
            return {dr, di, a, b, c, d};
        else
            return {vecWork[0], vecWork[1], vecWork[2], vecWork[3], vecWork[4], vecWork[5]};
    }
};

// Any odd radix, with cos and sin of 2πr/p for r = 0 .. p-1 rebuilt from the h roots stored
// in the twiddle region (the second half of the circle by symmetry).
struct RuntimeRadix {
    static constexpr bool kFourLanes = false;

    RuntimeRadix(int ip, const double* roots)
        : p(ip), vecCos(static_cast<std::size_t>(ip)), vecSin(static_cast<std::size_t>(ip)),
          dr(vecCos.size()), di(vecCos.size()), a(vecCos.size()), b(vecCos.size()), c(vecCos.size()),
          d(vecCos.size())
    {
        const int h = (p - 1) / 2;
        vecCos[0] = 1.0;
        vecSin[0] = 0.0;
        for (int q = 1; q <= h; ++q) {
            const auto nUp = static_cast<std::size_t>(q);
            const auto nDown = static_cast<std::size_t>(p - q);
            vecCos[nUp] = roots[2 * (q - 1)];
            vecSin[nUp] = roots[2 * (q - 1) + 1];
            vecCos[nDown] = vecCos[nUp];
            vecSin[nDown] = -vecSin[nUp];
        }
    }
    double cosOf(int r) const { return vecCos[static_cast<std::size_t>(r)]; }
    double sinOf(int r) const { return vecSin[static_cast<std::size_t>(r)]; }
    template <class V>
    WorkArrays<V> work()
    {
        return {dr.data(), di.data(), a.data(), b.data(), c.data(), d.data()};
    }

    int p;
    std::vector<double> vecCos;
    std::vector<double> vecSin;
    std::vector<double> dr, di, a, b, c, d;
};

// (q·(j+1)) mod p from r = (q·j) mod p, for 0 < q < p. The sums below walk the roots this
// way: the product q·j itself leaves int once p passes 92 682.
ACCSYN_FORCE_INLINE int nextRootIndex(int r, int q, int p)
{
    return r < p - q ? r + q : r - (p - q);
}

// For one q: x0 + Σ C(q·j)·a[j] into tc and Σ S(q·j)·b[j] into ts, j = 1 .. h.
template <class V, class Radix>
ACCSYN_FORCE_INLINE void rootSums(Radix& rad, const WorkArrays<V>& w, V x0, int q, V& tc, V& ts)
{
    const int p = rad.p;
    const int h = (p - 1) / 2;
    tc = x0;
    ts = V{};
    int r = 0;
#pragma GCC unroll 8
    for (int j = 1; j <= h; ++j) {
        r = nextRootIndex(r, q, p);
        tc += rad.cosOf(r) * w.a[j];
        ts += rad.sinOf(r) * w.b[j];
    }
}

// The first values of one group's forward output rows from the first values x(j) of its
// columns j = 0 .. p-1: returns the sum (row 0's first value) and leaves in c[q], d[q]
// (q = 1 .. h) the last value of row 2q-1 and the first of row 2q.
template <class V, class Radix, class Column>
ACCSYN_FORCE_INLINE V forwardFirstOdd(Radix& rad, const WorkArrays<V>& w, Column x)
{
    const int p = rad.p;
    const int h = (p - 1) / 2;
    const V x0 = x(0);
    V dSum = x0;
#pragma GCC unroll 8
    for (int j = 1; j <= h; ++j) {
        const V x1 = x(j);
        const V x2 = x(p - j);
        w.a[j] = x1 + x2;
        w.b[j] = x2 - x1;
        dSum += w.a[j];
    }
#pragma GCC unroll 8
    for (int q = 1; q <= h; ++q)
        rootSums(rad, w, x0, q, w.c[q], w.d[q]);
    return dSum;
}

// The first values of one group's backward output columns from x(r), the first value of input
// row r for even r and its last for odd r: returns column 0's and leaves column q's in c[q] and
// column p-q's in d[q] (q = 1 .. h).
template <class V, class Radix, class Row>
ACCSYN_FORCE_INLINE V backwardFirstOdd(Radix& rad, const WorkArrays<V>& w, Row x)
{
    const int p = rad.p;
    const int h = (p - 1) / 2;
    const V x0 = x(0);
    V dSum = x0;
#pragma GCC unroll 8
    for (int j = 1; j <= h; ++j) {
        w.a[j] = 2.0 * x(2 * j - 1);
        w.b[j] = 2.0 * x(2 * j);
        dSum += w.a[j];
    }
#pragma GCC unroll 8
    for (int q = 1; q <= h; ++q) {
        V cr;
        V ci;
        rootSums(rad, w, x0, q, cr, ci);
        w.c[q] = cr - ci;
        w.d[q] = cr + ci;
    }
    return dSum;
}

// Forward odd pass; see fft_radix.h for the layout. Work values per pair: dr, di the
// conj-twiddled columns; a, b their symmetric sums; c, d their antisymmetric differences.
template <class Radix>
ACCSYN_FORCE_INLINE void forwardOdd(Radix& rad, int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const bool bFour = lanes::fourLanesEnabled();
    const int p = rad.p;
    const int h = (p - 1) / 2;
    const Index nColumn = static_cast<Index>(ido) * l1;
    if constexpr (Radix::kFourLanes) {
        if (ido == 1 && bFour && l1 >= 4) {
            // Columns of one value have no complex positions for the lanes: four groups go side
            // by side instead, each lane doing what the loop below does for its group. The
            // columns run along the groups; a group's output is p values in a row.
            lanes::forEachGroup(bFour, l1, [&](auto lane, int k) ACCSYN_INLINE_LAMBDA {
                using L = decltype(lane);
                using V = typename L::V;
                const WorkArrays<V> w = rad.template work<V>();
                const V dSum = forwardFirstOdd(rad, w, [&](int j) ACCSYN_INLINE_LAMBDA {
                    V x;
                    L::loadRun(cc + j * nColumn + k, x);
                    return x;
                });
                double* out = ch + static_cast<Index>(p) * k;
                L::storeEvery(out, p, dSum);
#pragma GCC unroll 8
                for (int q = 1; q <= h; ++q) {
                    L::storeEvery(out + 2 * q - 1, p, w.c[q]);
                    L::storeEvery(out + 2 * q, p, w.d[q]);
                }
            });
            return;
        }
    }
    for (int k = 0; k < l1; ++k) {
        const double* col = cc + static_cast<Index>(ido) * k;
        double* out = ch + static_cast<Index>(p) * ido * k;

        const WorkArrays<double> first = rad.template work<double>();
        out[0] = forwardFirstOdd(rad, first, [&](int j) { return col[j * nColumn]; });
#pragma GCC unroll 8
        for (int q = 1; q <= h; ++q) {
            out[(2 * q - 1) * ido + ido - 1] = first.c[q];
            out[2 * q * ido] = first.d[q];
        }

        lanes::forEachValue<Radix::kFourLanes>(bFour, 2, ido, [&](auto lane, int i) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            using V = typename L::V;
            const auto [dr, di, a, b, c, d] = rad.template work<V>();
            const int ic = ido - i;
#pragma GCC unroll 16
            for (int j = 1; j < p; ++j) {
                V wr, wi, x, y;
                L::load(wa + static_cast<Index>(j - 1) * (ido - 1) + (i - 2), wr, wi);
                L::load(col + j * nColumn + i - 1, x, y);
                dr[j] = wr * x + wi * y;
                di[j] = wr * y - wi * x;
            }
            V x0, y0;
            L::load(col + i - 1, x0, y0);
            V dSumR = x0;
            V dSumI = y0;
#pragma GCC unroll 8
            for (int j = 1; j <= h; ++j) {
                a[j] = dr[j] + dr[p - j];
                b[j] = di[j] + di[p - j];
                c[j] = di[j] - di[p - j];
                d[j] = dr[p - j] - dr[j];
                dSumR += a[j];
                dSumI += b[j];
            }
            L::store(out + i - 1, dSumR, dSumI);
#pragma GCC unroll 8
            for (int q = 1; q <= h; ++q) {
                V tr = x0;
                V ti = y0;
                V ur{};
                V ui{};
                int r = 0;
#pragma GCC unroll 8
                for (int j = 1; j <= h; ++j) {
                    r = nextRootIndex(r, q, p);
                    const double dC = rad.cosOf(r);
                    const double dS = rad.sinOf(r);
                    tr += dC * a[j];
                    ti += dC * b[j];
                    ur += dS * c[j];
                    ui += dS * d[j];
                }
                double* up = out + static_cast<Index>(2 * q) * ido;
                double* down = out + static_cast<Index>(2 * q - 1) * ido;
                L::store(up + i - 1, tr + ur, ti + ui);
                L::storeReversed(down + ic - 1, tr - ur, ui - ti);
            }
        });
    }
}

// Backward odd pass. Work values per pair: a, b the sums and c, d the differences of the
// mirrored inputs of each frequency band.
template <class Radix>
ACCSYN_FORCE_INLINE void backwardOdd(Radix& rad, int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const bool bFour = lanes::fourLanesEnabled();
    const int p = rad.p;
    const int h = (p - 1) / 2;
    const Index nColumn = static_cast<Index>(ido) * l1;
    if constexpr (Radix::kFourLanes) {
        if (ido == 1 && bFour && l1 >= 4) {
            // As in forwardOdd: four groups side by side; a group's input is p values in a row.
            lanes::forEachGroup(bFour, l1, [&](auto lane, int k) ACCSYN_INLINE_LAMBDA {
                using L = decltype(lane);
                using V = typename L::V;
                const WorkArrays<V> w = rad.template work<V>();
                const double* in = cc + static_cast<Index>(p) * k;
                const V dSum = backwardFirstOdd(rad, w, [&](int r) ACCSYN_INLINE_LAMBDA {
                    V x;
                    L::loadEvery(in + r, p, x);
                    return x;
                });
                L::storeRun(ch + k, dSum);
#pragma GCC unroll 8
                for (int q = 1; q <= h; ++q) {
                    L::storeRun(ch + q * nColumn + k, w.c[q]);
                    L::storeRun(ch + (p - q) * nColumn + k, w.d[q]);
                }
            });
            return;
        }
    }
    for (int k = 0; k < l1; ++k) {
        const double* in = cc + static_cast<Index>(p) * ido * k;
        double* col = ch + static_cast<Index>(ido) * k;

        const WorkArrays<double> first = rad.template work<double>();
        col[0] = backwardFirstOdd(rad, first, [&](int r) { return in[r * ido + (r % 2) * (ido - 1)]; });
#pragma GCC unroll 8
        for (int q = 1; q <= h; ++q) {
            col[q * nColumn] = first.c[q];
            col[(p - q) * nColumn] = first.d[q];
        }

        lanes::forEachValue<Radix::kFourLanes>(bFour, 2, ido, [&](auto lane, int i) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            using V = typename L::V;
            const auto [dr, di, a, b, c, d] = rad.template work<V>();
            const int ic = ido - i;
            V x0, y0;
            L::load(in + i - 1, x0, y0);
            V dSumR = x0;
            V dSumI = y0;
#pragma GCC unroll 8
            for (int j = 1; j <= h; ++j) {
                V upR, upI, downR, downI;
                L::load(in + static_cast<Index>(2 * j) * ido + i - 1, upR, upI);
                L::loadReversed(in + static_cast<Index>(2 * j - 1) * ido + ic - 1, downR, downI);
                a[j] = upR + downR;
                c[j] = upR - downR;
                b[j] = upI - downI;
                d[j] = upI + downI;
                dSumR += a[j];
                dSumI += b[j];
            }
            L::store(col + i - 1, dSumR, dSumI);
#pragma GCC unroll 8
            for (int q = 1; q <= h; ++q) {
                V cr = x0;
                V ci = y0;
                V cr3{};
                V ci3{};
                int r = 0;
#pragma GCC unroll 8
                for (int j = 1; j <= h; ++j) {
                    r = nextRootIndex(r, q, p);
                    const double dC = rad.cosOf(r);
                    const double dS = rad.sinOf(r);
                    cr += dC * a[j];
                    ci += dC * b[j];
                    cr3 += dS * c[j];
                    ci3 += dS * d[j];
                }
                const V dr1 = cr - ci3;
                const V di1 = ci + cr3;
                const V dr2 = cr + ci3;
                const V di2 = ci - cr3;
                V wr, wi;
                L::load(wa + static_cast<Index>(q - 1) * (ido - 1) + (i - 2), wr, wi);
                L::store(col + q * nColumn + i - 1, wr * dr1 - wi * di1, wr * di1 + wi * dr1);
                L::load(wa + static_cast<Index>(p - q - 1) * (ido - 1) + (i - 2), wr, wi);
                L::store(col + (p - q) * nColumn + i - 1, wr * dr2 - wi * di2, wr * di2 + wi * dr2);
            }
        });
    }
}

template <int P>
ACCSYN_FORCE_INLINE void forwardFixed(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    FixedRadix<P> rad;
    forwardOdd(rad, ido, l1, cc, ch, wa);
}

template <int P>
ACCSYN_FORCE_INLINE void backwardFixed(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    FixedRadix<P> rad;
    backwardOdd(rad, ido, l1, cc, ch, wa);
}

// The roots of a generic radix follow its ip-1 twiddle blocks of ido-1 doubles.
const double* genericRoots(int ido, int ip, const double* wa)
{
    return wa + static_cast<Index>(ip - 1) * (ido - 1);
}

} // namespace

ACCSYN_VECTOR_CLONES void forwardPass3(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<3>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void backwardPass3(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<3>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void forwardPass5(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<5>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void backwardPass5(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<5>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void forwardPass7(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<7>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void backwardPass7(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<7>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void forwardPass11(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<11>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void backwardPass11(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<11>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void forwardPass13(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<13>(ido, l1, cc, ch, wa); }
ACCSYN_VECTOR_CLONES void backwardPass13(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<13>(ido, l1, cc, ch, wa); }

void forwardPassGeneric(int ido, int ip, int l1, double* cc, double* ch, const double* wa)
{
    RuntimeRadix rad(ip, genericRoots(ido, ip, wa));
    forwardOdd(rad, ido, l1, cc, ch, wa);
}

void backwardPassGeneric(int ido, int ip, int l1, double* cc, double* ch, const double* wa)
{
    RuntimeRadix rad(ip, genericRoots(ido, ip, wa));
    backwardOdd(rad, ido, l1, cc, ch, wa);
}

} // namespace accsyn
