#include "accsyn/fft_radix.h"

#include "accsyn/fft_lanes.h"

#include <cstddef>

// Radix-2 and radix-4 passes of the real transform. They take any ido: with an even ido the
// last position of every column holds the middle frequency of the short spectrum, which the
// "tail" step of each pass places. Pointers c0.. address the columns of one group, h0.. the
// columns of its output. The loop over the complex positions i of a column runs four
// positions at a time (fft_lanes.h); position i reads the twiddle pair at i-2.

namespace accsyn {

using lanes::forEachValue;

ACCSYN_VECTOR_CLONES void forwardPass2(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const bool bFour = lanes::fourLanesEnabled();
    const std::ptrdiff_t nColumn = static_cast<std::ptrdiff_t>(ido) * l1;
    for (int k = 0; k < l1; ++k) {
        const double* c0 = cc + static_cast<std::ptrdiff_t>(ido) * k;
        const double* c1 = c0 + nColumn;
        double* h0 = ch + static_cast<std::ptrdiff_t>(2) * ido * k;
        double* h1 = h0 + ido;
        h0[0] = c0[0] + c1[0];
        h1[ido - 1] = c0[0] - c1[0];
        forEachValue(bFour, 2, ido, [&](auto lane, int i) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V wr, wi, xr, xi, yr, yi;
            L::load(wa + i - 2, wr, wi);
            L::load(c1 + i - 1, xr, xi);
            L::load(c0 + i - 1, yr, yi);
            const auto tr = wr * xr + wi * xi;
            const auto ti = wr * xi - wi * xr;
            L::store(h0 + i - 1, yr + tr, ti + yi);
            L::storeReversed(h1 + (ido - i) - 1, yr - tr, ti - yi);
        });
        if (ido % 2 == 0) {
            h1[0] = -c1[ido - 1];
            h0[ido - 1] = c0[ido - 1];
        }
    }
}

ACCSYN_VECTOR_CLONES void backwardPass2(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const bool bFour = lanes::fourLanesEnabled();
    const std::ptrdiff_t nColumn = static_cast<std::ptrdiff_t>(ido) * l1;
    for (int k = 0; k < l1; ++k) {
        const double* c0 = cc + static_cast<std::ptrdiff_t>(2) * ido * k;
        const double* c1 = c0 + ido;
        double* h0 = ch + static_cast<std::ptrdiff_t>(ido) * k;
        double* h1 = h0 + nColumn;
        h0[0] = c0[0] + c1[ido - 1];
        h1[0] = c0[0] - c1[ido - 1];
        forEachValue(bFour, 2, ido, [&](auto lane, int i) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V wr, wi, ar, ai, br, bi;
            L::load(wa + i - 2, wr, wi);
            L::load(c0 + i - 1, ar, ai);
            L::loadReversed(c1 + (ido - i) - 1, br, bi);
            L::store(h0 + i - 1, ar + br, ai - bi);
            const auto tr = ar - br;
            const auto ti = ai + bi;
            L::store(h1 + i - 1, wr * tr - wi * ti, wr * ti + wi * tr);
        });
        if (ido % 2 == 0) {
            h0[ido - 1] = 2.0 * c0[ido - 1];
            h1[ido - 1] = -2.0 * c1[0];
        }
    }
}

