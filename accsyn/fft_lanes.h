#pragma once

#include <cstddef>
#include <cstring>

// Lanes for the inner loops of the transform passes. A pass body is written once as a template
// over a lane type and run with FourLanes for four neighbouring complex values at a time (two
// complex doubles per 256-bit register: real parts in one vector, imaginary parts in another)
// and with OneLane for what is left. Every lane performs exactly the operations of the one-lane
// path in the same order, and the library is built without contraction into fused multiply-adds,
// so the result is bit-identical to the one-lane path. Include only from this library's sources.
//
// A complex value is a pair of doubles, real part first. The loads and stores take the address
// of the first value's real part; the reversed ones walk down from it, two doubles a step, as the
// mirrored half of a half-complex spectrum does.

// The passes that use FourLanes are compiled once per vector instruction set and picked at load
// time (GCC and Clang on x86-64), as the oscillator kernel is; the lane helpers must be inlined
// into each copy.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
#define ACCSYN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ACCSYN_VECTOR_CLONES
#endif
#if defined(__GNUC__)
#define ACCSYN_FORCE_INLINE __attribute__((always_inline)) inline
#define ACCSYN_INLINE_LAMBDA __attribute__((always_inline))
#else
#define ACCSYN_FORCE_INLINE inline
#define ACCSYN_INLINE_LAMBDA
#endif

namespace accsyn::lanes {

// Whether the passes use FourLanes where a run of at least four values allows it; switching it
// off runs every value through OneLane, so that tests can show the two agree.
void setFourLanesEnabled(bool bEnabled);
[[nodiscard]] bool fourLanesEnabled();

struct OneLane {
    using V = double;
    static constexpr int kCount = 1;

    static ACCSYN_FORCE_INLINE void load(const double* p, V& re, V& im)
    {
        re = p[0];
        im = p[1];
    }
    static ACCSYN_FORCE_INLINE void loadReversed(const double* p, V& re, V& im) { load(p, re, im); }
    static ACCSYN_FORCE_INLINE void store(double* p, V re, V im)
    {
        p[0] = re;
        p[1] = im;
    }
    static ACCSYN_FORCE_INLINE void storeReversed(double* p, V re, V im) { store(p, re, im); }
    static ACCSYN_FORCE_INLINE void loadRun(const double* p, V& v) { v = *p; }
    static ACCSYN_FORCE_INLINE void storeRun(double* p, V v) { *p = v; }
    static ACCSYN_FORCE_INLINE void loadEvery(const double* p, std::ptrdiff_t, V& v) { v = *p; }
    static ACCSYN_FORCE_INLINE void storeEvery(double* p, std::ptrdiff_t, V v) { *p = v; }
    static ACCSYN_FORCE_INLINE void loadRows(const double* p, V& a, V& b, V& c, V& d, std::ptrdiff_t = 4)
    {
        a = p[0];
        b = p[1];
        c = p[2];
        d = p[3];
    }
    static ACCSYN_FORCE_INLINE void storeRows(double* p, V a, V b, V c, V d, std::ptrdiff_t = 4)
    {
        p[0] = a;
        p[1] = b;
        p[2] = c;
        p[3] = d;
    }
};

#if defined(__GNUC__)
struct FourLanes {
    using V = double __attribute__((vector_size(32)));
    static constexpr int kCount = 4;

