// The Fourier amplitude spectrum of one accelerogram on one core: 40000 samples at dt = 0.005 s
// (200 s), padded by SP_FAS to 65536, through fourierSpectrum (the copy into doubles, the
// transform and the 32769 frequencies and amplitudes the dialog shows). Target: 3 ms.
// The listing of that spectrum, which the dialog builds when "Digitization" shows it, is measured
// beside it.
#include "core/record.h"
#include "ops/fourier_spectrum.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

constexpr int kSamples = 40000;
constexpr float kStep = 0.005f;

// Band-wide content: white noise from a fixed seed, under a rise-and-decay envelope.
void fillRecord(CRecord& record)
{
    record.allocate(kSamples, 2);
    std::mt19937 gen(7u);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (int i = 0; i < kSamples; ++i) {
        const float fTime = static_cast<float>(i) * kStep;
        const auto k = static_cast<std::size_t>(i);
        record.ppX[0][k] = fTime;
        record.ppY[0][k] = noise(gen) * fTime * std::exp(-fTime / 20.0f);
    }
}

void FourierSpectrum(benchmark::State& state)
{
    CRecord record(CRecord::kAccelerograms);
    fillRecord(record);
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
    fillRecord(record);
    const CFourierSpectrum spectrum = fourierSpectrum(record, 0);
    for (auto _ : state) {
        // In g, as a user who shows accelerations in g reads it.
        QString strText = fourierListing(spectrum, 1.0 / 9.81, QStringLiteral("g"));
        benchmark::DoNotOptimize(strText.data());
    }
}
BENCHMARK(FourierListing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
