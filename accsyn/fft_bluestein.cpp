/*
 * Computes DFTs of prime length p by Bluestein's algorithm. Each input is multiplied by a chirp,
 * cyclically convolved with the chirp through two complex FFTs of a composite length m of at least
 * 2p-2, and multiplied by the chirp again. bluesteinCreate builds the chirp, the pre-transformed
 * filter and the length-m factors and twiddles, and ties every plan to one process-wide scratch
 * pair A/B. That scratch is sized by the first plan made while none is alive. The row drivers pack
 * two real rows into one complex transform, and the Bluestein passes split a stage of the real
 * mixed-radix transform into real and complex rows of length p, transform them, and scatter the
 * results back into the input buffer.
 */
#include "accsyn/fft_bluestein.h"

#include "accsyn/fft_complex.h"
#include "accsyn/internal_error.h"
#include "accsyn/unit_roots.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace accsyn {
namespace {

using Index = std::ptrdiff_t;

struct Cx {
    double re;
    double im;
};

// Holds the scratch without owning it: it lives only while some plan holds pScratch, so once every
// plan is released the next bluesteinCreate allocates a fresh one sized for its own m.
std::weak_ptr<BluesteinScratch>& sharedScratch()
{
    static std::weak_ptr<BluesteinScratch> wpScratch;
    return wpScratch;
}

// The chirp is stored as interleaved re/im pairs for k = 0 .. p-1.
inline Cx chirpAt(const BluesteinPlan& plan, int k)
{
    return {plan.vecChirp[2 * static_cast<std::size_t>(k)], plan.vecChirp[2 * static_cast<std::size_t>(k) + 1]};
}

// Stores z(j) multiplied by conj(c(j)) (forward) or c(j) (backward) as a(j) of the convolution.
inline void setInput(const BluesteinPlan& plan, bool bBackward, int j, Cx z)
{
    const Cx c = chirpAt(plan, j);
    const double ci = bBackward ? c.im : -c.im;
    double* a = plan.pScratch->vecA.data() + 2 * static_cast<Index>(j);
    a[0] = z.re * c.re - z.im * ci;
    a[1] = z.re * ci + z.im * c.re;
}

// Clears a(j) for p <= j < m, the padding of the convolution.
inline void clearPadding(const BluesteinPlan& plan)
{
    double* a = plan.pScratch->vecA.data();
    // This must run on every transform, because the previous convolution overwrote A beyond 2p
    // doubles. Only the first 2m doubles are touched, which lets a plan with a smaller m share a
    // larger scratch.
    std::fill(a + 2 * static_cast<Index>(plan.n), a + 2 * static_cast<Index>(plan.m), 0.0);
}

// Cyclic convolution of a (in scratch A) with the chirp filter: A = F(a), B = swap(A·D) with D
// conjugated for the backward direction, C = F(B). Returns C, which lies in one of the two
// scratch arrays; swap(C) is the convolution (the 1/m of the filter undoes the m of the
// unnormalised inverse).
const double* convolve(const BluesteinPlan& plan, bool bBackward)
{
    BluesteinScratch& scratch = *plan.pScratch;
    double* pa = scratch.vecA.data();
    double* pb = scratch.vecB.data();
    complexForward(plan.m, plan.vecFactors, plan.vecTwiddles.data(), pa, pb);
    const double* d = plan.vecFilter.data();
    // Backward conjugates the filter, matching the conjugated chirp used on input and output.
    const double dSign = bBackward ? -1.0 : 1.0;
    // Stores A·D with real and imaginary parts swapped. Swap, forward transform and swap give the
    // unnormalised inverse, so the second complexForward acts as the inverse and outputAt undoes
    // the last swap.
    for (Index u = 0; u < plan.m; ++u) {
        const double ar = pa[2 * u];
        const double ai = pa[2 * u + 1];
        const double dr = d[2 * u];
        const double di = dSign * d[2 * u + 1];
        pa[2 * u] = ar * di + ai * dr;
        pa[2 * u + 1] = ar * dr - ai * di;
    }
    complexForward(plan.m, plan.vecFactors, plan.vecTwiddles.data(), pa, pb);
    return pa;
}

// Z(k) from the convolution result: swap(C(k)·c(k)) forward, swap(C(k)·conj(c(k))) backward.
inline Cx outputAt(const BluesteinPlan& plan, bool bBackward, const double* pC, int k)
{
    const Cx c = chirpAt(plan, k);
    const double ci = bBackward ? -c.im : c.im;
    const double cr = pC[2 * static_cast<Index>(k)];
    const double cim = pC[2 * static_cast<Index>(k) + 1];
    // The real part returned is Im(C·c) and the imaginary part is Re(C·c), which undoes the swap
    // left by convolve.
    return {cr * ci + cim * c.re, cr * c.re - cim * ci};
}

// An in-place complex DFT of the p interleaved values in row. All p inputs are read into A before
// any output is written.
void dftComplex(const BluesteinPlan& plan, double* row, bool bBackward)
{
    for (int j = 0; j < plan.n; ++j)
        setInput(plan, bBackward, j, Cx{row[2 * j], row[2 * j + 1]});
    clearPadding(plan);
    const double* pC = convolve(plan, bBackward);
    for (int k = 0; k < plan.n; ++k) {
        const Cx z = outputAt(plan, bBackward, pC, k);
        row[2 * k] = z.re;
        row[2 * k + 1] = z.im;
    }
}

// Twiddle pair s of block j of a real-transform region (ido-1 doubles a block); w(0, s) = 1.
inline Cx regionTwiddle(const double* wa, int ido, int j, int s)
{
    // Blocks are ido-1 doubles, holding (ido-1)/2 pairs, matching the regions computeTwiddles
    // writes. For ido = 5, j = 2, s = 2 the pair starts at 4 + 2 = 6.
    if (j == 0)
        return {1.0, 0.0};
    const double* w = wa + static_cast<Index>(j - 1) * (ido - 1) + 2 * (s - 1);
    return {w[0], w[1]};
}

} // namespace