    // Values p, p+2, p+4, p+6 (complex indices 0..3) into lanes 0..3.
    static ACCSYN_FORCE_INLINE void load(const double* p, V& re, V& im)
    {
        V a;
        V b;
        std::memcpy(&a, p, sizeof a);
        std::memcpy(&b, p + 4, sizeof b);
        re = __builtin_shufflevector(a, b, 0, 2, 4, 6);
        im = __builtin_shufflevector(a, b, 1, 3, 5, 7);
    }
    // Values p, p-2, p-4, p-6 into lanes 0..3.
    static ACCSYN_FORCE_INLINE void loadReversed(const double* p, V& re, V& im)
    {
        V a;
        V b;
        std::memcpy(&a, p - 6, sizeof a);
        std::memcpy(&b, p - 2, sizeof b);
        re = __builtin_shufflevector(a, b, 6, 4, 2, 0);
        im = __builtin_shufflevector(a, b, 7, 5, 3, 1);
    }
    static ACCSYN_FORCE_INLINE void store(double* p, V re, V im)
    {
        const V a = __builtin_shufflevector(re, im, 0, 4, 1, 5);
        const V b = __builtin_shufflevector(re, im, 2, 6, 3, 7);
        std::memcpy(p, &a, sizeof a);
        std::memcpy(p + 4, &b, sizeof b);
    }
    static ACCSYN_FORCE_INLINE void storeReversed(double* p, V re, V im)
    {
        const V a = __builtin_shufflevector(re, im, 3, 7, 2, 6);
        const V b = __builtin_shufflevector(re, im, 1, 5, 0, 4);
        std::memcpy(p - 6, &a, sizeof a);
        std::memcpy(p - 2, &b, sizeof b);
    }
    // Doubles p .. p+3 into lanes 0..3.
    static ACCSYN_FORCE_INLINE void loadRun(const double* p, V& v) { std::memcpy(&v, p, sizeof v); }
    static ACCSYN_FORCE_INLINE void storeRun(double* p, V v) { std::memcpy(p, &v, sizeof v); }
    // Doubles p, p + nStride, p + 2·nStride, p + 3·nStride into lanes 0..3.
    static ACCSYN_FORCE_INLINE void loadEvery(const double* p, std::ptrdiff_t nStride, V& v)
    {
        v = V{p[0], p[nStride], p[2 * nStride], p[3 * nStride]};
    }
    static ACCSYN_FORCE_INLINE void storeEvery(double* p, std::ptrdiff_t nStride, V v)
    {
        p[0] = v[0];
        p[nStride] = v[1];
        p[2 * nStride] = v[2];
        p[3 * nStride] = v[3];
    }
    // Four rows of four doubles, row g at p + g·nStride: lane g of a, b, c, d holds row g.
    static ACCSYN_FORCE_INLINE void loadRows(const double* p, V& a, V& b, V& c, V& d, std::ptrdiff_t nStride = 4)
    {
        loadRun(p, a);
        loadRun(p + nStride, b);
        loadRun(p + 2 * nStride, c);
        loadRun(p + 3 * nStride, d);
        transpose(a, b, c, d);
    }
    static ACCSYN_FORCE_INLINE void storeRows(double* p, V a, V b, V c, V d, std::ptrdiff_t nStride = 4)
    {
        transpose(a, b, c, d);
        storeRun(p, a);
        storeRun(p + nStride, b);
        storeRun(p + 2 * nStride, c);
        storeRun(p + 3 * nStride, d);
    }
    static ACCSYN_FORCE_INLINE void transpose(V& a, V& b, V& c, V& d)
    {
        const V t0 = __builtin_shufflevector(a, b, 0, 4, 2, 6);
        const V t1 = __builtin_shufflevector(a, b, 1, 5, 3, 7);
        const V t2 = __builtin_shufflevector(c, d, 0, 4, 2, 6);
        const V t3 = __builtin_shufflevector(c, d, 1, 5, 3, 7);
        a = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
        b = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
        c = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
        d = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
    }
};
#endif

// Runs body(lane, i) for i = iFirst, iFirst + 2, ... below iEnd. With bFour and at least four
// values, all go four at a time: the last four start where they end at the last value, so they
// may repeat values already done, which is harmless as long as body writes only outside what it
// reads. Otherwise one at a time; kFour false leaves FourLanes out altogether.
template <bool kFour = true, class Body>
ACCSYN_FORCE_INLINE void forEachValue(bool bFour, int iFirst, int iEnd, Body body)
{
    int i = iFirst;
#if defined(__GNUC__)
    if constexpr (kFour) {
        if (bFour && iFirst + 6 < iEnd) {
            for (; i + 6 < iEnd; i += 8)
                body(FourLanes{}, i);
            if (i < iEnd)
                body(FourLanes{}, i + 2 * ((iEnd - 1 - i) / 2) - 6);
            return;
        }
    }
#else
    (void)bFour;
#endif
    for (; i < iEnd; i += 2)
        body(OneLane{}, i);
}

// Runs body(lane, k) for k = 0 .. nCount-1, four at a time when bFour and at least four
// remain (the last four overlapping as in forEachValue), otherwise one at a time.
template <class Body>
ACCSYN_FORCE_INLINE void forEachGroup(bool bFour, int nCount, Body body)
{
    int k = 0;
#if defined(__GNUC__)
    if (bFour && nCount >= 4) {
        for (; k + 3 < nCount; k += 4)
            body(FourLanes{}, k);
        if (k < nCount)
            body(FourLanes{}, nCount - 4);
        return;
    }
#else
    (void)bFour;
#endif
    for (; k < nCount; ++k)
        body(OneLane{}, k);
}

} // namespace accsyn::lanes
