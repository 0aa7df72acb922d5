#pragma once

// Direct long-double evaluations of what the transforms of the library compute, by their
// definitions, for the FFT tests.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

namespace accsyn_test {

using LComplex = std::complex<long double>;

inline constexpr long double kTwoPi = 6.283185307179586476925286766559L;

// e^(sign·2πi·e/n) for an exponent reduced modulo n.
inline LComplex rootOf(std::int64_t e, std::int64_t n, int nSign)
{
    e %= n;
    if (e < 0)
        e += n;
    const long double theta = kTwoPi * static_cast<long double>(e) / static_cast<long double>(n);
    return {std::cos(theta), nSign * std::sin(theta)};
}

// Deterministic samples in [-1, 1).
inline std::vector<double> randomSamples(std::size_t n, std::uint64_t uSeed)
{
    std::mt19937_64 gen(uSeed);
    std::vector<double> vec(n);
    for (double& d : vec)
        d = static_cast<double>(gen() >> 11) * 0x1.0p-52 - 1.0;
    return vec;
}

// The trigonometric coefficients of the library's layout, by direct sums.
inline std::vector<long double> directCoefficients(const std::vector<double>& x)
{
    const auto n = static_cast<std::int64_t>(x.size());
    std::vector<long double> vecCos(static_cast<std::size_t>(n));
    std::vector<long double> vecSin(static_cast<std::size_t>(n));
    for (std::int64_t e = 0; e < n; ++e) {
        const LComplex w = rootOf(e, n, 1);
        vecCos[static_cast<std::size_t>(e)] = w.real();
        vecSin[static_cast<std::size_t>(e)] = w.imag();
    }
    std::vector<long double> c(static_cast<std::size_t>(n));
    for (std::int64_t k = 0; 2 * k <= n; ++k) {
        long double a = 0.0L;
        long double b = 0.0L;
        std::int64_t e = 0;
        for (std::int64_t j = 0; j < n; ++j) {
            a += x[static_cast<std::size_t>(j)] * vecCos[static_cast<std::size_t>(e)];
            b += x[static_cast<std::size_t>(j)] * vecSin[static_cast<std::size_t>(e)];
            e += k;
            if (e >= n)
                e -= n;
        }
        if (k == 0)
            c[0] = a / n;
        else if (2 * k == n)
            c[static_cast<std::size_t>(n - 1)] = a / n;
        else {
            c[static_cast<std::size_t>(2 * k - 1)] = 2 * a / n;
            c[static_cast<std::size_t>(2 * k)] = 2 * b / n;
        }
    }
    return c;
}

// Coefficient number nPos of the layout alone, by a direct sum over the samples. The root is
// advanced by multiplication and evaluated afresh every 64 samples, which keeps its error far
// below the double rounding under test.
inline long double directCoefficientAt(const std::vector<double>& x, std::int64_t nPos)
{
    const auto n = static_cast<std::int64_t>(x.size());
    const bool bNyquist = n % 2 == 0 && nPos == n - 1;
    const std::int64_t k = nPos == 0 ? 0 : (bNyquist ? n / 2 : (nPos + 1) / 2);
    const bool bSine = nPos != 0 && !bNyquist && nPos % 2 == 0;
    const LComplex step = rootOf(k, n, 1);
    LComplex w = 1;
    long double s = 0.0L;
    for (std::int64_t j = 0; j < n; ++j) {
        // Written out: the library's complex product checks for NaN and is many times slower.
        w = j % 64 == 0 ? rootOf(j * k, n, 1)
                        : LComplex(w.real() * step.real() - w.imag() * step.imag(),
                                   w.real() * step.imag() + w.imag() * step.real());
        s += x[static_cast<std::size_t>(j)] * (bSine ? w.imag() : w.real());
    }
    return (k == 0 || 2 * k == n) ? s / n : 2 * s / n;
}

// Direct DFT of complex values with e^(sign·2πijk/m), unscaled.
inline std::vector<LComplex> directDft(const std::vector<LComplex>& z, int nSign)
{
    const auto m = static_cast<std::int64_t>(z.size());
    std::vector<LComplex> roots(z.size());
    for (std::int64_t e = 0; e < m; ++e)
        roots[static_cast<std::size_t>(e)] = rootOf(e, m, nSign);
    std::vector<LComplex> out(z.size());
    for (std::int64_t k = 0; k < m; ++k) {
        LComplex s = 0;
        std::int64_t e = 0;
        for (std::int64_t j = 0; j < m; ++j) {
            s += z[static_cast<std::size_t>(j)] * roots[static_cast<std::size_t>(e)];
            e += k;
            if (e >= m)
                e -= m;
        }
        out[static_cast<std::size_t>(k)] = s;
    }
    return out;
}

// A spectrum of length L in half-complex order, read into all L complex values.
inline std::vector<LComplex> decodeHalfComplex(const double* h, int L, std::ptrdiff_t nStride = 1)
{
    std::vector<LComplex> X(static_cast<std::size_t>(L));
    X[0] = h[0];
    for (int u = 1; 2 * u < L; ++u) {
        X[static_cast<std::size_t>(u)] = LComplex(h[(2 * u - 1) * nStride], h[2 * u * nStride]);
        X[static_cast<std::size_t>(L - u)] = std::conj(X[static_cast<std::size_t>(u)]);
    }
    if (L % 2 == 0)
        X[static_cast<std::size_t>(L / 2)] = h[(L - 1) * nStride];
    return X;
}

// The half-complex order of a conjugate-symmetric spectrum of length L.
inline std::vector<long double> encodeHalfComplex(const std::vector<LComplex>& X)
{
    const int L = static_cast<int>(X.size());
    std::vector<long double> h(static_cast<std::size_t>(L));
    h[0] = X[0].real();
    for (int u = 1; 2 * u < L; ++u) {
        h[static_cast<std::size_t>(2 * u - 1)] = X[static_cast<std::size_t>(u)].real();
        h[static_cast<std::size_t>(2 * u)] = X[static_cast<std::size_t>(u)].imag();
    }
    if (L % 2 == 0)
        h[static_cast<std::size_t>(L - 1)] = X[static_cast<std::size_t>(L / 2)].real();
    return h;
}

// A twiddle region of a real radix pass: ip-1 blocks of ido-1 doubles holding
// (cos θ, sin θ), θ = 2π·j·s/(ip·ido), followed, for a generic radix, by its roots
// (cos 2πq/ip, sin 2πq/ip).
inline std::vector<double> passRegion(int ido, int ip, bool bWithRoots)
{
    std::vector<double> wa(static_cast<std::size_t>(ido) * (ip - 1) + 2, 0.0);
    const int L = ip * ido;
    for (int j = 1; j < ip; ++j) {
        for (int s = 1; s <= (ido - 1) / 2; ++s) {
            const LComplex w = rootOf(static_cast<std::int64_t>(j) * s, L, 1);
            const std::size_t nAt = static_cast<std::size_t>(j - 1) * (ido - 1) + 2 * (s - 1);
            wa[nAt] = static_cast<double>(w.real());
            wa[nAt + 1] = static_cast<double>(w.imag());
        }
    }
    if (bWithRoots) {
        const std::size_t nRoots = static_cast<std::size_t>(ip - 1) * (ido - 1);
        for (int q = 1; q <= (ip - 1) / 2; ++q) {
            const LComplex w = rootOf(q, ip, 1);
            wa[nRoots + 2 * (q - 1)] = static_cast<double>(w.real());
            wa[nRoots + 2 * (q - 1) + 1] = static_cast<double>(w.imag());
        }
    }
    return wa;
}

// Forward pass by its definition: for each group k, X(u) = Σj e^(-2πi·j·u/L)·Yj(u mod ido)
// with Yj the half-complex column CC(·, k, j); the block CH(·, ·, k) in half-complex order.
inline std::vector<long double> forwardPassReference(int ido, int ip, int l1, const std::vector<double>& cc)
{
    const int L = ip * ido;
    std::vector<long double> ch(cc.size());
    for (int k = 0; k < l1; ++k) {
        std::vector<std::vector<LComplex>> Y;
        for (int j = 0; j < ip; ++j)
            Y.push_back(decodeHalfComplex(cc.data() + static_cast<std::ptrdiff_t>(ido) * (k + l1 * j), ido));
        std::vector<LComplex> X(static_cast<std::size_t>(L));
        for (int u = 0; u < L; ++u)
            for (int j = 0; j < ip; ++j)
                X[static_cast<std::size_t>(u)] += rootOf(static_cast<std::int64_t>(j) * u, L, -1)
                                                  * Y[static_cast<std::size_t>(j)][static_cast<std::size_t>(u % ido)];
        const std::vector<long double> h = encodeHalfComplex(X);
        for (int i = 0; i < L; ++i)
            ch[static_cast<std::size_t>(i + L * k)] = h[static_cast<std::size_t>(i)];
    }
    return ch;
}

// Backward pass by its definition: for each group k with X the half-complex block CC(·, ·, k),
// Y'j(t) = Σq e^(+2πi·j·(t + ido·q)/L)·X(t + ido·q) into the column CH(·, k, j).
inline std::vector<long double> backwardPassReference(int ido, int ip, int l1, const std::vector<double>& cc)
{
    const int L = ip * ido;
    std::vector<long double> ch(cc.size());
    for (int k = 0; k < l1; ++k) {
        const std::vector<LComplex> X = decodeHalfComplex(cc.data() + static_cast<std::ptrdiff_t>(L) * k, L);
        for (int j = 0; j < ip; ++j) {
            std::vector<LComplex> Y(static_cast<std::size_t>(ido));
            for (int t = 0; t < ido; ++t)
                for (int q = 0; q < ip; ++q) {
                    const int u = t + ido * q;
                    Y[static_cast<std::size_t>(t)] += rootOf(static_cast<std::int64_t>(j) * u, L, 1) * X[static_cast<std::size_t>(u)];
                }
            const std::vector<long double> h = encodeHalfComplex(Y);
            for (int i = 0; i < ido; ++i)
                ch[static_cast<std::size_t>(i + ido * (k + l1 * j))] = h[static_cast<std::size_t>(i)];
        }
    }
    return ch;
}

// Largest magnitude of a vector, the scale against which transform errors are judged.
template <class T>
long double maxAbs(const std::vector<T>& v)
{
    long double d = 0.0L;
    for (const T& x : v)
        d = std::fmax(d, std::fabs(static_cast<long double>(x)));
    return d;
}

// The transforms' accuracy: every value within dRelative of the largest expected magnitude
// (an FFT spreads its rounding over the whole array, so single small values are judged
// against the array's scale, not their own).
template <class Expected>
::testing::AssertionResult matchesWithin(const double* actual, const std::vector<Expected>& expected,
                                         long double dRelative)
{
    const long double dScale = std::fmax(maxAbs(expected), 1e-300L);
    long double dWorst = 0.0L;
    std::size_t nWorst = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const long double d = std::fabs(actual[i] - static_cast<long double>(expected[i]));
        if (!(d <= dWorst)) {
            dWorst = d;
            nWorst = i;
        }
    }
    if (dWorst <= dRelative * dScale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "value " << nWorst << " is " << actual[nWorst] << ", expected "
                                         << static_cast<double>(expected[nWorst]) << ": error "
                                         << static_cast<double>(dWorst / dScale) << " of the scale "
                                         << static_cast<double>(dScale) << ", allowed " << static_cast<double>(dRelative);
}

// Relative accuracy of every transform of the library against long-double sums.
inline constexpr long double kFftTolerance = 1e-12L;

} // namespace accsyn_test
