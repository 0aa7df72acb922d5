#include "accsyn/fft_radix.h"

#include <cstddef>

// Radix-2 and radix-4 passes of the real transform. They take any ido: with an even ido the
// last position of every column holds the middle frequency of the short spectrum, which the
// "tail" step of each pass places. Pointers c0.. address the columns of one group, h0.. the
// columns of its output.

namespace accsyn {

void forwardPass2(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const std::ptrdiff_t nColumn = static_cast<std::ptrdiff_t>(ido) * l1;
    for (int k = 0; k < l1; ++k) {
        const double* c0 = cc + static_cast<std::ptrdiff_t>(ido) * k;
        const double* c1 = c0 + nColumn;
        double* h0 = ch + static_cast<std::ptrdiff_t>(2) * ido * k;
        double* h1 = h0 + ido;
        h0[0] = c0[0] + c1[0];
        h1[ido - 1] = c0[0] - c1[0];
        for (int i = 2; i < ido; i += 2) {
            const int ic = ido - i;
            const double wr = wa[i - 2];
            const double wi = wa[i - 1];
            const double tr = wr * c1[i - 1] + wi * c1[i];
            const double ti = wr * c1[i] - wi * c1[i - 1];
            h0[i - 1] = c0[i - 1] + tr;
            h1[ic - 1] = c0[i - 1] - tr;
            h0[i] = ti + c0[i];
            h1[ic] = ti - c0[i];
        }
        if (ido % 2 == 0) {
            h1[0] = -c1[ido - 1];
            h0[ido - 1] = c0[ido - 1];
        }
    }
}

void backwardPass2(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    const std::ptrdiff_t nColumn = static_cast<std::ptrdiff_t>(ido) * l1;
    for (int k = 0; k < l1; ++k) {
        const double* c0 = cc + static_cast<std::ptrdiff_t>(2) * ido * k;
        const double* c1 = c0 + ido;
        double* h0 = ch + static_cast<std::ptrdiff_t>(ido) * k;
        double* h1 = h0 + nColumn;
        h0[0] = c0[0] + c1[ido - 1];
        h1[0] = c0[0] - c1[ido - 1];
        for (int i = 2; i < ido; i += 2) {
            const int ic = ido - i;
            const double wr = wa[i - 2];
            const double wi = wa[i - 1];
            h0[i - 1] = c0[i - 1] + c1[ic - 1];
            const double tr = c0[i - 1] - c1[ic - 1];
            h0[i] = c0[i] - c1[ic];
            const double ti = c0[i] + c1[ic];
            h1[i - 1] = wr * tr - wi * ti;
            h1[i] = wr * ti + wi * tr;
        }
        if (ido % 2 == 0) {
            h0[ido - 1] = 2.0 * c0[ido - 1];
            h1[ido - 1] = -2.0 * c1[0];
        }
    }
}

void forwardPass4(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    constexpr double h = 0.7071067811865476; // √½
    const std::ptrdiff_t nColumn = static_cast<std::ptrdiff_t>(ido) * l1;
    const double* wa1 = wa;
    const double* wa2 = wa + (ido - 1);
    const double* wa3 = wa + 2 * (ido - 1);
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
        for (int i = 2; i < ido; i += 2) {
            const int ic = ido - i;
            const double cr1 = wa1[i - 2] * c1[i - 1] + wa1[i - 1] * c1[i];
            const double ci1 = wa1[i - 2] * c1[i] - wa1[i - 1] * c1[i - 1];
            const double cr2 = wa2[i - 2] * c2[i - 1] + wa2[i - 1] * c2[i];
            const double ci2 = wa2[i - 2] * c2[i] - wa2[i - 1] * c2[i - 1];
            const double cr3 = wa3[i - 2] * c3[i - 1] + wa3[i - 1] * c3[i];
            const double ci3 = wa3[i - 2] * c3[i] - wa3[i - 1] * c3[i - 1];
            const double tr1 = cr1 + cr3;
            const double tr4 = cr3 - cr1;
            const double ti1 = ci1 + ci3;
            const double ti4 = ci1 - ci3;
            const double ti2 = c0[i] + ci2;
            const double ti3 = c0[i] - ci2;
            const double tr2 = c0[i - 1] + cr2;
            const double tr3 = c0[i - 1] - cr2;
            h0[i - 1] = tr1 + tr2;
            h3[ic - 1] = tr2 - tr1;
            h0[i] = ti1 + ti2;
            h3[ic] = ti1 - ti2;
            h2[i - 1] = ti4 + tr3;
            h1[ic - 1] = tr3 - ti4;
            h2[i] = tr4 + ti3;
            h1[ic] = tr4 - ti3;
        }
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

void backwardPass4(int ido, int l1, const double* cc, double* ch, const double* wa)
{
    constexpr double r2 = 1.4142135623730951; // √2
    const std::ptrdiff_t nColumn = static_cast<std::ptrdiff_t>(ido) * l1;
    const double* wa1 = wa;
    const double* wa2 = wa + (ido - 1);
    const double* wa3 = wa + 2 * (ido - 1);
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
        for (int i = 2; i < ido; i += 2) {
            const int ic = ido - i;
            const double ti1 = c0[i] + c3[ic];
            const double ti2 = c0[i] - c3[ic];
            const double ti3 = c2[i] - c1[ic];
            const double tr4 = c2[i] + c1[ic];
            const double tr1 = c0[i - 1] - c3[ic - 1];
            const double tr2 = c0[i - 1] + c3[ic - 1];
            const double ti4 = c2[i - 1] - c1[ic - 1];
            const double tr3 = c2[i - 1] + c1[ic - 1];
            h0[i - 1] = tr2 + tr3;
            h0[i] = ti2 + ti3;
            const double cr1 = tr1 - tr4;
            const double ci1 = ti1 + ti4;
            const double cr2 = tr2 - tr3;
            const double ci2 = ti2 - ti3;
            const double cr3 = tr1 + tr4;
            const double ci3 = ti1 - ti4;
            h1[i - 1] = wa1[i - 2] * cr1 - wa1[i - 1] * ci1;
            h1[i] = wa1[i - 2] * ci1 + wa1[i - 1] * cr1;
            h2[i - 1] = wa2[i - 2] * cr2 - wa2[i - 1] * ci2;
            h2[i] = wa2[i - 2] * ci2 + wa2[i - 1] * cr2;
            h3[i - 1] = wa3[i - 2] * cr3 - wa3[i - 1] * ci3;
            h3[i] = wa3[i - 2] * ci3 + wa3[i - 1] * cr3;
        }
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
