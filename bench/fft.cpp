// The generator library's real Fourier transform, and the program's own complex and real-signal
// transforms of platform/fft, against FFTW (planned with FFTW_ESTIMATE) at the lengths the generation uses and
// at one length with a prime factor above the prime limit. Every iteration runs both libraries
// once, in turn, each timed by itself, so that a change of the machine's load between them
// falls on both alike; the counters give each one's mean time per call in microseconds and
// their ratio (ours / FFTW). Every call first copies the input into the transform's array (the
// library works in place, FFTW's c2r destroys its input), for both sides alike. The real
// transform's runs also report the relative error of one round trip.
//
// Run one core at a time with repetitions, e.g.
//   taskset -c 3 bench_fft --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "accsyn/fft.h"
#include "platform/fft/fft.h"

#include <benchmark/benchmark.h>

#ifdef TREMOR_HAVE_FFTW
#include <fftw3.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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

template <class Run>
double timed(Run run)
{
    const Clock::time_point start = Clock::now();
    run();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// One call: nDoubles doubles copied from source into the transform's array, then the transform.
template <class Transform>
auto copyThenRun(const double* source, std::size_t nDoubles, void* pArray, Transform transform)
{
    return [=] {
        std::memcpy(pArray, source, nDoubles * sizeof(double));
        transform();
        benchmark::DoNotOptimize(pArray);
        benchmark::ClobberMemory();
    };
}

// Runs ours and the reference alternately, once each per iteration, and reports both.
template <class Ours, class Reference>
void runSideBySide(benchmark::State& state, Ours ours, Reference reference)
{
    double dOurs = 0.0;
    double dReference = 0.0;
    for (auto _ : state) {
        dOurs += timed(ours);
        dReference += timed(reference);
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["ours_us"] = dOurs / dIterations;
    state.counters["fftw_us"] = dReference / dIterations;
    state.counters["ratio"] = dReference > 0.0 ? dOurs / dReference : 0.0;
}

#ifdef TREMOR_HAVE_FFTW
void realForward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> input = samples(n);
    std::vector<double> x(input.size());
    accsyn::fftPlan(n);
    double* in = fftw_alloc_real(static_cast<std::size_t>(n));
    fftw_complex* out = fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
    runSideBySide(state, copyThenRun(input.data(), x.size(), x.data(), [&] { accsyn::fftForward(n, x.data()); }),
                  copyThenRun(input.data(), input.size(), in, [&] { fftw_execute(plan); }));
    state.counters["rt_error"] = roundTripError(n);
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}

void realBackward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> spectrum = samples(n);
    accsyn::fftForward(n, spectrum.data());
    std::vector<double> x(spectrum.size());
    const std::size_t nComplex = static_cast<std::size_t>(n / 2 + 1);
    const std::vector<double> input = samples(2 * static_cast<int>(nComplex));
    fftw_complex* in = fftw_alloc_complex(nComplex);
    double* out = fftw_alloc_real(static_cast<std::size_t>(n));
    fftw_plan plan = fftw_plan_dft_c2r_1d(n, in, out, FFTW_ESTIMATE);
    runSideBySide(state,
                  copyThenRun(spectrum.data(), x.size(), x.data(), [&] { accsyn::fftBackward(n, x.data()); }),
                  copyThenRun(input.data(), input.size(), in, [&] { fftw_execute(plan); }));
    state.counters["rt_error"] = roundTripError(n);
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}

// platform/fft's complex forward transform against FFTW's complex one.
void complexForward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> input = samples(2 * n);
    std::vector<ComplexValue> x(static_cast<std::size_t>(n));
    fftw_complex* in = fftw_alloc_complex(static_cast<std::size_t>(n));
    fftw_complex* out = fftw_alloc_complex(static_cast<std::size_t>(n));
    fftw_plan plan = fftw_plan_dft_1d(n, in, out, FFTW_FORWARD, FFTW_ESTIMATE);
    runSideBySide(state, copyThenRun(input.data(), input.size(), x.data(), [&] { fft(x.data(), n, false); }),
                  copyThenRun(input.data(), input.size(), in, [&] { fftw_execute(plan); }));
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}

// platform/fft's transform of real samples (single precision, as the synthesis holds them)
// into the one-sided spectrum, against FFTW's real-to-complex transform of the same samples.
void sampledForward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> input = samples(n);
    std::vector<float> vecSamples(input.begin(), input.end());
    const int nBins = n / 2 + 1;
    std::vector<double> frequency(static_cast<std::size_t>(nBins)), re(frequency.size()), im(frequency.size());
    HalfSpectrum spectrum{nBins, frequency.data(), re.data(), im.data()};
    std::vector<ComplexValue> work(static_cast<std::size_t>(n));
    double* in = fftw_alloc_real(static_cast<std::size_t>(n));
    fftw_complex* out = fftw_alloc_complex(static_cast<std::size_t>(nBins));
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
    runSideBySide(
        state,
        [&] {
            realForwardFft(SampledSignal{n, 0.01f, vecSamples.data()}, spectrum, work.data());
            benchmark::DoNotOptimize(re.data());
            benchmark::ClobberMemory();
        },
        [&] {
            for (int i = 0; i < n; ++i)
                in[i] = static_cast<double>(vecSamples[static_cast<std::size_t>(i)]);
            fftw_execute(plan);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        });
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}
#else
void realForward(benchmark::State& state)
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
#endif

// 2^12, 2^15, 2^6·5^4, 2^2·3^4·5^3, 2^16, 2^17, and 2·40009 with a Bluestein factor.
void lengths(benchmark::internal::Benchmark* b)
{
    for (int n : {4096, 32768, 40000, 40500, 65536, 131072, 2 * 40009})
        b->Arg(n);
}

} // namespace

BENCHMARK(realForward)->Apply(lengths)->Unit(benchmark::kMicrosecond);
#ifdef TREMOR_HAVE_FFTW
BENCHMARK(realBackward)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(complexForward)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(sampledForward)->Apply(lengths)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK_MAIN();
