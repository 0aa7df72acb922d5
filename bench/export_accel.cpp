// Export speed of a long accelerogram: 200000 samples at 0.005 s (1000 s) of band-limited
// noise, as an import leaves them, checked and written as the export writes one curve (the
// check that the file reads back, then the file's text), in the Time - Acceleration and the
// Kelvar TH format, in bytes of text per second.
#include "core/record.h"
#include "io/single_acceleration_format.h"
#include "io/time_acceleration_format.h"
#include "noise_record.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kExportSamples = 200000;
constexpr double kExportStep = 0.005;

std::unique_ptr<CRecord> longRecord()
{
    auto pRecord = std::make_unique<CRecord>(CRecord::kAccelerograms);
    pRecord->allocate(kExportSamples, 2);
    pRecord->curveNames[0] = QStringLiteral("long");
    const std::vector<float> values = noiseRecord<float>(kExportSamples, kExportStep, 5.0, 30.0, 200.0);
    for (int i = 0; i < kExportSamples; ++i) {
        const auto k = static_cast<std::size_t>(i);
        pRecord->ppX[0][k] = static_cast<float>(i * kExportStep);
        pRecord->ppY[0][k] = 3.2f * values[k];
    }
    return pRecord;
}

void BM_ExportTimeAcceleration200000(benchmark::State& state)
{
    const std::unique_ptr<CRecord> pRecord = longRecord();
    std::int64_t nBytes = 0;
    for (auto _ : state) {
        if (!timeAccelerationExportRefusal(*pRecord, 0).isEmpty()) {
            state.SkipWithError("the record is refused");
            return;
        }
        const QString strText = timeAccelerationCurveText(*pRecord, 0);
        nBytes += strText.size();
        benchmark::DoNotOptimize(strText.constData());
    }
    state.SetBytesProcessed(nBytes);
}
BENCHMARK(BM_ExportTimeAcceleration200000)->Unit(benchmark::kMillisecond);

void BM_ExportTh200000(benchmark::State& state)
{
    const std::unique_ptr<CRecord> pRecord = longRecord();
    std::int64_t nBytes = 0;
    for (auto _ : state) {
        if (!thExportRefusal(*pRecord, 0).isEmpty()) {
            state.SkipWithError("the record is refused");
            return;
        }
        const QString strText = thCurveText(*pRecord, 0);
        nBytes += strText.size();
        benchmark::DoNotOptimize(strText.constData());
    }
    state.SetBytesProcessed(nBytes);
}
BENCHMARK(BM_ExportTh200000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
