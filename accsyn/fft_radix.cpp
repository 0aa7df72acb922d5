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

ACCSYN_VECTOR_CLONES void forwardPass4(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    constexpr double h = 0.7071067811865476; // √½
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
            const auto tr1 = x1 + x3;
            const auto tr2 = x0 + x2;
            L::storeRows(ch + static_cast<std::ptrdiff_t>(4) * k, tr1 + tr2, x0 - x2, x3 - x1, tr2 - tr1);
        });
        return;
    }
    if (ido == 4 && bFour && l1 >= 4) {
        // A column of four holds one complex position between its first and middle values, too
        // short a run for the lanes; four groups go side by side instead, each lane doing what
        // the loop below does for its group. The output rows of a group lie 16 doubles apart.
        const double wr1 = wa1[0], wi1 = wa1[1], wr2 = wa2[0], wi2 = wa2[1], wr3 = wa3[0], wi3 = wa3[1];
        lanes::forEachGroup(bFour, l1, [&](auto lane, int k) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V a0, a1, a2, a3, b0, b1, b2, b3, c0, c1, c2, c3, d0, d1, d2, d3;
            const double* col = cc + static_cast<std::ptrdiff_t>(4) * k;
            L::loadRows(col, a0, a1, a2, a3);
            L::loadRows(col + nColumn, b0, b1, b2, b3);
            L::loadRows(col + 2 * nColumn, c0, c1, c2, c3);
            L::loadRows(col + 3 * nColumn, d0, d1, d2, d3);
            const auto hr1 = b0 + d0;
            const auto hr2 = a0 + c0;
            const auto cr1 = wr1 * b1 + wi1 * b2;
            const auto ci1 = wr1 * b2 - wi1 * b1;
            const auto cr2 = wr2 * c1 + wi2 * c2;
            const auto ci2 = wr2 * c2 - wi2 * c1;
            const auto cr3 = wr3 * d1 + wi3 * d2;
            const auto ci3 = wr3 * d2 - wi3 * d1;
            const auto tr1 = cr1 + cr3;
            const auto tr4 = cr3 - cr1;
            const auto ti1 = ci1 + ci3;
            const auto ti4 = ci1 - ci3;
            const auto ti2 = a2 + ci2;
            const auto ti3 = a2 - ci2;
            const auto tr2 = a1 + cr2;
            const auto tr3 = a1 - cr2;
            const auto mi1 = -h * (b3 + d3);
            const auto mr1 = h * (b3 - d3);
            double* out = ch + static_cast<std::ptrdiff_t>(16) * k;
            L::storeRows(out, hr1 + hr2, tr1 + tr2, ti1 + ti2, mr1 + a3, 16);
            L::storeRows(out + 4, mi1 - c3, tr3 - ti4, tr4 - ti3, a0 - c0, 16);
            L::storeRows(out + 8, d0 - b0, ti4 + tr3, tr4 + ti3, a3 - mr1, 16);
            L::storeRows(out + 12, mi1 + c3, tr2 - tr1, ti1 - ti2, hr2 - hr1, 16);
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
            const double tr1 = c1[0] + c3[0];
            const double tr2 = c0[0] + c2[0];
            h0[0] = tr1 + tr2;
            h3[ido - 1] = tr2 - tr1;
            h1[ido - 1] = c0[0] - c2[0];
            h2[0] = c3[0] - c1[0];
        }
        forEachValue(bFour, 2, ido, [&](auto lane, int i) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V wr, wi, xr, xi;
            L::load(wa1 + i - 2, wr, wi);
            L::load(c1 + i - 1, xr, xi);
            const auto cr1 = wr * xr + wi * xi;
            const auto ci1 = wr * xi - wi * xr;
            L::load(wa2 + i - 2, wr, wi);
            L::load(c2 + i - 1, xr, xi);
            const auto cr2 = wr * xr + wi * xi;
            const auto ci2 = wr * xi - wi * xr;
            L::load(wa3 + i - 2, wr, wi);
            L::load(c3 + i - 1, xr, xi);
            const auto cr3 = wr * xr + wi * xi;
            const auto ci3 = wr * xi - wi * xr;
            L::load(c0 + i - 1, xr, xi);
            const auto tr1 = cr1 + cr3;
            const auto tr4 = cr3 - cr1;
            const auto ti1 = ci1 + ci3;
            const auto ti4 = ci1 - ci3;
            const auto ti2 = xi + ci2;
            const auto ti3 = xi - ci2;
            const auto tr2 = xr + cr2;
            const auto tr3 = xr - cr2;
            const int ic = ido - i;
            L::store(h0 + i - 1, tr1 + tr2, ti1 + ti2);
            L::storeReversed(h3 + ic - 1, tr2 - tr1, ti1 - ti2);
            L::store(h2 + i - 1, ti4 + tr3, tr4 + ti3);
            L::storeReversed(h1 + ic - 1, tr3 - ti4, tr4 - ti3);
        });
        if (ido % 2 == 0) {
            const double ti1 = -h * (c1[ido - 1] + c3[ido - 1]);
            const double tr1 = h * (c1[ido - 1] - c3[ido - 1]);
            h0[ido - 1] = tr1 + c0[ido - 1];
            h2[ido - 1] = c0[ido - 1] - tr1;
            h1[0] = ti1 - c2[ido - 1];
            h3[0] = ti1 + c2[ido - 1];
        }
    }
}

