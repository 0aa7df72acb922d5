// Seismic margin assessment on one core: 20 floor response spectra of 300 points each on
// log-spaced frequencies from 0.1 to 100 Hz, one dominant resonance each, assessed against the
// built-in reference spectrum with peak clipping and the clipped spectra made as records
// (assessSeismicMargin, the whole work of the dialog's OK but the report).
//   SeismicMargin/0: HCLPF clipping, factors at 2, 12 and 33 Hz;
//   SeismicMargin/1: Am clipping, factors at every frequency of the first spectrum (300).
// Target: 5 ms.
#include "ops/seismic_margin.h"
#include "spectrum_chain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSpectra = 20;
constexpr int kPoints = 300;

SpectrumChain floorSpectra()
{
    return SpectrumChain(kSpectra, kPoints, [](int k, int i) {
        const double dMode = 4.0 + 0.2 * k;
        const double dF = 0.1 * std::pow(1000.0, static_cast<double>(i) / (kPoints - 1));
        const double r = dF / dMode;
        const double dValue = 0.3 + 1.0 / std::sqrt((1 - r * r) * (1 - r * r) + 0.04 * r * r);
        return std::pair<double, double>(dF, dValue);
    });
}

void SeismicMargin(benchmark::State& state)
{
    const SpectrumChain spectra = floorSpectra();
    CSeismicMarginParams params;
    params.bAddClipped = true;
    params.nClippingChoice = state.range(0) == 0 ? sma::kClipHclpf : sma::kClipAm;
    if (state.range(0) != 0) {
        params.nFrequencyChoice = 1;
        params.frequencies = spectra.vecCurves.front();
    }
    for (auto _ : state) {
        const CSMAResults results = assessSeismicMargin(spectra.pFirst, spectra.vecCurves, params);
        if (results.state != 2 || results.made.recordCount() != kSpectra || !results.made.messages.empty())
            state.SkipWithError("a spectrum was not assessed with its peak clipped");
        benchmark::DoNotOptimize(results.fixedRows.data());
    }
}

} // namespace

BENCHMARK(SeismicMargin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
