#include "platform/fft/fft.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <numbers>
#include <vector>

namespace {

// Entry b is the byte b with its eight bits in reverse order.
constexpr std::array<std::uint8_t, 256> kBitReversal = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned r = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (b & (1u << bit))
                r |= 0x80u >> bit;
        table[b] = static_cast<std::uint8_t>(r);
    }
    return table;
}();

// e^(-2 pi i / m) = (cos(2 pi / m), -sin(2 pi / m)) for m = 2^2 .. 2^32, rounded to double
// from 200-bit values; the first is exactly -i.
constexpr ComplexValue kStageConstants[31] = {
    {0.0, -1.0},
    {0.7071067811865476, -0.7071067811865476},
    {0.9238795325112867, -0.3826834323650898},
    {0.9807852804032304, -0.19509032201612828},
    {0.9951847266721969, -0.0980171403295606},
    {0.9987954562051724, -0.049067674327418015},
    {0.9996988186962042, -0.024541228522912288},
    {0.9999247018391445, -0.012271538285719925},
    {0.9999811752826011, -0.006135884649154475},
    {0.9999952938095762, -0.003067956762965976},
    {0.9999988234517019, -0.0015339801862847657},
    {0.9999997058628822, -0.0007669903187427045},
    {0.9999999264657179, -0.00038349518757139556},
    {0.9999999816164293, -0.00019174759731070332},
    {0.9999999954041073, -9.587379909597734e-05},
    {0.9999999988510269, -4.793689960306688e-05},
    {0.9999999997127567, -2.396844980841822e-05},
    {0.9999999999281892, -1.1984224905069707e-05},
    {0.9999999999820472, -5.9921124526424275e-06},
    {0.9999999999955118, -2.996056226334661e-06},
    {0.999999999998878, -1.4980281131690111e-06},
    {0.9999999999997194, -7.490140565847157e-07},
    {0.9999999999999298, -3.7450702829238413e-07},
    {0.9999999999999825, -1.8725351414619535e-07},
    {0.9999999999999957, -9.362675707309808e-08},
    {0.9999999999999989, -4.6813378536549095e-08},
    {0.9999999999999998, -2.3406689268274554e-08},
    {0.9999999999999999, -1.1703344634137277e-08},
    {1.0, -5.8516723170686385e-09},
    {1.0, -2.9258361585343192e-09},
    {1.0, -1.4629180792671596e-09},
};

inline ComplexValue multiply(ComplexValue a, ComplexValue b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

inline ComplexValue polar(double dAngle)
{
    return {std::cos(dAngle), std::sin(dAngle)};
}

std::uint32_t reverse32(std::uint32_t u)
{
    return (std::uint32_t{kBitReversal[u & 0xffu]} << 24) | (std::uint32_t{kBitReversal[(u >> 8) & 0xffu]} << 16)
           | (std::uint32_t{kBitReversal[(u >> 16) & 0xffu]} << 8) | std::uint32_t{kBitReversal[u >> 24]};
}

// 1 << L is a power of two of at most 2^32: the bounds of the stage constants.
unsigned log2Exact(std::size_t n)
{
    unsigned nLog = 0;
    while ((std::size_t{1} << nLog) < n)
        ++nLog;
    return nLog;
}

struct CacheStore {
    std::mutex mutex;
    std::map<std::size_t, TwiddleTablePtr> tables; // by half size
};

CacheStore& cacheStore()
{
    static CacheStore store;
    return store;
}

TwiddleTablePtr buildTwiddleTable(std::size_t n)
{
    const std::size_t nHalf = n / 2;
    std::shared_ptr<ComplexValue[]> w(new ComplexValue[nHalf > 0 ? nHalf : 1]);
    if (nHalf >= 1)
        w[0] = {1.0, 0.0};
    std::size_t nStride = nHalf;
    std::size_t nSub = nHalf / 2;
    unsigned nStage = 0;
    for (std::size_t m = 4; m <= n; m *= 2, ++nStage) {
        const ComplexValue c = kStageConstants[nStage];
        for (std::size_t k = 0; k < nHalf; k += nStride)
            w[k + nSub] = multiply(w[k], c);
        nStride = nSub;
        nSub = nStride / 2;
    }
    return w;
}

TwiddleTablePtr cachedTable(std::size_t n)
{
    CacheStore& store = cacheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    TwiddleTablePtr& entry = store.tables[n / 2];
    if (!entry)
        entry = buildTwiddleTable(n);
    return entry;
}

// In place on 2^nLog values with the table of that size; the conjugated twiddles give the
// unscaled inverse.
template <bool bConjugate>
void fftRadix2(ComplexValue* x, unsigned nLog, const ComplexValue* pTable)
{
    const std::size_t n = std::size_t{1} << nLog;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const std::size_t r = reverse32(static_cast<std::uint32_t>(i)) >> (32 - nLog);
        if (i < r)
            std::swap(x[i], x[r]);
    }
    // Blocks outside, offsets inside: the same butterflies as offsets outside, but each block
    // stays in the cache while it is worked.
    for (std::size_t nSize = 2; nSize <= n; nSize *= 2) {
        const std::size_t nHalfSize = nSize / 2;
        const std::size_t nStride = n / nSize;
        for (std::size_t nStart = 0; nStart < n; nStart += nSize) {
            ComplexValue* pLow = x + nStart;
            ComplexValue* pHigh = pLow + nHalfSize;
            for (std::size_t j = 0; j < nHalfSize; ++j) {
                ComplexValue w = pTable[j * nStride];
                if constexpr (bConjugate)
                    w.im = -w.im;
                const ComplexValue t = multiply(w, pHigh[j]);
                pHigh[j] = {pLow[j].re - t.re, pLow[j].im - t.im};
                pLow[j] = {pLow[j].re + t.re, pLow[j].im + t.im};
            }
        }
    }
}

