// Peak broadening of floor response spectra, on one core: 20 spectra of 300 points each on
// log-spaced frequencies from 0.1 to 100 Hz, every one with three resonance peaks, broadened
// 15 % to the left and to the right (makePeakBroadenedSpectra, the whole dialog's work: pieces,
// envelope, thinning, records).
//   PeakBroadening/0: smooth spectra (a handful of peaks each);
//   PeakBroadening/1: the same with a rough ordinate (±20 %), so that nearly every third point is
//                     a peak of its own and the envelope folds about a hundred pieces a curve.
// Target: 5 ms for the smooth spectra.
#include "core/record.h"
#include "spectrum_chain.h"
#include "ops/peak_broadening.h"
#include "ops/picked_curves.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kSpectra = 20;
constexpr int kPoints = 300;

// The floor spectra: three resonances each, the rough ones with a ±20 % ordinate.
SpectrumChain floorSpectra(bool bRough)
{
    std::mt19937_64 gen(20261214);
    std::uniform_real_distribution<double> rough(0.8, 1.2);
    return SpectrumChain(kSpectra, kPoints, [&](int k, int i) {
        const double dModes[] = {1.5 + 0.05 * k, 4.0 + 0.1 * k, 11.0 + 0.2 * k};
        const double dF = 0.1 * std::pow(1000.0, static_cast<double>(i) / (kPoints - 1));
        double dValue = 0.3;
        for (const double dMode : dModes) {
            const double r = dF / dMode;
            dValue += 1.0 / std::sqrt((1 - r * r) * (1 - r * r) + 0.01 * r * r);
        }
        return std::pair<double, double>(dF, bRough ? dValue * rough(gen) : dValue);
    });
}

void PeakBroadening(benchmark::State& state)
{
    const SpectrumChain spectra = floorSpectra(state.range(0) != 0);
    const CPeakBroadeningParams params;
    for (auto _ : state) {
        const CPeakBroadeningResult result = makePeakBroadenedSpectra(spectra.pFirst, spectra.vecCurves, params);
        if (result.recordCount() != kSpectra)
            state.SkipWithError("a spectrum was not broadened");
        benchmark::DoNotOptimize(result.records.data());
    }
}

} // namespace

BENCHMARK(PeakBroadening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
