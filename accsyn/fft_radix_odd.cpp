#include "accsyn/fft_radix.h"

#include <cstddef>
#include <vector>

// The odd-radix passes of the real transform. Every odd radix p computes the same sums: with
// h = (p-1)/2 and C(q·j), S(q·j) the cosine and sine of 2π·q·j/p, a length-p DFT across the
// columns split into h cosine and h sine parts. One kernel serves them all; the dedicated
// radices instantiate it with the radix as a constant and literal roots, so that the loops
// over j and q unroll into straight code, and the generic pass runs it with the roots stored
// in its twiddle region.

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

// A radix known at compile time: its work values live in fixed arrays the compiler keeps in
// registers once the loops are unrolled.
template <int P>
struct FixedRadix {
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
};

// Any odd radix, with cos and sin of 2πr/p for r = 0 .. p-1 rebuilt from the h roots stored
// in the twiddle region (the second half of the circle by symmetry).
struct RuntimeRadix {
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

    int p;
    std::vector<double> vecCos;
    std::vector<double> vecSin;
    std::vector<double> dr, di, a, b, c, d;
};

// Forward odd pass; see fft_radix.h for the layout. Work values per pair: dr, di the
// conj-twiddled columns; a, b their symmetric sums; c, d their antisymmetric differences.
template <class Radix>
void forwardOdd(Radix& rad, int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const int p = rad.p;
    const int h = (p - 1) / 2;
    const Index nColumn = static_cast<Index>(ido) * l1;
    for (int k = 0; k < l1; ++k) {
        const double* col = cc + static_cast<Index>(ido) * k;
        double* out = ch + static_cast<Index>(p) * ido * k;

        double dSum = col[0];
#pragma GCC unroll 8
        for (int j = 1; j <= h; ++j) {
            const double x1 = col[j * nColumn];
            const double x2 = col[(p - j) * nColumn];
            rad.a[j] = x1 + x2;
            rad.b[j] = x2 - x1;
            dSum += rad.a[j];
        }
        out[0] = dSum;
#pragma GCC unroll 8
        for (int q = 1; q <= h; ++q) {
            double tr = col[0];
            double ti = 0.0;
#pragma GCC unroll 8
            for (int j = 1; j <= h; ++j) {
                tr += rad.cosOf(q * j % p) * rad.a[j];
                ti += rad.sinOf(q * j % p) * rad.b[j];
            }
            out[(2 * q - 1) * ido + ido - 1] = tr;
            out[2 * q * ido] = ti;
        }

        for (int i = 2; i < ido; i += 2) {
            const int ic = ido - i;
#pragma GCC unroll 16
            for (int j = 1; j < p; ++j) {
                const double* w = wa + static_cast<Index>(j - 1) * (ido - 1) + (i - 2);
                const double x = col[j * nColumn + i - 1];
                const double y = col[j * nColumn + i];
                rad.dr[j] = w[0] * x + w[1] * y;
                rad.di[j] = w[0] * y - w[1] * x;
            }
            const double x0 = col[i - 1];
            const double y0 = col[i];
            double dSumR = x0;
            double dSumI = y0;
#pragma GCC unroll 8
            for (int j = 1; j <= h; ++j) {
                rad.a[j] = rad.dr[j] + rad.dr[p - j];
                rad.b[j] = rad.di[j] + rad.di[p - j];
                rad.c[j] = rad.di[j] - rad.di[p - j];
                rad.d[j] = rad.dr[p - j] - rad.dr[j];
                dSumR += rad.a[j];
                dSumI += rad.b[j];
            }
            out[i - 1] = dSumR;
            out[i] = dSumI;
#pragma GCC unroll 8
            for (int q = 1; q <= h; ++q) {
                double tr = x0;
                double ti = y0;
                double ur = 0.0;
                double ui = 0.0;
#pragma GCC unroll 8
                for (int j = 1; j <= h; ++j) {
                    const double dC = rad.cosOf(q * j % p);
                    const double dS = rad.sinOf(q * j % p);
                    tr += dC * rad.a[j];
                    ti += dC * rad.b[j];
                    ur += dS * rad.c[j];
                    ui += dS * rad.d[j];
                }
                double* up = out + static_cast<Index>(2 * q) * ido;
                double* down = out + static_cast<Index>(2 * q - 1) * ido;
                up[i - 1] = tr + ur;
                down[ic - 1] = tr - ur;
                up[i] = ti + ui;
                down[ic] = ui - ti;
            }
        }
    }
}

