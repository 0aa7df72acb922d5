/*
 * Factorizes convolution lengths, builds their twiddle tables and runs the mixed-radix complex
 * forward transform that Bluestein's algorithm uses. complexFactorize fixes the pass order.
 * complexTwiddles lays out one group of ip-1 blocks for every factor but the last, in that same
 * order. complexForward walks the same list and advances its table offset by (ip-1)·ido per
 * factor, so each pass finds its own blocks. Every pass goes through runPass, which feeds the IP
 * inputs of each element to a length-IP DFT butterfly and multiplies output u by the conjugate of
 * twiddle block u-1.
 */
#include "accsyn/fft_complex.h"

#include "accsyn/fft_lanes.h"
#include "accsyn/internal_error.h"
#include "accsyn/unit_roots.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace accsyn {
namespace {

using Index = std::ptrdiff_t;

// A complex value, or four of them in vector lanes (fft_lanes.h).
template <class V>
struct Cx {
    V re;
    V im;
};

template <class V>
ACCSYN_FORCE_INLINE Cx<V> operator+(Cx<V> a, Cx<V> b) { return {a.re + b.re, a.im + b.im}; }
template <class V>
ACCSYN_FORCE_INLINE Cx<V> operator-(Cx<V> a, Cx<V> b) { return {a.re - b.re, a.im - b.im}; }
template <class V>
ACCSYN_FORCE_INLINE Cx<V> scaled(double s, Cx<V> a) { return {s * a.re, s * a.im}; }
// i·a and -i·a
template <class V>
ACCSYN_FORCE_INLINE Cx<V> timesI(Cx<V> a) { return {-a.im, a.re}; }
template <class V>
ACCSYN_FORCE_INLINE Cx<V> timesMinusI(Cx<V> a) { return {a.im, -a.re}; }
// a·conj(w) for the stored twiddle w = (cos, sin).
template <class V>
ACCSYN_FORCE_INLINE Cx<V> mulConj(Cx<V> a, Cx<V> w) { return {w.re * a.re + w.im * a.im, w.re * a.im - w.im * a.re}; }

// Length-3 DFT with e^(-2πi/3): the two constants of the radix-3 and radix-6 passes.
template <class V>
ACCSYN_FORCE_INLINE void dft3(Cx<V> a0, Cx<V> a1, Cx<V> a2, Cx<V>& y0, Cx<V>& y1, Cx<V>& y2)
{
    constexpr double taur = -0.5;
    constexpr double taui = -0.8660254037844386; // -sin 2π/3
    const Cx<V> t2 = a1 + a2;
    const Cx<V> c2 = a0 + scaled(taur, t2);
    const Cx<V> c3 = scaled(taui, a1 - a2);
    y0 = a0 + t2;
    // With c3 already carrying -sin 2π/3, y1 = c2 + i·c3 works out to a0 + a1·e^(-2πi/3) +
    // a2·e^(-4πi/3), and y2 is its mirror with -i·c3.
    y1 = {c2.re - c3.im, c2.im + c3.re};
    y2 = {c2.re + c3.im, c2.im - c3.re};
}

// Runs the butterfly over every group k and element i of a pass of radix IP and applies the
// conjugate twiddle of output u; the butterfly maps IP inputs to IP outputs. The elements of a
// group go four at a time (fft_lanes.h).
template <int IP, class Butterfly>
ACCSYN_FORCE_INLINE void runPass(int nRow, int l1, const double* cc, double* ch, const double* wa, Butterfly butterfly)
{
    // nRow counts doubles, so ido is the number of complex elements in one row.
    const int ido = nRow / 2;
    // Read once per call, so a change of the switch takes effect from the next pass on.
    const bool bFour = lanes::fourLanesEnabled();
    const Index nOutStride = static_cast<Index>(nRow) * l1; // from output u to u+1
    for (int k = 0; k < l1; ++k) {
        const double* in = cc + static_cast<Index>(nRow) * IP * k;
        double* out = ch + static_cast<Index>(nRow) * k;
        // With one element per row the only twiddle index is i = 0, whose entry is (1, 0), so this
        // path skips the multiply and never reads wa.
        if (ido == 1) {
            Cx<double> z[IP];
            Cx<double> y[IP];
            for (int j = 0; j < IP; ++j)
                z[j] = {in[2 * j], in[2 * j + 1]};
            butterfly(z, y);
            for (int u = 0; u < IP; ++u) {
                out[u * nOutStride] = y[u].re;
                out[u * nOutStride + 1] = y[u].im;
            }
            continue;
        }
        // d steps over doubles two at a time; a four-lane tail may redo elements already done,
        // which is harmless because the body reads only cc and wa and writes only ch.
        lanes::forEachValue(bFour, 0, nRow, [&](auto lane, int d) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            using C = Cx<typename L::V>;
            C z[IP];
            C y[IP];
            for (int j = 0; j < IP; ++j)
                L::load(in + j * nRow + d, z[j].re, z[j].im);
            butterfly(z, y);
            // Output 0 takes no twiddle; for u >= 1, block u-1 is read at the same offset d, and
            // its first entry (1, 0) leaves element 0 unchanged.
            L::store(out + d, y[0].re, y[0].im);
            for (int u = 1; u < IP; ++u) {
                C w;
                L::load(wa + static_cast<Index>(u - 1) * nRow + d, w.re, w.im);
                const C t = mulConj(y[u], w);
                L::store(out + u * nOutStride + d, t.re, t.im);
            }
        });
    }
}