std::shared_ptr<BluesteinPlan> bluesteinCreate(int p)
{
    constexpr std::int64_t nLargestGood = 2125764000; // see fftGoodSize
    // The check is done in 64 bits so that 2·p cannot overflow int before the comparison.
    if (2 * static_cast<std::int64_t>(p) - 2 > nLargestGood)
        throw InternalError("FFT length too large");
    // With m of at least 2p-2 there is room for lags -(p-1) .. p-1; at exactly 2p-2 the two
    // extreme lags share one slot, as the filter comment below explains.
    const int m = fftGoodSize(2 * p - 2);
    auto plan = std::make_shared<BluesteinPlan>();
    plan->n = p;
    plan->m = m;

    std::shared_ptr<BluesteinScratch> scratch = sharedScratch().lock();
    // The first plan made while none is alive sizes the scratch, and later ones must fit in it. A
    // caller building several plans therefore makes the one with the largest m first, and releases
    // old plans before building new ones.
    if (!scratch) {
        scratch = std::make_shared<BluesteinScratch>();
        scratch->nLength = m;
        scratch->vecA.assign(2 * static_cast<std::size_t>(m), 0.0);
        scratch->vecB.assign(2 * static_cast<std::size_t>(m), 0.0);
        sharedScratch() = scratch;
    } else if (m > scratch->nLength) {
        throw InternalError("BFFT_INIT");
    }
    // Every plan shares ownership and writes into the same two arrays, so two transforms must not
    // run at once.
    plan->pScratch = scratch;

    complexFactorize(m, plan->vecFactors);
    std::vector<int> vecPositions;
    complexTwiddles(m, plan->vecFactors, plan->vecTwiddles, vecPositions);

    // c(k) = w(k² mod 2p) of the 2p-th roots; k² grows by 2k-1 from one k to the next.
    UnitRootTable roots;
    unitRootTableInit(2 * p, roots);
    plan->vecChirp.assign(2 * static_cast<std::size_t>(p), 0.0);
    plan->vecChirp[0] = 1.0;
    int e = 0;
    for (int k = 1; k < p; ++k) {
        // Example for p = 5: e runs 1, 4, 9, then 9+7 = 16, and 16 ≥ 10 gives 6. One subtraction
        // suffices since e < 2p and 2k-1 < 2p.
        e += 2 * k - 1;
        if (e >= 2 * p)
            e -= 2 * p;
        // The exponent is passed through a copy, so e keeps the running sum for the next k.
        int nExp = e;
        const UnitRoot w = unitRootAt(roots, nExp);
        plan->vecChirp[2 * static_cast<std::size_t>(k)] = w.dRe;
        plan->vecChirp[2 * static_cast<std::size_t>(k) + 1] = w.dIm;
    }
    unitRootTableFree(roots);

    // Filter c(k)/m at k and m-k; the chirp is even, so for m = 2p-2 the two terms that share
    // position p-1 agree and the cyclic convolution is still the exact DFT.
    const double dScale = 1.0 / m;
    std::vector<double>& filter = plan->vecFilter;
    filter.assign(2 * static_cast<std::size_t>(m), 0.0);
    // Since c(0) = 1, slot 0 holds 1/m with a zero imaginary part.
    filter[0] = dScale;
    for (int k = 1; k < p; ++k) {
        const double cr = dScale * plan->vecChirp[2 * static_cast<std::size_t>(k)];
        const double ci = dScale * plan->vecChirp[2 * static_cast<std::size_t>(k) + 1];
        filter[2 * static_cast<std::size_t>(k)] = cr;
        filter[2 * static_cast<std::size_t>(k) + 1] = ci;
        filter[2 * static_cast<std::size_t>(m - k)] = cr;
        filter[2 * static_cast<std::size_t>(m - k) + 1] = ci;
    }
    double* pa = filter.data();
    double* pb = scratch->vecB.data();
    // Transforming the filter once here leaves each convolve with only two transforms. This uses
    // vecB of the shared scratch as the second buffer, and the result is copied back into the
    // filter when pa no longer points at it.
    complexForward(m, plan->vecFactors, plan->vecTwiddles.data(), pa, pb);
    if (pa != filter.data())
        std::copy(pa, pa + 2 * static_cast<Index>(m), filter.data());
    return plan;
}

