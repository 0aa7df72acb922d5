// The generator library's real Fourier transform against FFTW's real-to-complex and
// complex-to-real transforms (planned with FFTW_ESTIMATE) at the lengths the generation uses
// and at one length with a prime factor above the prime limit. Every iteration first copies
// the input into the transform's array (the library works in place, FFTW's c2r destroys its
// input), for both sides alike. The library's runs also report the relative error of one
// round trip.

#include "accsyn/fft.h"

#include <benchmark/benchmark.h>

#ifdef TREMOR_HAVE_FFTW
#include <fftw3.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

std::vector<double> samples(int n)
{
    std::mt19937_64 gen(static_cast<std::uint64_t>(n));
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& d : x)
        d = dist(gen);
    return x;
}

double roundTripError(int n)
{
    const std::vector<double> original = samples(n);
    std::vector<double> x = original;
    accsyn::fftForward(n, x.data());
    accsyn::fftBackward(n, x.data());
    double dWorst = 0.0;
    double dScale = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        dWorst = std::max(dWorst, std::fabs(x[i] - original[i]));
        dScale = std::max(dScale, std::fabs(original[i]));
    }
    return dWorst / dScale;
}

void accsynForward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> input = samples(n);
    std::vector<double> x(input.size());
    accsyn::fftPlan(n);
    for (auto _ : state) {
        std::memcpy(x.data(), input.data(), x.size() * sizeof(double));
        accsyn::fftForward(n, x.data());
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.counters["rt_error"] = roundTripError(n);
}

void accsynBackward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> spectrum = samples(n);
    accsyn::fftForward(n, spectrum.data());
    std::vector<double> x(spectrum.size());
    for (auto _ : state) {
        std::memcpy(x.data(), spectrum.data(), x.size() * sizeof(double));
        accsyn::fftBackward(n, x.data());
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.counters["rt_error"] = roundTripError(n);
}

#ifdef TREMOR_HAVE_FFTW
void fftwForward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> input = samples(n);
    double* in = fftw_alloc_real(static_cast<std::size_t>(n));
    fftw_complex* out = fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
    for (auto _ : state) {
        std::memcpy(in, input.data(), input.size() * sizeof(double));
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}

void fftwBackward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::size_t nComplex = static_cast<std::size_t>(n / 2 + 1);
    const std::vector<double> input = samples(2 * static_cast<int>(nComplex));
    fftw_complex* in = fftw_alloc_complex(nComplex);
    double* out = fftw_alloc_real(static_cast<std::size_t>(n));
    fftw_plan plan = fftw_plan_dft_c2r_1d(n, in, out, FFTW_ESTIMATE);
    for (auto _ : state) {
        std::memcpy(in, input.data(), input.size() * sizeof(double));
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}
#endif

// 2^12, 2^15, 2^6·5^4, 2^2·3^4·5^3, 2^16, 2^17, and 2·40009 with a Bluestein factor.
void lengths(benchmark::internal::Benchmark* b)
{
    for (int n : {4096, 32768, 40000, 40500, 65536, 131072, 2 * 40009})
        b->Arg(n);
}

} // namespace

BENCHMARK(accsynForward)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(accsynBackward)->Apply(lengths)->Unit(benchmark::kMicrosecond);
#ifdef TREMOR_HAVE_FFTW
BENCHMARK(fftwForward)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(fftwBackward)->Apply(lengths)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK_MAIN();
