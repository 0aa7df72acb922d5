// The point editor's table over a curve of a million points: a scroll to the end asks for the
// texts of the last page of rows only (the table holds no row objects), and opening copies the
// points once.
#include "core/record.h"
#include "ops/point_edit_buffer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPoints = 1000000;
// Rows on one page of the table, generously.
constexpr int kPageRows = 40;

std::unique_ptr<CRecord> millionPointRecord()
{
    auto pRecord = std::make_unique<CRecord>();
    pRecord->allocate(kPoints, 2);
    for (int i = 0; i < kPoints; ++i) {
        pRecord->ppX[0][static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i);
        pRecord->ppY[0][static_cast<std::size_t>(i)] = 1.0f + 1e-6f * static_cast<float>(i);
    }
    return pRecord;
}

void BM_ScrollToTheEnd(benchmark::State& state)
{
    auto pRecord = millionPointRecord();
    CPointEditBuffer buffer;
    (void)buffer.setRecord(pRecord.get(), 0);
    for (auto _ : state) {
        const int nRows = buffer.rowCount();
        for (int nRow = nRows - kPageRows; nRow < nRows; ++nRow) {
            benchmark::DoNotOptimize(buffer.cellText(nRow, 0));
            benchmark::DoNotOptimize(buffer.cellText(nRow, 1));
        }
    }
}
BENCHMARK(BM_ScrollToTheEnd)->Unit(benchmark::kMicrosecond);

void BM_OpenMillionPoints(benchmark::State& state)
{
    auto pRecord = millionPointRecord();
    for (auto _ : state) {
        CPointEditBuffer buffer;
        benchmark::DoNotOptimize(buffer.setRecord(pRecord.get(), 0));
    }
}
BENCHMARK(BM_OpenMillionPoints)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
