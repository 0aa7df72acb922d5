// Baseline correction of one accelerogram on one core: 40000 samples at dt = 0.005 s (200 s), a
// ground motion of a few decaying modes with a small constant offset that drifts the
// displacement quadratically, corrected with a spline order of 10 (baselineCorrection, the whole
// work of one picked curve: AVD, the 25 iterations of the fit, DVA).
// Target: 2 s.
#include "core/progress_sink.h"
#include "core/record.h"
#include "ops/baseline_correction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr int kSamples = 40000;
constexpr float kStep = 0.005f;

void fillGroundMotion(CRecord& record)
{
    std::mt19937_64 gen(20261214);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * static_cast<double>(kStep);
        const double dEnvelope = t / 5.0 * std::exp(1.0 - t / 5.0);
        double dValue = 0.02;
        for (const double dFreq : {0.7, 2.3, 5.1})
            dValue += dEnvelope * std::sin(2.0 * std::numbers::pi * dFreq * t) / dFreq;
        const auto k = static_cast<std::size_t>(i);
        record.ppX[0][k] = static_cast<float>(i) * kStep;
        record.ppY[0][k] = static_cast<float>(dValue + noise(gen));
    }
}

void BaselineCorrection(benchmark::State& state)
{
    CRecord source(CRecord::kAccelerograms);
    source.allocate(kSamples, 2);
    fillGroundMotion(source);
    CRecord result(CRecord::kAccelerograms);
    result.allocate(kSamples, 2);
    const int nOrder = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CBaselineLog log;
        if (baselineCorrection(source, result, nOrder, log, CNullProgressSink::instance()) != 0)
            state.SkipWithError("the correction failed");
        benchmark::DoNotOptimize(result.ppY[0].data());
    }
}
BENCHMARK(BaselineCorrection)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