void bluesteinRelease(std::shared_ptr<BluesteinPlan>& plan)
{
    // Only the caller's reference is dropped; fft.cpp shares one plan among equal factors, and
    // plan and scratch are freed with their last owner.
    plan.reset();
}

void dftComplexForward(const BluesteinPlan& plan, double* row)
{
    dftComplex(plan, row, false);
}

void dftComplexBackward(const BluesteinPlan& plan, double* row)
{
    dftComplex(plan, row, true);
}

// Writes the half-complex layout: row[0] = Re X(0), then Re and Im of X(k) at 2k-1 and 2k for k =
// 1 .. (p-1)/2. There is no slot for k = p/2, so this fits odd p, as every Bluestein factor chosen
// in fft.cpp is a prime of at least 17.
void dftRealForward1(const BluesteinPlan& plan, double* row)
{
    const int p = plan.n;
    for (int j = 0; j < p; ++j)
        setInput(plan, false, j, Cx{row[j], 0.0});
    clearPadding(plan);
    const double* pC = convolve(plan, false);
    row[0] = outputAt(plan, false, pC, 0).re;
    for (int k = 1; k <= (p - 1) / 2; ++k) {
        const Cx z = outputAt(plan, false, pC, k);
        row[2 * k - 1] = z.re;
        row[2 * k] = z.im;
    }
}

void dftRealForward2(const BluesteinPlan& plan, double* row1, double* row2)
{
    const int p = plan.n;
    // Packs the rows as z = row1 + i·row2 so that one complex transform serves both.
    for (int j = 0; j < p; ++j)
        setInput(plan, false, j, Cx{row1[j], row2[j]});
    clearPadding(plan);
    const double* pC = convolve(plan, false);
    // Z = X1 + i·X2 with X1, X2 conjugate-symmetric: X1(k) = (Z(k) + conj Z(p-k))/2,
    // X2(k) = (Z(k) - conj Z(p-k))/(2i).
    const Cx z0 = outputAt(plan, false, pC, 0);
    row1[0] = z0.re;
    // X1(0) and X2(0) are both real, so they are the real and imaginary parts of Z(0).
    row2[0] = z0.im;
    for (int k = 1; k <= (p - 1) / 2; ++k) {
        const Cx zk = outputAt(plan, false, pC, k);
        const Cx zm = outputAt(plan, false, pC, p - k);
        row1[2 * k - 1] = 0.5 * (zk.re + zm.re);
        row1[2 * k] = 0.5 * (zk.im - zm.im);
        row2[2 * k - 1] = 0.5 * (zk.im + zm.im);
        row2[2 * k] = 0.5 * (zm.re - zk.re);
    }
}

void dftRealBackward1(const BluesteinPlan& plan, double* row)
{
    const int p = plan.n;
    // Rebuilds the full spectrum with X(p-k) = conj X(k), so the complex inverse is real and only
    // its real part is kept.
    setInput(plan, true, 0, Cx{row[0], 0.0});
    for (int k = 1; k <= (p - 1) / 2; ++k) {
        const double r = row[2 * k - 1];
        const double i = row[2 * k];
        setInput(plan, true, k, Cx{r, i});
        setInput(plan, true, p - k, Cx{r, -i});
    }
    clearPadding(plan);
    const double* pC = convolve(plan, true);
    for (int j = 0; j < p; ++j)
        row[j] = outputAt(plan, true, pC, j).re;
}