namespace {

template <class V>
struct Complex {
    V r;
    V i;
};

// The four values of one step of a radix-4 pass, output row j in (rj, ij).
template <class V>
struct Quad {
    V r0, i0, r1, i1, r2, i2, r3, i3;
};

template <class V>
struct Reals {
    V x0, x1, x2, x3;
};

// (xr + i·xi) times the conjugate of (wr + i·wi).
template <class W, class V>
ACCSYN_FORCE_INLINE Complex<V> timesConjugate(W wr, W wi, V xr, V xi)
{
    return {wr * xr + wi * xi, wr * xi - wi * xr};
}

template <class W, class V>
ACCSYN_FORCE_INLINE Complex<V> times(W wr, W wi, V xr, V xi)
{
    return {wr * xr - wi * xi, wr * xi + wi * xr};
}

// From the first values of the four columns: output rows 0 and 2 take their first value,
// rows 1 and 3 their last.
template <class V>
ACCSYN_FORCE_INLINE Reals<V> forwardFirst4(V x0, V x1, V x2, V x3)
{
    const V tr1 = x1 + x3;
    const V tr2 = x0 + x2;
    return {tr1 + tr2, x0 - x2, x3 - x1, tr2 - tr1};
}

// From the twiddled values of one complex position (column 0 as it is): rows 0 and 2 are
// stored at the position, rows 1 and 3 at its mirror.
template <class V>
ACCSYN_FORCE_INLINE Quad<V> forwardButterfly4(V xr, V xi, Complex<V> c1, Complex<V> c2, Complex<V> c3)
{
    const V tr1 = c1.r + c3.r;
    const V tr4 = c3.r - c1.r;
    const V ti1 = c1.i + c3.i;
    const V ti4 = c1.i - c3.i;
    const V ti2 = xi + c2.i;
    const V ti3 = xi - c2.i;
    const V tr2 = xr + c2.r;
    const V tr3 = xr - c2.r;
    return {tr1 + tr2, ti1 + ti2, tr3 - ti4, tr4 - ti3, ti4 + tr3, tr4 + ti3, tr2 - tr1, ti1 - ti2};
}

// From the last values of the four columns of an even ido: rows 0 and 2 take their last
// value, rows 1 and 3 their first.
template <class V>
ACCSYN_FORCE_INLINE Reals<V> forwardMiddle4(V x0, V x1, V x2, V x3)
{
    constexpr double h = 0.7071067811865476; // √½
    const V ti1 = -h * (x1 + x3);
    const V tr1 = h * (x1 - x3);
    return {tr1 + x0, ti1 - x2, x0 - tr1, ti1 + x2};
}

// From the first value of input rows 0 and 2 and the last of rows 1 and 3: the first values of
// the four output columns.
template <class V>
ACCSYN_FORCE_INLINE Reals<V> backwardFirst4(V x0, V x1, V x2, V x3)
{
    const V tr1 = x0 - x3;
    const V tr2 = x0 + x3;
    const V tr3 = 2.0 * x1;
    const V tr4 = 2.0 * x2;
    return {tr2 + tr3, tr1 - tr4, tr2 - tr3, tr1 + tr4};
}

// From one complex position of input rows 0 and 2 and the mirrored one of rows 1 and 3: the
// output columns at the position before their twiddles.
template <class V>
ACCSYN_FORCE_INLINE Quad<V> backwardButterfly4(Complex<V> a0, Complex<V> a1, Complex<V> a2, Complex<V> a3)
{
    const V ti1 = a0.i + a3.i;
    const V ti2 = a0.i - a3.i;
    const V ti3 = a2.i - a1.i;
    const V tr4 = a2.i + a1.i;
    const V tr1 = a0.r - a3.r;
    const V tr2 = a0.r + a3.r;
    const V ti4 = a2.r - a1.r;
    const V tr3 = a2.r + a1.r;
    return {tr2 + tr3, ti2 + ti3, tr1 - tr4, ti1 + ti4, tr2 - tr3, ti2 - ti3, tr1 + tr4, ti1 - ti4};
}

// From the last value of input rows 0 and 2 and the first of rows 1 and 3 of an even ido: the
// last values of the four output columns.
template <class V>
ACCSYN_FORCE_INLINE Reals<V> backwardMiddle4(V x0, V x1, V x2, V x3)
{
    constexpr double r2 = 1.4142135623730951; // √2
    const V ti1 = x1 + x3;
    const V ti2 = x3 - x1;
    const V tr1 = x0 - x2;
    const V tr2 = x0 + x2;
    return {2.0 * tr2, r2 * (tr1 - ti1), 2.0 * ti2, -r2 * (tr1 + ti1)};
}

} // namespace

