// The Fourier amplitude spectrum of one accelerogram on one core: 40000 samples at dt = 0.005 s
// (200 s), padded by SP_FAS to 65536, through fourierSpectrum (the copy into doubles, the
// transform and the 32769 frequencies and amplitudes the dialog shows). Target: 3 ms.
// The listing of that spectrum, which the dialog builds on every selection, is measured beside it.
#include "core/record.h"
#include "ops/fourier_spectrum.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr int kSamples = 40000;
constexpr float kStep = 0.005f;

void fillGroundMotion(CRecord& record)
{
    record.allocate(kSamples, 2);
    std::mt19937_64 gen(20261214);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * static_cast<double>(kStep);
        const double dEnvelope = t / 5.0 * std::exp(1.0 - t / 5.0);
        double dValue = 0.0;
        for (const double dFreq : {0.7, 2.3, 5.1})
            dValue += dEnvelope * std::sin(2.0 * std::numbers::pi * dFreq * t) / dFreq;
        const auto k = static_cast<std::size_t>(i);
        record.ppX[0][k] = static_cast<float>(i) * kStep;
        record.ppY[0][k] = static_cast<float>(dValue + noise(gen));
    }
}

void FourierSpectrum(benchmark::State& state)
{
    CRecord record(CRecord::kAccelerograms);
    fillGroundMotion(record);
    for (auto _ : state) {
        CFourierSpectrum spectrum = fourierSpectrum(record, 0);
        if (spectrum.pointCount() != 32769)
            state.SkipWithError("SP_FAS gave another count");
        benchmark::DoNotOptimize(spectrum.vecAmplitude.data());
    }
}
BENCHMARK(FourierSpectrum)->Unit(benchmark::kMillisecond);

void FourierListing(benchmark::State& state)
{
    CRecord record(CRecord::kAccelerograms);
    fillGroundMotion(record);
    const CFourierSpectrum spectrum = fourierSpectrum(record, 0);
    for (auto _ : state) {
        QString strText = fourierListing(spectrum);
        benchmark::DoNotOptimize(strText.data());
    }
}
BENCHMARK(FourierListing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