void dftRealBackward2(const BluesteinPlan& plan, double* row1, double* row2)
{
    const int p = plan.n;
    setInput(plan, true, 0, Cx{row1[0], row2[0]});
    for (int k = 1; k <= (p - 1) / 2; ++k) {
        const double r1 = row1[2 * k - 1];
        const double i1 = row1[2 * k];
        const double r2 = row2[2 * k - 1];
        const double i2 = row2[2 * k];
        // Packs Z = X1 + i·X2. At k, (r1 + i·i1) + i·(r2 + i·i2) = (r1 - i2) + i·(i1 + r2); at p-k
        // the conjugates give (r1 + i2) + i·(r2 - i1).
        setInput(plan, true, k, Cx{r1 - i2, i1 + r2});
        setInput(plan, true, p - k, Cx{r1 + i2, r2 - i1});
    }
    clearPadding(plan);
    const double* pC = convolve(plan, true);
    for (int j = 0; j < p; ++j) {
        const Cx x = outputAt(plan, true, pC, j);
        row1[j] = x.re;
        row2[j] = x.im;
    }
}

void bluesteinRealForwardRows(int p, int count, double* rows, const BluesteinPlan& plan)
{
    // Real rows are p doubles apart. They go two per complex transform, and a leftover odd row is
    // done alone.
    int r = 0;
    for (; r + 1 < count; r += 2)
        dftRealForward2(plan, rows + static_cast<Index>(r) * p, rows + static_cast<Index>(r + 1) * p);
    if (r < count)
        dftRealForward1(plan, rows + static_cast<Index>(r) * p);
}

void bluesteinRealBackwardRows(int p, int count, double* rows, const BluesteinPlan& plan)
{
    int r = 0;
    for (; r + 1 < count; r += 2)
        dftRealBackward2(plan, rows + static_cast<Index>(r) * p, rows + static_cast<Index>(r + 1) * p);
    if (r < count)
        dftRealBackward1(plan, rows + static_cast<Index>(r) * p);
}

void bluesteinComplexForwardRows(int p, int count, double* rows, const BluesteinPlan& plan)
{
    // Complex rows are 2p doubles apart.
    for (int r = 0; r < count; ++r)
        dftComplexForward(plan, rows + 2 * static_cast<Index>(r) * p);
}

void bluesteinComplexBackwardRows(int p, int count, double* rows, const BluesteinPlan& plan)
{
    for (int r = 0; r < count; ++r)
        dftComplexBackward(plan, rows + 2 * static_cast<Index>(r) * p);
}

// The rows in ch: first the l1 real rows (X(0) and the multiples of ido of each group), then
// for every group k and s = 1 .. (ido-1)/2 one complex row of the frequencies s + ido·q.
void forwardPassBluestein(int ido, int p, int l1, double* cc, double* ch, const double* wa, const BluesteinPlan& plan)
{
    // With one group of one column, the whole stage is a single real length-p row, transformed in
    // place in cc.
    if (ido == 1 && l1 == 1) {
        bluesteinRealForwardRows(p, 1, cc, plan);
        return;
    }
    const int nHalf = (ido - 1) / 2;
    // cc holds element i of group k at input j at offset j·ido·l1 + k·ido + i.
    const Index nColumn = static_cast<Index>(ido) * l1;
    const Index nBlock = static_cast<Index>(p) * ido; // L, the length of a group's result
    double* realRows = ch;
    // ch holds l1 real rows of p doubles plus l1·(ido-1)/2 complex rows of 2p doubles, which is
    // l1·p·ido = n doubles for odd ido. In fft.cpp, ido is the product of the later factors, which
    // are Bluestein primes too, so it is odd and the nHalf pairs cover every column but 0.
    double* complexRows = ch + static_cast<Index>(l1) * p;

    for (int k = 0; k < l1; ++k) {
        const double* col = cc + static_cast<Index>(ido) * k;
        double* row = realRows + static_cast<Index>(k) * p;
        for (int j = 0; j < p; ++j)
            row[j] = col[j * nColumn];
        for (int s = 1; s <= nHalf; ++s) {
            double* crow = complexRows + 2 * static_cast<Index>(p) * (static_cast<Index>(k) * nHalf + (s - 1));
            for (int j = 0; j < p; ++j) {
                const Cx w = regionTwiddle(wa, ido, j, s);
                const double x = col[j * nColumn + 2 * s - 1];
                const double y = col[j * nColumn + 2 * s];
                // Multiplies the pair by conj(w(j, s)), the stage twiddle, before the length-p
                // DFT.
                crow[2 * j] = w.re * x + w.im * y;
                crow[2 * j + 1] = w.re * y - w.im * x;
            }
        }
    }

    bluesteinRealForwardRows(p, l1, realRows, plan);
    bluesteinComplexForwardRows(p, l1 * nHalf, complexRows, plan);

    for (int k = 0; k < l1; ++k) {
        // Results go back into cc, not ch, so fftForward and fftBackward do not exchange buffers
        // after this pass. Each group k gets a half-complex block of L = p·ido doubles.
        double* out = cc + nBlock * k;
        const double* row = realRows + static_cast<Index>(k) * p;
        out[0] = row[0];
        for (int q = 1; q <= (p - 1) / 2; ++q) {
            out[2 * static_cast<Index>(ido) * q - 1] = row[2 * q - 1];
            out[2 * static_cast<Index>(ido) * q] = row[2 * q];
        }
        for (int s = 1; s <= nHalf; ++s) {
            const double* crow = complexRows + 2 * static_cast<Index>(p) * (static_cast<Index>(k) * nHalf + (s - 1));
            for (int q = 0; q < p; ++q) {
                const Index u = s + static_cast<Index>(ido) * q;
                // Frequencies in the upper half are stored as the conjugate of their mirror v = L
                // - u; L is odd, so 2u never equals L. Example: ido = 3, p = 17 gives L = 51; s =
                // 1, q = 9 gives u = 28 and 2u = 56 ≥ 51, so v = 23 fills out[45] and out[46] with
                // the imaginary part negated.
                if (2 * u < nBlock) {
                    out[2 * u - 1] = crow[2 * q];
                    out[2 * u] = crow[2 * q + 1];
                } else {
                    const Index v = nBlock - u;
                    out[2 * v - 1] = crow[2 * q];
                    out[2 * v] = -crow[2 * q + 1];
                }
            }
        }
    }
}