ACCSYN_VECTOR_CLONES void forwardPass4(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const bool bFour = lanes::fourLanesEnabled();
    const std::ptrdiff_t nColumn = static_cast<std::ptrdiff_t>(ido) * l1;
    const double* wa1 = wa;
    const double* wa2 = wa + (ido - 1);
    const double* wa3 = wa + 2 * (ido - 1);
    if (ido == 1) {
        // The columns run along the groups, and a group's output is one row of four.
        lanes::forEachGroup(bFour, l1, [&](auto lane, int k) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V x0, x1, x2, x3;
            L::loadRun(cc + k, x0);
            L::loadRun(cc + nColumn + k, x1);
            L::loadRun(cc + 2 * nColumn + k, x2);
            L::loadRun(cc + 3 * nColumn + k, x3);
            const auto y = forwardFirst4(x0, x1, x2, x3);
            L::storeRows(ch + static_cast<std::ptrdiff_t>(4) * k, y.x0, y.x1, y.x2, y.x3);
        });
        return;
    }
    if (ido == 4 && bFour && l1 >= 4) {
        // A column of four holds one complex position between its first and middle values, too
        // short a run for the lanes; four groups go side by side instead, each lane doing what
        // the loop below does for its group. The output rows of a group lie 16 doubles apart.
        lanes::forEachGroup(bFour, l1, [&](auto lane, int k) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V a0, a1, a2, a3, b0, b1, b2, b3, c0, c1, c2, c3, d0, d1, d2, d3;
            const double* col = cc + static_cast<std::ptrdiff_t>(4) * k;
            L::loadRows(col, a0, a1, a2, a3);
            L::loadRows(col + nColumn, b0, b1, b2, b3);
            L::loadRows(col + 2 * nColumn, c0, c1, c2, c3);
            L::loadRows(col + 3 * nColumn, d0, d1, d2, d3);
            const auto f = forwardFirst4(a0, b0, c0, d0);
            const auto y = forwardButterfly4(a1, a2, timesConjugate(wa1[0], wa1[1], b1, b2),
                                             timesConjugate(wa2[0], wa2[1], c1, c2),
                                             timesConjugate(wa3[0], wa3[1], d1, d2));
            const auto m = forwardMiddle4(a3, b3, c3, d3);
            double* out = ch + static_cast<std::ptrdiff_t>(16) * k;
            L::storeRows(out, f.x0, y.r0, y.i0, m.x0, 16);
            L::storeRows(out + 4, m.x1, y.r1, y.i1, f.x1, 16);
            L::storeRows(out + 8, f.x2, y.r2, y.i2, m.x2, 16);
            L::storeRows(out + 12, m.x3, y.r3, y.i3, f.x3, 16);
        });
        return;
    }
    for (int k = 0; k < l1; ++k) {
        const double* c0 = cc + static_cast<std::ptrdiff_t>(ido) * k;
        const double* c1 = c0 + nColumn;
        const double* c2 = c1 + nColumn;
        const double* c3 = c2 + nColumn;
        double* h0 = ch + static_cast<std::ptrdiff_t>(4) * ido * k;
        double* h1 = h0 + ido;
        double* h2 = h1 + ido;
        double* h3 = h2 + ido;
        {
            const auto f = forwardFirst4(c0[0], c1[0], c2[0], c3[0]);
            h0[0] = f.x0;
            h1[ido - 1] = f.x1;
            h2[0] = f.x2;
            h3[ido - 1] = f.x3;
        }
        forEachValue(bFour, 2, ido, [&](auto lane, int i) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V wr, wi, xr, xi;
            L::load(wa1 + i - 2, wr, wi);
            L::load(c1 + i - 1, xr, xi);
            const auto t1 = timesConjugate(wr, wi, xr, xi);
            L::load(wa2 + i - 2, wr, wi);
            L::load(c2 + i - 1, xr, xi);
            const auto t2 = timesConjugate(wr, wi, xr, xi);
            L::load(wa3 + i - 2, wr, wi);
            L::load(c3 + i - 1, xr, xi);
            const auto t3 = timesConjugate(wr, wi, xr, xi);
            L::load(c0 + i - 1, xr, xi);
            const auto y = forwardButterfly4(xr, xi, t1, t2, t3);
            const int ic = ido - i;
            L::store(h0 + i - 1, y.r0, y.i0);
            L::storeReversed(h3 + ic - 1, y.r3, y.i3);
            L::store(h2 + i - 1, y.r2, y.i2);
            L::storeReversed(h1 + ic - 1, y.r1, y.i1);
        });
        if (ido % 2 == 0) {
            const auto m = forwardMiddle4(c0[ido - 1], c1[ido - 1], c2[ido - 1], c3[ido - 1]);
            h0[ido - 1] = m.x0;
            h1[0] = m.x1;
            h2[ido - 1] = m.x2;
            h3[0] = m.x3;
        }
    }
}