void fftRadix2Pair(ComplexValue* a, ComplexValue* b, unsigned nLog, const ComplexValue* pTable)
{
    fftRadix2<false>(a, nLog, pTable);
    fftRadix2<false>(b, nLog, pTable);
}

void fftRadix2InverseUnscaled(ComplexValue* a, unsigned nLog, const ComplexValue* pTable)
{
    fftRadix2<true>(a, nLog, pTable);
}

// e^(i sign pi q^2 / n). q^2 is reduced modulo 2n in integers first (the factor has that
// period), so that the angle stays below 2 pi and keeps full precision; formed directly, the
// angle reaches 4 pi n and the chirp of a record of 40000 samples would lose five digits.
ComplexValue chirp(std::int64_t q, std::uint64_t n, double dSign)
{
    const std::uint64_t nPeriod = 2 * n;
    const std::uint64_t r = static_cast<std::uint64_t>(q < 0 ? -q : q) % nPeriod;
    const std::uint64_t nSquare = (r * r) % nPeriod; // r < 2^32, so r * r fits
    return polar(dSign * std::numbers::pi * static_cast<double>(nSquare) / static_cast<double>(n));
}

// Bluestein: the transform as a convolution with a chirp, done by radix-2 transforms of the
// smallest power of two M not below 2n.
void fftBluestein(ComplexValue* x, std::size_t n, bool bInverse)
{
    const double dSign = bInverse ? -1.0 : 1.0;
    std::size_t nM = 1;
    unsigned nLog = 0;
    while (nM < 2 * n) {
        nM *= 2;
        ++nLog;
    }
    std::vector<ComplexValue> a(nM, ComplexValue{0.0, 0.0});
    std::vector<ComplexValue> b(nM);
    const TwiddleTablePtr pTable = cachedTable(nM);
    for (std::size_t j = 0; j < n; ++j)
        a[j] = multiply(x[j], chirp(static_cast<std::int64_t>(j), n, dSign));
    // q = 2n - 2 - j, from 2n - 2 down to 2n - 1 - M: output k is read at index 2n - 2 - k of
    // the product, where input i meets the chirp of q = i + k.
    const std::int64_t nTop = 2 * static_cast<std::int64_t>(n) - 2;
    for (std::size_t j = 0; j < nM; ++j)
        b[j] = chirp(nTop - static_cast<std::int64_t>(j), n, -dSign);
    fftRadix2Pair(a.data(), b.data(), nLog, pTable.get());
    for (std::size_t j = 0; j < nM; ++j)
        a[j] = multiply(a[j], b[j]);
    fftRadix2InverseUnscaled(a.data(), nLog, pTable.get());
    const double dScale = 1.0 / (static_cast<double>(nM) * (bInverse ? static_cast<double>(n) : 1.0));
    for (std::size_t k = 0; k < n; ++k) {
        const ComplexValue v =
            multiply(a[static_cast<std::size_t>(nTop) - k], chirp(static_cast<std::int64_t>(k), n, dSign));
        x[k] = {v.re * dScale, v.im * dScale};
    }
}

} // namespace

void fft(ComplexValue* data, int n, bool inverse)
{
    if (n <= 1 || data == nullptr)
        return;
    const std::size_t nCount = static_cast<std::size_t>(n);
    if ((nCount & (nCount - 1)) != 0) {
        fftBluestein(data, nCount, inverse);
        return;
    }
    const unsigned nLog = log2Exact(nCount);
    const TwiddleTablePtr pTable = cachedTable(nCount);
    if (!inverse) {
        fftRadix2<false>(data, nLog, pTable.get());
        return;
    }
    fftRadix2<true>(data, nLog, pTable.get());
    const double dScale = 1.0 / static_cast<double>(nCount);
    for (std::size_t k = 0; k < nCount; ++k) {
        data[k].re *= dScale;
        data[k].im *= dScale;
    }
}

