#include "platform/fft/fft.h"

#include "accsyn/fft_complex.h"
#include "accsyn/internal_error.h"
#include "accsyn/unit_roots.h" // fftGoodSize

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

namespace {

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

// The generator library's complex transform for a length of factors 2, 3 and 5 (fft_complex.h):
// its factor list and twiddle table. An empty factor list marks a length it does not take.
struct ComplexPlan {
    std::vector<int> vecFactors;
    std::vector<double> vecTable;
};
using ComplexPlanPtr = std::shared_ptr<const ComplexPlan>;

struct BluesteinTables;

struct CacheStore {
    std::mutex mutex;
    std::map<std::size_t, TwiddleTablePtr> tables; // by half size
    std::map<std::size_t, ComplexPlanPtr> plans;   // by length
    std::map<std::size_t, TwiddleTablePtr> halfTables; // by length, for even lengths not powers of two
    std::map<std::pair<std::size_t, bool>, std::shared_ptr<const BluesteinTables>> bluestein; // by length, inverse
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

// The plan for n >= 2, built on first request.
ComplexPlanPtr cachedComplexPlan(std::size_t n)
{
    CacheStore& store = cacheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    ComplexPlanPtr& entry = store.plans[n];
    if (!entry) {
        auto plan = std::make_shared<ComplexPlan>();
        const int m = static_cast<int>(n);
        try {
            accsyn::complexFactorize(m, plan->vecFactors);
        } catch (const accsyn::InternalError&) {
            plan->vecFactors.clear(); // more factors than the transform takes
        }
        if (!plan->vecFactors.empty() && plan->vecFactors.back() > 6)
            plan->vecFactors.clear();
        if (!plan->vecFactors.empty()) {
            std::vector<int> vecScratch;
            accsyn::complexTwiddles(m, plan->vecFactors, plan->vecTable, vecScratch);
        }
        entry = std::move(plan);
    }
    return entry;
}

// A complex value is two doubles, real part first, as the generator library's transform
// takes them.
double* asDoubles(ComplexValue* x)
{
    static_assert(sizeof(ComplexValue) == 2 * sizeof(double));
    return reinterpret_cast<double*>(x);
}

// The unscaled transform of the n values of x in place with a plan that takes n; bInverse
// conjugates on the way in and out (the exponent's sign turned). work holds n values.
void fftPlanned(const ComplexPlan& plan, ComplexValue* x, std::size_t n, bool bInverse, ComplexValue* work)
{
    if (bInverse) {
        for (std::size_t k = 0; k < n; ++k)
            x[k].im = -x[k].im;
    }
    double* a = asDoubles(x);
    double* b = asDoubles(work);
    accsyn::complexForward(static_cast<int>(n), plan.vecFactors, plan.vecTable.data(), a, b);
    if (a != asDoubles(x))
        std::memcpy(x, a, n * sizeof(ComplexValue));
    if (bInverse) {
        for (std::size_t k = 0; k < n; ++k)
            x[k].im = -x[k].im;
    }
}

// The second array of the passes, one per thread, kept between calls.
ComplexValue* workArray(std::size_t n)
{
    thread_local std::vector<ComplexValue> vecWork;
    if (vecWork.size() < n)
        vecWork.resize(n);
    return vecWork.data();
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

// What Bluestein's transform of n values in one direction needs besides the data: the length M
// of its convolution (the smallest 2^a·3^b·5^c not below 2n - 1, so that the cyclic convolution
// holds the whole linear one), that length's plan, the chirp by which input and output are
// multiplied, and the transform of the chirp it is convolved with.
struct BluesteinTables {
    std::size_t nM = 0;
    ComplexPlanPtr pPlan;
    std::vector<ComplexValue> vecChirp;  // n values
    std::vector<ComplexValue> vecFilter; // M values
};
using BluesteinTablesPtr = std::shared_ptr<const BluesteinTables>;

BluesteinTablesPtr buildBluesteinTables(std::size_t n, bool bInverse)
{
    const double dSign = bInverse ? -1.0 : 1.0;
    auto tables = std::make_shared<BluesteinTables>();
    tables->nM = static_cast<std::size_t>(accsyn::fftGoodSize(static_cast<int>(2 * n - 1)));
    tables->pPlan = cachedComplexPlan(tables->nM);
    tables->vecChirp.resize(n);
    for (std::size_t j = 0; j < n; ++j)
        tables->vecChirp[j] = chirp(static_cast<std::int64_t>(j), n, dSign);
    // q = 2n - 2 - j, from 2n - 2 down to 2n - 1 - M: output k is read at index 2n - 2 - k of
    // the product, where input i meets the chirp of q = i + k.
    const std::int64_t nTop = 2 * static_cast<std::int64_t>(n) - 2;
    std::vector<ComplexValue>& filter = tables->vecFilter;
    filter.resize(tables->nM);
    for (std::size_t j = 0; j < tables->nM; ++j)
        filter[j] = chirp(nTop - static_cast<std::int64_t>(j), n, -dSign);
    fftPlanned(*tables->pPlan, filter.data(), tables->nM, false, workArray(tables->nM));
    return tables;
}

// The tables for n and a direction, built on first request (outside the lock, as they take
// the plan of their convolution length from the cache themselves).
BluesteinTablesPtr cachedBluesteinTables(std::size_t n, bool bInverse)
{
    CacheStore& store = cacheStore();
    const std::pair<std::size_t, bool> key{n, bInverse};
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        const auto it = store.bluestein.find(key);
        if (it != store.bluestein.end())
            return it->second;
    }
    BluesteinTablesPtr tables = buildBluesteinTables(n, bInverse);
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.bluestein.emplace(key, std::move(tables)).first->second;
}

// Bluestein: the transform as a convolution with a chirp.
void fftBluestein(ComplexValue* x, std::size_t n, bool bInverse)
{
    const BluesteinTablesPtr pTables = cachedBluesteinTables(n, bInverse);
    const std::size_t nM = pTables->nM;
    std::vector<ComplexValue> a(nM, ComplexValue{0.0, 0.0});
    ComplexValue* pWork = workArray(nM);
    const ComplexValue* pChirp = pTables->vecChirp.data();
    const ComplexValue* pFilter = pTables->vecFilter.data();
    for (std::size_t j = 0; j < n; ++j)
        a[j] = multiply(x[j], pChirp[j]);
    fftPlanned(*pTables->pPlan, a.data(), nM, false, pWork);
    for (std::size_t j = 0; j < nM; ++j)
        a[j] = multiply(a[j], pFilter[j]);
    fftPlanned(*pTables->pPlan, a.data(), nM, true, pWork);
    const double dScale = 1.0 / (static_cast<double>(nM) * (bInverse ? static_cast<double>(n) : 1.0));
    const std::size_t nTop = 2 * n - 2;
    for (std::size_t k = 0; k < n; ++k) {
        const ComplexValue v = multiply(a[nTop - k], pChirp[k]);
        x[k] = {v.re * dScale, v.im * dScale};
    }
}

// e^(-2 pi i k / n), k < n/2, for an even n: the twiddle table of a power of two, otherwise one
// built from the generator library's roots of unity and cached beside it.
TwiddleTablePtr halfTwiddleTable(std::size_t n)
{
    if ((n & (n - 1)) == 0)
        return cachedTable(n);
    CacheStore& store = cacheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    TwiddleTablePtr& entry = store.halfTables[n];
    if (!entry) {
        const std::size_t h = n / 2;
        std::shared_ptr<ComplexValue[]> w(new ComplexValue[h]);
        accsyn::UnitRootTable roots;
        accsyn::unitRootTableInit(static_cast<int>(n), roots);
        for (std::size_t k = 0; k < h; ++k) {
            int nExp = static_cast<int>(k);
            const accsyn::UnitRoot r = accsyn::unitRootAt(roots, nExp);
            w[k] = {r.dRe, -r.dIm};
        }
        accsyn::unitRootTableFree(roots);
        entry = std::move(w);
    }
    return entry;
}

// With Z the transform of z = even + i odd samples (h values), E[k] = (Z[k] + conj Z[h-k]) / 2
// and O[k] = (Z[k] - conj Z[h-k]) / 2i are the transforms of the even and the odd samples, and
// X[k] = E[k] + W^k O[k] with W = e^(-2 pi i / 2h) (pTwiddle[k]); W^h = -1. Hands bins
// k = 0 .. nCount-1 (nCount <= h + 1) to sink(k, X[k]).
template <class Sink>
void unpackHalfSpectrum(const ComplexValue* z, std::size_t h, const ComplexValue* pTwiddle, std::size_t nCount,
                        Sink sink)
{
    for (std::size_t k = 0; k < nCount; ++k) {
        // Bins 0 and h both read Z[0] (the transform of z has period h).
        const ComplexValue zk = z[k < h ? k : 0];
        const ComplexValue zm = z[k > 0 ? h - k : 0];
        const ComplexValue even{0.5 * (zk.re + zm.re), 0.5 * (zk.im - zm.im)};
        const ComplexValue odd{0.5 * (zk.im + zm.im), -0.5 * (zk.re - zm.re)};
        const ComplexValue w = k < h ? pTwiddle[k] : ComplexValue{-1.0, 0.0};
        const ComplexValue t = multiply(w, odd);
        sink(k, ComplexValue{even.re + t.re, even.im + t.im});
    }
}

// The reverse: from bins X[k] = bin(k), k = 0 .. h, of the spectrum of 2h real samples,
// E[k] = (X[k] + conj X[h-k]) / 2, O[k] = (X[k] - conj X[h-k]) W^-k / 2, and z (h values)
// receives E + i O, whose inverse transform is the samples in pairs.
template <class Bin>
void packHalfSpectrum(Bin bin, std::size_t h, const ComplexValue* pTwiddle, ComplexValue* z)
{
    for (std::size_t k = 0; k < h; ++k) {
        const ComplexValue xk = bin(k);
        const ComplexValue xm = bin(h - k);
        const ComplexValue even{0.5 * (xk.re + xm.re), 0.5 * (xk.im - xm.im)};
        const ComplexValue difference{0.5 * (xk.re - xm.re), 0.5 * (xk.im + xm.im)};
        const ComplexValue odd = multiply(difference, ComplexValue{pTwiddle[k].re, -pTwiddle[k].im});
        z[k] = {even.re - odd.im, even.im + odd.re};
    }
}

} // namespace

void fft(ComplexValue* data, int n, bool inverse)
{
    if (n <= 1 || data == nullptr)
        return;
    const std::size_t nCount = static_cast<std::size_t>(n);
    const ComplexPlanPtr pPlan = cachedComplexPlan(nCount);
    if (pPlan->vecFactors.empty()) {
        fftBluestein(data, nCount, inverse);
        return;
    }
    fftPlanned(*pPlan, data, nCount, inverse, workArray(nCount));
    if (!inverse)
        return;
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
    store.plans.clear();
    store.halfTables.clear();
    store.bluestein.clear();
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
    // The product in single precision, as the synthesis forms its frequency step.
    const float fDuration = static_cast<float>(n) * signal.timeStep;
    const double dDf = 1.0 / static_cast<double>(fDuration);
    const int nBins = out.count < n ? out.count : n;
    for (int k = 0; k < nBins; ++k)
        out.frequency[k] = k * dDf;
    if (n % 2 == 1) {
        for (int k = 0; k < n; ++k)
            work[k] = {static_cast<double>(signal.samples[k]), 0.0};
        fft(work, n, false);
        for (int k = 0; k < nBins; ++k) {
            out.re[k] = work[k].re;
            out.im[k] = work[k].im;
        }
        return;
    }
    // An even count goes through a transform of half the length, the samples packed in pairs.
    const int h = n / 2;
    for (int j = 0; j < h; ++j)
        work[j] = {static_cast<double>(signal.samples[2 * j]), static_cast<double>(signal.samples[2 * j + 1])};
    fft(work, h, false);
    const TwiddleTablePtr pTable = halfTwiddleTable(static_cast<std::size_t>(n));
    const int nUnpacked = nBins < h + 1 ? nBins : h + 1;
    unpackHalfSpectrum(work, static_cast<std::size_t>(h), pTable.get(), static_cast<std::size_t>(nUnpacked),
                       [&](std::size_t k, ComplexValue v) {
                           out.re[k] = v.re;
                           out.im[k] = v.im;
                       });
    for (int k = h + 1; k < nBins; ++k) {
        out.re[k] = out.re[n - k];
        out.im[k] = -out.im[n - k];
    }
}

void realInverseFft(const HalfSpectrum& in, SampledSignal& out, ComplexValue* work)
{
    const int n = out.count;
    if (n <= 0 || in.count <= 0)
        return;
    const int nBins = in.count < n ? in.count : n;
    if (n % 2 == 1) {
        for (int k = 0; k < n; ++k)
            work[k] = {0.0, 0.0};
        work[0] = {in.re[0], in.im[0]};
        for (int k = 1; k < nBins; ++k) {
            work[k] = {in.re[k], in.im[k]};
            work[n - k] = {in.re[k], -in.im[k]};
        }
        fft(work, n, true);
        for (int k = 0; k < n; ++k)
            out.samples[k] = static_cast<float>(work[k].re);
        out.count = n;
        return;
    }
    // Only the real part of the inverse is kept, which is the inverse of the spectrum's
    // conjugate-symmetric part: bins 0 and n/2 lose their imaginary parts, and a bin k below
    // n/2 is the conjugate of bin n-k where that was supplied (it was written last).
    const int h = n / 2;
    const auto bin = [&](std::size_t u) -> ComplexValue {
        const int k = static_cast<int>(u);
        if (k == 0 || k == h)
            return {k < nBins ? in.re[k] : 0.0, 0.0};
        if (n - k < nBins)
            return {in.re[n - k], -in.im[n - k]};
        return k < nBins ? ComplexValue{in.re[k], in.im[k]} : ComplexValue{0.0, 0.0};
    };
    const TwiddleTablePtr pTable = halfTwiddleTable(static_cast<std::size_t>(n));
    packHalfSpectrum(bin, static_cast<std::size_t>(h), pTable.get(), work);
    fft(work, h, true);
    unpackRealSamples(work, static_cast<std::size_t>(n), 0, out.samples);
    out.count = n;
}

void packedRealFft(ComplexValue* z, int nHalf, ComplexValue* spectrum)
{
    if (nHalf < 1 || (nHalf & (nHalf - 1)) != 0)
        return;
    fft(z, nHalf, false);
    const std::size_t h = static_cast<std::size_t>(nHalf);
    const TwiddleTablePtr pTable = cachedTable(2 * h);
    unpackHalfSpectrum(z, h, pTable.get(), h + 1, [&](std::size_t k, ComplexValue v) { spectrum[k] = v; });
}

void packedRealInverseFft(const ComplexValue* spectrum, int nHalf, ComplexValue* z)
{
    if (nHalf < 1 || (nHalf & (nHalf - 1)) != 0)
        return;
    const std::size_t h = static_cast<std::size_t>(nHalf);
    const TwiddleTablePtr pTable = cachedTable(2 * h);
    packHalfSpectrum([&](std::size_t k) { return spectrum[k]; }, h, pTable.get(), z);
    fft(z, nHalf, true);
}