namespace radix5 {
// -tr + sq54 gives cos 2π/5 and -tr - sq54 gives cos 4π/5, so the radix-5 butterfly needs only
// these four constants.
constexpr double tr = 0.25;
constexpr double sq54 = 0.5590169943749475;    // √5/4
constexpr double ti11 = -0.9510565162951535;   // -sin 2π/5
constexpr double ti12 = -0.5877852522924731;   // -sin 4π/5
} // namespace radix5

} // namespace

// Example m = 24: 4 leaves 6, then 6 leaves 1, and the list is {4, 6}; m = 48 gives 4 twice and
// then 3, listed {4, 4, 3}; m = 14 divides out 2 and keeps 7 as the last factor, which
// complexForward refuses.
void complexFactorize(int m, std::vector<int>& factors)
{
    // 4 before 2 turns powers of two into fours (with at most one 2); 6 before 2 and 3 turns
    // a leftover 2·3 into one pass.
    constexpr int kTried[] = {4, 6, 2, 3, 5};
    // Indexed by radix, so only entries 2 .. 6 are used.
    int nCount[7] = {};
    int nRest = m;
    for (int nRadix : kTried) {
        if (nRest == 1)
            break;
        while (nRest % nRadix == 0) {
            nRest /= nRadix;
            ++nCount[nRadix];
        }
    }
    factors.clear();
    for (int nRadix : {2, 4, 3, 5, 6})
        factors.insert(factors.end(), static_cast<std::size_t>(nCount[nRadix]), nRadix);
    if (nRest > 1)
        factors.push_back(nRest);
    if (factors.size() > static_cast<std::size_t>(kMaxFftFactors))
        throw InternalError("FFT factor list too long");
}

// The last factor is skipped because its ido is 1, so its blocks would hold only (1, 0) entries
// that runPass never reads.
void complexTwiddles(int m, const std::vector<int>& factors, std::vector<double>& table, std::vector<int>& scratch)
{
    UnitRootTable roots;
    unitRootTableInit(m, roots);
    table.assign(2 * static_cast<std::size_t>(m), 0.0);
    // For every exponent e, the entry (from 1) where w(e) was stored; 0 for none yet.
    scratch.assign(static_cast<std::size_t>(m) + 1, 0);

    int nEntry = 0; // entries written so far
    int l1 = 1;
    for (std::size_t s = 0; s + 1 < factors.size(); ++s) {
        const int ip = factors[s];
        const int ido = m / (l1 * ip);
        for (int u = 1; u < ip; ++u) {
            table[2 * static_cast<std::size_t>(nEntry)] = 1.0;
            table[2 * static_cast<std::size_t>(nEntry) + 1] = 0.0;
            ++nEntry;
            for (int i = 1; i < ido; ++i) {
                // u < ip and i < ido give u·l1·i < l1·ip·ido = m, so e lies in 1 .. m-1 and m - e
                // is a valid index too.
                int e = static_cast<int>(static_cast<long long>(u) * l1 * i % m);
                double* pDest = &table[2 * static_cast<std::size_t>(nEntry)];
                const int nSame = scratch[static_cast<std::size_t>(e)];
                const int nMirror = scratch[static_cast<std::size_t>(m - e)];
                // Reusing a stored entry gives every occurrence of an exponent the same bits;
                // w(m-e) is the conjugate of w(e), so the mirror copies the cosine and negates the
                // sine.
                if (nSame != 0) {
                    pDest[0] = table[2 * static_cast<std::size_t>(nSame - 1)];
                    pDest[1] = table[2 * static_cast<std::size_t>(nSame - 1) + 1];
                } else if (nMirror != 0) {
                    pDest[0] = table[2 * static_cast<std::size_t>(nMirror - 1)];
                    pDest[1] = -table[2 * static_cast<std::size_t>(nMirror - 1) + 1];
                } else {
                    const UnitRoot w = unitRootAt(roots, e);
                    pDest[0] = w.dRe;
                    pDest[1] = w.dIm;
                }
                // Records the 1-based number of the entry just written, keeping 0 free to mean
                // none.
                scratch[static_cast<std::size_t>(e)] = ++nEntry;
            }
        }
        l1 *= ip;
    }
    unitRootTableFree(roots);
}