TwiddleTablePtr twiddleTable(int n)
{
    if (n < 1 || (n & (n - 1)) != 0)
        return nullptr;
    return cachedTable(static_cast<std::size_t>(n));
}

void TwiddleCache::clear()
{
    CacheStore& store = cacheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.tables.clear();
}

std::size_t TwiddleCache::size()
{
    CacheStore& store = cacheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.tables.size();
}

void realForwardFft(const SampledSignal& signal, HalfSpectrum& out, ComplexValue* work)
{
    const int n = signal.count;
    if (n <= 0)
        return;
    for (int k = 0; k < n; ++k)
        work[k] = {static_cast<double>(signal.samples[k]), 0.0};
    fft(work, n, false);
    // The product in single precision, as the synthesis forms its frequency step.
    const float fDuration = static_cast<float>(n) * signal.timeStep;
    const double dDf = 1.0 / static_cast<double>(fDuration);
    const int nBins = out.count < n ? out.count : n;
    for (int k = 0; k < nBins; ++k) {
        out.frequency[k] = k * dDf;
        out.re[k] = work[k].re;
        out.im[k] = work[k].im;
    }
}

void realInverseFft(const HalfSpectrum& in, SampledSignal& out, ComplexValue* work)
{
    const int n = out.count;
    if (n <= 0 || in.count <= 0)
        return;
    for (int k = 0; k < n; ++k)
        work[k] = {0.0, 0.0};
    work[0] = {in.re[0], in.im[0]};
    const int nBins = in.count < n ? in.count : n;
    for (int k = 1; k < nBins; ++k) {
        work[k] = {in.re[k], in.im[k]};
        work[n - k] = {in.re[k], -in.im[k]};
    }
    fft(work, n, true);
    for (int k = 0; k < n; ++k)
        out.samples[k] = static_cast<float>(work[k].re);
    out.count = n;
}

// With Z the transform of z = even + i odd samples, E[k] = (Z[k] + conj Z[h-k]) / 2 and
// O[k] = (Z[k] - conj Z[h-k]) / 2i are the transforms of the even and the odd samples, and
// X[k] = E[k] + W^k O[k] with W = e^(-2 pi i / n); W^h = -1.
void packedRealFft(ComplexValue* z, int nHalf, ComplexValue* spectrum)
{
    if (nHalf < 1 || (nHalf & (nHalf - 1)) != 0)
        return;
    fft(z, nHalf, false);
    const std::size_t h = static_cast<std::size_t>(nHalf);
    const TwiddleTablePtr pTable = cachedTable(2 * h);
    const ComplexValue* pTwiddle = pTable.get();
    for (std::size_t k = 0; k <= h; ++k) {
        // Bins 0 and h both read Z[0] (the transform of z has period h).
        const ComplexValue zk = z[k < h ? k : 0];
        const ComplexValue zm = z[k > 0 ? h - k : 0];
        const ComplexValue even{0.5 * (zk.re + zm.re), 0.5 * (zk.im - zm.im)};
        const ComplexValue odd{0.5 * (zk.im + zm.im), -0.5 * (zk.re - zm.re)};
        const ComplexValue w = k < h ? pTwiddle[k] : ComplexValue{-1.0, 0.0};
        const ComplexValue t = multiply(w, odd);
        spectrum[k] = {even.re + t.re, even.im + t.im};
    }
}

// E[k] = (X[k] + conj X[h-k]) / 2, O[k] = (X[k] - conj X[h-k]) W^-k / 2, and z is the inverse
// transform of E + i O.
void packedRealInverseFft(const ComplexValue* spectrum, int nHalf, ComplexValue* z)
{
    if (nHalf < 1 || (nHalf & (nHalf - 1)) != 0)
        return;
    const std::size_t h = static_cast<std::size_t>(nHalf);
    const TwiddleTablePtr pTable = cachedTable(2 * h);
    const ComplexValue* pTwiddle = pTable.get();
    for (std::size_t k = 0; k < h; ++k) {
        const ComplexValue xk = spectrum[k];
        const ComplexValue xm = spectrum[h - k];
        const ComplexValue even{0.5 * (xk.re + xm.re), 0.5 * (xk.im - xm.im)};
        const ComplexValue difference{0.5 * (xk.re - xm.re), 0.5 * (xk.im + xm.im)};
        const ComplexValue odd = multiply(difference, ComplexValue{pTwiddle[k].re, -pTwiddle[k].im});
        z[k] = {even.re - odd.im, even.im + odd.re};
    }
    fft(z, nHalf, true);
}