ACCSYN_VECTOR_CLONES void backwardPass4(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    constexpr double r2 = 1.4142135623730951; // √2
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
            const auto tr1 = x0 - x3;
            const auto tr2 = x0 + x3;
            const auto tr3 = 2.0 * x1;
            const auto tr4 = 2.0 * x2;
            L::storeRun(ch + k, tr2 + tr3);
            L::storeRun(ch + nColumn + k, tr1 - tr4);
            L::storeRun(ch + 2 * nColumn + k, tr2 - tr3);
            L::storeRun(ch + 3 * nColumn + k, tr1 + tr4);
        });
        return;
    }
    if (ido == 4 && bFour && l1 >= 4) {
        // As in forwardPass4: four groups side by side, each lane doing what the loop below does
        // for its group. The input rows of a group lie 16 doubles apart.
        const double wr1 = wa1[0], wi1 = wa1[1], wr2 = wa2[0], wi2 = wa2[1], wr3 = wa3[0], wi3 = wa3[1];
        lanes::forEachGroup(bFour, l1, [&](auto lane, int k) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            typename L::V a0, a1, a2, a3, b0, b1, b2, b3, c0, c1, c2, c3, d0, d1, d2, d3;
            const double* in = cc + static_cast<std::ptrdiff_t>(16) * k;
            L::loadRows(in, a0, a1, a2, a3, 16);
            L::loadRows(in + 4, b0, b1, b2, b3, 16);
            L::loadRows(in + 8, c0, c1, c2, c3, 16);
            L::loadRows(in + 12, d0, d1, d2, d3, 16);
            const auto hr1 = a0 - d3;
            const auto hr2 = a0 + d3;
            const auto hr3 = 2.0 * b3;
            const auto hr4 = 2.0 * c0;
            const auto ti1 = a2 + d2;
            const auto ti2 = a2 - d2;
            const auto ti3 = c2 - b2;
            const auto tr4 = c2 + b2;
            const auto tr1 = a1 - d1;
            const auto tr2 = a1 + d1;
            const auto ti4 = c1 - b1;
            const auto tr3 = c1 + b1;
            const auto cr1 = tr1 - tr4;
            const auto ci1 = ti1 + ti4;
            const auto cr2 = tr2 - tr3;
            const auto ci2 = ti2 - ti3;
            const auto cr3 = tr1 + tr4;
            const auto ci3 = ti1 - ti4;
            const auto mi1 = b0 + d0;
            const auto mi2 = d0 - b0;
            const auto mr1 = a3 - c3;
            const auto mr2 = a3 + c3;
            double* out = ch + static_cast<std::ptrdiff_t>(4) * k;
            L::storeRows(out, hr2 + hr3, tr2 + tr3, ti2 + ti3, 2.0 * mr2);
            L::storeRows(out + nColumn, hr1 - hr4, wr1 * cr1 - wi1 * ci1, wr1 * ci1 + wi1 * cr1, r2 * (mr1 - mi1));
            L::storeRows(out + 2 * nColumn, hr2 - hr3, wr2 * cr2 - wi2 * ci2, wr2 * ci2 + wi2 * cr2, 2.0 * mi2);
            L::storeRows(out + 3 * nColumn, hr1 + hr4, wr3 * cr3 - wi3 * ci3, wr3 * ci3 + wi3 * cr3, -r2 * (mr1 + mi1));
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
            const double tr1 = c0[0] - c3[ido - 1];
            const double tr2 = c0[0] + c3[ido - 1];
            const double tr3 = 2.0 * c1[ido - 1];
            const double tr4 = 2.0 * c2[0];
            h0[0] = tr2 + tr3;
            h1[0] = tr1 - tr4;
            h2[0] = tr2 - tr3;
            h3[0] = tr1 + tr4;
        }
        forEachValue(bFour, 2, ido, [&](auto lane, int i) ACCSYN_INLINE_LAMBDA {
            using L = decltype(lane);
            const int ic = ido - i;
            typename L::V a0r, a0i, a1r, a1i, a2r, a2i, a3r, a3i, wr, wi;
            L::load(c0 + i - 1, a0r, a0i);
            L::loadReversed(c1 + ic - 1, a1r, a1i);
            L::load(c2 + i - 1, a2r, a2i);
            L::loadReversed(c3 + ic - 1, a3r, a3i);
            const auto ti1 = a0i + a3i;
            const auto ti2 = a0i - a3i;
            const auto ti3 = a2i - a1i;
            const auto tr4 = a2i + a1i;
            const auto tr1 = a0r - a3r;
            const auto tr2 = a0r + a3r;
            const auto ti4 = a2r - a1r;
            const auto tr3 = a2r + a1r;
            L::store(h0 + i - 1, tr2 + tr3, ti2 + ti3);
            const auto cr1 = tr1 - tr4;
            const auto ci1 = ti1 + ti4;
            const auto cr2 = tr2 - tr3;
            const auto ci2 = ti2 - ti3;
            const auto cr3 = tr1 + tr4;
            const auto ci3 = ti1 - ti4;
            L::load(wa1 + i - 2, wr, wi);
            L::store(h1 + i - 1, wr * cr1 - wi * ci1, wr * ci1 + wi * cr1);
            L::load(wa2 + i - 2, wr, wi);
            L::store(h2 + i - 1, wr * cr2 - wi * ci2, wr * ci2 + wi * cr2);
            L::load(wa3 + i - 2, wr, wi);
            L::store(h3 + i - 1, wr * cr3 - wi * ci3, wr * ci3 + wi * cr3);
        });
        if (ido % 2 == 0) {
            const double ti1 = c1[0] + c3[0];
            const double ti2 = c3[0] - c1[0];
            const double tr1 = c0[ido - 1] - c2[ido - 1];
            const double tr2 = c0[ido - 1] + c2[ido - 1];
            h0[ido - 1] = 2.0 * tr2;
            h1[ido - 1] = r2 * (tr1 - ti1);
            h2[ido - 1] = 2.0 * ti2;
            h3[ido - 1] = -r2 * (tr1 + ti1);
        }
    }
}

} // namespace accsyn