ACCSYN_VECTOR_CLONES void backwardPass4(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const bool bFour = lanes::fourLanesEnabled();
    const std::ptrdiff_t nColumn = static_cast<std::ptrdiff_t>(ido) * l1;
    const double* wa1 = wa;
    const double* wa2 = wa + (ido - 1);
    const double* wa3 = wa + 2 * (ido - 1);
    if (ido == 1) {
        // A group's input is one row of four, and the output columns run along the groups.
        lanes::forEachGroup(bFour, l1, [&](auto lane, int k) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V x0, x1, x2, x3;
            L::loadRows(cc + static_cast<std::ptrdiff_t>(4) * k, x0, x1, x2, x3);
            const auto y = backwardFirst4(x0, x1, x2, x3);
            L::storeRun(ch + k, y.x0);
            L::storeRun(ch + nColumn + k, y.x1);
            L::storeRun(ch + 2 * nColumn + k, y.x2);
            L::storeRun(ch + 3 * nColumn + k, y.x3);
        });
        return;
    }
    if (ido == 4 && bFour && l1 >= 4) {
        // As in forwardPass4: four groups side by side, each lane doing what the loop below does
        // for its group. The input rows of a group lie 16 doubles apart.
        lanes::forEachGroup(bFour, l1, [&](auto lane, int k) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            using V = typename L::V;
            V a0, a1, a2, a3, b0, b1, b2, b3, c0, c1, c2, c3, d0, d1, d2, d3;
            const double* in = cc + static_cast<std::ptrdiff_t>(16) * k;
            L::loadRows(in, a0, a1, a2, a3, 16);
            L::loadRows(in + 4, b0, b1, b2, b3, 16);
            L::loadRows(in + 8, c0, c1, c2, c3, 16);
            L::loadRows(in + 12, d0, d1, d2, d3, 16);
            const auto f = backwardFirst4(a0, b3, c0, d3);
            const auto y = backwardButterfly4(Complex<V>{a1, a2}, Complex<V>{b1, b2}, Complex<V>{c1, c2},
                                              Complex<V>{d1, d2});
            const auto t1 = times(wa1[0], wa1[1], y.r1, y.i1);
            const auto t2 = times(wa2[0], wa2[1], y.r2, y.i2);
            const auto t3 = times(wa3[0], wa3[1], y.r3, y.i3);
            const auto m = backwardMiddle4(a3, b0, c3, d0);
            double* out = ch + static_cast<std::ptrdiff_t>(4) * k;
            L::storeRows(out, f.x0, y.r0, y.i0, m.x0);
            L::storeRows(out + nColumn, f.x1, t1.r, t1.i, m.x1);
            L::storeRows(out + 2 * nColumn, f.x2, t2.r, t2.i, m.x2);
            L::storeRows(out + 3 * nColumn, f.x3, t3.r, t3.i, m.x3);
        });
        return;
    }
    for (int k = 0; k < l1; ++k) {
        const double* c0 = cc + static_cast<std::ptrdiff_t>(4) * ido * k;
        const double* c1 = c0 + ido;
        const double* c2 = c1 + ido;
        const double* c3 = c2 + ido;
        double* h0 = ch + static_cast<std::ptrdiff_t>(ido) * k;
        double* h1 = h0 + nColumn;
        double* h2 = h1 + nColumn;
        double* h3 = h2 + nColumn;
        {
            const auto f = backwardFirst4(c0[0], c1[ido - 1], c2[0], c3[ido - 1]);
            h0[0] = f.x0;
            h1[0] = f.x1;
            h2[0] = f.x2;
            h3[0] = f.x3;
        }
        forEachValue(bFour, 2, ido, [&](auto lane, int i) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            using V = typename L::V;
            const int ic = ido - i;
            Complex<V> a0, a1, a2, a3;
            V wr, wi;
            L::load(c0 + i - 1, a0.r, a0.i);
            L::loadReversed(c1 + ic - 1, a1.r, a1.i);
            L::load(c2 + i - 1, a2.r, a2.i);
            L::loadReversed(c3 + ic - 1, a3.r, a3.i);
            const auto y = backwardButterfly4(a0, a1, a2, a3);
            L::store(h0 + i - 1, y.r0, y.i0);
            L::load(wa1 + i - 2, wr, wi);
            const auto t1 = times(wr, wi, y.r1, y.i1);
            L::store(h1 + i - 1, t1.r, t1.i);
            L::load(wa2 + i - 2, wr, wi);
            const auto t2 = times(wr, wi, y.r2, y.i2);
            L::store(h2 + i - 1, t2.r, t2.i);
            L::load(wa3 + i - 2, wr, wi);
            const auto t3 = times(wr, wi, y.r3, y.i3);
            L::store(h3 + i - 1, t3.r, t3.i);
        });
        if (ido % 2 == 0) {
            const auto m = backwardMiddle4(c0[ido - 1], c1[0], c2[ido - 1], c3[0]);
            h0[ido - 1] = m.x0;
            h1[ido - 1] = m.x1;
            h2[ido - 1] = m.x2;
            h3[ido - 1] = m.x3;
        }
    }
}

} // namespace accsyn