void backwardPassBluestein(int ido, int p, int l1, double* cc, double* ch, const double* wa, const BluesteinPlan& plan)
{
    if (ido == 1 && l1 == 1) {
        bluesteinRealBackwardRows(p, 1, cc, plan);
        return;
    }
    const int nHalf = (ido - 1) / 2;
    const Index nColumn = static_cast<Index>(ido) * l1;
    const Index nBlock = static_cast<Index>(p) * ido;
    double* realRows = ch;
    double* complexRows = ch + static_cast<Index>(l1) * p;

    for (int k = 0; k < l1; ++k) {
        // Gathers each group's half-complex block back into rows, reversing the scatter of
        // forwardPassBluestein.
        const double* in = cc + nBlock * k;
        double* row = realRows + static_cast<Index>(k) * p;
        row[0] = in[0];
        for (int q = 1; q <= (p - 1) / 2; ++q) {
            row[2 * q - 1] = in[2 * static_cast<Index>(ido) * q - 1];
            row[2 * q] = in[2 * static_cast<Index>(ido) * q];
        }
        for (int s = 1; s <= nHalf; ++s) {
            double* crow = complexRows + 2 * static_cast<Index>(p) * (static_cast<Index>(k) * nHalf + (s - 1));
            for (int q = 0; q < p; ++q) {
                const Index u = s + static_cast<Index>(ido) * q;
                // The upper-half frequency u is read from its mirror and conjugated.
                if (2 * u < nBlock) {
                    crow[2 * q] = in[2 * u - 1];
                    crow[2 * q + 1] = in[2 * u];
                } else {
                    const Index v = nBlock - u;
                    crow[2 * q] = in[2 * v - 1];
                    crow[2 * q + 1] = -in[2 * v];
                }
            }
        }
    }

    bluesteinRealBackwardRows(p, l1, realRows, plan);
    bluesteinComplexBackwardRows(p, l1 * nHalf, complexRows, plan);

    for (int k = 0; k < l1; ++k) {
        double* col = cc + static_cast<Index>(ido) * k;
        const double* row = realRows + static_cast<Index>(k) * p;
        for (int j = 0; j < p; ++j)
            col[j * nColumn] = row[j];
        for (int s = 1; s <= nHalf; ++s) {
            const double* crow = complexRows + 2 * static_cast<Index>(p) * (static_cast<Index>(k) * nHalf + (s - 1));
            for (int j = 0; j < p; ++j) {
                const Cx w = regionTwiddle(wa, ido, j, s);
                const double x = crow[2 * j];
                const double y = crow[2 * j + 1];
                // Multiplies by w(j, s) itself, undoing the conjugate twiddle of the forward pass.
                col[j * nColumn + 2 * s - 1] = w.re * x - w.im * y;
                col[j * nColumn + 2 * s] = w.re * y + w.im * x;
            }
        }
    }
}

} // namespace accsyn
