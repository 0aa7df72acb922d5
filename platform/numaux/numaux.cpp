#include "platform/numaux/numaux.h"

#include "platform/fft/fft.h"
#include "platform/fft/scratch_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

namespace {

constexpr int kLargestSpectrumInput = 1 << 30;

} // namespace

extern "C" void SP_FAS(int* n, int* m, double* a)
{
    if (n == nullptr || m == nullptr)
        return;
    *m = 0;
    const int nOriginal = *n;
    if (a == nullptr || nOriginal < 2 || nOriginal > kLargestSpectrumInput)
        return;
    std::size_t nTransform = 1;
    while (nTransform < static_cast<std::size_t>(nOriginal))
        nTransform *= 2;
    // The padded record as pairs of samples, and its bins 0 .. N/2.
    const std::size_t nHalf = nTransform / 2;
    try {
        CScratchValues scratch(2 * nHalf + 1);
        ComplexValue* pPairs = scratch.data();
        ComplexValue* pSpectrum = pPairs + nHalf;
        std::fill(pPairs, pPairs + nHalf, ComplexValue{0.0, 0.0});
        packRealSamples(a, static_cast<std::size_t>(nOriginal), 0, pPairs);
        packedRealFft(pPairs, static_cast<int>(nHalf), pSpectrum);
        const double dScale = 1.0 / static_cast<double>(nOriginal);
        for (std::size_t k = 0; k <= nHalf; ++k) {
            // One-sided: every bin but 0 and N/2 also stands for its mirror at negative frequency.
            const double dSides = (k == 0 || k == nHalf) ? 1.0 : 2.0;
            // A plain root: the sums of a record's samples are far from overflow, and hypot's
            // care would cost a fifth of the routine.
            const ComplexValue bin = pSpectrum[k];
            a[k] = dSides * dScale * std::sqrt(bin.re * bin.re + bin.im * bin.im);
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    *n = static_cast<int>(nTransform);
    *m = static_cast<int>(nHalf + 1);
}

extern "C" void _SP_SINT(const int* nOld, const int* nNew, double* buf)
{
    if (nOld == nullptr || nNew == nullptr || buf == nullptr)
        return;
    const int nFrom = *nOld;
    const int nTo = *nNew;
    if (nFrom < 1 || nTo <= nFrom)
        return;
    std::vector<ComplexValue> spectrum(static_cast<std::size_t>(nFrom));
    std::vector<ComplexValue> resampled(static_cast<std::size_t>(nTo), ComplexValue{0.0, 0.0});
    for (int i = 0; i < nFrom; ++i)
        spectrum[static_cast<std::size_t>(i)] = {buf[i], 0.0};
    fft(spectrum.data(), nFrom, false);
    // Bins 0 .. (nOld-1)/2 are the non-negative frequencies, the top (nOld-1)/2 the negative
    // ones; an even nOld has a Nyquist bin of its own that stands for both signs.
    const int nPositive = (nFrom - 1) / 2;
    resampled[0] = spectrum[0];
    for (int k = 1; k <= nPositive; ++k) {
        resampled[static_cast<std::size_t>(k)] = spectrum[static_cast<std::size_t>(k)];
        resampled[static_cast<std::size_t>(nTo - k)] = spectrum[static_cast<std::size_t>(nFrom - k)];
    }
    if (nFrom % 2 == 0) {
        const ComplexValue nyquist = spectrum[static_cast<std::size_t>(nFrom / 2)];
        const ComplexValue half{0.5 * nyquist.re, 0.5 * nyquist.im};
        resampled[static_cast<std::size_t>(nFrom / 2)] = half;
        resampled[static_cast<std::size_t>(nTo - nFrom / 2)] = half;
    }
    fft(resampled.data(), nTo, true);
    const double dScale = static_cast<double>(nTo) / static_cast<double>(nFrom);
    for (int k = 0; k < nTo; ++k)
        buf[k] = dScale * resampled[static_cast<std::size_t>(k)].re;
}
