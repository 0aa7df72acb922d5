// The numeric stand-ins under the accelerogram operations, on one core, for a record of 40000
// samples at dt = 0.005 s (200 s), a broadband motion with a slow drift:
//   Filter:             FLTR with the dialog's defaults but 4 passes (low cut 0.2 Hz, XPAD
//                       1.5, a prefix pulse of 2 s: 40400 samples kept of 52000 filtered, the
//                       record padded by the filter's reach of 30 s on each side, in a
//                       transform of 65536; 2.1 ms before the padding and the rest pulse, 2.2
//                       to 2.4 ms after; on another machine 0.87 to 0.92 ms with the one rest
//                       pulse, 0.94 to 1.0 ms with the two pulses that join the result to the
//                       filter's whole response; 1.24 to 1.27 ms with the check that the pulses
//                       stay within the record, against 1.27 to 1.37 ms without it in one run);
//   FilterFarBelowContent: the same call with a low cut of 0.001 Hz and 1 pass, far below the
//                       record's content: its pulses stand out at the reach held to the kept
//                       length, so the record is filtered again padded by its reach of 1500 s
//                       (a transform of 2^20) and, no pulse shorter than the record staying
//                       within it, brought to rest by one pulse over its whole length; 36 to
//                       38 ms, against 2.4 to 2.5 ms when pulses of 2 s carried the motion
//                       of a response that had not died away (peak 20 000 m/s², where the record
//                       peaks at 4.3);
//   VelocityDisplacement: INTG_VU, both series;
//   FourierSpectrum:    SP_FAS (a transform of 65536).
// Targets: 10 ms for the filter (50 ms far below the record's content), 1 ms for the integration,
// 3 ms for the spectrum.
#include "platform/numaux/numaux.h"
#include "platform/sigtool/sigtool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kSamples = 40000;
constexpr float kStep = 0.005f;

std::vector<float> accelerogram()
{
    std::mt19937_64 gen(20261214);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<float> a(kSamples + 2, 0.0f);
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * static_cast<double>(kStep);
        a[i] = static_cast<float>(noise(gen) * std::sin(3.14159 * t / 200.0) + 0.01 * t);
    }
    return a;
}

void filterWith(benchmark::State& state, float fLowCut, int nPasses)
{
    const std::vector<float> a = accelerogram();
    const float fHighCut = -25.0f;
    const float fPad = 1.5f;
    const float fPrep = 2.0f;
    const float fPost = 0.0f;
    const int nIn = kSamples;
    const float fDt = kStep;
    std::vector<float> out(2 * kSamples + 2);
    for (auto _ : state) {
        int nOut = 2 * kSamples;
        int nErr = -1;
        FLTR(&fLowCut, &nPasses, &fHighCut, &nPasses, &fPad, &fPrep, &fPost, &nIn, &nOut, &fDt, a.data(), out.data(),
             &nErr);
        if (nErr != 0)
            state.SkipWithError("FLTR failed");
        benchmark::DoNotOptimize(out.data());
    }
}

void Filter(benchmark::State& state)
{
    filterWith(state, 0.2f, 4);
}

void FilterFarBelowContent(benchmark::State& state)
{
    filterWith(state, 0.001f, 1);
}

void VelocityDisplacement(benchmark::State& state)
{
    const std::vector<float> a = accelerogram();
    std::vector<float> v(a.size()), d(a.size());
    const int n = kSamples;
    const float fDt = kStep;
    const int nYes = 1;
    for (auto _ : state) {
        INTG_VU(&n, &fDt, a.data(), v.data(), d.data(), &nYes, &nYes);
        benchmark::DoNotOptimize(d.data());
    }
}

void FourierSpectrum(benchmark::State& state)
{
    const std::vector<float> a = accelerogram();
    std::vector<double> samples(kSamples);
    for (auto _ : state) {
        // The copy is the caller's too: SP_FAS works in place.
        samples.assign(a.begin(), a.begin() + kSamples);
        int n = kSamples;
        int m = -1;
        SP_FAS(&n, &m, samples.data());
        if (m != 32769)
            state.SkipWithError("SP_FAS gave another count");
        benchmark::DoNotOptimize(samples.data());
    }
}

} // namespace

BENCHMARK(Filter)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterFarBelowContent)->Unit(benchmark::kMillisecond);
BENCHMARK(VelocityDisplacement)->Unit(benchmark::kMicrosecond);
BENCHMARK(FourierSpectrum)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