// Backward odd pass. Work values per pair: a, b the sums and c, d the differences of the
// mirrored inputs of each frequency band.
template <class Radix>
void backwardOdd(Radix& rad, int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const int p = rad.p;
    const int h = (p - 1) / 2;
    const Index nColumn = static_cast<Index>(ido) * l1;
    for (int k = 0; k < l1; ++k) {
        const double* in = cc + static_cast<Index>(p) * ido * k;
        double* col = ch + static_cast<Index>(ido) * k;

        double dSum = in[0];
#pragma GCC unroll 8
        for (int j = 1; j <= h; ++j) {
            rad.a[j] = 2.0 * in[(2 * j - 1) * ido + ido - 1];
            rad.b[j] = 2.0 * in[2 * j * ido];
            dSum += rad.a[j];
        }
        col[0] = dSum;
#pragma GCC unroll 8
        for (int q = 1; q <= h; ++q) {
            double cr = in[0];
            double ci = 0.0;
#pragma GCC unroll 8
            for (int j = 1; j <= h; ++j) {
                cr += rad.cosOf(q * j % p) * rad.a[j];
                ci += rad.sinOf(q * j % p) * rad.b[j];
            }
            col[q * nColumn] = cr - ci;
            col[(p - q) * nColumn] = cr + ci;
        }

        for (int i = 2; i < ido; i += 2) {
            const int ic = ido - i;
            const double x0 = in[i - 1];
            const double y0 = in[i];
            double dSumR = x0;
            double dSumI = y0;
#pragma GCC unroll 8
            for (int j = 1; j <= h; ++j) {
                const double* up = in + static_cast<Index>(2 * j) * ido;
                const double* down = in + static_cast<Index>(2 * j - 1) * ido;
                rad.a[j] = up[i - 1] + down[ic - 1];
                rad.c[j] = up[i - 1] - down[ic - 1];
                rad.b[j] = up[i] - down[ic];
                rad.d[j] = up[i] + down[ic];
                dSumR += rad.a[j];
                dSumI += rad.b[j];
            }
            col[i - 1] = dSumR;
            col[i] = dSumI;
#pragma GCC unroll 8
            for (int q = 1; q <= h; ++q) {
                double cr = x0;
                double ci = y0;
                double cr3 = 0.0;
                double ci3 = 0.0;
#pragma GCC unroll 8
                for (int j = 1; j <= h; ++j) {
                    const double dC = rad.cosOf(q * j % p);
                    const double dS = rad.sinOf(q * j % p);
                    cr += dC * rad.a[j];
                    ci += dC * rad.b[j];
                    cr3 += dS * rad.c[j];
                    ci3 += dS * rad.d[j];
                }
                const double* w1 = wa + static_cast<Index>(q - 1) * (ido - 1) + (i - 2);
                const double* w2 = wa + static_cast<Index>(p - q - 1) * (ido - 1) + (i - 2);
                double* o1 = col + q * nColumn;
                double* o2 = col + (p - q) * nColumn;
                const double dr1 = cr - ci3;
                const double di1 = ci + cr3;
                const double dr2 = cr + ci3;
                const double di2 = ci - cr3;
                o1[i - 1] = w1[0] * dr1 - w1[1] * di1;
                o1[i] = w1[0] * di1 + w1[1] * dr1;
                o2[i - 1] = w2[0] * dr2 - w2[1] * di2;
                o2[i] = w2[0] * di2 + w2[1] * dr2;
            }
        }
    }
}

template <int P>
void forwardFixed(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    FixedRadix<P> rad;
    forwardOdd(rad, ido, l1, cc, ch, wa);
}

template <int P>
void backwardFixed(int ido, int l1, const double* cc, double* ch, const double* wa)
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

void forwardPass3(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<3>(ido, l1, cc, ch, wa); }
void backwardPass3(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<3>(ido, l1, cc, ch, wa); }
void forwardPass5(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<5>(ido, l1, cc, ch, wa); }
void backwardPass5(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<5>(ido, l1, cc, ch, wa); }
void forwardPass7(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<7>(ido, l1, cc, ch, wa); }
void backwardPass7(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<7>(ido, l1, cc, ch, wa); }
void forwardPass11(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<11>(ido, l1, cc, ch, wa); }
void backwardPass11(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<11>(ido, l1, cc, ch, wa); }
void forwardPass13(int ido, int l1, const double* cc, double* ch, const double* wa) { forwardFixed<13>(ido, l1, cc, ch, wa); }
void backwardPass13(int ido, int l1, const double* cc, double* ch, const double* wa) { backwardFixed<13>(ido, l1, cc, ch, wa); }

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
