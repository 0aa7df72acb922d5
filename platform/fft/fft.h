#pragma once
// The program's own discrete Fourier transform for any length: the generator library's complex
// passes (accsyn/fft_complex.h) for lengths 2^a·3^b·5^c, Bluestein's chirp transform through
// them for every other length, a process-wide cache of plans and twiddle tables, and the
// wrappers between a real signal and its one-sided spectrum. It serves the stand-ins sigtool and
// numaux and the synthesis. Standard C++ only; every function may be called from several
// threads at once (the cache is guarded by a mutex, plans and tables are shared by reference
// count, each thread has its own work array).
#include <cstddef>
#include <memory>

struct ComplexValue {
    double re;
    double im;
};

// The one-sided spectrum of a real signal of n samples. The caller sets count = n/2 + 1
// (integer division) and allocates the three arrays of count values; frequency is in Hz.
struct HalfSpectrum {
    int count;
    double* frequency;
    double* re;
    double* im;
};

// count samples at a constant time step (seconds).
struct SampledSignal {
    int count;
    float timeStep;
    float* samples;
};

// In-place transform of the n values of data. Forward: X[k] = sum_j x[j] e^(-2 pi i j k / n),
// not scaled; inverse: x[j] = (1/n) sum_k X[k] e^(+2 pi i j k / n). n <= 0 does nothing, n = 1
// leaves the value as it is. A length with a prime factor above 5 allocates a work array of
// M complex values (M the smallest 2^a·3^b·5^c not below 2n - 1) and throws std::bad_alloc, with
// data untouched, when it cannot be had.
void fft(ComplexValue* data, int n, bool inverse);

// A cached twiddle table: n/2 entries w[k] = e^(-2 pi i k / n). The holder keeps it alive even
// after TwiddleCache::clear.
using TwiddleTablePtr = std::shared_ptr<const ComplexValue[]>;

// The cached table for a power of two n >= 1 (n = 1 gives an empty table), built on first
// request; null for any other n. Two requests for one size return the same table until
// TwiddleCache::clear.
TwiddleTablePtr twiddleTable(int n);

// The process-wide list of twiddle tables behind twiddleTable, and of the transform's plans.
class TwiddleCache {
public:
    // Drops every cached table and plan; those still held by a caller live on until released.
    static void clear();
    // The number of cached twiddle-table sizes.
    static std::size_t size();
};

// Forward transform of signal.count real samples into out: out.frequency[k] = k df with
// df = 1 / (n timeStep), out.re[k] and out.im[k] the k-th bin, for k < out.count (at most n).
// work needs signal.count entries. Nothing is done for signal.count <= 0.
void realForwardFft(const SampledSignal& signal, HalfSpectrum& out, ComplexValue* work);

// Inverse of realForwardFft: out.count must hold n beforehand; the bins 1 .. in.count - 1 are
// mirrored as their conjugates into the upper half (for even n the middle bin keeps the
// conjugated value), unsupplied bins are 0, and out.samples[k] receives the real part of the
// scaled inverse, in single precision, for k < n. work needs n entries.
void realInverseFft(const HalfSpectrum& in, SampledSignal& out, ComplexValue* work);

// The transform of n = 2 nHalf real values through one complex transform of nHalf, half the
// work of fft on the real signal; nHalf must be a power of two (>= 1). On entry z[j] holds
// (x[2j], x[2j+1]); on return spectrum[k], k = 0 .. nHalf, holds bin k of the forward transform
// of x (the other bins are their mirrors' conjugates) and z is overwritten.
void packedRealFft(ComplexValue* z, int nHalf, ComplexValue* spectrum);

// The inverse of packedRealFft: from bins 0 .. nHalf of the spectrum of a real signal, z receives
// (x[2j], x[2j+1]) of the scaled inverse transform. spectrum is left as it is.
void packedRealInverseFft(const ComplexValue* spectrum, int nHalf, ComplexValue* z);

// Puts the n real samples x at positions nFirst .. nFirst + n - 1 of the pairs z of a packed
// record (position p is the real part of z[p / 2] for even p, the imaginary part for odd p).
template <class Sample>
void packRealSamples(const Sample* x, std::size_t n, std::size_t nFirst, ComplexValue* z)
{
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = nFirst + i;
        (p % 2 == 0 ? z[p / 2].re : z[p / 2].im) = static_cast<double>(x[i]);
    }
}

// The n positions of the packed record z from position nFirst on into x.
template <class Sample>
void unpackRealSamples(const ComplexValue* z, std::size_t n, std::size_t nFirst, Sample* x)
{
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = nFirst + i;
        x[i] = static_cast<Sample>(p % 2 == 0 ? z[p / 2].re : z[p / 2].im);
    }
}