// Example m = 24 with {4, 6}: the radix-4 pass has l1 = 1 and ido = 6 and reads entries 0 .. 17;
// the radix-6 pass has l1 = 4 and ido = 1, and its wa points past those entries without being
// read.
void complexForward(int m, const std::vector<int>& factors, const double* table, double*& a, double*& b)
{
    int l1 = 1;
    Index nEntry = 0;
    for (int ip : factors) {
        const int ido = m / (l1 * ip);
        const double* wa = table + 2 * nEntry;
        switch (ip) {
        case 2: complexPass2(2 * ido, l1, a, b, wa); break;
        case 3: complexPass3(2 * ido, l1, a, b, wa); break;
        case 4: complexPass4(2 * ido, l1, a, b, wa); break;
        case 5: complexPass5(2 * ido, l1, a, b, wa); break;
        case 6: complexPass6(2 * ido, l1, a, b, wa); break;
        default: throw InternalError("IP > 6");
        }
        // After the swap, a always names the array the last pass wrote.
        std::swap(a, b);
        nEntry += static_cast<Index>(ip - 1) * ido;
        l1 *= ip;
    }
}

ACCSYN_VECTOR_CLONES void complexPass2(int nRow, int l1, const double* cc, double* ch, const double* wa)
{
    runPass<2>(nRow, l1, cc, ch, wa, [](const auto* z, auto* y) ACCSYN_INLINE_LAMBDA {
        y[0] = z[0] + z[1];
        y[1] = z[0] - z[1];
    });
}

ACCSYN_VECTOR_CLONES void complexPass3(int nRow, int l1, const double* cc, double* ch, const double* wa)
{
    runPass<3>(nRow, l1, cc, ch, wa,
               [](const auto* z, auto* y) ACCSYN_INLINE_LAMBDA { dft3(z[0], z[1], z[2], y[0], y[1], y[2]); });
}

ACCSYN_VECTOR_CLONES void complexPass4(int nRow, int l1, const double* cc, double* ch, const double* wa)
{
    runPass<4>(nRow, l1, cc, ch, wa, [](const auto* z, auto* y) ACCSYN_INLINE_LAMBDA {
        const auto t1 = z[0] + z[2];
        const auto t2 = z[0] - z[2];
        const auto t3 = z[1] + z[3];
        // t4 = -i·(z1 - z3), so y1 = z0 - i·z1 - z2 + i·z3, the length-4 DFT term with e^(-iπ/2).
        const auto t4 = timesMinusI(z[1] - z[3]);
        y[0] = t1 + t3;
        y[1] = t2 + t4;
        y[2] = t1 - t3;
        y[3] = t2 - t4;
    });
}

ACCSYN_VECTOR_CLONES void complexPass5(int nRow, int l1, const double* cc, double* ch, const double* wa)
{
    using namespace radix5;
    runPass<5>(nRow, l1, cc, ch, wa, [](const auto* z, auto* y) ACCSYN_INLINE_LAMBDA {
        const auto s1 = z[1] + z[4];
        const auto s2 = z[2] + z[3];
        const auto d1 = z[1] - z[4];
        const auto d2 = z[2] - z[3];
        const auto t = z[0] - scaled(tr, s1 + s2);
        const auto v = scaled(sq54, s1 - s2);
        const auto c1 = t + v; // cosine parts of outputs 1 and 4
        const auto c2 = t - v; // of outputs 2 and 3
        // e1 and e2 are the sine parts: outputs 1 and 2 add them and their mirrors 4 and 3
        // subtract them, since the sine terms change sign between u and 5 - u.
        const auto e1 = timesI(scaled(ti11, d1) + scaled(ti12, d2));
        const auto e2 = timesI(scaled(ti12, d1) - scaled(ti11, d2));
        y[0] = z[0] + s1 + s2;
        y[1] = c1 + e1;
        y[4] = c1 - e1;
        y[2] = c2 + e2;
        y[3] = c2 - e2;
    });
}

ACCSYN_VECTOR_CLONES void complexPass6(int nRow, int l1, const double* cc, double* ch, const double* wa)
{
    // Two length-3 DFTs over the even inputs and over the odd ones taken from 3 on
    // (z3, z5, z1); as 6 = 2·3 with coprime factors their outputs combine without twiddles.
    runPass<6>(nRow, l1, cc, ch, wa, [](const auto* z, auto* y) ACCSYN_INLINE_LAMBDA {
        // The element type of z without const or reference, so that dft3 can assign the six
        // locals.
        std::remove_const_t<std::remove_reference_t<decltype(z[0])>> e0, e1, e2, o0, o1, o2;
        dft3(z[0], z[2], z[4], e0, e1, e2);
        dft3(z[3], z[5], z[1], o0, o1, o2);
        // Output u takes e(u mod 3) and o(u mod 3), subtracting o for odd u: u = 1 gives e1 - o1,
        // while u = 4 gives e1 + o1.
        y[0] = e0 + o0;
        y[3] = e0 - o0;
        y[4] = e1 + o1;
        y[1] = e1 - o1;
        y[2] = e2 + o2;
        y[5] = e2 - o2;
    });
}

} // namespace accsyn
