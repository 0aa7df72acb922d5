// Operations on one accelerogram, on one core: 40000 samples at dt = 0.005 s (200 s), a ground
// motion of a few decaying modes with noise, through the operations the dialogs call (the whole
// work of one picked curve, its new record included).
// Targets: filtering with one cut of 4 passes 10 ms; velocity and displacement 1 ms.
#include "core/record.h"
#include "platform/heap_reuse.h"
#include "ops/accel_filter.h"
#include "ops/accel_integration.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <malloc.h>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kSamples = 40000;
constexpr float kStep = 0.005f;

std::unique_ptr<CRecord> groundMotion()
{
    auto pRecord = std::make_unique<CRecord>(CRecord::kAccelerograms);
    pRecord->allocate(kSamples, 2);
    pRecord->pVisible[0] = 1;
    pRecord->curveNames[0] = QStringLiteral("EW");
    std::mt19937_64 gen(20261214);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * static_cast<double>(kStep);
        const double dEnvelope = t / 5.0 * std::exp(1.0 - t / 5.0);
        double dValue = 0.0;
        for (const double dFreq : {0.7, 2.3, 5.1})
            dValue += dEnvelope * std::sin(2.0 * std::numbers::pi * dFreq * t) / dFreq;
        const auto k = static_cast<std::size_t>(i);
        pRecord->ppX[0][k] = static_cast<float>(i) * kStep;
        pRecord->ppY[0][k] = static_cast<float>(dValue + noise(gen));
    }
    return pRecord;
}

// The low cut at 0.2 Hz (state.range(0) 1) or the high cut at 25 Hz (0), 4 passes, the default
// XPAD 1.5 and prefix pulse of 2 s.
void FilterAccelerogram(benchmark::State& state)
{
    const std::unique_ptr<CRecord> pSource = groundMotion();
    CAccelFilterParams params;
    params.bLowMode = state.range(0) != 0;
    params.nLowPasses = 4;
    params.nHighPasses = 4;
    for (auto _ : state) {
        CAccelFilterResult result = filterAccelerograms(pSource.get(), {{pSource->nId, 0}}, params);
        if (result.recordCount() != 1)
            state.SkipWithError("the filtering failed");
        benchmark::DoNotOptimize(result.records.data());
    }
}
BENCHMARK(FilterAccelerogram)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Argument 1: the heap as the program sets it at start (freed memory kept for reuse); 0: the C
// library's initial thresholds, where every new record faults its pages in again.
void VelocityDisplacement(benchmark::State& state)
{
    if (state.range(0) != 0) {
        keepFreedHeapForReuse();
    } else {
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
    }
    const std::unique_ptr<CRecord> pSource = groundMotion();
    for (auto _ : state) {
        OpResult result = integrateAccelerograms(pSource.get(), {{pSource->nId, 0}}, {true, true});
        if (result.recordCount() != 1)
            state.SkipWithError("the integration failed");
        benchmark::DoNotOptimize(result.records.data());
    }
}
BENCHMARK(VelocityDisplacement)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The integration alone, into arrays that exist: what the operation spends beyond it is the new
// record's memory.
void VelocityDisplacementIntegrationOnly(benchmark::State& state)
{
    const std::unique_ptr<CRecord> pSource = groundMotion();
    std::vector<float> v(kSamples);
    std::vector<float> d(kSamples);
    for (auto _ : state) {
        if (!integrateAccelerogram(kSamples, kStep, pSource->ppY[0].data(), v.data(), d.data(), true, true))
            state.SkipWithError("the integration failed");
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(VelocityDisplacementIntegrationOnly)->Unit(benchmark::kMicrosecond);

// A new record of two curves of as many points, allocated and freed: the floor of any operation
// that makes one.
void NewTwoCurveRecord(benchmark::State& state)
{
    for (auto _ : state) {
        auto pRecord = std::make_unique<CRecord>(CRecord::kAccelerograms);
        pRecord->allocate(kSamples, 3);
        benchmark::DoNotOptimize(pRecord->ppY[1].data());
    }
}
BENCHMARK(NewTwoCurveRecord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
